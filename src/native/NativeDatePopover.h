// A calendar in a popover pointing at a spot of a view: the date chooser's native side. It shows a
// month calendar (QCalendarWidget) in a frameless window that does not take the keyboard, so that the
// keys stay with the view that opened it, and closes by itself, like a transient popover, when the
// user presses the mouse outside it or the application goes inactive.
//
//   dateValue / setDateValue   the date shown, with its time of day kept to the second (the calendar
//                              shows days; the time rides along)
//   setMinDate, setMaxDate     bounds; an invalid date leaves that side open
//   showRelativeTo(view, anchor)   shows it below the point anchor of view (view coordinates)
//   pointAt(view, anchor)      moves it, shown or not, to point there: its spot moved under it
//   close()                    takes it off the screen without telling anyone (once: a second call, as
//                              from a chooser released after the application, does nothing)
//   Callbacks: onAction after a press on a day (the date shown is that day); onWillClose when it is
//   about to close by itself (a press outside it, deactivation).
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCalendarWidget;

class NativeDatePopover : public QWidget {
    Q_OBJECT
public:
    NativeDatePopover();
    ~NativeDatePopover() override;

    QDateTime dateValue() const { return mDate; }
    void setDateValue(const QDateTime& date);
    void setMinDate(const QDateTime& date);
    void setMaxDate(const QDateTime& date);
    void showRelativeTo(QWidget* view, QPoint anchor);
    void pointAt(QWidget* view, QPoint anchor);
    void close();
    QCalendarWidget* calendar() const { return mCalendar; }

    std::function<void()> onAction;
    std::function<void()> onWillClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeByItself();
    void stopFilteringEvents();

    QCalendarWidget* mCalendar;
    QDateTime mDate;
    bool mClosing = false;
};
