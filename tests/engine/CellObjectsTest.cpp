// Objects attached to cells and cell heights through the engine: pictures and option lists are the
// grid's own copies, a popup cell takes its own clone of its column's choices, and a height change is
// animated only for a cell in view.
#include "Exceptions.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "ModelFixture.h"
#include "Picture.h"

namespace {

using CellObjects = ModelGrid;
using OptionListPtr = std::shared_ptr<TarvoTabulon::OptionList>;

TEST_F(CellObjects, APictureIsCopiedWhenAssigned)
{
    auto picture = std::make_shared<Picture>(4, 3);
    picture->Graphics().DrawingColor(Color(0x00FF0000u));
    picture->Graphics().FillRectangle(0, 0, 4, 3);
    g.iCellPicture(1, 2, picture);
    EXPECT_TRUE(queued(1));
    // Drawing on in the Graphics still open on the original does not reach the cell's copy.
    picture->Graphics().DrawingColor(Color(0x000000FFu));
    picture->Graphics().FillRectangle(0, 0, 4, 3);
    const std::shared_ptr<Picture> stored = g.iCellPicture(1, 2);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, picture);
    EXPECT_EQ(stored->Width(), 4);
    EXPECT_EQ(stored->Height(), 3);
    EXPECT_EQ(QColor(stored->image().pixel(2, 1)), QColor(Qt::red));

    g.iCellPicture(1, 2, nullptr);
    EXPECT_FALSE(g.iCellPicture(1, 2));
    g.iCellPicture(ds().Count(), 0, picture);
    EXPECT_FALSE(g.iCellPicture(ds().Count(), 0));
}

TEST_F(CellObjects, AnAssignedOptionListIsCloned)
{
    const OptionListPtr list = options({ QStringLiteral("A"), QStringLiteral("B") }, 0);
    g.resetProbes();
    g.iCellOptionList(2, 0, list);
    EXPECT_EQ(g.refreshes, 1);
    EXPECT_EQ(queuedCount(), 0);
    list->Index = 1;
    const OptionListPtr stored = g.iCellOptionList(2, 0);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, list);
    EXPECT_EQ(stored->Index, 0);

    EXPECT_THROW(g.iCellOptionList(3, 0, nullptr), NilObjectException);
    EXPECT_FALSE(ds().CellOptionList(3, 0));
}

TEST_F(CellObjects, EveryPopupCellGetsItsOwnCopyOfItsColumnsChoices)
{
    for (const bool inTag : { false, true }) {
        SCOPED_TRACE(inTag ? "list in the tag" : "list of the column");
        const int column = inTag ? 2 : 1;
        const OptionListPtr choices = options({ QStringLiteral("A"), QStringLiteral("B") });
        if (inTag)
            ds().ColumnTag(column, QVariant::fromValue(choices));
        else
            ds().ColumnOptionList(column, choices);
        const OptionListPtr first = g.iCellOptionList(0, column);
        const OptionListPtr second = g.iCellOptionList(1, column);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second);
        const qint64 chosen = second->Index;
        first->Index = chosen + 1;
        EXPECT_EQ(second->Index, chosen);
        EXPECT_EQ(g.iCellOptionList(0, column), first);
    }
    EXPECT_FALSE(g.iCellOptionList(0, 0));
    EXPECT_FALSE(g.iCellOptionList(0, -1));
    EXPECT_FALSE(g.iCellOptionList(0, 3));
}

// A data source that gives no cell its column's list: the engine clones the column's itself.
class ListlessSource : public tbDataSource {
public:
    std::shared_ptr<OptionList> CellOptionList(int row, int column) override
    {
        return own.contains(CellKey(row, column)) ? own[CellKey(row, column)] : nullptr;
    }
    void CellOptionList(int row, int column, std::shared_ptr<OptionList> list) override
    {
        own[CellKey(row, column)] = std::move(list);
    }
    QHash<quint64, std::shared_ptr<OptionList>> own;
};

TEST_F(CellObjects, ASourceThatGivesNoListsStillGivesEachCellItsOwn)
{
    auto source = std::make_shared<ListlessSource>();
    source->AddColumn(QStringLiteral("A"));
    source->AddRow(QStringLiteral("x"));
    source->AddRow(QStringLiteral("y"));
    g.iSetDataSource(source);
    source->ColumnTag(0, QVariant::fromValue(options({ QStringLiteral("A"), QStringLiteral("B") })));
    const OptionListPtr first = g.iCellOptionList(0, 0);
    const OptionListPtr second = g.iCellOptionList(1, 0);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(source->own.size(), 2);
}

TEST_F(CellObjects, ContainersOutsideTheRowsAreNone)
{
    EXPECT_TRUE(g.iCellContainer(0, 0).isNull());
    g.iCellContainer(ds().Count(), 0, QPointer<tbTabulonInternals::CellContainer>());
    EXPECT_TRUE(g.iCellContainer(ds().Count(), 0).isNull());
    EXPECT_EQ(queuedCount(), 0);
}

// Cells laid out 20 pixels a row in a view 200 pixels high.
struct CellHeights : ModelGrid {
    CellHeights()
        : ModelGrid(30, 2)
    {
        g.rowHeight = 20;
        cacheAll();
        g.resetProbes();
    }
    bool animating(int row, int dataColumn)
    {
        const quint64 key = quint64(ds().RowID(row)) | (quint64(dataColumn) << 32);
        return g.maps->CellHeightAnimatingDict.contains(key);
    }
};

TEST_F(CellHeights, ACellsHeightIsItsRowsUntilItHasItsOwn)
{
    ds().RowHeight(3, 30);
    EXPECT_EQ(g.iCellHeight(3, 1), 30);
    EXPECT_EQ(g.iCellHeight(4, 1), ds().DefaultRowHeight());
    g.iCellHeight(3, 1, false, 70);
    EXPECT_EQ(g.iCellHeight(3, 1), 70);
    EXPECT_EQ(g.iCellHeight(3, 0), 30);
    // The row keeps its height: the cell covers the rows below.
    EXPECT_EQ(ds().RowHeight(3), 30);
}

TEST_F(CellHeights, AHeightSetAtOnceDropsTheRowAndRepaints)
{
    g.maps->gridLineRects[1];
    g.iCellHeight(2, 0, false, 60);
    EXPECT_EQ(ds().CellHeight(2, 0), 60);
    EXPECT_FALSE(g.rowCached(2));
    EXPECT_TRUE(g.rowCached(3));
    EXPECT_TRUE(g.maps->gridLineRects.empty());
    EXPECT_FALSE(g.animation.CellHeightAnimationTimer);

    // The height it has already: nothing at all.
    cacheAll();
    g.maps->gridLineRects[1];
    g.iCellHeight(2, 0, true, 60);
    g.iCellHeight(4, 0, true, ds().RowHeight(4));
    EXPECT_TRUE(g.rowCached(2));
    EXPECT_FALSE(g.maps->gridLineRects.empty());
    EXPECT_TRUE(g.maps->CellHeightAnimatingDict.empty());
}

TEST_F(CellHeights, OnlyACellInViewAnimates)
{
    w.clock.advance(1000);
    g.iCellHeight(2, 1, true, 60);
    ASSERT_TRUE(animating(2, 1));
    EXPECT_TRUE(g.animation.CellHeightAnimationTimer);
    EXPECT_EQ(ds().CellHeight(2, 1), ds().RowHeight(2)); // not stored yet
    EXPECT_EQ(g.invalidations, 1);

    // A second change of the same cell replaces the record, starting from the height stored now.
    ds().CellHeight(2, 1, 40);
    g.iCellHeight(2, 1, true, 90);
    EXPECT_EQ(g.maps->CellHeightAnimatingDict.size(), 1u);
    const auto& record = g.maps->CellHeightAnimatingDict.begin()->second;
    EXPECT_EQ(record.StartHeight, 40);
    EXPECT_EQ(record.DestinationHeight, 90);

    // Row 25 lies below the view: stored at once.
    g.iCellHeight(25, 1, true, 50);
    EXPECT_FALSE(animating(25, 1));
    EXPECT_EQ(ds().CellHeight(25, 1), 50);
}

TEST_F(CellHeights, TheAnimationIsFiledUnderTheMappedColumn)
{
    showSecondFirst(true);
    g.iCellHeight(1, 1, true, 55);
    EXPECT_TRUE(animating(1, 0));
    g.iCellHeight(5, 1, false, 45);
    EXPECT_EQ(ds().CellHeight(5, 0), 45);
}

} // namespace
