// Host views: registration, the delivery of the six notifications, which changes raise them, and
// ClearSelections.
#include "DataSourceTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {
// Makes the six notifications callable from the tests, as a subclass (CustomDataSource) does.
class Notifying : public tbDataSource {
public:
    using tbDataSource::RaiseCellChanged;
    using tbDataSource::RaiseColumnAdded;
    using tbDataSource::RaiseCountChanged;
    using tbDataSource::RaiseDataChanged;
    using tbDataSource::RaiseRowChanged;
    using tbDataSource::RaiseSelectionChanged;
};

// Gives each test a data source, one log shared by its views, and a way to create views that are
// registered at once. Because the log is shared, it records the order of delivery across views and
// not just what each one heard.
struct Hosts : ::testing::Test {
    RecordingView& view(const QString& name)
    {
        views.push_back(std::make_unique<RecordingView>(name, log, &ds));
        ds.AddHost(views.back().get());
        return *views.back();
    }
    Notifying ds;
    QStringList log;
    // Declared last so that the views are destroyed first, while the log and the data source they
    // refer to still exist.
    std::vector<std::unique_ptr<RecordingView>> views;
};
} // namespace

TEST_F(Hosts, NothingHappensWithoutViews)
{
    // With no view registered, raising a notification is a valid call that does nothing.
    ds.RaiseCountChanged();
    ds.RaiseCellChanged(1, 2, true);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Hosts, EveryNotificationReachesTheViewsInRegistrationOrder)
{
    view(QStringLiteral("a"));
    view(QStringLiteral("b"));
    ds.RaiseCellChanged(3, 1, true);
    ds.RaiseColumnAdded(2);
    ds.RaiseCountChanged();
    ds.RaiseDataChanged();
    ds.RaiseRowChanged(4, false);
    ds.RaiseSelectionChanged();
    const QStringList expected {
        "a:CellChanged(3,1,true)",
        "b:CellChanged(3,1,true)",
        "a:ColumnAdded(2)",
        "b:ColumnAdded(2)",
        "a:CountChanged",
        "b:CountChanged",
        "a:DataChanged",
        "b:DataChanged",
        "a:RowChanged(4,false)",
        "b:RowChanged(4,false)",
        "a:SelectionChanged",
        "b:SelectionChanged",
    };
    // Both views hear one notification before the next is raised, and the arguments arrive
    // unchanged.
    EXPECT_EQ(log, expected);
}

TEST_F(Hosts, DestroyedViewIsSkippedUntilRemoved)
{
    view(QStringLiteral("a"));
    view(QStringLiteral("b"));
    // Destroys the view without unregistering it. Its entry stays in the list, so the count below
    // is still 2, but delivery passes over it and goes on to the next view.
    views.front().reset();
    ds.RaiseCountChanged();
    EXPECT_EQ(log, QStringList { "b:CountChanged" });
    EXPECT_EQ(DataSourceTestAccess::hostViewCount(ds), 2u);
    // Removing any view sweeps the dead entry out too.
    RecordingView stranger(QStringLiteral("x"), log);
    ds.removeHost(&stranger);
    EXPECT_EQ(DataSourceTestAccess::hostViewCount(ds), 1u);
}

TEST_F(Hosts, ViewBoundToAnotherDataSourceIsSkipped)
{
    tbDataSource other;
    // The view stays registered here but reports another data source as its own, and delivery goes
    // by what the view reports.
    view(QStringLiteral("a")).bound = &other;
    view(QStringLiteral("b"));
    ds.RaiseCountChanged();
    EXPECT_EQ(log, QStringList { "b:CountChanged" });
}

TEST_F(Hosts, ViewRegisteredTwiceHearsTwiceAndLeavesAtOnce)
{
    RecordingView& a = view(QStringLiteral("a"));
    // A second registration adds a second entry instead of being ignored, so one raise is logged
    // twice. A single removal then drops both entries.
    ds.AddHost(&a);
    ds.RaiseCountChanged();
    EXPECT_EQ(log.size(), 2);
    ds.removeHost(&a);
    EXPECT_EQ(DataSourceTestAccess::hostViewCount(ds), 0u);
}

TEST_F(Hosts, ViewRegisteredDuringDeliveryHearsTheSameNotification)
{
    RecordingView& a = view(QStringLiteral("a"));
    auto late = std::make_unique<RecordingView>(QStringLiteral("late"), log, &ds);
    bool added = false;
    // Runs inside the delivery to the first view, so the list of views grows while it is being
    // walked. The late view must still be reached by the same raise.
    a.onNotified = [&] {
        // std::exchange returns the old flag and sets it, so the late view is registered once
        // however often this callback runs.
        if (!std::exchange(added, true))
            ds.AddHost(late.get());
    };
    ds.RaiseDataChanged();
    EXPECT_EQ(log, (QStringList { "a:DataChanged", "late:DataChanged" }));
}

TEST_F(Hosts, FailingViewEndsTheDelivery)
{
    // The exception passes through the raise to its caller, and the view registered after this one
    // is not told. The failing view's own entry is in the log because it records the notification
    // before the callback throws.
    view(QStringLiteral("a")).onNotified = [] { throw RuntimeException(QStringLiteral("view failed")); };
    view(QStringLiteral("b"));
    EXPECT_THROW(ds.RaiseSelectionChanged(), RuntimeException);
    EXPECT_EQ(log, QStringList { "a:SelectionChanged" });
}

TEST_F(Hosts, ViewMustBeAQObject)
{
    // Implements the whole HostView interface but does not derive from QObject. Registration must
    // refuse it with an exception, not accept it or pass over it silently.
    struct PlainView : HostView {
        tbDataSource* boundDataSource() const override { return nullptr; }
        void HandeDataSource_CellChanged(int, int, bool) override { }
        void HandeDataSource_ColumnAdded(int) override { }
        void HandeDataSource_CountChanged() override { }
        void HandeDataSource_DataChanged() override { }
        void HandeDataSource_RowChanged(int, bool) override { }
        void HandeDataSource_SelectionChanged() override { }
        void HandeDataSource_RowAltered(int) override { }
        void HandeDataSource_HeightsChanged(int) override { }
    } plain;
    EXPECT_THROW(ds.AddHost(&plain), InvalidArgumentException);
}

TEST_F(Hosts, ColumnAddedCarriesThePosition)
{
    view(QStringLiteral("a"));
    ds.AddColumn(QStringLiteral("A"));
    ds.AddColumn(QStringLiteral("B"));
    ds.AddColumn(1, QStringLiteral("X"));
    // A column appended at the end is announced as -1, not as its resulting index; only an
    // insertion at a given position carries that position.
    EXPECT_EQ(log, (QStringList { "a:ColumnAdded(-1)", "a:ColumnAdded(-1)", "a:ColumnAdded(1)" }));
}

TEST_F(Hosts, ClearSelectionsNotifiesOnlyWhenAskedAndSomethingWasSelected)
{
    view(QStringLiteral("a"));
    // Filling the selection sets directly raises nothing, so every log entry below comes from
    // ClearSelections.
    auto& selection = DataSourceTestAccess::maps(ds).selection;
    // Asking for the notification is not enough: with nothing selected there is no change to tell.
    ds.ClearSelections(true);
    EXPECT_TRUE(log.isEmpty());

    selection.dSelectedRows.insert(1);
    selection.dSelectableRows.insert(2);
    ds.ClearSelections(false);
    EXPECT_TRUE(selection.dSelectedRows.empty());
    // The marks for which rows may be selected are not part of the selection and survive the
    // clearing.
    EXPECT_EQ(selection.dSelectableRows.size(), 1u);
    EXPECT_TRUE(log.isEmpty());

    // A selected cell alone, with no row selected, is enough to raise the notification.
    selection.dSelectedCells.insert(7);
    ds.ClearSelections(true);
    EXPECT_TRUE(selection.dSelectedCells.empty());
    EXPECT_EQ(log, QStringList { "a:SelectionChanged" });
}

// Every change of the rows or of the columns' order reaches the views, once, whoever makes it: a second
// grid that shows the table, or the host on the table itself. A change of a cell, a row's height or its
// hidden mark tells the row that changed, without a subclass's raise.
TEST_F(Hosts, EveryChangeOfTheRowsOrTheColumnOrderIsToldOnce)
{
    const QString count = QStringLiteral("a:CountChanged"), data = QStringLiteral("a:DataChanged");
    // Each case pairs one change with the complete log it must produce, so a missing, repeated or
    // additional notification fails the case.
    const struct {
        const char* name;
        std::function<void(tbDataSource&)> change;
        QStringList told;
    } cases[] = {
        { "a row added",
            [](tbDataSource& t) {
                t.AddRow(QStringList { "x", "y" });
            },
            { count } },
        { "rows added",
            [](tbDataSource& t) {
                t.AddRows(QStringList { "x", "y", "z" }, {});
            },
            { count } },
        { "a child added", [](tbDataSource& t) { t.AddChildRow(2, QVariantList { "x" }); }, { count } },
        { "a row inserted", [](tbDataSource& t) { t.InsertRow(1, QStringList { "x" }, 0); }, { count } },
        { "rows inserted",
            [](tbDataSource& t) {
                t.InsertRows(1, QStringList { "x", "y" }, {});
            },
            { count } },
        { "a row removed", [](tbDataSource& t) { t.RemoveRow(3); }, { count } },
        { "the count cut", [](tbDataSource& t) { t.Count(true, 2); }, { count } },
        { "every row deleted", [](tbDataSource& t) { t.DeleteAllRows(); }, { count } },
        { "a document loaded",
            [](tbDataSource& t) {
                // The table's own XML text is loaded back into it. The load is told as one change
                // of the count, not once for each row.
                t.fromXMLTextRowsOnly(t.toXMLText({ 0, 1 }, false, false, false, false), 0);
            },
            { count } },
        { "sorted", [](tbDataSource& t) { t.SortByColumn(1, true); }, { data } },
        { "sorted by a comparison",
            [](tbDataSource& t) { t.sortRowsByComparison([](int a, int b) { return b - a; }); }, { data } },
        { "two rows swapped", [](tbDataSource& t) { t.SwapRows(0, 4); }, { data } },
        // The lift hides the rows, as one change.
        { "lifted rows dropped",
            [](tbDataSource& t) {
                // Lifting is told as a change of heights and dropping as a change of data: the
                // rows only move, so no change of the count is raised.
                t.pickUpRow(0);
                t.InsertPickedUpRowsAt(4, false);
            },
            { QStringLiteral("a:HeightsChanged(0)"), data } },
        { "a column moved", [](tbDataSource& t) { t.MoveColumn(0, 1); }, { data } },
        { "the columns reordered", [](tbDataSource& t) { t.ColumnIndexes(QStringLiteral("1,0")); },
            { data } },
        { "a cell, a height, a hidden mark",
            [](tbDataSource& t) {
                // Each of the three assignments is told separately with its own row; hiding a row
                // is told as a change of heights because it alters the room the rows take.
                t.CellValueAssign(1, 1, QStringLiteral("new"));
                t.RowHeight(1, 40);
                t.RowHiddenAssign(2, true);
            },
            { QStringLiteral("a:RowAltered(1)"), QStringLiteral("a:HeightsChanged(1)"),
                QStringLiteral("a:HeightsChanged(2)") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case keeps one change from affecting the next.
        tbDataSource table;
        for (int column = 0; column < 2; ++column)
            table.AddColumn(QStringLiteral("C%1").arg(column));
        // The second column gets 0, 1, 2, 0, 1, which is not in order, so sorting by it has rows
        // to move.
        for (int row = 0; row < 5; ++row)
            table.AddRow(QStringList { QString::number(row), QString::number(row % 3) });
        // The log outlives the cases, so it is emptied first. The view is registered only after
        // the table is filled, which keeps the set-up's own notifications out of the comparison.
        log.clear();
        RecordingView a(QStringLiteral("a"), log, &table);
        table.AddHost(&a);
        c.change(table);
        EXPECT_EQ(log, c.told);
    }
}
