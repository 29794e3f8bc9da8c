/*
 * Fills a rectangle with a translucent window colour and keeps its frame in step with other
 * widgets. An event filter drives the geometry: while a sibling is followed, its moves and resizes
 * are copied through setFrame; otherwise a resize of the parent goes through
 * followSuperviewResize, which splits the change over each axis by the mask. addToSuperview has to
 * run before parent resizes can be followed, since it installs the filter and records the starting
 * size.
 */
#include "NativeVisualEffectView.h"

#include "Guard.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

namespace {
// One axis of a frame inside its superview: the margin before, the extent and the margin after.
struct AxisSpan {
    double before;
    double extent;
    double after;
};

// The span after the superview's extent grew by delta (negative: shrank). The flexible parts share the
// change in proportion to their extents, or evenly when all of them are empty.
AxisSpan resizeSpan(AxisSpan span, double delta, bool flexBefore, bool flexExtent, bool flexAfter)
{
    const int count = int(flexBefore) + int(flexExtent) + int(flexAfter);
    if (count == 0)
        return span;
    // Only flexible parts count towards the total. With before 20, extent 60, after 20 and a delta
    // of 40, a flexible extent and after give a total of 80: the extent grows by 40 * 60 / 80 = 30
    // to 90, and before stays 20.
    const double total
        = (flexBefore ? span.before : 0) + (flexExtent ? span.extent : 0) + (flexAfter ? span.after : 0);
    auto share = [&](bool flexible, double part) {
        if (!flexible)
            return 0.0;
        return total > 0 ? delta * part / total : delta / count;
    };
    const double grow = share(flexExtent, span.extent);
    span.before += share(flexBefore, span.before);
    // A shrink can't take the extent below zero, but before may go negative. The after returned is
    // still the old one; the caller reads only before and extent.
    span.extent = std::max(0.0, span.extent + grow);
    return span;
}
} // namespace

NativeVisualEffectView::NativeVisualEffectView(const Rect& frame)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFrame(frame);
}

NativeVisualEffectView::~NativeVisualEffectView()
{
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    if (mFollowed)
        mFollowed->removeEventFilter(this);
}

void NativeVisualEffectView::followFrameOf(QWidget* sibling)
{
    if (mFollowed)
        mFollowed->removeEventFilter(this);
    mFollowed = sibling;
    if (!sibling)
        return;
    sibling->installEventFilter(this);
    const QRect g = sibling->geometry();
    setFrame(Rect(g.x(), g.y(), g.width(), g.height()));
}

void NativeVisualEffectView::setFrame(const Rect& frame)
{
    mFrame = frame;
    // The widget gets whole pixels, while mFrame keeps the frame as given, so this rounding does
    // not add up over repeated resizes.
    setGeometry(frame.toQRectF().toRect());
}

void NativeVisualEffectView::setMaterial(qint64 material)
{
    mMaterial = material;
    update();
}

void NativeVisualEffectView::addToSuperview(QWidget* superview, Position position, QWidget* relativeTo)
{
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(superview);
    if (!superview)
        return;
    superview->installEventFilter(this);
    mSuperviewSize = superview->size();
    // A superview's children are in stacking order, the front-most last.
    if (relativeTo && relativeTo->parentWidget() != superview)
        relativeTo = nullptr;
    if (position == Position::Below) {
        if (relativeTo)
            stackUnder(relativeTo);
        else
            lower();
    } else {
        // Raising first settles the case where nothing lies in front of relativeTo. Otherwise the
        // view goes just under the next widget: with children A, B, C and relativeTo A, raising
        // gives A, B, C, view, and stacking under B gives A, view, B, C.
        raise();
        if (relativeTo) {
            const QObjectList& siblings = superview->children();
            for (qsizetype i = siblings.indexOf(relativeTo) + 1; i < siblings.size(); ++i) {
                auto* above = qobject_cast<QWidget*>(siblings.at(i));
                if (above && above != this) {
                    stackUnder(above);
                    break;
                }
            }
        }
    }
    // setParent hides a widget whose parent changes, so it has to be shown again.
    show();
}

void NativeVisualEffectView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    guarded([this] {
        QColor fill = palette().color(QPalette::Window);
        fill.setAlphaF(fillOpacity);
        QPainter painter(this);
        painter.fillRect(rect(), fill);
    });
}

bool NativeVisualEffectView::eventFilter(QObject* watched, QEvent* event)
{
    if (mFollowed && watched == mFollowed
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QRect g = mFollowed->geometry();
        setFrame(Rect(g.x(), g.y(), g.width(), g.height()));
        return QWidget::eventFilter(watched, event);
    }
    // The size is remembered rather than taken from the event: a resize while hidden reports no old size.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        // Recorded even while a sibling is followed, so that once following ends the next change
        // is measured from the current size.
        const QSize old = std::exchange(mSuperviewSize, size);
        if (old.isValid() && old != size && !mFollowed)
            guarded([&] { followSuperviewResize(old, size); });
    }
    return QWidget::eventFilter(watched, event);
}

void NativeVisualEffectView::followSuperviewResize(const QSize& oldSize, const QSize& newSize)
{
    const int mask = mAutoresizingMask;
    const Rect f = mFrame;
    const AxisSpan h = resizeSpan({ f.Left(), f.Width(), oldSize.width() - f.Left() - f.Width() },
        newSize.width() - oldSize.width(), mask & FlexibleLeftMargin, mask & WidthSizable,
        mask & FlexibleRightMargin);
    const AxisSpan v = resizeSpan({ f.Top(), f.Height(), oldSize.height() - f.Top() - f.Height() },
        newSize.height() - oldSize.height(), mask & FlexibleTopMargin, mask & HeightSizable,
        mask & FlexibleBottomMargin);
    setFrame(Rect(h.before, v.before, h.extent, v.extent));
}

#include "moc_NativeVisualEffectView.cpp"
