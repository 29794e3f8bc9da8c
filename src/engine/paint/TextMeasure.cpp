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

#include <climits>
#include <cmath>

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

// A Double assigned to an Integer, kept in an int's range.
int toInteger(double value)
{
    return int(std::clamp<qint64>(truncateToInteger(value), INT_MIN, INT_MAX));
}

// The font a cell's text is measured in.
struct CellFont {
    QString name;
    bool bold = false;
    bool italic = false;
    int size = 0;
};
} // namespace

// Stand-in for the model-access family's members, with their rules, until they are built.
namespace {
// FIXME(engine): model — iCellBold, iCellItalic, iCellFontSize and iCellFont (public columns).
CellFont cellFontStandIn(tbTabulonInternals& e, int row, int column)
{
    int dataColumn = column;
    e.mapColumn(dataColumn);
    tbDataSource& source = *e.iDataSource;
    CellFont font;
    font.bold = source.CellBold(row, dataColumn) || e.settings.mTextBold;
    font.italic = source.CellItalic(row, dataColumn) || e.settings.mTextItalic;
    font.size = source.CellFontSize(row, dataColumn);
    if (font.size == 0)
        font.size = toInteger(e.settings.mFontSize);
    font.name = source.CellFont(row, dataColumn);
    if (font.name.isEmpty())
        font.name = e.settings.mTextFont;
    return font;
}
} // namespace

namespace {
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

// The width of the row picture scaled to the cell's height less the margin, its proportions kept.
int pictureRoom(const Picture& picture, int cellHeight)
{
    return toInteger(picture.Width() * (double(cellHeight - kPictureMargin) / picture.Height()));
}
} // namespace

int tbTabulonInternals::Calculate_CellTextHeight(
    const QString& text, int width, const QString& fontName, bool bold, bool italic, int fontSize)
{
    const double scaledWidth = double(truncateToInteger(width * lZoom));
    const double scaledSize = double(truncateToInteger(fontSize * lZoom));
    Calculate_ColumnWidths();
    const auto font = TextLayout::textFont(fontName, scaledSize, bold, italic);
    const QSizeF size = TextLayout::suggestFrameSize(text, font, scaledWidth, kUnlimited);
    return toInteger(std::ceil(size.height()) / lZoom);
}

int tbTabulonInternals::Calculate_CellTextWidth(
    const QString& text, const QString& fontName, bool bold, bool italic, int fontSize)
{
    const double scaledSize = double(truncateToInteger(fontSize * lZoom));
    const auto font = TextLayout::textFont(fontName, scaledSize, bold, italic);
    const QSizeF size = TextLayout::suggestFrameSize(text, font, kUnlimited, kUnlimited);
    return toInteger(std::ceil(size.width()) / lZoom);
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
    tbDataSource& source = *iDataSource;
    int dataColumn = column;
    mapColumn(dataColumn);
    const CellTypes type = source.CellType(row, dataColumn);
    if (type == CellTypes::PopupMenu || type == CellTypes::Progress)
        return toInteger(iDefaultRowHeight());
    CellFont font = cellFontStandIn(*this, row, column);
    if (row > source.Count() - 1)
        return -1;
    const QString text = source.CellText(row, dataColumn);
    if (type == CellTypes::Default && text.isEmpty())
        return -1;
    if (source.isGroup(row)) // FIXME(engine): model — iRowIsGroup.
        return -1;

    const int padding = settings.miCellPadding;
    double available = double(source.Column(dataColumn)->WidthActual) - 2 * padding;
    if (width >= 0)
        available = width;
    // FIXME(engine): model — iRowPicture.
    const std::shared_ptr<Picture> picture = dataColumn == 0 ? source.RowPicture(row) : nullptr;
    if (type == CellTypes::CheckBox)
        available -= layoutCache.CBSize + kCheckBoxGap;
    if (picture)
        available -= pictureRoom(*picture, source.CellHeight(row, dataColumn));
    if (dataColumn == 0 && source.iHierarchical()) // FIXME(engine): lifecycle — iHierarchical.
        available -= (double(source.RowDepth(row)) + 1) * kIndentForHeight;
    available = double(truncateToInteger(available * lZoom));
    font.size = toInteger(font.size * lZoom);

    double textHeight = 0;
    if (!text.isEmpty()) {
        applyFormatOverrides(source, row, dataColumn, font);
        textHeight = Calculate_CellTextHeight(
            text, toInteger(available), font.name, font.bold, font.italic, font.size);
    }
    return toInteger(textHeight / lZoom + 2 * padding + 1);
}

int tbTabulonInternals::iCellTextWidth(int row, int column)
{
    tbDataSource& source = *iDataSource;
    int dataColumn = column;
    mapColumn(dataColumn);
    const CellTypes type = source.CellType(row, dataColumn);
    if (type == CellTypes::Progress)
        return -1;
    CellFont font = cellFontStandIn(*this, row, column);
    if (row > source.Count() - 1)
        return -1;
    const QString text = source.CellText(row, dataColumn);
    if (type == CellTypes::Default && text.isEmpty())
        return -1;
    if (source.isGroup(row)) // FIXME(engine): model — iRowIsGroup.
        return -1;

    const int padding = settings.miCellPadding;
    double extra = 2 * padding;
    if (type == CellTypes::PopupMenu)
        extra += kPopupRoom;
    else if (type == CellTypes::DateChooser)
        extra += kDateRoom;
    // FIXME(engine): model — iRowPicture.
    const std::shared_ptr<Picture> picture = dataColumn == 0 ? source.RowPicture(row) : nullptr;
    if (type == CellTypes::CheckBox)
        extra += layoutCache.CBSize + kCheckBoxGap;
    if (picture)
        extra += pictureRoom(*picture, source.CellHeight(row, dataColumn));
    if (dataColumn == 0 && source.iHierarchical()) // FIXME(engine): lifecycle — iHierarchical.
        extra += (double(source.RowDepth(row)) + 1) * kIndentForWidth;
    extra = double(truncateToInteger(extra * lZoom));
    font.size = toInteger(font.size * lZoom);

    if (!text.isEmpty()) {
        applyFormatOverrides(source, row, dataColumn, font);
        extra += Calculate_CellTextWidth(text, font.name, font.bold, font.italic, font.size);
    }
    const double limit = Calculate_ColumnMaxWidth(column, Width());
    return toInteger(std::min(limit, extra / lZoom + 2 * padding + 1));
}
