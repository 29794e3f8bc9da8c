/*
 * Draws a ring of spokes whose dark one moves round on a timer. The timer runs only between the
 * show and hide events, so a hidden wheel asks for no repaints. Each tick changes mStep and calls
 * update; paintEvent works out every shade from mStep alone.
 */
#include "DesktopProgressWheel.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kSpokes = 12;
} // namespace

DesktopProgressWheel::DesktopProgressWheel(QWidget* parent)
    : DesktopUIControl(parent)
    , mTimer(new QTimer(this))
{
    Transparent(true);
    mTimer->setInterval(80);
    connect(mTimer, &QTimer::timeout, this, [this] {
        mStep = (mStep + 1) % kSpokes;
        update();
    });
}

DesktopProgressWheel::~DesktopProgressWheel() = default;

void DesktopProgressWheel::showEvent(QShowEvent* event)
{
    DesktopUIControl::showEvent(event);
    mTimer->start();
}

void DesktopProgressWheel::hideEvent(QHideEvent* event)
{
    DesktopUIControl::hideEvent(event);
    mTimer->stop();
}

// Twelve spokes, the one at the current step darkest and the ones behind it fading.
void DesktopProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = std::min(width(), height()) / 2.0;
    painter.translate(width() / 2.0, height() / 2.0);
    QColor colour = palette().color(QPalette::WindowText);
    QPen pen(colour, std::max(1.5, radius / 4), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // Adding kSpokes keeps the remainder from going negative: at step 2, spoke 11 has age (2 -
        // 11 + 12) % 12 = 3.
        const int age = (mStep - i + kSpokes) % kSpokes;
        // Age 0 is opaque and age 11 comes down to 0.25, so no spoke vanishes.
        colour.setAlphaF(1.0 - 0.75 * age / (kSpokes - 1));
        pen.setColor(colour);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(360.0 / kSpokes);
    }
}

#include "moc_DesktopProgressWheel.cpp"
