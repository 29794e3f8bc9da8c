// Cell containers in cells: a container's picture drawn into every cell that hosts it, filled for that
// cell by one drawing instance per class, except in the cell the live container covers; one private
// template for a container that lives in another control; the flags reset after every picture.
#include "CellPaintFixture.h"
#include "EngineMaps.h"
#include "editing/CellContainer.h"

#include <QPainter>
#include <QPushButton>

namespace {

using TarvoTabulon::CellContainer;

constexpr Color kSwatchRow0 { 0x00FF0000u };
constexpr Color kSwatchOther { 0x0000C000u };

// Paints its left 30 points in a colour chosen for its cell, and holds a button.
class SwatchContainer : public CellContainer {
public:
    explicit SwatchContainer(QWidget* parent = nullptr)
        : CellContainer(parent)
    {
        resize(60, 16);
        button = new QPushButton(QStringLiteral("Go"), this);
        button->setGeometry(40, 0, 20, 16);
        PopulateValues.implement([this] {
            ++populated;
            swatch = (Row == 0 ? kSwatchRow0 : kSwatchOther).toQColor();
            return Row == refusedRow;
        });
    }
    CellContainer* newInstance() const override
    {
        auto* made = new SwatchContainer;
        made->refusedRow = refusedRow;
        return made;
    }

    QPushButton* button = nullptr;
    QColor swatch;
    int populated = 0;
    int refusedRow = -1; // PopulateValues answers True here: no picture

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, 30, height(), swatch);
    }
};

struct CellContainers : CellPaint {
    CellContainers()
    {
        g.settings.mAllowsUnderflow = true;
        source().Column(0)->WidthExpression = QStringLiteral("120");
        source().Column(1)->WidthExpression = QStringLiteral("80");
        g.Calculate_ColumnWidths();
    }
    ~CellContainers() override { delete assigned; }
    std::shared_ptr<Picture> row(int r) { return g.Render_RowSeg(r, 0, 300, 20, false, 0, 2, 1.0, true, nullptr); }
    // The colour in column B's container, 10 points into the cell.
    Color swatchOf(int r)
    {
        const QRgb p = row(r)->image().pixel(130, 10);
        return Color(quint32(p & 0xFFFFFF));
    }
    // The one template and clone the grid keeps; null (a failure) when it keeps another number.
    const EngineMaps::ContainerClone* onlyPair()
    {
        EXPECT_EQ(g.maps->CellContainerClones.size(), 1u);
        return g.maps->CellContainerClones.size() == 1 ? &g.maps->CellContainerClones.front() : nullptr;
    }

    SwatchContainer* assigned = new SwatchContainer;
};

TEST_F(CellContainers, EachCellShowsItsOwnFillButTheLiveCell)
{
    for (const int r : { 0, 1, 2 })
        g.iCellContainer(r, 1, assigned);
    ASSERT_TRUE(onlyPair());
    const EngineMaps::ContainerClone& pair = *onlyPair();
    EXPECT_EQ(pair.container, assigned) << "a container without a parent is the template";
    EXPECT_EQ(assigned->parentWidget(), &g);
    EXPECT_FALSE(assigned->Enabled());
    ASSERT_TRUE(pair.clone);
    EXPECT_NE(pair.clone, assigned);

    EXPECT_EQ(swatchOf(0), kSwatchRow0);
    EXPECT_EQ(swatchOf(1), kSwatchOther);
    EXPECT_EQ(pair.clone->Row, 1) << "the clone keeps the last cell drawn";
    EXPECT_NE(swatchOf(3), kSwatchOther) << "row 3 has no container";

    // The live container covers its cell: no picture is drawn there.
    g.editing.ActiveContainerCell = Pair { 2, 1 };
    EXPECT_NE(swatchOf(2), kSwatchOther);
    EXPECT_EQ(swatchOf(1), kSwatchOther);
    ASSERT_TRUE(onlyPair());
    EXPECT_EQ(onlyPair()->clone, pair.clone) << "one drawing instance for the class";
}

TEST_F(CellContainers, AContainerOfAnotherControlGetsOnePrivateTemplate)
{
    QWidget elsewhere;
    assigned->setParent(&elsewhere);
    g.iCellContainer(0, 1, assigned);
    g.iCellContainer(1, 1, assigned);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(swatchOf(0), kSwatchRow0);
        EXPECT_EQ(swatchOf(1), kSwatchOther);
    }
    ASSERT_TRUE(onlyPair());
    const EngineMaps::ContainerClone& pair = *onlyPair();
    EXPECT_EQ(pair.assigned, assigned);
    ASSERT_TRUE(pair.container);
    EXPECT_NE(pair.container, assigned);
    EXPECT_EQ(pair.container->parentWidget(), &g);
    EXPECT_EQ(assigned->parentWidget(), &elsewhere) << "the host's instance stays where it lives";
    EXPECT_EQ(assigned->populated, 0);
    assigned->setParent(nullptr);
}

TEST_F(CellContainers, FlagsAfterEveryPictureAndSizesOfAtLeastOne)
{
    assigned->refusedRow = 1;
    g.iCellContainer(0, 1, assigned);
    ASSERT_TRUE(onlyPair() && onlyPair()->clone);
    CellContainer& clone = *onlyPair()->clone;
    g.PopulateCell = [&](CellContainer* filled) {
        EXPECT_EQ(filled, &clone);
        EXPECT_TRUE(g.editing.PopulatingContainer);
    };
    Picture paper(100, 100);
    g.Render_CellContainer(paper.Graphics(), assigned, 0, 1, 0, -5, 0, 0, kPaper, true, 1.0);
    EXPECT_EQ(clone.Width(), 1);
    EXPECT_EQ(clone.Height(), 1);
    EXPECT_FALSE(clone.Printing);
    EXPECT_FALSE(clone.Enabled());
    EXPECT_FALSE(g.editing.PopulatingContainer);

    // Populate answering True: no picture, the flag still reset.
    g.Render_CellContainer(paper.Graphics(), assigned, 1, 1, 50, 20, 0, 0, kPaper, false, 1.0);
    EXPECT_EQ(clone.Width(), 1) << "not resized for a refused cell";
    EXPECT_FALSE(g.editing.PopulatingContainer);

    g.releaseContainers();
    EXPECT_TRUE(g.maps->CellContainerClones.empty());
    EXPECT_FALSE(assigned->View);
    EXPECT_FALSE(clone.View);
}

TEST_F(CellContainers, UpdateContainersTouchesOnlyPlacedTemplates)
{
    g.iCellContainer(0, 1, assigned);
    int looks = 0;
    assigned->SelectedStateChanged = [&](bool) { ++looks; };
    g.UpdateContainers();
    EXPECT_EQ(looks, 0) << "parked";
    assigned->Row = 0;
    assigned->Column = 1;
    source().Selected(0, true);
    g.UpdateContainers();
    EXPECT_EQ(looks, 1);
    EXPECT_TRUE(assigned->SelectedState);
}

} // namespace
