#include "CellValueStore.h"

#include "Color.h"
#include "Variant.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
__m128i eightCharacters(const char16_t* from)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}
#endif

// Every character below 0x100. Eight characters at a time where SSE2 is there, the last eight read
// again rather than one by one.
bool fitsLatin1(const char16_t* characters, qsizetype length)
{
#if defined(__SSE2__)
    if (length >= 8) {
        __m128i any = eightCharacters(characters + length - 8);
        for (qsizetype i = 0; i < length - 8; i += 8)
            any = _mm_or_si128(any, eightCharacters(characters + i));
        const __m128i highBytes = _mm_and_si128(any, _mm_set1_epi16(short(0xFF00)));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(highBytes, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    char16_t high = 0;
    for (qsizetype i = 0; i < length; ++i)
        high |= characters[i];
    return high <= 0xFF;
}

// Characters that fit in Latin-1, one byte each; the same way.
void narrow(const char16_t* from, qsizetype length, char* to)
{
#if defined(__SSE2__)
    // Below 0x100 each character packs into its byte without saturating.
    const auto narrowEight = [&](qsizetype at) {
        const __m128i eight = eightCharacters(from + at);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + at), _mm_packus_epi16(eight, eight));
    };
    if (length >= 8) {
        for (qsizetype i = 0; i < length - 8; i += 8)
            narrowEight(i);
        narrowEight(length - 8);
        return;
    }
#endif
    for (qsizetype i = 0; i < length; ++i)
        to[i] = char(from[i]);
}

// A QString's data block, the one a text kept by reference holds.
using TextData = QTypedArrayData<char16_t>;

char16_t* charactersOf(TextData* data)
{
    return TextData::dataStart(data, alignof(TextData::AlignmentDummy));
}

// The text's data block when the text is the whole of it (not raw data, not a part of a longer
// block), so that a reference to the block names the text with its length.
TextData* blockOf(const QString& text)
{
    auto& pointer = const_cast<QString&>(text).data_ptr();
    TextData* data = pointer.d_ptr();
    return data && pointer.data() == charactersOf(data) ? data : nullptr;
}

void dropReference(TextData* data)
{
    if (!data->deref())
        TextData::deallocate(data);
}

template <typename T> T* allocateBlock(std::size_t count)
{
    void* block = std::malloc(count * sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}

} // namespace

// ---- pages ----

CellValueStore::~CellValueStore()
{
    freePages();
}

void CellValueStore::freePages()
{
    for (Pages& pages : mPages) {
        for (auto& [key, page] : pages)
            freePage(page);
    }
}

void CellValueStore::freePage(Page& page)
{
    if (mBoxed > 0 || mShared > 0) {
        for (int i = 0; i < page.count; ++i) {
            if (page.values[i].kind == Kind::Boxed || page.values[i].kind == Kind::Shared)
                release(page, page.values[i]);
        }
    }
    std::free(page.values);
    std::free(page.text);
    page = Page();
}

quint64 CellValueStore::liveTextBytes(const Page& page)
{
    quint64 used = 0;
    for (int i = 0; i < page.count; ++i) {
        const Slot& slot = page.values[i];
        if (slot.kind == Kind::Utf16)
            used += used % 2;
        used += textBytes(slot);
    }
    return used;
}

void CellValueStore::rebuildText(Page& page, quint64 capacity)
{
    if (capacity > std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    char* block = capacity > 0 ? allocateBlock<char>(std::size_t(capacity)) : nullptr;
    quint32 used = 0;
    for (int i = 0; i < page.count; ++i) {
        Slot& slot = page.values[i];
        const quint32 bytes = textBytes(slot);
        if (bytes == 0)
            continue;
        if (slot.kind == Kind::Utf16)
            used += used % 2;
        std::memcpy(block + used, page.text + slot.bits, bytes);
        slot.bits = used;
        used += bytes;
    }
    std::free(page.text);
    page.text = block;
    page.textUsed = used;
    page.textCapacity = quint32(capacity);
    page.textGarbage = 0;
}

quint32 CellValueStore::reserveText(Page& page, quint32 bytes, quint32 align, bool inOrder)
{
    quint32 at = page.textUsed + page.textUsed % align;
    if (quint64(at) + bytes > page.textCapacity) {
        // Twice what the texts take with the new one, so that a page filled text by text is rebuilt a
        // few times only; a page filled in order from its first row, room for all its rows at the
        // length of the texts so far, and an eighth more: one block for the whole page as a rule.
        const quint64 live = liveTextBytes(page) + bytes + align;
        quint64 capacity = std::max<quint64>(2 * live, 16);
        if (inOrder && page.count > 0)
            capacity = std::max(capacity, live * kPageRows / quint64(page.count + 1) + live / 8);
        rebuildText(page, capacity);
        at = page.textUsed + page.textUsed % align;
    }
    page.textUsed = at + bytes;
    return at;
}

void CellValueStore::resizeSlots(Page& page, int capacity)
{
    auto* values = allocateBlock<Slot>(std::size_t(capacity));
    if (page.count > 0)
        std::memcpy(static_cast<void*>(values), page.values, std::size_t(page.count) * sizeof(Slot));
    std::free(page.values);
    page.values = values;
    page.capacity = capacity;
}

// ---- values ----

CellValueStore::Slot CellValueStore::makeSlot(Page& page, const QVariant& value, bool inOrder)
{
    Slot slot;
    if (!value.isValid())
        return slot;
    const int type = value.typeId();
    if (type == QMetaType::QString)
        return makeTextSlot(page, *static_cast<const QString*>(value.constData()), inOrder, &value);
    if (keptInPlace(type)) {
        std::memcpy(&slot.bits, value.constData(), std::size_t(value.metaType().sizeOf()));
        slot.info = quint32(type);
        slot.kind = Kind::InPlace;
        return slot;
    }
    slot.bits = reinterpret_cast<quintptr>(new QVariant(value));
    slot.kind = Kind::Boxed;
    ++mBoxed;
    return slot;
}

CellValueStore::Slot CellValueStore::makeTextSlot(
    Page& page, const QString& text, bool inOrder, const QVariant* boxed)
{
    Slot slot;
    const qsizetype length = text.size();
    const auto* characters = reinterpret_cast<const char16_t*>(text.constData());
    if (text.isNull()) {
        slot.kind = Kind::NullText;
    } else if (length > qsizetype(std::numeric_limits<quint32>::max() / 2)) {
        slot.bits = reinterpret_cast<quintptr>(boxed ? new QVariant(*boxed) : new QVariant(text));
        slot.kind = Kind::Boxed;
        ++mBoxed;
    } else if (TextData* data = length > qsizetype(sizeof slot.bits) ? blockOf(text) : nullptr) {
        data->ref();
        slot.bits = reinterpret_cast<quintptr>(data);
        slot.info = quint32(length);
        slot.kind = Kind::Shared;
        ++mShared;
    } else if (!fitsLatin1(characters, length)) {
        const quint32 bytes = quint32(length) * quint32(sizeof(char16_t));
        slot.bits = reserveText(page, bytes, quint32(sizeof(char16_t)), inOrder);
        std::memcpy(page.text + slot.bits, characters, bytes);
        slot.info = quint32(length);
        slot.kind = Kind::Utf16;
    } else if (length <= qsizetype(sizeof slot.bits)) {
        char inPlace[sizeof slot.bits] = {};
        for (qsizetype i = 0; i < length; ++i)
            inPlace[i] = char(characters[i]);
        std::memcpy(&slot.bits, inPlace, sizeof inPlace);
        slot.info = quint32(length);
        slot.kind = Kind::ShortLatin1;
    } else {
        slot.bits = reserveText(page, quint32(length), 1, inOrder);
        narrow(characters, length, page.text + slot.bits);
        slot.info = quint32(length);
        slot.kind = Kind::Latin1;
    }
    return slot;
}

QVariant CellValueStore::toVariant(const Page& page, const Slot& slot)
{
    switch (slot.kind) {
    case Kind::Nil:
        break;
    case Kind::InPlace:
        return QVariant(QMetaType(int(slot.info)), &slot.bits);
    case Kind::ShortLatin1:
        // A length of 0 reads as the empty text, which is not the null one.
        return QString::fromLatin1(reinterpret_cast<const char*>(&slot.bits), qsizetype(slot.info));
    case Kind::Latin1:
        return QString::fromLatin1(page.text + slot.bits, qsizetype(slot.info));
    case Kind::Utf16:
        return QString(reinterpret_cast<const QChar*>(page.text + slot.bits), qsizetype(slot.info));
    case Kind::NullText:
        return QString();
    case Kind::Boxed:
        return *reinterpret_cast<const QVariant*>(slot.bits);
    case Kind::Shared: {
        auto* data = reinterpret_cast<TextData*>(slot.bits);
        data->ref();
        return QString(QString::DataPointer(data, charactersOf(data), qsizetype(slot.info)));
    }
    }
    return {};
}

void CellValueStore::release(Page& page, Slot& slot)
{
    if (slot.kind == Kind::Boxed) {
        delete reinterpret_cast<QVariant*>(slot.bits);
        --mBoxed;
    } else if (slot.kind == Kind::Shared) {
        dropReference(reinterpret_cast<TextData*>(slot.bits));
        --mShared;
        --page.shared;
    }
    page.textGarbage += textBytes(slot);
    slot = Slot();
}

void CellValueStore::takeOverTexts(Page& page)
{
    const auto soleHolder = [](const Slot& slot) {
        return slot.kind == Kind::Shared && !reinterpret_cast<TextData*>(slot.bits)->isShared();
    };
    quint64 bytes = 0;
    for (int i = 0; i < page.count; ++i) {
        const Slot& slot = page.values[i];
        if (soleHolder(slot)) {
            const bool latin1 = fitsLatin1(charactersOf(reinterpret_cast<TextData*>(slot.bits)), slot.info);
            // A text of two bytes a character may need one byte to align it.
            bytes += latin1 ? slot.info : 2 * quint64(slot.info) + 1;
        }
    }
    if (bytes == 0)
        return;
    rebuildText(page, liveTextBytes(page) + bytes);
    for (int i = 0; i < page.count; ++i) {
        Slot& slot = page.values[i];
        if (!soleHolder(slot))
            continue;
        auto* data = reinterpret_cast<TextData*>(slot.bits);
        const char16_t* characters = charactersOf(data);
        if (fitsLatin1(characters, slot.info)) {
            slot.bits = reserveText(page, slot.info, 1, false);
            narrow(characters, slot.info, page.text + slot.bits);
            slot.kind = Kind::Latin1;
        } else {
            const quint32 size = slot.info * quint32(sizeof(char16_t));
            slot.bits = reserveText(page, size, quint32(sizeof(char16_t)), false);
            std::memcpy(page.text + slot.bits, characters, size);
            slot.kind = Kind::Utf16;
        }
        dropReference(data);
        --mShared;
        --page.shared;
    }
}

void CellValueStore::takeOverListed()
{
    while (!mSharedPages.empty()) {
        const quint64 pageAt = mSharedPages.front();
        mSharedPages.pop_front();
        Pages& shard = pagesOf(pageAt);
        const auto found = shard.find(pageAt);
        // A page removed since is passed over.
        if (found == shard.end())
            continue;
        Page& page = found->second;
        // A host lets go of a batch of texts at once: while the first shared text is still held, the
        // page's others are as a rule too.
        const Slot* first = std::find_if(
            page.values, page.values + page.count, [](const Slot& slot) { return slot.kind == Kind::Shared; });
        if (first != page.values + page.count && !reinterpret_cast<TextData*>(first->bits)->isShared())
            takeOverTexts(page);
        page.listed = page.shared > 0;
        if (page.listed)
            mSharedPages.push_back(pageAt);
        return;
    }
}

// ---- the store ----

std::pair<const CellValueStore::Page*, const CellValueStore::Slot*> CellValueStore::slotOf(quint64 key) const
{
    const quint64 pageAt = pageKey(key);
    Found& found = foundOf(mFound, pageAt);
    if (found.key != pageAt) {
        const Pages& pages = pagesOf(pageAt);
        const auto it = pages.find(pageAt);
        if (it == pages.end())
            return {};
        // The store itself is not const where a page is changed through mFound (set).
        found = { pageAt, const_cast<Page*>(&it->second) };
    }
    const Page& page = *found.page;
    const quint64 bit = rowBit(key);
    if (!(page.present & bit))
        return {};
    return { &page, &page.values[rankOf(page.present, bit)] };
}

std::optional<QVariant> CellValueStore::find(quint64 key) const
{
    const auto [page, slot] = slotOf(key);
    if (!slot)
        return std::nullopt;
    return toVariant(*page, *slot);
}

QVariant CellValueStore::value(quint64 key, const QVariant& fallback) const
{
    const auto [page, slot] = slotOf(key);
    return slot ? toVariant(*page, *slot) : fallback;
}

CellValueStore::Page& CellValueStore::pageFor(quint64 pageAt)
{
    if (const Found& found = foundOf(mFound, pageAt); found.key == pageAt)
        return *found.page;
    const auto [it, added] = pagesOf(pageAt).try_emplace(pageAt);
    if (added)
        forgetFound();
    foundOf(mFound, pageAt) = { pageAt, &it->second };
    return it->second;
}

void CellValueStore::sizeAfterPageBefore(Page& page, quint64 pageAt)
{
    if ((pageAt & 0xFFFFFFFFu) == 0)
        return;
    // Finding moves no page.
    const Pages& pages = pagesOf(pageAt - 1);
    const auto before = pages.find(pageAt - 1);
    if (before == pages.end())
        return;
    const Page& full = before->second;
    if (!(full.present >> (kPageRows - 1)) || full.count < kPageRows - 1)
        return;
    resizeSlots(page, kPageRows);
}

template <typename Make> void CellValueStore::place(quint64 key, Make make)
{
    const quint64 pageAt = pageKey(key);
    Page& page = pageFor(pageAt);
    const quint64 bit = rowBit(key);
    const auto listShared = [&](const Slot& slot) {
        if (slot.kind != Kind::Shared)
            return;
        ++page.shared;
        if (!page.listed) {
            page.listed = true;
            mSharedPages.push_back(pageAt);
        }
    };
    if (page.present & bit) {
        Slot& slot = page.values[rankOf(page.present, bit)];
        release(page, slot);
        slot = make(page, false);
        listShared(slot);
        return;
    }
    if (page.capacity == 0 && bit == 1)
        sizeAfterPageBefore(page, pageAt);
    // A row after every present one (a table filled from the top) goes at the end; when every row
    // before it is present, the page is being filled in order and will be full.
    const bool last = (page.present & ~(bit - 1)) == 0;
    const bool inOrder = page.present == bit - 1;
    const int rank = last ? page.count : rankOf(page.present, bit);
    if (page.count == page.capacity) {
        const bool whole = inOrder && page.count >= 4;
        resizeSlots(page, page.capacity == 0 ? 4 : whole ? kPageRows : 2 * page.capacity);
    }
    const Slot slot = make(page, inOrder);
    if (rank < page.count) {
        std::memmove(static_cast<void*>(page.values + rank + 1), page.values + rank,
            std::size_t(page.count - rank) * sizeof(Slot));
    }
    page.values[rank] = slot;
    page.present |= bit;
    ++page.count;
    ++mSize;
    listShared(slot);
    if (page.count == kPageRows && mShared > 0) {
        if (page.shared > 0)
            takeOverTexts(page);
        // A page listed a while ago, whose texts the host held then and may have let go of since: one
        // for each page filled, so that the listed pages are looked at as fast as pages are listed.
        takeOverListed();
    }
    // A page that holds all its rows keeps no room to grow in its text block.
    if (page.count == kPageRows && page.textCapacity - page.textUsed > 16 + page.textUsed / 8)
        rebuildText(page, liveTextBytes(page));
}

void CellValueStore::set(quint64 key, const QVariant& value)
{
    place(key, [&](Page& page, bool inOrder) { return makeSlot(page, value, inOrder); });
}

void CellValueStore::setText(quint64 key, const QString& text)
{
    place(key, [&](Page& page, bool inOrder) { return makeTextSlot(page, text, inOrder, nullptr); });
}

bool CellValueStore::erase(quint64 key)
{
    Pages& pages = pagesOf(pageKey(key));
    const auto it = pages.find(pageKey(key));
    if (it == pages.end())
        return false;
    Page& page = it->second;
    const quint64 bit = rowBit(key);
    if (!(page.present & bit))
        return false;
    const int rank = rankOf(page.present, bit);
    release(page, page.values[rank]);
    std::memmove(static_cast<void*>(page.values + rank), page.values + rank + 1,
        std::size_t(page.count - rank - 1) * sizeof(Slot));
    --page.count;
    page.present &= ~bit;
    --mSize;
    if (page.count == 0) {
        freePage(page);
        pages.erase(it);
        forgetFound();
        return true;
    }
    if (page.capacity >= 8 && page.count <= page.capacity / 4)
        resizeSlots(page, page.capacity / 2);
    if (page.textGarbage > 0 && page.textGarbage >= page.textUsed / 2)
        rebuildText(page, liveTextBytes(page));
    return true;
}

void CellValueStore::clear()
{
    freePages();
    for (Pages& pages : mPages)
        pages = {};
    mSize = 0;
    mSharedPages.clear();
    forgetFound();
}
