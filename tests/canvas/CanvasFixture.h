// Shared by the canvas tests: a canvas in a shown window on the offscreen platform, with time driven by
// a FakeClock, a canvas that records the repaint requests of its refresh passes, and a host that logs
// the canvas events it hears.
#pragma once

#include "DesktopWindow.h"
#include "TarvoScrollingCanvas.h"
#include "TestSupport.h"
#include "Timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

// Records every rectangle a refresh pass asks the framework to repaint.
class RecordingCanvas : public TarvoScrollingCanvas {
public:
    using TarvoScrollingCanvas::TarvoScrollingCanvas;
    std::vector<Rect> redisplayed;

protected:
    void setNeedsDisplayInRect(const Rect& r) override
    {
        redisplayed.push_back(r);
        TarvoScrollingCanvas::setNeedsDisplayInRect(r);
    }
};

// A window holding one canvas. The clock exists before the canvas, so that every timer of the canvas
// waits for clock.advance(). show() returns once the canvas has opened and painted once.
struct CanvasWindow {
    explicit CanvasWindow(int width = 400, int height = 300)
    {
        window.resize(width, height);
        canvas = new RecordingCanvas(&window);
        canvas->setGeometry(0, 0, width, height);
    }
    void show()
    {
        window.show();
        processEventsUntil([this] { return canvas->isOpen && canvas->lastWidth > 0; });
    }
    // Runs the refresh pass that is due (the refresh timer's 5 ms) and delivers the paints it asked for.
    void pass()
    {
        clock.advance(5);
        QCoreApplication::processEvents();
    }
    // Shown, past the post-resize step of the first paint and its refresh pass: nothing left to run.
    void settle()
    {
        show();
        clock.advance(100);
        pass();
    }

    FakeClock clock;
    DesktopWindow window;
    RecordingCanvas* canvas = nullptr;
};

// A host that handles the canvas's lifecycle, geometry and scrolling events and logs them in order.
// It lets go of the canvas's events when it goes, so it may be declared after the canvas's window.
struct EventLog {
    explicit EventLog(TarvoScrollingCanvas& c)
        : canvas(&c)
    {
        c.Opening = [this] { log << QStringLiteral("Opening"); };
        c.Closing = [this] { log << QStringLiteral("Closing"); };
        c.Resizing = [this] { log << QStringLiteral("Resizing"); };
        c.Resized = [this] { log << QStringLiteral("Resized"); };
        c.Scrolled = [this](int dx, int dy) { log << QStringLiteral("Scrolled %1 %2").arg(dx).arg(dy); };
        c.ScrollPastX = [this](bool start) { log << QStringLiteral("ScrollPastX %1").arg(start); };
        c.ScrollPastY = [this](bool start) { log << QStringLiteral("ScrollPastY %1").arg(start); };
        c.ScrollabilityChanged = [this](bool vertical, bool horizontal) {
            log << QStringLiteral("ScrollabilityChanged %1 %2").arg(vertical).arg(horizontal);
        };
        c.ScrollingLayerSizeChanged = [this] { log << QStringLiteral("ScrollingLayerSizeChanged"); };
        c.BackingScaleChanged
            = [this](double scale) { log << QStringLiteral("BackingScaleChanged %1").arg(scale); };
        c.doPreRender = [this] {
            ++passes;
            return false;
        };
    }
    ~EventLog()
    {
        if (!canvas)
            return;
        canvas->Opening = nullptr;
        canvas->Closing = nullptr;
        canvas->Resizing = nullptr;
        canvas->Resized = nullptr;
        canvas->Scrolled = nullptr;
        canvas->ScrollPastX = nullptr;
        canvas->ScrollPastY = nullptr;
        canvas->ScrollabilityChanged = nullptr;
        canvas->ScrollingLayerSizeChanged = nullptr;
        canvas->BackingScaleChanged = nullptr;
        canvas->doPreRender = nullptr;
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The entries that start with the given text, in order.
    QStringList only(const QString& prefix) const
    {
        QStringList found;
        for (const QString& entry : log) {
            if (entry.startsWith(prefix))
                found << entry;
        }
        return found;
    }

    QPointer<TarvoScrollingCanvas> canvas;
    QStringList log;
    int passes = 0;
};
