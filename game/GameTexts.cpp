/*
 * Builds the instructions and credits texts from tables of text pieces and gives the instructions'
 * text view its inline pictures. Each table is read up to an END sentinel and joined into one
 * string; the instructions join three tables in turn, and the credits fill their single %1 with
 * the player's level folder. The icon table maps each letter that follows "|" in the text to a
 * theme picture, its frame width and its hold count.
 */
#include "game/GameTexts.h"

#include "assets/Theme.h"
#include "toolkit/TextView.h"

#include <QDir>

namespace {

// Every table ends at this entry, which is not part of the text.
const char* const endOfTable = "END";

// The pieces are joined as they stand, so a piece without a line feed runs on into the next one.
const char* const instructionPieces[] = {
    "\n",
    "Kubrix is an arcade puzzler.\n",
    "\n",
    "Your task is to eliminate all of ",
    "the colored blocks by putting them ",
    "together.\n",
    "It is relatively easy with two blocks, ",
    "but can be quite tricky with three ",
    "or more.\n",
    "Depending on the levels pack, there is ",
    "either a time limit |C or a limited ",
    "number of moves |S you are allowed ",
    "to make.\n",
    "\n",
    "Some of the objects you will encounter ",
    "are:\n\n",
    "|B   -  colored blocks\n",
    "|E   -  elevators\n",
    "|F   -  fire pits\n",
    "|D   -  damaged platforms\n",
    "|T   -  trap doors\n",
    "\n",
    "To pick up object, click on it.\n",
    "The cursor around the block turns white ",
    "while you are carrying an object.\n",
    "\n",
    "Once you have picked up a block, ",
    "you can move it horizontally.\n",
    "When you touch two or more similar ",
    "blocks together, they will disappear.\n",
    "\n",
    "*Tap on the |M button to watch ",
    "computer solving each of the 50 available ",
    "levels.\n",
    "\n",
    "Have fun and good luck !\n",
    "\n",
    endOfTable,
};

// Added after the instructions above, which stay as they are: the keys,
// the controller and the mouse, the hint and its price, and pausing.
const char* const controlPieces[] = {
    "Controls:\n",
    "\n",
    "Keyboard: the arrows move the cursor, and go on moving it while held. ",
    "Enter or Space picks up the block under the cursor or puts it down; ",
    "with a block picked up, left and right move it. ",
    "Tab picks up the next block, Shift+Tab the one before. ",
    "Escape aborts the game, C restarts the level, P pauses, H asks for a hint.\n",
    "\n",
    "Controller: the D-pad moves, A picks up or puts down, ",
    "the shoulder buttons pick up the next or previous block, ",
    "B aborts, X restarts, Start pauses, Y asks for a hint.\n",
    "\n",
    "Mouse: click a block to pick it up, click beside it to move it a column. ",
    "The right button asks for a hint.\n",
    "\n",
    "Hint: the block to move is framed and its way drawn. ",
    "A hint costs 32 points of the score shown: this level's points first, ",
    "then those of the finished levels, never below zero. ",
    "The board waits while the hint is looked for.\n",
    "\n",
    "Pause: P or Start pauses, and so does leaving the window. ",
    "Enter, Escape or P resumes (A, B or Start on a controller).\n",
    "\n",
    endOfTable,
};

// What the board's objects do, one line each with its picture.
const char* const objectPieces[] = {
    "Objects:\n",
    "\n",
    "|E  An elevator goes up and down between two rows, rests at each end, ",
    "and carries the blocks stacked on it.\n",
    "|F  A fire pit burns the first block that falls in (32 points), then turns into wall.\n",
    "|D  A damaged platform cracks under a block and breaks about a second later; the block falls.\n",
    "|T  A trap door lets one block fall through, then closes and turns into wall.\n",
    "\n",
    endOfTable,
};

// As wide as the text view's rows allow in the game's font.
constexpr char dashLine[] = "------------------------------------------\n"; // 42 dashes

// The %1 in this table is the one placeholder credits() fills; the empty piece before the sentinel
// adds nothing.
const char* const creditPieces[] = {
    "\n",
    "Credits:\n",
    dashLine,
    "\n",
    "Kubrix is free software under the GNU General Public License, version 3 or later: "
    "play it, share it and change it.\n",
    "It is a game of its own, written anew for Linux desktops; its pictures, fonts, sounds and music are "
    "the project's own work.\n",
    "\n",
    "This version is built on:\n",
    dashLine,
    "\n",
    "SDL2 - window, input, drawing and sound.\n",
    "libmikmod - plays the music modules.\n",
    "Qt 6 - strings, lists, colours, pictures.\n",
    "Signals and slots - the game's own toolkit.\n",
    "\nMore levels: level set files put in %1 are offered in the options, beside the game's own.\n",
    "\nMusic modules, written for this game:\n",
    "POPROSTU - by the Kubrix project\n",
    "ELEKFUNK - by the Kubrix project\n",
    "MIXIFIED - by the Kubrix project\n",
    "",
    endOfTable,
};

// Reads the table until the sentinel; a piece after it would be dropped. Each byte becomes one
// character through Latin-1.
template <std::size_t N>
QString joined(const char* const (&pieces)[N])
{
    QString text;
    for (const char* piece : pieces) {
        // The sentinel is matched by its contents, not by its address, so any piece reading
        // exactly "END" ends the text.
        if (qstrcmp(piece, endOfTable) == 0)
            break;
        text += QString::fromLatin1(piece);
    }
    return text;
}

// The instructions' inline pictures: "|" and the key standing for each.
struct InstructionIcon {
    char key;
    ImageId image;
    // A nonzero width, 20 for the fire pit and the damaged platform, cuts the picture into frames
    // of that width.
    int frameWidth; // 0: one still frame as wide as the picture
    int holdFrames;
};

constexpr InstructionIcon instructionIcons[] = {
    { 'B', ImageId::Red, 0, 0 },        { 'E', ImageId::Elevator, 0, 0 },
    { 'F', ImageId::Fire, 20, 0 },      { 'D', ImageId::BrokenWall, 20, 5 },
    { 'S', ImageId::Step, 0, 0 },       { 'T', ImageId::TrapDoor, 0, 0 },
    { 'M', ImageId::Demo, 0, 0 },       { 'C', ImageId::Clock, 0, 0 },
};

} // namespace

QString GameTexts::instructions()
{
    // Order matters: the original instructions come first, then the controls, then the objects.
    return joined(instructionPieces) + joined(controlPieces) + joined(objectPieces);
}

QString GameTexts::credits(const QString& ownLevelsFolder)
{
    QString folder = ownLevelsFolder;
    // The home path gets a trailing '/' so that only folders inside it match: with home H,
    // "H/levels/" becomes "~/levels/", while "H2/levels/" and H itself stay as they are.
    const QString home = QDir::homePath() + QLatin1Char('/');
    if (folder.startsWith(home))
        folder.replace(0, home.size(), QStringLiteral("~/"));
    return joined(creditPieces).arg(folder);
}

void GameTexts::setInstructionIcons(TextView& view, const Theme& theme)
{
    // Cleared first so pictures from an earlier theme do not stay on the view.
    view.clearIcons();
    for (const InstructionIcon& icon : instructionIcons) {
        // A key whose picture the theme does not have gets no icon; the rest are still added. The
        // picture is borrowed, so the theme keeps owning it.
        if (const Surface* image = theme.image(icon.image))
            view.addIcon(QLatin1Char(icon.key), Icon(image, Ownership::Borrowed, icon.frameWidth, icon.holdFrames));
    }
}
