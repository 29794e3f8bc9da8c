/*
 * Keeps a choice as an index into a shared array of options, with tags matched to options by
 * position. The getters check the index against the array they read and fall back to an empty
 * value. The setters search for the first match and move only the index, so the arrays change
 * through AppendOption or direct access.
 */
#include "OptionList.h"

#include "Convert.h"
#include "Variant.h"

namespace TarvoTabulon {

namespace {
bool holds(const QVariantList& list, qint64 index)
{
    return index >= 0 && index < list.size();
}

// Writes index only on a match, so a failed search keeps the earlier choice. With duplicates the
// lowest position wins.
template <typename Equal> void chooseFirst(qint64& index, const QVariantList& list, Equal equal)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (equal(list[i])) {
            index = i;
            return;
        }
    }
}
} // namespace

OptionList::OptionList()
    : Options(std::make_shared<QVariantList>())
    , Tags(std::make_shared<QVariantList>())
{
}

OptionList::OptionList(bool value)
    : Index(value ? 0 : 1)
    , Options(std::make_shared<QVariantList>(QVariantList { true, false }))
    , Tags(std::make_shared<QVariantList>())
{
}

OptionList::OptionList(qint64 index, const QStringList& options)
    : Index(index)
    , Options(std::make_shared<QVariantList>())
    , Tags(std::make_shared<QVariantList>())
{
    Options->reserve(options.size());
    for (const QString& text : options)
        Options->append(text);
}

OptionList::OptionList(qint64 index, std::shared_ptr<QVariantList> options)
    : OptionList(index, std::move(options), nullptr)
{
}

// Null arrays are replaced by new empty ones, because the other methods dereference both pointers
// without a test.
OptionList::OptionList(
    qint64 index, std::shared_ptr<QVariantList> options, std::shared_ptr<QVariantList> tags)
    : Index(index)
    , Options(options ? std::move(options) : std::make_shared<QVariantList>())
    , Tags(tags ? std::move(tags) : std::make_shared<QVariantList>())
{
}

void OptionList::AppendOption(const QVariant& value, const QVariant& tag)
{
    Options->append(value);
    if (!tag.isValid())
        return;
    // With three options and no tags, appending a fourth tagged "x" leaves Tags as nil, nil, nil,
    // "x".
    while (Tags->size() < Options->size())
        Tags->append(QVariant());
    // At the new option's position, also when Tags was already longer than Options.
    (*Tags)[Options->size() - 1] = tag;
}

// Only the pointers are copied, so an option appended through either list appears in both.
std::shared_ptr<OptionList> OptionList::Clone() const
{
    return std::make_shared<OptionList>(Index, Options, Tags);
}

QString OptionList::StringValue() const
{
    return holds(*Options, Index) ? valueText(Options->at(Index)) : QString();
}

void OptionList::StringValue(const QString& text)
{
    chooseFirst(Index, *Options, [&](const QVariant& option) { return textEquals(valueText(option), text); });
}

QVariant OptionList::Value() const
{
    return holds(*Options, Index) ? Options->at(Index) : QVariant(QString(""));
}

void OptionList::Value(const QVariant& value)
{
    chooseFirst(Index, *Options, [&](const QVariant& option) { return variantEquals(option, value); });
}

QVariant OptionList::Tag() const
{
    return holds(*Tags, Index) ? Tags->at(Index) : QVariant();
}

// The position found in Tags becomes the option index; if Tags is longer than Options, it can lie
// past the last option, and Value then reads as empty text.
void OptionList::Tag(const QVariant& tag)
{
    chooseFirst(Index, *Tags, [&](const QVariant& candidate) { return variantEquals(candidate, tag); });
}

} // namespace TarvoTabulon
