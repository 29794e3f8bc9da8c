#include "NativeControls.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionProgressBar>
#include <QWidget>
#include <algorithm>

namespace NativeControls {
namespace {

// The widget's palette and font, the state the look gives and nothing else of the widget's own state
// (focus, hover): the picture shows the control at rest.
void initOption(QStyleOption& option, const QWidget& widget, Look look, const QRectF& bounds)
{
    option.initFrom(&widget);
    option.state = QStyle::State_None;
    if (look.enabled)
        option.state |= QStyle::State_Enabled;
    if (look.active)
        option.state |= QStyle::State_Active;
    option.palette.setCurrentColorGroup(
        !look.enabled ? QPalette::Disabled : (look.active ? QPalette::Active : QPalette::Inactive));
    option.rect = bounds.toAlignedRect();
}

// Styles draw on whole units: a rectangle of the size given, centred in bounds.
QRect centredRect(const QRectF& bounds, QSizeF size)
{
    const QSize whole = size.toSize();
    const QPointF topLeft(
        bounds.center().x() - whole.width() / 2.0, bounds.center().y() - whole.height() / 2.0);
    return QRect(topLeft.toPoint(), whole);
}

// Between two colours, shareOfA of the way to a.
QColor mixed(const QColor& a, const QColor& b, double shareOfA)
{
    return QColor::fromRgbF(float(a.redF() * shareOfA + b.redF() * (1 - shareOfA)),
        float(a.greenF() * shareOfA + b.greenF() * (1 - shareOfA)),
        float(a.blueF() * shareOfA + b.blueF() * (1 - shareOfA)));
}

// The style fills a box with the palette's base colour and frames it in its window colour darkened: on a
// dark palette both sink into the dark row under them. There the box is lifted toward the text colour
// and framed lighter still, as the platform's dark check boxes are.
void liftForDarkPalette(QPalette& palette)
{
    const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
    if (base.lightness() >= text.lightness())
        return;
    palette.setColor(QPalette::Base, mixed(text, base, 0.18));
    // The frame comes out at about four fifths of the window colour.
    palette.setColor(QPalette::Window, mixed(text, base, 0.75));
}

void drawArrow(
    QPainter& painter, QStyle::PrimitiveElement arrow, const QRect& r, const QWidget& widget, Look look)
{
    QStyleOption option;
    initOption(option, widget, look, r);
    widget.style()->drawPrimitive(arrow, &option, &painter, &widget);
}
} // namespace

void drawCheckBox(QPainter& painter, const QRectF& bounds, const QWidget& widget, CheckState state, Look look)
{
    QStyleOptionButton option;
    initOption(option, widget, look, bounds);
    option.state |= state == CheckState::On ? QStyle::State_On
        : state == CheckState::Off          ? QStyle::State_Off
                                            : QStyle::State_NoChange;
    liftForDarkPalette(option.palette);
    const QStyle& style = *widget.style();
    const QSizeF indicator(style.pixelMetric(QStyle::PM_IndicatorWidth, &option, &widget),
        style.pixelMetric(QStyle::PM_IndicatorHeight, &option, &widget));
    option.rect = centredRect(bounds, indicator.boundedTo(bounds.size()));
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &widget);
}

QSizeF arrowBoxSize(const QWidget& widget)
{
    QStyleOptionComboBox option;
    initOption(option, widget, {}, QRectF());
    option.frame = false;
    const QStyle& style = *widget.style();
    option.rect = QRect(QPoint(0, 0),
        style.sizeFromContents(
            QStyle::CT_ComboBox, &option, QSize(0, widget.fontMetrics().height()), &widget));
    return style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &widget).size();
}

void drawPopupArrows(QPainter& painter, const QRectF& bounds, const QWidget& widget, Look look)
{
    const QRect r = bounds.toAlignedRect();
    const int half = r.height() / 2;
    drawArrow(painter, QStyle::PE_IndicatorArrowUp, QRect(r.left(), r.top(), r.width(), half), widget, look);
    drawArrow(painter, QStyle::PE_IndicatorArrowDown,
        QRect(r.left(), r.top() + half, r.width(), r.height() - half), widget, look);
}

void drawPullDownArrow(QPainter& painter, const QRectF& bounds, const QWidget& widget, Look look)
{
    drawArrow(painter, QStyle::PE_IndicatorArrowDown, bounds.toAlignedRect(), widget, look);
}

double progressBarHeight(const QWidget& widget)
{
    // As a progress bar sizes itself: a line of text and a margin, grown by the style.
    QStyleOptionProgressBar option;
    initOption(option, widget, {}, QRectF());
    option.state |= QStyle::State_Horizontal;
    option.textVisible = false;
    const QSize contents(100, widget.fontMetrics().height() + 8);
    return widget.style()->sizeFromContents(QStyle::CT_ProgressBar, &option, contents, &widget).height();
}

void drawProgressBar(QPainter& painter, const QRectF& bounds, const QWidget& widget, int percent, Look look)
{
    QStyleOptionProgressBar option;
    initOption(option, widget, look, bounds);
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.progress = std::clamp(percent, 0, 100);
    option.textVisible = false;
    widget.style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, &widget);
}

void drawHeaderCell(QPainter& painter, const QRectF& bounds, const QWidget& widget, bool pressed)
{
    QStyleOptionHeader option;
    initOption(option, widget, {}, bounds);
    option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
    if (pressed)
        option.state |= QStyle::State_Sunken;
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Middle;
    widget.style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, &widget);
}

void drawSortIndicator(QPainter& painter, const QRectF& bounds, const QWidget& widget, bool ascending)
{
    QStyleOptionHeader option;
    initOption(option, widget, {}, bounds);
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.sortIndicator = ascending ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
    const QStyle& style = *widget.style();
    option.rect = style.subElementRect(QStyle::SE_HeaderArrow, &option, &widget);
    style.drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &painter, &widget);
}
} // namespace NativeControls
