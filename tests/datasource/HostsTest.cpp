// Host views: registration, the delivery of the six notifications, and ClearSelections.
#include "DataSourceTestSupport.h"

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

struct Hosts : ::testing::Test {
    RecordingView& view(const QString& name)
    {
        views.push_back(std::make_unique<RecordingView>(name, log, &ds));
        ds.AddHost(views.back().get());
        return *views.back();
    }
    Notifying ds;
    QStringList log;
    std::vector<std::unique_ptr<RecordingView>> views;
};
} // namespace

TEST_F(Hosts, NothingHappensWithoutViews)
{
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
    EXPECT_EQ(log, expected);
}

TEST_F(Hosts, DestroyedViewIsSkippedUntilRemoved)
{
    view(QStringLiteral("a"));
    view(QStringLiteral("b"));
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
    view(QStringLiteral("a")).bound = &other;
    view(QStringLiteral("b"));
    ds.RaiseCountChanged();
    EXPECT_EQ(log, QStringList { "b:CountChanged" });
}

TEST_F(Hosts, ViewRegisteredTwiceHearsTwiceAndLeavesAtOnce)
{
    RecordingView& a = view(QStringLiteral("a"));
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
    a.onNotified = [&] {
        if (!std::exchange(added, true))
            ds.AddHost(late.get());
    };
    ds.RaiseDataChanged();
    EXPECT_EQ(log, (QStringList { "a:DataChanged", "late:DataChanged" }));
}

TEST_F(Hosts, FailingViewEndsTheDelivery)
{
    view(QStringLiteral("a")).onNotified = [] { throw RuntimeException(QStringLiteral("view failed")); };
    view(QStringLiteral("b"));
    EXPECT_THROW(ds.RaiseSelectionChanged(), RuntimeException);
    EXPECT_EQ(log, QStringList { "a:SelectionChanged" });
}

TEST_F(Hosts, ViewMustBeAQObject)
{
    struct PlainView : HostView {
        tbDataSource* boundDataSource() const override { return nullptr; }
        void HandeDataSource_CellChanged(int, int, bool) override { }
        void HandeDataSource_ColumnAdded(int) override { }
        void HandeDataSource_CountChanged() override { }
        void HandeDataSource_DataChanged() override { }
        void HandeDataSource_RowChanged(int, bool) override { }
        void HandeDataSource_SelectionChanged() override { }
    } plain;
    EXPECT_THROW(ds.AddHost(&plain), InvalidArgumentException);
}

TEST_F(Hosts, ColumnAddedCarriesThePosition)
{
    view(QStringLiteral("a"));
    ds.AddColumn(QStringLiteral("A"));
    ds.AddColumn(QStringLiteral("B"));
    ds.AddColumn(1, QStringLiteral("X"));
    EXPECT_EQ(log, (QStringList { "a:ColumnAdded(-1)", "a:ColumnAdded(-1)", "a:ColumnAdded(1)" }));
}

TEST_F(Hosts, ClearSelectionsNotifiesOnlyWhenAskedAndSomethingWasSelected)
{
    view(QStringLiteral("a"));
    auto& selection = DataSourceTestAccess::maps(ds).selection;
    ds.ClearSelections(true);
    EXPECT_TRUE(log.isEmpty());

    selection.dSelectedRows.insert(1);
    selection.dSelectableRows.insert(2);
    ds.ClearSelections(false);
    EXPECT_TRUE(selection.dSelectedRows.empty());
    EXPECT_EQ(selection.dSelectableRows.size(), 1u);
    EXPECT_TRUE(log.isEmpty());

    selection.dSelectedCells.insert(7);
    ds.ClearSelections(true);
    EXPECT_TRUE(selection.dSelectedCells.empty());
    EXPECT_EQ(log, QStringList { "a:SelectionChanged" });
}
