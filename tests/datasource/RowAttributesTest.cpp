// Row attributes: the six display attributes in the row's format dictionary, the row's picture and tag.
#include "DataSourceTestSupport.h"
#include "Picture.h"

#include <gtest/gtest.h>

namespace {
// One display attribute: a value, the attribute's default, and whether assigning the default keeps a
// format dictionary for the row (every setter but RowBold's stores what it is given).
struct DisplayAttribute {
    const char* name;
    std::function<void(tbDataSource&, int, const QVariant&)> set;
    // Both the answer and the expected value are QVariants, so one comparison serves colours,
    // flags, numbers and strings alike.
    std::function<QVariant(tbDataSource&, int)> read;
    QVariant value, byDefault;
    bool defaultIsStored;
};

// Each pair of lambdas uses the two overloads of one name: with a value it sets, without one it
// reads. The setters unpack the QVariant into the type their overload takes, so the tests can loop
// over the attributes without knowing their types.
std::vector<DisplayAttribute> displayAttributes()
{
    return {
        { "BackgroundColor",
            [](auto& ds, int r, const QVariant& v) { ds.RowBackgroundColor(r, v.value<Color>()); },
            [](auto& ds, int r) { return colour(ds.RowBackgroundColor(r)); }, colour(kRed),
            colour(Colors::Unset), true },
        { "Bold", [](auto& ds, int r, const QVariant& v) { ds.RowBold(r, v.toBool()); },
            [](auto& ds, int r) { return QVariant(ds.RowBold(r)); }, true, false, false },
        { "Font", [](auto& ds, int r, const QVariant& v) { ds.RowFont(r, v.toString()); },
            [](auto& ds, int r) { return QVariant(ds.RowFont(r)); }, QStringLiteral("Serif"), QString(),
            true },
        { "FontSize", [](auto& ds, int r, const QVariant& v) { ds.RowFontSize(r, v.toInt()); },
            [](auto& ds, int r) { return QVariant(ds.RowFontSize(r)); }, 13, 0, true },
        { "Italic", [](auto& ds, int r, const QVariant& v) { ds.RowItalic(r, v.toBool()); },
            [](auto& ds, int r) { return QVariant(ds.RowItalic(r)); }, true, false, true },
        { "TextColor", [](auto& ds, int r, const QVariant& v) { ds.RowTextColor(r, v.value<Color>()); },
            [](auto& ds, int r) { return colour(ds.RowTextColor(r)); }, colour(kRed), colour(Colors::Unset),
            true },
    };
}
} // namespace

TEST(RowAttributes, SetOnTheRowOrNot)
{
    for (const DisplayAttribute& a : displayAttributes()) {
        // A new data source for each attribute: a dictionary left by the one before would make the
        // RowFormat checks below meaningless.
        tbDataSource ds;
        fillTable(ds, 3, 1);
        EXPECT_EQ(a.read(ds, 1), a.byDefault) << a.name;

        // The row has no dictionary yet, so this shows whether assigning a default creates one: it
        // does for five of the attributes, while RowBold(1, false) leaves the row without.
        a.set(ds, 1, a.byDefault);
        EXPECT_EQ(a.read(ds, 1), a.byDefault) << a.name;
        // With false RowFormat only looks. With true it would create the dictionary whose absence
        // is being checked.
        EXPECT_EQ(ds.RowFormat(1, false) != nullptr, a.defaultIsStored) << a.name;

        a.set(ds, 1, a.value);
        EXPECT_EQ(a.read(ds, 1), a.value) << a.name;
        EXPECT_EQ(a.read(ds, 0), a.byDefault) << a.name;
        EXPECT_EQ(a.read(ds, 2), a.byDefault) << a.name;

        // Going back from a set value ends in the same state as assigning the default first:
        // Bold's dictionary is gone again, the others keep theirs with the default in it.
        a.set(ds, 1, a.byDefault);
        EXPECT_EQ(a.read(ds, 1), a.byDefault) << a.name;
        EXPECT_EQ(ds.RowFormat(1, false) != nullptr, a.defaultIsStored) << a.name;
    }
}

TEST(RowAttributes, OutsideTheRowsGettersAnswerTheDefaultAndSettersChangeNothing)
{
    const auto picture = std::make_shared<Picture>(2, 2);
    for (bool virtualCount : { false, true }) {
        tbDataSource ds;
        fillTable(ds, 2, 1);
        if (virtualCount)
            ds.Count(false, 10);
        // After Count(false, 10) rows 0 and 9 lie inside the count but have no ID to hang
        // attributes on, so they behave like row -1. In the plain table of two rows, 2 is the
        // first row past the end.
        const std::vector<int> rows = virtualCount ? std::vector { -1, 0, 9 } : std::vector { -1, 2 };
        for (int row : rows) {
            for (const DisplayAttribute& a : displayAttributes()) {
                a.set(ds, row, a.value);
                EXPECT_EQ(a.read(ds, row), a.byDefault) << a.name << " of row " << row;
            }
            EXPECT_EQ(ds.RowFormat(row, true), nullptr);
            ds.RowFormat(row, std::make_shared<FormatDictionary>());
            ds.RowPicture(row, picture);
            ds.RowTag(row, 7);
            EXPECT_EQ(ds.RowPicture(row), nullptr);
            EXPECT_FALSE(ds.RowTag(row).isValid());
        }
        // The getters would answer defaults even if a setter had left an entry under a key that
        // belongs to no row, so the maps themselves are checked.
        const RowAttributeMaps& maps = DataSourceTestAccess::maps(ds).rowAttributes;
        EXPECT_TRUE(maps.dRowFormats.empty() && maps.dRowPictures.empty() && maps.dRowTags.empty());
        EXPECT_EQ(DataSourceTestAccess::LastID(ds), 0u) << "no row was given an ID";
    }
}

// RowBold(false) removes its key instead of storing false. In the first round Bold was the only
// key, so the dictionary goes too; in the second the font size 11 keeps it alive, and FontSize
// must be the only key left.
TEST(RowAttributes, BoldFalseDropsTheDictionaryItEmpties)
{
    tbDataSource ds;
    fillTable(ds, 1, 1);
    ds.RowBold(0, true);
    ds.RowBold(0, false);
    EXPECT_EQ(ds.RowFormat(0, false), nullptr);
    ds.RowBold(0, true);
    ds.RowFontSize(0, 11);
    ds.RowBold(0, false);
    ASSERT_NE(ds.RowFormat(0, false), nullptr);
    EXPECT_EQ(ds.RowFormat(0, false)->Keys(), QStringList { FormatKeys::FontSize });
}

TEST(RowAttributes, TheDictionaryIsSharedNotCopied)
{
    tbDataSource ds;
    fillTable(ds, 3, 1);
    const auto made = ds.RowFormat(0, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ds.RowFormat(0, true), made);
    // Written through the pointer held here, not through a row setter: the row's getter sees it
    // only if the data source kept this very object.
    made->Value(FormatKeys::TextColor, QVariant::fromValue(kRed));
    EXPECT_EQ(ds.RowTextColor(0), kRed);

    // One dictionary for two rows formats both; an empty one is stored too.
    auto shared = std::make_shared<FormatDictionary>();
    ds.RowFormat(1, shared);
    ds.RowFormat(2, shared);
    EXPECT_EQ(ds.RowFormat(1, false), shared);
    ds.RowFontSize(1, 14);
    EXPECT_EQ(ds.RowFontSize(2), 14);
    // Null takes the dictionary from row 2 only. Row 1 still refers to it, so its size of 14
    // stays.
    ds.RowFormat(2, nullptr);
    EXPECT_EQ(ds.RowFontSize(2), 0);
    EXPECT_EQ(ds.RowFontSize(1), 14);
}

TEST(RowAttributes, PictureAndTag)
{
    tbDataSource ds;
    fillTable(ds, 2, 1);
    const auto picture = std::make_shared<Picture>(4, 4);
    ds.RowPicture(1, picture);
    ds.RowTag(1, QStringLiteral("tag"));
    EXPECT_EQ(ds.RowPicture(1), picture);
    EXPECT_EQ(ds.RowTag(1), QVariant(QStringLiteral("tag")));
    EXPECT_EQ(ds.RowPicture(0), nullptr);
    EXPECT_FALSE(ds.RowTag(0).isValid());
    // A null picture and an invalid tag erase the entries, so both maps must end up empty, not
    // holding null values.
    ds.RowPicture(1, nullptr);
    ds.RowTag(1, QVariant());
    EXPECT_EQ(ds.RowPicture(1), nullptr);
    EXPECT_FALSE(ds.RowTag(1).isValid());
    const RowAttributeMaps& maps = DataSourceTestAccess::maps(ds).rowAttributes;
    EXPECT_TRUE(maps.dRowPictures.empty() && maps.dRowTags.empty());
}

TEST(RowAttributes, AttributesStayWithTheirRowWhenRowsMove)
{
    tbDataSource ds;
    fillTable(ds, 4, 1);
    const auto picture = std::make_shared<Picture>(2, 2);
    ds.RowBold(1, true);
    ds.RowBackgroundColor(1, kRed);
    ds.RowPicture(1, picture);
    ds.RowTag(1, 42);
    // The ID is the only handle that survives the move, so it is taken before the rows change
    // places.
    const quint32 id = ds.RowID(1);
    insertRowAndReverse(ds);
    const int row = ds.RowByID(id);
    // If the row came back to position 1, the checks below would pass even for attributes tied to
    // positions.
    ASSERT_NE(row, 1);
    EXPECT_TRUE(ds.RowBold(row));
    EXPECT_EQ(ds.RowBackgroundColor(row), kRed);
    EXPECT_EQ(ds.RowPicture(row), picture);
    EXPECT_EQ(ds.RowTag(row), QVariant(42));
    // Position 1 now belongs to another row, which must not inherit anything.
    EXPECT_FALSE(ds.RowBold(1));
    EXPECT_EQ(ds.RowPicture(1), nullptr);
}
