/*
 * Turns a run of element, attribute and text calls into UTF-8 bytes in one buffer. The buffer's
 * size is the room available and mSize is how much of it is written, so each write asks grow() for
 * a position and then moves mSize on itself. An opening tag waits for its '>' until text, a child
 * element or raw XML follows, so attributes must be written before any of these. A stack of open
 * names supplies the end tags, and take() expects that stack to be empty.
 */
#include "XmlTextWriter.h"

#include <QChar>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

// i must lie within the text, since text[i] is read without a check. A caller that steps by the
// returned length never lands on the second half of a valid pair.
int xmlCharacterLength(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 0;
    if (QChar::isLowSurrogate(c))
        return 0;
    return (c >= 0x20 && c <= 0xFFFD) || c == 0x9 || c == 0xA || c == 0xD ? 1 : 0;
}

bool isBlankXmlText(QStringView text)
{
    // Tells blank text from text with nothing left to write: a space followed by U+0001 gives
    // true, U+0001 alone or an empty text gives false.
    bool kept = false;
    for (qsizetype i = 0; i < text.size();) {
        const int length = xmlCharacterLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        if (!text[i].isSpace())
            return false;
        kept = true;
        i += length;
    }
    return kept;
}

XmlTextWriter::XmlTextWriter(qsizetype expectedSize)
{
    mBuffer.resize(std::max<qsizetype>(expectedSize, 256));
}

// Does not move mSize. The pointer holds only until the next call, which may reallocate. Doubling
// keeps many small writes cheap: with 256 bytes of room and 250 written, 10 more give 512, while
// 1000 more give 1250.
char* XmlTextWriter::grow(qsizetype n)
{
    if (mSize + n > mBuffer.size())
        mBuffer.resize(std::max(mBuffer.size() * 2, mSize + n));
    return mBuffer.data() + mSize;
}

void XmlTextWriter::append(QByteArrayView bytes)
{
    std::memcpy(grow(bytes.size()), bytes.data(), std::size_t(bytes.size()));
    mSize += bytes.size();
}

void XmlTextWriter::closeStartTag()
{
    if (mStartOpen) {
        *grow(1) = '>';
        ++mSize;
        mStartOpen = false;
    }
}

void XmlTextWriter::startElement(QByteArrayView name)
{
    closeStartTag();
    char* out = grow(name.size() + 1);
    *out = '<';
    std::memcpy(out + 1, name.data(), std::size_t(name.size()));
    mSize += name.size() + 1;
    mOpen.push_back(name);
    mStartOpen = true;
}

void XmlTextWriter::attribute(QByteArrayView name, QStringView value)
{
    Q_ASSERT(mStartOpen);
    append(" ");
    append(name);
    append("=\"");
    appendEscaped(value, Escape::Attribute);
    append("\"");
}

void XmlTextWriter::attribute(QByteArrayView name, qint64 value)
{
    Q_ASSERT(mStartOpen);
    append(" ");
    append(name);
    append("=\"");
    // The longest qint64 takes 20 characters with its sign, so 24 bytes always suffice and the
    // result's error code needs no check.
    char* out = grow(24);
    mSize = std::to_chars(out, out + 24, value).ptr - mBuffer.data();
    append("\"");
}

void XmlTextWriter::text(QStringView text)
{
    closeStartTag();
    if (text.isEmpty())
        return;
    if (isBlankXmlText(text)) {
        append("<![CDATA[");
        // Blank text holds only white space and characters that are dropped, so "]]>" cannot occur
        // in it and end the section early.
        appendEscaped(text, Escape::None);
        append("]]>");
    } else {
        appendEscaped(text, Escape::Content);
    }
}

void XmlTextWriter::endElement()
{
    Q_ASSERT(!mOpen.empty());
    const QByteArrayView name = mOpen.back();
    mOpen.pop_back();
    // Still open means that nothing was written inside the element, so the short form "/>"
    // completes it.
    if (mStartOpen) {
        append("/>");
        mStartOpen = false;
        return;
    }
    append("</");
    append(name);
    append(">");
}

void XmlTextWriter::raw(QByteArrayView xml)
{
    closeStartTag();
    append(xml);
}

QByteArray XmlTextWriter::take()
{
    Q_ASSERT(mOpen.empty() && !mStartOpen);
    // Cuts off the room beyond mSize, which holds no written text.
    mBuffer.truncate(mSize);
    // A generous guess of the size is not kept.
    if (mBuffer.capacity() > mSize + mSize / 4)
        mBuffer.squeeze();
    mSize = 0;
    return std::exchange(mBuffer, QByteArray());
}

// UTF-16 to UTF-8 in one pass, leaving out what XML cannot carry. In content '>' is escaped too, so
// that "]]>" never stands in text; line ends and tabs in attributes are character references, which a
// parser keeps as they are instead of turning them into spaces; a carriage return is one everywhere
// but in CDATA, which has no references (a parser reads it there as a line feed).
void XmlTextWriter::appendEscaped(QStringView text, Escape escape)
{
    // A unit takes at most 6 bytes ("&quot;"); a surrogate pair 4.
    char* const start = grow(text.size() * 6);
    // With the worst case reserved, the loop writes without checking for room, and nothing in it
    // may call grow(), which could move the buffer.
    char* out = start;
    const auto put = [&out](const char* bytes, std::size_t n) {
        std::memcpy(out, bytes, n);
        out += n;
    };
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0x80) {
            if (c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"') {
                *out++ = char(c);
                continue;
            }
            // In CDATA the markup characters stand as they are; only control characters other than
            // tab, line feed and carriage return are dropped.
            if (escape == Escape::None) {
                if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    *out++ = char(c);
                continue;
            }
            switch (c) {
            case '&':
                put("&amp;", 5);
                break;
            case '<':
                put("&lt;", 4);
                break;
            case '>':
                put("&gt;", 4);
                break;
            case '"':
                if (escape == Escape::Attribute)
                    put("&quot;", 6);
                else
                    *out++ = '"';
                break;
            case '\t':
                if (escape == Escape::Attribute)
                    put("&#x9;", 5);
                else
                    *out++ = '\t';
                break;
            case '\n':
                if (escape == Escape::Attribute)
                    put("&#xA;", 5);
                else
                    *out++ = '\n';
                break;
            case '\r':
                put("&#xD;", 5);
                break;
            default:
                break; // a control character: left out
            }
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
                // The increment consumes the low half too. D83D DE00 becomes U+1F600, written as
                // F0 9F 98 80. A high half without its partner writes nothing.
                const char32_t u = QChar::surrogateToUcs4(c, units[++i]);
                *out++ = char(0xF0 | (u >> 18));
                *out++ = char(0x80 | ((u >> 12) & 0x3F));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            }
        } else if (!QChar::isLowSurrogate(c) && c < 0xFFFE) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    mSize += out - start;
}
