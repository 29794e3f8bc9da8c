// The cell type of the chosen column. The popup's eleven items stand for types 0 to 5, then 5 again
// (popups of strings), 6, 9 (the empty item), 7 and 8; the popup items with sample data fill every row.
//
// The loading pass selects the item whose index is the column's type value, and writes nothing. An item
// applies only while its index differs from the column's type value (so "DateChooser", index 7, does
// nothing on a column of type 7): the comparison is of the index and the value, as it is.
#include "DesktopPopupMenu.h"
#include "OptionList.h"
#include "OptionPane.h"
#include "Tabulon.h"

#include <QDateTime>

using TarvoTabulon::OptionList;
using TarvoTabulon::Tabulon;

namespace {
// 6 to 15 capital letters; the selected one is never the last.
std::shared_ptr<OptionList> randomLetters()
{
    QStringList letters;
    for (int j = 0; !(j > 5 + 10 * randomUnit()); ++j)
        letters << QString(QChar(char16_t(65 + int(26 * randomUnit()))));
    const qint64 last = letters.size() - 1;
    return std::make_shared<OptionList>(qint64(double(last) * randomUnit()), letters);
}

void fillRandomDates(Tabulon& g, int column)
{
    for (int row = 0; row <= g.RowCount() - 1; ++row) {
        const qint64 seconds = QDateTime::currentSecsSinceEpoch() - qint64(randomUnit() * 1e9);
        g.Cell(row, column, QDateTime::fromSecsSinceEpoch(seconds));
    }
}
} // namespace

void OptionPane::ColType_Opening()
{
    ColType->InitialValue(QStringLiteral("Default\nNormal\nCheckBox\nEditable\nProgress\nPopup "
                                         "(boolean)\nPopup (strings)\nDateChooser\n\nIndex\nPassword"));
    ColType->SelectedRowIndex(-1);
}

bool OptionPane::ColType_MouseDown()
{
    ColType->SelectedRowIndex(-1);
    return false;
}

void OptionPane::ColType_SelectionChanged()
{
    const int c = colSelect->SelectedRowIndex();
    Tabulon& g = TheView();
    // A column the list still offers but the grid no longer has is left alone.
    if (!editedColumn(g))
        return;
    const int k = ColType->SelectedRowIndex();
    if (qint64(g.ColumnTypeAt(c)) == k || k < 0)
        return;
    if (k < 5) {
        g.ColumnTypeAt(c, Tabulon::CellTypes(k));
        g.ColumnOptionListAt(c, nullptr);
        return;
    }
    switch (k) {
    case 5:
        g.ColumnTagAt(c, QVariant::fromValue(std::make_shared<OptionList>(true)));
        break;
    case 6:
        g.ColumnTypeAt(c, Tabulon::CellTypes::PopupMenu);
        for (int row = 0; row <= g.RowCount() - 1; ++row)
            g.CellOptionListAt(row, c, randomLetters());
        break;
    case 7:
        g.ColumnTypeAt(c, Tabulon::CellTypes(6));
        fillRandomDates(g, c);
        break;
    case 8:
        g.ColumnTypeAt(c, Tabulon::CellTypes(9));
        fillRandomDates(g, c);
        break;
    case 9:
        g.ColumnTypeAt(c, Tabulon::CellTypes(7));
        break;
    case 10:
        g.ColumnTypeAt(c, Tabulon::CellTypes(8));
        break;
    default:
        break;
    }
    g.InvalidateAllCells();
}
