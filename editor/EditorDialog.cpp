/*
 * Builds every editor dialog: when a theme exists it takes the white and white-on-blue fonts, then
 * it makes the dialog translucent and centres it.
 */
#include "editor/EditorDialog.h"

#include "assets/Theme.h"
#include "toolkit/Application.h"

namespace {

constexpr int dialogOpacity = 200;

} // namespace

EditorDialog::EditorDialog(const QString& title, int width, int height)
    : Dialog(title, 0, 0, width, height, TitleBar::Shown)
{
    if (const Theme* theme = Theme::instance()) {
        white = theme->font(ImageId::WhiteText);
        setHighlightFont(theme->font(ImageId::WhiteBlueText)); // the title
    }
    setOpacity(dialogOpacity);
    const QRect screen = Application::instance()->screenRect();
    // For example, a 232-wide dialog on a 256-wide screen lands at x = (256 - 232) / 2 = 12.
    move((screen.width() - width) / 2, (screen.height() - height) / 2);
}
