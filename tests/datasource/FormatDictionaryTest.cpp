/*
 * Checks that a dictionary with text keys treats spellings that differ only in case as one key,
 * lists keys in the order they were first stored, and answers a missing key with the caller's
 * default or an invalid QVariant.
 */
#include "FormatDictionary.h"

#include <gtest/gtest.h>

TEST(FormatDictionary, KeysIgnoreCaseAndKeepTheirOrder)
{
    FormatDictionary d;
    d.Value(QStringLiteral("Bold"), true);
    d.Value(QStringLiteral("FontSize"), 12);
    d.Value(QStringLiteral("bold"), false); // the same key: keeps its place and its spelling
    EXPECT_EQ(d.KeyCount(), 2);
    EXPECT_EQ(d.Keys(), (QStringList { QStringLiteral("Bold"), QStringLiteral("FontSize") }));
    EXPECT_TRUE(d.HasKey(QStringLiteral("BOLD")));
    EXPECT_EQ(d.Value(QStringLiteral("Bold")), QVariant(false));
    EXPECT_EQ(d.Lookup(QStringLiteral("Italic"), 7), QVariant(7));
    EXPECT_FALSE(d.Value(QStringLiteral("Italic")).isValid());
    d.Remove(QStringLiteral("fontsize"));
    // Removing a key that was never stored leaves the others alone.
    d.Remove(QStringLiteral("Italic"));
    EXPECT_EQ(d.Keys(), QStringList { QStringLiteral("Bold") });
}
