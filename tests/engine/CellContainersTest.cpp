// Cell containers in cells: a container's picture drawn into every cell that hosts it, filled for that
// cell by one drawing instance per class, except in the cell the live container covers; one private
// template for a container that lives in another control; the flags reset after every picture.
#include "CellPaintFixture.h"
#include "EngineMaps.h"
#include "editing/CellContainer.h"

#include <QPainter>
#include <QPlainTextEdit>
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

// A note filling its container: three lines in even rows, one in odd ones, or one text in every cell. Its
// vertical bar shows where the lines overflow the note, which the note decides in a call that Qt queues
// once the text is in or the note is resized.
class NoteContainer : public CellContainer {
public:
    explicit NoteContainer(QWidget* parent = nullptr)
        : CellContainer(parent)
    {
        resize(60, 20);
        note = new QPlainTextEdit(this);
        note->setFrameShape(QFrame::NoFrame);
        note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Small enough that one line fits a 20-point cell whatever the font, and three do not.
        QFont font = note->font();
        font.setPixelSize(8);
        note->setFont(font);
        note->document()->setDocumentMargin(1);
        PopulateValues.implement([this] {
            if (!text.isEmpty())
                note->setPlainText(text);
            else
                note->setPlainText(Row % 2 == 0 ? QStringLiteral("one\ntwo\nthree") : QStringLiteral("one"));
            return false;
        });
    }
    CellContainer* newInstance() const override
    {
        auto* made = new NoteContainer;
        made->text = text;
        return made;
    }

    QPlainTextEdit* note = nullptr;
    QString text;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        CellContainer::resizeEvent(event);
        note->setGeometry(rect());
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

// The note is filled for each cell of column B in turn, at one size: nothing but the text tells the note
// to choose its bar again. Each cell shows the bar its own lines call for, and a row's picture is the same
// whichever rows were drawn before it.
TEST_F(CellContainers, ANoteShowsTheBarItsOwnLinesCallForWhateverWasDrawnBefore)
{
    auto* note = new NoteContainer;
    for (int r = 0; r < 4; ++r)
        g.iCellContainer(r, 1, note);
    const auto picturesInOrder = [this](const std::vector<int>& order) {
        std::map<int, QImage> pictures;
        for (const int r : order)
            pictures[r] = keepTestImage(row(r)->image());
        return pictures;
    };
    const std::map<int, QImage> first = picturesInOrder({ 0, 1, 2, 3 });
    for (const std::vector<int>& order : { std::vector<int> { 3, 2, 1, 0 }, { 1, 3, 0, 2 }, { 2, 0, 3, 1 } }) {
        const std::map<int, QImage> again = picturesInOrder(order);
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(again.at(r) == first.at(r)) << "row " << r << " drawn in another order";
    }
    // The bar stands at the right edge of the note, which ends at 200.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(inkBox(first.at(r), QRect(192, 4, 4, 12), 30).isEmpty(), r % 2 == 1) << "row " << r;
}

// One text in every cell, one line in column A, wrapped to three or more lines in a column B 60 wide: the
// note is resized for each cell it is drawn in, and each shows the bar its own width calls for.
TEST_F(CellContainers, ANoteShowsTheBarItsWidthCallsForInEachColumn)
{
    source().Column(1)->WidthExpression = QStringLiteral("60");
    g.Calculate_ColumnWidths();
    auto* note = new NoteContainer;
    note->text = QStringLiteral("one two three four");
    for (int r = 0; r < 4; ++r) {
        g.iCellContainer(r, 0, note);
        g.iCellContainer(r, 1, note);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < 4; ++r) {
            const QImage picture = keepTestImage(row(r)->image());
            EXPECT_TRUE(inkBox(picture, QRect(112, 4, 4, 12), 30).isEmpty()) << "row " << r << ", column A";
            EXPECT_FALSE(inkBox(picture, QRect(172, 4, 4, 12), 30).isEmpty()) << "row " << r << ", column B";
        }
    }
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
