/*
 * Checks a list of options with a parallel list of tags and an Index that says which option is
 * chosen. Choosing by text, value or tag moves Index to a match and leaves it alone when there is
 * none; reading goes through Index and treats a position outside the options as no choice. Both
 * arrays sit behind shared pointers, so an option appended through a clone shows in the source,
 * while Index belongs to each list alone.
 */
#include "OptionList.h"

#include <gtest/gtest.h>

using TarvoTabulon::OptionList;

namespace {
std::shared_ptr<QVariantList> variants(QVariantList values)
{
    return std::make_shared<QVariantList>(std::move(values));
}
} // namespace

TEST(OptionList, NewListChoosesNothing)
{
    OptionList list;
    EXPECT_EQ(list.Index, -1);
    EXPECT_EQ(list.StringValue(), QString());
    // With nothing chosen, Value is still a valid variant holding an empty string, whereas Tag is
    // an invalid one. Callers can't use isValid() on Value to detect an empty choice.
    EXPECT_EQ(list.Value().typeId(), QMetaType::QString);
    EXPECT_EQ(list.Value().toString(), QString());
    EXPECT_FALSE(list.Tag().isValid());
    EXPECT_TRUE(list.Options->isEmpty());
    EXPECT_TRUE(list.Tags->isEmpty());
}

TEST(OptionList, BooleanListOffersTrueThenFalse)
{
    // True always comes first, so false selects Index 1 and true selects Index 0.
    OptionList no(false), yes(true);
    ASSERT_EQ(no.Options->size(), 2);
    EXPECT_EQ(no.Options->at(0), QVariant(true));
    EXPECT_EQ(no.Options->at(1), QVariant(false));
    EXPECT_EQ(no.Index, 1);
    EXPECT_EQ(no.StringValue(), QStringLiteral("False"));
    EXPECT_EQ(yes.Index, 0);
    EXPECT_EQ(QString(yes), QStringLiteral("True"));
    EXPECT_TRUE(no.Tags->isEmpty());
}

TEST(OptionList, ChoosingByTextIgnoresCaseAndTakesTheFirstMatch)
{
    OptionList list(-1, QStringList { "Red", "Green", "green", "Blue" });
    // Both "Green" at 1 and "green" at 2 match without regard to case; the lower index wins.
    list.StringValue(QStringLiteral("GREEN"));
    EXPECT_EQ(list.Index, 1);
    EXPECT_EQ(list.StringValue(), QStringLiteral("Green"));
    // A text that isn't in the list keeps the earlier choice instead of clearing it to -1.
    list.StringValue(QStringLiteral("Purple"));
    EXPECT_EQ(list.Index, 1);
    list.StringValue(QStringLiteral("blue"));
    EXPECT_EQ(list.Index, 3);
}

TEST(OptionList, ChoosingByValueAndByTag)
{
    OptionList list(
        -1, variants({ 10, 20.5, QStringLiteral("x"), 20 }), variants({ "a", "b", QVariant(), "d" }));
    // 20.5 at index 1 must not count as 20, so the search goes on to index 3.
    list.Value(20);
    EXPECT_EQ(list.Index, 3);
    // Strings held as values are also matched without regard to case.
    list.Value(QStringLiteral("X"));
    EXPECT_EQ(list.Index, 2);
    list.Value(99);
    EXPECT_EQ(list.Index, 2);
    list.Tag(QStringLiteral("b"));
    EXPECT_EQ(list.Index, 1);
    EXPECT_EQ(list.Value(), QVariant(20.5));
    list.Tag(QStringLiteral("zzz"));
    EXPECT_EQ(list.Index, 1);
}

TEST(OptionList, ReadsAtEveryIndex)
{
    // Four options, three tags: an index outside the options reads as none.
    OptionList list(0, variants({ "one", 2, true, "four" }), variants({ "t1", "t2", "t3" }));
    struct Case {
        qint64 index;
        const char* text;
        QVariant value;
        QVariant tag;
    };
    // Index 3 has an option but no tag, so its value reads normally and its tag is invalid. The
    // negative indexes and 4 lie outside the options and read like an empty choice.
    const Case cases[] = {
        { -1, "", QString(""), {} },
        { 0, "one", QStringLiteral("one"), QStringLiteral("t1") },
        { 1, "2", 2, QStringLiteral("t2") },
        { 2, "True", true, QStringLiteral("t3") },
        { 3, "four", QStringLiteral("four"), {} },
        { 4, "", QString(""), {} },
        { -7, "", QString(""), {} },
    };
    for (const auto& c : cases) {
        list.Index = c.index;
        EXPECT_EQ(list.StringValue(), QString::fromUtf8(c.text)) << c.index;
        EXPECT_EQ(list.Value(), c.value) << c.index;
        EXPECT_EQ(list.Tag(), c.tag) << c.index;
    }
}

TEST(OptionList, AppendingPadsTagsOnlyForATaggedOption)
{
    OptionList list;
    list.AppendOption(QStringLiteral("a"));
    // An invalid variant counts as no tag, so the tags array stays empty, just as when the
    // argument is left out.
    list.AppendOption(QStringLiteral("b"), QVariant());
    list.AppendOption(QStringLiteral("c"));
    EXPECT_EQ(list.Options->size(), 3);
    EXPECT_TRUE(list.Tags->isEmpty());
    // The option lands at index 3, so three invalid tags are filled in first to bring 42 to the
    // same position.
    list.AppendOption(QStringLiteral("d"), 42);
    EXPECT_EQ(*list.Tags, (QVariantList { QVariant(), QVariant(), QVariant(), 42 }));
    list.Index = 3;
    EXPECT_EQ(list.Tag(), QVariant(42));
}

TEST(OptionList, AppendedTagLandsAtItsOptionEvenWhenTagsRunAhead)
{
    // One option but three tags. The next option gets index 1, so its tag must overwrite "stray"
    // there; added at the end, it would sit at 3 and no longer belong to its option.
    OptionList list(-1, variants({ "a" }), variants({ "ta", "stray", "last" }));
    list.AppendOption(QStringLiteral("b"), QStringLiteral("tb"));
    EXPECT_EQ(*list.Tags, (QVariantList { "ta", "tb", "last" }));
    list.Tag(QStringLiteral("tb"));
    EXPECT_EQ(list.StringValue(), QStringLiteral("b"));
}

TEST(OptionList, ArraysAreSharedWithTheCallerAndWithClones)
{
    auto options = variants({ "a", "b" });
    OptionList list(1, options);
    EXPECT_EQ(list.Options, options);

    auto clone = list.Clone();
    clone->Index = 0;
    EXPECT_EQ(list.Index, 1);
    // The append goes into the arrays shared by the clone, the source list and the caller, so all
    // of them now see three options.
    clone->AppendOption(QStringLiteral("c"), QStringLiteral("tc"));
    EXPECT_EQ(list.Options->size(), 3);
    EXPECT_EQ(options->size(), 3);
    EXPECT_EQ(list.Tags, clone->Tags);
    // The source's own Index is still 1; it has to be moved to the new option before its tag can
    // be read.
    list.Index = 2;
    EXPECT_EQ(list.Tag(), QVariant(QStringLiteral("tc")));
}
