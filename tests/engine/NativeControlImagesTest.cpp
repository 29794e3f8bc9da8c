// Pictures of native controls: one picture per look, kept while that look is asked for and made afresh
// for another (state, enabled, size, backing scale, appearance); their sizes and where their parts lie.
#include "EngineFixture.h"
#include "NativeAppearance.h"
#include "Picture.h"

#include <gtest/gtest.h>

namespace {
using CheckboxStates = tbTabulonInternals::CheckboxStates;

// The inked box of a picture in pixels (alpha above a threshold); left -1 when bare.
QRect controlInkOf(const Picture& p)
{
    QRect ink;
    const QImage image = p.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 100)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

bool samePixels(const Picture& a, const Picture& b)
{
    return a.image() == b.image();
}

// Makes its pictures at its own backing scale, as a window of that scale would.
class ScaledGrid : public ProbeGrid {
public:
    using ProbeGrid::BitmapForCaching;
    using ProbeGrid::ProbeGrid;
    std::shared_ptr<Picture> BitmapForCaching(int width, int height) override
    {
        return Picture::atScale(width, height, BackingScale());
    }
};

struct NativeControlImages : ::testing::Test {
    NativeControlImages()
    {
        window.resize(300, 200);
        grid.setGeometry(0, 0, 300, 200);
        window.show();
        processEventsUntil([this] { return grid.isOpen; });
    }
    ~NativeControlImages() override
    {
        NativeAppearance::setApplicationAppearance(NativeAppearance::Name::System);
    }

    std::shared_ptr<Picture> checkBox(CheckboxStates state, bool enabled = true)
    {
        return grid.Render_CheckBox(state, enabled, Colors::White, &grid);
    }

    FakeClock clock;
    DesktopWindow window;
    ScaledGrid& grid = *new ScaledGrid(&window);
};
} // namespace

TEST_F(NativeControlImages, CheckBoxesDifferByStateAndEnabledAndAreKeptPerLook)
{
    const auto unchecked = checkBox(CheckboxStates::Unchecked);
    const auto checked = checkBox(CheckboxStates::Checked);
    const auto mixed = checkBox(CheckboxStates::Mixed);
    const auto disabled = checkBox(CheckboxStates::Checked, false);
    ASSERT_TRUE(unchecked && checked && mixed && disabled);
    EXPECT_EQ(checked->Width(), 18);
    EXPECT_EQ(checked->Height(), 18);
    EXPECT_FALSE(samePixels(*unchecked, *checked));
    EXPECT_FALSE(samePixels(*mixed, *checked));
    EXPECT_FALSE(samePixels(*mixed, *unchecked));
    EXPECT_FALSE(samePixels(*disabled, *checked));
    // The box lies inside the picture, centred.
    const QRect ink = controlInkOf(*unchecked);
    EXPECT_GT(ink.width(), 8);
    EXPECT_NEAR(ink.center().x(), 9, 1.5);
    EXPECT_NEAR(ink.center().y(), 9, 1.5);

    // Asked again: the same pictures; a state outside the three is the mixed box.
    EXPECT_EQ(checkBox(CheckboxStates::Checked), checked);
    EXPECT_EQ(checkBox(CheckboxStates::Checked, false), disabled);
    EXPECT_EQ(checkBox(CheckboxStates(7)), mixed);

    // Dropped by the lifecycle: new pictures, and the old ones stay as they were.
    const QImage before = checked->image();
    grid.controlImages.CHeckBoxImageValid = false;
    const auto again = checkBox(CheckboxStates::Checked);
    EXPECT_NE(again, checked);
    EXPECT_EQ(checked->image(), before);
    EXPECT_TRUE(samePixels(*again, *checked));
}

TEST_F(NativeControlImages, NoCheckBoxWhileClosedOrWithoutControl)
{
    EXPECT_EQ(grid.Render_CheckBox(CheckboxStates::Checked, true, Colors::White, nullptr), nullptr);
    ProbeGrid closed;
    EXPECT_EQ(closed.Render_CheckBox(CheckboxStates::Checked, true, Colors::White, &closed), nullptr);
    EXPECT_EQ(grid.Render_Button(Size(20, 20), 1), nullptr);
}

TEST_F(NativeControlImages, AnotherBackingScaleOrAppearanceMakesEveryPictureAgain)
{
    const auto light = checkBox(CheckboxStates::Checked);
    const auto arrows = grid.Render_PopupMenu(QString(), Colors::White, Size(60, 20), &grid, false);
    const auto date = grid.Render_PopupCalendar(QString(), Colors::White, Size(80, 20), &grid, false);

    grid.BackingScale(2);
    const auto sharp = checkBox(CheckboxStates::Checked);
    ASSERT_NE(sharp, light);
    EXPECT_EQ(sharp->Width(), 36);
    EXPECT_EQ(sharp->pointWidth(), 18);
    const auto sharpArrows = grid.Render_PopupMenu(QString(), Colors::White, Size(60, 20), &grid, false);
    EXPECT_NE(sharpArrows, arrows);
    EXPECT_EQ(sharpArrows->Width(), 2 * arrows->Width());
    EXPECT_NE(grid.Render_PopupCalendar(QString(), Colors::White, Size(80, 20), &grid, false), date);
    grid.BackingScale(1);

    const auto lightAgain = checkBox(CheckboxStates::Checked);
    NativeAppearance::setApplicationAppearance(NativeAppearance::Name::Dark);
    QCoreApplication::processEvents();
    const auto dark = checkBox(CheckboxStates::Checked);
    ASSERT_NE(dark, lightAgain);
    EXPECT_FALSE(samePixels(*dark, *lightAgain));
    EXPECT_EQ(checkBox(CheckboxStates::Checked), dark);
}

TEST_F(NativeControlImages, PopupArrowsHaveTheirOwnSizeWhateverIsAsked)
{
    const auto wide = grid.Render_PopupMenu(QString(), Colors::White, Size(120, 20), &grid, false);
    ASSERT_TRUE(wide);
    EXPECT_EQ(grid.Render_PopupMenu(QString(), Colors::White, Size(60, 30), &grid, false), wide);
    EXPECT_LT(wide->Width(), 60);
    EXPECT_GE(wide->Height(), 12);
    // Two arrows, one above the other: ink in both halves.
    const QRect ink = controlInkOf(*wide);
    EXPECT_LT(ink.top(), wide->Height() / 2);
    EXPECT_GE(ink.bottom(), wide->Height() / 2);

    EXPECT_EQ(grid.Render_PopupMenu(QString(), Colors::White, Size(0, 20), &grid, false), nullptr);
    EXPECT_EQ(grid.Render_PopupMenu(QString(), Colors::White, Size(20, 0), &grid, false), nullptr);
    EXPECT_EQ(grid.Render_PopupMenu(QString(), Colors::White, Size(20, 20), nullptr, false), nullptr);
}

TEST_F(NativeControlImages, DateLookIsMadeForTheSizeAskedForWithArrowAndCalendarAtTheRight)
{
    auto date = [&](double w, double h) {
        return grid.Render_PopupCalendar(QString(), Colors::White, Size(w, h), &grid, false);
    };
    const auto first = date(150, 20);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 150);
    EXPECT_EQ(first->Height(), 20);
    EXPECT_EQ(date(150, 20), first);
    const auto other = date(80, 30);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->Width(), 80);
    EXPECT_EQ(other->Height(), 30);
    EXPECT_EQ(first->Width(), 150); // handed out before: unchanged
    const auto thin = date(0.5, 20);
    ASSERT_TRUE(thin);
    EXPECT_EQ(thin->Width(), 1);
    EXPECT_EQ(date(0, 20), nullptr);

    // The calendar's red band spans x 126 ... 136 just above the middle; nothing is drawn at the left.
    const QImage image = first->image();
    const QColor band = image.pixelColor(131, 5);
    EXPECT_GT(band.red(), 150);
    EXPECT_LT(band.green(), 60);
    EXPECT_EQ(image.pixelColor(131, 12), QColor(Qt::white));
    EXPECT_GT(controlInkOf(*first).left(), 100);
    // The arrow lies against the right edge.
    EXPECT_GT(controlInkOf(*first).right(), 140);
}

TEST_F(NativeControlImages, ProgressBarsAreNewPicturesFilledToTheirValue)
{
    auto bar
        = [&](double value) { return grid.Render_ProgressBar(value, Colors::White, Size(100, 30), &grid); };
    const auto half = bar(0.5);
    ASSERT_EQ(half->Width(), 100);
    EXPECT_EQ(half->Height(), 30);
    const auto again = bar(0.5);
    EXPECT_NE(again, half);
    EXPECT_TRUE(samePixels(*again, *half));

    // Centred vertically, transparent above and below the bar.
    const QRect ink = controlInkOf(*half);
    EXPECT_GT(ink.top(), 0);
    EXPECT_NEAR(ink.center().y(), 15, 1.5);
    EXPECT_EQ(qAlpha(half->image().pixel(50, 0)), 0);

    // Values are held in 0 ... 1; the filled part grows with the value.
    EXPECT_TRUE(samePixels(*bar(1.5), *bar(1)));
    EXPECT_TRUE(samePixels(*bar(-0.2), *bar(0)));
    EXPECT_TRUE(samePixels(*bar(std::nan("")), *bar(0)));
    EXPECT_FALSE(samePixels(*bar(0), *half));
    EXPECT_FALSE(samePixels(*bar(1), *half));

    ProbeGrid closed;
    const auto empty = closed.Render_ProgressBar(0.5, Colors::White, Size(100, 30), &closed);
    EXPECT_EQ(empty->Width(), 1);
    EXPECT_EQ(empty->Height(), 1);
}
