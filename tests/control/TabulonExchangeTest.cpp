// Copy and paste as a user does them on shown grids, with Ctrl+C and Ctrl+V: rows carried whole from
// one grid to another (and through a spreadsheet's plain text) under a point-decimal and a
// comma-decimal locale, any copy delimiter, popup cells without option lists, numbers and two-digit
// years read as the locale writes them, and check boxes in the plain text as they show.
#include "ControlFixture.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Variant.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QKeyEvent>
#include <QTest>

namespace {

using T = Tabulon;

// The default locale for the length of a scope.
struct ExchangeLocale {
    explicit ExchangeLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ExchangeLocale() { QLocale::setDefault(previous); }
    QLocale previous;
};

std::shared_ptr<TarvoTabulon::OptionList> optionsOf(const QStringList& texts, qint64 chosen = -1)
{
    return std::make_shared<TarvoTabulon::OptionList>(chosen, texts);
}

// Ctrl+C or Ctrl+V as the keyboard sends it to the grid with the focus: a press and a release.
void pressCommand(Tabulon& grid, Qt::Key key)
{
    grid.setFocus();
    const QString text(QChar(char16_t(key - Qt::Key_A + 1)));
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QCoreApplication::sendEvent(&grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
    QCoreApplication::sendEvent(&grid, &release);
}

// Columns: text, a Double, an Int64, a date chooser, a check box, a popup with the column's options,
// and a popup whose options are its cells' own (source) or none at all (target).
void makeExchangeColumns(Tabulon& grid)
{
    const std::vector<std::pair<T::CellTypes, ValueKind>> columns { { T::CellTypes::Normal, ValueKind(-1) },
        { T::CellTypes::Normal, ValueKind::Double }, { T::CellTypes::Normal, ValueKind::Int64 },
        { T::CellTypes::DateChooser, ValueKind(-1) }, { T::CellTypes::CheckBox, ValueKind(-1) },
        { T::CellTypes::PopupMenu, ValueKind(-1) }, { T::CellTypes::PopupMenu, ValueKind(-1) } };
    for (const auto& [type, kind] : columns) {
        grid.AddColumn(QStringLiteral("Column"), QString());
        const int c = grid.iColumnCount() - 1;
        grid.ColumnTypeAt(c, type);
        grid.Column(c)->VarType = qint64(kind);
    }
    grid.ColumnOptionListAt(5, optionsOf({ "low", "mid", "high" }));
}

// Two grids, each in a shown window, on one clock.
struct ExchangeGrids : ::testing::Test {
    ExchangeGrids()
    {
        const QString longText = QStringLiteral("a long text of many words ").repeated(20).trimmed();
        from.iAddRow(QVariantList { "first words", 1.234, qint64(9007199254740993),
            QDateTime(QDate(2024, 3, 5), QTime(14, 30)), "Paid", 2 });
        from.iAddRow(QVariantList { "a\tb \"c\"", 1500.25, qint64(-7), QVariant(), QVariant(), 0 });
        from.iAddRow(QVariantList { longText, -1e-7, qint64(0), QDateTime(QDate(1999, 12, 31), QTime(0, 0)), QVariant(), 1 });
        from.CellCheckBoxStateAt(0, 4, T::CheckboxStates::Checked);
        from.CellCheckBoxStateAt(1, 4, T::CheckboxStates::Unchecked);
        from.CellCheckBoxStateAt(2, 4, T::CheckboxStates::Mixed);
        const QStringList tags[] = { { "red", "blue" }, { "north", "south", "east" }, { "one" } };
        for (int r = 0; r < 3; ++r) {
            from.CellOptionListAt(r, 6, optionsOf(tags[r]));
            from.CellTextAt(r, 6, tags[r].last());
        }
        for (DesktopWindow* window : { &sourceWindow, &targetWindow })
            window->show();
        processEventsUntil([this] { return from.isOpen && to.isOpen; });
        pass();
        QGuiApplication::clipboard()->clear();
    }
    static Tabulon& gridIn(DesktopWindow& window)
    {
        window.resize(700, 300);
        auto* grid = new Tabulon(&window);
        grid->setGeometry(0, 0, 700, 300);
        grid->RowSelectionType(T::RowSelectionTypes::Multiple);
        makeExchangeColumns(*grid);
        return *grid;
    }
    // Runs the timers due and delivers the paints they asked for.
    void pass()
    {
        clock.advance(200);
        QCoreApplication::processEvents();
    }
    void copyAllRows()
    {
        from.ClearSelections();
        for (int r = 0; r < from.RowCount(); ++r)
            from.RowSelected(r, true);
        pressCommand(from, Qt::Key_C);
    }

    FakeClock clock;
    DesktopWindow sourceWindow;
    DesktopWindow targetWindow;
    Tabulon& from = gridIn(sourceWindow);
    Tabulon& to = gridIn(targetWindow);
};

// Every value and state comes over through the grid's own clipboard data; through the plain text a
// spreadsheet would hand back, everything but the state of a box with text and a mixed state.
TEST_F(ExchangeGrids, RowsCarryEveryValueToAnotherGrid)
{
    for (const QLocale& locale : { QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany) }) {
        for (const bool plain : { false, true }) {
            SCOPED_TRACE((locale.name() + (plain ? " plain text" : " grid to grid")).toStdString());
            const ExchangeLocale scope(locale);
            to.DeleteAllRows();
            copyAllRows();
            if (plain)
                QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
            pressCommand(to, Qt::Key_V);
            pass();
            ASSERT_EQ(to.RowCount(), 3);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 6; ++c) {
                    SCOPED_TRACE(QStringLiteral("cell %1, %2").arg(r).arg(c).toStdString());
                    const QVariant expected = from.CellValueAt(r, c, QVariant());
                    const QVariant got = to.CellValueAt(r, c, QVariant());
                    EXPECT_EQ(valueKind(got), valueKind(expected)) << valueText(got).toStdString();
                    EXPECT_TRUE(got == expected || (isNil(got) && isNil(expected)))
                        << valueText(got).toStdString() << " for " << valueText(expected).toStdString();
                }
                // The target's popup column has no options: it keeps the text the source showed.
                EXPECT_EQ(to.CellTextAt(r, 6), from.CellTextAt(r, 6));
                const bool stateShown = !plain || r == 1;
                EXPECT_EQ(to.CellCheckBoxStateAt(r, 4),
                    stateShown ? from.CellCheckBoxStateAt(r, 4) : T::CheckboxStates::Unchecked)
                    << "row " << r;
            }
        }
    }
}

// A row copied with any delimiter pastes back whole, in the grid it came from.
TEST_F(ExchangeGrids, AnyCopyDelimiterPastesEveryField)
{
    for (const QString& delimiter : { QStringLiteral(","), QStringLiteral(" | "), QStringLiteral("\t") }) {
        SCOPED_TRACE(delimiter.toStdString());
        from.CopyDelimiter(delimiter);
        from.ClearSelections();
        from.RowSelected(0, true);
        pressCommand(from, Qt::Key_C);
        from.ClearSelections();
        pressCommand(from, Qt::Key_V);
        pass();
        const int pasted = from.RowCount() - 1;
        ASSERT_EQ(pasted, 3);
        // The last column's option lists are the source row's own: the pasted row keeps its text.
        for (int c = 0; c < 7; ++c) {
            if (c < 6) {
                EXPECT_EQ(from.CellValueAt(pasted, c, QVariant()), from.CellValueAt(0, c, QVariant())) << "column " << c;
            }
            EXPECT_EQ(from.CellTextAt(pasted, c), from.CellTextAt(0, c)) << "column " << c;
        }
        EXPECT_EQ(from.CellCheckBoxStateAt(pasted, 4), T::CheckboxStates::Checked);
        from.RemoveRowAt(pasted);
    }
}

// A popup cell without an option list, its own or its column's, takes the text it is given.
TEST_F(ExchangeGrids, APopupCellWithoutOptionsKeepsAnyText)
{
    QList<std::pair<int, int>> announced;
    to.CellTextChanged = [&](int row, int column) { announced << std::pair { row, column }; };
    to.iAddRow(QVariantList { "x", 1.0, qint64(1), QVariant(), QVariant(), 0, "before" });
    to.CellTextAt(0, 6, QStringLiteral("set by the host"));
    EXPECT_EQ(to.CellTextAt(0, 6), "set by the host");

    QGuiApplication::clipboard()->setText(QStringLiteral("low\tpasted over\r\nnone\tpasted below"));
    to.ClearSelections();
    to.RowSelected(0, true);
    // From column 5: a popup with options, then one without.
    to.CellSelectionMode(true);
    to.CellSelected(0, 5, true);
    pressCommand(to, Qt::Key_V);
    pass();
    ASSERT_EQ(to.RowCount(), 2);
    EXPECT_EQ(to.CellTextAt(0, 6), "pasted over");
    EXPECT_EQ(to.CellTextAt(1, 6), "pasted below");
    EXPECT_EQ(to.CellTextAt(0, 5), "low");
    // "none" names no option of column 5: the cell keeps its choice, and the paste does not announce it.
    EXPECT_EQ(to.CellTextAt(1, 5), "");
    EXPECT_EQ(announced, (QList<std::pair<int, int>> { { 0, 5 }, { 0, 6 }, { 1, 6 } }));
}

// A number or a date as the user's locale writes it, group separators and two-digit years included.
TEST(TabulonExchange, NumbersAndDatesReadAsTheLocaleWritesThem)
{
    struct Case {
        QLocale locale;
        QString text;
        QVariantList values; // of column 0 (Double) and column 1 (date), line by line
    };
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    const auto day = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0))); };
    const Case cases[] = {
        { german, "1.500\t05.03.24\n1.500,25\t29.02.00\n3.5\t31.12.30",
            { 1500.0, day(2024, 3, 5), 1500.25, day(2000, 2, 29), 3.5, day(1930, 12, 31) } },
        { english, "1.500\t3/5/24\n1,500.25\t1/2/99\n2.5e3\t12/31/29",
            { 1.5, day(2024, 3, 5), 1500.25, day(1999, 1, 2), 2500.0, day(2029, 12, 31) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const ExchangeLocale scope(c.locale);
        GridWindow w;
        Tabulon& g = *w.grid;
        g.AddColumn(QStringLiteral("Amount"), QString());
        g.AddColumn(QStringLiteral("Due"), QString());
        g.Column(0)->VarType = qint64(ValueKind::Double);
        g.ColumnTypeAt(1, T::CellTypes::DateChooser);
        w.settle();
        QGuiApplication::clipboard()->setText(c.text);
        pressCommand(g, Qt::Key_V);
        w.pass();
        ASSERT_EQ(g.RowCount(), 3);
        for (int i = 0; i < c.values.size(); ++i) {
            const QVariant got = g.CellValueAt(i / 2, i % 2, QVariant());
            EXPECT_EQ(got, c.values[i]) << "line " << i / 2 << ", column " << i % 2 << ": " << valueText(got).toStdString();
        }
    }
}

// The plain text carries what a check box shows: its text, or its state as a truth value; the grid's
// own text beside it keeps the state.
TEST(TabulonExchange, CheckBoxesCopyAsTheyShow)
{
    GridWindow w;
    Tabulon& g = *w.grid;
    g.AddColumn(QStringLiteral("Done"), QString());
    g.AddColumn(QStringLiteral("Flag"), QString());
    g.iAddRow(QVariantList { "Paid", true });
    g.iAddRow(QVariantList { QVariant(), false });
    g.iAddRow(QVariantList { QVariant(), true });
    g.iAddRow(QVariantList { QVariant(), true });
    // Column 1 becomes a check box after its rows hold Booleans: it shows their text beside the box.
    g.ColumnTypeAt(0, T::CellTypes::CheckBox);
    g.ColumnTypeAt(1, T::CellTypes::CheckBox);
    g.CellCheckBoxStateAt(0, 0, T::CheckboxStates::Checked);
    g.CellCheckBoxStateAt(1, 0, T::CheckboxStates::Checked);
    g.CellCheckBoxStateAt(2, 0, T::CheckboxStates::Unchecked);
    g.CellCheckBoxStateAt(3, 0, T::CheckboxStates::Mixed);
    g.RowSelectionType(T::RowSelectionTypes::Multiple);
    w.settle();
    for (int r = 0; r < 4; ++r)
        g.RowSelected(r, true);
    pressCommand(g, Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Paid\tTrue\r\nTrue\tFalse\r\nFalse\tTrue\r\n\tTrue");
}

// A cut takes a folder's child rows with it: a focus on one of them goes too, where it used to stay
// behind on a row that no longer exists (row -1). A focus on a row below the folder follows that row.
TEST(TabulonExchange, ACutFolderTakesTheFocusOnItsChildWithIt)
{
    struct Case {
        const char* name;
        int focusRow; // rows 1 and 2 are the children of folder 0
        std::optional<qint64> after;
    };
    const Case cases[] = { { "on a child", 2, std::nullopt }, { "below the folder", 4, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w(400, 300);
        Tabulon& g = *w.grid;
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        fillGrid(g, 6, 3);
        g.AddChildRow(0, QStringList { QStringLiteral("child a") });
        g.AddChildRow(0, QStringList { QStringLiteral("child b") });
        w.settle();
        ASSERT_EQ(g.CellTextAt(2, 0), QStringLiteral("child b"));
        QWindow* window = w.window.windowHandle();
        const auto middle = [&](int row) {
            const Rect cell = g.Calculate_RectFromCell(row, 1, false, true).Operator_Convert();
            return g.mapTo(&w.window, QPoint(int(cell.Left() + cell.Width() / 2), int(cell.Top() + cell.Height() / 2)));
        };
        // The focus on a row, then the folder alone selected: Ctrl-clicks leave the focus where it is.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle(c.focusRow));
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, middle(0));
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, middle(c.focusRow));
        w.pass(50);
        ASSERT_TRUE(g.Selected(0));
        ASSERT_FALSE(g.Selected(c.focusRow));
        ASSERT_EQ(g.FocusedCell(), (Pair { c.focusRow, 1 }));
        QTest::keyClick(window, Qt::Key_Delete, Qt::ShiftModifier);
        w.pass(50);
        ASSERT_EQ(g.CellTextAt(0, 0), QStringLiteral("1,0"));
        if (c.after)
            EXPECT_EQ(g.FocusedCell(), (Pair { *c.after, 1 }));
        else
            EXPECT_EQ(g.FocusedCell(), std::nullopt);
    }
}

} // namespace
