// The key table against the README's table of what the keys do on each
// screen, without a widget: the keys that act, and the ones that must not.

#include "game/KeyTable.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using S = KeyScreen;
using K = HardwareKey;
using Do = KeyAction;
using B = GameButton;

// What a key does, as a cell of the README's table says it.
struct Cell {
    KeyAction action { Do::None };
    GameButton button { B::Play }; // for clicks only
};
constexpr Cell nothing;
constexpr Cell pressFocused { Do::PressFocused };
constexpr Cell cursor { Do::MoveCursor };
constexpr Cell hint { Do::AskHint };
constexpr Cell block { Do::TapBlock };
constexpr Cell click(GameButton button)
{
    return { Do::Click, button };
}

// The cells of the up / down and left / right columns.
struct Pair {
    Cell first, second;
};
constexpr Pair neither;
constexpr Pair focusMoves { { Do::FocusPrevious }, { Do::FocusNext } };
constexpr Pair toView { { Do::ToView }, { Do::ToView } };
constexpr Pair cursorMoves { cursor, cursor };
constexpr Pair undoRedo { { Do::Undo }, { Do::Redo } };

// The README's table, a row a screen, column by column; every other key
// must do nothing there.
TEST(KeyTableTest, EachScreenAnswersItsKeysAsTheReadmeSays)
{
    struct Row {
        KeyScreen screen;
        Pair upDown, leftRight;
        Cell a, b, c, start, hint;
        Pair undoRedo { neither };
        Pair nextPrevious { neither };
    };
    const Row rows[] = {
        // screen, up / down, left / right, A, B, C, start, hint, undo / redo, next / previous block
        { S::Title, focusMoves, neither, pressFocused, nothing, nothing, nothing, nothing },
        { S::Instructions, toView, focusMoves, pressFocused, click(B::TextBack), click(B::Demo), nothing, nothing },
        { S::Credits, toView, focusMoves, pressFocused, click(B::TextBack), nothing, nothing, nothing },
        { S::Demonstration, neither, focusMoves, pressFocused, click(B::TextBack), click(B::Demo), nothing, nothing },
        { S::SavedGames, toView, neither, click(B::Load), click(B::SavedBack), click(B::Delete), nothing, nothing },
        { S::Play, cursorMoves, cursorMoves, cursor, click(B::Abort), click(B::Restart), click(B::Pause), hint,
          neither, { block, block } },
        { S::Paused, neither, neither, click(B::Pause), click(B::Pause), nothing, click(B::Pause), nothing },
        { S::HintSearch, neither, neither, nothing, { Do::CancelHint }, click(B::Restart), click(B::Pause), nothing },
        { S::Editor, cursorMoves, cursorMoves, { Do::PaintCell }, { Do::EraseCell }, { Do::NextPiece },
          { Do::OpenMenu }, nothing, undoRedo },
    };
    for (const Row& row : rows) {
        const std::pair<HardwareKey, Cell> cells[] = {
            { K::Up, row.upDown.first },
            { K::Down, row.upDown.second },
            { K::Left, row.leftRight.first },
            { K::Right, row.leftRight.second },
            { K::A, row.a },
            { K::B, row.b },
            { K::C, row.c },
            { K::Start, row.start },
            { K::Hint, row.hint },
            { K::Undo, row.undoRedo.first },
            { K::Redo, row.undoRedo.second },
            { K::NextBlock, row.nextPrevious.first },
            { K::PreviousBlock, row.nextPrevious.second },
        };
        for (const auto& [key, cell] : cells) {
            SCOPED_TRACE(testing::Message() << "screen " << int(row.screen) << ", key " << int(key));
            const KeyBinding found = KeyTable::find(row.screen, key);
            EXPECT_EQ(found.action, cell.action);
            if (cell.action == Do::Click)
                EXPECT_EQ(found.button, cell.button);
        }
    }
}

// Held, the arrows repeat wherever they move something; no other key does.
TEST(KeyTableTest, HeldArrowsRepeatWhereTheyMoveAHighlightASelectionOrTheCursor)
{
    const std::set<std::pair<KeyScreen, HardwareKey>> repeating {
        { S::Title, K::Up }, { S::Title, K::Down },
        { S::Instructions, K::Up }, { S::Instructions, K::Down }, { S::Instructions, K::Left }, { S::Instructions, K::Right },
        { S::Credits, K::Up }, { S::Credits, K::Down }, { S::Credits, K::Left }, { S::Credits, K::Right },
        { S::Demonstration, K::Left }, { S::Demonstration, K::Right },
        { S::SavedGames, K::Up }, { S::SavedGames, K::Down },
        { S::Play, K::Up }, { S::Play, K::Down }, { S::Play, K::Left }, { S::Play, K::Right },
        { S::Editor, K::Up }, { S::Editor, K::Down }, { S::Editor, K::Left }, { S::Editor, K::Right },
    };
    for (const KeyScreen screen :
         { S::Title, S::Instructions, S::Credits, S::Demonstration, S::SavedGames, S::Play, S::Paused, S::Editor }) {
        for (int k = 0; k <= int(K::PreviousBlock); ++k) {
            SCOPED_TRACE(testing::Message() << "screen " << int(screen) << ", key " << k);
            EXPECT_EQ(KeyTable::find(screen, HardwareKey(k)).repeats(), repeating.contains({ screen, HardwareKey(k) }));
        }
    }
}

// A second row for a key would never be reached.
TEST(KeyTableTest, NoKeyHasTwoRowsOnOneScreen)
{
    std::set<std::pair<KeyScreen, HardwareKey>> seen;
    for (const KeyBinding& row : KeyTable::bindings())
        EXPECT_TRUE(seen.insert({ row.screen, row.key }).second)
            << "screen " << int(row.screen) << ", key " << int(row.key);
}

// The pause screen takes the keys even while a hint is looked for.
TEST(KeyTableTest, OnlyThePlayScreenHasSidesOfItsOwn)
{
    EXPECT_EQ(keyScreenOf(GameScreen::PlayScreen, false, false), S::Play);
    EXPECT_EQ(keyScreenOf(GameScreen::PlayScreen, false, true), S::HintSearch);
    EXPECT_EQ(keyScreenOf(GameScreen::PlayScreen, true, false), S::Paused);
    EXPECT_EQ(keyScreenOf(GameScreen::PlayScreen, true, true), S::Paused);
    for (const bool paused : { false, true }) {
        for (const bool lookingForHint : { false, true }) {
            EXPECT_EQ(keyScreenOf(GameScreen::TitleScreen, paused, lookingForHint), S::Title);
            EXPECT_EQ(keyScreenOf(GameScreen::InstructionsScreen, paused, lookingForHint), S::Instructions);
            EXPECT_EQ(keyScreenOf(GameScreen::CreditsScreen, paused, lookingForHint), S::Credits);
            EXPECT_EQ(keyScreenOf(GameScreen::DemoScreen, paused, lookingForHint), S::Demonstration);
            EXPECT_EQ(keyScreenOf(GameScreen::SavedGamesScreen, paused, lookingForHint), S::SavedGames);
            EXPECT_EQ(keyScreenOf(GameScreen::EditorScreen, paused, lookingForHint), S::Editor);
        }
    }
}

} // namespace
