// The static header band: which tiles are drawn where as the content scrolls and is pulled, who owns
// the band, the locked columns' part and its separator, the check-all box hit where it is drawn, and
// the press of a heading from code.
#include "EngineMaps.h"
#include "HeaderFixture.h"

#include <gtest/gtest.h>

namespace {
using SortDirections = tbTabulonInternals::SortDirections;
using SortTypes = tbTabulonInternals::SortTypes;
using CellTypes = tbTabulonInternals::CellTypes;

// Ten columns of 100 pixels under a view of 300, each heading its own grey: column i is 10 + 20 i.
struct Band : HeaderGrid {
    Band()
        : HeaderGrid(300, 200, 10)
    {
        for (int i = 0; i < 10; ++i) {
            column(i)->HeadingBGColor(Color::RGB(10 + 20 * i, 10 + 20 * i, 10 + 20 * i));
            column(i)->Heading = QString();
        }
        grid->colours.mojaveControlBackgroundColor = QColor(Qt::yellow);
        // The shown grid's overlay has drawn the heading already, in the colours before these.
        grid->maps->RenderedHeading.reset();
    }
    // The band drawn as the overlay paint draws it, content scrolled to left (view pixels).
    QImage draw(double left, double top = 0, bool* owned = nullptr)
    {
        grid->mbounds = TarvoGeometry::DoubleRect(left, top, grid->mbounds.width(), grid->mbounds.height());
        Picture picture(300, 100);
        const bool result = grid->Draw_StaticHeader(picture.Graphics(), false);
        if (owned)
            *owned = result;
        return keepTestImage(picture.image());
    }
    std::vector<int> tiles() const
    {
        std::vector<int> keys;
        for (const auto& [k, picture] : *grid->maps->RenderedHeading)
            keys.push_back(k);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// The column whose grey lies at (x, y), -1 for none.
int columnAt(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    if (c.red() != c.green() || c.green() != c.blue() || c.alpha() != 255 || (c.red() - 10) % 20)
        return -1;
    return (c.red() - 10) / 20;
}
} // namespace

TEST(StaticHeader, TilesFollowTheHorizontalScroll)
{
    struct Case {
        const char* name;
        double left;
        std::vector<int> tiles;
        std::vector<std::pair<int, int>> probes; // view x, column
    } cases[] = {
        { "not scrolled: tile 0 alone", 0, { 0 }, { { 0, 0 }, { 150, 1 }, { 299, 2 } } },
        { "scrolled by a view width: tiles 1 and 2", -300, { 1, 2 }, { { 0, 3 }, { 299, 5 } } },
        { "scrolled into tile 1", -450, { 1, 2 }, { { 0, 4 }, { 60, 5 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Band b;
        bool owned = true;
        const QImage image = b.draw(c.left, 0, &owned);
        EXPECT_FALSE(owned);
        EXPECT_EQ(b.tiles(), c.tiles);
        for (const auto& [x, column] : c.probes)
            EXPECT_EQ(columnAt(image, x, 10), column) << "at " << x;
        EXPECT_EQ(image.pixelColor(150, 30).alpha(), 0); // nothing below the band
    }

    // Pulled past the left edge: tile 0 follows with the platform's background under it alone.
    Band b;
    b.column(0)->HeadingBGColor(Colors::Unset);
    b.grid->colours.miHeadingBGColor = Color(0xFF000000u); // a transparent heading shows what is under it
    const QImage pulled = b.draw(20);
    EXPECT_EQ(pulled.pixelColor(10, 10).alpha(), 0);
    EXPECT_EQ(pulled.pixelColor(25, 10), QColor(Qt::yellow));
    // A tile is rendered once until the heading is invalidated.
    const auto kept = (*b.grid->maps->RenderedHeading)[0];
    b.draw(0);
    EXPECT_EQ((*b.grid->maps->RenderedHeading)[0], kept);
    b.grid->iInvalidateHeader();
    b.draw(0);
    EXPECT_NE((*b.grid->maps->RenderedHeading)[0], kept);
}

TEST(StaticHeader, BandTopAndWhoOwnsTheBand)
{
    Band b;
    // Pulled down: the band moves with the content unless the header is static.
    EXPECT_EQ(columnAt(b.draw(0, 30), 50, 35), 0);
    EXPECT_EQ(b.draw(0, 30).pixelColor(50, 5).alpha(), 0);
    b.grid->header.iStaticHeader = true;
    b.grid->header.miHeaderOffset = 6;
    EXPECT_EQ(columnAt(b.draw(0, 30), 50, 8), 0);

    bool owned = false;
    b.grid->columnDrag.ColumnDraggingIndex = 1;
    EXPECT_EQ(inkWhere(b.draw(0, 0, &owned), [](QColor c) { return c.alpha() > 0; }), QRect());
    EXPECT_TRUE(owned);
    b.grid->columnDrag.ColumnDraggingIndex = -1;
    b.grid->windowState.hasVibrantHeader = true;
    b.draw(0, 0, &owned);
    EXPECT_TRUE(owned);
    // The header view's own paint draws it at its top, without the background under the tiles.
    Picture picture(300, 100);
    EXPECT_FALSE(b.grid->Draw_StaticHeader(picture.Graphics(), true));
    EXPECT_EQ(columnAt(picture.image(), 50, 2), 0);
}

TEST(StaticHeader, LockedColumnsStayWithASeparatorWhileScrolled)
{
    Band b;
    b.grid->settings.mLockedColumnCount = 1;
    // Not scrolled: the locked heading where it always is, no separator.
    QImage image = b.draw(0);
    EXPECT_EQ(columnAt(image, 50, 10), 0);
    EXPECT_EQ(columnAt(image, 99, 10), 0);

    // Scrolled: column 0 stays at the left over the scrolled tiles; two lines mark its edge, the second
    // 150 alpha steps fainter (&h66 then &hFC).
    image = b.draw(-250);
    EXPECT_EQ(columnAt(image, 50, 10), 0);
    EXPECT_EQ(columnAt(image, 150, 10), 4);
    b.grid->settings.iLockedColumnSeparatorColor = Color(0x66000000u);
    b.column(0)->HeadingBGColor(Color(0xFFFFFFu));
    image = b.draw(-250);
    const QColor first = image.pixelColor(99, 10), second = image.pixelColor(100, 10);
    EXPECT_NEAR(first.lightness(), 255 * 0x66 / 255, 3);
    const int beside = image.pixelColor(101, 10).lightness();
    EXPECT_LT(second.lightness(), beside);
    EXPECT_GE(second.lightness(), beside - 4);

    // Pulled to the right, a custom heading follows; a system heading (bottom line in the border colour)
    // stays at 0.
    b.grid->BorderColor(Color(0x00FF00u));
    image = b.draw(20);
    EXPECT_EQ(image.pixelColor(10, 23).alpha(), 0);
    b.grid->header.mUsesSystemHeaders = true;
    b.grid->iInvalidateHeader();
    image = b.draw(20);
    EXPECT_EQ(image.pixelColor(10, 23), QColor(Qt::green));
}

TEST(StaticHeader, CheckAllBoxIsHitWhereItIsDrawn)
{
    for (double zoom : { 1.0, 2.0 }) {
        for (double left : { 0.0, -60.0 }) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " scrolled " << left);
            Band b;
            b.zoom(zoom);
            auto col = b.column(1);
            col->Type = CellTypes::CheckBox;
            col->HasCheckAllCheckBox = true;
            col->CheckAllCheckBoxState = tbTabulonInternals::CheckboxStates::Unchecked;
            const QImage unchecked = b.draw(left);
            b.grid->iInvalidateHeader();
            col->CheckAllCheckBoxState = tbTabulonInternals::CheckboxStates::Checked;
            const QImage checked = b.draw(left);

            const auto hit = b.grid->Calculate_CheckAllBoxViewRect(1);
            ASSERT_TRUE(hit);
            const QRect box(int(hit->Left()), int(hit->Top()), int(hit->Width()), int(hit->Height()));
            EXPECT_EQ(box.width(), int(18 * zoom));
            const QRect changed = differences(unchecked, checked);
            ASSERT_FALSE(changed.isEmpty());
            EXPECT_TRUE(box.contains(changed))
                << "box " << box.x() << "," << box.y() << " changed " << changed.x() << "," << changed.y();
            EXPECT_NEAR(changed.center().x(), box.center().x(), 2 * zoom);
            EXPECT_NEAR(changed.center().y(), box.center().y(), 2 * zoom);
            EXPECT_FALSE(b.grid->Calculate_CheckAllBoxViewRect(2));
        }
    }
}

TEST(StaticHeader, PressHeaderRaisesTheEventAndSortsBySortableColumnsAsAClick)
{
    struct Case {
        const char* name;
        SortTypes type;
        SortDirections direction;
        bool handled;
        bool sorts;
    } cases[] = {
        { "ascending", SortTypes::Sortable, SortDirections::Ascending, false, true },
        { "descending", SortTypes::Sortable, SortDirections::Descending, false, true },
        { "no direction: ascending, as a click", SortTypes::Sortable, SortDirections::None, false, true },
        { "not sortable", SortTypes::NotSortable, SortDirections::Ascending, false, false },
        { "handled by the host", SortTypes::Sortable, SortDirections::Ascending, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderGrid h;
        tbDataSource& source = *h.grid->iDataSource;
        for (int row = 0; row < 3; ++row)
            source.CellValueAssign(row, 1, QString::number(2 - row));
        auto col = h.column(1);
        col->HeadingType = c.type;
        col->SortDirection = c.direction;
        std::vector<int> pressed;
        h.grid->HeaderPressed = [&](int column) {
            pressed.push_back(column);
            return c.handled;
        };
        h.grid->iPressHeader(1);
        EXPECT_EQ(pressed, std::vector<int> { 1 });
        EXPECT_EQ(h.grid->sorting.mSortColumn.value, c.sorts ? 1 : -1);
        if (c.sorts) {
            const bool ascending = c.direction != SortDirections::Descending;
            EXPECT_EQ(source.CellValue(0, 1, {}).toString(), ascending ? "0" : "2");
            EXPECT_EQ(source.CellValue(2, 1, {}).toString(), ascending ? "2" : "0");
        }
    }
}
