// The platform's own controls, drawn through a widget's style for the pictures the grid shows in their
// place: a check box, the arrows of a pop-up button and of a pull-down button, a progress bar, a table
// header cell and its sort indicator. Each draws with the style and the palette of the widget given (the
// palette carries the light or dark appearance) into a rectangle in the painter's units. Nothing is kept
// here: the caller decides what to cache.
#pragma once

#include <QSizeF>

class QPainter;
class QRectF;
class QWidget;

namespace NativeControls {
enum class CheckState { Off, On, Mixed };

// How a control shows: enabled or not, in the active window or not.
struct Look {
    bool enabled = true;
    bool active = true;
};

// The box at the style's indicator size, centred in bounds.
void drawCheckBox(
    QPainter& painter, const QRectF& bounds, const QWidget& widget, CheckState state, Look look);

// The room a borderless pop-up button of the style gives its arrows.
QSizeF arrowBoxSize(const QWidget& widget);
// A pop-up button's arrows: one up over one down, centred in bounds.
void drawPopupArrows(QPainter& painter, const QRectF& bounds, const QWidget& widget, Look look);
// A pull-down button's arrow: one down, centred in bounds.
void drawPullDownArrow(QPainter& painter, const QRectF& bounds, const QWidget& widget, Look look);

// The height of the style's progress bar without text.
double progressBarHeight(const QWidget& widget);
// The bar fills bounds; percent 0 ... 100.
void drawProgressBar(QPainter& painter, const QRectF& bounds, const QWidget& widget, int percent, Look look);

// A table header section without a title, sunken while pressed.
void drawHeaderCell(QPainter& painter, const QRectF& bounds, const QWidget& widget, bool pressed);
// The sort indicator where the style places it in a header section covering bounds; ascending points
// up.
void drawSortIndicator(QPainter& painter, const QRectF& bounds, const QWidget& widget, bool ascending);
} // namespace NativeControls
