// Editing cells in place on a shown grid, through real keys and clicks: how an edit starts and ends and
// what the host hears and the cell stores, by cell and column type; the editor staying over its cell
// as the grid scrolls, zooms and resizes its columns; and edits that keep their text while their rows
// are sorted, collapsed or removed, or the window goes inactive.
#include "DataSource.h"
#include "DesktopTextField.h"
#include "GridInput.h"
#include "ListColumn.h"
#include "Picture.h"
#include "ScriptedDrag.h"
#include "Variant.h"
#include "editing/tbCellEdit.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;
using EditorActions = tbTabulonInternals::EditorActions;

struct Editing : testing::Test {
    Editing()
    {
        tbDataSource& ds = *g.iDataSource;
        for (int c = 0; c < 5; ++c)
            ds.Column(c)->Type = CellTypes::Editable;
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 5; ++c)
                ds.CellValueAssign(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        listen();
        in.show();
    }

    void listen()
    {
        g.CellWillEdit = [this](int r, int c, const QVariant&, QString& text) {
            heard << QStringLiteral("WillEdit %1 %2 %3").arg(r).arg(c).arg(text);
            if (willEditText)
                text = *willEditText;
            return refuseEdit;
        };
        g.CellDidEdit = [this](int r, int c, EditorActions action, const QString& text, QVariant& value,
                            bool& leaveEditor, bool& closeEditor) {
            heard << QStringLiteral("DidEdit %1 %2 %3 %4").arg(r).arg(c).arg(int(action)).arg(text);
            if (keepEditor)
                leaveEditor = closeEditor = false;
            Q_UNUSED(value);
            return false;
        };
        g.CellTextChange = [this](int r, int c) { heard << QStringLiteral("TextChange %1 %2").arg(r).arg(c); };
        g.CellAction = [this](int r, int c) { heard << QStringLiteral("Action %1 %2").arg(r).arg(c); };
        g.CellLostFocus = [this](int r, int c) { heard << QStringLiteral("LostFocus %1 %2").arg(r).arg(c); };
    }

    tbCellEdit* editor() { return g.editing.Edit; }
    DesktopTextControl* control() { return g.iActiveCell(); }
    QWidget* focus() { return QApplication::focusWidget(); }
    // Typing goes where the keyboard focus is.
    void type(const QString& text) { QTest::keyClicks(focus(), text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
    }
    QVariant stored(int r, int c) { return g.iDataSource->CellValue(r, c, QVariant()); }
    // Where the editor lies in the grid, and where the cell is painted (view pixels, truncated).
    QRect editorFrame() { return editor()->geometry(); }
    QRect cellFrame(int r, int c)
    {
        const TarvoGeometry::DoubleRect rect = g.Calculate_RectFromCell(r, c, false, true);
        return QRect(int(rect.left()), int(rect.top()), int(rect.width()), int(rect.height()));
    }

    QStringList heard;
    std::optional<QString> willEditText;
    bool refuseEdit = false;
    bool keepEditor = false;
    InputGrid in { 40 };
    ProbeGrid& g = in.g;
};

// Each way to start an edit, ended with Return after typing: the editor opens on the cell with its text
// selected, so typing replaces it.
TEST_F(Editing, EveryWayToStartOpensTheEditorOverTheCell)
{
    struct Case {
        const char* name;
        std::function<void(Editing&)> start;
    };
    const Case cases[] = {
        { "code", [](Editing& t) { t.g.iEditCell(3, 2); } },
        { "double click", [](Editing& t) { t.in.doubleClick(t.in.cellCenter(3, 2)); } },
        { "Return on the focused cell",
            [](Editing& t) {
                t.g.FocusedCell(Pair { 3, 2 });
                t.g.setFocus();
                t.in.key(Qt::Key_Return);
            } },
        { "click", [](Editing& t) { t.in.click(t.in.cellCenter(3, 2)); } },
        { "edit delay",
            [](Editing& t) {
                t.g.iEditDelay(0.5);
                t.in.click(t.in.cellCenter(3, 2));
                EXPECT_FALSE(t.g.editingCell());
                t.in.w.clock.advance(600);
                QCoreApplication::processEvents();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        c.start(*this);
        ASSERT_EQ(g.editingCell(), (Pair { 3, 2 }));
        ASSERT_TRUE(editor());
        EXPECT_TRUE(editor()->isAncestorOf(focus()));
        EXPECT_EQ(editorFrame(), cellFrame(3, 2));
        EXPECT_EQ(control()->SelectedText().toStdString(), "r3c2") << heard.join(", ").toStdString();
        type(QStringLiteral("new"));
        press(Qt::Key_Return);
        EXPECT_FALSE(g.editingCell());
        EXPECT_EQ(stored(3, 2), QVariant(QStringLiteral("new")));
        EXPECT_EQ(focus(), &g);
        EXPECT_EQ(g.iSelectedRows(), (QList<int> { 3 }));
        EXPECT_TRUE(heard.contains(QStringLiteral("WillEdit 3 2 r3c2")));
        EXPECT_TRUE(heard.contains(QStringLiteral("DidEdit 3 2 0 new")));
        g.iDataSource->CellValueAssign(3, 2, QStringLiteral("r3c2"));
        g.iClearSelections(false);
        in.finish();
    }
}

// Each way to end an edit: what the host hears, in order, and what the cell keeps.
TEST_F(Editing, EveryWayToEndTellsTheHostInOrder)
{
    QLineEdit other(&in.w.view.window);
    other.setGeometry(0, 250, 100, 20);
    other.show();
    struct Case {
        const char* name;
        std::function<void(Editing&)> end;
        QStringList events;
        const char* kept;
    };
    const Case cases[] = {
        { "Return", [](Editing& t) { t.press(Qt::Key_Return); },
            { "DidEdit 3 2 0 new", "TextChange 3 2", "Action 3 2", "LostFocus 3 2" }, "new" },
        { "Enter", [](Editing& t) { t.press(Qt::Key_Enter, Qt::KeypadModifier); },
            { "DidEdit 3 2 0 new", "TextChange 3 2", "Action 3 2", "LostFocus 3 2" }, "new" },
        { "Escape", [](Editing& t) { t.press(Qt::Key_Escape); }, { "DidEdit 3 2 3 new", "LostFocus 3 2" },
            "r3c2" },
        // The focused cell leaves (3, 2) before the edit does.
        { "Tab", [](Editing& t) { t.press(Qt::Key_Tab); },
            { "DidEdit 3 2 1 new", "TextChange 3 2", "Action 3 2", "LostFocus 3 2", "LostFocus 3 2",
                "WillEdit 3 3 r3c3" },
            "new" },
        { "click on another cell", [](Editing& t) { t.in.click(t.in.cellCenter(6, 0)); },
            { "DidEdit 3 2 2 new", "TextChange 3 2", "Action 3 2", "LostFocus 3 2" }, "new" },
        { "another control", [&other](Editing&) { other.setFocus(); },
            { "DidEdit 3 2 2 new", "TextChange 3 2", "Action 3 2", "LostFocus 3 2" }, "new" },
        { "another edit from code", [](Editing& t) { t.g.iEditCell(5, 1); },
            { "DidEdit 3 2 2 new", "TextChange 3 2", "Action 3 2", "LostFocus 3 2", "WillEdit 5 1 r5c1" },
            "new" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.iEditCell(3, 2);
        type(QStringLiteral("new"));
        heard.clear();
        c.end(*this);
        QStringList edits;
        for (const QString& entry : std::as_const(heard)) {
            // The focused cell's own moves are not the edit's.
            if (!entry.startsWith(QLatin1String("LostFocus")) || entry.endsWith(QLatin1String("3 2")))
                edits << entry;
        }
        EXPECT_EQ(edits.mid(0, c.events.size()).join(", ").toStdString(), c.events.join(", ").toStdString());
        EXPECT_EQ(stored(3, 2), QVariant(QString::fromLatin1(c.kept)));
        if (QLatin1String(c.name) == QLatin1String("another control")) {
            EXPECT_EQ(focus(), &other);
        }
        g.iEditCell(-1, -1);
        g.iDataSource->CellValueAssign(3, 2, QStringLiteral("r3c2"));
        in.finish();
    }
}

// What the text becomes by the cell's value and the column's kind; text that is no value of the kind
// is stored as text where the column's kind is none (or text), and refused where it is another: the
// editor stays open with it, the cell as it was.
TEST_F(Editing, TheTextComesBackAsTheKindOfTheValue)
{
    struct Case {
        const char* name;
        QVariant before;
        qint64 columnKind;
        const char* typed;
        QVariant after;
        bool changed;
        bool refused = false;
    };
    const Case cases[] = {
        { "text", QStringLiteral("abc"), -1, "xyz", QStringLiteral("xyz"), true },
        { "letter case alone", QStringLiteral("abc"), -1, "ABC", QStringLiteral("ABC"), true },
        { "the same text", QStringLiteral("abc"), -1, "abc", QStringLiteral("abc"), false },
        { "integer", 7, -1, "42", QVariant(qint64(42)), true },
        { "the same number", 7, -1, "7", 7, false },
        { "no number", 7, -1, "abc", QStringLiteral("abc"), true },
        { "double", 1.5, -1, "2.25", 2.25, true },
        { "boolean", true, -1, "false", false, true },
        { "empty cell, untyped column", QVariant(), -1, "words", QStringLiteral("words"), true },
        { "empty cell, integer column", QVariant(), qint64(ValueKind::Int64), "12", QVariant(qint64(12)), true },
        { "empty cell, integer column, no number", QVariant(), qint64(ValueKind::Int64), "x", QVariant(),
            false, true },
        { "integer column, no number", 7, qint64(ValueKind::Int64), "x", 7, false, true },
        { "empty cell left empty", QVariant(), -1, "", QVariant(), false },
    };
    tbDataSource& ds = *g.iDataSource;
    QVariant sawValue;
    g.CellDidEdit = [&](int, int, EditorActions, const QString&, QVariant& value, bool&, bool&) {
        sawValue = value;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.CellValueAssign(1, 1, c.before);
        ds.Column(1)->VarType = c.columnKind;
        heard.clear();
        g.iEditCell(1, 1);
        if (QByteArray(c.typed).isEmpty())
            press(Qt::Key_Delete);
        else
            type(QString::fromLatin1(c.typed));
        press(Qt::Key_Return);
        const QVariant now = stored(1, 1);
        EXPECT_EQ(int(valueKind(now)), int(valueKind(c.after)));
        EXPECT_EQ(now, c.after) << valueText(now).toStdString();
        EXPECT_EQ(heard.contains(QStringLiteral("TextChange 1 1")), c.changed);
        EXPECT_EQ(g.editingCell().has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(control()->Text(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(editor()->isAncestorOf(focus()));
            press(Qt::Key_Escape);
        }
        // An empty cell left empty hands the host its empty text.
        if (!isNil(c.after)) {
            EXPECT_EQ(sawValue, c.after) << valueText(sawValue).toStdString();
        }
        in.finish();
    }
}

// Under a locale whose decimal separator is a comma, a number typed as the user writes it keeps its
// value: a point groups thousands there. Text no locale number reads as written.
TEST_F(Editing, NumbersTypedInACommaLocaleKeepTheirValue)
{
    struct Case {
        const char* typed;
        QVariant before;
        QVariant after;
    };
    const Case cases[] = {
        { "1.500", 7.5, 1500.0 },
        { "1,5", 7.5, 1.5 },
        { "-2.000,25", 7.5, -2000.25 },
        { "1.234.567", qint64(3), QVariant(qint64(1234567)) },
        // No grouping reads a point after one digit: as written.
        { "1.5", 7.5, 1.5 },
        { "2.5e3", 7.5, 2500.0 },
    };
    struct EditingLocaleScope {
        QLocale previous;
        ~EditingLocaleScope() { QLocale::setDefault(previous); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tbDataSource& ds = *g.iDataSource;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ds.CellValueAssign(2, 1, c.before);
        in.doubleClick(in.cellCenter(2, 1));
        ASSERT_EQ(g.editingCell(), (Pair { 2, 1 }));
        type(QString::fromLatin1(c.typed));
        press(Qt::Key_Return);
        EXPECT_FALSE(g.editingCell());
        const QVariant now = stored(2, 1);
        EXPECT_EQ(int(valueKind(now)), int(valueKind(c.after)));
        EXPECT_EQ(now, c.after) << valueText(now).toStdString();
        in.finish();
    }
}

TEST_F(Editing, PasswordCellsMaskAndWrappedCellsTakeSeveralLines)
{
    tbDataSource& ds = *g.iDataSource;
    ds.CellType(2, 0, CellTypes::Password);
    ds.CellTextWrapMode(2, 0, tbTabulonInternals::TextWrapModes::Wrap);
    ds.CellTextWrapMode(4, 0, tbTabulonInternals::TextWrapModes::Wrap);
    g.iEditCell(2, 0);
    EXPECT_FALSE(editor()->Multiline());
    EXPECT_EQ(editor()->TextField1()->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password);
    type(QStringLiteral("secret"));
    press(Qt::Key_Return);
    EXPECT_EQ(stored(2, 0), QVariant(QStringLiteral("secret")));

    g.iEditCell(4, 0);
    EXPECT_TRUE(editor()->Multiline());
    EXPECT_TRUE(editor()->isAncestorOf(focus()));
    EXPECT_TRUE(qobject_cast<QTextEdit*>(focus()));
    type(QStringLiteral("two"));
    // Return ends the edit and is not typed.
    press(Qt::Key_Return);
    EXPECT_EQ(stored(4, 0), QVariant(QStringLiteral("two")));
}

TEST_F(Editing, TheHostMayRefuseOrChangeTheTextAndKeepTheEditor)
{
    refuseEdit = true;
    g.iEditCell(1, 1);
    EXPECT_FALSE(g.editingCell());
    EXPECT_EQ(heard, (QStringList { "WillEdit 1 1 r1c1", "LostFocus 1 1" }));

    refuseEdit = false;
    willEditText = QStringLiteral("x");
    g.iEditCell(1, 1);
    EXPECT_EQ(control()->Text(), QStringLiteral("x"));
    EXPECT_EQ(control()->SelectedText(), QStringLiteral("x"));

    // A host that keeps the editor: the edit goes on with the focus, and the next edit does not open.
    keepEditor = true;
    type(QStringLiteral("kept"));
    press(Qt::Key_Return);
    EXPECT_EQ(g.editingCell(), (Pair { 1, 1 }));
    EXPECT_TRUE(editor()->isAncestorOf(focus()));
    g.iEditCell(2, 2);
    EXPECT_EQ(g.editingCell(), (Pair { 1, 1 }));
    EXPECT_EQ(control()->Text(), QStringLiteral("kept"));
    keepEditor = false;
    // Each ending stored the text; Escape stores nothing more.
    EXPECT_EQ(stored(1, 1), QVariant(QStringLiteral("kept")));
    type(QStringLiteral("dropped"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(g.editingCell());
    EXPECT_EQ(stored(1, 1), QVariant(QStringLiteral("kept")));
}

// The editor lies over the painted cell across a scroll, a zoom and a column resize, and parks out of
// sight while the header or the locked columns cover its cell.
TEST_F(Editing, TheEditorFollowsItsCell)
{
    g.iEditCell(3, 2);
    type(QStringLiteral("typed"));
    EXPECT_EQ(editorFrame(), cellFrame(3, 2));

    g.ScrollPositionY(15);
    in.finish();
    EXPECT_EQ(editorFrame(), cellFrame(3, 2));

    g.Zoom(2);
    in.finish();
    EXPECT_EQ(editorFrame(), cellFrame(3, 2));
    EXPECT_EQ(editor()->FontSize(), 2 * tbTabulonInternals::SystemFontSize());

    g.iDataSource->Column(2)->WidthExpression = QStringLiteral("90");
    g.Calculate_ColumnWidths();
    in.finish();
    EXPECT_EQ(editorFrame(), cellFrame(3, 2));
    EXPECT_EQ(editorFrame().width(), 180);

    // Scrolled under the header: parked, keeping its width; back again with its text and focus.
    g.ScrollPositionY(400);
    in.finish();
    EXPECT_EQ(editorFrame().topLeft(), QPoint(-500, -500));
    g.ScrollPositionY(0);
    in.finish();
    EXPECT_EQ(editorFrame(), cellFrame(3, 2));
    EXPECT_EQ(control()->Text(), QStringLiteral("typed"));
    EXPECT_TRUE(editor()->isAncestorOf(focus()));

    // Under the locked columns, in a grid wider than its view.
    g.Zoom(1);
    for (int c = 0; c < 5; ++c)
        g.iDataSource->Column(c)->WidthExpression = QStringLiteral("120");
    g.Calculate_ColumnWidths();
    g.iLockedColumnCount(2);
    g.ScrollPositionX(40);
    in.finish();
    EXPECT_EQ(editorFrame().topLeft(), QPoint(-500, -500));
    g.ScrollPositionX(0);
    in.finish();
    EXPECT_EQ(editorFrame(), cellFrame(3, 2));
}

// A cell's whole text reaches the editor, however long; an edit ended without a keystroke stores nothing,
// also where the text read back would differ from the value (CR LF in several lines, a number shown
// rounded by its format); a key typed at the end of a long text keeps all of it.
TEST_F(Editing, TheEditorHoldsTheWholeTextAndAnUntouchedEditWritesNothing)
{
    tbDataSource& ds = *g.iDataSource;
    QString longText;
    for (int i = 0; longText.size() < 100000; ++i)
        longText += QStringLiteral("word%1 ").arg(i % 10);
    longText.truncate(100000);
    struct Case {
        const char* name;
        QVariant value;
        bool wrapped;
        const char* format;
    };
    const Case cases[] = {
        { "10^5 characters, one line", longText, false, "" },
        { "10^5 characters, several lines", longText, true, "" },
        { "CR LF, several lines", QStringLiteral("first line\r\nsecond line"), true, "" },
        { "a number shown rounded", 1234.5678, false, "#,##0.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.CellValueAssign(2, 1, c.value);
        ds.CellTextWrapMode(2, 1,
            c.wrapped ? tbTabulonInternals::TextWrapModes::Wrap : tbTabulonInternals::TextWrapModes::Default);
        ds.CellFormatString(2, 1, QString::fromLatin1(c.format));
        const QString shown = ds.CellText(2, 1);
        in.finish();
        in.click(in.cellCenter(2, 1));
        ASSERT_EQ(g.editingCell(), (Pair { 2, 1 }));
        EXPECT_EQ(editor()->Multiline(), c.wrapped);
        EXPECT_EQ(control()->Text().size(),
            QString(shown).replace(QLatin1String("\r\n"), QLatin1String("\n")).size());
        EXPECT_EQ(control()->SelectedText().size(), control()->Text().size());
        heard.clear();
        press(Qt::Key_Return);
        EXPECT_FALSE(g.editingCell());
        EXPECT_TRUE(stored(2, 1) == c.value) << valueText(stored(2, 1)).size() << " characters stored";
        EXPECT_FALSE(heard.contains(QStringLiteral("TextChange 2 1")));
        EXPECT_TRUE(heard.contains(QStringLiteral("Action 2 1")));
        in.finish();
    }

    // A key at the end of the long text.
    ds.CellValueAssign(2, 1, longText);
    ds.CellTextWrapMode(2, 1, tbTabulonInternals::TextWrapModes::Default);
    in.click(in.cellCenter(2, 1));
    ASSERT_EQ(g.editingCell(), (Pair { 2, 1 }));
    EXPECT_TRUE(control()->Text() == longText) << control()->Text().size() << " characters";
    press(Qt::Key_End);
    type(QStringLiteral("!"));
    press(Qt::Key_Return);
    EXPECT_TRUE(stored(2, 1) == QVariant(longText + QLatin1Char('!')))
        << valueText(stored(2, 1)).size() << " characters";
}

// Sorting, collapsing a folder and removing rows while an edit runs keep what was typed.
TEST_F(Editing, RowsMovingOrGoingKeepTheTypedText)
{
    tbDataSource& ds = *g.iDataSource;
    g.iEditCell(2, 0);
    type(QStringLiteral("zz sorted"));
    const quint32 id = ds.RowID(2);
    g.iSortColumn(1);
    g.iSort();
    in.finish();
    ASSERT_TRUE(g.editingCell());
    EXPECT_EQ(ds.RowID(int(g.editingCell()->Left)), id);
    EXPECT_EQ(editorFrame(), cellFrame(int(g.editingCell()->Left), 0));
    press(Qt::Key_Return);
    EXPECT_EQ(stored(ds.RowByID(id), 0), QVariant(QStringLiteral("zz sorted")));

    // A removal above the edited row: the edit goes on, on its row.
    const int row = 5;
    const quint32 removedID = ds.RowID(row);
    g.iEditCell(row, 1);
    type(QStringLiteral("removal"));
    g.iRemoveRow(0);
    EXPECT_EQ(g.editingCell(), (Pair { row - 1, 1 }));
    press(Qt::Key_Return);
    EXPECT_EQ(stored(ds.RowByID(removedID), 1), QVariant(QStringLiteral("removal")));
    EXPECT_FALSE(g.editingCell());

    // Deleting every row: the host hears the edit end before the rows go.
    g.iEditCell(1, 1);
    type(QStringLiteral("all"));
    heard.clear();
    g.iDeleteAllRows();
    EXPECT_TRUE(heard.contains(QStringLiteral("DidEdit 1 1 2 all")));
}

// Column 2 of every row by row ID: where the edits of the tests below must land, and nowhere else.
QHash<quint32, QVariant> editedColumnByRowID(tbDataSource& ds)
{
    QHash<quint32, QVariant> values;
    for (int r = 0; r < ds.Count(); ++r)
        values.insert(ds.RowID(r), ds.CellValue(r, 2, QVariant()));
    return values;
}

// The rows whose column 2 is not what the reference says, as "row ID: found / expected"; empty when
// every row agrees and no row is missing or extra.
std::string rowsDifferingFrom(tbDataSource& ds, const QHash<quint32, QVariant>& expected)
{
    QStringList differences;
    const QHash<quint32, QVariant> found = editedColumnByRowID(ds);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (!found.contains(it.key()))
            differences << QStringLiteral("%1: gone / %2").arg(it.key()).arg(valueText(it.value()));
        else if (found.value(it.key()) != it.value())
            differences << QStringLiteral("%1: %2 / %3")
                               .arg(it.key())
                               .arg(valueText(found.value(it.key())), valueText(it.value()));
    }
    for (auto it = found.begin(); it != found.end(); ++it) {
        if (!expected.contains(it.key()))
            differences << QStringLiteral("%1: %2 / none").arg(it.key()).arg(valueText(it.value()));
    }
    return differences.join(QStringLiteral(", ")).toStdString();
}

// Rows inserted or removed while an edit runs, by each path that does it: the edit stays over its row,
// and Return stores the text there and nowhere else; an edit whose row goes ends first, storing its
// text before the row leaves.
TEST_F(Editing, TheEditFollowsItsRowAsRowsComeAndGo)
{
    tbDataSource& ds = *g.iDataSource;
    g.settings.mEnableDrag = true;
    struct Case {
        const char* name;
        std::function<void(Editing&)> change;
        bool removesTheEditedRow = false;
    };
    const Case cases[] = {
        { "a row inserted above",
            [](Editing& t) {
                t.g.iInsertRow(1, QStringList { "a", "b", "c" }, 0);
            } },
        { "rows inserted above",
            [](Editing& t) {
                t.g.iInsertRows(0, { "a", "b", "c" }, {});
            } },
        { "a folder inserted above", [](Editing& t) { t.g.iInsertFolder(2, QStringLiteral("folder"), 0); } },
        { "a row removed above", [](Editing& t) { t.g.iRemoveRow(0); } },
        { "a row inserted below",
            [](Editing& t) {
                t.g.iInsertRow(6, QStringList { "a", "b", "c" }, 0);
            } },
        { "a row removed below", [](Editing& t) { t.g.iRemoveRow(6); } },
        { "the host's timer inserting above",
            [](Editing& t) {
                bool ran = false;
                QTimer::singleShot(0, &t.g, [&] {
                    t.g.iInsertRow(0, QStringList { "timer" }, 0);
                    ran = true;
                });
                processEventsUntil([&] { return ran; });
            } },
        { "the host inserting above on the data source",
            [](Editing& t) { t.g.iDataSource->InsertRow(0, QStringList { "host" }, 0); } },
        { "rows dropped above from another program",
            [](Editing& t) {
                ScriptedDrag script;
                QWidget outside;
                DragItem item(&outside, 0, 0, 10, 10);
                item.PrivateRawData(QStringLiteral("rows"), t.g.rowsPayload({ 7, 8 }));
                const QPoint at = t.in.cellCenter(1, 0);
                script.target = &t.g;
                script.path = { at - QPoint(0, 5), at };
                item.Drag();
                ASSERT_EQ(script.result, Qt::MoveAction);
            } },
        { "the edited row removed", [](Editing& t) { t.g.iRemoveRow(4); }, true },
        { "the host removing the edited row on the data source",
            [](Editing& t) { t.g.iDataSource->RemoveRow(4); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.ScrollPositionY(0);
        in.finish();
        in.click(in.cellCenter(4, 2));
        ASSERT_EQ(g.editingCell(), (Pair { 4, 2 }));
        const quint32 id = ds.RowID(4);
        QHash<quint32, QVariant> expected = editedColumnByRowID(ds);
        type(QStringLiteral("typed"));
        heard.clear();
        c.change(*this);
        in.finish();
        const bool byTheHost = QByteArray(c.name).contains("data source");
        if (c.removesTheEditedRow && byTheHost) {
            // The next key finds the row gone: the edit ends with no row to name, and its text has
            // nowhere to go. Another row now at the old place is not the one that was edited.
            press(Qt::Key_End);
            EXPECT_FALSE(g.editingCell());
            EXPECT_EQ(heard, (QStringList { "LostFocus -1 2" }));
            expected.remove(id);
        } else if (c.removesTheEditedRow) {
            EXPECT_FALSE(g.editingCell());
            EXPECT_TRUE(heard.contains(QStringLiteral("DidEdit 4 2 2 typed")))
                << heard.join(", ").toStdString();
            expected.remove(id);
        } else {
            // The host's own insertion tells the grid nothing: the next key finds the row.
            const bool hostInserted = byTheHost;
            if (hostInserted)
                press(Qt::Key_End);
            ASSERT_TRUE(g.editingCell());
            const int row = int(g.editingCell()->Left);
            EXPECT_EQ(ds.RowID(row), id);
            // Nor does it repaint the rows; the editor is placed with them.
            if (!hostInserted) {
                EXPECT_EQ(editorFrame(), cellFrame(row, 2));
            }
            press(Qt::Key_Return);
            EXPECT_FALSE(g.editingCell());
            // The end of the edit names the row where it is now.
            const qsizetype ended = heard.indexOf(QStringLiteral("DidEdit %1 2 0 typed").arg(row));
            ASSERT_GE(ended, 0) << heard.join(", ").toStdString();
            for (const QString& entry : heard.mid(ended).filter(QStringLiteral("LostFocus")))
                EXPECT_EQ(entry, QStringLiteral("LostFocus %1 2").arg(row));
            expected[id] = QStringLiteral("typed");
        }
        // Rows removed are gone; new rows hold what they were given.
        QHash<quint32, QVariant> now;
        for (int r = 0; r < ds.Count(); ++r) {
            const quint32 row = ds.RowID(r);
            now.insert(row, expected.contains(row) ? expected.value(row) : ds.CellValue(r, 2, QVariant()));
        }
        expected = now;
        EXPECT_EQ(rowsDifferingFrom(ds, expected), "");
        in.finish();
    }
}

// A random sequence of edits, each with rows inserted and removed around it (by the grid's operations
// and by the host on the data source, the edited row among them now and then), checked against a table
// of what each row ID holds.
TEST_F(Editing, TheEditFollowsItsRowThroughRandomChanges)
{
    tbDataSource& ds = *g.iDataSource;
    QRandomGenerator random(20240611);
    QHash<quint32, QVariant> expected = editedColumnByRowID(ds);
    int made = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        g.ScrollPositionY(0);
        in.finish();
        const int start = int(random.bounded(std::min(8, ds.Count())));
        in.click(in.cellCenter(start, 2));
        ASSERT_EQ(g.editingCell(), (Pair { start, 2 }));
        const quint32 id = ds.RowID(start);
        const QString typed = QStringLiteral("typed %1").arg(round);
        type(typed);
        bool removed = false;
        for (int step = 0, steps = 1 + int(random.bounded(4)); step < steps; ++step) {
            const int count = ds.Count();
            const int at = int(random.bounded(count + 1));
            const QString text = QStringLiteral("new %1").arg(++made);
            switch (random.bounded(5)) {
            case 0:
                g.iInsertRow(at, QStringList { "", "", text }, 0);
                expected.insert(ds.RowID(ds.LastIndex), text);
                break;
            case 1:
                g.iInsertRows(at, { text, text }, {});
                expected.insert(ds.RowID(at), QVariant());
                expected.insert(ds.RowID(at + 1), QVariant());
                break;
            case 2:
                ds.InsertRow(at, QStringList { "", "", text }, 0);
                expected.insert(ds.RowID(ds.LastIndex), text);
                break;
            default: {
                // Now and then the edited row itself.
                const int edited = ds.RowByID(id);
                const int row = edited >= 0 && random.bounded(4) == 0 ? edited : int(random.bounded(count));
                if (ds.RowID(row) == id)
                    removed = true;
                expected.remove(ds.RowID(row));
                g.iRemoveRow(row);
                break;
            }
            }
        }
        in.finish();
        if (removed) {
            EXPECT_FALSE(g.editingCell());
        } else {
            ASSERT_TRUE(g.editingCell());
            press(Qt::Key_Return);
            expected[id] = typed;
        }
        ASSERT_EQ(rowsDifferingFrom(ds, expected), "");
        in.finish();
    }
}

TEST_F(Editing, CollapsingTheFolderOfTheEditStoresItsText)
{
    tbDataSource& ds = *g.iDataSource;
    g.iHierarchical(true);
    ds.ChildrenPersist = true;
    g.iAddFolder(QStringList { "folder" });
    const int folderRow = ds.Count() - 1;
    g.ExpandRow = [this](int) { g.iAddRow(QStringList { "child" }); };
    g.iRowExpanded(folderRow, true);
    in.finish();
    const int child = ds.Count() - 1;
    ASSERT_EQ(ds.RowDepth(child), 1);
    const quint32 id = ds.RowID(child);
    ds.CellType(child, 1, CellTypes::Editable);
    g.iEditCell(child, 1);
    ASSERT_TRUE(g.editingCell());
    type(QStringLiteral("inside"));
    g.iRowExpanded(folderRow, false);
    EXPECT_FALSE(g.editingCell());
    EXPECT_EQ(stored(ds.RowByID(id), 1), QVariant(QStringLiteral("inside")));
}

TEST_F(Editing, DeactivatingTheWindowStoresTheEdit)
{
    g.iEditCell(2, 2);
    type(QStringLiteral("away"));
    g.Event_Deactivated();
    EXPECT_FALSE(g.editingCell());
    EXPECT_EQ(stored(2, 2), QVariant(QStringLiteral("away")));
}

// Closing the window ends the edit as a lost focus would, before the host hears Closing: what was typed
// into the cell is stored.
TEST_F(Editing, ClosingTheWindowStoresTheEdit)
{
    in.doubleClick(in.cellCenter(3, 2));
    ASSERT_EQ(g.editingCell(), (Pair { 3, 2 }));
    type(QStringLiteral("typed"));
    QVariant atClosing;
    g.Closing = [&] { atClosing = stored(3, 2); };
    heard.clear();
    in.w.view.window.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(atClosing, QVariant(QStringLiteral("typed")));
    EXPECT_EQ(stored(3, 2), QVariant(QStringLiteral("typed")));
    EXPECT_TRUE(heard.contains(QStringLiteral("DidEdit 3 2 %1 typed").arg(int(EditorActions::FocusLost))))
        << heard.join(", ").toStdString();
    EXPECT_FALSE(g.editingCell());
}

// A picture of the grid with the editor over a cell, scrolled, at zoom 2: the editor's white box covers
// the cell exactly.
TEST_F(Editing, TheEditorIsDrawnOverItsCell)
{
    g.Zoom(2);
    g.ScrollPositionY(30);
    in.finish();
    g.iEditCell(4, 1);
    type(QStringLiteral("edit"));
    in.finish();
    // The text at the cells' zoomed size.
    EXPECT_EQ(editor()->FontSize(), 2 * tbTabulonInternals::SystemFontSize());
    const QImage shot = in.w.view.window.grab().toImage();
    if (const QByteArray dir = qgetenv("TABULON_TEST_IMAGES"); !dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/editor-over-cell.png"));
    const QRect frame = editorFrame().translated(g.mapTo(&in.w.view.window, QPoint()));
    EXPECT_EQ(frame, cellFrame(4, 1).translated(g.mapTo(&in.w.view.window, QPoint())));
    // Inside the editor's box, off its text: white.
    const QColor inside = shot.pixelColor(frame.right() - 4 * int(shot.devicePixelRatio()), frame.center().y());
    EXPECT_GT(inside.lightness(), 240);
}

} // namespace
