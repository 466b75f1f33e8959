#pragma once

#include "editor/EditorDialog.h"

#include <functional>
#include <memory>

class Button;

// Asks for a name: a question, the name as typed so far (it starts with a
// proposal), and OK and Cancel. While it is open the keyboard types: its
// characters are added and Backspace takes the last one back; Enter is OK
// and Escape is Cancel, and a controller or the mouse can accept the name
// as proposed. A name that `check` finds fault with is not taken: what is
// wrong shows under it.
class NameDialog : public EditorDialog {
public:
    NameDialog(const QString& question, const QString& proposal, int longest,
               std::function<QString(const QString&)> check);
    ~NameDialog() override;

    // The name taken, or an empty one when the author cancelled.
    QString ask();

    QString name() const { return typed; }
    // The question, the name and what is wrong with it, line by line.
    QStringList lines() const;
    Button* okButton() const { return ok.get(); }

protected:
    void textInputEvent(TextEvent& event) override;

private:
    void answer(int id);
    void showName();

    QString typed;
    int longest;
    std::function<QString(const QString&)> check;
    bool accepted { false };
    std::unique_ptr<Button> question;
    std::unique_ptr<Button> field;
    std::unique_ptr<Button> problem;
    std::unique_ptr<Button> ok;
    std::unique_ptr<Button> cancel;
};
