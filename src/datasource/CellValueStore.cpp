#include "CellValueStore.h"

#include "Color.h"
#include "Variant.h"

#include <QDate>
#include <QTime>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace {
// The position in a page's array of the row with bit `bit`: the number of present rows before it.
int rankOf(quint64 present, quint64 bit)
{
    return std::popcount(present & (bit - 1));
}

// Types whose bytes are the whole value and fit in 8 bytes: kept in place and copied back as they are.
bool keptInPlace(int type)
{
    static_assert(std::is_trivially_copyable_v<QDate> && sizeof(QDate) <= 8);
    static_assert(std::is_trivially_copyable_v<QTime> && sizeof(QTime) <= 8);
    static_assert(std::is_trivially_copyable_v<Color> && sizeof(Color) <= 8);
    static_assert(std::is_trivially_copyable_v<Currency> && sizeof(Currency) <= 8);
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QChar:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return true;
    default:
        break;
    }
    static const int color = QMetaType::fromType<Color>().id();
    static const int currency = QMetaType::fromType<Currency>().id();
    return type == color || type == currency;
}

bool fitsLatin1(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

template <typename Char> Char* allocateChars(std::size_t count)
{
    return static_cast<Char*>(::operator new(count * sizeof(Char)));
}
} // namespace

CellValueStore::Slot::Slot(const QVariant& value)
{
    if (!value.isValid())
        return;
    const int type = value.typeId();
    if (type == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(value.constData());
        const qsizetype length = text.size();
        if (text.isNull()) {
            mKind = Kind::NullText;
        } else if (length > qsizetype(std::numeric_limits<quint32>::max())) {
            mBoxed = new QVariant(value);
            mKind = Kind::Boxed;
        } else if (fitsLatin1(text)) {
            char* chars = reinterpret_cast<char*>(&mBits);
            if (length > qsizetype(sizeof mBits)) {
                mLatin1 = allocateChars<char>(std::size_t(length));
                chars = mLatin1;
                mKind = Kind::Latin1;
            } else {
                mKind = Kind::ShortLatin1;
            }
            const QChar* from = text.constData();
            for (qsizetype i = 0; i < length; ++i)
                chars[i] = char(from[i].unicode());
            mInfo = quint32(length);
        } else {
            mUtf16 = allocateChars<char16_t>(std::size_t(length));
            std::memcpy(mUtf16, text.constData(), std::size_t(length) * sizeof(char16_t));
            mInfo = quint32(length);
            mKind = Kind::Utf16;
        }
        return;
    }
    if (keptInPlace(type)) {
        std::memcpy(&mBits, value.constData(), std::size_t(value.metaType().sizeOf()));
        mInfo = quint32(type);
        mKind = Kind::InPlace;
        return;
    }
    mBoxed = new QVariant(value);
    mKind = Kind::Boxed;
}

CellValueStore::Slot::Slot(Slot&& other) noexcept
    : mBits(other.mBits)
    , mInfo(other.mInfo)
    , mKind(other.mKind)
{
    other.mKind = Kind::Nil;
}

CellValueStore::Slot& CellValueStore::Slot::operator=(Slot&& other) noexcept
{
    if (this != &other) {
        release();
        mBits = other.mBits;
        mInfo = other.mInfo;
        mKind = other.mKind;
        other.mKind = Kind::Nil;
    }
    return *this;
}

void CellValueStore::Slot::release() noexcept
{
    switch (mKind) {
    case Kind::Latin1:
        ::operator delete(mLatin1);
        break;
    case Kind::Utf16:
        ::operator delete(mUtf16);
        break;
    case Kind::Boxed:
        delete mBoxed;
        break;
    default:
        break;
    }
    mKind = Kind::Nil;
}

QVariant CellValueStore::Slot::toVariant() const
{
    switch (mKind) {
    case Kind::Nil:
        break;
    case Kind::InPlace:
        return QVariant(QMetaType(int(mInfo)), &mBits);
    case Kind::ShortLatin1:
        // A length of 0 reads as the empty text, which is not the null one.
        return QString::fromLatin1(reinterpret_cast<const char*>(&mBits), qsizetype(mInfo));
    case Kind::Latin1:
        return QString::fromLatin1(mLatin1, qsizetype(mInfo));
    case Kind::Utf16:
        return QString(reinterpret_cast<const QChar*>(mUtf16), qsizetype(mInfo));
    case Kind::NullText:
        return QString();
    case Kind::Boxed:
        return *mBoxed;
    }
    return {};
}

const CellValueStore::Slot* CellValueStore::slotOf(quint64 key) const
{
    const quint64 pageAt = pageKey(key);
    if (pageAt != mFoundKey) {
        const auto it = mPages.find(pageAt);
        if (it == mPages.end())
            return nullptr;
        mFoundKey = pageAt;
        mFound = &it->second;
    }
    const Page& page = *mFound;
    const quint64 bit = rowBit(key);
    if (!(page.present & bit))
        return nullptr;
    return &page.values[std::size_t(rankOf(page.present, bit))];
}

std::optional<QVariant> CellValueStore::find(quint64 key) const
{
    const Slot* slot = slotOf(key);
    if (!slot)
        return std::nullopt;
    return slot->toVariant();
}

QVariant CellValueStore::value(quint64 key, const QVariant& fallback) const
{
    const Slot* slot = slotOf(key);
    return slot ? slot->toVariant() : fallback;
}

void CellValueStore::set(quint64 key, const QVariant& value)
{
    Slot slot(value);
    const auto [it, added] = mPages.try_emplace(pageKey(key));
    if (added)
        forgetFound();
    Page& page = it->second;
    const quint64 bit = rowBit(key);
    const int rank = rankOf(page.present, bit);
    if (page.present & bit) {
        page.values[std::size_t(rank)] = std::move(slot);
        return;
    }
    const int count = std::popcount(page.present);
    if (count == page.capacity)
        reallocate(page, page.capacity == 0 ? 1 : 2 * page.capacity, count);
    for (int i = count; i > rank; --i)
        page.values[std::size_t(i)] = std::move(page.values[std::size_t(i - 1)]);
    page.values[std::size_t(rank)] = std::move(slot);
    page.present |= bit;
    ++mSize;
}

bool CellValueStore::erase(quint64 key)
{
    const auto it = mPages.find(pageKey(key));
    if (it == mPages.end())
        return false;
    Page& page = it->second;
    const quint64 bit = rowBit(key);
    if (!(page.present & bit))
        return false;
    const int rank = rankOf(page.present, bit);
    const int count = std::popcount(page.present) - 1;
    for (int i = rank; i < count; ++i)
        page.values[std::size_t(i)] = std::move(page.values[std::size_t(i + 1)]);
    page.values[std::size_t(count)] = Slot();
    page.present &= ~bit;
    --mSize;
    if (count == 0) {
        mPages.erase(it);
        forgetFound();
    } else if (page.capacity >= 4 && count <= page.capacity / 4)
        reallocate(page, page.capacity / 2, count);
    return true;
}

void CellValueStore::clear()
{
    mPages = {};
    mSize = 0;
    forgetFound();
}

void CellValueStore::reallocate(Page& page, int capacity, int count)
{
    auto values = std::make_unique<Slot[]>(std::size_t(capacity));
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = std::move(page.values[std::size_t(i)]);
    page.values = std::move(values);
    page.capacity = capacity;
}
