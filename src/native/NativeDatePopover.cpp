/*
 * Shows a month calendar in a frameless tool window that leaves keyboard focus with its opener.
 * While shown, it filters the whole application's events, so a press elsewhere or a deactivation
 * reports through onWillClose and then closes it. Closing removes the filter, hides the window and
 * schedules its deletion, so an owner needs a guarded pointer or must drop its own.
 */
#include "NativeDatePopover.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <utility>

NativeDatePopover::NativeDatePopover()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , mCalendar(new QCalendarWidget(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mCalendar);
    mCalendar->setFocusPolicy(Qt::NoFocus);
    // The calendar is built from child widgets with focus policies of their own, so setting the
    // calendar's alone would not keep focus away.
    for (QWidget* child : mCalendar->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
    mCalendar->setGridVisible(false);
    mCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(mCalendar, &QCalendarWidget::clicked, this, [this](QDate day) {
        // A click gives only a day: 31 May 14:30 followed by a click on 2 June becomes 2 June
        // 14:30.
        mDate = QDateTime(day, mDate.isValid() ? mDate.time() : QTime(0, 0));
        if (onAction)
            onAction();
    });
    adjustSize();
}

NativeDatePopover::~NativeDatePopover()
{
    stopFilteringEvents();
}

void NativeDatePopover::stopFilteringEvents()
{
    // A chooser released as the application goes outlives it.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void NativeDatePopover::setDateValue(const QDateTime& date)
{
    // The native picker keeps whole seconds.
    mDate = date;
    if (mDate.isValid())
        mDate.setTime(QTime(date.time().hour(), date.time().minute(), date.time().second()));
    mCalendar->setSelectedDate(mDate.date());
}

void NativeDatePopover::setMinDate(const QDateTime& date)
{
    if (date.isValid())
        mCalendar->setMinimumDate(date.date());
}

void NativeDatePopover::setMaxDate(const QDateTime& date)
{
    if (date.isValid())
        mCalendar->setMaximumDate(date.date());
}

void NativeDatePopover::showRelativeTo(QWidget* view, QPoint anchor)
{
    pointAt(view, anchor);
    show();
    qApp->installEventFilter(this);
}

void NativeDatePopover::pointAt(QWidget* view, QPoint anchor)
{
    const QPoint global = view->mapToGlobal(anchor);
    const QPoint place(global.x() - width() / 2, global.y());
    if (place != pos())
        move(place);
}

void NativeDatePopover::close()
{
    if (std::exchange(mClosing, true))
        return;
    stopFilteringEvents();
    hide();
    deleteLater();
}

void NativeDatePopover::closeByItself()
{
    if (mClosing)
        return;
    // The callback may delete this popover, which the guarded pointer detects, or call close()
    // itself, which mClosing absorbs.
    const QPointer<NativeDatePopover> alive(this);
    if (onWillClose)
        onWillClose();
    if (alive)
        close();
}

bool NativeDatePopover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() != this)
            closeByItself();
        break;
    }
    case QEvent::ApplicationDeactivate:
        closeByItself();
        break;
    default:
        break;
    }
    // The press is not consumed, so the click that dismisses the popover still reaches its target.
    return false;
}

#include "moc_NativeDatePopover.cpp"
