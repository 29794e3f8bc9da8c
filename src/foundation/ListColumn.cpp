/*
 * Copies column settings, keeps the program-wide template that new columns start from, and passes
 * field writes on to the column's owner. Construction, cloning and template reads all go through
 * copyDataTo, which holds the owner's notification back until the target is complete. Colour reads
 * go through the view recorded by parent.
 */
#include "ListColumn.h"

#include "ColorAdaptingView.h"
#include "OptionList.h"

namespace TarvoTabulon {

namespace {
std::shared_ptr<ListColumn>& storedDefaults()
{
    static std::shared_ptr<ListColumn> mdefaults;
    return mdefaults;
}
} // namespace

ListColumn::ListColumn() = default;

ListColumn::ListColumn(QObject* view)
{
    // The copy also brings the template's parent, so the view is set afterwards.
    defaults()->copyDataTo(*this);
    parent(view);
}

std::shared_ptr<ListColumn> ListColumn::Clone() const
{
    auto column = std::make_shared<ListColumn>();
    copyDataTo(*column);
    return column;
}

void ListColumn::copyDataTo(ListColumn& target) const
{
    if (&target == this)
        return;
    // What the target keeps of its own.
    QString cueText = target.CueText;
    const auto dateFormat = target.DateFormat.get();
    const qint64 defaultColumnSpan = target.DefaultColumnSpan;
    QString headingHelpTag = std::move(target.HeadingHelpTag);
    const auto headingType = target.HeadingType.get();
    auto optionList = std::move(target.OptionList);

    // Everything else, the parent and the stored colours included; container and tag are shared. The
    // target's owner hears of it once.
    ++target.mOwner.held;
    target = *this;

    // The assignment above overwrote these fields, so the saved values go back while notification
    // is still held. The owner may therefore be told even when the final values equal the old
    // ones.
    target.CueText = cueText;
    target.DateFormat = dateFormat;
    target.DefaultColumnSpan = defaultColumnSpan;
    target.HeadingHelpTag = std::move(headingHelpTag);
    target.HeadingType = headingType;
    target.OptionList = OptionList ? OptionList->Clone() : std::move(optionList);
    if (--target.mOwner.held == 0 && std::exchange(target.mOwner.writtenWhileHeld, false))
        target.fieldWritten();
}

void ListColumn::fieldWritten()
{
    if (mOwner.held > 0) {
        mOwner.writtenWhileHeld = true;
        return;
    }
    if (mOwner.owner)
        mOwner.owner->columnWritten(*this);
}

std::shared_ptr<ListColumn> ListColumn::defaults()
{
    auto& mdefaults = storedDefaults();
    // Built with the plain constructor: the one taking a view calls defaults itself and would
    // recurse without end.
    if (!mdefaults)
        mdefaults = std::make_shared<ListColumn>();
    return mdefaults->Clone();
}

void ListColumn::defaults(std::shared_ptr<ListColumn> value)
{
    storedDefaults() = std::move(value);
}

void ListColumn::resetDefaults()
{
    storedDefaults() = std::make_shared<ListColumn>(nullptr);
}

void ListColumn::parent(QObject* view)
{
    mparent = view;
    mparentView = dynamic_cast<const ColorAdaptingView*>(view);
}

Color ListColumn::adapted(Color stored) const
{
    // mparent turns null when the view is destroyed, but mparentView is a raw pointer and would
    // dangle, so both are tested.
    if (!mparentView || !mparent)
        return stored;
    return mparentView->invertcolor(stored);
}

} // namespace TarvoTabulon
