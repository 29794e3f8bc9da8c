/*
 * Keeps a scroll origin over a document and mirrors it in two QScrollBars on the host widget.
 * Wheel events, bar movements and size changes meet in scrollClipTo(), which limits the origin
 * and, if it changed, calls the virtual reflectScrolledClipView(), whose base version lays the
 * bars out again. Setting a bar's value signals back into scrollerMoved(), and mUpdatingBars
 * breaks that loop. Changes of frame, visibility or bar style go through relayout(), because
 * legacy bars take room from the clip and so alter how far the origin may go.
 */
#include "NativeScrollView.h"

#include "Convert.h"
#include "Guard.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

NativeScrollEvent NativeScrollEvent::fromQWheelEvent(const QWheelEvent& event)
{
    NativeScrollEvent e;
    e.location = Point(event.position().x(), event.position().y());
    e.hasPreciseScrollingDeltas = !event.pixelDelta().isNull();
    if (e.hasPreciseScrollingDeltas) {
        e.scrollingDeltaX = event.pixelDelta().x();
        e.scrollingDeltaY = event.pixelDelta().y();
    } else {
        // One notch of a wheel (120 eighths of a degree) turns as many lines as the desktop asks for.
        const double lines = QApplication::wheelScrollLines();
        // With 3 lines per notch, an angle of 120 gives 3 lines and 60 gives 1.5; scrollWheel()
        // turns lines into pixels.
        e.scrollingDeltaX = event.angleDelta().x() / 120.0 * lines;
        e.scrollingDeltaY = event.angleDelta().y() / 120.0 * lines;
    }
    switch (event.phase()) {
    case Qt::ScrollBegin:
        e.phase = PhaseBegan;
        break;
    case Qt::ScrollUpdate:
        e.phase = PhaseChanged;
        break;
    case Qt::ScrollEnd:
        e.phase = PhaseEnded;
        break;
    // Momentum goes into its own field and leaves phase at PhaseNone, so coasting can be told from
    // fingers still scrolling.
    case Qt::ScrollMomentum:
        e.momentumPhase = PhaseChanged;
        break;
    case Qt::NoScrollPhase:
        break;
    }
    return e;
}

namespace {
// A scroll bar's value for an offset; a document beyond what an int holds pins the bar at its end.
int barValue(double offset)
{
    return truncateToInt(Round(offset));
}

// A scroll bar whose slot (the track behind the knob) its scroll view may leave undrawn.
class NativeScroller : public QScrollBar {
public:
    NativeScroller(Qt::Orientation orientation, QWidget* parent, const NativeScrollView& owner)
        : QScrollBar(orientation, parent)
        , mOwner(owner)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        guarded([this, event] {
            if (mOwner.drawsKnobSlot(this)) {
                QScrollBar::paintEvent(event);
                return;
            }
            // initStyleOption names no sub-control (QScrollBar's own paint adds them all): an option taken
            // as it comes draws nothing at all.
            QPainter painter(this);
            QStyleOptionSlider option;
            initStyleOption(&option);
            option.subControls = QStyle::SC_All
                & ~(QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarAddPage | QStyle::SC_ScrollBarSubPage);
            // The option as initialised names no active part, so the knob is marked as pressed
            // here to keep its feedback while dragged.
            if (isSliderDown()) {
                option.activeSubControls = QStyle::SC_ScrollBarSlider;
                option.state |= QStyle::State_Sunken;
            }
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        });
    }

private:
    const NativeScrollView& mOwner;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// NativeDocumentView

void NativeDocumentView::setFrameSize(const Size& size)
{
    // Negative sizes become 0, and so does NaN: with 0.0 as the first argument, std::max keeps it
    // when the comparison is false.
    mSize = Size(std::max(0.0, size.Width()), std::max(0.0, size.Height()));
    mOwner.relayout();
}

void NativeDocumentView::scrollPoint(const Point& point)
{
    mOwner.scrollClipTo(point);
}

// ---------------------------------------------------------------------------------------------
// NativeScrollView

NativeScrollView::NativeScrollView(QWidget* host, const Rect& frame)
    : mHost(host)
    , mFrame(frame)
    , mDocument(new NativeDocumentView(*this))
{
    // Without a host there are no bars, yet the origin and its limits still work; code that
    // touches the bars has to check for null.
    if (!host)
        return;
    mHorizontalBar = new NativeScroller(Qt::Horizontal, host, *this);
    mVerticalBar = new NativeScroller(Qt::Vertical, host, *this);
    for (QScrollBar* bar : { mHorizontalBar.data(), mVerticalBar.data() }) {
        bar->hide();
        bar->setSingleStep(int(lineScroll));
        QObject::connect(
            bar, &QScrollBar::valueChanged, bar, [this] { guarded([this] { scrollerMoved(); }); });
    }
    mStyle = preferredScrollerStyle(host);
    layoutScrollers();
}

NativeScrollView::~NativeScrollView()
{
    // The host owns the bars as their parent and may have deleted them already, in which case the
    // QPointers are null and delete does nothing. Otherwise they must go now, since they hold
    // references to this view.
    delete mHorizontalBar.data();
    delete mVerticalBar.data();
}

void NativeScrollView::setFrame(const Rect& frame)
{
    mFrame = frame;
    relayout();
}

void NativeScrollView::relayout()
{
    // This reaches the bars only if the origin had to move. The layout that follows covers an
    // unchanged origin, where the range, page or geometry may still differ.
    constrainOrigin();
    layoutScrollers();
}

Size NativeScrollView::clipSize() const
{
    double w = std::max(0.0, mFrame.Width()), h = std::max(0.0, mFrame.Height());
    // Legacy bars sit beside the clip; overlay bars float over it.
    if (mStyle == ScrollerStyle::Legacy && mAlpha > 0 && !mHidden) {
        // A 300 by 200 frame with a 15 pixel vertical bar leaves a clip of 285 by 200.
        const double extent = scrollerWidth(mHost);
        if (mHasVertical)
            w = std::max(0.0, w - extent);
        if (mHasHorizontal)
            h = std::max(0.0, h - extent);
    }
    return Size(w, h);
}

Point NativeScrollView::maximumOrigin() const
{
    // A document 500 wide in a clip 285 wide can scroll to x 215; one smaller than the clip stays
    // at 0.
    const Size clip = clipSize(), doc = mDocument->frameSize();
    return Point(std::max(0.0, doc.Width() - clip.Width()), std::max(0.0, doc.Height() - clip.Height()));
}

Rect NativeScrollView::documentVisibleRect() const
{
    return Rect(mOrigin, clipSize());
}

void NativeScrollView::scrollClipTo(const Point& origin)
{
    const Point most = maximumOrigin();
    // std::clamp would hand a NaN back unchanged and it would stick in the origin, so it is turned
    // into 0 first.
    auto limit = [](double v, double hi) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, hi); };
    const Point next(limit(origin.X(), most.X()), limit(origin.Y(), most.Y()));
    if (next == mOrigin)
        return;
    mOrigin = next;
    reflectScrolledClipView();
}

void NativeScrollView::constrainOrigin()
{
    scrollClipTo(mOrigin);
}

void NativeScrollView::reflectScrolledClipView()
{
    layoutScrollers();
}

void NativeScrollView::scrollWheel(const NativeScrollEvent& event)
{
    // Three lines make 30 pixels, and a positive delta lowers the origin: from y 100 to y 70.
    const double step = event.hasPreciseScrollingDeltas ? 1 : lineScroll;
    const Point before = mOrigin;
    scrollClipTo(
        Point(mOrigin.X() - event.scrollingDeltaX * step, mOrigin.Y() - event.scrollingDeltaY * step));
    // The comparison comes after limiting, so a wheel turned at the document's edge notifies no
    // one.
    if (mOrigin != before)
        postLiveScroll();
}

bool NativeScrollView::drawsKnobSlot(const QScrollBar*) const
{
    return true;
}

void NativeScrollView::setKnobStyle(int style)
{
    for (QScrollBar* bar : { mHorizontalBar.data(), mVerticalBar.data() }) {
        if (!bar)
            continue;
        // An empty palette inherits the host's.
        QPalette palette;
        if (style == 1)
            palette.setColor(QPalette::Button, QColor(60, 60, 60));
        else if (style == 2)
            palette.setColor(QPalette::Button, QColor(235, 235, 235));
        bar->setPalette(palette);
    }
}

void NativeScrollView::setHasHorizontalScroller(bool has)
{
    mHasHorizontal = has;
    relayout();
}

void NativeScrollView::setHasVerticalScroller(bool has)
{
    mHasVertical = has;
    relayout();
}

void NativeScrollView::setScrollerStyle(ScrollerStyle style)
{
    mStyle = style;
    relayout();
}

void NativeScrollView::setAlphaValue(double alpha)
{
    mAlpha = alpha;
    relayout();
}

void NativeScrollView::setHidden(bool hidden)
{
    mHidden = hidden;
    relayout();
}

void NativeScrollView::layoutScrollers()
{
    if (!mHorizontalBar || !mVerticalBar)
        return;
    const bool shown = mAlpha > 0 && !mHidden;
    const bool showH = shown && mHasHorizontal, showV = shown && mHasVertical;
    const int extent = scrollerWidth(mHost);
    const Size clip = clipSize();
    const Point most = maximumOrigin();
    const QRect f = mFrame.toQRectF().toRect();
    // setRange() and setValue() can emit valueChanged while the bars are half updated; without the
    // flag, scrollerMoved() would take that for a user's scroll and overwrite the origin.
    mUpdatingBars = true;
    mHorizontalBar->setGeometry(
        f.left(), f.top() + f.height() - extent, f.width() - (showV ? extent : 0), extent);
    mVerticalBar->setGeometry(
        f.left() + f.width() - extent, f.top(), extent, f.height() - (showH ? extent : 0));
    // Rounding the limit up keeps a fractional end reachable: for 215.4 the bar runs to 216, and
    // scrollClipTo() brings that back to 215.4. The range is set before the value because
    // QScrollBar clamps a value to its current range.
    mHorizontalBar->setRange(0, barValue(std::ceil(most.X())));
    mHorizontalBar->setPageStep(std::max(1, truncateToInt(clip.Width())));
    mHorizontalBar->setValue(barValue(mOrigin.X()));
    mVerticalBar->setRange(0, barValue(std::ceil(most.Y())));
    mVerticalBar->setPageStep(std::max(1, truncateToInt(clip.Height())));
    mVerticalBar->setValue(barValue(mOrigin.Y()));
    mHorizontalBar->setVisible(showH);
    mVerticalBar->setVisible(showV);
    if (showH)
        mHorizontalBar->raise();
    if (showV)
        mVerticalBar->raise();
    mUpdatingBars = false;
}

void NativeScrollView::scrollerMoved()
{
    if (mUpdatingBars)
        return;
    const Point before = mOrigin;
    // A bar that does not move keeps the origin's fraction on its axis.
    const double x = mHorizontalBar->value() == barValue(mOrigin.X()) ? mOrigin.X() : mHorizontalBar->value();
    // With y at 40.3 the vertical bar reads 40; moving only the horizontal bar leaves y at 40.3
    // instead of snapping it to 40.
    const double y = mVerticalBar->value() == barValue(mOrigin.Y()) ? mOrigin.Y() : mVerticalBar->value();
    scrollClipTo(Point(x, y));
    if (mOrigin != before)
        postLiveScroll();
}

void NativeScrollView::postLiveScroll()
{
    if (mLiveScrollObserver)
        mLiveScrollObserver();
}

int NativeScrollView::scrollerWidth(const QWidget* host)
{
    // With no host, or once it is deleted, the application's style answers instead.
    const QStyle* style = host ? host->style() : QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host) : 0;
}

NativeScrollView::ScrollerStyle NativeScrollView::preferredScrollerStyle(const QWidget* host)
{
    const QStyle* style = host ? host->style() : QApplication::style();
    return style && style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, host) ? ScrollerStyle::Overlay
                                                                                    : ScrollerStyle::Legacy;
}
