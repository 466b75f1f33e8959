/*
 * Shows a themed question box and returns its modal loop's result.
 */
#include "assets/PlayerQuestion.h"

#include "assets/Theme.h"
#include "toolkit/Button.h"
#include "toolkit/MessageBox.h"

int askPlayer(const QString& text, const QStringList& answers, int width, int height)
{
    MessageBox box(QStringLiteral("Kubrix"), text, (width - 219) / 2, (height - 109) / 2, 220, 110, TitleBar::Shown,
                   answers, ButtonWidths::Equal);
    box.setOpacity(164);
    // With no theme the box keeps its own fonts; otherwise each of its lines gets the white font.
    if (const Theme* theme = Theme::instance()) {
        box.setHighlightFont(theme->font(ImageId::WhiteBlueText));
        for (int k = 0; k < box.lineCount(); ++k)
            box.line(k)->setFont(theme->font(ImageId::WhiteText));
    }
    return box.exec();
}
