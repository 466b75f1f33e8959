#pragma once

#include "editor/EditorDialog.h"
#include "toolkit/Timer.h"

#include <array>
#include <memory>

class Button;
class LevelSetEdit;

// The level editor's menu: the level in hand, its size and limit, the set's
// mode and count, each changed in place with "<" and ">" (left and right by
// keys, repeating while held), a refusal said on the line below them; and
// the commands, each of which closes the menu and is exec()'s result.
//
// By keys: up and down go from row to row and on through the commands,
// left and right change the focused row (or go between the commands), A
// presses a command, B and start go back to the level.
class EditorMenu : public EditorDialog {
public:
    enum class Row { Level, Width, Height, Limit, Mode, Count };
    static constexpr int rowCount = 6;
    enum class Command {
        Back,
        NewLevel,
        Duplicate,
        Delete,
        Clear,
        MoveUp,
        MoveDown,
        Undo,
        Redo,
        TestPlay,
        Save,
        Leave
    };
    static constexpr int commandCount = 12;

    explicit EditorMenu(LevelSetEdit& edit);
    ~EditorMenu() override;

    Command run();

    // Each row as it reads ("Width: 8"), then the refusal line when there
    // is one: for the state runs leave behind.
    QStringList lines() const;
    QString refusal() const;
    Button* stepButton(Row row, int direction) const;
    Button* rowButton(Row row) const { return rows[std::size_t(row)].value.get(); }
    Button* commandButton(Command command) const { return commands[std::size_t(command)].get(); }

protected:
    void keyPressEvent(KeyEvent& event) override;

private:
    struct RowWidgets {
        std::unique_ptr<Button> caption;
        std::unique_ptr<Button> less;
        std::unique_ptr<Button> value;
        std::unique_ptr<Button> more;
    };

    void step(Row row, int direction);
    // Steps now and again while `held` (a "<" or ">") is down.
    void startRepeat(Row row, int direction, const Button* held);
    void repeatStep();
    void stepPressed(int id);
    void showValues();
    // The row whose value has the key focus; -1 on a command.
    int focusedRow();

    LevelSetEdit& edit;
    std::array<RowWidgets, rowCount> rows;
    std::array<std::unique_ptr<Button>, commandCount> commands;
    std::unique_ptr<Button> message;
    Timer repeat;
    Row repeatRow { Row::Level };
    int repeatDirection { 0 };
    int repeatDelay { 0 }; // ticks before a held button repeats
    const Button* heldButton { nullptr };
};
