#pragma once

#include "toolkit/AnimatedDialog.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class Button;
class ComboBox;

// The game's options: seven settings, each chosen with a selector beside
// its caption. The dialog edits the caller's values: closed with Save
// (result 1) it writes the choices back, closed with Cancel (0) it writes
// nothing. Applying them (music, graphic set) is the caller's business.
//
// By keys: up and down go from row to row and on to Save and Cancel, left
// and right step the focused row's choice (or go between Save and Cancel),
// A opens a row's list or presses a button, B cancels.
class OptionsDialog : public AnimatedDialog {
public:
    enum class Row { Sounds, Music, Speed, TimeLimit, PromptOnAbort, GraphicSet, LevelSet };
    static constexpr int rowCount = 7;
    static constexpr int saved = 1; // exec()'s result for Save; Cancel gives 0

    // The game speeds offered, slowest first: game-timer ticks per second.
    static constexpr std::array<int, 5> gameSpeeds { 18, 24, 30, 40, 50 };

    // Centred on the screen whatever x and y say. The level sets offered
    // are the "*.levels" files of the player's levels folder and of the
    // program folder's "levels", each name once.
    OptionsDialog(QString& currentLevelName, QString& theme, bool& playSounds, bool& playMusic,
                  bool& progressSaving, bool& timeLimit, int& timeoutValue, int x, int y, int width, int height);
    ~OptionsDialog() override;

    // The slot of Save (1) and Cancel (0). Only the first answer counts: a
    // tap while the dialog slides out changes nothing.
    void done(int result) override;

    ComboBox* selector(Row row) const { return selectors[std::size_t(row)].get(); }
    Button* caption(Row row) const { return captions[std::size_t(row)].get(); }
    Button* saveButton() const { return save.get(); }
    Button* cancelButton() const { return cancel.get(); }

protected:
    void resizeEvent() override;
    void keyPressEvent(KeyEvent& event) override;

private:
    void addRow(Row row, const char* caption, const QStringList& items, int selectorWidth);
    void selectText(Row row, const QString& text);
    bool yesChosen(Row row) const;
    QString chosenText(Row row) const;
    void writeBack();

    QString& currentLevelName;
    QString& theme;
    bool& playSounds;
    bool& playMusic;
    bool& progressSaving;
    bool& timeLimit;
    int& timeoutValue;
    bool answered { false };

    std::unique_ptr<Button> save;
    std::unique_ptr<Button> cancel;
    std::array<std::unique_ptr<Button>, rowCount> captions;
    std::array<std::unique_ptr<ComboBox>, rowCount> selectors;
};
