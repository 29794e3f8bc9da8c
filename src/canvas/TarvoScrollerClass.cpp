// The overlay scroll bar: geometry (bounds, hit area, buttons, thumb), the value model, visibility with
// its wait and fade timers, the pointer (hover, paging presses, thumb drag, held arrow buttons) and the
// drawing of the thumb.
//
// The thumb: on a track of length L it is max(50, L - Maximum) long, and Ratio = (L - thumb) / Maximum
// pixels of travel per unit of Value. While the range is short the thumb moves one pixel per unit and
// its far end meets the track's end at Maximum; a long range keeps the 50-pixel minimum. A track of 50
// pixels or less has nowhere to move the thumb: Ratio is 0, the thumb is clipped to the bar and a drag
// changes nothing. Where the painter only moves the drawing, the thumb is copied from a picture of its
// shape, made again when its place within the pixel, its size, colours or opacity change.
#include "TarvoScrollerClass.h"

#include "Graphics.h"
#include "TimerTVK.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

using TarvoGeometry::DoublePoint;
using TarvoGeometry::DoubleRect;

namespace {
constexpr double kShownOpacity = 80;
constexpr double kFadeStep = 5;
constexpr double kMinimumThumb = 50;
constexpr double kArrowStep = 10;

// The colour's red, green and blue with the given alpha (0 ... 1); its own alpha byte plays no part.
QColor opaqueChannels(Color c, double alpha)
{
    return QColor::fromRgbF(c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0, float(alpha));
}

// The thumb's rounded rectangle, filled and outlined when an outline is given.
void drawThumbShape(QPainter& p, const QRectF& r, const QColor& fill, const std::optional<QPen>& outline)
{
    const double radius = std::min(r.width(), r.height()) / 2;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    if (outline) {
        p.setBrush(Qt::NoBrush);
        p.setPen(*outline);
        p.drawRoundedRect(r, radius, radius);
    }
}
} // namespace

// The thumb's picture: its shape at the rectangle's place within the pixel, a pixel of room around it.
struct TarvoScrollerClass::ThumbPicture {
    QImage image;
    QRectF shape;
    QColor fill;
    std::optional<QPen> outline;
};

TarvoScrollerClass::TarvoScrollerClass()
    : WaitTimer(std::make_unique<TimerTVK>())
    , HideTimer(std::make_unique<TimerTVK>())
    , buttontimer(std::make_unique<TimerTVK>())
{
    WaitTimer->Period(1000);
    WaitTimer->Action = [this](TimerTVK& t) { handle_WaitTimer(t); };
    HideTimer->Period(10);
    HideTimer->Action = [this](TimerTVK& t) { handle_HideTimer(t); };
    buttontimer->Period(500);
    buttontimer->Action = [this](TimerTVK& t) { handle_buttonTImer(t); };
}

TarvoScrollerClass::~TarvoScrollerClass() = default;

void TarvoScrollerClass::close()
{
    WaitTimer->Mode(0);
    HideTimer->Mode(0);
    buttontimer->Mode(0);
}

// ---------------------------------------------------------------------------------------------------
// Geometry

Rect TarvoScrollerClass::Bounds() const
{
    // With a counterpart the vertical bar covers the corner square below it.
    return Rect(Left, Top, Width, HasCounterpart ? Height + Width : Height);
}

DoubleRect TarvoScrollerClass::hitBounds() const
{
    const double height = HasCounterpart ? Height + Width : Height;
    return DoubleRect(Left - 2, Top - 2, Width + 4, height + 4);
}

int TarvoScrollerClass::hitTestButtons(int x, int y) const
{
    const DoubleRect hb = hitBounds();
    if (!UseScrollArrows() || !hb.Contains(Point(x, y)))
        return 0;
    // Each button is a square as long as the hit area is thick, at its end of the track.
    if (Vertical())
        return y < hb.top() + hb.width() ? 1 : y > hb.bottom() - hb.width() ? 2 : 0;
    return x < hb.left() + hb.height() ? 1 : x > hb.right() - hb.height() ? 2 : 0;
}

Rect TarvoScrollerClass::ThumbBounds()
{
    const bool vertical = Vertical();
    const bool arrows = UseScrollArrows();
    double track;
    if (vertical) {
        // With a counterpart the track already includes the corner square: it loses one button only.
        track = Height - (arrows ? Width : 0) - (arrows && !HasCounterpart ? Width : 0);
    } else {
        track = Width - (arrows ? 2 * Height : 0);
    }
    const double thumb = std::max(kMinimumThumb, track - mMaximum);
    Ratio = mMaximum > 0 ? std::clamp((track - thumb) / mMaximum, 0.0, 1.0) : 0;
    const double offset = mValue * Ratio;
    Rect r(vertical ? DoubleRect(Left, Top + offset, Width, thumb)
                    : DoubleRect(Left + offset, Top, thumb, Height));
    if (arrows) {
        if (vertical)
            r.Offset(0, Width);
        else
            r.Offset(Height, 0);
    }
    return r.Intersection(Bounds()).value_or(Rect(Left, Top, 0, 0));
}

double TarvoScrollerClass::trackStart() const
{
    const double arrow = UseScrollArrows() ? std::trunc(std::min(Width, Height)) : 0;
    return (Vertical() ? Top : Left) + arrow;
}

// ---------------------------------------------------------------------------------------------------
// Range and value

void TarvoScrollerClass::Maximum(double value)
{
    mMaximum = value;
    mVisible = value > 0;
    if (!AutoHide)
        Show();
}

void TarvoScrollerClass::Value(double v)
{
    if (v == mValue)
        return;
    mValue = std::max(0.0, std::min(mMaximum, v));
    Show();
    Changed(*this);
}

void TarvoScrollerClass::setValue(double v)
{
    const double c = std::max(0.0, std::min(mMaximum, v));
    if (c == mValue)
        return;
    mValue = c;
    Show();
}

void TarvoScrollerClass::Hovered(bool value)
{
    if (value == mHovered || mMaximum <= 0)
        return;
    mHovered = value;
    doRefresh();
    // An armed wait keeps its time: the pointer passing over again does not postpone it.
    if (!mHovered && AutoHide)
        WaitTimer->Mode(1);
}

void TarvoScrollerClass::dragging(bool value)
{
    if (value == mdragging)
        return;
    mdragging = value;
    doRefresh();
}

void TarvoScrollerClass::ButtonDown(int value)
{
    if (value == mButtonDown)
        return;
    mButtonDown = value;
    doRefresh();
}

void TarvoScrollerClass::ButtonHover(int value)
{
    if (value == mButtonHover)
        return;
    mButtonHover = value;
    doRefresh();
}

void TarvoScrollerClass::Size(int value)
{
    if (value == mSize)
        return;
    const bool vertical = Vertical();
    mSize = value;
    if (vertical)
        Width = value;
    else
        Height = value;
}

void TarvoScrollerClass::UseScrollArrows(bool value)
{
    mUseScrollArrows = value;
    doRefresh();
}

DoubleRect TarvoScrollerClass::refreshArea() const
{
    const Rect b = Bounds();
    return DoubleRect(b.Left() - 1, b.Top() - 1, b.Width() + 2, b.Height() + 2);
}

void TarvoScrollerClass::doRefresh()
{
    refresh(*this, refreshArea());
}

// ---------------------------------------------------------------------------------------------------
// Visibility

void TarvoScrollerClass::Show()
{
    if (mMaximum <= 0)
        return;
    mVisible = true;
    mOpacity = kShownOpacity;
    HideTimer->Mode(0);
    if (!mHovered && AutoHide) {
        // Restarts the pause from now.
        WaitTimer->Mode(0);
        WaitTimer->Mode(1);
    }
}

void TarvoScrollerClass::Hide(bool immediately)
{
    if (immediately) {
        mVisible = false;
        mOpacity = 0;
    } else {
        HideTimer->Mode(2);
    }
}

void TarvoScrollerClass::handle_WaitTimer(TimerTVK& timer)
{
    Q_UNUSED(timer);
    // A bar still in use waits for the pointer to leave again, which re-arms the pause.
    if (!mHovered && !mdragging)
        Hide(false);
}

void TarvoScrollerClass::handle_HideTimer(TimerTVK& timer)
{
    Q_UNUSED(timer);
    if (mOpacity <= 0) {
        HideTimer->Mode(0);
        mVisible = false;
        return;
    }
    if (mHovered) {
        mOpacity = kShownOpacity;
        HideTimer->Mode(0);
    } else {
        mOpacity -= kFadeStep;
    }
    refresh(*this, refreshArea());
}

// ---------------------------------------------------------------------------------------------------
// The pointer

bool TarvoScrollerClass::MouseMove(int x, int y)
{
    if (!mVisible)
        return false;
    const int button = hitTestButtons(x, y);
    ButtonHover(button);
    const bool over = button == 0 && hitBounds().Contains(Point(x, y));
    Hovered(over);
    if (over)
        Show();
    return button > 0 || over;
}

bool TarvoScrollerClass::MouseDown(int x, int y)
{
    ButtonDown(0);
    dragging(false);
    DownOffset.reset();
    if (!hitBounds().Contains(Point(x, y)))
        return false;
    if (mButtonHover > 0) {
        ButtonDown(hitTestButtons(x, y));
        if (mButtonDown > 0) {
            // One step now, the next after 500 ms, then every 50 ms until the release.
            handle_buttonTImer(*buttontimer);
            buttontimer->Period(500);
            buttontimer->Mode(1);
            return true;
        }
    }
    const DoubleRect tb(ThumbBounds());
    // A press that no move announced passes through to the canvas.
    if (!mHovered)
        return false;
    const bool vertical = Vertical();
    const double along = vertical ? y : x;
    if (along < (vertical ? tb.top() : tb.left())) {
        PageBack(*this);
        return true;
    }
    if (along > (vertical ? tb.bottom() : tb.right())) {
        PageNext(*this);
        return true;
    }
    if (tb.Contains(Point(x, y))) {
        DownOffset = DoublePoint(x - tb.left(), y - tb.top());
        dragging(true);
        return true;
    }
    // On the thumb's edge, or in the margin beside it.
    return false;
}

void TarvoScrollerClass::MouseDrag(int x, int y)
{
    // The inverse of the thumb's placement, so that the thumb keeps its offset under the pointer.
    if (mdragging && DownOffset && Ratio > 0) {
        const double thumbStart = Vertical() ? y - DownOffset->y : x - DownOffset->x;
        Value(std::min(mMaximum, (thumbStart - trackStart()) / Ratio));
    }
    // Moving off a held button ends its stepping for the rest of the press; onto the other reverses it.
    if (mButtonDown > 0)
        ButtonDown(hitTestButtons(x, y));
}

void TarvoScrollerClass::MouseUp()
{
    dragging(false);
    ButtonDown(0);
    buttontimer->Mode(0);
}

void TarvoScrollerClass::handle_buttonTImer(TimerTVK& timer)
{
    Q_UNUSED(timer);
    buttontimer->Period(50);
    if (mButtonDown == 1)
        Value(mValue - kArrowStep);
    else if (mButtonDown == 2)
        Value(mValue + kArrowStep);
    buttontimer->Mode(1);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void TarvoScrollerClass::DrawInto(Graphics& g, int x, int y)
{
    if (!mVisible)
        return;
    const DoubleRect tb(ThumbBounds());
    const double bw = mBorderWidth;
    // Inset by half the outline's width whether or not the outline is drawn.
    const QRectF r(x + tb.left() + bw / 2, y + tb.top() + bw / 2, tb.width() - bw, tb.height() - bw);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const double alpha = mOpacity / 100 * (mdragging ? 1 : 0.8);
    const QColor fill = opaqueChannels(mFillColor, alpha);
    std::optional<QPen> outline;
    if (mHasBorder)
        outline = QPen(opaqueChannels(mBorderColor, alpha), bw / 2);

    QPainter& p = g.painter();
    p.save();
    const QTransform& toDevice = p.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate) {
        drawThumbShape(p, r, fill, outline);
        p.restore();
        return;
    }
    // Drawn in place, the antialiased outline makes more spans than Qt's raster engine fills on the
    // calling thread: it would wake its pool's threads for every frame that shows the thumb. The shape is
    // drawn once into a picture, at the same place within the pixel, and the picture is copied.
    const QRectF device = r.translated(toDevice.dx(), toDevice.dy());
    const QPointF corner(std::floor(device.left()) - 1, std::floor(device.top()) - 1);
    const QRectF shape = device.translated(-corner);
    std::unique_ptr<ThumbPicture>& picture = mThumbPicture;
    if (!picture || picture->shape != shape || picture->fill != fill || picture->outline != outline) {
        const QSize pixels(int(std::ceil(shape.right())) + 2, int(std::ceil(shape.bottom())) + 2);
        picture = std::make_unique<ThumbPicture>(
            ThumbPicture { QImage(pixels, QImage::Format_ARGB32_Premultiplied), shape, fill, outline });
        picture->image.fill(Qt::transparent);
        QPainter shapePainter(&picture->image);
        drawThumbShape(shapePainter, shape, fill, outline);
    }
    p.drawImage(corner - QPointF(toDevice.dx(), toDevice.dy()), picture->image);
    p.restore();
}
