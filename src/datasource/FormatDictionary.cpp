/*
 * Keeps key and value pairs in the order their keys were first added; look-ups, writes and
 * removals share one linear search, so keys match by textEquals throughout.
 */
#include "FormatDictionary.h"

#include "Convert.h"

#include <algorithm>

int FormatDictionary::indexOf(const QString& key) const
{
    const auto it = std::find_if(
        mEntries.begin(), mEntries.end(), [&](const Entry& e) { return textEquals(e.first, key); });
    return it == mEntries.end() ? -1 : int(it - mEntries.begin());
}

QVariant FormatDictionary::Lookup(const QString& key, const QVariant& fallback) const
{
    const int i = indexOf(key);
    return i < 0 ? fallback : mEntries[std::size_t(i)].second;
}

// Tells an absent key (nullopt) from one stored with a null value, which Lookup with a null
// fallback cannot.
std::optional<QVariant> FormatDictionary::entry(const QString& key) const
{
    const int i = indexOf(key);
    if (i < 0)
        return std::nullopt;
    return mEntries[std::size_t(i)].second;
}

void FormatDictionary::Value(const QString& key, const QVariant& value)
{
    const int i = indexOf(key);
    // Replacing a value leaves the entry's place and stored key text alone, so Keys answers the
    // same.
    if (i < 0)
        mEntries.emplace_back(key, value);
    else
        mEntries[std::size_t(i)].second = value;
}

void FormatDictionary::Remove(const QString& key)
{
    const int i = indexOf(key);
    // Later entries move down one, so indexes found earlier no longer hold.
    if (i >= 0)
        mEntries.erase(mEntries.begin() + i);
}

QStringList FormatDictionary::Keys() const
{
    QStringList keys;
    keys.reserve(KeyCount());
    for (const Entry& e : mEntries)
        keys << e.first;
    return keys;
}
