// tbDataSource: the XML table format: toXML and toXMLText (a table, or a set of cells), fromXML,
// CellToXML, CellFromXML, and the typed value elements (VarTypeString, VarFromXml).
//
// Two documents. A table: root "TableData", an optional "Columns" part ("ColumnMap" with one "Item"
// per column, then one "Column" per column), then "Rows" with one "Row" per row and one "Cell" per
// column in each. A cell set: root "Cell" holding "Cell" elements that carry their "row" and "column".
// A typed value element is named by its value's kind ("Integer", "Int64", "Single", "Double",
// "Currency", "String", "Boolean", "Color", "DateTime") and holds the value's text; numbers in
// attributes are decimal integers. Dates are written as "DateTime" (see Dates below) and read back as
// the same kind. Values of no named kind (objects) are written as an empty "Object" element, which
// reads back as no value. A row's "Parent" is its parent's place among the rows of the document.
//
// Documents come from outside (files, the clipboard, drags from other programs). A document is read
// into plain values (XmlRead.h; from its text without a tree by XmlTextRead.cpp) and checked whole
// before the table changes: a value element whose text does not
// convert, or pictures that would decode to too much memory for the document's size, are an
// XmlException and leave the table as it was. What the format leaves open is read leniently:
// attribute numbers by their leading number, truncated and saturated; a "Parent" outside the
// document's rows, or naming the row itself, links nothing; a column map that does not list each
// column once gives way to the columns' own Index values; picture data that does not decode, or would
// decode to an oversized image, gives the row no picture.
//
// Writing only reads the data source, through its virtual operations, in one walk that builds a DOM
// tree or writes the text straight away (XmlTextWriter). Text that XML 1.0 cannot carry (most control
// characters, U+FFFE, U+FFFF, unpaired surrogates) is left out of what is written, so that every
// written document parses again. Qt keeps no order of attributes; readers do not need one.
#include "Convert.h"
#include "CustomDataSource.h"
#include "DataSourceMaps.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Picture.h"
#include "Variant.h"
#include "XmlPullReader.h"
#include "XmlQuery.h"
#include "XmlRead.h"
#include "XmlTextWriter.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDomDocument>
#include <QImageReader>
#include <QTextStream>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>
#include <optional>
#include <typeinfo>
#include <vector>

using namespace xmlread;

namespace {
using CellTypes = Enums::CellTypes;

// An element or attribute name, with its UTF-8 form for the text writer.
struct Name {
    Name(const QString& name)
        : string(name)
        , utf8(name.toUtf8())
    {
    }
    operator const QString&() const { return string; }
    QString string;
    QByteArray utf8;
};

namespace Names {
const Name TableData = QStringLiteral("TableData");
const Name Columns = QStringLiteral("Columns");
const Name ColumnMap = QStringLiteral("ColumnMap");
const Name Item = QStringLiteral("Item");
const Name Column = QStringLiteral("Column");
const Name Label = QStringLiteral("Label");
const Name OptionList = QStringLiteral("OptionList");
const Name Options = QStringLiteral("Options");
const Name DefaultIndex = QStringLiteral("DefaultIndex");
const Name Rows = QStringLiteral("Rows");
const Name Row = QStringLiteral("Row");
const Name Picture = QStringLiteral("Picture");
const Name Tag = QStringLiteral("Tag");
const Name Cell = QStringLiteral("Cell");
const Name Value = QStringLiteral("Value");
const Name Format = QStringLiteral("Format");
const Name Object = QStringLiteral("Object");
// Attributes.
const Name Index = QStringLiteral("Index");
const Name Type = QStringLiteral("Type");
const Name WidthExpression = QStringLiteral("WidthExpression");
const Name Hidden = QStringLiteral("Hidden");
const Name Height = QStringLiteral("Height");
const Name Parent = QStringLiteral("Parent");
const Name Folder = QStringLiteral("Folder");
const Name Group = QStringLiteral("Group");
const Name Checked = QStringLiteral("Checked");
const Name RowPosition = QStringLiteral("row");
const Name ColumnPosition = QStringLiteral("column");
const Name True = QStringLiteral("True");
} // namespace Names

// The largest picture a document may bring, in pixels (128 MB of ARGB pixels).
constexpr qint64 kLargestPicturePixels = qint64(1) << 25;
// What the pictures of one document may decode to together: 32 MB of pixels, or, when more, 64 bytes
// of pixels per character of their Base64 text. Compressed pictures can decode to a thousand times
// their size; so a small document cannot make the reader allocate a large amount of memory.
constexpr qint64 kPictureBytesPerDocument = qint64(32) << 20;
constexpr qint64 kPictureBytesPerTextCharacter = 64;

// ---- Text ----

// The text without the characters that XML 1.0 cannot carry; the text itself when it has none.
QString xmlSafe(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const int length = xmlCharacterLength(text, i);
        if (length == 0)
            break;
        i += length;
    }
    if (i == text.size())
        return text;
    QString kept = text.left(i);
    while (i < text.size()) {
        const int length = xmlCharacterLength(text, i);
        kept += QStringView(text).mid(i, length);
        i += std::max(length, 1);
    }
    return kept;
}

// A name that XML accepts for an element (ASCII letters, digits, '_', '-', '.', and any character
// beyond ASCII; not starting with a digit, '-' or '.'). Format keys are written as element names.
bool isElementName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool later = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!letter && !(i > 0 && later))
            return false;
    }
    return xmlSafe(name) == name;
}

// The text of node's first child node when that is a text node, with the text nodes right after it
// (a text and a CDATA section side by side); else the empty text.
QString firstChildText(const QDomNode& node)
{
    QString text;
    for (QDomNode child = node.firstChild(); child.isText(); child = child.nextSibling())
        text += child.toText().data();
    return text;
}

// Text made of white space alone goes into a CDATA section: the parser drops white space between
// elements, and a text node of it would read back as no text.
void appendText(QDomDocument& document, QDomNode parent, const QString& text)
{
    const QString safe = xmlSafe(text);
    parent.appendChild(isBlankXmlText(safe) ? QDomNode(document.createCDATASection(safe))
                                            : QDomNode(document.createTextNode(safe)));
}

// ---- Attribute numbers and flags ----

std::optional<qint64> numberAttribute(const QDomElement& element, const QString& name)
{
    return numberOfText(element.attribute(name));
}

std::optional<int> intAttribute(const QDomElement& element, const QString& name)
{
    const auto number = numberAttribute(element, name);
    return number ? std::optional(saturatedInt(*number)) : std::nullopt;
}

// A flag is set by any text but the empty one, "False" included.
bool flagAttribute(const QDomElement& element, const QString& name)
{
    return !element.attribute(name).isEmpty();
}

// ---- Typed value elements ----

[[noreturn]] void unreadableValue(const QString& kind, const QString& text)
{
    throw XmlException(QStringLiteral("The %1 value \"%2\" cannot be read").arg(kind, text.left(60)));
}

QVariant integerOfText(const QString& kind, const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok)
        return value;
    // Unsigned 64-bit values above the signed range are written as they are.
    const quint64 large = text.toULongLong(&ok);
    if (ok)
        return large;
    unreadableValue(kind, text);
}

// Currency text: an optional sign, digits and at most one '.'; decimals past the fourth round half
// away from zero. Read exactly, not through a double.
QVariant currencyOfText(const QString& text)
{
    QStringView digits = QStringView(text).trimmed();
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.mid(1);
    quint64 units = 0;
    int decimals = -1; // -1 before the point
    bool anyDigit = false;
    bool roundUp = false;
    const auto addDigit = [&](int digit) {
        return !__builtin_mul_overflow(units, 10u, &units)
            && !__builtin_add_overflow(units, quint64(digit), &units);
    };
    for (const QChar c : digits) {
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            unreadableValue(QStringLiteral("Currency"), text);
        anyDigit = true;
        const int digit = c.unicode() - '0';
        if (decimals >= 4) {
            if (decimals == 4)
                roundUp = digit >= 5;
            ++decimals;
            continue;
        }
        if (!addDigit(digit))
            unreadableValue(QStringLiteral("Currency"), text);
        if (decimals >= 0)
            ++decimals;
    }
    if (!anyDigit)
        unreadableValue(QStringLiteral("Currency"), text);
    for (int d = std::max(decimals, 0); d < 4; ++d) {
        if (!addDigit(0))
            unreadableValue(QStringLiteral("Currency"), text);
    }
    if (roundUp && __builtin_add_overflow(units, quint64(1), &units))
        unreadableValue(QStringLiteral("Currency"), text);
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (units > limit)
        unreadableValue(QStringLiteral("Currency"), text);
    return QVariant::fromValue(Currency { negative ? qint64(0 - units) : qint64(units) });
}

QVariant colorOfText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 3 || trimmed.size() > 10
        || !trimmed.startsWith(QLatin1String("&h"), Qt::CaseInsensitive))
        unreadableValue(QStringLiteral("Color"), text);
    bool ok = false;
    const uint argb = trimmed.mid(2).toUInt(&ok, 16);
    if (!ok)
        unreadableValue(QStringLiteral("Color"), text);
    return QVariant::fromValue(Color(argb));
}

// ---- Dates ----
//
// A date is "yyyy-MM-dd", its year of four digits or more and signed below year 1 (the calendar has no
// year 0), so that every date Qt holds is written and read back. A date and time adds " HH:mm:ss",
// ".zzz" when it has milliseconds, and its zone: none for local time, "Z" for UTC, else the offset
// from UTC as "+hh:mm", with ":ss" when it has seconds. The reader also takes a 'T' before the time,
// a time without seconds, more decimals than three (cut to milliseconds) and offsets without colons.

QString dateText(const QDate& date)
{
    const int year = date.year();
    return QStringLiteral("%1%2-%3-%4")
        .arg(year < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(qint64(year)), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString dateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QTime time = value.time();
    QString text = dateText(value.date()) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    if (const int ms = time.msec())
        text += QLatin1Char('.') + QString::number(ms).rightJustified(3, QLatin1Char('0'));
    if (value.timeSpec() == Qt::UTC) {
        text += QLatin1Char('Z');
    } else if (value.timeSpec() != Qt::LocalTime) {
        const int offset = value.offsetFromUtc();
        const int seconds = std::abs(offset);
        text += QLatin1Char(offset < 0 ? '-' : '+')
            + QStringLiteral("%1:%2")
                  .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                  .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
        if (seconds % 60)
            text += QStringLiteral(":%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

// A reader over date text; each step answers false when the text does not follow.
struct DateTextReader {
    QStringView text;
    qsizetype at = 0;

    bool atEnd() const { return at == text.size(); }
    bool isDigit() const { return !atEnd() && text[at] >= u'0' && text[at] <= u'9'; }
    bool skip(char16_t c)
    {
        if (atEnd() || text[at] != c)
            return false;
        ++at;
        return true;
    }
    // minDigits to maxDigits (at most 10) decimal digits making an int; digits counts them.
    bool number(int minDigits, int maxDigits, int& value, int* digits = nullptr)
    {
        qint64 number = 0;
        int count = 0;
        for (; isDigit() && count < maxDigits; ++at, ++count)
            number = number * 10 + (text[at].unicode() - '0');
        if (digits)
            *digits = count;
        value = int(number);
        return count >= minDigits && number <= std::numeric_limits<int>::max();
    }
    bool twoDigits(int& value) { return number(2, 2, value); }
};

QVariant dateOfText(const QString& text)
{
    const auto fail = [&] { unreadableValue(QStringLiteral("DateTime"), text); };
    DateTextReader in { text };
    int year = 0, month = 0, day = 0;
    const bool negative = in.skip(u'-');
    if (!in.number(4, 10, year) || !in.skip(u'-') || !in.twoDigits(month) || !in.skip(u'-')
        || !in.twoDigits(day))
        fail();
    const QDate date(negative ? -year : year, month, day);
    if (!date.isValid())
        fail();
    if (in.atEnd())
        return date;

    int hour = 0, minute = 0, second = 0, ms = 0;
    if (!(in.skip(u' ') || in.skip(u'T')) || !in.twoDigits(hour) || !in.skip(u':') || !in.twoDigits(minute))
        fail();
    if (in.skip(u':') && !in.twoDigits(second))
        fail();
    if (in.skip(u'.')) {
        int digits = 0;
        if (!in.number(1, 3, ms, &digits))
            fail();
        for (; digits < 3; ++digits)
            ms *= 10;
        while (in.isDigit())
            ++in.at;
    }
    const QTime time(hour, minute, second, ms);
    if (!time.isValid())
        fail();

    QDateTime value;
    if (in.atEnd()) {
        value = QDateTime(date, time, Qt::LocalTime);
    } else if (in.skip(u'Z')) {
        value = QDateTime(date, time, Qt::UTC);
    } else {
        const bool west = in.skip(u'-');
        int hours = 0, minutes = 0, seconds = 0;
        if (!(west || in.skip(u'+')) || !in.twoDigits(hours))
            fail();
        for (int* part : { &minutes, &seconds }) {
            if (in.atEnd())
                break;
            in.skip(u':');
            if (!in.twoDigits(*part) || *part > 59)
                fail();
        }
        const int offset = hours * 3600 + minutes * 60 + seconds;
        value = QDateTime(date, time, Qt::OffsetFromUTC, west ? -offset : offset);
    }
    if (!in.atEnd() || !value.isValid())
        fail();
    return value;
}

} // namespace

namespace xmlread {

std::optional<qint64> numberOfText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return truncateToInteger(Val(text));
}

int saturatedInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int heightOfNumber(qint64 value)
{
    return saturatedInt(std::min(value, kTallestHeightRead));
}

QVariant valueOfKind(const QString& name, const QString& text)
{
    const auto is
        = [&](const char* kind) { return name.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0; };
    if (is("String"))
        return text;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant();
    if (is("Integer") || is("Int64"))
        return integerOfText(name, trimmed);
    if (is("Double")) {
        bool ok = false;
        const double value = trimmed.toDouble(&ok);
        if (!ok)
            unreadableValue(name, text);
        return value;
    }
    if (is("Single")) {
        bool ok = false;
        const float value = trimmed.toFloat(&ok);
        if (!ok)
            unreadableValue(name, text);
        return value;
    }
    if (is("Currency"))
        return currencyOfText(trimmed);
    if (is("Boolean")) {
        if (textEquals(trimmed, Names::True))
            return true;
        if (textEquals(trimmed, QStringLiteral("False")))
            return false;
        unreadableValue(name, text);
    }
    if (is("Color"))
        return colorOfText(trimmed);
    if (is("DateTime"))
        return dateOfText(trimmed);
    return QVariant();
}

} // namespace xmlread

namespace {

// VarFromXml: no element, an element without a child node or a name of no kind give no value.
QVariant valueOfElement(const QDomNode& element)
{
    if (element.isNull() || !element.hasChildNodes())
        return QVariant();
    return valueOfKind(element.nodeName(), firstChildText(element));
}

QString valueElementText(const QVariant& value)
{
    switch (valueKind(value)) {
    case ValueKind::Date:
        return dateText(value.toDate());
    case ValueKind::DateTime:
        return dateTimeText(value.toDateTime());
    default:
        return valueText(value);
    }
}

// ---- Pictures ----

// PNG data in Base64, broken into lines of 76 characters.
QString pictureText(const Picture& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.image().save(&buffer, "PNG");
    const QByteArray base64 = png.toBase64();
    QByteArray lines;
    lines.reserve(base64.size() + base64.size() / 76 + 1);
    for (qsizetype i = 0; i < base64.size(); i += 76) {
        if (i > 0)
            lines += '\n';
        lines += QByteArrayView(base64).sliced(i, std::min<qsizetype>(76, base64.size() - i));
    }
    return QString::fromLatin1(lines);
}

} // namespace

namespace xmlread {

void PictureBudget::spend(qsizetype textSize, QSize size)
{
    mText += textSize;
    mBytes += qint64(size.width()) * size.height() * 4;
    if (mBytes > std::max(kPictureBytesPerDocument, mText * kPictureBytesPerTextCharacter))
        throw XmlException(QStringLiteral("The pictures of the document would take more than %1 MB "
                                          "of memory, too much for the size of their data")
                               .arg(mBytes >> 20));
}

// The picture that Base64 text holds in any format Qt decodes; none when it does not decode or would
// decode to more than kLargestPicturePixels. Line breaks and other stray characters are skipped. Its
// pixels are spent from budget, before decoding when the header tells the size.
std::shared_ptr<Picture> pictureOfText(const QString& text, PictureBudget& budget)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromBase64(text.toLatin1()));
    if (buffer.data().isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return nullptr;
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kLargestPicturePixels)
        return nullptr;
    if (size.isValid())
        budget.spend(text.size(), size);
    QImage image;
    if (!reader.read(&image) || image.isNull()
        || qint64(image.width()) * image.height() > kLargestPicturePixels)
        return nullptr;
    if (!size.isValid())
        budget.spend(text.size(), image.size());
    try {
        return std::make_shared<Picture>(image);
    } catch (const RuntimeException&) {
        return nullptr;
    }
}

} // namespace xmlread

namespace {

// ---- Reading a DOM document into plain values (XmlRead.h), checked whole before anything is applied ----

CellRead readCell(const QDomElement& cell)
{
    CellRead read;
    if (const QDomElement value = soleChildElement(cell, Names::Value); !value.isNull())
        read.value = valueOfElement(value.firstChild());
    if (const QDomElement tag = soleChildElement(cell, Names::Tag); !tag.isNull())
        read.more().tag = valueOfElement(tag.firstChild());
    if (const auto height = numberAttribute(cell, Names::Height))
        read.more().height = heightOfNumber(*height);
    if (const auto type = numberAttribute(cell, Names::Type))
        read.more().type = type;
    if (const QString checked = cell.attribute(Names::Checked); !checked.isEmpty())
        read.more().checked = textEquals(checked, Names::True);
    if (const QDomElement format = soleChildElement(cell, Names::Format); !format.isNull()) {
        auto& map = read.more().format = std::make_shared<FormatDictionary>();
        // Every child node is an entry, named by the node, text between the keys included.
        for (QDomNode entry = format.firstChild(); !entry.isNull(); entry = entry.nextSibling())
            map->Value(entry.nodeName(), valueOfElement(entry.firstChild()));
    }
    return read;
}

// The order is part of the behaviour: the value goes first, so that a Boolean in a check-box column
// becomes the check state before "Type" and "Checked" are applied.
void applyCell(tbDataSource& ds, const CellRead& read, int row, int column)
{
    if (read.value)
        ds.CellValueAssign(row, column, *read.value);
    if (!read.extras)
        return;
    const CellExtras& more = *read.extras;
    if (more.tag)
        ds.CellTag(row, column, *more.tag);
    if (more.height)
        ds.CellHeight(row, column, *more.height);
    if (more.type)
        ds.CellType(row, column, CellTypes(*more.type));
    if (more.checked)
        ds.CellCheck(row, column, *more.checked);
    if (more.format)
        ds.CellFormat(row, column, more.format);
}

ColumnRead readColumn(const QDomElement& element)
{
    ColumnRead read;
    read.type = numberAttribute(element, Names::Type);
    read.hidden = flagAttribute(element, Names::Hidden);
    if (const QString expression = element.attribute(Names::WidthExpression); !expression.isEmpty())
        read.widthExpression = expression;
    read.index = numberAttribute(element, Names::Index);
    read.heading = firstChildText(element.firstChildElement(Names::Label));
    if (const QDomElement tag = soleChildElement(element, Names::Tag); !tag.isNull())
        read.tag = valueOfElement(tag.firstChild());
    return read;
}

RowRead readRow(const QDomElement& element, TableRead& table, PictureBudget& pictures)
{
    RowRead read;
    read.folder = flagAttribute(element, Names::Folder);
    read.group = flagAttribute(element, Names::Group);
    read.hidden = flagAttribute(element, Names::Hidden);
    if (const auto height = numberAttribute(element, Names::Height))
        read.height = heightOfNumber(*height);
    read.parent = intAttribute(element, Names::Parent);
    if (const QDomElement tag = soleChildElement(element, Names::Tag); !tag.isNull())
        read.tag = valueOfElement(tag.firstChild());
    if (const QDomElement picture = soleChildElement(element, Names::Picture); !picture.isNull())
        read.picture = pictureOfText(firstChildText(picture), pictures);
    read.firstCell = table.cells.size();
    for (QDomElement cell = element.firstChildElement(Names::Cell); !cell.isNull();
         cell = cell.nextSiblingElement(Names::Cell))
        table.cells.push_back(readCell(cell));
    read.cellCount = table.cells.size() - read.firstCell;
    return read;
}

// Every query is an absolute path in the document that holds node. Without withColumns a column part
// is not looked at: the document is read as rows alone.
TableRead readTable(const QDomNode& node, bool withColumns)
{
    TableRead table;
    table.hasColumnPart = withColumns && !elementsAtPath(node, u"/TableData/Columns").isEmpty();
    if (table.hasColumnPart) {
        for (const QDomElement& column : elementsAtPath(node, u"/TableData/Columns/Column"))
            table.columns.push_back(readColumn(column));
        const QList<QDomElement> items = elementsAtPath(node, u"/TableData/Columns/ColumnMap/Item");
        if (!items.isEmpty()) {
            std::vector<qint64> map;
            map.reserve(std::size_t(items.size()));
            for (const QDomElement& item : items) {
                if (const auto index = numberAttribute(item, Names::Index))
                    map.push_back(*index);
            }
            table.columnMap = std::move(map);
        }
    }
    const QList<QDomElement> rows = elementsAtPath(node, u"/TableData/Rows/Row");
    table.rows.reserve(std::size_t(rows.size()));
    PictureBudget pictures;
    for (const QDomElement& row : rows)
        table.rows.push_back(readRow(row, table, pictures));
    return table;
}

// The map lists each of the count positions exactly once.
bool isPermutation(const std::vector<qint64>& map, std::size_t count)
{
    if (map.size() != count)
        return false;
    std::vector<bool> seen(count, false);
    for (const qint64 position : map) {
        if (position < 0 || quint64(position) >= count || seen[std::size_t(position)])
            return false;
        seen[std::size_t(position)] = true;
    }
    return true;
}
} // namespace

// ---- Typed value elements ----

namespace {
namespace Kinds {
const Name Integer = QStringLiteral("Integer");
const Name Int64 = QStringLiteral("Int64");
const Name Single = QStringLiteral("Single");
const Name Double = QStringLiteral("Double");
const Name Currency = QStringLiteral("Currency");
const Name String = QStringLiteral("String");
const Name Boolean = QStringLiteral("Boolean");
const Name Color = QStringLiteral("Color");
const Name DateTime = QStringLiteral("DateTime");
} // namespace Kinds

// The name of the element that holds a value of this kind; none for kinds without one (objects).
const Name* kindName(const QVariant& value)
{
    switch (valueKind(value)) {
    case ValueKind::Integer:
        return &Kinds::Integer;
    case ValueKind::Int64:
        return &Kinds::Int64;
    case ValueKind::Single:
        return &Kinds::Single;
    case ValueKind::Double:
        return &Kinds::Double;
    case ValueKind::Currency:
        return &Kinds::Currency;
    case ValueKind::String:
        return &Kinds::String;
    case ValueKind::Boolean:
        return &Kinds::Boolean;
    case ValueKind::Color:
        return &Kinds::Color;
    case ValueKind::Date:
    case ValueKind::DateTime:
        // The reader takes dates back from "DateTime"; an empty name would not be XML.
        return &Kinds::DateTime;
    case ValueKind::Nil:
    case ValueKind::Object:
        break;
    }
    return nullptr;
}
} // namespace

QString tbDataSource::VarTypeString(const QVariant& value)
{
    const Name* name = kindName(value);
    return name ? name->string : QString();
}

QVariant tbDataSource::VarFromXml(const QDomNode& element)
{
    return valueOfElement(element);
}

// ---- Writing ----
//
// One walk of the table writes both forms, through an Out: a DOM tree (toXML, CellToXML) or text
// straight from the table (toXMLText). An element's attributes come before its children.

namespace xmlwrite {
class Out {
public:
    virtual ~Out() = default;
    virtual void start(const Name& name) = 0;
    virtual void attribute(const Name& name, qint64 number) = 0;
    virtual void attribute(const Name& name, const QString& text) = 0;
    // Element content. What XML cannot carry is left out; blank text goes into a CDATA section.
    virtual void text(const QString& text) = 0;
    virtual void end() = 0;
    // The element of a cell, as the data source's CellToXML writes it.
    virtual void cell(int row, int column, bool withPosition) = 0;
};
} // namespace xmlwrite

namespace {
using xmlwrite::Out;

class DomOut final : public Out {
public:
    // With attach the first element becomes the document's root; else it is left unattached (root()).
    DomOut(tbDataSource& ds, QDomDocument& document, bool attach)
        : mDs(ds)
        , mDocument(document)
        , mAttach(attach)
    {
    }

    void start(const Name& name) override
    {
        // The document comes into being with the first node it creates, so that is created first.
        QDomElement element = mDocument.createElement(name);
        if (!mOpen.empty()) {
            mOpen.back().appendChild(element);
        } else {
            if (mAttach)
                mDocument.appendChild(element);
            mRoot = element;
        }
        mOpen.push_back(std::move(element));
    }
    void attribute(const Name& name, qint64 number) override { mOpen.back().setAttribute(name, number); }
    void attribute(const Name& name, const QString& text) override
    {
        mOpen.back().setAttribute(name, xmlSafe(text));
    }
    void text(const QString& text) override { appendText(mDocument, mOpen.back(), text); }
    void end() override { mOpen.pop_back(); }
    void cell(int row, int column, bool withPosition) override
    {
        mOpen.back().appendChild(mDs.CellToXML(mDocument, row, column, withPosition));
    }
    QDomElement root() const { return mRoot; }

private:
    tbDataSource& mDs;
    QDomDocument& mDocument;
    bool mAttach;
    QDomElement mRoot;
    // CellToXML makes a DomOut for every cell: the open elements stay inline, without an allocation.
    QVarLengthArray<QDomElement, 8> mOpen;
};

void writeCell(tbDataSource& ds, Out& out, int row, int column, bool withPosition);

// C++ cannot ask whether a subclass replaced a virtual function: the cells are written here only for
// the classes known to keep tbDataSource's CellToXML. Any other class has each cell written by its
// own CellToXML, so that an override shapes the text as it shapes the document.
bool keepsOwnCellToXML(const tbDataSource& ds)
{
    const std::type_info& type = typeid(ds);
    return type == typeid(tbDataSource) || type == typeid(TarvoTabulon::CustomDataSource);
}

class TextOut final : public Out {
public:
    TextOut(tbDataSource& ds, qsizetype expectedSize)
        : mDs(ds)
        , mText(expectedSize)
        , mCellsHere(keepsOwnCellToXML(ds))
    {
    }

    void start(const Name& name) override { mText.startElement(name.utf8); }
    void attribute(const Name& name, qint64 number) override { mText.attribute(name.utf8, number); }
    void attribute(const Name& name, const QString& text) override { mText.attribute(name.utf8, text); }
    void text(const QString& text) override { mText.text(text); }
    void end() override { mText.endElement(); }
    void cell(int row, int column, bool withPosition) override
    {
        if (mCellsHere) {
            writeCell(mDs, *this, row, column, withPosition);
            return;
        }
        // As the document form has it: the element that CellToXML gives, in Qt's text of it.
        if (!mStream)
            mStream.emplace(&mElementText);
        mDs.CellToXML(mScratch, row, column, withPosition).save(*mStream, -1);
        mStream->flush();
        mText.raw(mElementText.toUtf8());
        mElementText.clear();
    }
    QByteArray take() { return mText.take(); }

private:
    tbDataSource& mDs;
    XmlTextWriter mText;
    bool mCellsHere;
    QDomDocument mScratch;
    QString mElementText;
    std::optional<QTextStream> mStream;
};

void writeValue(Out& out, const QVariant& value)
{
    if (const Name* kind = kindName(value)) {
        out.start(*kind);
        out.text(valueElementText(value));
    } else {
        // Of no named kind (an object): reads back as no value.
        out.start(Names::Object);
    }
    out.end();
}

// holder holding the value's element.
void writeValueIn(Out& out, const Name& holder, const QVariant& value)
{
    out.start(holder);
    writeValue(out, value);
    out.end();
}

void writeCell(tbDataSource& ds, Out& out, int row, int column, bool withPosition)
{
    out.start(Names::Cell);
    if (ds.CellCheck(row, column))
        out.attribute(Names::Checked, Names::True);
    if (withPosition) {
        out.attribute(Names::RowPosition, row);
        out.attribute(Names::ColumnPosition, column);
    }
    if (const CellTypes type = ds.CellType(row, column); type != CellTypes::Default)
        out.attribute(Names::Type, qint64(type));
    if (const int height = ds.CellHeight(row, column); height != ds.RowHeight(row))
        out.attribute(Names::Height, height);

    QVariant value = ds.CellValue(row, column, QVariant());
    if (isNil(value)) {
        // A cell that shows text without a value of its own (an index cell) carries its text.
        if (const QString text = ds.CellText(row, column); !text.isEmpty())
            value = text;
    }
    if (!isNil(value))
        writeValueIn(out, Names::Value, value);
    if (const QVariant tag = ds.CellTag(row, column); !isNil(tag))
        writeValueIn(out, Names::Tag, tag);

    if (const auto format = ds.CellFormat(row, column, false)) {
        out.start(Names::Format);
        for (const auto& [key, entry] : format->entries()) {
            // A key that is no element name cannot travel; the others keep their order.
            if (!isElementName(key))
                continue;
            // Kept until the element ends: the text writer holds on to its name.
            const Name name(key);
            out.start(name);
            if (!isNil(entry))
                writeValue(out, entry);
            out.end();
        }
        out.end();
    }
    out.end();
}

void writeCellSet(Out& out, const QList<Pair>& cells)
{
    out.start(Names::Cell);
    for (const Pair& cell : cells)
        out.cell(saturatedInt(cell.Left), saturatedInt(cell.Right), true);
    out.end();
}

// What the text of a table likely comes to, reserved at once.
qsizetype expectedTextSize(qsizetype rows, int columns)
{
    return rows * (qsizetype(std::max(columns, 0)) * 64 + 16) + 256;
}
} // namespace

void tbDataSource::writeTable(
    Out& out, const QList<int>& rows, bool columns, bool parents, bool pictures, bool hidden)
{
    out.start(Names::TableData);
    if (columns) {
        out.start(Names::Columns);
        const auto& stored = Columns();
        const auto& columnMap = ColumnMap();
        out.start(Names::ColumnMap);
        for (std::size_t i = 0; i < stored.size(); ++i) {
            out.start(Names::Item);
            out.attribute(Names::Index, i < columnMap.size() ? qint64(columnMap[i]) : qint64(i));
            out.end();
        }
        out.end();
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const ListColumn& column = *stored[i];
            out.start(Names::Column);
            out.attribute(Names::Type, qint64(column.Type));
            out.attribute(Names::WidthExpression, column.WidthExpression);
            out.attribute(Names::Index, column.Index);
            if (column.Hidden)
                out.attribute(Names::Hidden, Names::True);
            out.start(Names::Label);
            out.text(column.Heading);
            out.end();
            if (const QVariant tag = ColumnTag(int(i)); !isNil(tag))
                writeValueIn(out, Names::Tag, tag);
            if (const auto list = ColumnOptionList(int(i))) {
                out.start(Names::OptionList);
                out.start(Names::Options);
                if (list->Options) {
                    for (const QVariant& option : *list->Options)
                        writeValue(out, option);
                }
                out.end();
                out.end();
                out.start(Names::DefaultIndex);
                out.text(QString::number(list->Index));
                out.end();
            }
            out.end();
        }
        out.end();
    }

    out.start(Names::Rows);
    // Only stored rows are listed: rows a subclass merely counts are not written.
    const int count = rows.isEmpty() ? RowIDs.size() : int(rows.size());
    const int defaultHeight = DefaultRowHeight();
    const int columnCount = ColumnCount();
    // "Parent" names the parent's place among the written rows, so that a reader links the rows among
    // themselves wherever they land; a parent that is not written gives none.
    absl::flat_hash_map<int, int> placeOfRow;
    if (parents && !rows.isEmpty()) {
        for (int i = 0; i < count; ++i)
            placeOfRow.try_emplace(rows[i], i);
    }
    const auto& rowParents = mMaps->hierarchy.dRowParents;
    for (int i = 0; i < count; ++i) {
        const int r = rows.isEmpty() ? i : rows[i];
        out.start(Names::Row);
        if (const int height = RowHeight(r); height != defaultHeight)
            out.attribute(Names::Height, height);
        if (parents && !rowParents.empty() && rowParents.contains(RowID(r))) {
            int parent = RowParent(r);
            if (!rows.isEmpty()) {
                const auto place = placeOfRow.find(parent);
                parent = place == placeOfRow.end() ? -1 : place->second;
            }
            if (parent >= 0)
                out.attribute(Names::Parent, parent);
        }
        if (isFolder(r))
            out.attribute(Names::Folder, Names::True);
        if (isGroup(r))
            out.attribute(Names::Group, Names::True);
        if (hidden && RowHidden(r, false))
            out.attribute(Names::Hidden, Names::True);
        if (pictures) {
            if (const auto picture = RowPicture(r)) {
                out.start(Names::Picture);
                out.text(pictureText(*picture));
                out.end();
            }
        }
        if (const QVariant tag = RowTag(r); !isNil(tag))
            writeValueIn(out, Names::Tag, tag);
        for (int c = 0; c < columnCount; ++c)
            out.cell(r, c, false);
        out.end();
    }
    out.end();
    out.end();
}

QDomElement tbDataSource::CellToXML(QDomDocument& document, int row, int column, bool withPosition)
{
    DomOut out(*this, document, false);
    writeCell(*this, out, row, column, withPosition);
    return out.root();
}

QDomDocument tbDataSource::toXML(
    const QList<int>& rows, bool columns, bool parents, bool pictures, bool hidden)
{
    QDomDocument document;
    DomOut out(*this, document, true);
    writeTable(out, rows, columns, parents, pictures, hidden);
    return document;
}

QDomDocument tbDataSource::toXML(const QList<Pair>& cells)
{
    QDomDocument document;
    DomOut out(*this, document, true);
    writeCellSet(out, cells);
    return document;
}

QByteArray tbDataSource::toXMLText(
    const QList<int>& rows, bool columns, bool parents, bool pictures, bool hidden)
{
    TextOut out(*this, expectedTextSize(rows.isEmpty() ? RowIDs.size() : rows.size(), ColumnCount()));
    writeTable(out, rows, columns, parents, pictures, hidden);
    return out.take();
}

QByteArray tbDataSource::toXMLText(const QList<Pair>& cells)
{
    TextOut out(*this, expectedTextSize(cells.size(), 1));
    writeCellSet(out, cells);
    return out.take();
}

// ---- Reading ----

void tbDataSource::CellFromXML(const QDomElement& element, int row, int column)
{
    if (element.isNull())
        throw NilObjectException(QStringLiteral("CellFromXML was given no element"));
    const CellRead read = readCell(element);
    // A negative index addresses no single cell; the whole-row and whole-column forms of the value
    // assignment must not be reached from a document.
    if (row < 0 || column < 0)
        return;
    applyCell(*this, read, row, column);
}

void tbDataSource::fromXML(const QDomDocument& document, int position)
{
    loadDocument(document, position, true);
}

void tbDataSource::fromXMLRowsOnly(const QDomDocument& document, int position)
{
    loadDocument(document, position, false);
}

void tbDataSource::fromXMLText(const QByteArray& text, int position)
{
    loadText(text, position, true);
}

void tbDataSource::fromXMLTextRowsOnly(const QByteArray& text, int position)
{
    loadText(text, position, false);
}

void tbDataSource::loadDocument(const QDomDocument& document, int position, bool withColumns)
{
    if (document.isNull())
        throw NilObjectException(QStringLiteral("fromXML was given no document"));
    const QList<QDomElement> tables = elementsAtPath(document, u"/TableData");
    if (tables.size() == 1) {
        if (withColumns)
            fromXML(static_cast<const QDomNode&>(tables.front()), position);
        else
            loadTable(tables.front(), position, false);
    }
    dropSelectionAfterLoad();
}

void tbDataSource::loadText(const QByteArray& text, int position, bool withColumns)
{
    std::optional<TableRead> table;
    try {
        table = readTableText(text, withColumns);
    } catch (const XmlPullReader::NotInSubset&) {
        // Malformed, or beyond the fast reader: Qt's parser reads it, or says where it fails.
        loadDocument(xmlDocumentFromText(text), position, withColumns);
        return;
    }
    if (table)
        holdNotices([&] { commitTable(*table, position); });
    dropSelectionAfterLoad();
}

// The loaded rows shift the indexes the selection was made at: the selection and the selectable
// settings go, once the document has been read. The views are told, so they show no stale selection.
void tbDataSource::dropSelectionAfterLoad()
{
    SelectionMaps& selection = mMaps->selection;
    const bool anythingSelected = !selection.dSelectedRows.empty() || !selection.dSelectedCells.empty();
    selection = SelectionMaps();
    if (anythingSelected)
        RaiseSelectionChanged();
}

void tbDataSource::fromXML(const QDomNode& node, int position)
{
    if (node.isNull())
        throw NilObjectException(QStringLiteral("fromXML was given no node"));
    loadTable(node, position, true);
}

void tbDataSource::loadTable(const QDomNode& node, int position, bool withColumns)
{
    // Read and checked whole first: a document that fails leaves the table as it was.
    TableRead table = readTable(node, withColumns);
    // The rows the document brings are told as one change.
    holdNotices([&] { commitTable(table, position); });
}

void tbDataSource::commitTable(TableRead& table, int position)
{
    if (table.hasColumnPart) {
        DeleteAllRows();
        if (!table.columns.empty()) {
            ColumnCount(0);
            // Each column added renumbers the Index values it finds; the document's go in at the end.
            std::vector<std::pair<std::size_t, qint64>> indexes;
            // The fields written in place are told once, below.
            const QuietColumns quiet(*this);
            for (const ColumnRead& read : table.columns) {
                const std::size_t j = Columns().size();
                AddColumn(QString());
                if (Columns().size() != j + 1)
                    break;
                ListColumn& column = *Columns()[j];
                if (read.type)
                    column.Type = CellTypes(*read.type);
                if (read.hidden)
                    column.Hidden = true;
                if (read.widthExpression)
                    column.WidthExpression = *read.widthExpression;
                if (read.index)
                    indexes.emplace_back(j, *read.index);
                column.Heading = read.heading;
                if (read.tag)
                    ColumnTag(int(j), *read.tag);
            }
            for (const auto& [j, index] : indexes)
                Columns()[j]->Index = index;
        }
        auto& stored = Columns();
        if (table.columnMap && isPermutation(*table.columnMap, stored.size())) {
            // The document's map stands, and the columns' Index values follow it.
            const std::vector<qint64>& map = *table.columnMap;
            for (std::size_t k = 0; k < map.size(); ++k)
                stored[std::size_t(map[k])]->Index = qint64(k);
            ColumnMap().assign(map.begin(), map.end());
        } else if (table.columnMap || !table.columns.empty()) {
            // A map that does not list each column once gives way to the columns' Index values.
            rebuildColumnMap();
        }
        // The columns' fields were written in place.
        columnsChanged();
    }

    // The loaded rows' IDs in document order: "Parent" is a place among them.
    std::vector<quint32> loaded;
    loaded.reserve(table.rows.size());
    for (const RowRead& read : table.rows) {
        const int before = RowIDs.size();
        if (position < 0) {
            AddRow(QString());
        } else {
            position = std::min(position, before);
            InsertRow(position, QString(), -1);
            ++position;
        }
        // Under a virtual count no row is stored, so there is no row to give the rest to.
        if (RowIDs.size() == before)
            break;
        const int r = LastIndex;
        loaded.push_back(RowID(r));
        if (read.folder)
            isFolder(r, true);
        if (read.group)
            isGroup(r, true);
        if (read.hidden)
            RowHiddenAssign(r, true);
        if (read.height)
            RowHeight(r, *read.height);
        if (read.tag)
            RowTag(r, *read.tag);
        if (read.picture)
            RowPicture(r, read.picture);
        for (std::size_t l = 0; l < read.cellCount; ++l)
            applyCell(*this, table.cells[read.firstCell + l], r, saturatedInt(qint64(l)));
    }
    // Linked once every row is in: a parent may follow its child in the document. A row is never its
    // own parent, and a place outside the loaded rows links nothing.
    for (std::size_t k = 0; k < loaded.size(); ++k) {
        const std::optional<int> parent = table.rows[k].parent;
        if (parent && *parent >= 0 && std::size_t(*parent) < loaded.size() && std::size_t(*parent) != k)
            RowParent(RowByID(loaded[k]), RowByID(loaded[std::size_t(*parent)]));
    }
}
