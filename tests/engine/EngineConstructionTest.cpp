// A new engine: its defaults, its timers, its data source and the canvas events it takes.
#include "EngineFixture.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Compares a newly built engine, value by value, with a table of expected defaults, then binds
// data sources and sends events to see what reaches the engine and its host. Each table row pairs
// a name for the failure message with two QVariants, so numbers, flags, strings and rectangles fit
// one array and a single loop checks them. The two window tests set their handlers before settle()
// and collect what is heard in a string list, so the order and the number of events count as well
// as their content.
struct Default {
    const char* name;
    QVariant actual;
    QVariant expected;
};

TEST(EngineConstruction, DefaultsAfterConstruction)
{
    // The engine stands alone here, in no window, which is why isOpen is expected to be false.
    tbTabulonInternals grid;
    const EngineMaps& m = *grid.maps;
    const auto& s = grid.settings;
    const auto& t = grid.timers;
    // Casts an enumeration to qint64 on both sides of a row, so the two QVariants hold the same
    // plain integer type and compare by number: e(s.mVerticalAlignment) is checked against e(2)
    // without naming an enumerator.
    const auto e = [](auto value) { return QVariant::fromValue(qint64(value)); };
    // Every actual value is read while this array is built, before the first comparison. Two rows
    // fold many checks into a sum: the timer modes must add up to 0, which proves all timers off
    // as long as no mode is negative, and the dictionary sizes, being unsigned, add up to 0 when
    // each one is empty. A new timer or dictionary has to be added to its sum to be covered.
    const Default defaults[] = {
        // Timers: all off, with their periods.
        { "AddRowCompleteTimer", t.AddRowCompleteTimer->Period(), 5.0 },
        { "AddColumnCompleteTimer", t.AddColumnCompleteTimer->Period(), 10.0 },
        { "ChangeTimer", t.ChangeTimer->Period(), 10.0 },
        { "HoldingTimer", t.HoldingTimer->Period(), 800.0 },
        { "HoveringTimer", t.HoveringTimer->Period(), 0.0 },
        { "SortTimer", t.SortTimer->Period(), 5.0 },
        { "RowInvalidateTimer", t.RowInvalidateTimer->Period(), 1.0 },
        { "zoomRerenderTimer", t.zoomRerenderTimer->Period(), 100.0 },
        { "timers armed",
            t.AddRowCompleteTimer->Mode() + t.AddColumnCompleteTimer->Mode() + t.ChangeTimer->Mode()
                + t.HoldingTimer->Mode() + t.HoveringTimer->Mode() + t.SortTimer->Mode()
                + t.RowInvalidateTimer->Mode() + t.zoomRerenderTimer->Mode(),
            0 },
        // The data source: bound, empty.
        { "rows", grid.iDataSource->Count(), 0 },
        { "columns", grid.iDataSource->ColumnCount(), 0 },
        { "bound", grid.boundDataSource() == grid.iDataSource.get(), true },
        // Canvas and focus settings.
        { "isOpen", grid.isOpen, false },
        { "UseOverlayLayer", grid.UseOverlayLayer, false },
        { "RenderingMode", e(grid.RenderingMode()), e(TarvoScrollingCanvas::RenderingModes::Direct) },
        { "AlignmentTypeVertical", e(grid.AlignmentTypeVertical), e(1) },
        { "AlignmentTypeHorizonal", e(grid.AlignmentTypeHorizonal), e(1) },
        { "AllowFocus", grid.AllowFocus(), true },
        { "ParentForDrag", grid.ParentForDrag(), -1 },
        // Stored defaults. Binding the first data source lays the columns out, which places the
        // scrollers for the layer's new width.
        { "ScrollerBounds", grid.layoutCache.ScrollerBounds.toQRectF(),
            grid.Calculate_ScrollerBounds().toQRectF() },
        { "CacheRowCount", grid.renderCache.CacheRowCount, 200 },
        { "RowBGSequence", grid.renderCache.RowBGSequence == std::vector<bool> { false }, true },
        // That layout measures the heading band: no heading, no offset.
        { "headingspace", grid.layoutCache.headingspace, 0 },
        { "lockedrowspace", grid.layoutCache.lockedrowspace, -1 },
        { "footerrowspace", grid.layoutCache.footerrowspace, -1 },
        { "ColumnDraggingIndex", grid.columnDrag.ColumnDraggingIndex, -1 },
        { "mColumnResizingIndex", grid.columnDrag.mColumnResizingIndex, -1 },
        { "LastHeadingColumnMouseDown", grid.columnDrag.LastHeadingColumnMouseDown, -1 },
        { "mHeaderHoverColumn", grid.columnDrag.mHeaderHoverColumn, -1 },
        { "mParentForDrag", grid.rowDrag.mParentForDrag, -1 },
        { "DropInsertionAfterRow", grid.rowDrag.DropInsertionAfterRow, -2 },
        { "FloatingGroupHeading", grid.layoutCache.FloatingGroupHeading, -1 },
        { "inEventRowWillRender", grid.renderCache.inEventRowWillRender, -1 },
        { "mSortColumn", grid.sorting.mSortColumn.value, -1 },
        { "DragrowAnimationRendered", grid.animation.DragrowAnimationRendered, true },
        { "FolderAnimationpercent", grid.animation.FolderAnimationpercent, 1.0 },
        { "mDragDelay", s.mDragDelay, 0.8 },
        { "mEditDelay", s.mEditDelay, 0.0 },
        { "iCacheColumnsDuringResize", s.iCacheColumnsDuringResize, true },
        { "iDrawsCellRect", s.iDrawsCellRect, true },
        { "iFloatGroupRows", s.iFloatGroupRows, true },
        { "iPageScrollToColumnBounds", s.iPageScrollToColumnBounds, true },
        { "iScrollToFocusOnSort", s.iScrollToFocusOnSort, true },
        { "mControlCellsUseSystemFont", s.mControlCellsUseSystemFont, true },
        { "mGridlinePaintEnabled", s.mGridlinePaintEnabled, true },
        { "miAutomaticHeaderHeight", grid.header.miAutomaticHeaderHeight, true },
        { "mmColumnsResizable", s.mmColumnsResizable, true },
        { "mUsesSystemColors", grid.colours.mUsesSystemColors, true },
        { "mUsesSystemHeaders", grid.header.mUsesSystemHeaders, true },
        { "mUsesSystemSortIndicators", grid.header.mUsesSystemSortIndicators, true },
        { "mUsesThemeHighlightColor", grid.colours.mUsesThemeHighlightColor, true },
        { "mVerticalAlignment", e(s.mVerticalAlignment), e(2) },
        { "iLockedColumnSeparatorColor", s.iLockedColumnSeparatorColor.value(), 0x66000000u },
        { "iLazyRendering", s.iLazyRendering, false },
        { "mEnableDrag", s.mEnableDrag, false },
        { "IRequiresSelection", s.IRequiresSelection, false },
        { "iSnapToRowTops", s.iSnapToRowTops, false },
        { "iTabToEditableCellsOnly", s.iTabToEditableCellsOnly, false },
        { "mPaintEmptyRows", s.mPaintEmptyRows, false },
        { "mZoomScalesColumnWidths", s.mZoomScalesColumnWidths, false },
        { "miFlatHeaderSeparators", grid.header.miFlatHeaderSeparators, false },
        { "miHeadingTextBold", grid.header.miHeadingTextBold, false },
        { "mSelectionType", e(s.mSelectionType), e(0) },
        { "miHeaderOffset", grid.header.miHeaderOffset, 0 },
        { "mCopyDelimiter", s.mCopyDelimiter, QString() },
        // The dictionaries exist and are empty; the header tiles wait for the first header paint.
        { "dictionaries",
            qint64(m.CheckBoxHitRects.size() + m.gridLineRects.size() + m.mRenderedRows.size()
                + m.mRenderedRowsUnfocus.size() + m.mRenderedRowsInactive.size()
                + m.mRenderedLockedColumnRowsInactive.size() + m.mRenderedLockedColumnRowsUnfocus.size()
                + m.mRenderedLockedColumnRows.size() + m.OverlappedCells.size() + m.OverlappingCells.size()
                + m.OverlappedRows.size() + m.CellContainerClones.size() + m.CellHeightAnimatingDict.size()
                + m.SpannedCells.size() + std::size_t(grid.colours.SystemColorsDict.size())
                + m.InvalidRows.size()),
            qint64(0) },
        { "RenderedHeading", m.RenderedHeading.has_value(), false },
    };
    // EXPECT_EQ does not stop the test, so one run reports all the defaults that differ, each
    // under the name its trace adds.
    for (const Default& d : defaults) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(d.actual, d.expected);
    }
}

TEST(EngineConstruction, RegistersOnceWithItsDataSource)
{
    // Declared before the engine, so the clock exists when the engine's timers are made and is
    // destroyed only after them.
    FakeClock clock;
    tbTabulonInternals grid;
    // The source's notifications reach the engine: a count change arms the row completion.
    grid.iDataSource->Count(true, 3);
    // The defaults test finds this timer's mode at 0 in a new engine, so a mode of 1 shows that
    // the count change came through.
    EXPECT_EQ(grid.timers.AddRowCompleteTimer->Mode(), 1);

    auto source = std::make_shared<NotifyingSource>();
    // Binding the same source a second time must neither add a registration nor drop the first: 2
    // or 0 below would both fail.
    grid.iSetDataSource(source);
    grid.iSetDataSource(source);
    EXPECT_EQ(source->registrationsOf(&grid), 1);
}

TEST(EngineConstruction, HostHearsTheEnginesEventsForTheCanvasOnes)
{
    GridWindow w;
    QStringList heard;
    // The handlers are set before settle(), so an Opening raised while the window settles is
    // heard.
    w.grid->Opening = [&] { heard << QStringLiteral("Opening"); };
    w.grid->KeyUp = [&](const QString& key) { heard << QStringLiteral("KeyUp ") + key; };
    w.grid->Closing = [&] { heard << QStringLiteral("Closing"); };
    w.settle();
    // The handler is expected to hear the event's text, the lower-case "a", and not a name made
    // from Qt::Key_A. sendEvent() delivers at once and does not take ownership, so the event can
    // live on the stack.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(w.grid, &release);
    // The list is compared while the window object still exists, so Closing has to come from
    // close() and not from the destruction.
    w.view.window.close();
    EXPECT_EQ(heard, (QStringList { "Opening", "KeyUp a", "Closing" }));
}

// A QWidget normally tries a Tab press as a move of the focus before keyPressEvent() sees it. The
// test sends the press to the grid itself and expects KeyDown exactly once, with the tab character
// as its text.
TEST(EngineConstruction, TabReachesTheGrid)
{
    GridWindow w;
    QStringList keys;
    w.grid->KeyDown = [&](const QString& key) {
        keys << key;
        return true;
    };
    w.settle();
    w.grid->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(w.grid, &tab);
    EXPECT_EQ(keys, QStringList { QStringLiteral("\t") });
}

} // namespace
