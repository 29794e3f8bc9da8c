// The XML table format: tables and cell sets written and read back through their text, every value
// kind, the format's documented reading rules, and documents from outside that are malformed or
// hostile, which must fail clearly and leave the table as it was, or be read leniently where the
// format says so.
#include "Color.h"
#include "DataSourceTestSupport.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Picture.h"
#include "Variant.h"
#include "XmlQuery.h"

#include <QDate>
#include <QDateTime>
#include <QBuffer>
#include <QDomDocument>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>

namespace {
using CellTypes = Enums::CellTypes;

// ---- Describing a table through its getters, to compare tables and to see that one is unchanged ----

QString describeValue(const QVariant& value)
{
    // An Integer reads back as an Int64, as the format has it (tested on its own).
    const ValueKind kind = valueKind(value) == ValueKind::Integer ? ValueKind::Int64 : valueKind(value);
    // The value's text is compared and not the QVariant itself. That lets a not-a-number value
    // equal itself, which the comparison of two doubles would deny.
    QString text;
    // Qt's ISO text has no years outside 0-9999: the parts themselves.
    const auto dayText = [](const QDate& d) { return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day()); };
    // The time specification and the offset are part of the text, because two date-times can name
    // the same instant and still differ in how they state it.
    if (kind == ValueKind::DateTime) {
        const QDateTime dt = value.toDateTime();
        text = dayText(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss.zzz"))
            + QStringLiteral(" spec %1 offset %2").arg(int(dt.timeSpec())).arg(dt.offsetFromUtc());
    } else if (kind == ValueKind::Date) {
        text = dayText(value.toDate());
    } else if (kind == ValueKind::Single || kind == ValueKind::Double) {
        // Seventeen significant digits tell any two different doubles apart, so a value that lost
        // its last bit on the way is noticed. A Single widens to a double exactly and can share
        // the format.
        text = QString::number(value.toDouble(), 'g', 17);
    } else if (kind != ValueKind::Object) {
        text = valueText(value);
    } else {
        text = QStringLiteral("<object>");
    }
    // The kind number stands before the text, so values that look alike but differ in kind do not
    // compare equal: a Double 7 and an Int64 7 both have the text "7".
    return QStringLiteral("%1:%2").arg(int(kind)).arg(text);
}

// A cell without a map reads "none" and one with an empty map reads "{}", so the two states stay
// distinct in a comparison.
QString describeFormat(const std::shared_ptr<FormatDictionary>& format)
{
    if (!format)
        return QStringLiteral("none");
    QStringList entries;
    for (const auto& [key, value] : format->entries())
        entries << key + QLatin1Char('=') + describeValue(value);
    return QLatin1Char('{') + entries.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Everything the format carries, and the selection, line by line; row IDs are left out (a loaded row
// gets a new one).
QStringList describe(tbDataSource& ds)
{
    // The result is a list of lines and not one string, so a failed comparison can be traced to
    // the column, row or cell that differs. The tests use it both to compare two tables and to
    // show that a refused document changed nothing.
    QStringList lines;
    lines << QStringLiteral("columns %1, map %2").arg(ds.ColumnCount()).arg(ds.ColumnIndexes());
    for (int c = 0; c < ds.ColumnCount(); ++c) {
        const auto column = ds.Column(c);
        lines << QStringLiteral("column %1: '%2' type %3 width '%4' index %5 hidden %6 tag %7")
                     .arg(c)
                     .arg(column->Heading)
                     .arg(qint64(column->Type))
                     .arg(column->WidthExpression)
                     .arg(column->Index)
                     .arg(column->Hidden)
                     .arg(describeValue(ds.ColumnTag(c)));
    }
    lines << QStringLiteral("rows %1, total height %2").arg(ds.Count()).arg(ds.TotalRowsHeight());
    for (int r = 0; r < ds.RowIDs.size(); ++r) {
        const auto picture = ds.RowPicture(r);
        // A picture is represented by its size and its pixel at 0,0 in hexadecimal. The picture of
        // samplePicture() gives "3x2 ff0ac81e": opaque, then 10, 200 and 30 for the colours. A
        // comparison of every pixel is left to the PNG test.
        lines << QStringLiteral("row %1: height %2 hidden %3 folder %4 group %5 parent %6 depth %7 tag %8 "
                                "picture %9")
                     .arg(r)
                     .arg(ds.RowHeight(r))
                     .arg(ds.RowHidden(r, false))
                     .arg(ds.isFolder(r))
                     .arg(ds.isGroup(r))
                     .arg(ds.RowParent(r))
                     .arg(ds.RowDepth(r))
                     .arg(describeValue(ds.RowTag(r)))
                     .arg(picture ? QStringLiteral("%1x%2 %3")
                                        .arg(picture->Width())
                                        .arg(picture->Height())
                                        .arg(picture->image().pixel(0, 0), 8, 16)
                                  : QStringLiteral("none"));
        for (int c = 0; c < ds.ColumnCount(); ++c) {
            // The last argument of CellFormat is false so that describing a cell does not give it
            // a format map. Describing must not change the table, since its result is compared
            // before and after.
            lines << QStringLiteral("  cell %1,%2: value %3 tag %4 type %5 checked %6 height %7 format %8")
                         .arg(r)
                         .arg(c)
                         .arg(describeValue(ds.CellValue(r, c, QVariant())))
                         .arg(describeValue(ds.CellTag(r, c)))
                         .arg(qint64(ds.CellType(r, c)))
                         .arg(ds.CellCheck(r, c))
                         .arg(ds.CellHeight(r, c))
                         .arg(describeFormat(ds.CellFormat(r, c, false)));
        }
    }
    QStringList selected;
    // The selection belongs to the description because a load that fails must leave it in place
    // too, and the document entry drops the selection when it succeeds.
    for (int r : ds.SelectedRows(false))
        selected << QString::number(r);
    lines << QStringLiteral("selected rows %1, cells %2")
                 .arg(selected.join(QLatin1Char(',')))
                 .arg(ds.SelectedCells().size());
    return lines;
}

// ---- Documents as text ----

QString textOf(const QDomDocument& document)
{
    // An indent of -1 makes Qt add no white space. Any indentation would become extra text between
    // the elements of the document read back.
    return document.toString(-1);
}

// A node in a form that does not depend on the order of attributes, which Qt does not keep:
// Name[attribute=value,...](children), text nodes quoted.
QString canonical(const QDomNode& node)
{
    if (node.isText())
        return QLatin1Char('\'') + node.toText().data() + QLatin1Char('\'');
    // A document stands for its root element, so an XML declaration or a document type takes no
    // part in the comparison.
    if (node.isDocument())
        return canonical(node.toDocument().documentElement());
    QString form = node.nodeName();
    const QDomNamedNodeMap attributes = node.attributes();
    QStringList pairs;
    for (int i = 0; i < attributes.count(); ++i)
        pairs << attributes.item(i).nodeName() + QLatin1Char('=') + attributes.item(i).nodeValue();
    // Sorting makes the form independent of the order in which Qt hands out the attributes; the
    // expected strings in the tests therefore list them sorted, as in
    // Cell[Checked=True,column=0,row=1].
    pairs.sort();
    if (!pairs.isEmpty())
        form += QLatin1Char('[') + pairs.join(QLatin1Char(',')) + QLatin1Char(']');
    QStringList children;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        children << canonical(child);
    // Brackets and parentheses appear only when there is something in them, so an element with
    // neither attributes nor children is its bare name, such as "Cell".
    if (!children.isEmpty())
        form += QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
    return form;
}

// The two ways a table document's text is read: parsed into a document first, or straight from the
// text. Every reading test runs with each (XmlRead and Hostile are parameterised by it).
enum class Reading { Document, Text };
// The fixture sets this before each parameterised test and load() consults it. A plain TEST does
// not set it, so it should call the entry it means directly and not go through load().
Reading gReading = Reading::Document;

struct XmlRead : ::testing::TestWithParam<Reading> {
    void SetUp() override { gReading = GetParam(); }
};

// The test framework appends this to each test's name. Such names must be unique within the
// instantiation and consist of letters, digits and underscores.
std::string readingName(const ::testing::TestParamInfo<Reading>& info)
{
    return info.param == Reading::Document ? "Document" : "Text";
}

// The table document as text, read into target.
void load(tbDataSource& target, const QString& text, int position = -1)
{
    // The text entry takes bytes, so the characters are encoded as UTF-8 first. The other branch
    // hands over a parsed document, and a parse failure is then thrown before the table is
    // involved at all.
    if (gReading == Reading::Text)
        target.fromXMLText(text.toUtf8(), position);
    else
        target.fromXML(xmlDocumentFromText(text), position);
}

QString tableText(const QString& inner)
{
    return QStringLiteral("<TableData>%1</TableData>").arg(inner);
}

// There is no column part here, so loading this adds rows to the table and keeps its columns. A
// test that needs cells must therefore give the target columns first.
QString rowsText(const QString& rows)
{
    return tableText(QStringLiteral("<Rows>%1</Rows>").arg(rows));
}

// The fill is opaque, and the pixel at 2,1 alone has an alpha of 128, so the picture needs an
// image format with an alpha channel.
std::shared_ptr<Picture> samplePicture()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    image.setPixel(2, 1, qRgba(250, 0, 5, 128));
    return std::make_shared<Picture>(image);
}

// A table that uses every part of the format: three columns shown in an order other than the one
// they were added in, with types, width expressions, a hidden column, a tag and an option list; a
// group row, a folder with two children, a hidden row, rows with their own heights, tags and a
// picture; cells with values of every kind, tags, types, checks, heights and formats.
void buildSample(tbDataSource& ds)
{
    // Column numbers in the calls after MoveColumn are display positions: 0 is "When", 1 is "Name"
    // and 2 is "Done". Moving the columns later would send the types, tags and values below to
    // other columns.
    ds.AddColumn(QStringLiteral("Name"));
    ds.AddColumn(QStringLiteral("Done"));
    ds.AddColumn(QStringLiteral("When"));
    ds.MoveColumn(2, 0); // When, Name, Done
    ds.ColumnType(2, CellTypes::CheckBox);
    ds.Column(0)->WidthExpression = QStringLiteral("25%");
    ds.Column(2)->Hidden = true;
    ds.ColumnTag(1, QVariant::fromValue(Currency { 12345 }));
    ds.ColumnOptionList(0, std::make_shared<TarvoTabulon::OptionList>(1, QStringList { "a", "b" }));
    // Setting an option list turns the column into a pop-up menu, as the option list test below
    // shows, so the plain type is put back afterwards. In the opposite order the column would keep
    // the menu type.
    ds.ColumnType(0, CellTypes::Normal);

    ds.AddRow(QStringLiteral("Group")); // 0
    ds.isGroup(0, true);
    ds.AddRow(QStringLiteral("Folder")); // 1
    ds.isFolder(1, true);
    // The children go in directly below their folder, which makes them rows 2 and 3 and the row
    // added next row 4. The row numbers in the rest of this function depend on this order of
    // calls.
    ds.AddChildRow(1, QVariantList { QVariant(), QStringLiteral("child one") }); // 2
    ds.AddChildRow(1, QVariantList { QVariant(), QStringLiteral("child two") }); // 3
    ds.AddRow(QStringLiteral("Hidden")); // 4
    ds.RowHiddenAssign(4, true);
    ds.AddRow(QStringLiteral("Tall")); // 5
    ds.RowHeight(5, 35);
    ds.RowTag(5, QVariant::fromValue(Color(0x00112233)));
    ds.RowPicture(5, samplePicture());
    ds.RowTag(2, QStringLiteral("second"));

    ds.CellValueAssign(2, 0, QDate(2024, 2, 29));
    ds.CellValueAssign(3, 0, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 7), Qt::UTC));
    ds.CellValueAssign(4, 0, QDateTime(QDate(2001, 1, 2), QTime(3, 4, 5), Qt::LocalTime));
    // The offset is in seconds: -9000 is two and a half hours behind UTC. With the two rows above,
    // the column holds a UTC, a local and an offset date-time, the three ways a time can be
    // stated.
    ds.CellValueAssign(5, 0, QDateTime(QDate(2010, 6, 7), QTime(8, 9, 10), Qt::OffsetFromUTC, -9000));
    ds.CellValueAssign(2, 2, true); // a check-box column takes it as the check state
    // This is -(2^53 + 1), which a double cannot hold: a reader or writer that went through
    // floating point would turn the final 3 into a 2.
    ds.CellValueAssign(0, 1, qint64(-9007199254740993));
    ds.CellValueAssign(4, 1, 0.1f);
    ds.CellValueAssign(4, 2, 1e-300);
    ds.CellValueAssign(5, 1, QVariant::fromValue(Currency { -123456789 }));
    ds.CellValueAssign(5, 2, false);
    ds.CellCheck(3, 2, true);
    ds.CellTag(1, 1, 2.5);
    // An XML parser turns a literal carriage return and line feed into one line feed. The tag
    // survives only if the writer puts the carriage return down as a character reference.
    ds.CellTag(3, 1, QStringLiteral("tag\twith\r\nbreaks"));
    ds.CellType(1, 1, CellTypes::Editable);
    ds.CellHeight(3, 1, 60);
    ds.CellBold(3, 0, true);
    ds.CellBackgroundColor(3, 0, Color(0x00FF8000));
    ds.CellFontSize(3, 0, 14);
    ds.CellFont(3, 0, QStringLiteral("DejaVu Sans"));
    ds.CellCheck(4, 2, true);
    // A mixed box is written as not checked, so the state itself does not survive the trip. The
    // description asks for CellCheck and not for CellState, which is why source and target still
    // agree.
    ds.CellState(5, 2, Enums::CheckboxStates::Mixed);
}

// ---- Round trips ----

TEST_P(XmlRead, EverythingTheFormatCarriesRoundTripsThroughTheText)
{
    tbDataSource source;
    buildSample(source);
    // Written as a document and as text straight from the table.
    for (const QString& text : { textOf(source.toXML({}, true, true, true, true)),
             QString::fromUtf8(source.toXMLText({}, true, true, true, true)) }) {
        // The target starts with a column and a row of its own. Both must be gone afterwards,
        // because the document has a column part and such a document replaces the table.
        tbDataSource target;
        target.AddColumn(QStringLiteral("old"));
        target.AddRow(QStringLiteral("old row"));
        load(target, text);

        EXPECT_EQ(describe(target), describe(source));
    }
}

TEST_P(XmlRead, TheColumnMapAndTheDisplayOrderRoundTrip)
{
    tbDataSource source;
    buildSample(source);
    tbDataSource target;
    load(target, textOf(source.toXML({}, true, false, false, false)));
    // ColumnIndexes lists the index of the column at each position, and ColumnMap is the inverse.
    // For "2,0,1" the map is 1, 2, 0: index 0 is shown at position 1, index 1 at position 2 and
    // index 2 at position 0.
    EXPECT_EQ(target.ColumnMap(), source.ColumnMap());
    EXPECT_EQ(target.ColumnIndexes(), QStringLiteral("2,0,1"));
    EXPECT_EQ(target.ColumnHeading(0), QStringLiteral("When"));
}

// Every kind of value, as a cell value, a cell tag, a row tag and a format entry.
TEST_P(XmlRead, EveryValueKindRoundTrips)
{
    // The written value and the expected one differ only for an Integer, which comes back as an
    // Int64. All other cases expect exactly what was written.
    struct Case {
        const char* name;
        QVariant written;
        QVariant readBack;
    };
    // Central European clocks skip 02:30 on this day. On a machine set to such a zone the case
    // covers a local time that does not exist there.
    const QDateTime local(QDate(2023, 3, 26), QTime(2, 30, 0, 123), Qt::LocalTime);
    const QDateTime utc(QDate(1970, 1, 1), QTime(0, 0, 0, 1), Qt::UTC);
    const QDateTime offset(QDate(2024, 12, 31), QTime(23, 0), Qt::OffsetFromUTC, 5 * 3600 + 1800);
    // This offset is -17762 seconds, which is not a whole number of minutes. It would be shortened
    // by a form of text that carries hours and minutes alone.
    const QDateTime offsetSeconds(QDate(1900, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, -(4 * 3600 + 56 * 60 + 2));
    // Qt counts no year 0, so year -1 comes directly before year 1. This is the last millisecond
    // before year 1.
    const QDateTime ancient(QDate(-1, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    const QDateTime future(QDate(10000, 1, 1), QTime(12, 0), Qt::LocalTime);
    const Case cases[] = {
        { "Integer reads back as Int64", 7, qint64(7) },
        { "Integer minimum", std::numeric_limits<int>::min(), qint64(std::numeric_limits<int>::min()) },
        { "Int64 extremes", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min() },
        { "unsigned 64-bit", std::numeric_limits<quint64>::max(), std::numeric_limits<quint64>::max() },
        { "Single", 0.1f, 0.1f },
        { "Single infinity", std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity() },
        { "Double", 0.1 + 0.2, 0.1 + 0.2 },
        { "Double extremes", std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::denorm_min() },
        { "Double large", 1.7976931348623157e308, 1.7976931348623157e308 },
        { "Currency", QVariant::fromValue(Currency { -98765 }), QVariant::fromValue(Currency { -98765 }) },
        { "Currency extremes", QVariant::fromValue(Currency { std::numeric_limits<qint64>::min() }),
            QVariant::fromValue(Currency { std::numeric_limits<qint64>::min() }) },
        { "String", QStringLiteral("<a & \"b\">\t'c'\r\nline"), QStringLiteral("<a & \"b\">\t'c'\r\nline") },
        { "String of white space", QStringLiteral(" \t\n "), QStringLiteral(" \t\n ") },
        { "String of a next-line character", QString(QChar(0x85)), QString(QChar(0x85)) },
        { "String beyond the basic plane", QStringLiteral("\U0001F600 ä"), QStringLiteral("\U0001F600 ä") },
        { "Boolean true", true, true },
        { "Boolean false", false, false },
        { "Color", QVariant::fromValue(Color(0x80FF0010)), QVariant::fromValue(Color(0x80FF0010)) },
        { "Color unset", QVariant::fromValue(Colors::Unset), QVariant::fromValue(Colors::Unset) },
        { "Double not a number", std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::quiet_NaN() },
        { "Double negative zero", -0.0, -0.0 },
        { "Date", QDate(1, 1, 1), QDate(1, 1, 1) },
        { "Date before year 1", QDate(-44, 3, 15), QDate(-44, 3, 15) },
        { "Date after year 9999", QDate(123456, 7, 8), QDate(123456, 7, 8) },
        { "Date of the largest year", QDate(std::numeric_limits<int>::max(), 1, 1),
            QDate(std::numeric_limits<int>::max(), 1, 1) },
        { "DateTime local", local, local },
        { "DateTime UTC", utc, utc },
        { "DateTime with an offset", offset, offset },
        { "DateTime with an offset in seconds", offsetSeconds, offsetSeconds },
        { "DateTime before year 1", ancient, ancient },
        { "DateTime after year 9999", future, future },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource source;
        fillTable(source, 1, 1);
        source.CellValueAssign(0, 0, c.written);
        source.CellTag(0, 0, c.written);
        source.RowTag(0, c.written);
        // Passing true creates the format map if the cell has none, so the entry has somewhere to
        // go.
        source.CellFormat(0, 0, true)->Value(QStringLiteral("Custom"), c.written);

        tbDataSource target;
        // The document below is written without its column part and brings no columns. Without
        // this one the cell would lie past the last column and be dropped.
        target.AddColumn(QString());
        load(target, textOf(source.toXML({}, false, false, false, false)));
        ASSERT_EQ(target.Count(), 1);
        const QString expected = describeValue(c.readBack);
        // The kind is checked on its own because describeValue treats an Integer as an Int64: a
        // value that came back as an Integer would pass the text comparison in the next line.
        EXPECT_EQ(valueKind(target.CellValue(0, 0, QVariant())), valueKind(c.readBack));
        EXPECT_EQ(describeValue(target.CellValue(0, 0, QVariant())), expected);
        EXPECT_EQ(describeValue(target.CellTag(0, 0)), expected);
        EXPECT_EQ(describeValue(target.RowTag(0)), expected);
        EXPECT_EQ(describeValue(target.CellFormat(0, 0, false)->Value(QStringLiteral("Custom"))), expected);
    }
}

// The forms of date text the reader takes besides the one the writer writes.
TEST_P(XmlRead, DatesAreReadInTheirOtherForms)
{
    // Text without a zone is local time, Z is UTC, and an offset may leave out its colon or its
    // minutes: +0530 is 5 * 3600 + 30 * 60 = 19800 seconds and -02 is -7200. Digits past the
    // milliseconds are cut off and not rounded, so .1239 becomes 123.
    const QDate day(2024, 1, 2);
    struct Case {
        const char* text;
        QVariant value;
    };
    const Case cases[] = {
        { "2024-01-02", day },
        { "2024-01-02T03:04:05", QDateTime(day, QTime(3, 4, 5), Qt::LocalTime) },
        { "2024-01-02 03:04", QDateTime(day, QTime(3, 4), Qt::LocalTime) },
        { "2024-01-02T03:04:05.1239Z", QDateTime(day, QTime(3, 4, 5, 123), Qt::UTC) },
        { "2024-01-02 03:04:05+0530", QDateTime(day, QTime(3, 4, 5), Qt::OffsetFromUTC, 19800) },
        { "2024-01-02 03:04:05-02", QDateTime(day, QTime(3, 4, 5), Qt::OffsetFromUTC, -7200) },
        { "-0001-12-31", QDate(-1, 12, 31) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tbDataSource target;
        fillTable(target, 0, 1);
        load(target,
            rowsText(QStringLiteral("<Row><Cell><Value><DateTime>%1</DateTime></Value></Cell></Row>")
                         .arg(QLatin1String(c.text))));
        EXPECT_EQ(describeValue(target.CellValue(0, 0, QVariant())), describeValue(c.value));
    }
}

TEST_P(XmlRead, TextThatXmlCannotCarryIsLeftOutAndTheDocumentStillParses)
{
    tbDataSource source;
    fillTable(source, 1, 2);
    // The literal is split after \x01 because a hexadecimal escape takes in every hex digit that
    // follows, and "b" is one. U+FFFE and an unpaired surrogate are not XML characters either, so
    // of the six only "abc" remains.
    source.CellValueAssign(0, 0,
        QStringLiteral("a\x01"
                       "b")
            + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("c"));
    source.ColumnHeading(1, QStringLiteral("head\x1F"));
    // The key has spaces in it and so cannot be the name of an element. This call also creates the
    // map, which the next line can then ask for with false.
    source.CellFormat(0, 1, true)->Value(QStringLiteral("not a name"), 1);
    source.CellFormat(0, 1, false)->Value(QStringLiteral("Bold"), true);

    tbDataSource target;
    load(target, textOf(source.toXML({}, true, false, false, false)));
    EXPECT_EQ(target.CellValue(0, 0, QVariant()).toString(), QStringLiteral("abc"));
    EXPECT_EQ(target.ColumnHeading(1), QStringLiteral("head"));
    // A key that is no element name cannot travel; the others do.
    EXPECT_EQ(describeFormat(target.CellFormat(0, 1, false)), QStringLiteral("{Bold=11:True}"));
}

TEST_P(XmlRead, ObjectsTravelAsNoValue)
{
    tbDataSource source;
    fillTable(source, 1, 1);
    source.CellValueAssign(0, 0, QVariant::fromValue(samplePicture()));
    source.CellTag(0, 0, QVariant::fromValue(std::make_shared<TarvoTabulon::OptionList>()));
    // An object leaves an empty Object element as a trace. Reading finds no value in it, so the
    // cell and its tag end up empty and the load does not fail.
    const QString text = textOf(source.toXML({}, false, false, false, false));
    EXPECT_TRUE(text.contains(QLatin1String("<Value><Object/></Value>")));

    tbDataSource target;
    fillTable(target, 0, 1);
    load(target, text);
    EXPECT_FALSE(target.CellValue(0, 0, QVariant()).isValid());
    EXPECT_FALSE(target.CellTag(0, 0).isValid());
}

TEST_P(XmlRead, PicturesTravelAsPngInBase64LinesOf76)
{
    tbDataSource source;
    // One row and no columns: a picture belongs to the row, so no cell is needed to carry it. The
    // target below has no columns either.
    fillTable(source, 1, 0);
    // The varied pixels keep the PNG from compressing well. A flat picture of this size could fit
    // on a line or two and leave the line length hardly tested.
    QImage noise(40, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            noise.setPixel(x, y, qRgba((x * 37) & 255, (y * 91) & 255, (x * y) & 255, 255));
    source.RowPicture(0, std::make_shared<Picture>(noise));

    const QDomDocument document = source.toXML({}, false, false, true, false);
    const QStringList lines = elementsAtPath(document, u"/TableData/Rows/Row")
                                  .front()
                                  .firstChildElement("Picture")
                                  .text()
                                  .split('\n');
    ASSERT_GT(lines.size(), 2);
    // The last line is left out because it holds whatever remains and may be shorter than 76
    // characters.
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76);

    tbDataSource target;
    load(target, textOf(document));
    ASSERT_TRUE(target.RowPicture(0));
    // Qt compares the format of two images along with their pixels, and the decoder may choose
    // another format for a picture without transparency. Both sides are therefore brought to
    // ARGB32 first.
    EXPECT_EQ(target.RowPicture(0)->image().convertToFormat(QImage::Format_ARGB32), noise);

    // Without the pictures flag, no picture is written.
    EXPECT_FALSE(textOf(source.toXML({}, false, false, false, false)).contains(QLatin1String("Picture")));
}

// ---- Writing ----

TEST(Xml, TheRowListChoosesAndOrdersTheWrittenRows)
{
    tbDataSource ds;
    fillTable(ds, 3, 1);
    for (int r = 0; r < 3; ++r)
        ds.CellValueAssign(r, 0, QStringLiteral("r%1").arg(r));

    const auto texts = [&](const QList<int>& rows) {
        QStringList values;
        for (const QDomElement& row :
            elementsAtPath(ds.toXML(rows, false, false, false, false), u"/TableData/Rows/Row"))
            values << row.firstChildElement("Cell").text();
        return values;
    };
    // An empty list stands for all rows and not for none. A list that is not empty is followed
    // literally: its order is the order of the document, and an index given twice is written
    // twice.
    EXPECT_EQ(texts({}), (QStringList { "r0", "r1", "r2" }));
    EXPECT_EQ(texts({ 2, 0, 2 }), (QStringList { "r2", "r0", "r2" }));
}

TEST(Xml, TheFlagsChooseWhatIsWritten)
{
    tbDataSource ds;
    buildSample(ds);
    // Each row becomes one string of the attributes it has, in the fixed order of the name list,
    // so the order in which Qt stores attributes does not matter. A row without any of them gives
    // an empty string.
    const auto attributes = [&](bool parents, bool hidden) {
        QStringList rows;
        for (const QDomElement& row :
            elementsAtPath(ds.toXML({}, false, parents, false, hidden), u"/TableData/Rows/Row")) {
            QStringList names;
            for (const char* name : { "Height", "Parent", "Folder", "Group", "Hidden" }) {
                if (row.hasAttribute(name))
                    names << QStringLiteral("%1=%2").arg(name, row.attribute(name));
            }
            rows << names.join(' ');
        }
        return rows;
    };
    // Folder and Group whatever the flags; Parent and Hidden only when asked for.
    EXPECT_EQ(attributes(false, false),
        (QStringList { "Folder=True Group=True", "Folder=True", "", "", "", "Height=35" }));
    // Parent holds the place of the folder, row 1, for both of its children. Height appears on the
    // last row alone, the one that was given a height of its own; the others are written without
    // one.
    EXPECT_EQ(attributes(true, true),
        (QStringList {
            "Folder=True Group=True", "Folder=True", "Parent=1", "Parent=1", "Hidden=True", "Height=35" }));
    EXPECT_FALSE(textOf(ds.toXML({}, false, true, true, true)).contains(QLatin1String("<Columns")));
}

TEST(Xml, TheCellElementFollowsTheCellsEffectiveState)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("A"));
    ds.AddColumn(QStringLiteral("Index"));
    ds.ColumnType(1, CellTypes::Index);
    ds.Count(true, 3);
    ds.RowHeight(1, 30);
    // The cell spans rows 0 and 1, which are 20 and 30 high, so its element gives a height of 50.
    // Row 1 has the explicit height and row 0 the default.
    ds.RowSpan(0, 0, 2);
    ds.CellState(2, 0, Enums::CheckboxStates::Mixed);
    ds.CellCheck(1, 0, true);

    const auto cell = [&](int row, int column, bool withPosition = false) {
        QDomDocument scratch;
        // The lower-case attributes "row" and "column" come from withPosition. A cell written
        // inside a table document goes without them, since its place among its siblings tells its
        // position.
        return canonical(ds.CellToXML(scratch, row, column, withPosition));
    };
    // An empty cell is an empty element; a mixed check box is not checked.
    EXPECT_EQ(cell(2, 0), QStringLiteral("Cell"));
    EXPECT_EQ(cell(1, 0, true), QStringLiteral("Cell[Checked=True,column=0,row=1]"));
    // A cell spanning rows carries their summed height.
    EXPECT_EQ(cell(0, 0), QStringLiteral("Cell[Height=50]"));
    // An index cell has no value but shows its row number; its type is its column's.
    EXPECT_EQ(cell(2, 1), QStringLiteral("Cell[Type=7](Value(String('2')))"));
}

TEST(Xml, TheCellSetListsPositionedCells)
{
    tbDataSource ds;
    fillTable(ds, 3, 2);
    ds.CellValueAssign(2, 1, QStringLiteral("x"));
    // The positioned cells are wrapped in an outer element that is also called Cell. They follow
    // the order of the list and not that of the table, and an empty list still gives the outer
    // element.
    EXPECT_EQ(canonical(ds.toXML(QList<Pair> { { 2, 1 }, { 0, 0 } })),
        QStringLiteral("Cell(Cell[column=1,row=2](Value(String('x'))) Cell[column=0,row=0])"));
    EXPECT_EQ(canonical(ds.toXML(QList<Pair> {})), QStringLiteral("Cell"));
}

TEST(Xml, AnEmptyTableIsWrittenWithItsColumnPartAndNoRows)
{
    tbDataSource ds;
    ds.AddColumn(QString());
    ds.Column(0)->WidthExpression = QString();
    // The tree is examined as built and not parsed again, so the empty heading is still visible as
    // an empty text node in Label. Written and parsed, that node would be gone.
    EXPECT_EQ(canonical(ds.toXML({}, true, false, false, false)),
        QStringLiteral(
            "TableData(Columns(ColumnMap(Item[Index=0]) Column[Index=0,Type=0,WidthExpression=](Label('')))"
            " Rows)"));
}

TEST_P(XmlRead, AColumnsOptionListIsWrittenButNotRead)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("Pick"));
    auto list = std::make_shared<TarvoTabulon::OptionList>(1, QStringList { "a", "b" });
    list->Tags = std::make_shared<QVariantList>(QVariantList { 1, 2 });
    ds.ColumnOptionList(0, list);
    const QDomDocument document = ds.toXML({}, true, false, false, false);
    // The options and the default index are written, the tags set on the list are not. After
    // reading, only the column's type remains: type 5 comes back as the pop-up menu, without a
    // list behind it.
    EXPECT_EQ(canonical(elementsAtPath(document, u"/TableData/Columns/Column").front()),
        QStringLiteral(
            "Column[Index=0,Type=5,WidthExpression=*](Label('Pick') OptionList(Options(String('a') "
            "String('b'))) DefaultIndex('1'))"));

    tbDataSource target;
    load(target, textOf(document));
    EXPECT_EQ(target.ColumnType(0), CellTypes::PopupMenu);
    EXPECT_EQ(target.ColumnOptionList(0), nullptr);
}

// ---- Reading: the format's own rules ----

TEST_P(XmlRead, RowsAreAppendedOrInsertedFromAPosition)
{
    const QString document
        = rowsText(QStringLiteral("<Row><Cell><Value><String>d0</String></Value></Cell></Row>"
                                  "<Row><Cell><Value><String>d1</String></Value></Cell></Row>"));
    // Row -1 asks CellText for the whole column, one line for each row, so a single comparison
    // shows both the content and the order of the rows.
    const auto column = [](tbDataSource& ds) { return ds.CellText(-1, 0).split('\n'); };
    struct Case {
        int position;
        QStringList expected;
    };
    // Any negative position appends, and a position past the last row is brought back to the end.
    // The largest int also shows that adding the number of new rows to the position must not
    // overflow.
    const Case cases[] = {
        { -1, { "r0", "r1", "r2", "d0", "d1" } },
        { -7, { "r0", "r1", "r2", "d0", "d1" } },
        { 0, { "d0", "d1", "r0", "r1", "r2" } },
        { 1, { "r0", "d0", "d1", "r1", "r2" } },
        { 3, { "r0", "r1", "r2", "d0", "d1" } },
        { std::numeric_limits<int>::max(), { "r0", "r1", "r2", "d0", "d1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        tbDataSource ds;
        fillTable(ds, 3, 1);
        for (int r = 0; r < 3; ++r)
            ds.CellValueAssign(r, 0, QStringLiteral("r%1").arg(r));
        load(ds, document, c.position);
        EXPECT_EQ(column(ds), c.expected);
    }
}

TEST_P(XmlRead, AColumnPartReplacesTheTable)
{
    tbDataSource ds;
    fillTable(ds, 4, 3);
    // This height must not outlive the replacement: the total checked below has to be that of a
    // single row at the default height.
    ds.RowHeight(1, 44);
    load(ds,
        tableText(QStringLiteral("<Columns><Column Type=\"3\"><Label>Only</Label></Column></Columns>"
                                 "<Rows><Row/></Rows>")),
        0);
    EXPECT_EQ(ds.ColumnCount(), 1);
    EXPECT_EQ(ds.ColumnHeading(0), QStringLiteral("Only"));
    EXPECT_EQ(ds.ColumnType(0), CellTypes::Editable);
    EXPECT_EQ(ds.Count(), 1);
    EXPECT_EQ(ds.TotalRowsHeight(), ds.DefaultRowHeight());

    // An empty column part removes the rows and keeps the columns.
    load(ds, tableText(QStringLiteral("<Columns/><Rows/>")));
    EXPECT_EQ(ds.ColumnCount(), 1);
    EXPECT_EQ(ds.Count(), 0);

    // Without a column part the rows are added: twice for the same document read twice.
    const QString rows = rowsText(QStringLiteral("<Row/>"));
    load(ds, rows);
    load(ds, rows);
    EXPECT_EQ(ds.Count(), 2);
}

TEST_P(XmlRead, FlagsAreSetByAnyTextButCheckedMustSayTrue)
{
    tbDataSource ds;
    fillTable(ds, 0, 1);
    load(ds,
        tableText(QStringLiteral("<Columns><Column Hidden=\"False\"><Label>h</Label></Column></Columns>"
                                 "<Rows><Row Hidden=\"False\" Folder=\"no\" Group=\"0\"/></Rows>")));
    EXPECT_TRUE(ds.Column(0)->Hidden);
    EXPECT_TRUE(ds.RowHidden(0, false));
    EXPECT_TRUE(ds.isFolder(0));
    EXPECT_TRUE(ds.isGroup(0));

    ds.CellCheck(0, 0, true);
    // The calls below all act on the same cell, so each result starts from the one before. "yes"
    // is tried while the cell is checked, which shows that it clears the check and does not merely
    // leave it alone.
    const auto applyCell = [&](const QString& cell) {
        ds.CellFromXML(xmlDocumentFromText(cell).documentElement(), 0, 0);
        return ds.CellCheck(0, 0);
    };
    EXPECT_TRUE(applyCell(QStringLiteral("<Cell/>"))); // absent: as it was
    EXPECT_FALSE(applyCell(QStringLiteral("<Cell Checked=\"False\"/>")));
    EXPECT_TRUE(applyCell(QStringLiteral("<Cell Checked=\"true\"/>")));
    EXPECT_FALSE(applyCell(QStringLiteral("<Cell Checked=\"yes\"/>")));
}

TEST_P(XmlRead, PartsThatOccurTwiceAreSkipped)
{
    tbDataSource ds;
    fillTable(ds, 1, 1);
    ds.CellValueAssign(0, 0, QStringLiteral("kept"));
    ds.CellFromXML(xmlDocumentFromText(QStringLiteral("<Cell><Value><String>a</String></Value>"
                                                      "<Value><String>b</String></Value>"
                                                      "<Tag><Double>1</Double></Tag></Cell>"))
                       .documentElement(),
        0, 0);
    // With two Value elements neither is applied, not even the first, and the cell keeps what it
    // had. The rule holds for each part separately: the Tag occurs once and is read.
    EXPECT_EQ(ds.CellValue(0, 0, QVariant()), QVariant(QStringLiteral("kept")));
    EXPECT_EQ(ds.CellTag(0, 0), QVariant(1.0));

    load(ds,
        rowsText(QStringLiteral("<Row><Tag><String>a</String></Tag><Tag><String>b</String></Tag>"
                                "<Picture>x</Picture><Picture>y</Picture></Row>")));
    // The loaded row is row 1, as the table already had one. Its repeated tag and its repeated
    // picture are both left unread.
    EXPECT_FALSE(ds.RowTag(1).isValid());
    EXPECT_EQ(ds.RowPicture(1), nullptr);
}

TEST(Xml, TheValueIsAppliedBeforeTheTypeAndTheCheck)
{
    tbDataSource ds;
    fillTable(ds, 1, 1);
    ds.ColumnType(0, CellTypes::CheckBox);
    // A Boolean in a check-box column becomes the check state, and "Checked" then overrides it.
    ds.CellFromXML(xmlDocumentFromText(QStringLiteral("<Cell Checked=\"False\"><Value><Boolean>True</Boolean>"
                                                      "</Value></Cell>"))
                       .documentElement(),
        0, 0);
    // The value first sets the check and the attribute then clears it. Applied the other way
    // round, the cell would end up checked.
    EXPECT_FALSE(ds.CellCheck(0, 0));
    ds.CellFromXML(xmlDocumentFromText(QStringLiteral("<Cell><Value><Boolean>True</Boolean></Value></Cell>"))
                       .documentElement(),
        0, 0);
    EXPECT_TRUE(ds.CellCheck(0, 0));
    // The Boolean became the check state, so nothing is stored as the cell's value.
    EXPECT_FALSE(ds.CellValue(0, 0, QVariant()).isValid());
}

TEST_P(XmlRead, EmptyTextsAndUnknownKindsReadAsNoValue)
{
    tbDataSource source;
    fillTable(source, 1, 1);
    // An empty string is a value when assigned, but its element has no text and reads as no value.
    // The format does not keep the two apart.
    source.CellValueAssign(0, 0, QString());
    source.CellTag(0, 0, QString());
    tbDataSource target;
    fillTable(target, 0, 1);
    load(target, textOf(source.toXML({}, false, false, false, false)));
    EXPECT_FALSE(target.CellValue(0, 0, QVariant()).isValid());
    EXPECT_FALSE(target.CellTag(0, 0).isValid());

    // An element of no kind, text in place of an element, and an empty element give no value; a value
    // that is there clears the cell's.
    for (const char* inner : { "<Value><Picture>abc</Picture></Value>", "<Value>12</Value>",
             "<Value><Integer/></Value>", "<Value/>" }) {
        SCOPED_TRACE(inner);
        // The cell gets a value before each round, because an assertion on an empty cell could not
        // tell "cleared" from "left alone".
        target.CellValueAssign(0, 0, 5);
        target.CellFromXML(
            xmlDocumentFromText(QStringLiteral("<Cell>%1</Cell>").arg(inner)).documentElement(), 0, 0);
        EXPECT_FALSE(target.CellValue(0, 0, QVariant()).isValid());
    }
}

TEST(Xml, AFormatPartReplacesTheCellsMap)
{
    tbDataSource ds;
    fillTable(ds, 1, 1);
    // Italic is set beforehand to show replacement and not merging: the new map has no such entry,
    // so the cell is no longer italic.
    ds.CellItalic(0, 0, true);
    ds.CellFromXML(
        xmlDocumentFromText(QStringLiteral("<Cell><Format><Bold><Boolean>True</Boolean></Bold>"
                                           "<FontSize><Integer>9</Integer></FontSize>stray</Format></Cell>"))
            .documentElement(),
        0, 0);
    // Every child node is an entry, the text between the keys too (as no value).
    EXPECT_EQ(
        describeFormat(ds.CellFormat(0, 0, false)), QStringLiteral("{Bold=11:True,FontSize=3:9,#text=0:}"));
    EXPECT_TRUE(ds.CellBold(0, 0));
    EXPECT_FALSE(ds.CellItalic(0, 0));
    EXPECT_EQ(ds.CellFontSize(0, 0), 9);

    // A Format element without children takes the map away altogether. The cell then has no map,
    // which is not the same as having an empty one.
    ds.CellFromXML(xmlDocumentFromText(QStringLiteral("<Cell><Format/></Cell>")).documentElement(), 0, 0);
    EXPECT_EQ(ds.CellFormat(0, 0, false), nullptr);
}

TEST_P(XmlRead, RowsAndCellsGetWhatTheirElementsGive)
{
    tbDataSource ds;
    fillTable(ds, 0, 2);
    ds.DefaultRowHeight(18);
    load(ds,
        rowsText(
            QStringLiteral("<Row Height=\"40.9\"><Cell Height=\"70\" Type=\"3\"/></Row>"
                           "<Row><Cell><Value><String>only the first</String></Value></Cell></Row>"
                           "<Row><Cell/><Cell/><Cell><Value><String>beyond</String></Value></Cell></Row>")));
    ASSERT_EQ(ds.Count(), 3);
    EXPECT_EQ(ds.RowHeight(0), 40); // truncated toward zero
    EXPECT_EQ(ds.CellHeight(0, 0), 70);
    EXPECT_EQ(ds.CellType(0, 0), CellTypes::Editable);
    // A row of fewer cells leaves the rest empty; cells past the last column are dropped.
    EXPECT_EQ(ds.CellText(1, -1), QStringLiteral("only the first\t"));
    EXPECT_EQ(ds.CellText(2, -1), QStringLiteral("\t"));
    // A row written without a height takes the reading table's default.
    EXPECT_EQ(ds.RowHeight(1), 18);
}

TEST_P(XmlRead, AColumnWithoutALabelHasAnEmptyHeading)
{
    tbDataSource ds;
    load(ds,
        tableText(
            QStringLiteral("<Columns><Column WidthExpression=\"3*\" Index=\"0\"/><Column><Label/></Column>"
                           "<Column><Label><String>x</String></Label></Column></Columns><Rows/>")));
    ASSERT_EQ(ds.ColumnCount(), 3);
    EXPECT_EQ(ds.ColumnHeading(0), QString());
    EXPECT_EQ(ds.Column(0)->WidthExpression, QStringLiteral("3*"));
    // A missing WidthExpression takes the default column's value. It does not become empty, unlike
    // a missing label, which gives an empty heading.
    EXPECT_EQ(ds.Column(1)->WidthExpression, TarvoTabulon::ListColumn::defaults()->WidthExpression);
    EXPECT_EQ(ds.ColumnHeading(1), QString());
    // Only text that stands directly in Label becomes the heading. Here it is inside a String
    // element, so the heading stays empty.
    EXPECT_EQ(ds.ColumnHeading(2), QString());
}

// A "Parent" is a place among the document's rows: the rows are linked among themselves wherever
// they land, whatever the table held before.
TEST_P(XmlRead, ParentsArePlacesAmongTheLoadedRows)
{
    // Rows 10 to 19 of a table: five folders, each with one child.
    tbDataSource source;
    fillTable(source, 20, 1);
    // The folders are the even rows from 10 to 18, each with the next row as its child. Since only
    // these rows are written, the parent of row 11 is written as place 0, that of row 13 as place
    // 2.
    for (int r = 10; r < 20; r += 2) {
        source.isFolder(r, true);
        source.RowParent(r + 1, r);
    }
    QList<int> rows;
    for (int r = 10; r < 20; ++r)
        rows << r;
    const QString text = textOf(source.toXML(rows, false, true, false, false));

    struct Case {
        const char* name;
        int rowsBefore;
        int position;
        int firstLoaded;
    };
    // The firstLoaded field is the table row where the document's first row lands. Inserted at 5,
    // the child at place 1 becomes row 6 and its parent must be row 5; a place taken for a table
    // index would give row 0.
    const Case cases[] = {
        { "appended after 20 rows", 20, -1, 20 },
        { "inserted at 5 of 20 rows", 20, 5, 5 },
        { "into an empty table", 0, -1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource target;
        fillTable(target, c.rowsBefore, 1);
        load(target, text, c.position);
        ASSERT_EQ(target.Count(), c.rowsBefore + 10);
        for (int k = 0; k < 10; ++k) {
            const int r = c.firstLoaded + k;
            EXPECT_EQ(target.RowParent(r), k % 2 ? r - 1 : -1) << r;
            EXPECT_EQ(target.RowDepth(r), k % 2) << r;
        }
        // The rows that were there stay top-level rows without children.
        for (int r = 0; r < target.Count(); ++r) {
            // The rows outside the loaded range are checked for children, because a place mistaken
            // for a table index would attach the new rows to them.
            if (r < c.firstLoaded || r >= c.firstLoaded + 10) {
                EXPECT_EQ(target.ChildCount(r), 0) << r;
            }
        }
    }

    // A parent that is not written gives its child none; a whole table keeps its plain indexes.
    const QDomDocument childrenOnly = source.toXML({ 11, 13 }, false, true, false, false);
    EXPECT_FALSE(textOf(childrenOnly).contains(QLatin1String("Parent")));
    const QDomDocument whole = source.toXML({}, false, true, false, false);
    // When every row is written, places and table indexes are the same numbers, so row 11 names
    // row 10.
    EXPECT_EQ(elementsAtPath(whole, u"/TableData/Rows/Row")[11].attribute("Parent"), QStringLiteral("10"));
}

// A parent may follow its child; a row is never its own parent, and a place outside the loaded rows
// links nothing.
TEST_P(XmlRead, ParentsOutsideTheLoadedRowsOrOfTheRowItselfAreNotLinked)
{
    tbDataSource target;
    fillTable(target, 3, 1);
    load(target,
        rowsText(QStringLiteral("<Row Parent=\"1\"/><Row Parent=\"1\"/><Row Parent=\"4\"/><Row Parent=\"-1\"/>")),
        1);
    ASSERT_EQ(target.Count(), 7);
    // The first loaded row is row 1 and names place 1, a row that comes after it: 1 + 1 = row 2.
    // The parents can therefore be linked only after the rows exist.
    EXPECT_EQ(target.RowParent(1), 2);
    EXPECT_EQ(target.RowParent(2), -1);
    // Place 4 is one past the four loaded rows. Counted on in the table it would be row 5, one of
    // the rows that were there before, and it must not become a parent.
    EXPECT_EQ(target.RowParent(3), -1);
    EXPECT_EQ(target.RowParent(4), -1);
    EXPECT_EQ(target.ChildCount(0), 0);
    EXPECT_EQ(target.ChildCount(2), 1);
}

// Rows dropped from another grid: their column part, if any, is not read, and the table keeps its
// columns and rows.
TEST(Xml, TheRowsOnlyEntryNeverTouchesTheColumns)
{
    tbDataSource source;
    fillTable(source, 2, 2);
    source.CellValueAssign(0, 0, QStringLiteral("a"));
    source.CellValueAssign(1, 1, QStringLiteral("b"));
    source.isFolder(0, true);
    source.RowParent(1, 0);
    const QString text = textOf(source.toXML({}, true, true, false, false));

    tbDataSource target;
    fillTable(target, 2, 3);
    target.ColumnHeading(2, QStringLiteral("kept"));
    // The heading "kept" moves to position 0, which makes the order of the columns differ from the
    // order they were added in. A column part read by mistake would then show up in the headings,
    // the count or the indexes.
    target.MoveColumn(2, 0);
    target.CellValueAssign(1, 0, QStringLiteral("old"));
    const QString indexes = target.ColumnIndexes();
    target.fromXMLRowsOnly(xmlDocumentFromText(text), 1);

    EXPECT_EQ(target.ColumnCount(), 3);
    EXPECT_EQ(target.ColumnIndexes(), indexes);
    EXPECT_EQ(target.ColumnHeading(0), QStringLiteral("kept"));
    ASSERT_EQ(target.Count(), 4);
    // The source's first cell lands in the column displayed first, whatever its heading. The two
    // rows go in at 1 and 2 and push the old second row to 3.
    EXPECT_EQ(target.CellText(1, 0), QStringLiteral("a"));
    EXPECT_EQ(target.CellText(2, 1), QStringLiteral("b"));
    EXPECT_EQ(target.CellText(3, 0), QStringLiteral("old"));
    // The source's row 0 is now row 1, so the link of its child follows it there.
    EXPECT_EQ(target.RowParent(2), 1);
}

TEST(Xml, TheDocumentEntryDropsTheSelectionAndTellsTheViews)
{
    QStringList log;
    tbDataSource ds;
    RecordingView view(QStringLiteral("v"), log, &ds);
    ds.AddHost(&view);
    fillTable(ds, 3, 2);
    ds.Selected(1, true);
    ds.Selectable(2, false);
    // Filling the table and selecting can notify the view as well. Clearing the log here leaves
    // only what the load reports.
    log.clear();

    // Also for a document that is no table.
    ds.fromXML(xmlDocumentFromText(QStringLiteral("<Other/>")), -1);
    // The row that could not be selected is selectable again: the load resets this along with the
    // selection.
    EXPECT_TRUE(ds.SelectedRows(false).isEmpty());
    EXPECT_TRUE(ds.Selectable(2));
    EXPECT_EQ(log, QStringList { "v:SelectionChanged" });

    // Nothing selected: nothing to tell.
    log.clear();
    ds.fromXML(xmlDocumentFromText(rowsText(QString())), -1);
    EXPECT_TRUE(log.isEmpty());

    // The node entry leaves the selection alone.
    ds.Selected(0, true);
    const QDomDocument document = xmlDocumentFromText(rowsText(QStringLiteral("<Row/>")));
    // The conversion to QDomNode picks the overload. Passing the QDomDocument itself would call
    // the document entry, which drops the selection.
    ds.fromXML(QDomNode(document.documentElement()), -1);
    EXPECT_EQ(ds.SelectedRows(false), QList<int> { 0 });
    // The three rows of the start and one from the last document: the two loads before it brought
    // none.
    EXPECT_EQ(ds.Count(), 4);
}

// ---- Documents from outside ----

// A PNG of the given size whose pixel data is missing: its header alone says how large it would be.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // PNG checks each chunk with this CRC. The mask 0 - (crc & 1) is all ones when the low bit is
    // set and zero otherwise, so the polynomial is applied only for a set bit, without a branch.
    const auto crc32 = [](const QByteArray& data) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : data) {
            crc ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // PNG stores its numbers with the most significant byte first: the shifts are 24, 16, 8 and 0.
    const auto bigEndian = [](quint32 v) {
        QByteArray bytes(4, '\0');
        for (int k = 0; k < 4; ++k)
            bytes[k] = char(v >> (24 - 8 * k));
        return bytes;
    };
    // The length 5 has to be given because the literal contains zero bytes, where the constructor
    // would otherwise stop.
    const QByteArray ihdr
        = QByteArray("IHDR") + bigEndian(width) + bigEndian(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // The length field counts the chunk's data alone, 4 + 4 + 5 = 13, while the checksum covers
    // the chunk's type as well. With a valid checksum the header itself is in order, and a reader
    // gets as far as the announced size.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + ihdr + bigEndian(crc32(ihdr));
}

// A table with something of everything, and its description before a failed load.
struct Hostile : XmlRead {
    // The base fixture's SetUp must be called here, as it stores the reading to test. The snapshot
    // comes last, after the selection, so that it describes the table exactly as the test finds
    // it.
    void SetUp() override
    {
        XmlRead::SetUp();
        buildSample(ds);
        ds.Selected(1, true);
        before = describe(ds);
    }
    tbDataSource ds;
    QStringList before;
};

// Flat-coloured pictures, which compress to a tiny fraction of their pixels.
QString flatPictureRows(int count, int width, int height)
{
    // With four bytes a pixel, a picture of 2048 by 1024 takes 8 MiB once decoded, though its PNG
    // is small. It is encoded once and the finished row text repeated, which keeps the document
    // cheap to build.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgba(1, 2, 3, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("<Row><Picture>%1</Picture></Row>").arg(QString::fromLatin1(png.toBase64())).repeated(count);
}

TEST_P(Hostile, AMalformedDocumentFailsClearlyAndLeavesTheTableAsItWas)
{
    // A valid cell that stands before the faulty one in the same document. A reader that applied
    // cells while reading would have changed the table by the time it met the fault.
    const QString good = QStringLiteral("<Cell><Value><String>fine</String></Value></Cell>");
    // A one-row document whose only cell holds the value element <kind>text</kind>.
    const auto valueDocument = [](const char* kind, const char* text) {
        return rowsText(QStringLiteral("<Row><Cell><Value><%1>%2</%1></Value></Cell></Row>")
                            .arg(QLatin1String(kind), QLatin1String(text)));
    };
    struct Case {
        const char* name;
        QString document;
        // The part of the message to look for. The depth and picture cases name their own; the
        // rest share this one for values that do not convert.
        const char* error = "cannot be read";
        // How many of the entries in the read lambda to try, from 0 up. The case with a faulty
        // column tag stops after two, because the rows-only entry skips that part and would read
        // the document.
        int entries = 3; // the column part is not read by the last one, the rows-only entry
    };
    // The Currency beyond range, 922337203685478, would fit a 64-bit integer as it stands, so its
    // refusal shows that a Currency has a narrower range than that. The case with 50 good rows
    // first checks that a late fault undoes, or never began, everything before it.
    const Case cases[] = {
        { "elements nested 150,000 deep",
            tableText(QStringLiteral("<Rows>") + QStringLiteral("<a>").repeated(150000)
                + QStringLiteral("</a>").repeated(150000) + QStringLiteral("</Rows>")),
            "deeper than" },
        { "prefixed elements nested 150,000 deep",
            tableText(QStringLiteral("<Rows>") + QStringLiteral("<p:a>").repeated(150000)
                + QStringLiteral("</p:a>").repeated(150000) + QStringLiteral("</Rows>")),
            "deeper than" },
        { "pictures that decode to 40 MB from a few KB", rowsText(flatPictureRows(5, 2048, 1024)), "pictures" },
        { "an integer that is no number",
            tableText(QStringLiteral(
                "<Columns/><Rows><Row>%1<Cell><Value><Integer>12abc</Integer></Value></Cell></Row></Rows>")
                          .arg(good)) },
        { "an integer beyond 64 bits", valueDocument("Int64", "99999999999999999999") },
        { "a fraction for an integer", valueDocument("Integer", "1.5") },
        { "a Double beyond range", valueDocument("Double", "1e999") },
        { "a Single beyond range", valueDocument("Single", "1e39") },
        { "a Currency with two points", valueDocument("Currency", "1.2.3") },
        { "a Currency beyond range", valueDocument("Currency", "922337203685478") },
        { "a Boolean that says neither", valueDocument("Boolean", "yes") },
        { "a colour by name", valueDocument("Color", "red") },
        { "a colour of nine digits", valueDocument("Color", "&amp;h123456789") },
        { "a date that does not exist", valueDocument("DateTime", "2023-02-29") },
        { "a time that is no time", valueDocument("DateTime", "2023-01-01 25:00:00") },
        { "a bad cell tag",
            rowsText(QStringLiteral("<Row><Cell><Tag><Double>x</Double></Tag></Cell></Row>")) },
        { "a bad format entry",
            rowsText(QStringLiteral(
                "<Row><Cell><Format><FontSize><Integer>big</Integer></FontSize></Format></Cell></Row>")) },
        { "a bad row tag", rowsText(QStringLiteral("<Row><Tag><Boolean>maybe</Boolean></Tag></Row>")) },
        { "a bad column tag, with rows to delete",
            tableText(QStringLiteral(
                "<Columns><Column><Label>a</Label><Tag><Int64>-</Int64></Tag></Column></Columns><Rows/>")),
            "cannot be read", 2 },
        { "a bad value in the last of many rows",
            rowsText(QStringLiteral("<Row/>").repeated(50)
                + QStringLiteral("<Row><Cell><Value><Int64>z</Int64></Value></Cell></Row>")) },
    };
    // Entry 0 inserts at the front and entry 1 appends, which for a parsed document also switches
    // from the document overload to the node overload. Entry 2 reads rows only. Parsing happens in
    // here so that a failure of the parser is caught by the same handler as one of the reader.
    const auto read = [&](const QString& text, int entry) {
        if (gReading == Reading::Text) {
            if (entry < 2)
                ds.fromXMLText(text.toUtf8(), entry == 0 ? 0 : -1);
            else
                ds.fromXMLTextRowsOnly(text.toUtf8(), -1);
            return;
        }
        const QDomDocument document = xmlDocumentFromText(text);
        if (entry == 0)
            ds.fromXML(document, 0);
        else if (entry == 1)
            ds.fromXML(QDomNode(document.documentElement()), -1);
        else
            ds.fromXMLRowsOnly(document, -1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All entries and cases work on the same table. That is possible only because each failure
        // leaves it as it was, and a change made by one would be reported for the following ones
        // too.
        for (int entry = 0; entry < c.entries; ++entry) {
            try {
                read(c.document, entry);
                ADD_FAILURE() << "read by entry " << entry;
            } catch (const XmlException& e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String(c.error))) << e.Message().toStdString();
            }
            EXPECT_EQ(describe(ds), before);
        }
    }
    // Within the allowance, pictures are read.
    tbDataSource target;
    // Three pictures make 24 MiB and are read, while the five of the case above make 40 MiB and
    // are refused.
    load(target, rowsText(flatPictureRows(3, 2048, 1024)));
    ASSERT_EQ(target.Count(), 3);
    EXPECT_TRUE(target.RowPicture(2));
}

TEST_P(Hostile, TextThatIsNoXmlIsAClearFailure)
{
    for (const char* text : { "", "<TableData>", "<TableData><Rows></TableData>", "TableData", "<a></b>",
             "<TableData>\x01</TableData>" }) {
        SCOPED_TRACE(text);
        try {
            // Only the text entry involves the table. In the other reading the parser throws
            // before there is a document to load, so the comparison below is a formality there.
            if (gReading == Reading::Text)
                ds.fromXMLText(QByteArray(text), -1);
            else
                xmlDocumentFromText(QString::fromLatin1(text));
            ADD_FAILURE() << "parsed";
        } catch (const XmlException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("line"))) << e.Message().toStdString();
        }
        EXPECT_EQ(describe(ds), before);
    }
}

TEST_P(Hostile, EntityExpansionIsBounded)
{
    // Entity a is ten characters, and each of the eight that follow is ten of the one before. The
    // reference to i would thus expand to 10 * 10^8, a thousand million characters, from a text of
    // a few hundred bytes.
    QString text = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY a \"aaaaaaaaaa\">");
    for (int level = 1; level < 9; ++level) {
        text += QStringLiteral("<!ENTITY %1 \"%2\">")
                    .arg(QChar('a' + level))
                    .arg(QStringLiteral("&%1;").arg(QChar('a' + level - 1)).repeated(10));
    }
    text += QStringLiteral(
        "]><TableData><Rows><Row><Cell><Value><String>&i;</String></Value></Cell></Row></Rows></TableData>");
    EXPECT_THROW(load(ds, text), XmlException);
    EXPECT_EQ(describe(ds), before);
}

TEST_P(Hostile, NilDocumentsAndElementsAreRefused)
{
    // A null document and a null node go to different overloads, and both have to refuse. The
    // exception is another than for faulty text: here the caller passed nothing to read.
    EXPECT_THROW(ds.fromXML(QDomDocument(), -1), NilObjectException);
    EXPECT_THROW(ds.fromXML(QDomNode(), -1), NilObjectException);
    EXPECT_THROW(ds.CellFromXML(QDomElement(), 0, 0), NilObjectException);
    EXPECT_EQ(describe(ds), before);
}

// What the format reads leniently: out-of-range numbers saturate, indexes outside the table and a
// broken column map are not applied, pictures that do not decode are no pictures.
TEST_P(Hostile, OutOfRangeIndexesAndNumbersNeverReachOutsideTheTable)
{
    tbDataSource target;
    fillTable(target, 2, 2);
    load(target,
        rowsText(QStringLiteral(
            "<Row Height=\"99999999999\" Parent=\"-99999999999\"><Cell Height=\"-1e99\" Type=\"99\"/></Row>"
            "<Row Parent=\"1e30\"><Cell/><Cell/><Cell/><Cell/><Cell/></Row>"
            "<Row Height=\"abc\" Parent=\"2\"/>")));
    ASSERT_EQ(target.Count(), 5);
    EXPECT_EQ(target.RowHeight(2), 4320) << "a screen's height at most";
    // The loaded rows are rows 2 to 4. Numbers too large for an int must saturate and not wrap,
    // since a wrapped one could happen to name a loaded row.
    EXPECT_EQ(target.RowParent(2), -1);
    EXPECT_EQ(target.RowParent(3), -1);
    EXPECT_EQ(target.RowParent(4), -1); // its own place
    EXPECT_EQ(qint64(target.CellType(2, 0)), 99); // kept as the plain number it is
    // Rows 0, 1 and 3 have the default height of 20 and row 2 the capped 4320. Row 4, whose Height
    // is no number, is asked for its own, so that the sum is tested and not that height.
    EXPECT_EQ(target.TotalRowsHeight(), 3 * 20 + 4320 + target.RowHeight(4));

    // A cell element read into no single cell changes nothing, not even through the whole-table forms.
    const QDomElement lines
        = xmlDocumentFromText(QStringLiteral("<Cell><Value><String>a\tb\nc\nd</String></Value></Cell>"))
              .documentElement();
    const QStringList snapshot = describe(target);
    // With -1 other methods mean a whole row, a whole column or the table, and text with tabs and
    // line feeds could be spread over several cells. The value here has both, so any such use
    // would show in the description.
    target.CellFromXML(lines, -1, -1);
    target.CellFromXML(lines, -1, 0);
    target.CellFromXML(lines, 0, -1);
    target.CellFromXML(lines, 99, 0);
    target.CellFromXML(lines, 0, 99);
    EXPECT_EQ(describe(target), snapshot);
}

TEST_P(Hostile, AColumnMapThatDoesNotListEachColumnOnceGivesWayToTheIndexes)
{
    // The Index values give the order "2,0,1", and every case whose map is not applied must fall
    // back to it.
    const QString columns = QStringLiteral("<Column Index=\"2\"><Label>a</Label></Column>"
                                           "<Column Index=\"0\"><Label>b</Label></Column>"
                                           "<Column Index=\"1\"><Label>c</Label></Column>");
    struct Case {
        const char* name;
        QString items;
        QString indexes; // each position's Index afterwards
    };
    // Item k says at which position the column with index k is shown. The map 2, 1, 0 puts index 0
    // last and index 2 first, which reads "2,1,0" by position. The item 2147483648 is one more
    // than the largest int.
    const Case cases[] = {
        { "a map that agrees", "<Item Index=\"1\"/><Item Index=\"2\"/><Item Index=\"0\"/>", "2,0,1" },
        { "a map that disagrees with the Index values wins",
            "<Item Index=\"2\"/><Item Index=\"1\"/><Item Index=\"0\"/>", "2,1,0" },
        { "no map", "", "2,0,1" },
        { "too few items", "<Item Index=\"0\"/>", "2,0,1" },
        { "too many items", "<Item Index=\"0\"/><Item Index=\"1\"/><Item Index=\"2\"/><Item Index=\"3\"/>",
            "2,0,1" },
        { "a repeated item", "<Item Index=\"0\"/><Item Index=\"0\"/><Item Index=\"1\"/>", "2,0,1" },
        { "an item outside the columns", "<Item Index=\"0\"/><Item Index=\"1\"/><Item Index=\"2147483648\"/>",
            "2,0,1" },
        { "a negative item", "<Item Index=\"0\"/><Item Index=\"-1\"/><Item Index=\"1\"/>", "2,0,1" },
        { "an item without an Index", "<Item Index=\"1\"/><Item/><Item Index=\"0\"/>", "2,0,1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource target;
        load(target,
            tableText(QStringLiteral("<Columns><ColumnMap>%1</ColumnMap>%2</Columns><Rows/>")
                          .arg(c.items, columns)));
        // Each case starts with a new table, so the order found here can come only from this
        // document.
        EXPECT_EQ(target.ColumnIndexes(), c.indexes);
        // The map inverts the Index values, whatever the document said.
        for (int p = 0; p < target.ColumnCount(); ++p)
            EXPECT_EQ(target.ColumnMap()[std::size_t(target.Column(p)->Index)], p);
    }

    // Column Index values that are no numbering are numbered again in their order.
    tbDataSource target;
    load(target,
        tableText(QStringLiteral(
            "<Columns><Column Index=\"-5\"/><Column Index=\"99999999999\"/><Column Index=\"-5\"/>"
            "</Columns><Rows/>")));
    // The columns are ranked by their Index: the two with -5 come first and, being equal, keep
    // their order in the document, which gives them 0 and 1. The middle column gets 2.
    EXPECT_EQ(target.ColumnIndexes(), QStringLiteral("0,2,1"));
    // A map alone, without columns, applies to the columns there are.
    load(target,
        tableText(
            QStringLiteral("<Columns><ColumnMap><Item Index=\"2\"/><Item Index=\"0\"/><Item Index=\"1\"/>"
                           "</ColumnMap></Columns><Rows/>")));
    // The three columns of the load before are still there. Index 0 goes to position 2, index 1 to
    // 0 and index 2 to 1, so by position the indexes read "1,2,0".
    EXPECT_EQ(target.ColumnIndexes(), QStringLiteral("1,2,0"));
}

TEST_P(Hostile, PicturesThatDoNotDecodeOrAreTooLargeAreNoPictures)
{
    tbDataSource target;
    fillTable(target, 0, 1);
    // The first PNG header announces 60000 by 60000 pixels, about 14 GB at four bytes each, and
    // must be turned down by its size. The second is tiny and fails for want of pixel data. None
    // of these refuses the document; the rows are simply added without pictures.
    const QString pictures[] = {
        QStringLiteral("not base64 at all !!"),
        QString::fromLatin1(QByteArray("GIF89a garbage").toBase64()),
        QString::fromLatin1(pngHeader(60000, 60000).toBase64()),
        QString::fromLatin1(pngHeader(1, 1).toBase64()),
        QString(),
    };
    QString rows;
    for (const QString& picture : pictures)
        rows += QStringLiteral("<Row><Picture>%1</Picture></Row>").arg(picture);
    load(target, rowsText(rows));
    ASSERT_EQ(target.Count(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(target.RowPicture(r), nullptr) << r;
}

TEST_P(Hostile, UnknownElementsAndAttributesAreIgnored)
{
    tbDataSource target;
    load(target,
        QStringLiteral("<TableData extra=\"1\"><Junk><Row/></Junk><Columns><Stray/><Column "
                       "Colour=\"red\"><Label>a</Label>"
                       "<Width>9</Width></Column></Columns><Rows><Row "
                       "Unknown=\"x\"><Cell><Bogus/><Value><String>v</String>"
                       "</Value></Cell><Note/></Row><Other/></Rows><Rows><Row/></Rows></TableData>"));
    EXPECT_EQ(target.ColumnCount(), 1);
    // One row comes from each of the two Rows elements. The Row inside Junk is not on the path,
    // and Other is not a Row.
    EXPECT_EQ(target.Count(), 2); // every Rows/Row path, in document order
    EXPECT_EQ(target.CellText(0, 0), QStringLiteral("v"));
}

// The format as the documentation describes it, written by hand.
TEST_P(XmlRead, AHandWrittenDocumentReadsAsDescribed)
{
    // The raw string keeps the indentation, so this also covers white space between the elements,
    // which must give no values or cells.
    const QString document = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<TableData>
  <Columns>
    <ColumnMap><Item Index="1"/><Item Index="0"/></ColumnMap>
    <Column Type="2" WidthExpression="40" Index="1" Hidden="True"><Label>Done</Label><Tag><Int64>77</Int64></Tag></Column>
    <Column Type="0" WidthExpression="*" Index="0"><Label>Task</Label>
      <OptionList><Options><String>x</String></Options></OptionList><DefaultIndex>0</DefaultIndex></Column>
  </Columns>
  <Rows>
    <Row Folder="True" Height="30"><Tag><String>top</String></Tag>
      <Cell Checked="True"/><Cell Type="3"><Value><String>Plan</String></Value><Tag><Color>&amp;h00FF0000</Color></Tag></Cell>
    </Row>
    <Row Parent="0" Hidden="True">
      <Cell/><Cell Height="45"><Value><Double>2.5</Double></Value><Format><Italic><Boolean>True</Boolean></Italic></Format></Cell>
    </Row>
  </Rows>
</TableData>)");
    tbDataSource ds;
    load(ds, document);
    ASSERT_EQ(ds.ColumnCount(), 2);
    EXPECT_EQ(ds.ColumnHeading(0), QStringLiteral("Done"));
    EXPECT_EQ(ds.ColumnType(0), CellTypes::CheckBox);
    EXPECT_EQ(ds.Column(0)->WidthExpression, QStringLiteral("40"));
    EXPECT_TRUE(ds.Column(0)->Hidden);
    EXPECT_EQ(ds.ColumnTag(0), QVariant(qint64(77)));
    EXPECT_EQ(ds.ColumnIndexes(), QStringLiteral("1,0"));
    // The map and the list of indexes look the same because an exchange of two columns is its own
    // inverse.
    EXPECT_EQ(ds.ColumnMap(), (std::vector<int> { 1, 0 }));

    ASSERT_EQ(ds.Count(), 2);
    EXPECT_TRUE(ds.isFolder(0));
    EXPECT_EQ(ds.RowHeight(0), 30);
    EXPECT_EQ(ds.RowTag(0), QVariant(QStringLiteral("top")));
    EXPECT_TRUE(ds.CellCheck(0, 0));
    EXPECT_EQ(ds.CellType(0, 1), CellTypes::Editable);
    EXPECT_EQ(ds.CellValue(0, 1, QVariant()), QVariant(QStringLiteral("Plan")));
    // The document spells the ampersand as a reference. What the reader converts is the text
    // &h00FF0000.
    EXPECT_EQ(ds.CellTag(0, 1).value<Color>(), Color(0x00FF0000));
    EXPECT_EQ(ds.RowParent(1), 0);
    EXPECT_EQ(ds.RowDepth(1), 1);
    EXPECT_TRUE(ds.RowHidden(1, false));
    EXPECT_EQ(ds.CellHeight(1, 1), 45);
    EXPECT_EQ(ds.CellValue(1, 1, QVariant()), QVariant(2.5));
    EXPECT_TRUE(ds.CellItalic(1, 1));
}

// ---- Both entries read every document alike ----

// Random table documents from the format's vocabulary: parts missing, repeated or misplaced, values of
// every kind (some that do not convert), white space, comments, CDATA and references where two
// readers could part ways.
class TableDocumentMaker {
public:
    // The seed fixes the engine's sequence, so a failing document can be made again from the seed
    // of its round.
    explicit TableDocumentMaker(unsigned seed)
        : random(seed)
    {
    }

    // A column part may come before the rows, after them, twice or not at all, and one document in
    // eight has another root, which makes it no table. The root's name is remembered so that the
    // end tag matches: the text must be well formed, as this test is about the table's rules.
    QString document()
    {
        QString text = chance(8) ? QStringLiteral("<Other>") : QStringLiteral("<TableData>");
        const bool isTable = text == QStringLiteral("<TableData>");
        if (chance(2))
            text += columnPart();
        text += space() + QStringLiteral("<Rows>");
        for (int k = upTo(4); k > 0; --k)
            text += space() + row();
        text += QStringLiteral("</Rows>") + space();
        if (chance(6))
            text += QStringLiteral("<Rows><Row/></Rows>");
        if (chance(6))
            text += columnPart();
        return text + (isTable ? QStringLiteral("</TableData>") : QStringLiteral("</Other>"));
    }

private:
    bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random) == 1; }
    // Both ends are included: upTo(n) has n + 1 outcomes, and pick() therefore passes the size
    // less one.
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(random); }
    QString pick(std::initializer_list<const char*> options)
    {
        return QString::fromUtf8(options.begin()[upTo(int(options.size()) - 1)]);
    }
    // The empty string is listed twice to make it twice as likely as each of the others.
    QString space() { return pick({ "", "", " ", "\n  ", "<!-- c -->", "\t" }); }

    QString attribute(const char* name, std::initializer_list<const char*> values)
    {
        return chance(2) ? QString() : QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), pick(values));
    }

    // Most results are an element of some kind with some text, whether or not the two fit, so many
    // do not convert and the document is refused. The lower-case "string" and "Bogus" are no kinds
    // at all, and a few results have a comment, an instruction or bare text where the element
    // should be.
    QString valueElement()
    {
        const QString kind = pick({ "String", "Integer", "Int64", "Double", "Single", "Currency", "Boolean",
            "Color", "DateTime", "string", "Bogus" });
        if (chance(8))
            return QStringLiteral("<%1/>").arg(kind);
        if (chance(10))
            return pick({ "12", "<!-- first -->", "<?pi?>" });
        // Several of these have their text in more than one node: a comment in the middle, or a
        // CDATA section followed by plain text. A reader that works through tokens has to join
        // them the way the document tree does.
        const QString text = pick({ "", "12", "-3", "1.5", "True", "false", "&amp;h00FF0000", "2024-02-29",
            "2024-02-30 10:00:00Z", "x", "  ", "<![CDATA[ ]]>", "a<!--c-->b", "<![CDATA[1]]>2", "&#49;&#50;",
            " 7 ", "\xC3\xA9t\xC3\xA9", "a\r\nb" });
        return QStringLiteral("<%1>%2</%1>").arg(kind, text);
    }

    QString holder(const char* name)
    {
        return QStringLiteral("<%1>%2%3</%1>").arg(QLatin1String(name), space(), chance(6) ? QString() : valueElement());
    }

    QString format()
    {
        QString entries;
        for (int k = upTo(3); k > 0; --k) {
            entries += chance(4) ? pick({ "stray", "<!--c-->", "<![CDATA[x]]>", "<?p?>" })
                                 : holder(chance(2) ? "Bold" : "FontSize");
        }
        return QStringLiteral("<Format>%1</Format>").arg(entries);
    }

    // Up to three children are drawn independently, so a cell can have two Value or two Tag
    // elements and meets the rule on repeated parts. The Value inside Bogus must not be taken for
    // the cell's own.
    QString cell()
    {
        QString children;
        for (int k = upTo(3); k > 0; --k) {
            const int part = upTo(4);
            children += space()
                + (part == 0       ? holder("Value")
                        : part == 1 ? holder("Tag")
                        : part == 2 ? format()
                        : part == 3 ? QStringLiteral("<Bogus><Value><String>no</String></Value></Bogus>")
                                    : QString());
        }
        return QStringLiteral("<Cell%1%2%3>%4</Cell>")
            .arg(attribute("Checked", { "True", "False", "true", "" }), attribute("Height", { "30", "-1", "abc", "" }),
                attribute("Type", { "3", "0", "" }), children);
    }

    QString row()
    {
        QString children;
        for (int k = upTo(4); k > 0; --k) {
            // Four of the six outcomes make a cell. The test's table starts with two columns, so
            // rows with more cells than columns, and with fewer, both come up.
            const int part = upTo(5);
            children += space()
                + (part == 0       ? holder("Tag")
                        : part == 1 ? QStringLiteral("<Picture>%1</Picture>").arg(pictureText())
                                    : cell());
        }
        return QStringLiteral("<Row%1%2%3%4%5>%6</Row>")
            .arg(attribute("Folder", { "True", "no", "" }), attribute("Group", { "True" }),
                attribute("Hidden", { "True", "False" }), attribute("Height", { "40.9", "12", "x" }),
                attribute("Parent", { "0", "1", "5", "-1" }), children);
    }

    // Half of the texts do not decode to a picture and must give none. The others are real PNG
    // files whose red differs, so a picture given to another row can be told by its first pixel in
    // describe().
    QString pictureText()
    {
        if (chance(2))
            return pick({ "", "x", "not base64 !!" });
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(qRgba(upTo(255), 20, 30, 255));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QString::fromLatin1(png.toBase64());
    }

    QString columnPart()
    {
        // The map is drawn without regard to the number of columns, so it often has too few, too
        // many or repeated items and both readers must fall back in the same way.
        QString children;
        if (chance(2)) {
            children += QStringLiteral("<ColumnMap>");
            for (int k = upTo(3); k > 0; --k)
                children += QStringLiteral("<Item%1/>").arg(attribute("Index", { "0", "1", "2", "9" }));
            children += QStringLiteral("</ColumnMap>");
        }
        for (int k = upTo(3); k > 0; --k) {
            QString parts;
            for (int p = upTo(3); p > 0; --p)
                parts += chance(2) ? holder("Tag") : QStringLiteral("<Label>%1</Label>").arg(pick({ "", "h", " ", "a<b/>c", "<![CDATA[ ]]>" }));
            children += space()
                + QStringLiteral("<Column%1%2%3%4>%5</Column>")
                      .arg(attribute("Type", { "2", "3" }), attribute("Hidden", { "True", "False" }),
                          attribute("WidthExpression", { "40", "*", "" }), attribute("Index", { "0", "1", "-5" }), parts);
        }
        return QStringLiteral("<Columns>%1</Columns>").arg(children);
    }

    std::mt19937 random;
};

TEST(Xml, TheTextAndTheDocumentEntriesReadEveryDocumentAlike)
{
    // A table with rows, values and a selection, and what reading the document made of it.
    const auto outcome = [](Reading reading, const QString& text, int position, bool rowsOnly) {
        // The table has content and a selection before the load, so the result also shows where
        // rows were inserted, what a column part removed and whether the selection was dropped.
        tbDataSource ds;
        fillTable(ds, 2, 2);
        ds.CellValueAssign(1, 1, QStringLiteral("old"));
        ds.Selected(0, true);
        const QStringList before = describe(ds);
        try {
            if (reading == Reading::Text && rowsOnly)
                ds.fromXMLTextRowsOnly(text.toUtf8(), position);
            else if (reading == Reading::Text)
                ds.fromXMLText(text.toUtf8(), position);
            else if (rowsOnly)
                ds.fromXMLRowsOnly(xmlDocumentFromText(text), position);
            else
                ds.fromXML(xmlDocumentFromText(text), position);
        } catch (const XmlException&) {
            // A refusal must leave the table as it was through every entry. All refusals give the
            // same result, so the two entries have to agree on which documents they refuse but not
            // on the message.
            EXPECT_EQ(describe(ds), before);
            return QStringList { QStringLiteral("refused") };
        }
        return describe(ds);
    };
    int refused = 0;
    for (unsigned seed = 0; seed < 2000; ++seed) {
        const QString text = TableDocumentMaker(seed).document();
        SCOPED_TRACE(text.toStdString());
        // The position runs through -1, 0 and 1, and one document in five is read for its rows
        // only. As 3 and 5 have no common factor, each position also meets the rows-only entry.
        const int position = int(seed % 3) - 1;
        const bool rowsOnly = seed % 5 == 0;
        const QStringList read = outcome(Reading::Document, text, position, rowsOnly);
        EXPECT_EQ(outcome(Reading::Text, text, position, rowsOnly), read);
        refused += read == QStringList { QStringLiteral("refused") };
    }
    // Both outcomes are well represented.
    EXPECT_GT(refused, 200) << refused;
    EXPECT_LT(refused, 1800) << refused;
}

// Text nested too deep is refused at the same line and column by the text entry and by the document
// made of the text, from its bytes or its characters (the fast reader counts what it can read, Qt's
// stream reader the rest); malformed text fails where the parser says, before or after the deep part.
TEST(Xml, TooDeepTextIsRefusedAtOnePlaceByEveryEntry)
{
    // The message is the result, with "read" for success, so one comparison of strings covers the
    // outcome, the line and the column together.
    const auto failure = [](const auto& read) {
        try {
            read();
        } catch (const XmlException& e) {
            return e.Message();
        }
        return QStringLiteral("read");
    };
    // TableData and Rows are two levels and the 62 elements here bring it to 64, so b is the first
    // one too deep. It follows two spaces and its tag is 9 characters long, which puts its closing
    // bracket at column 11, the place the messages name.
    const QString deep = QStringLiteral("<a>").repeated(kDeepestXmlElement - 2) + QStringLiteral("\n  <b x=\"1\">");
    const QString deepEnd = QStringLiteral("</b>") + QStringLiteral("</a>").repeated(kDeepestXmlElement - 2);
    // In the second case the line is 4 because a carriage return with a line feed counts as one
    // line end and a carriage return alone as another; the line feed in the deep part is the
    // third. The column counts from the last line end, so the wider characters earlier do not
    // shift it.
    const struct {
        const char* name;
        QString text;
        const char* error;
    } cases[] = {
        { "alone", rowsText(deep + deepEnd), "deeper than 64 levels at line 2, column 11" },
        { "after texts beyond ASCII on earlier lines and its own",
            QStringLiteral("<TableData>\u00e9t\u00e9\r\n<t>\U0001F600</t>\r\u00fc<Rows>") + deep + deepEnd
                + QStringLiteral("</Rows></TableData>"),
            "deeper than 64 levels at line 4, column 11" },
        { "after a declaration, a comment and a CDATA section",
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- c -->")
                + rowsText(QStringLiteral("<![CDATA[<a><a>]]>") + deep + deepEnd),
            "deeper than" },
        { "after a document type", QStringLiteral("<!DOCTYPE TableData>") + rowsText(deep + deepEnd), "deeper than" },
        { "malformed after the deep part", rowsText(deep + QStringLiteral("</c>")), "deeper than" },
        { "malformed before the deep part", rowsText(QStringLiteral("<c></d>") + deep + deepEnd), "malformed" },
        { "as deep as allowed", rowsText(QStringLiteral("<a>").repeated(kDeepestXmlElement - 2)
                                    + QStringLiteral("</a>").repeated(kDeepestXmlElement - 2)),
            "read" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.text.toUtf8();
        // The document made from characters gives the expected message, and the other two ways
        // have to repeat it word for word.
        const QString fromCharacters = failure([&] { tbDataSource().fromXML(xmlDocumentFromText(c.text), -1); });
        EXPECT_TRUE(fromCharacters.contains(QLatin1String(c.error))) << fromCharacters.toStdString();
        EXPECT_EQ(failure([&] { tbDataSource().fromXML(xmlDocumentFromText(bytes), -1); }), fromCharacters);
        EXPECT_EQ(failure([&] { tbDataSource().fromXMLText(bytes, -1); }), fromCharacters);
    }
}

// The text entry reads what the fast reader leaves aside through Qt's parser: other encodings, a
// document type with its entities.
TEST(Xml, TheTextEntryReadsEveryEncodingAndADocumentType)
{
    // The letters with accents exist in ISO-8859-1 but the euro sign does not. It comes in through
    // the entity, so each text can be written in its own encoding.
    const QString rows = rowsText(QStringLiteral("<Row><Cell><Value><String>\u00E9t\u00E9 &e;</String></Value></Cell></Row>"));
    const QString withType = QStringLiteral("<!DOCTYPE TableData [<!ENTITY e \"\u20AC\">]>") + rows;
    // The byte order mark is what tells the parser that this is UTF-16, as the text has no
    // declaration.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray texts[] = {
        withType.toUtf8(),
        QByteArray(utf16(withType)),
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE TableData [<!ENTITY e \"&#x20AC;\">]>")
            + withType.mid(withType.indexOf(QLatin1Char(']')) + 2).toLatin1(),
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        tbDataSource ds;
        fillTable(ds, 0, 1);
        // This test calls the text entry itself: a document made from characters would have no
        // encoding left to recognise.
        ds.fromXMLText(text, -1);
        ASSERT_EQ(ds.Count(), 1);
        EXPECT_EQ(ds.CellText(0, 0), QStringLiteral("\u00E9t\u00E9 \u20AC"));
    }
}

// ---- Writing the text straight from the table ----

// Tables built at random from every part the format carries, with text that XML cannot hold among
// their texts, spans and a selection.
class RandomTable {
public:
    explicit RandomTable(unsigned seed)
        : random(seed)
    {
    }

    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(random); }
    bool chance(int n) { return upTo(n - 1) == 0; }

    QString text()
    {
        // The two halves of a surrogate pair are separate pieces. Alone, each must be left out of
        // the text, but drawn next to each other in this order they form a valid character that
        // has to stay. The pieces with "]]>" and a CDATA start check the escaping of markup.
        static const QString pieces[] = { "a", "Row 1", " ", "\t", "\n", "\r\n", "\r", "&", "<", ">", "]]>",
            "\"", "'", "\x01", "\x1F", QString(QChar(0xFFFE)), QString(QChar(0xFFFF)), QString(QChar(0xD800)),
            QString(QChar(0xDC00)), QStringLiteral("\U0001F600"), QStringLiteral("\u00E9"),
            QStringLiteral("\u00A0"), QStringLiteral("\u3000"), QStringLiteral("\u20AC"), "&amp;",
            "<![CDATA[", "" };
        QString text;
        for (int k = upTo(4); k > 0; --k)
            text += pieces[upTo(int(std::size(pieces)) - 1)];
        return text;
    }

    QVariant value()
    {
        // There are thirteen outcomes, and the last two both fall to the default, which makes
        // texts the most frequent values.
        switch (upTo(12)) {
        case 0:
            return QVariant();
        case 1:
            return int(random());
        case 2:
            // The shift moves the value past 32 bits, so an integer cut to an int on the way would
            // be noticed.
            return qint64(random()) << 20;
        case 3:
            return float(upTo(1000)) / 7;
        case 4:
            return double(random()) / 3;
        case 5:
            return QVariant::fromValue(Currency { qint64(random()) - 99999 });
        case 6:
            return chance(2);
        case 7:
            return QVariant::fromValue(Color(uint(random())));
        case 8:
            // The day goes up to 28, so the date exists in every month.
            return QDate(1900 + upTo(200), 1 + upTo(11), 1 + upTo(27));
        case 9:
            return QDateTime(QDate(2020, 2, 29), QTime(upTo(23), upTo(59), upTo(59), upTo(999)),
                chance(2) ? Qt::UTC : Qt::LocalTime);
        case 10:
            return QVariant::fromValue(samplePicture());
        default:
            return text();
        }
    }

    void build(tbDataSource& ds)
    {
        const int columns = upTo(4);
        for (int c = 0; c < columns; ++c)
            ds.AddColumn(text());
        if (columns > 1 && chance(2))
            ds.MoveColumn(upTo(columns - 1), upTo(columns - 1));
        for (int c = 0; c < columns; ++c) {
            if (chance(3))
                ds.ColumnType(c, CellTypes(upTo(9)));
            if (chance(3))
                ds.Column(c)->WidthExpression = text();
            ds.Column(c)->Hidden = chance(4);
            if (chance(3))
                ds.ColumnTag(c, value());
            // The default index is -1, 0 or 1, which for two options means none, the first or the
            // second.
            if (chance(4))
                ds.ColumnOptionList(c,
                    std::make_shared<TarvoTabulon::OptionList>(
                        upTo(2) - 1, std::make_shared<QVariantList>(QVariantList { value(), value() })));
        }
        if (chance(3))
            ds.DefaultRowHeight(12 + upTo(20));
        std::vector<int> folders;
        for (int k = upTo(8); k > 0; --k) {
            if (!folders.empty() && chance(2)) {
                // A child goes in below its folder and not at the end, so every row after that
                // place moves down by one.
                ds.AddChildRow(folders[std::size_t(upTo(int(folders.size()) - 1))], QVariantList { value() });
            } else {
                ds.AddRow(text());
                if (chance(3)) {
                    ds.isFolder(ds.LastIndex, true);
                    ds.RowExpanded(ds.LastIndex, true);
                    folders.push_back(ds.LastIndex);
                }
            }
            // Children go in amid the rows: the folders' indexes are found again.
            folders.clear();
            for (int r = 0; r < ds.Count(); ++r) {
                // The scan runs after each added row, since a remembered index may by now belong
                // to an ordinary row.
                if (ds.isFolder(r))
                    folders.push_back(r);
            }
        }
        const int rows = ds.Count();
        // The rows get their properties in a second pass, when their number is final. Set while
        // rows were still being inserted, the spans could not be checked against the last row.
        for (int r = 0; r < rows; ++r) {
            if (chance(6))
                ds.isGroup(r, true);
            if (chance(5))
                ds.RowHiddenAssign(r, true);
            if (chance(4))
                ds.RowHeight(r, 10 + upTo(40));
            if (chance(4))
                ds.RowTag(r, value());
            if (chance(6))
                ds.RowPicture(r, samplePicture());
            if (chance(5))
                ds.Selected(r, true);
            for (int c = 0; c < columns; ++c)
                buildCell(ds, r, c, rows, columns);
        }
    }

    void buildCell(tbDataSource& ds, int r, int c, int rows, int columns)
    {
        // The keys mix valid element names, one of them beyond ASCII, with three that are none:
        // one with spaces, one that starts with a digit and the empty one. Both writers must leave
        // out the same ones.
        static const QString keys[] = { "Bold", "FontSize", "x-y", "_k", "\u00E9t\u00E9", "not a name", "1st", "" };
        if (chance(2))
            ds.CellValueAssign(r, c, value());
        if (chance(4))
            ds.CellTag(r, c, value());
        if (chance(5))
            ds.CellType(r, c, CellTypes(upTo(9)));
        if (chance(5))
            ds.CellCheck(r, c, chance(2));
        if (chance(8))
            ds.CellState(r, c, Enums::CheckboxStates::Mixed);
        if (chance(6))
            ds.CellHeight(r, c, upTo(60));
        if (chance(6))
            ds.CellBold(r, c, true);
        if (chance(6)) {
            const auto format = ds.CellFormat(r, c, true);
            for (int k = upTo(2); k > 0; --k)
                format->Value(keys[upTo(int(std::size(keys)) - 1)], value());
        }
        // A span of two is set only where a next row or column exists, so it stays within the
        // table.
        if (r + 1 < rows && chance(8))
            ds.RowSpan(r, c, 2);
        if (c + 1 < columns && chance(8))
            ds.ColumnSpan(r, c, 2);
        if (chance(8))
            ds.Selected(r, c, true);
    }

    // A row list of the table (empty: every row), indexes repeated and out of order.
    QList<int> rowList(int rows)
    {
        QList<int> list;
        if (rows > 0 && chance(2)) {
            for (int k = upTo(6); k > 0; --k)
                list << upTo(rows - 1);
        }
        return list;
    }

    // Cells of the table, and one past its last row and column.
    QList<Pair> cellList(int rows, int columns)
    {
        QList<Pair> list;
        // upTo includes its limit, so a row or column equal to the count can come up, which is the
        // first one outside the table. Both entries have to treat such a cell alike.
        for (int k = upTo(5); k > 0; --k)
            list << Pair { upTo(rows), upTo(columns) };
        return list;
    }

    std::mt19937 random;
};

// Text of the table format parsed again: the tree a reader sees.
QString parsedTree(const QByteArray& text)
{
    // The two writers are compared through their parsed trees and not byte by byte, because the
    // order of attributes and the way a character is escaped may differ without any meaning.
    return canonical(xmlDocumentFromText(text));
}

TEST(Xml, TheTextEntryWritesTheDocumentOfTheTreeEntry)
{
    for (unsigned seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE(seed);
        RandomTable maker(seed);
        tbDataSource ds;
        maker.build(ds);
        const QList<int> rows = maker.rowList(ds.Count());
        // The flags are drawn in the order they are declared and after the row list. Drawing them
        // in another order would change what each seed tests.
        const bool columns = maker.chance(2), parents = maker.chance(2), pictures = maker.chance(2),
                   hidden = maker.chance(2);
        const QByteArray text = ds.toXMLText(rows, columns, parents, pictures, hidden);
        const QByteArray documentText
            = ds.toXML(rows, columns, parents, pictures, hidden).toByteArray(-1);
        ASSERT_EQ(parsedTree(text), parsedTree(documentText)) << text.toStdString();

        // Both read back into the same table.
        tbDataSource fromText, fromDocument;
        // The tables are compared as well as the trees: this shows that whatever differs between
        // the two texts makes no difference to the reader either.
        fromText.fromXMLText(text, -1);
        fromDocument.fromXMLText(documentText, -1);
        EXPECT_EQ(describe(fromText), describe(fromDocument));

        const QList<Pair> cells = maker.cellList(ds.Count(), ds.ColumnCount());
        EXPECT_EQ(parsedTree(ds.toXMLText(cells)), parsedTree(ds.toXML(cells).toByteArray(-1)));
    }
}

// Overrides CellToXML: a mark on the base element when it says "Checked", and a cell of its own for
// some cells.
class MarkedCells : public tbDataSource {
public:
    QDomElement CellToXML(QDomDocument& document, int row, int column, bool withPosition) override
    {
        // Cells whose row and column add up to 2, 5 and so on get an element of their own, without
        // any of the base's content. The text has a "<" in it, so the writer must escape what an
        // override puts into its element.
        if ((row + column) % 3 == 2) {
            QDomElement own = document.createElement(QStringLiteral("Cell"));
            own.appendChild(document.createElement(QStringLiteral("Own")))
                .appendChild(document.createTextNode(QStringLiteral("%1<%2").arg(row).arg(column)));
            return own;
        }
        // The base builds the element and the override adds to it, so the text writer has to go
        // through this method to show the mark at all.
        QDomElement cell = tbDataSource::CellToXML(document, row, column, withPosition);
        if (cell.hasAttribute(QStringLiteral("Checked")))
            cell.setAttribute(QStringLiteral("Marked"), QStringLiteral("yes"));
        return cell;
    }
};

// Keeps tbDataSource's CellToXML and answers the texts of its cells itself.
class ServedTexts : public tbDataSource {
public:
    // This overrides the text and not the element. A writer with a shortcut for cells whose
    // CellToXML is unchanged must still ask here for the text it writes.
    QString CellText(int row, int column) override { return QStringLiteral("served %1,%2").arg(row).arg(column); }
};

TEST(Xml, ASubclassWritesTheSameCellsThroughBothEntries)
{
    MarkedCells marked;
    ServedTexts served;
    // The list's element type is spelled out because the two pointers have different types and
    // none could be deduced from them.
    for (tbDataSource* ds : std::initializer_list<tbDataSource*> { &marked, &served }) {
        fillTable(*ds, 4, 3);
        ds->CellValueAssign(0, 0, QStringLiteral("value"));
        ds->CellCheck(1, 0, true);
        ds->CellCheck(3, 1, true);
        const QByteArray text = ds->toXMLText({}, true, false, false, true);
        EXPECT_EQ(parsedTree(text), parsedTree(ds->toXML({}, true, false, false, true).toByteArray(-1)));
        const QList<Pair> cells { { 1, 0 }, { 0, 2 }, { 3, 1 } };
        EXPECT_EQ(parsedTree(ds->toXMLText(cells)), parsedTree(ds->toXML(cells).toByteArray(-1)));
    }
    const QString markedText = QString::fromUtf8(marked.toXMLText({}, false, false, false, false));
    // The checked cells are 1,0 and 3,1, whose sums 1 and 4 leave the base's element in use, so
    // both carry the mark.
    EXPECT_EQ(markedText.count(QLatin1String("Marked=\"yes\"")), 2);
    // Row 0 and column 2 add up to 2, so this cell is one of the override's own, with its "<"
    // escaped.
    EXPECT_TRUE(markedText.contains(QLatin1String("<Own>0&lt;2</Own>")));
    // The table has 4 * 3 = 12 cells. The one at 0,0 has a value of its own and writes that; the
    // other eleven write the text the override serves.
    EXPECT_EQ(QString::fromUtf8(served.toXMLText({}, false, false, false, false))
                  .count(QLatin1String("<String>served ")),
        11);
}

// Each test of the suite runs once for either reading, with the name from readingName at its end.
INSTANTIATE_TEST_SUITE_P(Xml, XmlRead, ::testing::Values(Reading::Document, Reading::Text), readingName);
// Hostile needs its own instantiation although it derives from XmlRead: the parameters belong to
// the test suite and are not inherited.
INSTANTIATE_TEST_SUITE_P(Xml, Hostile, ::testing::Values(Reading::Document, Reading::Text), readingName);

} // namespace
