/*
 * Checks what settings a new list column starts with, how a copy relates to its source, and how
 * its colours read. New columns are filled from one shared template, which defaults() hands out as
 * a copy and defaults(x) replaces. The tests that replace it use a fixture that puts the built-in
 * one back, because the first test counts on the initial settings. Colours are stored as assigned
 * and adapted by the parent view only when read, so the tests read them with and without a parent
 * to tell a stored value from an adapted one.
 */
#include "ListColumn.h"

#include "ColorAdaptingView.h"
#include "OptionList.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

using TarvoTabulon::ListColumn;
using TarvoTabulon::OptionList;
using Enums = TarvoTabulon::TabulonEnumerations;

// The container class belongs to the editing layer; a column only passes references to it on.
namespace TarvoTabulon {
class CellContainer : public QObject { };
} // namespace TarvoTabulon

namespace {
// A view that, while dark, flips the colour's RGB bits, so that adapting twice shows.
class FakeView : public QObject, public ColorAdaptingView {
public:
    // The XOR leaves the top byte alone and is its own inverse: 0x00FF0000 becomes 0x0000FFFF, and
    // a second pass gives 0x00FF0000 back.
    Color invertcolor(Color c) const override
    {
        // Unset has to pass through unflipped, or a colour nobody set would read as a real one in
        // the dark.
        if (!dark || c == Colors::Unset)
            return c;
        return Color(c.value() ^ 0x00FFFFFFu);
    }
    bool dark = true;
};

constexpr Color red { 0x00FF0000u };
constexpr Color adaptedRed { 0x0000FFFFu };

// Restores the built-in template after a test that changes it.
class ListColumnTemplate : public ::testing::Test {
protected:
    // Runs even when an assertion has failed, so a changed template can't leak into the tests that
    // follow in the same process.
    void TearDown() override { ListColumn::defaults(nullptr); }
};
} // namespace

TEST(ListColumn, NewColumnHasTheInitialSettings)
{
    ListColumn c;
    EXPECT_EQ(c.WidthExpression, QStringLiteral("*"));
    EXPECT_EQ(c.MinWidthExpression, QStringLiteral("5"));
    EXPECT_EQ(c.MaxWidthExpression, QString());
    EXPECT_EQ(c.MinWidthActual, 50);
    EXPECT_EQ(c.MaxWidthActual, -1);
    EXPECT_EQ(c.TextWrapMode, Enums::TextWrapModes::Default);
    EXPECT_EQ(c.HeadingTextWrapMode, Enums::TextWrapModes::Truncate);
    EXPECT_EQ(c.VarType, -1);
    EXPECT_EQ(c.DefaultColumnSpan, 1);
    EXPECT_TRUE(c.AutoResizable);
    EXPECT_TRUE(c.UserResizable);
    EXPECT_EQ(c.SortDirection, Enums::SortDirections::None);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(c.OptionList, nullptr);
    // Without a parent the getters give the stored values, so Unset here is what the column really
    // holds.
    for (Color color : { c.BGColor(), c.HeadingBGColor(), c.HeadingSelectedTextColor(), c.HeadingTextColor(),
             c.TextColor() })
        EXPECT_EQ(color, Colors::Unset);
}

// Clone makes a new column whose parent, CellContainer and Tag match the source, but it gives the
// clone an OptionList object of its own.
TEST(ListColumn, CloneSharesReferencesAndCopiesTheOptionList)
{
    FakeView view;
    TarvoTabulon::CellContainer container;
    ListColumn source(&view);
    source.ID = 7;
    source.Index = 3;
    source.Heading = QStringLiteral("Name");
    source.Type = Enums::CellTypes::PopupMenu;
    source.CellContainer = &container;
    source.Tag = QStringLiteral("tag");
    source.OptionList = std::make_shared<OptionList>(1, QStringList { "a", "b" });

    auto clone = source.Clone();
    EXPECT_EQ(clone->ID, 7u);
    EXPECT_EQ(clone->Index, 3);
    EXPECT_EQ(clone->Heading, QStringLiteral("Name"));
    EXPECT_EQ(clone->Type, Enums::CellTypes::PopupMenu);
    EXPECT_EQ(clone->parent(), &view);
    EXPECT_EQ(clone->CellContainer, &container);
    EXPECT_EQ(clone->Tag, source.Tag);
    ASSERT_NE(clone->OptionList, nullptr);
    // These are shared pointers, so the comparison is by identity: two list objects, while the
    // next check shows both hold the very same Options array.
    EXPECT_NE(clone->OptionList, source.OptionList);
    EXPECT_EQ(clone->OptionList->Options, source.OptionList->Options);
    // Index lives in the OptionList object rather than in the shared array, so choosing option 0
    // in the clone leaves the source at 1.
    clone->OptionList->Index = 0;
    EXPECT_EQ(source.OptionList->Index, 1);

    clone->Heading = QStringLiteral("Other");
    EXPECT_EQ(source.Heading, QStringLiteral("Name"));
}

// A source without an option list does not clear the target's. Code that copies into a column
// already in use must reset OptionList itself if the old one should go.
TEST(ListColumn, CopyKeepsTheTargetsOwnOptionListWhenTheSourceHasNone)
{
    ListColumn source, target;
    auto own = std::make_shared<OptionList>(true);
    target.OptionList = own;
    source.copyDataTo(target);
    EXPECT_EQ(target.OptionList, own);
}

TEST(ListColumn, ColoursReadThroughTheViewThatOwnsTheColumn)
{
    auto view = std::make_unique<FakeView>();
    ListColumn c;
    c.TextColor(red);
    // An explicitly assigned Unset must stay Unset once a dark view is attached, which the check
    // after parent() confirms.
    c.BGColor(Colors::Unset);
    EXPECT_EQ(c.TextColor(), red);

    c.parent(view.get());
    EXPECT_EQ(c.TextColor(), adaptedRed);
    EXPECT_EQ(c.BGColor(), Colors::Unset);
    // Nothing is assigned to the column here. The new result shows that the view is asked again at
    // each read and that no adapted value is cached.
    view->dark = false;
    EXPECT_EQ(c.TextColor(), red);
    // Dark again, so that the plain red read after the view is gone can only be due to the lost
    // parent and not to a light view.
    view->dark = true;

    // The column neither keeps its parent alive nor holds a dangling pointer: destroying the view
    // makes parent() null, and reading a colour stays possible.
    view.reset();
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(c.TextColor(), red);

    // A parent that does not adapt colours leaves them as stored.
    QObject plain;
    c.parent(&plain);
    EXPECT_EQ(c.parent(), &plain);
    EXPECT_EQ(c.TextColor(), red);
}

// Copying must carry over the stored colours, not the adapted ones that the getters return while
// the view is dark.
TEST(ListColumn, CopyingInDarkModeKeepsTheStoredColours)
{
    FakeView view;
    ListColumn source(&view);
    source.BGColor(Color(0x00102030u));
    source.HeadingBGColor(Color(0x00405060u));
    source.HeadingSelectedTextColor(Color(0x00708090u));
    source.HeadingTextColor(Color(0x00A0B0C0u));
    source.TextColor(red);

    auto twice = source.Clone()->Clone();
    EXPECT_EQ(twice->TextColor(), adaptedRed);
    for (auto* column : { &source, twice.get() }) {
        // Detaching from the dark view makes the getters return the raw stored values, which can
        // then be compared with what was assigned.
        column->parent(nullptr);
        EXPECT_EQ(column->BGColor(), Color(0x00102030u));
        EXPECT_EQ(column->HeadingBGColor(), Color(0x00405060u));
        EXPECT_EQ(column->HeadingSelectedTextColor(), Color(0x00708090u));
        EXPECT_EQ(column->HeadingTextColor(), Color(0x00A0B0C0u));
        EXPECT_EQ(column->TextColor(), red);
    }
}

TEST_F(ListColumnTemplate, NewColumnsCopyTheTemplateButNotItsPerColumnFields)
{
    // This is a copy, so the edits below reach new columns only once it is handed back through
    // defaults(edited).
    auto edited = ListColumn::defaults();
    edited->Heading = QStringLiteral("From template");
    edited->WidthExpression = QStringLiteral("25%");
    // HeadingType and the four settings after it belong to a single column. They are set to
    // unusual values here so that the loop below can tell whether they were dropped.
    edited->HeadingType = Enums::SortTypes::NotSortable;
    edited->CueText = QStringLiteral("cue");
    edited->DateFormat = Enums::DateFormatStyles::SQLDate;
    edited->DefaultColumnSpan = 3;
    edited->HeadingHelpTag = QStringLiteral("help");
    ListColumn::defaults(edited);

    FakeView view;
    ListColumn fromTemplate(&view);
    // Clone leaves out the same per-column fields as the constructor does: edited has a
    // DefaultColumnSpan of 3, its clone has 1.
    auto clone = edited->Clone();
    for (const ListColumn* c : { &fromTemplate, clone.get() }) {
        EXPECT_EQ(c->Heading, QStringLiteral("From template"));
        EXPECT_EQ(c->WidthExpression, QStringLiteral("25%"));
        EXPECT_EQ(c->HeadingType, Enums::SortTypes::Sortable);
        EXPECT_EQ(c->CueText, QString());
        EXPECT_EQ(c->DateFormat, Enums::DateFormatStyles::FrameworkStyle0);
        EXPECT_EQ(c->DefaultColumnSpan, 1);
        EXPECT_EQ(c->HeadingHelpTag, QString());
    }
    EXPECT_EQ(fromTemplate.parent(), &view);
}

TEST_F(ListColumnTemplate, ReadingGivesCopiesAndAssigningAliases)
{
    auto first = ListColumn::defaults(), second = ListColumn::defaults();
    EXPECT_NE(first, second);
    first->Heading = QStringLiteral("changed");
    EXPECT_EQ(second->Heading, QString());
    EXPECT_EQ(ListColumn::defaults()->Heading, QString());

    // Assigning stores the pointer itself, not a copy, so the edit to first on the next line
    // changes the template too.
    ListColumn::defaults(first);
    first->FieldName = QStringLiteral("later");
    EXPECT_EQ(ListColumn::defaults()->FieldName, QStringLiteral("later"));
    EXPECT_EQ(ListColumn(nullptr).Heading, QStringLiteral("changed"));

    first->CueText = QStringLiteral("dropped");
    // Puts a copy of the current template in its place. FieldName survives, CueText is dropped as
    // a per-column field, and first no longer aliases the template, so its later edit has no
    // effect.
    ListColumn::resetDefaults();
    EXPECT_EQ(ListColumn::defaults()->FieldName, QStringLiteral("later"));
    EXPECT_EQ(ListColumn::defaults()->CueText, QString());
    first->FieldName = QStringLiteral("no longer the template");
    EXPECT_EQ(ListColumn::defaults()->FieldName, QStringLiteral("later"));

    // Null brings back the built-in template, whose FieldName is empty.
    ListColumn::defaults(nullptr);
    EXPECT_EQ(ListColumn::defaults()->FieldName, QString());
}
