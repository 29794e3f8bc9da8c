// Opening, closing and activation: the host's data source taken over at opening with what was set
// before, the active look switched, a drag being prepared abandoned on deactivation, the pictures that
// depend on the backing scale dropped, and nothing of the grid running after it closed.
#include "EngineFixture.h"
#include "Picture.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace {

// sendEvent delivers before it returns, so a test can check the effect on the next line, and the
// event can live on the stack.
void sendTo(QObject* receiver, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(receiver, &event);
}

// The pointers are borrowed from g.timers and are valid only while the grid lives. The list is
// written out by hand: a timer added to the engine must be added here too, or the check after
// closing passes it by.
std::vector<TimerTVK*> engineTimers(tbTabulonInternals& g)
{
    auto& t = g.timers;
    return { t.AddRowCompleteTimer.get(), t.AddColumnCompleteTimer.get(), t.ChangeTimer.get(),
        t.HoldingTimer.get(), t.HoveringTimer.get(), t.SortTimer.get(), t.RowInvalidateTimer.get(),
        t.zoomRerenderTimer.get() };
}

TEST(Lifecycle, OpeningTakesTheHostsDataSourceWithWhatWasSetBefore)
{
    GridWindow w;
    ProbeGrid& g = *w.grid;
    // This copy of the pointer keeps the first source alive once the grid has swapped it, so that
    // it can still be changed below.
    const std::shared_ptr<tbDataSource> before = g.iDataSource;
    before->AddColumn(QStringLiteral("A"));
    before->AddColumn(QStringLiteral("B"));
    const auto firstColumn = before->Columns()[0];
    before->DefaultRowHeight(33);
    // Only the line break is set and the delimiter is left alone, so one opening shows both
    // outcomes: "\n" stays and the delimiter becomes a tab.
    g.settings.mCopyLineBreak = QStringLiteral("\n");

    auto hosts = std::make_shared<NotifyingSource>();
    QStringList heard;
    // Both handlers write to the same list, which makes their order checkable: the source is asked
    // for before Opening is raised.
    g.getDataSource = [&] {
        heard << QStringLiteral("getDataSource");
        return hosts;
    };
    g.Opening = [&] { heard << QStringLiteral("Opening"); };
    w.view.show();

    EXPECT_EQ(heard, (QStringList { "getDataSource", "Opening" }));
    EXPECT_EQ(g.iDataSource, hosts);
    ASSERT_EQ(hosts->ColumnCount(), 2);
    EXPECT_EQ(hosts->Columns()[0], firstColumn);
    EXPECT_EQ(hosts->DefaultRowHeight(), 33);
    // Exactly one: with none the grid would miss the source's changes, with two it would be told
    // of each one twice.
    EXPECT_EQ(hosts->registrationsOf(&g), 1);
    // The constructor's source no longer reaches the grid.
    int counts = 0;
    g.SelectionChanged = [&] { ++counts; };
    before->AddRow(QStringLiteral("x"));
    before->Selected(0, true);
    EXPECT_EQ(counts, 0);
    // Empty separators get their defaults, others stay; the column completion waits 10 ms, unless a
    // paint came first and completed the columns before drawing.
    EXPECT_EQ(g.settings.mCopyDelimiter, QStringLiteral("\t"));
    EXPECT_EQ(g.settings.mCopyLineBreak, QStringLiteral("\n"));
    // Mode 1 is a timer still waiting and 0 a stopped one. The test does not control whether
    // show() has painted already, so the expected value follows paintsBegun.
    EXPECT_EQ(g.timers.AddColumnCompleteTimer->Mode(), g.paintsBegun == 0 ? 1 : 0);
}

TEST(Lifecycle, WithoutAHostsDataSourceTheGridKeepsItsOwn)
{
    GridWindow w;
    ProbeGrid& g = *w.grid;
    const std::shared_ptr<tbDataSource> own = g.iDataSource;
    // The handler is there but returns an empty pointer, which must not replace the source the
    // grid already has.
    g.getDataSource = [] { return std::shared_ptr<tbDataSource>(); };
    w.settle();
    EXPECT_EQ(g.iDataSource, own);
    EXPECT_EQ(g.settings.mCopyDelimiter, QStringLiteral("\t"));
    EXPECT_EQ(g.settings.mCopyLineBreak, QStringLiteral("\r\n"));
}

TEST(Lifecycle, OpenActivateDeactivateCloseAndThenNothing)
{
    GridWindow w;
    ProbeGrid& g = *w.grid;
    auto source = std::make_shared<NotifyingSource>();
    g.iSetDataSource(source);
    fillRows(*source, 5);
    QStringList heard;
    // The returned handler keeps the bare name pointer, so pass string literals only.
    const auto record = [&heard](const char* name) {
        return [&heard, name] { heard << QString::fromLatin1(name); };
    };
    g.Opening = record("Opening");
    g.Activated = record("Activated");
    g.Deactivated = record("Deactivated");
    g.Closing = record("Closing");
    g.ThemeChanged = record("ThemeChanged");
    g.SelectionChanged = record("SelectionChanged");
    g.Resized = record("Resized");
    g.Resizing = record("Resizing");
    g.BackingScaleChanged = [&heard](double) { heard << QStringLiteral("BackingScaleChanged"); };

    w.settle();
    // Drops Opening and whatever else settling raised, so that the list compared after the close
    // starts at the activation.
    heard.clear();
    sendTo(&g, QEvent::WindowActivate);
    EXPECT_TRUE(g.isActive());
    sendTo(&g, QEvent::WindowDeactivate);
    EXPECT_FALSE(g.isActive());
    // Work of every kind pending when the window closes.
    g.iDataSource->Count(true, 8);
    g.iDataSource->AddColumn(QStringLiteral("B"));
    // Started by hand, so that the close has running timers to stop whatever the two calls above
    // set going.
    g.timers.HoldingTimer->Mode(1);
    g.timers.SortTimer->Mode(1);
    g.timers.ChangeTimer->Mode(1);
    g.timers.HoveringTimer->Period(50);
    g.timers.HoveringTimer->Mode(1);
    g.timers.zoomRerenderTimer->Mode(1);
    g.cacheRow(1);
    g.iInvalidateRow(1);
    w.view.window.resize(310, 210);
    QCoreApplication::processEvents();
    // Without a live resize under way here, the last expectation of this test would hold
    // trivially.
    ASSERT_TRUE(g.IsLiveResizing());
    w.view.window.close();
    // Resizing, Resized and SelectionChanged are recorded too, so the exact list also shows that
    // the close flushes none of the pending work as events.
    EXPECT_EQ(heard, (QStringList { "Activated", "Deactivated", "Closing" }));
    EXPECT_FALSE(g.isOpen);
    for (TimerTVK* timer : engineTimers(g))
        EXPECT_EQ(timer->Mode(), 0);

    // Nothing reaches the closed grid: not its data source, not time, not its window.
    heard.clear();
    g.iDataSource->AddRow(QStringLiteral("late"));
    g.iDataSource->Selected(0, true);
    w.view.window.resize(400, 300);
    sendTo(&w.view.window, QEvent::ThemeChange);
    // Far longer than the 50 of the hovering timer, so a timer that survived the close would have
    // fired by now.
    w.clock.advance(2000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.isEmpty()) << heard.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(source->registrationsOf(&g), 0);
    // Asks the clock itself, and so does not depend on the list in engineTimers being complete.
    EXPECT_EQ(w.clock.pendingTimers(), 0);
    EXPECT_FALSE(g.IsLiveResizing());
}

TEST(Lifecycle, ActivationBeforeOpeningOnlyInvalidatesTheHeader)
{
    WindowedGrid view;
    ProbeGrid& g = *view.grid;
    int activations = 0;
    g.Activated = [&activations] { ++activations; };
    // One entry with a null picture is enough to see the headings emptied; the container itself
    // has to remain, as the check below reads through it.
    g.maps->RenderedHeading.emplace();
    g.maps->RenderedHeading->emplace(0, nullptr);
    g.pointer.inDoubleClick = true;
    g.Event_Activated();
    EXPECT_TRUE(g.maps->RenderedHeading->empty());
    EXPECT_FALSE(g.pointer.inDoubleClick);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(g.invalidations, 0);
}

TEST(Lifecycle, DeactivationAbandonsAHoldADragAndAnEdit)
{
    GridWindow w;
    ProbeGrid& g = *w.grid;
    fillRows(*g.iDataSource, 6);
    w.settle();
    bool lifted = false;
    // The replaced action only notes that it ran. The clock is advanced after the deactivation, so
    // the flag stays false only if the timer was stopped.
    g.timers.HoldingTimer->Action = [&lifted](TimerTVK&) { lifted = true; };
    g.timers.HoldingTimer->Mode(1);
    g.rowDrag.DraggingRows = { 1, 2 };
    g.rowDrag.DraggingRowsImage = std::make_shared<Picture>(1, 1);
    g.rowDrag.DropInsertionAfterRow = 3;
    g.pointer.LastClickedCell = Pair { 1, 0 };
    g.editingCell(Pair { 2, 0 });
    g.ParentForDrag(4);

    g.Event_Deactivated();
    w.clock.advance(2000);
    EXPECT_FALSE(lifted);
    EXPECT_TRUE(g.rowDrag.DraggingRows.isEmpty());
    EXPECT_FALSE(g.rowDrag.DraggingRowsImage);
    // -2 is the value for no insertion place, while ParentForDrag below goes back to -1.
    EXPECT_EQ(g.rowDrag.DropInsertionAfterRow, -2);
    EXPECT_EQ(g.ParentForDrag(), -1);
    EXPECT_FALSE(g.pointer.LastClickedCell);
    EXPECT_FALSE(g.editingCell());
    EXPECT_GT(g.refreshes, 0);
}

TEST(Lifecycle, ANewBackingScaleDropsEveryPictureMadeForTheOldOne)
{
    GridWindow w;
    ProbeGrid& g = *w.grid;
    fillRows(*g.iDataSource, 3);
    w.settle();
    const auto picture = [] { return std::make_shared<Picture>(1, 1); };
    auto& images = g.controlImages;
    g.cacheRow(0);
    g.renderCache.RowPictureCache = { picture() };
    // By reference, so that every slot is filled and the matching loop below cannot pass on slots
    // that were empty from the start.
    for (auto& look : images.CheckBoxPictures) {
        for (auto& box : look)
            box = picture();
    }
    images.PopupArrowsImage = images.PopupCalImage = picture();
    g.renderCache.gridH = g.renderCache.GridV = picture();
    // No real scale is 0, so the 2.0 checked below can only come from the event.
    double heard = 0;
    g.BackingScaleChanged = [&heard](double scale) { heard = scale; };

    g.BackingScale(2);
    EXPECT_EQ(heard, 2.0);
    EXPECT_FALSE(g.rowCached(0));
    EXPECT_TRUE(g.renderCache.RowPictureCache.empty());
    for (const auto& look : images.CheckBoxPictures) {
        for (const auto& box : look)
            EXPECT_FALSE(box);
    }
    // Goes through addresses so that the grid's own pointers are tested. Each pair was given one
    // shared picture, yet every pointer has to be cleared separately.
    for (const auto* p :
        { &images.PopupArrowsImage, &images.PopupCalImage, &g.renderCache.gridH, &g.renderCache.GridV })
        EXPECT_FALSE(*p);
    EXPECT_GT(g.refreshes, 0);
}

} // namespace
