// Text measuring and cell content sizes: the height of a text wrapped at a width and the width of its
// widest line (Calculate_CellTextHeight, Calculate_CellTextWidth), and the room one cell's content needs
// (iCellTextHeight, iCellTextWidth): its text, plus the check box, the row picture, the hierarchy's
// indentation, the room of popup and date cells and the cell padding beside it.
//
// Sizes are unzoomed content pixels. The measures scale their width and font size by lZoom and divide
// the answer by it; the cell sizes scale once more before calling them, so at a zoom z a cell's text is
// measured at z² its width and size, and brought back by dividing twice.
//
// Reads the data source's cells, rows and columns, settings (padding, fonts, wrap), layoutCache.CBSize
// and lZoom; writes nothing but what Calculate_ColumnWidths refreshes.
#include "Convert.h"
#include "DataSource.h"
#include "FormatDictionary.h"
#include "ListColumn.h"
#include "Picture.h"
#include "TextLayout.h"
#include "Variant.h"
#include "tbTabulonInternals.h"

#include <QHashFunctions>
#include <absl/container/flat_hash_map.h>
#include <climits>
#include <cmath>
#include <optional>

namespace {
// Room beside the text, unzoomed pixels.
constexpr int kCheckBoxGap = 7;
constexpr int kPictureMargin = 2;
constexpr int kIndentForHeight = 15;
constexpr int kIndentForWidth = 12;
constexpr int kPopupRoom = 20;
constexpr int kDateRoom = 30;
// A width and a height no text reaches: measured without a limit.
constexpr double kUnlimited = 9e8;

// The font a cell's text is measured in.
struct CellFont {
    QString name;
    bool bold = false;
    bool italic = false;
    int size = 0;
};

// The cell's format dictionary overrides the font's name, bold and italic (not its size).
void applyFormatOverrides(tbDataSource& source, int row, int dataColumn, CellFont& font)
{
    if (!source.HasCellFormats())
        return;
    const std::shared_ptr<FormatDictionary> format = source.CellFormat(row, dataColumn, false);
    if (!format)
        return;
    font.name = valueText(format->Lookup(QStringLiteral("Font"), font.name));
    font.bold = format->Lookup(QStringLiteral("Bold"), font.bold).toBool();
    font.italic = format->Lookup(QStringLiteral("Italic"), font.italic).toBool();
}

// What both sizes measure: the cell's text in its font, and the room beside it of the check box, the row
// picture (scaled to the cell's height less a margin, its proportions kept) and the hierarchy's
// indentation, indentPerLevel a level, a top-level row counting one.
struct CellContent {
    QString text;
    CellFont font;
    int decorations = 0;
};

// Nothing when the cell has nothing to measure: a row past the end, a plain cell without text, a group
// row.
std::optional<CellContent> contentToMeasure(tbTabulonInternals& e,
    int row,
    int column,
    int dataColumn,
    tbTabulonInternals::CellTypes type,
    int indentPerLevel)
{
    tbDataSource& source = *e.iDataSource;
    CellContent cell;
    cell.font = { e.iCellFont(row, column), e.iCellBold(row, column), e.iCellItalic(row, column),
        e.iCellFontSize(row, column) };
    if (row > source.Count() - 1)
        return std::nullopt;
    cell.text = source.CellText(row, dataColumn);
    if (type == tbTabulonInternals::CellTypes::Default && cell.text.isEmpty())
        return std::nullopt;
    if (e.iRowIsGroup(row))
        return std::nullopt;
    if (type == tbTabulonInternals::CellTypes::CheckBox)
        cell.decorations += e.layoutCache.CBSize + kCheckBoxGap;
    if (dataColumn == 0) {
        if (const std::shared_ptr<Picture> picture = e.iRowPicture(row)) {
            const double scale
                = double(source.CellHeight(row, dataColumn) - kPictureMargin) / picture->Height();
            cell.decorations += truncateToInt(picture->Width() * scale);
        }
        if (e.iHierarchical())
            cell.decorations += (source.RowDepth(row) + 1) * indentPerLevel;
    }
    if (!cell.text.isEmpty())
        applyFormatOverrides(source, row, dataColumn, cell.font);
    return cell;
}
} // namespace

int tbTabulonInternals::Calculate_CellTextHeight(
    const QString& text, int width, const QString& fontName, bool bold, bool italic, int fontSize)
{
    const double scaledWidth = double(truncateToInteger(width * lZoom));
    const double scaledSize = double(truncateToInteger(fontSize * lZoom));
    if (!layoutCache.columnWidthsHeld)
        Calculate_ColumnWidths();
    const auto font = TextLayout::textFont(fontName, scaledSize, bold, italic);
    // Most cells hold a line that fits: no need to lay it out (printing measures every cell).
    if (!text.isEmpty() && fitsOnOneLine(*font, text, scaledWidth))
        return truncateToInt(std::ceil(font->oneLineHeight) / lZoom);
    // A short text laid out lately in that font at that width is not laid out again: the headings of a grid
    // of thousands of columns are measured several times as its layout settles after each zoom step (the
    // heading's height, the scroll bar's room), each a layout where they do not fit on one line. A font
    // resolved anew (the application's changed) has another id. Long texts are not kept: the few bytes
    // of a measure would hold a whole text that its cell may since have let go of.
    struct Measured {
        quint64 font = 0;
        double width = 0;
        QString text;
        bool operator==(const Measured&) const = default;
    };
    struct MeasuredHash {
        std::size_t operator()(const Measured& m) const { return qHashMulti(0, m.font, m.width, m.text); }
    };
    constexpr qsizetype kLongestKept = 256;
    thread_local absl::flat_hash_map<Measured, double, MeasuredHash> measured;
    if (text.size() > kLongestKept) {
        const QSizeF size = TextLayout::suggestFrameSize(text, font, scaledWidth, kUnlimited);
        return truncateToInt(std::ceil(size.height()) / lZoom);
    }
    Measured key { font->id, scaledWidth, text };
    if (const auto it = measured.find(key); it != measured.end())
        return truncateToInt(std::ceil(it->second) / lZoom);
    const double height = TextLayout::suggestFrameSize(text, font, scaledWidth, kUnlimited).height();
    // Bounded: the measures of one grid's layout are what recur.
    if (measured.size() >= 8192)
        measured.clear();
    measured.emplace(std::move(key), height);
    return truncateToInt(std::ceil(height) / lZoom);
}

int tbTabulonInternals::Calculate_CellTextWidth(
    const QString& text, const QString& fontName, bool bold, bool italic, int fontSize)
{
    const double scaledSize = double(truncateToInteger(fontSize * lZoom));
    const auto font = TextLayout::textFont(fontName, scaledSize, bold, italic);
    const QSizeF size = TextLayout::suggestFrameSize(text, font, kUnlimited, kUnlimited);
    return truncateToInt(std::ceil(size.width()) / lZoom);
}

int tbTabulonInternals::Calculate_CellTextFittingRange(
    const QString&, int, int, const QString&, bool, bool, int)
{
    return 0;
}

int tbTabulonInternals::Calculate_LineTextFittingRange(
    const QString&, int, int, const QString&, bool, bool, int)
{
    return 0;
}

int tbTabulonInternals::iCellTextHeight(int row, int column, int width)
{
    int dataColumn = column;
    mapColumn(dataColumn);
    const CellTypes type = iDataSource->CellType(row, dataColumn);
    if (type == CellTypes::PopupMenu || type == CellTypes::Progress)
        return truncateToInt(iDefaultRowHeight());
    std::optional<CellContent> cell
        = contentToMeasure(*this, row, column, dataColumn, type, kIndentForHeight);
    if (!cell)
        return -1;
    const int padding = settings.miCellPadding;
    const double room
        = width >= 0 ? width : double(mColumnWidth(dataColumn)) - 2 * enginestate::textInset(padding);
    const int available = truncateToInt((room - cell->decorations) * lZoom);
    if (output.onPaper) {
        const double size = cell->font.size > 0 ? cell->font.size : SystemFontSize();
        cell->text = textAPageShows(cell->text, room - cell->decorations, size);
    }
    double textHeight = 0;
    if (!cell->text.isEmpty())
        textHeight = Calculate_CellTextHeight(cell->text, available, cell->font.name, cell->font.bold,
            cell->font.italic, truncateToInt(cell->font.size * lZoom));
    return truncateToInt(textHeight / lZoom + 2 * padding + 1);
}

int tbTabulonInternals::iCellTextWidth(int row, int column)
{
    int dataColumn = column;
    mapColumn(dataColumn);
    const CellTypes type = iDataSource->CellType(row, dataColumn);
    if (type == CellTypes::Progress)
        return -1;
    const std::optional<CellContent> cell
        = contentToMeasure(*this, row, column, dataColumn, type, kIndentForWidth);
    if (!cell)
        return -1;
    const int padding = settings.miCellPadding;
    // The room the text is drawn in lies inside the margins.
    double extra = 2 * enginestate::textInset(padding) + cell->decorations;
    if (type == CellTypes::PopupMenu)
        extra += kPopupRoom;
    else if (type == CellTypes::DateChooser)
        extra += kDateRoom;
    extra = double(truncateToInteger(extra * lZoom));
    if (!cell->text.isEmpty())
        extra += Calculate_CellTextWidth(cell->text, cell->font.name, cell->font.bold, cell->font.italic,
            truncateToInt(cell->font.size * lZoom));
    const double limit = Calculate_ColumnMaxWidth(dataColumn, Width());
    return truncateToInt(std::min(limit, extra / lZoom + 2 * padding + 1));
}
