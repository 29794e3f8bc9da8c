// tbDataSource: row identity. RowID turns an index into the row's ID (handing out IDs to slots that
// have none yet), RowByID turns an ID back into an index through RowIDs' index, and the row identifier
// is a second identity of the caller's choice, found again through a reverse map that is a cache:
// it is filled only when a look-up misses, and may hold pairs whose row is gone.
//
// Reads and writes RowIDs, dRowIdentifiers and dRowIdentifierReverseLookup; lets go of the identifiers
// DeleteAllRows retired (RetiredIdentifiers).
#include "Convert.h"
#include "DataSourceMaps.h"
#include "Guard.h"

#include <QAbstractEventDispatcher>
#include <QHash>
#include <array>
#include <cmath>

namespace {
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isIntegral(const QVariant& v)
{
    return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}
} // namespace

std::size_t IdentifierKeyHash::operator()(const QVariant& key) const
{
    if (isNumber(key)) {
        // Equal numbers of different kinds hash alike; 0.0 and -0.0 too.
        const double value = key.toDouble();
        return value == 0 ? 0 : std::hash<double>()(value);
    }
    if (key.typeId() == QMetaType::QString)
        return qHash(key.toString().toCaseFolded());
    return qHash(key.typeId()) ^ qHash(key.toString());
}

bool IdentifierKeyEqual::operator()(const QVariant& a, const QVariant& b) const
{
    if (isNumber(a) || isNumber(b)) {
        if (!isNumber(a) || !isNumber(b))
            return false;
        // Integers compare exactly, also beyond a Double's 53 bits.
        if (isIntegral(a) && isIntegral(b))
            return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return textEquals(a.toString(), b.toString());
    return a.typeId() == b.typeId() && a == b;
}

std::size_t RowIdentifierMap::shardIndex(quint32 id)
{
    // Shard i takes a share of the IDs that grows with i from 1 to 2 (as 2^(i/64)): equal shards of IDs
    // handed out in sequence would each reach its size for growing within the same few insertions, where
    // these reach theirs spread over each doubling of the whole.
    constexpr std::size_t kBuckets = 4096;
    static const std::array<quint8, kBuckets> shards = [] {
        std::array<double, kShards> shares {};
        double total = 0;
        for (std::size_t i = 0; i < kShards; ++i)
            total += shares[i] = std::exp2(double(i) / kShards);
        std::array<quint8, kBuckets> table {};
        double end = 0;
        std::size_t bucket = 0;
        for (std::size_t i = 0; i < kShards; ++i) {
            end += shares[i] / total * kBuckets;
            for (; bucket < kBuckets && (bucket < std::size_t(end + 0.5) || i == kShards - 1); ++bucket)
                table[bucket] = quint8(i);
        }
        return table;
    }();
    return shards[(id * 0x9E3779B1u) >> 20];
}

RetiredIdentifiers::RetiredIdentifiers() = default;

RetiredIdentifiers::~RetiredIdentifiers() = default;

void RetiredIdentifiers::take(RowIdentifierMap& identifiers)
{
    mHeld += identifiers.retireInto(mShards);
    if (mShards.empty() || !QAbstractEventDispatcher::instance())
        return;
    if (!mTimer) {
        mTimer = std::make_unique<QTimer>();
        mTimer->setInterval(0);
        mTimer->callOnTimeout([this] {
            guarded([this] {
                release(kReleasedPerTurn);
                if (empty())
                    mTimer->stop();
            });
        });
    }
    mTimer->start();
}

void RetiredIdentifiers::release(std::size_t most)
{
    while (most > 0 && !mShards.empty()) {
        auto& shard = mShards.front();
        if (!mStarted) {
            mNext = shard.begin();
            mStarted = true;
        }
        for (; most > 0 && mNext != shard.end(); ++mNext, --most, --mHeld)
            mNext->second = QVariant();
        if (mNext == shard.end()) {
            mShards.pop_front();
            mStarted = false;
        }
    }
}

quint32 tbDataSource::RowID(int row)
{
    if (row < 0 || row >= RowIDs.size())
        return 0;
    if (RowIDs[row] == 0)
        RowIDs.list().set(row, GetUniqueRowID());
    return RowIDs[row];
}

int tbDataSource::RowByID(quint32 id)
{
    return RowIDs.indexOf(id);
}

int tbDataSource::RowByIdentifier(const QVariant& identifier)
{
    auto& reverse = mMaps->dRowIdentifierReverseLookup;
    const auto lookUp = [&] {
        const auto it = reverse.find(identifier);
        return RowByID(it == reverse.end() ? RowIDList::kRemovalMarker : it->second);
    };
    const int row = lookUp();
    if (row >= 0)
        return row;
    mMaps->dRowIdentifiers.forEach(
        [&](quint32 id, const QVariant& value) { reverse.insert_or_assign(value, id); });
    return lookUp();
}

QVariant tbDataSource::RowIdentifier(int row)
{
    if (row < 0 || row >= RowIDs.size())
        return {};
    const QVariant* identifier = mMaps->dRowIdentifiers.find(RowID(row));
    return identifier ? *identifier : QVariant();
}

void tbDataSource::RowIdentifier(int row, const QVariant& identifier)
{
    if (row < 0 || row >= RowIDs.size())
        return;
    auto& identifiers = mMaps->dRowIdentifiers;
    const quint32 id = RowID(row);
    if (const QVariant* previous = identifiers.find(id))
        mMaps->dRowIdentifierReverseLookup.erase(*previous);
    if (!identifier.isValid())
        identifiers.erase(id);
    else
        identifiers.insert_or_assign(id, identifier);
}
