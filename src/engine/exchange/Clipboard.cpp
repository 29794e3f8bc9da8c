// The selection as text, copy and cut, and the private payload of rows and cells.
//
// The clipboard's text format: one line per output row, joined by mCopyLineBreak with nothing after
// the last; one field per column, joined by mCopyDelimiter; no headings. A field that would break the
// format when read back (it holds the delimiter, a tab, a CR or LF, the line break, or starts with a
// double quote) is quoted as spreadsheets quote it: in double quotes, with each quote doubled. Paste
// (Paste.cpp) reads that text back. A field's text follows the cell's effective type and the mode:
//   row selection   every column of each selected row (hidden columns too); a date cell its value's
//                   plain text, "null" without one; a check box what it shows (below); a popup its
//                   chosen option's text; a number in the default locale's form (localNumberText);
//                   any other cell its value's plain text, else its display text.
//   cell selection  the bounding box of the selected cells, in data-source columns; an unselected cell
//                   (a hidden row's or column's too) is an empty field; a date cell its SQL date; a
//                   check box as above; any other cell its display text.
// A check box shows its text, or without one its state: "True", "False", or nothing when mixed.
// Along with the text, copy and cut put the grid's own text (kGridTextType: the same fields, tabs and
// CR LF whatever the copy delimiter, a check box as its text, ":" and its state number) and the payload
// that drags between grids carry (rowsPayload, cellsPayload), so that a paste into another grid reads
// every field and keeps the values' types and the boxes' states.
//
// Reads: the selection, the cells, mCellSelectionMode, mCopyDelimiter, mCopyLineBreak. Cut writes the
// cells and removes rows through iRemoveRow, so that focus, edit, containers and check states follow.
#include "Clipboard.h"
#include "DataSource.h"
#include "Exceptions.h"
#include "Format.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Pair.h"
#include "Thread.h"
#include "Variant.h"
#include "XmlQuery.h"
#include "exchange/ExchangePayload.h"
#include "exchange/PasteText.h"
#include "tbTabulonInternals.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <map>

namespace {
using CellTypes = tbTabulonInternals::CellTypes;

// A plain decimal number of at most ten digits, as a payload writes rows and columns.
std::optional<int> plainNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - '0');
    }
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}
} // namespace

// ---- Selection as text ----

namespace {
using CheckboxStates = tbTabulonInternals::CheckboxStates;

// How a text of the selection is written: its separators, and whether a check box gives what it
// shows (plain text) or its text and state (the grid's own text).
struct SelectionTextForm {
    QString delimiter;
    QString lineBreak;
    bool checkBoxState = false;
};

QString checkBoxField(tbTabulonInternals& grid, int row, int column, bool withState)
{
    const QString text = grid.iCell(row, column);
    const CheckboxStates state = grid.iCellState(row, column);
    if (withState)
        return text + QLatin1Char(':') + QString::number(int(state));
    if (!text.isEmpty())
        return text;
    // A box without text shows its state alone, which a spreadsheet takes as a truth value.
    return state == CheckboxStates::Mixed ? QString() : valueText(state == CheckboxStates::Checked);
}

QString selectionText(tbTabulonInternals& grid, const SelectionTextForm& form)
{
    tbDataSource& source = grid.requireDataSource();
    QStringList lines;
    QStringList fields;
    if (!grid.iCellSelectionMode()) {
        QList<int> rows = source.SelectedRows(false);
        std::sort(rows.begin(), rows.end());
        lines.reserve(rows.size());
        for (const int row : rows) {
            fields.clear();
            for (int column = 0; column < grid.iColumnCount(); ++column) {
                QString field;
                switch (grid.iCellType(row, column)) {
                case CellTypes::DateChooser:
                    field = valueText(grid.iCellValue(row, column, QStringLiteral("null")));
                    break;
                case CellTypes::CheckBox:
                    field = checkBoxField(grid, row, column, form.checkBoxState);
                    break;
                case CellTypes::PopupMenu: {
                    const std::shared_ptr<TarvoTabulon::OptionList> options
                        = grid.iCellOptionList(row, column);
                    field = options ? options->StringValue() : grid.iCell(row, column);
                    break;
                }
                default: {
                    // Numbers as the locale writes them, which is how paste and spreadsheets read them.
                    const QVariant value = grid.iCellValue(row, column, QVariant());
                    field = isNil(value) ? grid.iCell(row, column) : pastetext::localNumberText(value);
                }
                }
                fields << pastetext::quotedField(field, form.delimiter, form.lineBreak);
            }
            lines << fields.join(form.delimiter);
        }
        return lines.join(form.lineBreak);
    }

    const QList<Pair> cells = grid.iSelectedCells();
    if (cells.isEmpty())
        return {};
    qint64 top = source.Count() - 1, left = source.ColumnCount() - 1, bottom = 0, right = 0;
    for (const Pair& cell : cells) {
        top = std::min(top, cell.Left);
        bottom = std::max(bottom, cell.Left);
        left = std::min(left, cell.Right);
        right = std::max(right, cell.Right);
    }
    // Each field is read from the cell its selection test asked about: the box is in data-source
    // columns, the accessors take public ones.
    for (qint64 row = top; row <= bottom; ++row) {
        fields.clear();
        for (qint64 c = left; c <= right; ++c) {
            int column = int(c);
            grid.mapColumnGet(column);
            const int r = int(row);
            QString field;
            if (grid.iSelected(r, column)) {
                switch (grid.iCellType(r, column)) {
                case CellTypes::DateChooser: {
                    const QVariant value = grid.iCellValue(r, column, QVariant());
                    const ValueKind kind = valueKind(value);
                    if (kind == ValueKind::Date || kind == ValueKind::DateTime)
                        field = SQLDate(kind == ValueKind::Date ? value.toDate() : value.toDateTime().date());
                    else
                        field = valueText(value);
                    break;
                }
                case CellTypes::CheckBox:
                    field = checkBoxField(grid, r, column, form.checkBoxState);
                    break;
                default:
                    field = grid.iCell(r, column);
                }
            }
            fields << pastetext::quotedField(field, form.delimiter, form.lineBreak);
        }
        lines << fields.join(form.delimiter);
    }
    return lines.join(form.lineBreak);
}
} // namespace

QString tbTabulonInternals::iSelectionAsText()
{
    return selectionText(*this, { settings.mCopyDelimiter, settings.mCopyLineBreak, false });
}

// ---- Copy and cut ----

namespace {
// The selection's text and the payload of the same rows or cells, on the clipboard together.
void putOnClipboard(tbTabulonInternals& grid, const QString& text)
{
    Clipboard clipboard;
    if (!text.isEmpty()) {
        // The grid's own text beside the plain one: whatever the copy delimiter, another grid reads
        // its fields back, and a check box's state with them.
        clipboard.AddRawData(tbTabulonInternals::kGridTextType,
            selectionText(grid, { QStringLiteral("\t"), QStringLiteral("\r\n"), true }).toUtf8());
        if (grid.iCellSelectionMode()) {
            clipboard.AddRawData(tbTabulonInternals::kCellsPayloadType, grid.cellsPayload(grid.iSelectedCells()));
        } else {
            QList<int> rows = grid.requireDataSource().SelectedRows(false);
            std::sort(rows.begin(), rows.end());
            clipboard.AddRawData(tbTabulonInternals::kRowsPayloadType, grid.rowsPayload(rows));
        }
    }
    clipboard.Text(text);
}
} // namespace

void tbTabulonInternals::iCopy()
{
    putOnClipboard(*this, iSelectionAsText());
}

void tbTabulonInternals::iCut()
{
    const QString text = iSelectionAsText();
    if (text.isEmpty())
        return;
    putOnClipboard(*this, text);
    beginWrite();
    tbDataSource& source = requireDataSource();
    // Rows are removed by ID, the lowest last: a removal moves the rows below it, and a cooperative
    // thread may change the rows between steps.
    std::vector<std::pair<int, quint32>> doomed; // (row when marked, ID)
    if (!settings.mCellSelectionMode) {
        for (const int row : source.SelectedRows(false))
            doomed.emplace_back(row, source.RowID(row));
    } else {
        std::map<int, int> selectedInRow;
        for (const Pair& cell : iSelectedCells()) {
            const int row = int(cell.Left);
            source.CellValueAssign(row, int(cell.Right), QString());
            iInvalidateRow(row);
            ++selectedInRow[row];
        }
        const int columns = source.ColumnCount();
        for (const auto& [row, count] : selectedInRow) {
            if (count == columns)
                doomed.emplace_back(row, source.RowID(row));
        }
    }
    std::sort(doomed.begin(), doomed.end(), std::greater<>());
    for (const auto& [marked, id] : doomed) {
        if (const int row = source.RowByID(id); row >= 0)
            iRemoveRow(row);
        yieldAtLoopPoint();
    }
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    Refresh(false);
}

// ---- The payload of rows and cells ----

QByteArray tbTabulonInternals::rowsPayload(const QList<int>& rows)
{
    return requireDataSource().toXMLText(rows, false, false, true, false);
}

QByteArray tbTabulonInternals::cellsPayload(const QList<Pair>& cells)
{
    return requireDataSource().toXMLText(cells);
}

CellsPayload readCellsPayload(const QByteArray& text, int lastRow, int lastColumn)
{
    CellsPayload payload;
    payload.document = xmlDocumentFromText(text);
    const QDomElement root = payload.document.documentElement();
    if (root.tagName() != QLatin1String("Cell"))
        throw XmlException(QStringLiteral("The cells payload has no \"Cell\" root"));
    for (QDomElement element = root.firstChildElement(QStringLiteral("Cell")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("Cell"))) {
        const std::optional<int> row = plainNumber(element.attribute(QStringLiteral("row")));
        const std::optional<int> column = plainNumber(element.attribute(QStringLiteral("column")));
        if (!row || !column || *row > lastRow || *column > lastColumn)
            throw XmlException(QStringLiteral("A cell of the cells payload has no row and column within the table"));
        payload.cells.append({ *row, *column, element });
    }
    return payload;
}

std::shared_ptr<tbDataSource> readRowsPayload(const QByteArray& text, int columns)
{
    auto table = std::make_shared<tbDataSource>();
    table->ColumnCount(std::max(columns, 0));
    table->fromXMLTextRowsOnly(text, -1);
    return table;
}
