/*
 * A modal dialog that asks for a name. ask turns typing on around exec, so keys arrive as
 * textInputEvent, which edits the name and redraws the field with a trailing underscore. answer
 * runs `check` on OK and closes only when it returns an empty message. It then sets `accepted`, so
 * ask returns the name. Cancel closes at once and ask returns an empty string.
 */
#include "editor/NameDialog.h"

#include "toolkit/Application.h"
#include "toolkit/Button.h"

namespace {

constexpr int dialogWidth = 224;
constexpr int dialogHeight = 118;
constexpr int okId = 1;
constexpr int cancelId = 0;

} // namespace

NameDialog::NameDialog(const QString& questionText, const QString& proposal, int longest,
                       std::function<QString(const QString&)> check)
    : EditorDialog(QStringLiteral("Kubrix"), dialogWidth, dialogHeight)
    , typed(proposal)
    , longest(longest)
    , check(std::move(check))
{
    const BitmapFont* white = whiteText();
    // Buttons with id 0 and no background serve here as text lines: the question and the problem
    // message.
    question = std::make_unique<Button>(0, questionText, 8, 24, -1, -1, this);
    question->setBackgroundMode(BackgroundMode::None);
    question->setFont(white);
    field = std::make_unique<Button>(0, QString(), 8, 42, dialogWidth - 16, 20, this, ButtonStyle::Bevel);
    problem = std::make_unique<Button>(0, QString(), 8, 66, dialogWidth - 16, 14, this);
    problem->setBackgroundMode(BackgroundMode::None);
    problem->setFont(white);
    ok = std::make_unique<Button>(okId, QStringLiteral("OK"), 10, dialogHeight - 30, 80, 20, this, ButtonStyle::Bevel);
    cancel = std::make_unique<Button>(cancelId, QStringLiteral("Cancel"), dialogWidth - 90, dialogHeight - 30, 80, 20,
                                      this, ButtonStyle::Bevel);
    for (Button* button : { ok.get(), cancel.get() }) {
        button->setHighlightFont(white);
        connect(button->clicked, this, &NameDialog::answer);
    }
    // Only OK and Cancel take key focus; the field is shown, not focused.
    keyFocus().setButtons({ ok.get(), cancel.get() });
    setBackOutButton(cancel.get());
    showName();
}

NameDialog::~NameDialog() = default;

QString NameDialog::ask()
{
    Application* app = Application::instance();
    app->setTyping(true);
    exec();
    app->setTyping(false);
    // `accepted` is set only by an OK that passed the check, so any other close returns an empty
    // string.
    return accepted ? typed : QString();
}

QStringList NameDialog::lines() const
{
    QStringList texts { question->text(), typed };
    if (!problem->text().isEmpty())
        texts << problem->text();
    return texts;
}

void NameDialog::textInputEvent(TextEvent& event)
{
    // Only printable ASCII, codes 32 to 126, is added, and only while the name is shorter than
    // `longest`. Taking back on an empty name leaves it empty.
    if (event.character == TextEvent::takeBack)
        typed.chop(1);
    else if (event.character >= 32 && event.character < 127 && typed.size() < longest)
        typed += QChar(event.character);
    showName();
}

void NameDialog::answer(int id)
{
    if (id == okId) {
        // Without a check, every name is taken.
        const QString wrong = check ? check(typed) : QString();
        problem->setText(wrong);
        problem->update();
        if (!wrong.isEmpty())
            return;
        accepted = true;
    }
    done(id);
}

void NameDialog::showName()
{
    // The underscore is shown in the field only and is never part of `typed`.
    field->setText(typed + QLatin1Char('_'));
    field->update();
}
