// The control as a widget among others, its shared texts, what it stores of its own, and the data source
// it hands out.
#include "ControlFixture.h"

#include <QDialog>
#include <QScrollArea>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

static_assert(std::is_base_of_v<QWidget, Tabulon>);

QImage render(QWidget& widget)
{
    return keepTestImage(widget.grab().toImage());
}

// The widget shows its rows wherever a Qt program places it: in a dialog's layout and inside a scroll
// area, at the size the container gives it.
TEST(TabulonFrame, WorksInALayoutAndInAScrollArea)
{
    FakeClock clock;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new Tabulon;
    layout->addWidget(grid);
    fillGrid(*grid, 30, 2);
    dialog.resize(320, 240);
    dialog.show();
    ASSERT_TRUE(processEventsUntil([&] { return grid->isOpen && grid->width() > 250; }));
    clock.advance(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->parentWidget(), &dialog);
    EXPECT_TRUE(grid->RowIsVisibleAt(0));
    const QImage shown = render(*grid);
    EXPECT_EQ(shown.size(), grid->size() * shown.devicePixelRatio());

    QScrollArea area;
    auto* inner = new Tabulon;
    fillGrid(*inner, 10, 2);
    inner->resize(500, 400);
    area.setWidget(inner);
    area.resize(200, 150);
    area.show();
    ASSERT_TRUE(processEventsUntil([&] { return inner->isOpen; }));
    clock.advance(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(inner->size(), QSize(500, 400)) << "the scroll area scrolls the grid, not the other way";
    EXPECT_EQ(inner->CellTextAt(9, 1), "9,1");
}

// A translator for the grid's own words.
class GridWords : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("Tabulon"))
            return {};
        if (QLatin1String(source) == QLatin1String("kHide"))
            return QStringLiteral("Verbergen");
        return {};
    }
    bool isEmpty() const override { return false; }
};

TEST(TabulonFrame, HideAndShowTextsWithAndWithoutATranslation)
{
    for (const QString& language : { QString(), QStringLiteral("de"), QStringLiteral("xx") }) {
        EXPECT_EQ(Tabulon::kHide(language), "Hide");
        EXPECT_EQ(Tabulon::kShow(language), "Show");
    }
    GridWords words;
    QCoreApplication::installTranslator(&words);
    EXPECT_EQ(Tabulon::kHide(QString()), "Verbergen");
    EXPECT_EQ(Tabulon::kShow(QString()), "Show");
    Tabulon grid;
    EXPECT_EQ(grid.iGroupHideText(), "Verbergen") << "the engine's default label is the same text";
    QCoreApplication::removeTranslator(&words);
    EXPECT_EQ(grid.iGroupHideText(), "Hide");
}

TEST(TabulonFrame, FontUnitAndUnderlineChangeNothingDrawn)
{
    GridWindow w(200, 120);
    fillGrid(*w.grid, 5, 2);
    w.settle();
    const QImage before = render(*w.grid);
    w.grid->FontUnit = Graphics::FontUnits::Millimeter;
    w.grid->Underline = true;
    w.grid->InvalidateAllCells();
    w.pass();
    EXPECT_EQ(render(*w.grid), before);
}

// A grid deleted while open tells its host it is closing, once, while it is still whole.
TEST(TabulonFrame, AGridDeletedWhileOpenClosesOnce)
{
    GridWindow w;
    fillGrid(*w.grid, 3, 2);
    w.settle();
    int closings = 0;
    w.grid->Closing = [&] {
        ++closings;
        EXPECT_EQ(w.grid->CellTextAt(1, 1), "1,1");
    };
    w.grid->SelectionChanged = [] { ADD_FAILURE() << "raised to a control being taken apart"; };
    delete w.grid;
    EXPECT_EQ(closings, 1);
}

// During a column resize on a temporary data source, the getter binds the real one again and hands it
// out: what the host changes there lasts.
TEST(TabulonFrame, TheDataSourceGetterHandsOutTheRealSource)
{
    GridWindow w(300, 120);
    fillGrid(*w.grid, 50, 3);
    w.settle();
    const std::shared_ptr<tbDataSource> real = w.grid->DataSource();
    w.grid->settings.mUseTempDataSourceForColumnResize = true;
    w.grid->ColumnResizingIndex(0);
    ASSERT_NE(w.grid->iDataSource, real) << "the resize runs on its stand-in";
    EXPECT_EQ(w.grid->DataSource(), real);
    EXPECT_EQ(w.grid->iDataSource, real);
    w.grid->DataSource()->CellValueAssign(40, 1, QStringLiteral("kept"));
    w.grid->ColumnResizingIndex(-1);
    EXPECT_EQ(w.grid->CellTextAt(40, 1), "kept");
    EXPECT_EQ(w.grid->RowParentAt(40), -1);
}

TEST(TabulonFrame, AssigningADataSourceBindsIt)
{
    Tabulon grid;
    auto source = std::make_shared<tbDataSource>();
    source->AddColumn(QStringLiteral("A"));
    source->AddRow(QStringLiteral("x"));
    grid.DataSource(source);
    EXPECT_EQ(grid.DataSource(), source);
    EXPECT_EQ(grid.CellTextAt(0, 0), "x");
    grid.DataSource(nullptr);
    ASSERT_NE(grid.DataSource(), nullptr) << "null binds a new empty data source";
    EXPECT_EQ(grid.ListCount(), 0);
}

} // namespace
