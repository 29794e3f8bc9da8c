// Live cell containers on a shown grid, through real clicks and keys: a container placed over the cell
// the user reaches and parked away from the others, handing each value back to the row it was filled
// from whatever happened to the rows meanwhile; the populate and depopulate events in their order; Tab
// and Shift-Tab across editable cells and container cells, hidden columns passed by.
#include "DataSource.h"
#include "EngineMaps.h"
#include "FieldBox.h"
#include "GridInput.h"
#include "ListColumn.h"
#include "TestSupport.h"
#include "editing/CellContainer.h"
#include "editing/tbCellEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

using TarvoTabulon::CellContainer;
using CellTypes = tbTabulonInternals::CellTypes;

QStringList* eventLog = nullptr;

// What the live instance hears; the drawing instance, filled for every cell painted, is left out.
void note(const CellContainer* container, const QString& line)
{
    if (eventLog && container->View && container->View->liveContainerOf(const_cast<CellContainer*>(container)) == container)
        *eventLog << line;
}

// Fills a slider from its cell's number and writes the slider's value back.
class SliderBox : public CellContainer {
public:
    explicit SliderBox(QWidget* parent = nullptr)
        : CellContainer(parent)
    {
        resize(60, 20);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setGeometry(2, 2, 56, 16);
        slider->setRange(0, 100);
        slider->setFocusPolicy(Qt::StrongFocus);
        PopulateValues.implement([this] {
            note(this, QStringLiteral("PopulateValues %1 %2%3").arg(Row).arg(Column).arg(isActiveCell ? " live" : ""));
            slider->setValue(View->iCell(Row, Column).toInt());
            return false;
        });
        DepopulateValues.implement([this] {
            note(this, QStringLiteral("DepopulateValues %1 %2").arg(Row).arg(Column));
            View->iCell(Row, Column, true, QString::number(slider->value()));
        });
        SelectedStateChanged.implement([this](bool) { note(this, QStringLiteral("SelectedStateChanged")); });
    }
    CellContainer* newInstance() const override { return new SliderBox; }
    QSlider* slider = nullptr;
};

struct Containers : testing::Test {
    Containers()
    {
        eventLog = &events;
        tbDataSource& ds = *g.iDataSource;
        for (int r = 0; r < 40; ++r) {
            ds.CellValueAssign(r, 0, QStringLiteral("r%1").arg(r, 2, 10, QChar(u'0')));
            ds.CellValueAssign(r, 1, QStringLiteral("t%1").arg(r));
            ds.CellValueAssign(r, 2, QString::number(r));
            ds.CellValueAssign(r, 3, QStringLiteral("f%1").arg(r));
        }
        ds.Column(2)->CellContainer = sliders;
        ds.Column(3)->CellContainer = fields;
        sliders->hide();
        in.show();
    }
    ~Containers() override { eventLog = nullptr; }

    QWidget* focus() { return QApplication::focusWidget(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
    }
    // The live instance of a column's container class, once the grid has shown one.
    template <typename T> T* live(int column)
    {
        return static_cast<T*>(g.liveContainerOf(g.iDataSource->Column(column)->CellContainer).data());
    }
    // The row (index now) whose first cell reads name.
    int rowNamed(const QString& name)
    {
        for (int r = 0; r < g.iDataSource->Count(); ++r) {
            if (g.iCell(r, 0) == name)
                return r;
        }
        return -1;
    }
    QString cell(const QString& rowName, int column) { return g.iCell(rowNamed(rowName), column); }
    QRect cellFrame(int r, int c)
    {
        const TarvoGeometry::DoubleRect rect = g.Calculate_RectFromCell(r, c, false, true);
        return QRect(int(std::floor(rect.left())), int(std::floor(rect.top())), int(std::ceil(rect.right()) - std::floor(rect.left())),
            int(std::ceil(rect.bottom()) - std::floor(rect.top())));
    }

    QStringList events;
    InputGrid in { 40 };
    ProbeGrid& g = in.g;
    SliderBox* sliders = new SliderBox(&in.w.view.window); // lives in another control: the grid makes its own
    FieldBox* fields = new FieldBox;
};

TEST_F(Containers, AClickedContainerStandsOverItsCellAndItsNeighboursAreParked)
{
    in.click(in.cellCenter(3, 2));
    SliderBox* slider = live<SliderBox>(2);
    ASSERT_TRUE(slider);
    EXPECT_NE(slider, sliders) << "the assigned instance stays where it lives";
    EXPECT_EQ(slider->parentWidget(), &g);
    EXPECT_EQ(slider->geometry(), cellFrame(3, 2));
    EXPECT_TRUE(slider->isActiveCell);
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_TRUE(events.contains("PopulateValues 3 2 live"));
    in.finish();
    keepTestImage(in.w.view.window.grab().toImage());

    // Zoomed and scrolled, a click places it over the cell as painted.
    g.Zoom(2);
    in.finish();
    g.ScrollPositionY(60);
    in.finish();
    const int row = g.Find_CellFromXYDisplay(100, 150)->Left;
    in.click(in.cellCenter(row, 2));
    EXPECT_EQ(slider->Row, row);
    EXPECT_EQ(slider->geometry(), cellFrame(row, 2));

    // A click on the text field's cell parks the slider: out of the grid, disabled, serving nothing.
    g.Zoom(1);
    in.finish();
    in.click(in.cellCenter(row, 3));
    FieldBox* field = live<FieldBox>(3);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Row, row);
    EXPECT_EQ(slider->Row, -1);
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_FALSE(slider->isActiveCell);
    EXPECT_FALSE(QRect(QPoint(), g.size()).intersects(slider->geometry()));

    // Clicked into, the text field keeps the focus to itself: Tab past it gives the keys to the grid.
    EXPECT_EQ(focus(), field->field);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), &g);
    EXPECT_EQ(field->Row, row);

    // Scrolling parks every container.
    g.ScrollPositionY(0);
    in.finish();
    EXPECT_EQ(field->Row, -1);
}

TEST_F(Containers, MovingFromCellToCellRaisesTheEventsInOrder)
{
    g.DepopulateCell = [](CellContainer* c) { note(c, QStringLiteral("DepopulateCell %1 %2").arg(c->Row).arg(c->Column)); };
    g.PopulateCell = [](CellContainer* c) { note(c, QStringLiteral("PopulateCell %1 %2").arg(c->Row).arg(c->Column)); };
    const auto filling = [this] { return events.filter(QRegularExpression("opulate")).join(", ").toStdString(); };
    in.click(in.cellCenter(2, 2));
    events.clear();
    in.click(in.cellCenter(5, 2));
    const qsizetype from = events.indexOf("DepopulateCell 2 2");
    ASSERT_GE(from, 0) << events.join(", ").toStdString();
    EXPECT_EQ(events.mid(from, 8).join(", ").toStdString(),
        "DepopulateCell 2 2, DepopulateValues 2 2, SelectedStateChanged, SelectedStateChanged, SelectedStateChanged, "
        "PopulateValues 5 2 live, PopulateCell 5 2, SelectedStateChanged");

    // Activated by code on its own cell: handed back and filled again there.
    events.clear();
    EXPECT_EQ(g.iActivateCell(5, 2, true), live<SliderBox>(2));
    EXPECT_EQ(filling(), "DepopulateCell 5 2, DepopulateValues 5 2, PopulateValues 5 2 live, PopulateCell 5 2");
    // A cell without a container parks it and answers none.
    events.clear();
    EXPECT_FALSE(g.iActivateCell(5, 1, true));
    EXPECT_EQ(filling(), "DepopulateCell 5 2, DepopulateValues 5 2");
}

// Each value lands in the row the container was filled from, after the rows were sorted, scrolled,
// removed under it by the data source, or when its own row went.
TEST_F(Containers, EachValueLandsInItsOwnRow)
{
    const auto setSlider = [&](int row, int value) {
        in.click(in.cellCenter(row, 2));
        SliderBox* slider = live<SliderBox>(2);
        ASSERT_TRUE(slider);
        ASSERT_EQ(slider->Row, row);
        slider->slider->setFocus();
        QTest::keyClick(slider->slider, Qt::Key_Home);
        for (int i = 0; i < value; ++i)
            QTest::keyClick(slider->slider, Qt::Key_Right);
    };

    setSlider(3, 7);
    g.iSortColumn(0);
    g.mSortDesending(true);
    g.iSort();
    in.finish();
    EXPECT_EQ(cell("r03", 2), "7");
    EXPECT_EQ(g.iCell(3, 2), cell(g.iCell(3, 0), 2)) << "the row now at index 3 keeps its own value";
    EXPECT_EQ(cell("r36", 2), "36");

    setSlider(2, 9); // r37
    g.ScrollPositionY(200);
    in.finish();
    EXPECT_EQ(cell("r37", 2), "9");

    g.ScrollPositionY(0);
    in.finish();
    setSlider(5, 4); // r34
    g.iDataSource->RemoveRow(1); // r38, behind the grid's back
    in.click(in.cellCenter(8, 1));
    EXPECT_EQ(cell("r34", 2), "4");
    EXPECT_EQ(cell("r33", 2), "33");

    setSlider(6, 1); // r32
    g.iDataSource->RemoveRow(6);
    in.click(in.cellCenter(8, 1));
    EXPECT_EQ(rowNamed("r32"), -1);
    for (int r = 0; r < g.iDataSource->Count(); ++r) {
        const QString name = g.iCell(r, 0);
        const QString expected = name == "r03" ? "7" : name == "r37" ? "9" : name == "r34" ? "4" : QString::number(name.mid(1).toInt());
        EXPECT_EQ(g.iCell(r, 2), expected) << name.toStdString();
    }
}

TEST_F(Containers, ClosingTheGridHandsTheValuesBackAndLetsTheContainersGo)
{
    in.click(in.cellCenter(4, 2));
    QPointer<SliderBox> slider = live<SliderBox>(2);
    ASSERT_TRUE(slider);
    slider->slider->setValue(55);
    in.w.view.window.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(g.iCell(4, 2), "55");
    if (slider) {
        EXPECT_EQ(slider->Row, -1);
        EXPECT_FALSE(slider->View);
    }
}

// Tab and Shift-Tab from an editor through a slider, an editor, a hidden column and a text field, on
// into the next row and back again.
TEST_F(Containers, TabCrossesTextAndContainerCellsBothWays)
{
    tbDataSource& ds = *g.iDataSource;
    ds.Column(0)->Type = CellTypes::Editable;
    ds.Column(1)->Type = CellTypes::Editable;
    ds.Column(4)->Type = CellTypes::Editable;
    g.iColumnHiddenAssign(1, true);
    // Columns: 0 editable, 1 hidden, 2 slider, 3 text field, 4 editable.
    in.finish();

    g.iEditCell(0, 0);
    ASSERT_TRUE(g.editingCell());
    press(Qt::Key_Tab);
    SliderBox* slider = live<SliderBox>(2);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->Row, 0);
    EXPECT_EQ(focus(), slider->slider);
    EXPECT_FALSE(g.editingCell());

    press(Qt::Key_Right);
    in.finish();
    keepTestImage(in.w.view.window.grab().toImage());
    press(Qt::Key_Tab);
    FieldBox* field = live<FieldBox>(3);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Row, 0);
    EXPECT_EQ(focus(), field->field);
    EXPECT_EQ(slider->Row, -1);
    EXPECT_EQ(g.iCell(0, 2), "1") << "the slider's value went back as the focus left it";

    field->field->selectAll();
    QTest::keyClicks(field->field, QStringLiteral("typed"));
    press(Qt::Key_Tab);
    EXPECT_EQ(g.editingCell(), (Pair { 0, 4 }));
    EXPECT_EQ(g.iCell(0, 3), "typed");
    press(Qt::Key_Tab);
    EXPECT_EQ(g.editingCell(), (Pair { 1, 0 }));

    // Back: the row before, its last cells first.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(g.editingCell(), (Pair { 0, 4 }));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(field->Row, 0);
    EXPECT_EQ(focus(), field->field);
    EXPECT_EQ(field->field->text(), "typed");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(slider->Row, 0);
    EXPECT_EQ(focus(), slider->slider);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(g.editingCell(), (Pair { 0, 0 }));
    EXPECT_EQ(slider->Row, -1);
}

} // namespace

namespace {

// Where a container stands in its cell (view pixels): at its own size, aligned, where it does not fill
// the cell; indented in the hierarchy column as the cell's picture is.
TEST_F(Containers, APlacedContainerFollowsItsAlignmentAndTheHierarchy)
{
    using A = tbTabulonInternals::Alignments;
    FieldBox& box = *fields;
    box.resize(40, 10);
    box.FillCellWidth = false;
    box.FillCellHeight = false;
    // Cell (2, 3): x 180 to 240, y 60 to 80.
    struct Case {
        A horizontal, vertical;
        QRect expected;
    };
    const Case cases[] = {
        { A::Left, A::Top, QRect(180, 60, 40, 10) },
        { A::Right, A::Bottom, QRect(200, 70, 40, 10) },
        { A::Center, A::Middle, QRect(190, 65, 40, 10) },
    };
    for (const Case& c : cases) {
        g.iCellAlignment(2, 3, c.horizontal);
        g.iCellVerticalAlignment(2, 3, c.vertical);
        const Rect r = g.containerPlacement(2, 3, box);
        EXPECT_EQ(QRect(int(r.Left()), int(r.Top()), int(r.Width()), int(r.Height())), c.expected)
            << int(c.horizontal);
    }

    // The hierarchy column at depth 2 of a hierarchical grid: 45 pixels in, 45 narrower, at zoom 1.
    box.FillCellWidth = box.FillCellHeight = true;
    g.iDataSource->isFolder(3, true); // a grid with a folder is hierarchical
    g.iDataSource->RowDepth(4, 2);
    const Rect indented = g.containerPlacement(4, 0, box);
    EXPECT_EQ(int(indented.Left()), 45);
    EXPECT_EQ(int(indented.Width()), 15);
}

// A second instance of a class the grid holds already is put away; the cell gets the held one.
TEST_F(Containers, OneContainerServesEachClass)
{
    auto* another = new FieldBox;
    g.iCellContainer(1, 4, another);
    EXPECT_EQ(g.iCellContainer(1, 4).data(), fields);
    EXPECT_EQ(another->parentWidget(), &g);
    EXPECT_FALSE(another->isVisible());
    EXPECT_EQ(g.iActivateCell(1, 4, true).data(), fields);
    EXPECT_EQ(fields->Row, 1);
    EXPECT_EQ(fields->Column, 4);
}

} // namespace
