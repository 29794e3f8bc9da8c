// TarvoDatePicker: a pop-up date chooser over a control (a calendar in a popover, NativeDatePopover.h).
// It opens on a date, optionally bounded, and reports each outcome through its callback: the control it
// was opened for and the chosen date, or that control and an invalid date for a cancel. After a report
// it stays on screen for 300 ms, then closes itself.
//
// The chooser opened last is the current one (CurrentPicker); the registry maps each open chooser's
// popover back to it, so that the popover's callbacks find their chooser, and holds it until it closes.
// Several may be open at once, one for each control that opened one: a control keeps its own (the
// current one right after SelectDate) and hands it its keys, closes it with Close and asks IsOpen, since
// the current one may be another control's. Keys come through HandleKeyDown: Return, Enter, line feed
// and Space report the date shown, Escape cancels, the arrows move by a day or a week, and digits typed
// without a pause of a second build MM, MMDD and MMDDYYYY.
#pragma once

#include "DesktopUIControl.h"
#include "NativeDatePopover.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class TimerTVK;

class TarvoDatePicker : public std::enable_shared_from_this<TarvoDatePicker> {
public:
    // An invalid date is nil: the choice was cancelled.
    using DateSelectedDelegate = std::function<void(DesktopUIControl* control, const QDateTime& date)>;

    // Opens a chooser at (x + width / 2, y) of parent and makes it current; height and flag are not
    // read. A chooser current before stays open until its own popover closes.
    static void SelectDate(const QDateTime& initial,
        DateSelectedDelegate callback,
        DesktopUIControl* parent,
        int x,
        int y,
        int width,
        int height,
        const QDateTime& minimum,
        const QDateTime& maximum,
        bool flag);
    // Closes the current chooser at once, reporting nothing.
    static void Cancel();
    // Closes this chooser at once, reporting nothing; nothing once it has closed.
    void Close();
    // Points it at (x + width / 2, y) of its parent, as SelectDate did: the spot it opened for moved.
    void PointAt(int x, int y, int width);
    // Not yet closed (by Close, Cancel, or 300 ms after a report).
    bool IsOpen() const { return !closed; }
    static std::shared_ptr<TarvoDatePicker> CurrentPicker() { return mCurrentPicker; }
    static void CurrentPicker(std::shared_ptr<TarvoDatePicker> picker) { mCurrentPicker = std::move(picker); }

    TarvoDatePicker(const QDateTime& initial,
        DateSelectedDelegate callback,
        DesktopUIControl* parent,
        int x,
        int y,
        int width,
        const QDateTime& minimum,
        const QDateTime& maximum);
    ~TarvoDatePicker();

    void HandleKeyDown(const QString& key);
    QDateTime SelectedDate() const;
    void SelectedDate(const QDateTime& date);
    DesktopUIControl* Parent() const { return parentControl; }
    // The popover's own callbacks: a press on a day, and its closing by itself.
    static void NSDelegateDateChange(NativeDatePopover* popover);
    static void NSDelegateClose(NativeDatePopover* popover);
    // Where the popover points in parent (width x height): the middle of x ... x + width at y, kept
    // inside the control.
    static QPoint anchorPoint(int viewWidth, int viewHeight, int x, int y, int width);

    QDateTime LastSelectedDate;
    NativeDatePopover* popover() const { return mPopover; }

private:
    void doDateSelected(const QDateTime& date);
    void handleKeyPressReset();
    void SelectionCloseTimer_action();
    void typedDigit(QChar digit);
    static std::shared_ptr<TarvoDatePicker> registered(NativeDatePopover* popover);

    bool inkeynav = false;
    bool closed = false;
    QString keyPressBuffer;
    std::unique_ptr<TimerTVK> KeyPressResetTimer;
    std::unique_ptr<TimerTVK> SelectionCloseTimer;
    DateSelectedDelegate mDelegate;
    QPointer<DesktopUIControl> parentControl;
    QPointer<NativeDatePopover> mPopover;
    QDateTime workingDate;

    static inline std::shared_ptr<TarvoDatePicker> mCurrentPicker;
    static inline std::map<const NativeDatePopover*, std::shared_ptr<TarvoDatePicker>> delegateRefs;
};
