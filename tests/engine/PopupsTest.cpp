// Pickers over cells on a shown grid: a popup cell's menu answered by a stand-in presenter, the
// check-all box over enabled, disabled and folder boxes, and date cells with their chooser closed by
// every path.
#include "DataSource.h"
#include "GridInput.h"
#include "ListColumn.h"
#include "NativePopupMenu.h"
#include "OptionList.h"
#include "editing/TarvoDatePicker.h"

#include <QHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;
using CheckboxStates = tbTabulonInternals::CheckboxStates;
using TarvoTabulon::OptionList;

struct Pickers : testing::Test {
    Pickers()
    {
        g.CellPopupMenuAction = [this](const std::shared_ptr<OptionList>& list, int r, int c) {
            heard << QStringLiteral("PopupMenuAction %1 %2 %3").arg(r).arg(c).arg(list->Index);
            return hostTakes;
        };
        g.CellTextChange = [this](int r, int c) { heard << QStringLiteral("TextChange %1 %2").arg(r).arg(c); };
        g.CellAction = [this](int r, int c) { heard << QStringLiteral("Action %1 %2").arg(r).arg(c); };
        g.Change = [this] { heard << QStringLiteral("Change"); };
        in.show();
        heard.clear();
    }
    ~Pickers() override
    {
        setPopupMenuPresenter(nullptr);
        TarvoDatePicker::Cancel();
    }
    std::shared_ptr<OptionList> popupCell(int row, int column, qint64 index)
    {
        auto list = std::make_shared<OptionList>();
        list->Options = std::make_shared<QVariantList>(QVariantList { "red", "green", "blue" });
        list->Index = index;
        g.iDataSource->CellType(row, column, CellTypes::PopupMenu);
        g.iDataSource->CellOptionList(row, column, list);
        return list;
    }

    QStringList heard;
    bool hostTakes = false;
    InputGrid in { 12 };
    ProbeGrid& g = in.g;
};

TEST_F(Pickers, APopupChoiceIsStoredBeforeTheListShowsIt)
{
    const std::shared_ptr<OptionList> list = popupCell(2, 1, -1);
    PopupMenuRequest asked;
    setPopupMenuPresenter([&](const PopupMenuRequest& request) {
        asked = request;
        return 2;
    });
    g.iShowPopupMenu(2, 1);
    EXPECT_EQ(asked.items, (QStringList { "red", "green", "blue" }));
    EXPECT_EQ(asked.checked, -1);
    EXPECT_EQ(asked.minimumWidth, 57);
    const TarvoGeometry::DoubleRect cell = g.Calculate_RectFromCell(2, 1, false, true);
    EXPECT_EQ(asked.location, QPoint(int(cell.left() + 2), int(cell.top() + cell.height() / 2)));
    EXPECT_EQ(list->Index, 2);
    EXPECT_EQ(g.iDataSource->CellValue(2, 1, QVariant()).toLongLong(), 2);
    in.finish();
    EXPECT_EQ(heard, (QStringList { "PopupMenuAction 2 1 2", "TextChange 2 1", "Action 2 1", "Change" }));

    // The option already current is a choice like any other; a zoomed grid's menu is zoomed once.
    g.Zoom(2);
    in.finish();
    heard.clear();
    g.iShowPopupMenu(2, 1);
    EXPECT_EQ(asked.checked, 2);
    EXPECT_EQ(asked.minimumWidth, 117);
    EXPECT_EQ(heard.first(), QStringLiteral("PopupMenuAction 2 1 2"));
}

TEST_F(Pickers, AHostThatTakesTheChoiceLeavesTheValue)
{
    popupCell(3, 0, 0);
    g.iDataSource->CellValueAssign(3, 0, 0);
    const std::shared_ptr<OptionList> list = g.iDataSource->CellOptionList(3, 0);
    setPopupMenuPresenter([](const PopupMenuRequest&) { return 1; });
    hostTakes = true;
    g.iShowPopupMenu(3, 0);
    EXPECT_EQ(list->Index, 1);
    in.finish();
    EXPECT_EQ(g.iDataSource->CellValue(3, 0, QVariant()), QVariant(0));
    EXPECT_EQ(heard, QStringList { "PopupMenuAction 3 0 1" });

    // Dismissed: nothing at all; not a popup cell: no menu.
    heard.clear();
    int shown = 0;
    setPopupMenuPresenter([&](const PopupMenuRequest&) {
        ++shown;
        return -1;
    });
    list->Index = 1;
    g.iShowPopupMenu(3, 0);
    g.iShowPopupMenu(4, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(list->Index, 1);
    EXPECT_TRUE(heard.isEmpty());
}

// While the menu is open its rows may move: the choice lands on its own row, or nowhere once it has gone.
TEST_F(Pickers, TheMenuFindsItsRowAgainAfterwards)
{
    popupCell(5, 1, 0);
    const quint32 id = g.iDataSource->RowID(5);
    setPopupMenuPresenter([this](const PopupMenuRequest&) {
        g.iRemoveRow(0);
        return 1;
    });
    g.iShowPopupMenu(5, 1);
    EXPECT_EQ(g.iDataSource->RowByID(id), 4);
    EXPECT_EQ(g.iDataSource->CellValue(4, 1, QVariant()).toLongLong(), 1);
    EXPECT_EQ(heard.first(), QStringLiteral("PopupMenuAction 4 1 1"));

    heard.clear();
    setPopupMenuPresenter([this](const PopupMenuRequest&) {
        g.iRemoveRow(4);
        return 2;
    });
    g.iShowPopupMenu(4, 1);
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(Pickers, CheckAllKeepsDisabledBoxesAndFolders)
{
    tbDataSource& ds = *g.iDataSource;
    ds.AutomaticCheckboxes = true;
    ds.Column(0)->Type = CellTypes::CheckBox;
    ds.Column(0)->HasCheckAllCheckBox = true;
    g.iHierarchical(true);
    g.iAddFolder(QStringList { "folder" });
    const int folder = ds.Count() - 1;
    g.ExpandRow = [this](int) {
        g.iAddRow(QStringList { "a" });
        g.iAddRow(QStringList { "b" });
    };
    g.iRowExpanded(folder, true);
    in.finish();
    ds.CellCheckEnabled(folder + 2, 0, false);
    ds.CellCheckEnabled(1, 0, false);

    QList<CheckboxStates> offered;
    g.CheckAllChecked = [&](int column, CheckboxStates& state) {
        EXPECT_EQ(column, 0);
        offered << state;
        return false;
    };
    g.handle_checkAllCheckbox(0);
    EXPECT_EQ(g.iColumnCheckAllState(0), CheckboxStates::Checked);
    EXPECT_EQ(ds.CellState(0, 0), CheckboxStates::Checked);
    EXPECT_EQ(ds.CellState(1, 0), CheckboxStates::Unchecked); // disabled
    EXPECT_EQ(ds.CellState(folder + 1, 0), CheckboxStates::Checked);
    EXPECT_EQ(ds.CellState(folder + 2, 0), CheckboxStates::Unchecked); // disabled
    EXPECT_EQ(ds.CellState(folder, 0), CheckboxStates::Mixed); // its children differ

    // Mixed and checked both become unchecked.
    g.iColumnCheckAllState(0, CheckboxStates::Mixed);
    g.handle_checkAllCheckbox(0);
    EXPECT_EQ(g.iColumnCheckAllState(0), CheckboxStates::Unchecked);
    EXPECT_EQ(ds.CellState(0, 0), CheckboxStates::Unchecked);
    EXPECT_EQ(offered, (QList<CheckboxStates> { CheckboxStates::Checked, CheckboxStates::Unchecked }));

    // A host that takes the click: nothing changes; one that offers mixed: the header alone.
    g.CheckAllChecked = [](int, CheckboxStates&) { return true; };
    g.handle_checkAllCheckbox(0);
    EXPECT_EQ(g.iColumnCheckAllState(0), CheckboxStates::Unchecked);
    g.CheckAllChecked = [](int, CheckboxStates& state) {
        state = CheckboxStates::Mixed;
        return false;
    };
    g.handle_checkAllCheckbox(0);
    EXPECT_EQ(g.iColumnCheckAllState(0), CheckboxStates::Mixed);
    EXPECT_EQ(ds.CellState(0, 0), CheckboxStates::Unchecked);
}

TEST_F(Pickers, AChosenDateIsStoredAsTheCellsValue)
{
    tbDataSource& ds = *g.iDataSource;
    ds.CellType(2, 3, CellTypes::DateChooser);
    ds.CellValueAssign(2, 3, QDateTime(QDate(1850, 2, 1), QTime(9, 0)));
    QStringList prepared;
    g.prepareDatePicker = [&](int r, int c, QDateTime& minimum, QDateTime& maximum, bool& flag) {
        prepared << QStringLiteral("%1 %2 %3 %4 %5").arg(r).arg(c).arg(minimum.isValid()).arg(maximum.isValid()).arg(flag);
    };
    g.iShowDatePicker(2, 3);
    EXPECT_EQ(prepared, QStringList { "2 3 0 0 0" });
    const std::shared_ptr<TarvoDatePicker> picker = TarvoDatePicker::CurrentPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->SelectedDate(), QDateTime(QDate(1850, 2, 1), QTime(9, 0)));
    // Keys typed in the grid go to the chooser.
    EXPECT_TRUE(in.key(Qt::Key_Right));
    EXPECT_TRUE(in.key(Qt::Key_Return));
    EXPECT_EQ(ds.CellValue(2, 3, QVariant()), QVariant(QDateTime(QDate(1850, 2, 2), QTime(9, 0))));
    in.finish();
    EXPECT_EQ(heard, (QStringList { "Action 2 3", "TextChange 2 3", "Change" }));
    EXPECT_FALSE(g.editing.inPopup);
    EXPECT_FALSE(g.editing.dateChooserCell);
}

// Rows inserted and removed while the date chooser is open, in a random sequence by the grid's
// operations and by the host on the data source: the date chosen goes to the row the chooser was opened
// on, wherever it stands by then, and nowhere once that row has gone. A table of what each row ID holds
// tells where every date went.
TEST_F(Pickers, AChosenDateGoesToTheRowTheChooserWasOpenedOn)
{
    tbDataSource& ds = *g.iDataSource;
    ds.Column(3)->Type = CellTypes::DateChooser;
    const QDateTime first(QDate(2001, 1, 1), QTime(0, 0));
    for (int r = 0; r < ds.Count(); ++r)
        ds.CellValueAssign(r, 3, first.addDays(r));
    QHash<quint32, QVariant> expected;
    for (int r = 0; r < ds.Count(); ++r)
        expected.insert(ds.RowID(r), ds.CellValue(r, 3, QVariant()));
    // The rows that do not hold what the reference says, "row ID: found / expected".
    const auto differences = [&ds, &expected] {
        QStringList found;
        for (int r = 0; r < ds.Count(); ++r) {
            const quint32 id = ds.RowID(r);
            const QVariant value = ds.CellValue(r, 3, QVariant());
            if (!expected.contains(id) || expected.value(id) != value)
                found << QStringLiteral("%1: %2 / %3")
                             .arg(id)
                             .arg(value.toString(), expected.value(id).toString());
        }
        if (ds.Count() != expected.size())
            found << QStringLiteral("%1 rows / %2").arg(ds.Count()).arg(expected.size());
        return found.join(QStringLiteral(", ")).toStdString();
    };
    QRandomGenerator random(7411);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        g.ScrollPositionY(0);
        in.finish();
        const int opened = int(random.bounded(std::min(8, ds.Count())));
        const quint32 id = ds.RowID(opened);
        // As the cell's release opens it (a real click would make the grid's window the active one, which
        // the chooser's window then deactivates on this platform).
        g.iShowDatePicker(opened, 3);
        ASSERT_TRUE(TarvoDatePicker::CurrentPicker());
        ASSERT_EQ(g.editing.dateChooserCell, (Pair { opened, 3 }));
        // The first round: the edited row alone removed; then one to three changes anywhere.
        bool removed = false;
        for (int step = 0, steps = round == 0 ? 1 : 1 + int(random.bounded(3)); step < steps; ++step) {
            const int count = ds.Count();
            const int at = int(random.bounded(count + 1));
            const QDateTime date = first.addYears(10 + round).addDays(step);
            switch (round == 0 ? 4 : random.bounded(5)) {
            case 0:
            case 1:
                g.iInsertRow(at, QStringList { "inserted" }, 0);
                ds.CellValueAssign(ds.LastIndex, 3, date);
                expected.insert(ds.RowID(ds.LastIndex), date);
                break;
            case 2:
                ds.InsertRow(at, QStringList { "by the host" }, 0);
                expected.insert(ds.RowID(ds.LastIndex), QVariant());
                break;
            default: {
                const int edited = ds.RowByID(id);
                const int row = edited >= 0 && (round == 0 || random.bounded(4) == 0)
                    ? edited
                    : int(random.bounded(count));
                removed = removed || ds.RowID(row) == id;
                expected.remove(ds.RowID(row));
                g.iRemoveRow(row);
                break;
            }
            }
        }
        // No events between: the offscreen platform activates the chooser's window once they run, and the
        // grid's window, deactivated, closes the chooser.
        ASSERT_TRUE(TarvoDatePicker::CurrentPicker());
        const QDateTime shown = TarvoDatePicker::CurrentPicker()->SelectedDate();
        // A chooser whose row has gone closes at the grid's next frame, the keys then going to the grid.
        const bool right = in.key(Qt::Key_Right);
        const bool chosen = in.key(Qt::Key_Return);
        if (!removed) {
            EXPECT_TRUE(right);
            EXPECT_TRUE(chosen);
            expected[id] = shown.addDays(1);
        }
        in.finish();
        EXPECT_FALSE(g.editing.dateChooserCell);
        ASSERT_EQ(differences(), "");
    }
}

// However the chooser closes, the keys go to the grid again afterwards.
TEST_F(Pickers, AChooserClosedByAnyPathGivesTheKeysBack)
{
    tbDataSource& ds = *g.iDataSource;
    ds.CellType(2, 3, CellTypes::DateChooser);
    const std::function<void(Pickers&)> closers[] = {
        [](Pickers& t) { t.in.key(Qt::Key_Escape); },
        [](Pickers& t) { t.in.key(Qt::Key_Return); },
        [](Pickers& t) { t.in.click(t.in.cellCenter(6, 0)); },
        [](Pickers& t) { t.g.Event_Deactivated(); },
        [](Pickers&) { TarvoDatePicker::Cancel(); },
    };
    int i = 0;
    for (const auto& close : closers) {
        SCOPED_TRACE(i++);
        g.FocusedCell(Pair { 4, 0 });
        g.setFocus();
        g.iShowDatePicker(2, 3);
        ASSERT_TRUE(g.editing.inPopup);
        close(*this);
        in.finish();
        EXPECT_FALSE(TarvoDatePicker::CurrentPicker());
        g.FocusedCell(Pair { 4, 0 });
        EXPECT_TRUE(in.key(Qt::Key_Down));
        EXPECT_EQ(g.FocusedCell(), (Pair { 5, 0 }));
    }
}

} // namespace
