/*
 * Turns UTF-8 XML text into tokens by moving one position, mAt, forward. Each next() looks at the
 * stack of open elements and the byte at mAt, then hands over to the routine for that kind of
 * markup or for text. Those routines check characters and references as they step over them, but
 * keep names, attribute values and text as views into the caller's bytes, which must outlive the
 * reader. Decoding into a QString waits until it is needed and relies on that check. Input a
 * routine does not accept leaves through outside(), an exception that ends the reading.
 */
#include "XmlPullReader.h"

#include "XmlQuery.h"

#include <QByteArray>
#include <array>
#include <cstring>

namespace {

// Byte classes for the scanning loops: most bytes of a document are Plain and need no look.
enum ByteClass : quint8 { Plain, Invalid, Special, NonAscii };

constexpr std::array<quint8, 256> kByteClass = [] {
    std::array<quint8, 256> classes {};
    for (int b = 0; b < 256; ++b)
        classes[b] = b >= 0x80 ? NonAscii : b < 0x20 ? Invalid : Plain;
    // These overrides must come after the loop, which marks every byte below 0x20 Invalid. Tab and
    // line feed become Plain again, and '\r' becomes Special, which scanChars steps over unless it
    // is a stop.
    classes['\t'] = classes['\n'] = Plain;
    for (const char c : { '\r', '<', '&', ']', '"', '\'', '-', '?' })
        classes[uchar(c)] = Special;
    return classes;
}();

bool isSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A colon is not accepted here; readName deals with it, because what follows the colon must itself
// begin like a name.
bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence at text[at] when it is a character beyond ASCII that XML allows;
// 0 for malformed UTF-8, surrogates, U+FFFE and U+FFFF.
int xmlCharLength(QByteArrayView text, qsizetype at)
{
    // Bytes past the end read as 0, which is no continuation byte, so a sequence cut off by the
    // end of the text counts as malformed.
    const auto byte = [&](qsizetype k) -> unsigned { return at + k < text.size() ? uchar(text[at + k]) : 0u; };
    const auto follows = [](unsigned b) { return (b & 0xC0) == 0x80; };
    const unsigned b0 = byte(0), b1 = byte(1);
    // Lead bytes below 0xC2 are stray continuation bytes or 0xC0 and 0xC1, which could only encode
    // ASCII in an overlong form.
    if (b0 < 0xC2 || !follows(b1))
        return 0;
    if (b0 < 0xE0)
        return 2;
    const unsigned b2 = byte(2);
    if (!follows(b2))
        return 0;
    if (b0 < 0xF0) {
        // The second byte settles the range: E0 9F BF would be U+07FF, which fits in two bytes,
        // and ED A0 80 would be the surrogate U+D800. EF BF BE is U+FFFE.
        const bool overlong = b0 == 0xE0 && b1 < 0xA0;
        const bool surrogate = b0 == 0xED && b1 >= 0xA0;
        const bool nonCharacter = b0 == 0xEF && b1 == 0xBF && b2 >= 0xBE;
        return overlong || surrogate || nonCharacter ? 0 : 3;
    }
    if (b0 > 0xF4 || !follows(byte(3)) || (b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 >= 0x90))
        return 0;
    return 4;
}

// The character a reference at text[at] ('&') stands for, with at moved past its ';'; 0 when it is
// no character reference to an XML character nor one of the five predefined entities.
char32_t parseReference(QByteArrayView text, qsizetype& at)
{
    const auto peek = [&] { return at < text.size() ? text[at] : '\0'; };
    ++at;
    if (peek() == '#') {
        ++at;
        // Only a lower-case 'x' selects hexadecimal. After "&#X" the base stays 10, 'X' is no
        // digit, and the reference fails for having no digits.
        const int base = peek() == 'x' ? 16 : 10;
        if (base == 16)
            ++at;
        char32_t value = 0;
        int digits = 0;
        for (;; ++at, ++digits) {
            const char c = peek();
            const int digit = c >= '0' && c <= '9' ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                break;
            // "&#x41;" gives 4, then 4 * 16 + 1 = 65. Testing the limit after each digit keeps
            // value at 0x10FFFF or less before the next multiplication, so a long run of digits
            // cannot overflow 32 bits.
            value = value * base + char32_t(digit);
            if (value > 0x10FFFF)
                return 0;
        }
        if (digits == 0 || peek() != ';' || !isXmlChar(value))
            return 0;
        ++at;
        return value;
    }
    const qsizetype end = text.indexOf(';', at);
    // The longest predefined names, "quot" and "apos", have four letters, so a ';' farther away
    // cannot end one of them.
    if (end < 0 || end - at > 4)
        return 0;
    const QByteArrayView name = text.sliced(at, end - at);
    at = end + 1;
    if (name == "amp")
        return '&';
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    return 0;
}

// Each continuation byte carries six bits, the highest first: U+20AC becomes E2 82 AC. The caller
// must pass a valid code point, since nothing is checked here.
void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Text as it reads: line ends as "\n" (as spaces in an attribute, where tabs and "\n" are spaces too)
// and, with references, every reference replaced by its character. raw has been checked.
QString decode(QByteArrayView raw, bool references, bool attribute)
{
    const auto needsWork = [&](char c) {
        return c == '\r' || (references && c == '&') || (attribute && (c == '\n' || c == '\t'));
    };
    if (std::none_of(raw.begin(), raw.end(), needsWork))
        return QString::fromUtf8(raw);
    QByteArray out;
    // A reference is longer than the character it yields and a line end does not grow, so the size
    // of raw is room enough.
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '\r') {
            out += attribute ? ' ' : '\n';
            i += i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
        } else if (references && c == '&') {
            // The character goes straight to the output and i already stands past the ';', so the
            // result is not read again: "&amp;lt;" becomes the text "&lt;", and "&#10;" in an
            // attribute stays a line feed instead of turning into a space.
            appendUtf8(out, parseReference(raw, i));
        } else {
            out += attribute && (c == '\n' || c == '\t') ? ' ' : c;
            ++i;
        }
    }
    return QString::fromUtf8(out);
}

} // namespace

XmlPullReader::XmlPullReader(QByteArrayView utf8)
    : mText(utf8)
{
    if (mText.startsWith("\xEF\xBB\xBF"))
        mAt = 3;
    // The byte after "<?xml" must be white space, because an instruction such as
    // "<?xml-stylesheet" begins the same way and belongs to readCommentOrPI. The byte-order mark
    // has to be skipped first, as startsWith looks at mAt.
    if (startsWith("<?xml") && mAt + 5 < mText.size() && isSpaceByte(mText[mAt + 5]))
        readDeclaration();
}

bool XmlPullReader::startsWith(const char* literal) const
{
    return mText.sliced(mAt).startsWith(QByteArrayView(literal));
}

void XmlPullReader::expect(char c)
{
    if (peek() != c)
        outside();
    ++mAt;
}

bool XmlPullReader::skipSpace()
{
    const qsizetype start = mAt;
    while (!atEnd() && isSpaceByte(mText[mAt]))
        ++mAt;
    return mAt > start;
}

QByteArrayView XmlPullReader::readName()
{
    const qsizetype start = mAt;
    if (!isNameStart(peek()))
        outside();
    bool colon = false;
    for (++mAt; !atEnd(); ++mAt) {
        const char c = mText[mAt];
        if (isNameChar(c))
            continue;
        // The colon is taken only when a name start follows it. In "a:b:c", "a:" or "a:1" the loop
        // stops at the offending colon, and the check after the loop then rejects the name.
        if (c != ':' || colon || mAt + 1 == mText.size() || !isNameStart(mText[mAt + 1]))
            break;
        colon = true;
    }
    // A name that goes on beyond ASCII is left to the full parser.
    if (uchar(peek()) >= 0x80 || peek() == ':')
        outside();
    return mText.sliced(start, mAt - start);
}

// Stepping over a character here is what validates it. A Special byte that is not among the stops
// is passed like a Plain one. NUL is Invalid and so does not reach strchr, which would otherwise
// match it against the terminator of stops.
qsizetype XmlPullReader::scanChars(const char* stops)
{
    for (;;) {
        while (mAt < mText.size() && kByteClass[uchar(mText[mAt])] == Plain)
            ++mAt;
        if (atEnd())
            return mAt;
        const char c = mText[mAt];
        switch (kByteClass[uchar(c)]) {
        case Invalid:
            outside();
        case NonAscii:
            if (const int length = xmlCharLength(mText, mAt))
                mAt += length;
            else
                outside();
            break;
        default:
            if (std::strchr(stops, c))
                return mAt;
            ++mAt;
        }
    }
}

char32_t XmlPullReader::scanReference()
{
    const char32_t c = parseReference(mText, mAt);
    if (c == 0)
        outside();
    return c;
}

XmlPullReader::Attribute XmlPullReader::readAttribute()
{
    const QByteArrayView name = readName();
    skipSpace();
    expect('=');
    skipSpace();
    const char quote = peek();
    if (quote != '"' && quote != '\'')
        outside();
    const qsizetype start = ++mAt;
    const char stops[] = { quote, '<', '&', '\0' };
    // The loop goes on only after a reference. A '<' or the end of the text also stops the scan,
    // and expect(quote) then rejects both.
    while (scanChars(stops) < mText.size() && peek() == '&')
        scanReference();
    expect(quote);
    // mAt is already past the closing quote, hence the 1 taken off: for "xy" in quotes it stands
    // at start + 3 and the view has length 2.
    return { name, mText.sliced(start, mAt - 1 - start) };
}

void XmlPullReader::readDeclaration()
{
    mAt += 5;
    const char* const names[] = { "version", "encoding", "standalone" };
    int next = 0;
    for (;;) {
        const bool spaced = skipSpace();
        if (startsWith("?>")) {
            mAt += 2;
            break;
        }
        if (!spaced)
            outside();
        const auto [name, value] = readAttribute();
        // The pseudo-attributes in their order, the version first; only UTF-8 is read here.
        if (next == 0 && name != names[0])
            outside();
        // Moving on to the matching name lets "standalone" follow "version" directly. A repeated
        // or misplaced name finds no match from next onward and ends at 3.
        while (next < 3 && name != names[next])
            ++next;
        if (next == 3)
            outside();
        const bool fits = next == 0 ? value == "1.0"
            : next == 1             ? value.compare("UTF-8", Qt::CaseInsensitive) == 0
                                          || value.compare("UTF8", Qt::CaseInsensitive) == 0
                                    : value == "yes" || value == "no";
        if (!fits)
            outside();
        ++next;
    }
}

XmlPullReader::Token XmlPullReader::next()
{
    mDecodedValid = false;
    // An element written as <a/> was reported as StartElement and is still on the stack; its
    // EndElement comes from here without reading any text.
    if (mPendingEnd) {
        mPendingEnd = false;
        mName = mOpen.back();
        mOpen.pop_back();
        return Token::EndElement;
    }
    if (!mOpen.empty())
        return peek() == '<' ? readMarkup() : readText();
    // Outside the root: white space, comments and processing instructions around one element.
    skipSpace();
    if (atEnd()) {
        if (!mRootSeen)
            outside();
        return Token::EndDocument;
    }
    // Once the root has been read, only a comment or an instruction may follow, so a second
    // element is refused here.
    if (peek() != '<' || (mRootSeen && !startsWith("<!--") && !startsWith("<?")))
        outside();
    return readMarkup();
}

XmlPullReader::Token XmlPullReader::readMarkup()
{
    if (startsWith("</"))
        return readEndTag();
    if (startsWith("<!--"))
        return readCommentOrPI(true);
    if (startsWith("<?"))
        return readCommentOrPI(false);
    // This must be tested before the general "<!" below, which refuses all other such markup. With
    // no element open, a CDATA section falls through to that refusal as well.
    if (startsWith("<![CDATA[") && !mOpen.empty()) {
        mAt += 9;
        const qsizetype start = mAt;
        // Advancing one byte at a time finds an end that overlaps earlier brackets: in "]]]>" the
        // first ']' is content and the remaining three bytes close the section.
        while (scanChars("]") < mText.size() && !startsWith("]]>"))
            ++mAt;
        if (atEnd())
            outside();
        mRawText = mText.sliced(start, mAt - start);
        mTextHasReferences = false;
        mAt += 3;
        return Token::CData;
    }
    if (startsWith("<!"))
        outside();
    return readStartTag();
}

XmlPullReader::Token XmlPullReader::readStartTag()
{
    ++mAt;
    mName = readName();
    mAttributes.clear();
    for (;;) {
        const bool spaced = skipSpace();
        if (startsWith("/>")) {
            mAt += 2;
            mPendingEnd = true;
            break;
        }
        if (peek() == '>') {
            ++mAt;
            break;
        }
        if (!spaced)
            outside();
        const Attribute attribute = readAttribute();
        for (const Attribute& other : mAttributes) {
            if (other.name == attribute.name)
                outside();
        }
        mAttributes.push_back(attribute);
    }
    mOpen.push_back(mName);
    mRootSeen = true;
    // The element has already been pushed, an empty one too, so the 65th open level is the first
    // to throw. This is an XmlException, not NotInSubset.
    if (int(mOpen.size()) > kDeepestXmlElement) {
        // Line and column of the element's end, counted as Qt's stream reader counts them: the column
        // is the characters of the line read so far.
        qint64 line = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < mAt; ++i) {
            // In "\r\n" the '\r' is passed over and the '\n' counts, so the pair makes one line; a
            // lone '\r' counts by itself.
            if (mText[i] == '\n' || (mText[i] == '\r' && (i + 1 == mAt || mText[i + 1] != '\n'))) {
                ++line;
                lineStart = i + 1;
            }
        }
        throwNestedTooDeep(line, QString::fromUtf8(mText.sliced(lineStart, mAt - lineStart)).size());
    }
    return Token::StartElement;
}

XmlPullReader::Token XmlPullReader::readEndTag()
{
    mAt += 2;
    const QByteArrayView name = readName();
    skipSpace();
    expect('>');
    // Names are compared as written, prefix included, against the innermost open element, so
    // overlapping elements are refused.
    if (mOpen.empty() || mOpen.back() != name)
        outside();
    mOpen.pop_back();
    mName = name;
    return Token::EndElement;
}

XmlPullReader::Token XmlPullReader::readText()
{
    const qsizetype start = mAt;
    bool references = false;
    for (;;) {
        scanChars("<&]");
        if (atEnd())
            outside();
        if (peek() == '<')
            break;
        if (peek() == '&') {
            scanReference();
            references = true;
        } else if (startsWith("]]>")) {
            outside();
        } else {
            ++mAt;
        }
    }
    mRawText = mText.sliced(start, mAt - start);
    mTextHasReferences = references;
    // White space alone is no node, as in Qt's DOM; references may stand for white space too.
    for (const char c : mRawText) {
        if (isSpaceByte(c))
            continue;
        if (c != '&' && uchar(c) < 0x80)
            return Token::Text;
        // The bytes alone cannot decide here: "&#32;" is white space but "&#65;" is not. The
        // decoded string stays cached, so a later text() call for this token does not decode
        // again.
        const QString& decoded = text();
        if (std::all_of(decoded.begin(), decoded.end(), [](QChar q) { return q.isSpace(); }))
            break;
        return Token::Text;
    }
    // The text ended at '<' inside an open element, so this call goes to readMarkup and the
    // recursion is one level deep, however many blank runs the document has.
    return next();
}

XmlPullReader::Token XmlPullReader::readCommentOrPI(bool comment)
{
    mAt += comment ? 4 : 2;
    if (!comment) {
        mName = readName();
        if (mName.contains(':') || mName.compare("xml", Qt::CaseInsensitive) == 0)
            outside();
        if (!startsWith("?>") && !skipSpace())
            outside();
    }
    const qsizetype start = mAt;
    for (;;) {
        scanChars(comment ? "-" : "?");
        if (atEnd())
            outside();
        if (startsWith(comment ? "-->" : "?>"))
            break;
        // Tested after "-->", so "--" inside a comment is refused, and so is a comment ending in
        // "--->".
        if (comment && startsWith("--"))
            outside();
        ++mAt;
    }
    mRawText = mText.sliced(start, mAt - start);
    mTextHasReferences = false;
    mAt += comment ? 3 : 2;
    return comment ? Token::Comment : Token::ProcessingInstruction;
}

QString XmlPullReader::attribute(QByteArrayView name) const
{
    for (const Attribute& attribute : mAttributes) {
        // The value is decoded anew on each call, so a caller that needs it repeatedly should keep
        // the result.
        if (attribute.name == name)
            return decode(attribute.raw, true, true);
    }
    return QString();
}

const QString& XmlPullReader::text() const
{
    // next() clears the flag, so each token is decoded at most once. The reference returned is to
    // a shared buffer, which decoding a later token overwrites; copy the string to keep it.
    if (!mDecodedValid) {
        mDecoded = decode(mRawText, mTextHasReferences, false);
        mDecodedValid = true;
    }
    return mDecoded;
}
