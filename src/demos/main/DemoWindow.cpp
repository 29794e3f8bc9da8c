// DemoWindow's life cycle: building, opening (sized to the first screen), closing (the log window and
// the row-filling thread go with it), the once-a-second status labels, and the link to the event log
// with the logging helper that every handler of the grid's events uses.
#include "DemoWindow.h"

#include "DesktopLabel.h"
#include "EventLog.h"
#include "Format.h"
#include "OptionScroller.h"
#include "Tabulon.h"
#include "PropertyGrid.h"
#include "Thread.h"
#include "TimerTVK.h"
#include "ViewBehavior.h"

#include <QGuiApplication>
#include <QScreen>

DemoWindow::DemoWindow()
{
    setObjectName(QStringLiteral("DemoWindow"));
    _Layout();
    CreateControls();
    Opening = [this] { Window_Opening(); };
    Closing = [this] { Window_Closing(); };
    DragEnter = [this](const auto&, auto) { return Window_DragEnter(); };
}

DemoWindow::~DemoWindow()
{
    // Closing runs this window's handler, which needs the window whole.
    ensureClosed();
    // The thread's rows go to the grid, which goes with this window.
    Thread1->Stop();
}

double DemoWindow::rnd()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(mRandom);
}

// ---------------------------------------------------------------------------------------------------
// Window events

void DemoWindow::Window_Opening()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        Height(std::min(Height(), available.height() - 50));
        Top(screen->geometry().top() + 50);
    }
    AcceptFileDrop();
    // The status labels show figures from the start, not their designer text until the first tick.
    Timer1_Action();
}

void DemoWindow::Window_Closing()
{
    Thread1->Stop();
    if (EventLog* log = myEventLog())
        log->Close();
}

bool DemoWindow::Window_DragEnter()
{
    Tabulon1->StartEdgeScrolling();
    return false;
}

void DemoWindow::Timer1_Action()
{
    if (!Tabulon1 || !FPS)
        return;
    // The mask shows no digit for 0 (a lone "."): until a frame is measured, a dash stands for the figure.
    const double duration = SampleState::measured(Tabulon1->LastFrameDuration);
    QString figure = Format(duration / 1000000.0, QStringLiteral("###.####"));
    if (duration <= 0)
        figure = QStringLiteral("\u2013");
    else if (figure == QLatin1String("."))
        figure = QStringLiteral("0");
    Label1->Text(figure + QStringLiteral(" sec render"));
    FPS->Text(QString::number(SampleState::measured(Tabulon1->FPS)) + QStringLiteral("fps to screen"));
}

void DemoWindow::TabulonInspectorSubclass1_Opening()
{
    TabulonInspectorSubclass1->SetTargetControl(Tabulon1, ViewBehavior());
}

// ---------------------------------------------------------------------------------------------------
// The event log

EventLog* DemoWindow::myEventLog() const
{
    // A closed window no longer exists for the framework, even while Qt still holds it.
    auto* log = qobject_cast<EventLog*>(mmyEventLog.data());
    return log && !log->closed() ? log : nullptr;
}

void DemoWindow::myEventLog(EventLog* log)
{
    mmyEventLog = log;
}

void DemoWindow::writeLog(QLatin1String name, std::initializer_list<QVariant> items)
{
    EventLog* log = myEventLog();
    if (!log)
        return;
    std::vector<EventLog::Pair> pairs;
    pairs.reserve(items.size() / 2);
    const QVariant* item = items.begin();
    for (size_t i = 0; i + 1 < items.size(); i += 2)
        pairs.push_back({ item[i], item[i + 1] });
    log->LogEvent(QStringLiteral("DemoWindow.Tabulon1.") + name, pairs);
}

#include "moc_DemoWindow.cpp"
