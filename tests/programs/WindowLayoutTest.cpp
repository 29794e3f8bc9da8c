// Every window of the application as a user resizes it: at its minimum size, at a large size, and at
// either extreme in one direction only, its controls stay inside it and apart, its grid grows with it,
// and back at its first size every control is where it was.
#include "App.h"
#include "AppWindows.h"
#include "DemoMenuWindow.h"
#include "DemoWindows.h"
#include "DesktopCanvas.h"
#include "DesktopWindow.h"
#include "NativeVisualEffectView.h"
#include "StartUp.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "WindowRender.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <span>

namespace {
QString layoutWidgetName(const QWidget& widget)
{
    const QString name = widget.objectName();
    return QLatin1String(widget.metaObject()->className()) + (name.isEmpty() ? QString() : ' ' + name);
}

QString describePlace(const QWidget& widget, const QRect& place)
{
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(layoutWidgetName(widget))
        .arg(place.left())
        .arg(place.top())
        .arg(place.width())
        .arg(place.height());
}

// The widgets that a window's layout places: its own children (the menu bar among them), and those of a
// plain canvas that groups controls (a toolbar). Grids, list boxes and scrolling containers place their
// own insides.
std::vector<QWidget*> placedChildren(const QWidget& parent)
{
    std::vector<QWidget*> children;
    for (QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisibleTo(parent.window()))
            children.push_back(child);
    }
    return children;
}

bool groupsControls(const QWidget& widget)
{
    return widget.metaObject() == &DesktopCanvas::staticMetaObject;
}

// Where each placed widget lies, in the window's coordinates, in building order.
void collectPlaces(
    const QWidget& parent, const QWidget& window, std::vector<std::pair<QWidget*, QRect>>& places)
{
    for (QWidget* child : placedChildren(parent)) {
        places.emplace_back(child, QRect(child->mapTo(&window, QPoint(0, 0)), child->size()));
        if (groupsControls(*child))
            collectPlaces(*child, window, places);
    }
}

// What is wrong with the window's layout at its present size: a widget outside the window or without
// size, or two widgets of one parent over each other (frames that touch by a pixel or two, as designed
// frames around smaller controls do, are apart).
QStringList layoutFaults(const QWidget& window)
{
    std::vector<std::pair<QWidget*, QRect>> places;
    collectPlaces(window, window, places);
    QStringList faults;
    const QRect inside = window.rect();
    const auto isBackdrop = [](const QWidget* w) { return qobject_cast<const NativeVisualEffectView*>(w); };
    for (size_t i = 0; i < places.size(); ++i) {
        QWidget* const widget = places[i].first;
        const QRect place = places[i].second;
        if (!inside.contains(place) || place.isEmpty())
            faults << describePlace(*widget, place) + " is not inside the window";
        if (isBackdrop(widget)) {
            // A vibrancy backdrop spans the window or lies exactly behind its control.
            const bool behind = (place.left() == 0 && place.width() == inside.width())
                || std::any_of(places.begin(), places.end(), [&](const auto& p) {
                       return p.first != widget && p.first->parentWidget() == widget->parentWidget()
                           && p.second == place;
                   });
            if (!behind)
                faults << describePlace(*widget, place) + " lies behind no control";
            continue;
        }
        for (size_t j = i + 1; j < places.size(); ++j) {
            const auto& [other, otherPlace] = places[j];
            const QRect common = place.intersected(otherPlace);
            if (!isBackdrop(other) && other->parentWidget() == widget->parentWidget() && common.width() > 2
                && common.height() > 2)
                faults << describePlace(*widget, place) + " covers " + describePlace(*other, otherPlace);
        }
    }
    return faults;
}

// The window's grids, largest first (at the size the window has now).
std::vector<TarvoTabulon::Tabulon*> gridsOf(const QWidget& window)
{
    std::vector<TarvoTabulon::Tabulon*> grids;
    std::vector<std::pair<QWidget*, QRect>> places;
    collectPlaces(window, window, places);
    for (const auto& [widget, place] : places) {
        if (auto* grid = qobject_cast<TarvoTabulon::Tabulon*>(widget))
            grids.push_back(grid);
    }
    std::stable_sort(grids.begin(), grids.end(), [](const QWidget* a, const QWidget* b) {
        return a->width() * a->height() > b->width() * b->height();
    });
    return grids;
}

std::map<QWidget*, QRect> placesByWidget(const QWidget& window)
{
    std::vector<std::pair<QWidget*, QRect>> places;
    collectPlaces(window, window, places);
    return { places.begin(), places.end() };
}

bool resizeWindowTo(DesktopWindow& window, QSize size)
{
    window.Width(size.width());
    window.Height(size.height());
    return processEventsUntil(
        [&] { return window.Width() == size.width() && window.Height() == size.height(); });
}

// The launcher, the windows that the Windows menu and it open, and the tool windows shown over them, each
// shown as --render shows it (the inspector inspecting a grid, the dialogs over the launcher).
std::vector<std::string> layoutWindowNames()
{
    installDemoWindows();
    std::vector<std::string> names { "DemoMenuWindow" };
    for (const AppWindow& window : appWindows())
        names.push_back(window.name.toStdString());
    for (const char* tool : { "EventLog", "PDF_Save_Example_Window", "printDialog" })
        names.emplace_back(tool);
    return names;
}

DesktopWindow* showLayoutWindow(const std::string& name)
{
    for (const RenderableWindow& window : renderableWindows()) {
        if (window.name.toStdString() == name)
            return window.show();
    }
    return nullptr;
}

class WindowLayout : public ::testing::TestWithParam<std::string> {
protected:
    std::unique_ptr<class App> app = startApplication();
};

TEST_P(WindowLayout, ControlsStayInsideAndApartAndTheGridFollowsAResize)
{
    DesktopWindow* const window = showLayoutWindow(GetParam());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, patienceMilliseconds));
    const QSize first(window->Width(), window->Height());
    const std::map<QWidget*, QRect> firstPlaces = placesByWidget(*window);
    const std::vector<TarvoTabulon::Tabulon*> grids = gridsOf(*window);
    std::map<QWidget*, QSize> firstGridSizes;
    for (QWidget* grid : grids)
        firstGridSizes[grid] = grid->size();
    const QStringList opened = layoutFaults(*window);
    EXPECT_TRUE(opened.isEmpty()) << "as opened:\n" << opened.join('\n').toStdString();

    const QSize least(window->MinimumWidth(), window->MinimumHeight());
    const QSize large = first + QSize(480, 360);
    struct Step {
        QSize size;
        const char* what;
    };
    const Step steps[] = {
        { large, "large" },
        { least, "least" },
        { QSize(least.width(), large.height()), "narrow and tall" },
        { QSize(large.width(), least.height()), "wide and low" },
        { first, "first" },
    };
    // A window the user cannot resize keeps its size.
    const size_t stepCount = window->Resizeable() ? std::size(steps) : 0;
    for (const Step& step : std::span(steps, stepCount)) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(resizeWindowTo(*window, step.size)) << step.size.width() << " x " << step.size.height();
        keepTestImage(window->grab().toImage());
        const QStringList faults = layoutFaults(*window);
        EXPECT_TRUE(faults.isEmpty()) << step.size.width() << " x " << step.size.height() << ":\n"
                                      << faults.join('\n').toStdString();
        if (step.size == large) {
            // The largest grid takes room that the window gains; no grid gives any up.
            for (QWidget* grid : grids) {
                EXPECT_GE(grid->width(), firstGridSizes[grid].width())
                    << layoutWidgetName(*grid).toStdString();
                EXPECT_GE(grid->height(), firstGridSizes[grid].height())
                    << layoutWidgetName(*grid).toStdString();
            }
            if (!grids.empty()) {
                const QSize was = firstGridSizes[grids[0]];
                EXPECT_TRUE(grids[0]->width() > was.width() || grids[0]->height() > was.height())
                    << layoutWidgetName(*grids[0]).toStdString() << " stays " << was.width() << " x "
                    << was.height();
            }
        }
    }
    if (window->Resizeable()) {
        // A resize and its reverse leave every control where it was.
        for (const auto& [widget, place] : placesByWidget(*window)) {
            const auto was = firstPlaces.find(widget);
            if (was != firstPlaces.end() && place != was->second)
                ADD_FAILURE() << describePlace(*widget, place).toStdString() << ", first "
                              << describePlace(*widget, was->second).toStdString();
        }
    }
    // Closing the launcher quits the application.
    if (qobject_cast<DemoMenuWindow*>(window))
        window->Hide();
    else
        window->Close();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow,
    WindowLayout,
    ::testing::ValuesIn(layoutWindowNames()),
    [](const ::testing::TestParamInfo<std::string>& info) {
        std::string name = info.param;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
        return name;
    });
} // namespace
