// Reading table documents: what a document says, read into plain values and checked whole before the
// table changes (tbDataSource::commitTable applies it). Two readers fill it: one from a DOM document
// (Xml.cpp), one straight from text (XmlTextRead.cpp); both follow the same rules and the same
// conversions, declared here.
#pragma once

#include "FormatDictionary.h"
#include "Picture.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace xmlread {

// The parts of a "Cell" element that few cells have.
struct CellExtras {
    std::optional<QVariant> tag; // a sole "Tag"
    std::optional<int> height;
    std::optional<qint64> type;
    std::optional<bool> checked;
    std::shared_ptr<FormatDictionary> format; // a sole "Format" (empty: the cell's map goes)
};

// What a "Cell" element sets; each part is applied only when the element has it.
struct CellRead {
    std::optional<QVariant> value; // a sole "Value" (no value clears the cell's)
    std::unique_ptr<CellExtras> extras;

    CellExtras& more()
    {
        if (!extras)
            extras = std::make_unique<CellExtras>();
        return *extras;
    }
};

struct ColumnRead {
    std::optional<qint64> type;
    bool hidden = false;
    std::optional<QString> widthExpression;
    std::optional<qint64> index;
    QString heading;
    std::optional<QVariant> tag;
};

struct RowRead {
    bool folder = false;
    bool group = false;
    bool hidden = false;
    std::optional<int> height;
    std::optional<int> parent;
    std::optional<QVariant> tag;
    std::shared_ptr<Picture> picture;
    // The row's cells: cellCount entries of TableRead::cells from firstCell on.
    std::size_t firstCell = 0;
    std::size_t cellCount = 0;
};

struct TableRead {
    bool hasColumnPart = false;
    std::vector<ColumnRead> columns;
    // The "Item" numbers, when the map has any item.
    std::optional<std::vector<qint64>> columnMap;
    std::vector<RowRead> rows;
    std::vector<CellRead> cells;
};

// The pixel memory that the pictures of one document have taken so far, against its allowance.
class PictureBudget {
public:
    // Takes the pixels of a picture of size, whose Base64 text has textSize characters; beyond the
    // allowance the whole document is refused.
    void spend(qsizetype textSize, QSize size);

private:
    qint64 mText = 0;
    qint64 mBytes = 0;
};

// The value that a typed element's name and text give; no value for a name of no kind. Text that does
// not convert to the named kind is an XmlException.
QVariant valueOfKind(const QString& name, const QString& text);
// An attribute's number: its leading number, truncated toward zero and saturated; none for the empty
// text (an absent attribute).
std::optional<qint64> numberOfText(const QString& text);
int saturatedInt(qint64 value);
// The tallest row or cell a document gives, in points: the height of the tallest screens (8K, 4320
// pixels). A row is drawn into pictures as tall as its cells, so a document that asks for more (up to
// 2147483647) would cost gigabytes of pictures where a screen shows no more of it; a program may still
// give any height.
constexpr qint64 kTallestHeightRead = 4320;
// A "Height" attribute's number as the table takes it: saturated, and no taller than the above.
int heightOfNumber(qint64 value);
// The picture that Base64 text holds, its pixels spent from budget; none when it does not decode.
std::shared_ptr<Picture> pictureOfText(const QString& text, PictureBudget& budget);

// The table that UTF-8 text holds, read whole; none when the root is no "TableData". Without
// withColumns a column part is not read. Throws XmlPullReader::NotInSubset when the text is
// malformed or beyond what the fast reader reads: Qt's parser then reads it (xmlDocumentFromText).
std::optional<TableRead> readTableText(QByteArrayView utf8, bool withColumns);

} // namespace xmlread
