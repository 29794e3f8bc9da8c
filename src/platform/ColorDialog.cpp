/*
 * Asks the user for a colour through a replaceable presenter held in one function-local static,
 * falling back to Qt's modal dialog while that presenter is empty. A cancelled dialog travels back
 * as an empty optional, so the caller's colour is overwritten only after a choice.
 */
#include "ColorDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <utility>

namespace {
std::optional<Color> showColorDialog(Color start, const QString& prompt, bool useAlpha)
{
    QColorDialog::ColorDialogOptions options;
    if (useAlpha)
        options |= QColorDialog::ShowAlphaChannel;
    const QColor chosen
        = QColorDialog::getColor(start.toQColor(), QApplication::activeWindow(), prompt, options);
    // Qt reports a cancelled dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return Color::fromQColor(chosen);
}

ColorDialogPresenter& presenter()
{
    static ColorDialogPresenter current;
    return current;
}
} // namespace

ColorDialogPresenter setColorDialogPresenter(ColorDialogPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

bool Color::SelectedFromDialog(Color& value, const QString& prompt, bool useAlpha)
{
    const std::optional<Color> chosen
        = presenter() ? presenter()(value, prompt, useAlpha) : showColorDialog(value, prompt, useAlpha);
    if (!chosen)
        return false;
    value = *chosen;
    return true;
}
