/*
 * Lets a tall options panel be scrolled inside a shorter host. Opening and resizing set only the
 * bar's range; the wheel changes only the bar's value. The panel itself moves in the bar's change
 * handler, so dragging and wheeling share one path.
 */
#include "OptionScroller.h"

#include "DesktopScrollbar.h"

#include <algorithm>

OptionScroller::OptionScroller(QWidget* parent)
    : DesktopContainer(parent)
{
    _Layout();
    _CreateControls0();
    // Attached after both children exist, since the handlers use their pointers without a null
    // check.
    Opening = [this] { Event_Opening(); };
    Resized = [this] { Event_Resized(); };
    MouseDown = [this](int, int) { return Event_MouseDown(); };
    MouseWheel = [this](int, int, int, int deltaY) { return Event_MouseWheel(deltaY); };
}

OptionScroller::~OptionScroller() = default;

void OptionScroller::_Layout()
{
    BackgroundColor(Colors::White);
    HasBackgroundColor(false);
    Transparent(true);
    Width(342);
    Height(300);
    AllowFocus(true);
    AllowTabs(true);
    AllowFocusRing(false);
}

void OptionScroller::_CreateControls0()
{
    mScrollBar1 = new DesktopScrollbar(this);
    mScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    mScrollBar1->Left(327);
    mScrollBar1->Top(0);
    mScrollBar1->Width(15);
    mScrollBar1->Height(300);
    mScrollBar1->LockLeft(false);
    mScrollBar1->LockRight(true);
    mScrollBar1->LockBottom(true);
    mScrollBar1->MinimumValue(0);
    // Provisional: Event_Opening replaces this with a range computed from the two heights.
    mScrollBar1->MaximumValue(100);
    mScrollBar1->Value(0);
    mScrollBar1->LineStep(50);
    mScrollBar1->PageStep(500);
    mScrollBar1->AllowLiveScrolling(true);
    mScrollBar1->TabIndex(0);
    mScrollBar1->ValueChanged = [this] { ScrollBar1_ValueChanged(); };

    mOptionPane1 = new OptionPane(this);
    mOptionPane1->BackgroundColor(Colors::White);
    mOptionPane1->Left(0);
    mOptionPane1->Top(0);
    mOptionPane1->Width(322);
    mOptionPane1->Height(829);
    mOptionPane1->AllowFocus(false);
    mOptionPane1->TabIndex(1);
}

void OptionScroller::Event_Opening()
{
    // At the starting sizes this gives 829 - 300 + 20 = 549. A host more than 849 high makes it
    // negative.
    mScrollBar1->MaximumValue(mOptionPane1->Height() - Height() + 20);
}

void OptionScroller::Event_Resized()
{
    mScrollBar1->MaximumValue(mOptionPane1->Height() - Height() + 20);
}

void OptionScroller::ScrollBar1_ValueChanged()
{
    // A value of 120 puts the panel's top at -120, so its first 120 points lie above the host's
    // edge.
    mOptionPane1->Top(-mScrollBar1->Value());
}

bool OptionScroller::Event_MouseWheel(int deltaY)
{
    // The upper bound first, 0 last: a range below 0 always comes to 0.
    const double value
        = std::max(0.0, std::min(double(mScrollBar1->MaximumValue()), mScrollBar1->Value() + deltaY * 3.0));
    // With a maximum of 549, a value of 540 and a deltaY of 5, 555 is cut to 549.
    mScrollBar1->Value(int(value));
    return false;
}

bool OptionScroller::Event_MouseDown()
{
    SetFocus();
    return false;
}

#include "moc_OptionScroller.cpp"
