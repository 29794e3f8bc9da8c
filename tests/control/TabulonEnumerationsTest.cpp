// The thirteen public enumerations: every member's value, and the names Qt's meta-object system gives
// the values (where two members share a value, the first listed names it).
#include "Tabulon.h"

#include <QMetaEnum>
#include <gtest/gtest.h>

namespace {

using T = TarvoTabulon::Tabulon;

// Expected name and number are written out by hand, apart from the enumeration, so a renumbered
// member shows up as a mismatch instead of being compared with itself. The value is signed because
// two of the enumerations start at -1.
struct Member {
    const char* name;
    qint64 value;
};

struct EnumerationCase {
    const char* enumeration;
    QMetaEnum meta;
    // Order is part of the expectation: entry i is compared with key i of the meta enumeration,
    // and Qt keeps keys in declaration order. Members that repeat a value are listed too.
    std::vector<Member> members; // as the control lists them
    // Runs parallel to members by index, so both lists must have the same length and order.
    std::vector<qint64> values; // the same members through the C++ type
};

// Enum is named at the call because no argument fixes it, while the Members pack is deduced from
// the enumerators. QMetaEnum::fromType compiles only for an enumeration registered with the
// meta-object system, so an unregistered one stops the build rather than the test.
template <typename Enum, typename... Members>
EnumerationCase enumeration(const char* name, std::vector<Member> members, Members... values)
{
    // A scoped enumerator has no implicit conversion to an integer, hence the explicit cast. The
    // pack expands in argument order, which keeps values in step with members.
    return { name, QMetaEnum::fromType<Enum>(), std::move(members), { qint64(values)... } };
}

// A new member has to be added twice in its entry, once as a name and number and once as an
// enumerator, at the same position in both. A new enumeration also changes the count that the
// first test expects.
std::vector<EnumerationCase> enumerations()
{
    using A = T::Alignments;
    using B = T::BorderStyles;
    using C = T::CellTypes;
    using D = T::DateFormatStyles;
    // Alignments is the entry with repeated numbers: eight members cover five values, because Top,
    // Middle and Bottom reuse 1, 2 and 3 after Left, Center and Right.
    return {
        enumeration<A>("Alignments",
            { { "Default", 0 }, { "Left", 1 }, { "Center", 2 }, { "Right", 3 }, { "Decimal", 4 },
                { "Top", 1 }, { "Middle", 2 }, { "Bottom", 3 } },
            A::Default, A::Left, A::Center, A::Right, A::Decimal, A::Top, A::Middle, A::Bottom),
        enumeration<B>("BorderStyles",
            { { "Default", 0 }, { "None", 1 }, { "ThinDotted", 2 }, { "ThinSolid", 3 }, { "ThickSolid", 4 },
                { "DoubleThinSolid", 5 }, { "Raised", 6 } },
            B::Default, B::None, B::ThinDotted, B::ThinSolid, B::ThickSolid, B::DoubleThinSolid, B::Raised),
        enumeration<C>("CellTypes",
            { { "Default", 0 }, { "Normal", 1 }, { "CheckBox", 2 }, { "Editable", 3 }, { "Progress", 4 },
                { "PopupMenu", 5 }, { "DateChooser", 6 }, { "Index", 7 }, { "Password", 8 },
                { "DateText", 9 } },
            C::Default, C::Normal, C::CheckBox, C::Editable, C::Progress, C::PopupMenu, C::DateChooser,
            C::Index, C::Password, C::DateText),
        enumeration<T::CheckboxStates>("CheckboxStates",
            { { "Unchecked", 0 }, { "Checked", 1 }, { "Mixed", 2 } }, T::CheckboxStates::Unchecked,
            T::CheckboxStates::Checked, T::CheckboxStates::Mixed),
        enumeration<T::ColumnResizingModes>("ColumnResizingModes",
            { { "None", 0 }, { "Distributed", 1 }, { "LeftToRight", 2 }, { "RightToLeft", 3 } },
            T::ColumnResizingModes::None, T::ColumnResizingModes::Distributed,
            T::ColumnResizingModes::LeftToRight, T::ColumnResizingModes::RightToLeft),
        enumeration<T::ColumnUserResizingModes>("ColumnUserResizingModes", { { "Share", 0 }, { "Push", 1 } },
            T::ColumnUserResizingModes::Share, T::ColumnUserResizingModes::Push),
        enumeration<D>("DateFormatStyles",
            { { "FrameworkStyle0", 0 }, { "FrameworkStyle1", 1 }, { "FrameworkStyle2", 2 },
                { "FrameworkStyle3", 3 }, { "SQLDate", 4 } },
            D::FrameworkStyle0, D::FrameworkStyle1, D::FrameworkStyle2, D::FrameworkStyle3, D::SQLDate),
        enumeration<T::EditorActions>("EditorActions",
            { { "ReturnKey", 0 }, { "TabKey", 1 }, { "FocusLost", 2 }, { "EscapeKey", 3 } },
            T::EditorActions::ReturnKey, T::EditorActions::TabKey, T::EditorActions::FocusLost,
            T::EditorActions::EscapeKey),
        enumeration<T::FolderAnimationStyles>("FolderAnimationStyles", { { "Standard", 0 }, { "DropIn", 1 } },
            T::FolderAnimationStyles::Standard, T::FolderAnimationStyles::DropIn),
        enumeration<T::RowSelectionTypes>("RowSelectionTypes", { { "Single", 0 }, { "Multiple", 1 } },
            T::RowSelectionTypes::Single, T::RowSelectionTypes::Multiple),
        enumeration<T::SortDirections>("SortDirections",
            { { "Descending", -1 }, { "None", 0 }, { "Ascending", 1 } }, T::SortDirections::Descending,
            T::SortDirections::None, T::SortDirections::Ascending),
        enumeration<T::SortTypes>("SortTypes", { { "Sortable", 0 }, { "NotSortable", 1 } },
            T::SortTypes::Sortable, T::SortTypes::NotSortable),
        enumeration<T::TextWrapModes>("TextWrapModes",
            { { "Default", -1 }, { "Truncate", 0 }, { "Wrap", 1 }, { "Character", 2 } },
            T::TextWrapModes::Default, T::TextWrapModes::Truncate, T::TextWrapModes::Wrap,
            T::TextWrapModes::Character),
    };
}

TEST(TabulonEnumerations, ValuesAndNamesAsListed)
{
    const auto cases = enumerations();
    // A hand-kept count, so that an entry dropped from the table fails here instead of silently
    // going untested.
    ASSERT_EQ(cases.size(), 13u);
    for (const EnumerationCase& c : cases) {
        SCOPED_TRACE(c.enumeration);
        ASSERT_TRUE(c.meta.isValid());
        EXPECT_STREQ(c.meta.name(), c.enumeration);
        EXPECT_TRUE(c.meta.isScoped());
        // Fatal, because the loop indexes the keys by the size of the list. It also catches a
        // member that was declared but not listed. Qt counts repeated values as separate keys, so
        // Alignments has to give 8, not 5.
        ASSERT_EQ(c.meta.keyCount(), int(c.members.size()));
        ASSERT_EQ(c.values.size(), c.members.size());
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            const Member& m = c.members[i];
            SCOPED_TRACE(m.name);
            // Checks the number seen by C++ code, while the lines after it check what the
            // meta-object system reports for the same index.
            EXPECT_EQ(c.values[i], m.value);
            EXPECT_STREQ(c.meta.key(int(i)), m.name);
            EXPECT_EQ(c.meta.value(int(i)), m.value);
            bool ok = false;
            // keyToValue returns -1 for an unknown name, which is also the real value of
            // Descending and of the Default wrap mode. Only the ok flag tells these apart, so it
            // is checked after the call has set it.
            EXPECT_EQ(c.meta.keyToValue(m.name, &ok), m.value);
            EXPECT_TRUE(ok);
        }
    }
}

TEST(TabulonEnumerations, ASharedValueIsNamedByItsFirstMember)
{
    // Value 2 belongs to Center at index 2 and to Middle at index 6. valueToKey searches from the
    // first key and stops at the first match, so moving Middle ahead of Center would change the
    // name it gives.
    const QMetaEnum alignments = QMetaEnum::fromType<T::Alignments>();
    EXPECT_STREQ(alignments.valueToKey(2), "Center");
    // The same number has a different name in each enumeration, so -1 must be looked up in the
    // right one. An unknown value would give a null name, which does not compare equal to the
    // text.
    EXPECT_STREQ(QMetaEnum::fromType<T::TextWrapModes>().valueToKey(-1), "Default");
    EXPECT_STREQ(QMetaEnum::fromType<T::SortDirections>().valueToKey(-1), "Descending");
}

} // namespace
