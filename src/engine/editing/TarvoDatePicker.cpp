// The date chooser: opening, keys and the typed digits, report and close, the registry of open choosers.
#include "TarvoDatePicker.h"

#include "Input.h"
#include "NativeDatePopover.h"
#include "TimerTVK.h"

#include <QCoreApplication>
#include <algorithm>

// Ties a calendar popover to the control that asked for a date, from opening to delayed release.
// Popover callbacks carry only the popover pointer and look their chooser up in delegateRefs, so
// registration has to follow construction and a callback without an entry does nothing. Keys,
// clicks and the popover's closing all end in doDateSelected, which reports and starts
// SelectionCloseTimer. That timer, or Close, runs the one teardown routine, which needs the
// chooser to be owned by a shared_ptr.
void TarvoDatePicker::SelectDate(const QDateTime& initial,
    DateSelectedDelegate callback,
    DesktopUIControl* parent,
    int x,
    int y,
    int width,
    int height,
    const QDateTime& minimum,
    const QDateTime& maximum,
    bool flag)
{
    Q_UNUSED(height);
    Q_UNUSED(flag);
    auto picker = std::make_shared<TarvoDatePicker>(initial, std::move(callback), parent, x, y, width, minimum, maximum);
    delegateRefs[picker->mPopover] = picker;
    CurrentPicker(picker);
}

void TarvoDatePicker::Cancel()
{
    // The local pointer holds the chooser while closing it clears the current one.
    if (const std::shared_ptr<TarvoDatePicker> picker = CurrentPicker())
        picker->Close();
}

void TarvoDatePicker::Close()
{
    if (!closed)
        SelectionCloseTimer_action();
}

TarvoDatePicker::TarvoDatePicker(const QDateTime& initial,
    DateSelectedDelegate callback,
    DesktopUIControl* parent,
    int x,
    int y,
    int width,
    const QDateTime& minimum,
    const QDateTime& maximum)
    : KeyPressResetTimer(std::make_unique<TimerTVK>())
    , SelectionCloseTimer(std::make_unique<TimerTVK>())
    , mDelegate(std::move(callback))
    , parentControl(parent)
    , mPopover(new NativeDatePopover())
    , workingDate(initial)
{
    KeyPressResetTimer->Period(1000);
    KeyPressResetTimer->Action = [this](TimerTVK&) { handleKeyPressReset(); };
    SelectionCloseTimer->Period(300);
    SelectionCloseTimer->Action = [this](TimerTVK&) { SelectionCloseTimer_action(); };
    // Set before onAction is attached, so the opening date cannot be reported as a choice through
    // it. An invalid initial date becomes the present moment.
    SelectedDate(initial.isValid() ? initial : QDateTime::currentDateTime());
    mPopover->setMinDate(minimum);
    mPopover->setMaxDate(maximum);
    // The callbacks capture the popover rather than this, so a late one finds no registry entry
    // instead of a destroyed chooser.
    NativeDatePopover* popover = mPopover;
    mPopover->onAction = [popover] { NSDelegateDateChange(popover); };
    mPopover->onWillClose = [popover] { NSDelegateClose(popover); };
    if (parent)
        mPopover->showRelativeTo(parent, anchorPoint(parent->width(), parent->height(), x, y, width));
}

TarvoDatePicker::~TarvoDatePicker()
{
    if (mPopover)
        mPopover->close();
}

void TarvoDatePicker::PointAt(int x, int y, int width)
{
    if (mPopover && parentControl && !closed)
        mPopover->pointAt(parentControl, anchorPoint(parentControl->width(), parentControl->height(), x, y, width));
}

QPoint TarvoDatePicker::anchorPoint(int viewWidth, int viewHeight, int x, int y, int width)
{
    // In a view 200 wide, x = 190 and width = 40 give a middle of 210, which is cut to 199; a
    // negative middle becomes 0.
    const double left = std::min(double(viewWidth - 1), std::max(0.0, x + width / 2.0));
    const int top = std::min(viewHeight - 1, std::max(0, y));
    return QPoint(int(left), top);
}

QDateTime TarvoDatePicker::SelectedDate() const
{
    // The popover holds the live value, including days picked by mouse; the stored date serves
    // only once the popover object is gone.
    return mPopover ? mPopover->dateValue() : LastSelectedDate;
}

void TarvoDatePicker::SelectedDate(const QDateTime& date)
{
    LastSelectedDate = date;
    if (mPopover)
        mPopover->setDateValue(date);
}

void TarvoDatePicker::HandleKeyDown(const QString& key)
{
    // While this is set, NSDelegateDateChange ignores the popover, so moving the date by key does
    // not count as choosing it. The reporting keys clear it before they report.
    inkeynav = true;
    const int code = KeyCode::of(key);
    switch (code) {
    case KeyCode::Enter:
    case KeyCode::LineFeed:
    case KeyCode::Return:
    case KeyCode::Space:
        inkeynav = false;
        doDateSelected(SelectedDate());
        break;
    case KeyCode::Escape:
        inkeynav = false;
        doDateSelected(QDateTime());
        break;
    case KeyCode::Left:
        SelectedDate(SelectedDate().addDays(-1));
        break;
    case KeyCode::Right:
        SelectedDate(SelectedDate().addDays(1));
        break;
    case KeyCode::Up:
        SelectedDate(SelectedDate().addDays(-7));
        break;
    case KeyCode::Down:
        SelectedDate(SelectedDate().addDays(7));
        break;
    default:
        if (code >= '0' && code <= '9')
            typedDigit(key.at(0));
        break;
    }
    inkeynav = false;
    // Stopping and starting again gives each key a fresh second, so the digit buffer is cleared
    // only after a full pause.
    KeyPressResetTimer->Mode(0);
    KeyPressResetTimer->Mode(1);
}

void TarvoDatePicker::typedDigit(QChar digit)
{
    // With 31 January 2025 shown, 0 and 2 ask for 31 February and change nothing; 1 and 5 then
    // give 15 February 2025, and 2024 moves that to 15 February 2024. Other lengths change
    // nothing, so digits past the eighth are ignored until the buffer is cleared.
    keyPressBuffer += digit;
    const QDateTime shown = SelectedDate();
    const auto number = [this](int from, int length) { return keyPressBuffer.mid(from, length).toInt(); };
    const int month = number(0, 2);
    // A stage that names no date (month 13, 31 February) changes nothing.
    const auto apply = [this](int year, int month, int day) {
        const QDate date(year, month, day);
        // A typed date starts at midnight, whereas the arrow keys go through addDays.
        if (date.isValid())
            SelectedDate(QDateTime(date, QTime(0, 0)));
    };
    switch (keyPressBuffer.size()) {
    case 2:
        if (month >= 1 && month <= 12)
            apply(shown.date().year(), month, shown.date().day());
        break;
    case 4:
    case 8: {
        const int day = number(2, 2);
        if (month < 1 || month > 12 || day < 1 || day > 31)
            break;
        apply(keyPressBuffer.size() == 8 ? number(4, 4) : shown.date().year(), month, day);
        break;
    }
    default:
        break;
    }
}

void TarvoDatePicker::handleKeyPressReset()
{
    keyPressBuffer.clear();
}

void TarvoDatePicker::doDateSelected(const QDateTime& date)
{
    // parentControl turns null when the control is destroyed; nothing is reported then, but the
    // close timer still starts.
    if (parentControl && mDelegate) {
        // The callback may close the chooser; it lives until the report is over.
        const std::shared_ptr<TarvoDatePicker> self = shared_from_this();
        mDelegate(parentControl, date);
    }
    SelectionCloseTimer->Mode(1);
}

void TarvoDatePicker::SelectionCloseTimer_action()
{
    // Released once the call that closes it is over: this may run inside its own timer.
    std::shared_ptr<TarvoDatePicker> self = shared_from_this();
    // From here on PointAt and a further Close do nothing.
    closed = true;
    mCurrentPicker.reset();
    if (mPopover) {
        mPopover->close();
        delegateRefs.erase(mPopover);
    }
    // Searches by chooser because the popover may already be destroyed, leaving no key to erase
    // by.
    for (auto it = delegateRefs.begin(); it != delegateRefs.end();)
        it = it->second == self ? delegateRefs.erase(it) : std::next(it);
    KeyPressResetTimer->Mode(0);
    SelectionCloseTimer->Mode(0);
    // The queued call carries a reference back to the event loop, so the timer whose action may be
    // running is not destroyed under it. It comes last because the move empties self.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [self = std::move(self)] { Q_UNUSED(self); }, Qt::QueuedConnection);
}

std::shared_ptr<TarvoDatePicker> TarvoDatePicker::registered(NativeDatePopover* popover)
{
    const auto it = delegateRefs.find(popover);
    if (it == delegateRefs.end())
        return nullptr;
    if (!it->second) {
        delegateRefs.erase(it);
        return nullptr;
    }
    return it->second;
}

void TarvoDatePicker::NSDelegateDateChange(NativeDatePopover* popover)
{
    // This reference keeps the chooser alive through the report, whose callback may close it.
    const std::shared_ptr<TarvoDatePicker> picker = registered(popover);
    if (!picker || picker->inkeynav)
        return;
    picker->doDateSelected(picker->SelectedDate());
    // Tested again since the callback may have led to the popover's destruction.
    if (picker->mPopover)
        picker->mPopover->update();
}

void TarvoDatePicker::NSDelegateClose(NativeDatePopover* popover)
{
    // An invalid date tells the callback of a cancel, and the report's timer then takes the
    // chooser out of the registry.
    if (const std::shared_ptr<TarvoDatePicker> picker = registered(popover))
        picker->doDateSelected(QDateTime());
}
