// The choices of a popup-menu cell or column: option values, a parallel list of tags and the index
// of the chosen option (-1 for none; any index outside the options reads as none).
//
// Options and Tags are shared arrays: the constructors that take arrays keep the caller's arrays, and
// Clone hands its arrays to the copy, so several lists can share one set of options while each keeps
// its own Index. Tags may be shorter than Options; a missing tag reads as nil.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace TarvoTabulon {

class OptionList {
public:
    OptionList();
    // Options True and False, in that order, with the one equal to value chosen.
    explicit OptionList(bool value);
    // One text option per string; no tags.
    OptionList(qint64 index, const QStringList& options);
    // Keeps the given array itself as Options; no tags.
    OptionList(qint64 index, std::shared_ptr<QVariantList> options);
    // Keeps the given arrays themselves as Options and Tags.
    OptionList(qint64 index, std::shared_ptr<QVariantList> options, std::shared_ptr<QVariantList> tags);

    // Adds an option at the end; its tag is stored at the option's position only when it is not nil,
    // padding Tags with nils.
    void AppendOption(const QVariant& value, const QVariant& tag = {});
    // A new list with this list's Index over the same Options and Tags arrays.
    std::shared_ptr<OptionList> Clone() const;

    // The chosen option's text, or "" when none is chosen. Assigning chooses the first option whose
    // text equals the given one ignoring case; no match leaves the choice as it was.
    QString StringValue() const;
    void StringValue(const QString& text);
    // The chosen option, or the empty text when none is chosen. Assigning chooses the first equal one.
    QVariant Value() const;
    void Value(const QVariant& value);
    // The chosen option's tag, or nil when Index lies outside Tags. Assigning chooses the first equal.
    QVariant Tag() const;
    void Tag(const QVariant& tag);

    // An option list stands wherever text is expected, as its StringValue.
    QString operator_convert() const { return StringValue(); }
    operator QString() const { return StringValue(); }

    qint64 Index = -1;
    std::shared_ptr<QVariantList> Options;
    std::shared_ptr<QVariantList> Tags;
};

} // namespace TarvoTabulon
