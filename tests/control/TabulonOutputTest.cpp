// The selection, clipboard, loading and output members as a host uses them: selecting under single and
// multiple selection, the two counts, the value of the selected row, listeners; copy, cut and paste
// through the clipboard; every LoadFromDB form over a SQLite file made here; XML out of one grid and into
// another; vibrancy; and template pictures made for the control's screen.
#include "ControlFixture.h"
#include "Database.h"
#include "TemplatePicture.h"

#include <QClipboard>
#include <QDomDocument>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using Selection = FilledGrid<6, 3>;

TEST_F(Selection, SingleSelectionKeepsOneRowMultipleKeepsMore)
{
    g.SelectAll();
    EXPECT_EQ(g.SelectedRowCount(), 0) << "nothing under single selection";
    g.RowSelected(1, true);
    g.Selected(3, true);
    EXPECT_EQ(g.SelectedRows(), QList<int> { 3 });
    EXPECT_FALSE(g.Selected(1));
    g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    g.RowSelected(1, true);
    EXPECT_EQ(g.SelectedRows(), (QList<int> { 1, 3 }));
    EXPECT_EQ(g.SelectedRowValue(), QVariant("1,0"));
    g.SelectAll();
    EXPECT_EQ(g.SelectedRowCount(), 6);
    g.RowHiddenAt(2, true);
    g.SelectAll();
    EXPECT_EQ(g.SelectedRowCount(), 5) << "a hidden row is not selected";
}

// In cell-selection mode SelCount counts the cells; the property SelectedRowCount the rows.
TEST_F(Selection, CellsCountInSelCountRowsInSelectedRowCount)
{
    g.CellSelectionMode(true);
    g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    for (int column = 0; column < 3; ++column)
        g.CellSelected(2, column, true);
    EXPECT_TRUE(g.Selected(2, 1));
    EXPECT_FALSE(g.CellSelected(2, 5)) << "a column past the last";
    EXPECT_FALSE(g.CellSelected(-1, 0));
    EXPECT_EQ(g.SelCount(), 3);
    EXPECT_EQ(g.SelectedRowCount(), 0);
    EXPECT_EQ(g.SelectedCells().size(), 3);
    EXPECT_EQ(g.SelectedRowValue(), QVariant()) << "no row is selected";
}

TEST_F(Selection, ClearingNotifiesOnlyWhenSomethingWasSelected)
{
    int changes = 0;
    g.SelectionChanged = [&changes] { ++changes; };
    g.ClearSelections();
    EXPECT_EQ(changes, 0);
    g.RowSelected(4, true);
    changes = 0;
    g.ClearSelections();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.SelectedRowIndex(), -1);
    EXPECT_EQ(g.SelectedRowValue(), QVariant());
}

// What Copy puts on the clipboard is SelectionAsText; Cut removes the rows; Paste writes from the first
// selected row on.
TEST_F(Selection, CopyCutAndPasteGoThroughTheClipboard)
{
    g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    g.RowSelected(1, true);
    g.RowSelected(2, true);
    EXPECT_EQ(g.SelectionAsText(), "1,0\t1,1\t1,2\r\n2,0\t2,1\t2,2");
    g.Copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), g.SelectionAsText());
    g.Cut();
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.CellTextAt(1, 0), "3,0");
    g.RowSelected(3, true);
    g.Paste();
    w.pass();
    EXPECT_EQ(g.CellTextAt(3, 2), "1,2");
    EXPECT_EQ(g.CellTextAt(4, 0), "2,0") << "a row added for the second line";
}

// A listener hears of every change (the engine tells it SelectionChanging), before the grid's own event.
TEST_F(Selection, ListenersHearEveryChangeInTheOrderTheyWereAdded)
{
    struct Listener : listSelectionNotificationReceiver {
        explicit Listener(QStringList& log, QString name)
            : log(log)
            , name(std::move(name))
        {
        }
        void SelectionChanged() override { log << name + " changed"; }
        void SelectionChanging() override { log << name; }
        QStringList& log;
        QString name;
    };
    QStringList log;
    auto a = std::make_shared<Listener>(log, "a");
    auto b = std::make_shared<Listener>(log, "b");
    g.SelectionChanged = [&log] { log << "event"; };
    g.AddListSelectionNotificationReceiver(a);
    g.AddListSelectionNotificationReceiver(b);
    g.AddListSelectionNotificationReceiver(a);
    g.RowSelected(0, true);
    EXPECT_EQ(log, (QStringList { "a", "b", "a", "event" }));
    log.clear();
    g.RemoveListSelectionNotificationReceiver(a);
    g.RemoveListSelectionNotificationReceiver(std::make_shared<Listener>(log, "never added"));
    g.RowSelected(1, true);
    EXPECT_EQ(log, (QStringList { "b", "a", "event" }));
}

// ------------------------------------------------------------------------------------------------
// Loading a row set

// Records the arguments that reach the full form, and loads.
class RecordingGrid : public Tabulon {
public:
    using Tabulon::LoadFromDB;
    void LoadFromDB(const std::shared_ptr<RowSet>& rowSet,
        const QString& identifierField,
        bool fitColumnWidths,
        bool fitRowHeights,
        int maxColumnWidth,
        int maxRowHeight,
        const std::optional<TextEncoding>& encoding) override
    {
        calls << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(identifierField.isEmpty() ? QStringLiteral("-") : identifierField)
                     .arg(fitColumnWidths)
                     .arg(fitRowHeights)
                     .arg(maxColumnWidth)
                     .arg(maxRowHeight)
                     .arg(encoding ? QString::fromLatin1(encoding->name()) : QStringLiteral("none"));
        Tabulon::LoadFromDB(
            rowSet, identifierField, fitColumnWidths, fitRowHeights, maxColumnWidth, maxRowHeight, encoding);
    }
    QStringList calls;
};

struct Loading : ::testing::Test {
    Loading()
    {
        db.CreateDatabase();
        db.ExecuteSQL("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, city TEXT)");
        add(1, "Ann", "Oslo");
        add(2, "Bob", "Lima");
    }
    void add(int id, const QString& name, const QString& city)
    {
        db.ExecuteSQL("INSERT INTO people VALUES (?, ?, ?)", { id, name, city });
    }
    std::shared_ptr<RowSet> people() { return db.SelectSQL("SELECT * FROM people ORDER BY id"); }
    QStringList names()
    {
        QStringList texts;
        for (int r = 0; r < grid.RowCount(); ++r)
            texts << grid.CellTextAt(r, 1);
        return texts;
    }

    QTemporaryDir dir;
    SQLiteDatabase db { dir.filePath(QStringLiteral("people.sqlite")) };
    FakeClock clock;
    RecordingGrid grid;
};

// Each shorter form fills in what it lacks and reaches the full form through the virtual call.
TEST_F(Loading, EveryFormReachesTheFullOneWithItsDefaults)
{
    const TextEncoding latin1("ISO-8859-1");
    grid.LoadFromDB(people());
    grid.LoadFromDB(people(), QStringLiteral("id"));
    grid.LoadFromDB(people(), latin1);
    grid.LoadFromDB(people(), QStringLiteral("id"), latin1);
    grid.LoadFromDB(people(), true, false, 200, 40);
    grid.LoadFromDB(people(), QStringLiteral("id"), false, true, 250, 60);
    grid.LoadFromDB(people(), QStringLiteral("id"), true, true, 10, 20, latin1);
    EXPECT_EQ(grid.calls,
        (QStringList { "- 0 0 300 100 UTF-8", "id 0 0 300 100 none", "- 0 0 300 100 ISO-8859-1",
            "id 0 0 300 100 ISO-8859-1", "- 1 0 200 40 none", "id 0 1 250 60 none",
            "id 1 1 10 20 ISO-8859-1" }));
}

// Columns from the fields, the identifier column shown like the others; with an identifier a second load
// updates, adds and removes rows by it; a null row set empties the grid.
TEST_F(Loading, RowsFollowTheDatabase)
{
    grid.LoadFromDB(people());
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.HeaderAt(0), "Id");
    EXPECT_EQ(grid.HeaderAt(1), "Name");
    EXPECT_EQ(names(), (QStringList { "Ann", "Bob" }));

    db.ExecuteSQL("UPDATE people SET name = 'Anna' WHERE id = 1");
    db.ExecuteSQL("DELETE FROM people WHERE id = 2");
    add(3, "Cy", "Rome");
    grid.LoadFromDB(people(), QStringLiteral("id"));
    EXPECT_EQ(names(), (QStringList { "Anna", "Cy" }));

    grid.LoadFromDB(nullptr);
    EXPECT_EQ(grid.RowCount(), 0);
}

// ------------------------------------------------------------------------------------------------
// XML

// A grid's rows go after the rows another grid has; a hidden row carries
// its mark even when nothing else is asked for.
TEST(TabulonXml, RowsGoFromOneGridToTheEndOfAnother)
{
    FakeClock clock;
    Tabulon from;
    fillGrid(from, 3, 2);
    from.RowHiddenAt(1, true);
    const QDomDocument bare = from.toXML({}, false, false, false);
    EXPECT_EQ(bare.elementsByTagName(QStringLiteral("Columns")).size(), 0);
    EXPECT_NE(bare.toString().indexOf(QStringLiteral("Hidden")), -1);

    Tabulon to;
    fillGrid(to, 2, 2);
    to.LoadFromXML(from.toXML({}, false, true, false), -1);
    ASSERT_EQ(to.RowCount(), 5);
    EXPECT_EQ(to.CellTextAt(1, 0), "1,0");
    EXPECT_EQ(to.CellTextAt(2, 0), "0,0");
    EXPECT_EQ(to.CellTextAt(4, 1), "2,1");
    EXPECT_TRUE(to.RowHiddenAt(3));
}

TEST(TabulonXml, ExpandableRowsMakeTheGridHierarchical)
{
    FakeClock clock;
    Tabulon from;
    from.AddColumn("Name", QString());
    from.AddFolder("Folder");
    from.AddChildRow(0, "Child");
    Tabulon to;
    to.AddColumn("Name", QString());
    to.AddRow("before");
    EXPECT_FALSE(to.AllowExpandableRows());
    to.LoadFromXML(from.toXML({}, false, true, false), -1);
    EXPECT_TRUE(to.AllowExpandableRows());
    EXPECT_EQ(to.CellTextAt(0, 0), "before");
    EXPECT_TRUE(to.RowExpandableAt(1));
}

// ------------------------------------------------------------------------------------------------
// Look

// Vibrancy needs the control open; titleBar changes nothing, and the grid answers with ThemeChanged.
TEST(TabulonLook, VibrancyAsksForTheControlOpenAndIgnoresTheTitleBar)
{
    using Materials = Tabulon::NSVisualEffectMaterials;
    GridWindow w;
    Tabulon& g = *w.grid;
    EXPECT_FALSE(g.enableVibrancy(false, false, 0, Materials(13))) << "not open";
    w.settle();
    EXPECT_TRUE(g.Mojave());
    int themeChanges = 0;
    g.ThemeChanged = [&themeChanges] { ++themeChanges; };
    EXPECT_FALSE(g.enableVibrancy(false, false, 0, Materials::None));
    const bool plain = g.enableVibrancy(false, false, 0, Materials(13));
    EXPECT_TRUE(plain);
    EXPECT_EQ(g.enableVibrancy(true, false, 0, Materials(13)), plain);
    EXPECT_EQ(g.EnableVibrancy(true, false, 0, Materials(7)), plain);
    EXPECT_EQ(themeChanges, 4);
    EXPECT_FALSE(g.HasFullSizeContentView) << "the window's title bar is left alone";
}

// A blank template for the control's screen: points times the backing scale in pixels, drawn in points.
TEST(TabulonLook, BitmapForTemplateFitsTheScreen)
{
    GridWindow w;
    Tabulon alone;
    EXPECT_THROW(alone.BitmapForTemplate(24, 24), NilObjectException);
    w.settle();
    for (double scale : { 1.0, 2.0 }) {
        w.grid->BackingScale(scale);
        const auto picture = w.grid->BitmapForTemplate(24, 24);
        EXPECT_EQ(picture->Width(), int(24 * scale));
        EXPECT_EQ(picture->Height(), int(24 * scale));
        EXPECT_EQ(picture->HorizontalResolution(), 72 * scale);
        EXPECT_EQ(picture->Graphics().ScaleX(), scale);
        picture->Graphics().FillRectangle(12, 0, 12, 24);
        EXPECT_EQ(QColor(picture->image().pixel(0, 0)), QColor(Qt::white));
        EXPECT_EQ(QColor(picture->image().pixel(int(18 * scale), 1)), QColor(Qt::black)) << "drawn in points";
    }
}

} // namespace
