// A cell's or a row's format dictionary: attribute names ("Alignment", "BackgroundColor", "Bold",
// "Font", "FontSize", "Italic", "TextColor", "VerticalAlignment") to values. Names compare ignoring
// case, as the framework's text keys do, and iterate in the order they were first stored. The data
// source hands the stored object out and stores the object it is given, so a dictionary is shared by
// everyone who holds it (std::shared_ptr).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// The attribute names that the data source reads and writes.
namespace FormatKeys {
inline const QString Alignment = QStringLiteral("Alignment");
inline const QString BackgroundColor = QStringLiteral("BackgroundColor");
inline const QString Bold = QStringLiteral("Bold");
inline const QString Font = QStringLiteral("Font");
inline const QString FontSize = QStringLiteral("FontSize");
inline const QString Italic = QStringLiteral("Italic");
inline const QString TextColor = QStringLiteral("TextColor");
inline const QString VerticalAlignment = QStringLiteral("VerticalAlignment");
} // namespace FormatKeys

class FormatDictionary {
public:
    using Entry = std::pair<QString, QVariant>;

    bool HasKey(const QString& key) const { return indexOf(key) >= 0; }
    // The value stored under key, or nothing when the key is absent (a stored nil is a value).
    std::optional<QVariant> entry(const QString& key) const;
    // The value stored under key, or fallback when there is none.
    QVariant Lookup(const QString& key, const QVariant& fallback) const;
    // The value stored under key, or nil when there is none.
    QVariant Value(const QString& key) const { return Lookup(key, QVariant()); }
    // Stores value under key, keeping the key's place when it is already there.
    void Value(const QString& key, const QVariant& value);
    // Removes key when it is there.
    void Remove(const QString& key);
    void Clear() { mEntries.clear(); }
    int KeyCount() const { return int(mEntries.size()); }
    QStringList Keys() const;
    // The entries in order, for walking keys and values together.
    const std::vector<Entry>& entries() const { return mEntries; }

private:
    int indexOf(const QString& key) const;

    std::vector<Entry> mEntries;
};
