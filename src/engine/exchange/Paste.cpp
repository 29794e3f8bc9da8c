// Paste: the clipboard's text laid over the grid's cells.
//
// The text is the grid's own text when another grid (or this one) copied (kGridTextType), else the
// clipboard's plain text, read as lines of tab-separated fields (PasteText.h) whatever mCopyDelimiter
// and mCopyLineBreak say: the grid's own text has tabs and CR LF whatever they were. Line i goes to
// row anchor + i, field j to column anchor + j, in data-source columns (the columns as they stand on
// screen); events and the cell operations get the public column. The anchor and whether the whole
// block is written:
//   rows,  nothing selected       the first row to be appended, column 0; whole block
//   rows,  one row selected       that row, column 0; whole block
//   rows,  several rows           the lowest, column 0; only selected rows take fields
//   cells, one cell selected      that cell; whole block
//   cells, none or several        the smallest selected row and, apart, the smallest selected column
//                                 (both from the last row and column); only selected cells take fields
// A whole block appends the rows its lines need past the last row, at once; a masked block never adds
// a row. Fields past the last column are dropped.
//
// A field becomes a value by its target cell's type: a date cell a DateTime (an empty field or "null",
// which copy writes for a date cell without a value, clears it; text that reads as no date is kept as
// text); a check box, in the grid's own text, its text and the state after the last colon, in plain
// text "true" or "false" its state and any other text its text; a popup cell chooses the option of
// that text, or without an option list of its own or its column's keeps the text; any other cell by its
// column's VarType: a number of the column's kind (read in the default locale first, PasteText.h), a
// Boolean, or the text. Nothing is lost: a field that converts to nothing is stored as its text. A
// popup cell whose list has no option of the field's text keeps its choice: that field is not written
// (no CellTextChange, not selected afterwards).
//
// When the clipboard also holds the payload another grid copied (Clipboard.cpp) and its rows or cells
// have the shape of the text, field for field, the payload's typed values are taken instead of the
// text's (a popup still chooses by text; a check box takes its state from the text).
//
// Reads the clipboard and the selection; writes cells, check states and rows, then the selection.
#include "Clipboard.h"
#include "Convert.h"
#include "DataSource.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "Variant.h"
#include "exchange/ExchangePayload.h"
#include "exchange/PasteText.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <climits>

namespace {
using CellTypes = tbTabulonInternals::CellTypes;

// The typed values of a payload laid out as the text's block: line i, field j at row i, column j.
struct TypedBlock {
    std::shared_ptr<tbDataSource> table;
    // Cells payload: which block cells it holds, line by line (the others are unselected cells, empty
    // fields of the text). Empty for a rows payload, which holds every cell of its columns.
    std::vector<bool> present;
    qsizetype width = 0;

    const QVariant* at(qsizetype line, qsizetype field, QVariant& holder) const
    {
        if (!table || line >= table->Count())
            return nullptr;
        if (present.empty() ? field >= table->ColumnCount() : !present[std::size_t(line * width + field)])
            return nullptr;
        holder = table->CellValue(int(line), int(field), QVariant());
        return &holder;
    }
};

// The payload on the clipboard as a block of the text's shape; none when there is none, it does not
// read, or its shape differs from the text's (another program replaced the text, or a subclass wrote
// the selection's text its own way).
TypedBlock typedBlockOf(const Clipboard& clipboard, const pastetext::Shape& shape)
{
    TypedBlock block;
    if (shape.lines == 0 || shape.lines > INT_MAX || shape.widest > INT_MAX)
        return block;
    try {
        if (clipboard.RawDataAvailable(tbTabulonInternals::kRowsPayloadType)) {
            std::shared_ptr<tbDataSource> table = readRowsPayload(
                clipboard.RawData(tbTabulonInternals::kRowsPayloadType), int(shape.widest));
            // Every row of the payload has every column: the text's lines must all have as many fields.
            if (table->Count() == shape.lines && shape.narrowest == shape.widest)
                block.table = std::move(table);
            return block;
        }
        if (!clipboard.RawDataAvailable(tbTabulonInternals::kCellsPayloadType) || shape.narrowest != shape.widest)
            return block;
        const CellsPayload payload
            = readCellsPayload(clipboard.RawData(tbTabulonInternals::kCellsPayloadType), INT_MAX, INT_MAX);
        if (payload.cells.isEmpty())
            return block;
        qint64 top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
        for (const PayloadCell& cell : payload.cells) {
            top = std::min<qint64>(top, cell.row);
            bottom = std::max<qint64>(bottom, cell.row);
            left = std::min<qint64>(left, cell.column);
            right = std::max<qint64>(right, cell.column);
        }
        if (bottom - top + 1 != shape.lines || right - left + 1 != shape.widest)
            return block;
        auto table = std::make_shared<tbDataSource>();
        table->ColumnCount(int(shape.widest));
        table->Count(true, int(shape.lines));
        block.width = shape.widest;
        block.present.assign(std::size_t(shape.lines * shape.widest), false);
        for (const PayloadCell& cell : payload.cells) {
            const int line = int(cell.row - top), field = int(cell.column - left);
            table->CellFromXML(cell.element, line, field);
            block.present[std::size_t(line * shape.widest + field)] = true;
        }
        block.table = std::move(table);
    } catch (const XmlException&) {
        block = {};
    }
    return block;
}

bool isNumberKind(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Integer:
    case ValueKind::Int64:
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Currency:
        return true;
    default:
        return false;
    }
}

// A run of written cells in one row: data-source columns first ... last.
struct WrittenRun {
    int row;
    int first;
    int last;
};
} // namespace

// The value a pasted field gives the cell (row, public column), and the check state it sets, if any.
// typed: the payload's value for the field, when there is one; gridText: the field comes from the
// grid's own text. False when the cell refused the field (a popup's list has no option of its text).
static bool storePastedField(
    tbTabulonInternals& grid, int row, int column, const QString& text, const QVariant* typed, bool gridText)
{
    QVariant value;
    std::optional<tbTabulonInternals::CheckboxStates> state;
    const CellTypes type = grid.iCellType(row, column);
    switch (type) {
    case CellTypes::DateChooser: {
        const ValueKind kind = typed ? valueKind(*typed) : ValueKind::String;
        if (kind == ValueKind::Nil || kind == ValueKind::Date || kind == ValueKind::DateTime) {
            value = *typed;
            break;
        }
        const QString source = typed ? valueText(*typed) : text;
        if (source.isEmpty() || source.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            value = QVariant();
        else if (const std::optional<QDateTime> dateTime = pastetext::readDateTime(source))
            value = *dateTime;
        else
            value = typed ? *typed : QVariant(text);
        break;
    }
    case CellTypes::CheckBox: {
        const pastetext::CheckBoxField field
            = gridText ? pastetext::readCheckBox(text) : pastetext::readShownCheckBox(text);
        if (typed) {
            // A Boolean stored in a box would become its state: the text it showed is kept instead.
            value = valueKind(*typed) == ValueKind::Boolean ? QVariant(valueText(*typed)) : *typed;
        } else if (!field.text.isEmpty()) {
            value = field.text;
        }
        state = field.state;
        break;
    }
    case CellTypes::PopupMenu:
        value = text;
        break;
    default: {
        const std::shared_ptr<TarvoTabulon::ListColumn> settings = grid.iColumn(column);
        const ValueKind kind = settings ? ValueKind(settings->VarType) : ValueKind(-1);
        const ValueKind typedKind = typed ? valueKind(*typed) : ValueKind::String;
        if (isNumberKind(kind)) {
            if (typed && (typedKind == ValueKind::Nil || isNumberKind(typedKind))) {
                value = *typed;
            } else {
                const QString source = typed ? valueText(*typed) : text;
                const std::optional<QVariant> number = pastetext::readLocalNumber(source, kind);
                value = number ? *number : (typed ? *typed : QVariant(text));
            }
        } else if (kind == ValueKind::Boolean) {
            if (typed && (typedKind == ValueKind::Nil || typedKind == ValueKind::Boolean))
                value = *typed;
            else
                value = pastetext::readBoolean(typed ? valueText(*typed) : text);
        } else {
            value = typed ? *typed : QVariant(text);
        }
    }
    }
    grid.iCell(row, column, true, value);
    if (state)
        grid.iCellState(row, column, true, *state);
    return type != CellTypes::PopupMenu || textEquals(grid.iCell(row, column), text);
}

void tbTabulonInternals::iPaste()
{
    beginWrite();
    requireDataSource();
    // The cells' events may close the grid or give it another table: the paste stops where it is.
    HostCalls host(*this);
    tbDataSource& source = host.table();
    const Clipboard clipboard;
    const bool gridText = clipboard.RawDataAvailable(kGridTextType);
    const QString text = gridText ? QString::fromUtf8(clipboard.RawData(kGridTextType))
        : clipboard.TextAvailable()  ? clipboard.Text()
                                     : QString();
    const pastetext::Shape shape = pastetext::measure(text);
    if (shape.lines == 0)
        return;
    const TypedBlock typed = typedBlockOf(clipboard, shape);

    // The anchor, in data-source columns, and whether the whole block is written.
    const bool cellMode = settings.mCellSelectionMode;
    qint64 anchorRow = 0, anchorColumn = 0;
    bool wholeBlock = false;
    if (!cellMode) {
        QList<int> rows = source.SelectedRows(false);
        wholeBlock = rows.size() <= 1;
        anchorRow = rows.isEmpty() ? source.Count() : *std::min_element(rows.begin(), rows.end());
    } else {
        const QList<Pair> cells = iSelectedCells();
        wholeBlock = cells.size() == 1;
        anchorRow = source.Count() - 1;
        anchorColumn = source.ColumnCount() - 1;
        for (const Pair& cell : cells) {
            anchorRow = std::min(anchorRow, cell.Left);
            anchorColumn = std::min(anchorColumn, cell.Right);
        }
    }
    const auto publicColumn = [this](qint64 c) {
        int column = int(c);
        mapColumnGet(column);
        return column;
    };

    // The rows a whole block runs past the last row, added in one go.
    if (wholeBlock) {
        const qint64 missing = std::min<qint64>(anchorRow + shape.lines, INT_MAX) - source.Count();
        if (missing > 0)
            iAddRows(QVariantList(missing), {});
    }

    std::vector<WrittenRun> written;
    std::vector<QString> fields;
    pastetext::Reader reader(text);
    QVariant holder;
    for (qint64 line = 0; !host.ended() && reader.next(fields); ++line) {
        const qint64 r = anchorRow + line;
        if (r > source.Count() - 1)
            continue;
        const int row = int(r);
        const bool rowTakes = wholeBlock || cellMode || iSelected(row);
        for (qsizetype field = 0; rowTakes && field < qsizetype(fields.size()); ++field) {
            const qint64 c = anchorColumn + field;
            if (c > source.ColumnCount() - 1)
                break;
            const int column = publicColumn(c);
            if (!wholeBlock && cellMode && !iSelected(row, column))
                continue;
            if (!storePastedField(
                    *this, row, column, fields[std::size_t(field)], typed.at(line, field, holder), gridText))
                continue;
            if (!written.empty() && written.back().row == row && written.back().last == c - 1)
                written.back().last = int(c);
            else
                written.push_back({ row, int(c), int(c) });
            host.call([&] { CellTextChange(row, column); });
            if (host.ended())
                break;
        }
        if (!host.ended())
            iInvalidateRow(row);
    }
    if (written.empty() || host.ended())
        return;

    // The written cells, or their rows, become the selection; under single selection that is the last.
    iClearSelections(false);
    const bool single = settings.mSelectionType == RowSelectionTypes::Single;
    const std::size_t from = single ? written.size() - 1 : 0;
    for (std::size_t k = from; k < written.size(); ++k) {
        const WrittenRun& run = written[k];
        if (host.ended())
            return;
        if (!cellMode) {
            iSelected(run.row, true);
            continue;
        }
        for (int c = single ? run.last : run.first; c <= run.last && !host.ended(); ++c)
            iSelected(run.row, publicColumn(c), true);
    }
}
