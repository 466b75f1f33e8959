#!/usr/bin/env python3
"""Builds the built-in level set from the level designers' files.

    tools/kubrix-levels/assemble-builtin.py [--out DIR] DESIGN.levels...

Each DESIGN.levels is a level-set file (mode line, count line, then level
blocks); its design notes sit beside it in DESIGN.notes, one line
"NNN: the idea of the puzzle" per level. Levels 1, 4 and 12 are the given
ones and are written here. The levels are checked against the fixed list of
headers, sorted by number and written to DIR/BuiltInLevels.cpp (the array
the game compiles in: the count, then header, rows and an empty line per
level, none after the last) and DIR/BuiltInLevels.notes. DIR defaults to
the levels/ folder of the source tree. Until every level exists the count
says how many the array holds.

Prove the result with:
    kubrix-levels check builtin
    kubrix-levels solve builtin --all --demo-dir data/demos
"""

import argparse
import pathlib
import re
import sys

HEADERS = """
001-08-07-020 002-06-06-025 003-05-06-025 004-09-05-055 005-08-08-075
006-09-10-85  007-09-09-80  008-08-07-70  009-10-09-75  010-09-09-85
011-10-08-27  012-08-09-45  013-11-10-40  014-09-08-12  015-11-11-100
016-07-08-075 017-07-10-075 018-11-11-085 019-11-11-105 020-11-11-105
021-10-10-125 022-06-06-030 023-11-11-075 024-10-11-165 025-10-09-045
026-10-11-045 027-09-09-065 028-11-08-065 029-10-10-075 030-11-11-085
031-11-11-085 032-11-11-100 033-08-07-033 034-10-08-040 035-11-11-100
036-11-09-050 037-11-11-045 038-11-11-095 039-07-07-055 040-11-08-090
041-11-10-045 042-10-08-040 043-11-11-070 044-11-09-065 045-11-11-095
046-07-10-097 047-11-11-095 048-11-11-075 049-07-08-045 050-10-10-015
""".split()

GIVEN = {
    1: (["...WW...", "..W..W..", ".W.BY.W.", "W..YB..W", ".W.GP.W.", "..WPGW..", "...WW..."],
        "The first puzzle: four colours in a diamond of walls; slide each block beside its partner."),
    4: (["WYW...WGW", "WBW...WPW", "WP.....YW", "WGM0202.W.M0602BW", "WWWWWWWWW"],
        "Elevators introduced: two lifts between rows 2 and 3 carry blocks up to the colours in the side shafts."),
    12: (["WWWWWWWW", "BG..R.GP", "WWC.YCWW", "P...R..G", "BC..P.CB", "Y...R..G", "G.G.G..Y", "WWWFWWWW",
          "WWWWWWWW"],
         "Damaged platforms and a fire pit together: the platforms drop their loads in turn; the pit takes a block that would be left alone."),
}

# The letters the built-in set uses; "M" starts an elevator group.
CELL = re.compile(r"M\d\d\d\d|[.WRYGBPCFT ]")


class DesignError(Exception):
    pass


def cells(row):
    """The cells of a row, or None when it holds a letter the set does not use."""
    found = []
    at = 0
    while at < len(row):
        match = CELL.match(row, at)
        if not match:
            return None
        found.append(match.group())
        at = match.end()
    return found


def read_levels(path):
    """{number: rows} of a level-set file, checked against the fixed headers."""
    lines = [line.rstrip("\r") for line in path.read_bytes().decode("latin-1").split("\n")]
    at = 2 if lines and lines[0].startswith(".") else 1  # past the mode and count lines
    levels = {}
    while at < len(lines):
        header = lines[at].strip()
        if not header:
            at += 1
            continue
        where = f"{path}:{at + 1}"
        match = re.fullmatch(r"(\d+)-(\d+)-(\d+)-(\d+)", header)
        if not match:
            raise DesignError(f"{where}: not a level header: {header!r}")
        number, width, height = (int(g) for g in match.groups()[:3])
        if not 1 <= number <= len(HEADERS) or header != HEADERS[number - 1]:
            raise DesignError(f"{where}: header {header!r} is not one of the set's headers")
        if number in GIVEN:
            raise DesignError(f"{where}: level {number} is given and stays as it is")
        if number in levels:
            raise DesignError(f"{where}: level {number} appears twice in the file")
        rows = lines[at + 1:at + 1 + height]
        for index, row in enumerate(rows):
            row_cells = cells(row)
            if row_cells is None or len(row_cells) != width:
                raise DesignError(f"{path}:{at + 2 + index}: level {number}, row {index}: "
                                  f"needs exactly {width} cells of . W R Y G B P C F T or Mxxyy")
        if len(rows) != height:
            raise DesignError(f"{where}: level {number} has {len(rows)} rows, not {height}")
        levels[number] = rows
        at += 1 + height
    return levels


def read_notes(path):
    notes = {}
    if not path.exists():
        return notes
    for line in path.read_text(encoding="utf-8").splitlines():
        match = re.fullmatch(r"(\d{3}): (.+)", line.strip())
        if match:
            notes[int(match.group(1))] = match.group(2)
    return notes


def cpp_text(levels):
    out = ['#include "levels/BuiltInLevels.h"', "", "namespace {", "",
           "// Written by tools/kubrix-levels/assemble-builtin.py from the level",
           "// designs; the idea of each level is in levels/BuiltInLevels.notes.",
           "const char* const builtInLines[] = {",
           f'    "{len(levels):03d}",']
    numbers = sorted(levels)
    for number in numbers:
        out.append(f'    "{HEADERS[number - 1]}",')
        out.extend(f'    "{row}",' for row in levels[number])
        if number != numbers[-1]:
            out.append('    "",')
    out += ["};", "", "} // namespace", "",
            "const QStringList& builtInLevelSet()", "{",
            "    static const QStringList lines = [] {",
            "        QStringList list;",
            "        for (const char* line : builtInLines)",
            "            list.append(QString::fromLatin1(line));",
            "        return list;",
            "    }();",
            "    return lines;",
            "}", ""]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("designs", nargs="*", type=pathlib.Path, help="level-set files of the designers")
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2] / "levels",
                        help="folder for BuiltInLevels.cpp and BuiltInLevels.notes")
    args = parser.parse_args()

    levels = {number: rows for number, (rows, _) in GIVEN.items()}
    notes = {number: note for number, (_, note) in GIVEN.items()}
    origin = {}  # design file of each level taken
    try:
        for design in args.designs:
            found = read_levels(design)
            design_notes = read_notes(design.with_suffix(".notes"))
            for number in sorted(found):
                if number in origin:
                    print(f"assemble-builtin: {design}: level {number} left out; it comes from {origin[number]}",
                          file=sys.stderr)
                    continue
                if number not in design_notes:
                    raise DesignError(f"{design.with_suffix('.notes')}: no note for level {number}")
                levels[number] = found[number]
                notes[number] = design_notes[number]
                origin[number] = design
    except (DesignError, OSError) as error:
        print(f"assemble-builtin: {error}", file=sys.stderr)
        return 1

    (args.out / "BuiltInLevels.cpp").write_text(cpp_text(levels), encoding="latin-1")
    (args.out / "BuiltInLevels.notes").write_text(
        "".join(f"{number:03d}: {notes[number]}\n" for number in sorted(levels)), encoding="utf-8")
    missing = [n for n in range(1, len(HEADERS) + 1) if n not in levels]
    print(f"assemble-builtin: {len(levels)} levels written to {args.out}"
          + (f"; still missing: {', '.join(map(str, missing))}" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
