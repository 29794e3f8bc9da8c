// Reading a table document straight from its text (XmlPullReader), into the plain values of XmlRead.h,
// with the rules the DOM reader of Xml.cpp follows: the same elements found at the same paths, the
// same sole-child and first-child rules, the same conversions. No tree is built: each element is read
// as the text passes, and what an element says is kept only where the rules use it.
#include "XmlPullReader.h"
#include "XmlRead.h"

#include "Convert.h"
#include "Variant.h"

namespace xmlread {
namespace {

using Token = XmlPullReader::Token;

// A value element as it stands in the text: converted once its holder is known to be the only one.
struct ValueText {
    QString kind;
    QString text;
    bool present = false; // the holder's first child node is an element with child nodes
};

QVariant valueOf(const ValueText& value)
{
    return value.present ? valueOfKind(value.kind, value.text) : QVariant();
}

class TextTableReader {
public:
    TextTableReader(QByteArrayView utf8, bool withColumns)
        : in(utf8)
        , withColumns(withColumns)
    {
    }

    std::optional<TableRead> read()
    {
        Token token = in.next();
        while (token != Token::StartElement)
            token = in.next();
        const bool isTable = in.name() == "TableData";
        if (isTable)
            readChildren([&] {
                if (in.name() == "Columns" && withColumns) {
                    table.hasColumnPart = true;
                    readChildren([&] { readColumnPart(); });
                } else if (in.name() == "Rows") {
                    readChildren([&] {
                        if (in.name() == "Row")
                            table.rows.push_back(readRow());
                        else
                            skipToEnd();
                    });
                } else {
                    skipToEnd();
                }
            });
        else
            skipToEnd();
        while (in.next() != Token::EndDocument) { }
        return isTable ? std::optional(std::move(table)) : std::nullopt;
    }

private:
    // Reads to the end of the innermost open element, its end included.
    void skipToEnd()
    {
        const int depth = in.depth();
        while (in.next() != Token::EndElement || in.depth() >= depth) { }
    }

    // Reads to the end of the element just started; each child element is handed to child when it
    // starts, and child reads it to its end. Other nodes are passed over.
    template <typename Child> void readChildren(Child child)
    {
        for (;;) {
            const Token token = in.next();
            if (token == Token::EndElement)
                return;
            if (token == Token::StartElement)
                child();
        }
    }

    // The element just started: the text of its leading text nodes (text and CDATA side by side),
    // read to its end. hasChildren tells whether it has any child node.
    QString readLeadingText(bool* hasChildren = nullptr)
    {
        QString text;
        bool leading = true;
        bool any = false;
        for (;;) {
            const Token token = in.next();
            if (token == Token::EndElement)
                break;
            any = true;
            if (leading && (token == Token::Text || token == Token::CData)) {
                text += in.text();
            } else {
                leading = false;
                if (token == Token::StartElement)
                    skipToEnd();
            }
        }
        if (hasChildren)
            *hasChildren = any;
        return text;
    }

    // The holder just started ("Value", "Tag", a format key): its first child node as a value element,
    // read to the holder's end.
    ValueText readValueHolder()
    {
        ValueText value;
        const Token token = in.next();
        if (token == Token::EndElement)
            return value;
        if (token == Token::StartElement) {
            value.kind = QString::fromLatin1(in.name());
            value.text = readLeadingText(&value.present);
        }
        skipToEnd();
        return value;
    }

    // A format's entries, named as the DOM names its child nodes: text between the keys is an entry too.
    using FormatText = std::vector<std::pair<QString, ValueText>>;

    FormatText readFormat()
    {
        FormatText entries;
        for (;;) {
            const Token token = in.next();
            switch (token) {
            case Token::EndElement:
                return entries;
            case Token::StartElement: {
                QString key = QString::fromLatin1(in.name());
                entries.emplace_back(std::move(key), readValueHolder());
                break;
            }
            case Token::Text:
                entries.emplace_back(QStringLiteral("#text"), ValueText());
                break;
            case Token::CData:
                entries.emplace_back(QStringLiteral("#cdata-section"), ValueText());
                break;
            case Token::Comment:
                entries.emplace_back(QStringLiteral("#comment"), ValueText());
                break;
            case Token::ProcessingInstruction:
                entries.emplace_back(QString::fromLatin1(in.name()), ValueText());
                break;
            case Token::EndDocument:
                break;
            }
        }
    }

    CellRead readCell()
    {
        CellRead cell;
        const std::optional<qint64> height = numberOfText(in.attribute("Height"));
        const std::optional<qint64> type = numberOfText(in.attribute("Type"));
        const QString checked = in.attribute("Checked");
        int values = 0, tags = 0, formats = 0;
        ValueText value, tag;
        FormatText format;
        // A part that occurs twice is not read: its first is kept as text until the end tells.
        readChildren([&] {
            const QByteArrayView name = in.name();
            if (name == "Value" && values++ == 0)
                value = readValueHolder();
            else if (name == "Tag" && tags++ == 0)
                tag = readValueHolder();
            else if (name == "Format" && formats++ == 0)
                format = readFormat();
            else
                skipToEnd();
        });
        if (values == 1)
            cell.value = valueOf(value);
        if (tags == 1)
            cell.more().tag = valueOf(tag);
        if (height)
            cell.more().height = heightOfNumber(*height);
        if (type)
            cell.more().type = type;
        if (!checked.isEmpty())
            cell.more().checked = textEquals(checked, QStringLiteral("True"));
        if (formats == 1) {
            auto& map = cell.more().format = std::make_shared<FormatDictionary>();
            for (const auto& [key, entry] : format)
                map->Value(key, valueOf(entry));
        }
        return cell;
    }

    RowRead readRow()
    {
        RowRead row;
        row.folder = !in.attribute("Folder").isEmpty();
        row.group = !in.attribute("Group").isEmpty();
        row.hidden = !in.attribute("Hidden").isEmpty();
        if (const auto height = numberOfText(in.attribute("Height")))
            row.height = heightOfNumber(*height);
        if (const auto parent = numberOfText(in.attribute("Parent")))
            row.parent = saturatedInt(*parent);
        row.firstCell = table.cells.size();
        int tags = 0, pictures = 0;
        ValueText tag;
        QString picture;
        readChildren([&] {
            const QByteArrayView name = in.name();
            if (name == "Cell")
                table.cells.push_back(readCell());
            else if (name == "Tag" && tags++ == 0)
                tag = readValueHolder();
            else if (name == "Picture" && pictures++ == 0)
                picture = readLeadingText();
            else
                skipToEnd();
        });
        row.cellCount = table.cells.size() - row.firstCell;
        if (tags == 1)
            row.tag = valueOf(tag);
        if (pictures == 1)
            row.picture = pictureOfText(picture, pictureBudget);
        return row;
    }

    // A child of "Columns".
    void readColumnPart()
    {
        if (in.name() == "Column") {
            table.columns.push_back(readColumn());
        } else if (in.name() == "ColumnMap") {
            readChildren([&] {
                if (in.name() == "Item") {
                    if (!table.columnMap)
                        table.columnMap.emplace();
                    if (const auto index = numberOfText(in.attribute("Index")))
                        table.columnMap->push_back(*index);
                }
                skipToEnd();
            });
        } else {
            skipToEnd();
        }
    }

    ColumnRead readColumn()
    {
        ColumnRead column;
        column.type = numberOfText(in.attribute("Type"));
        column.hidden = !in.attribute("Hidden").isEmpty();
        if (QString expression = in.attribute("WidthExpression"); !expression.isEmpty())
            column.widthExpression = std::move(expression);
        column.index = numberOfText(in.attribute("Index"));
        int labels = 0, tags = 0;
        ValueText tag;
        readChildren([&] {
            const QByteArrayView name = in.name();
            if (name == "Label" && labels++ == 0)
                column.heading = readLeadingText();
            else if (name == "Tag" && tags++ == 0)
                tag = readValueHolder();
            else
                skipToEnd();
        });
        if (tags == 1)
            column.tag = valueOf(tag);
        return column;
    }

    XmlPullReader in;
    const bool withColumns;
    TableRead table;
    PictureBudget pictureBudget;
};

} // namespace

std::optional<TableRead> readTableText(QByteArrayView utf8, bool withColumns)
{
    return TextTableReader(utf8, withColumns).read();
}

} // namespace xmlread
