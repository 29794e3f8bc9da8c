// System and theme colours: the platform's colours read from the control's palette, the switches that
// choose them over the host's, the copy into the host's colours, and the grid following the application
// into its dark appearance and back.
#include "NativeAppearance.h"
#include "Picture.h"
#include "RedrawEffects.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

using Grid = tbTabulonInternals;

// As the platform layer converts the palette's colours.
Color fromPalette(QPalette::ColorRole role, const QPalette& palette = QApplication::palette())
{
    // The conversion is a member function, so a throwaway instance runs it. Expected values thus
    // pass through the same rounding as the grid's own and can be compared exactly. Only the
    // Active group is read, so that is the group the grid's colours must match.
    tbTabulonInternals converter;
    return converter.colorFromNSColor(palette.color(QPalette::Active, role));
}

// The top byte is transparency, so 0 means opaque. The tests below use this value as the host's
// colour, to be told apart from what the palette gives.
const Color red { 0x00FF0000u };

TEST_F(RedrawEffects, ColourSettings)
{
    // Each stores what it is given; with its switch off it reads the stored colour back (light mode).
    const auto offReads = [](Color (Grid::*getter)()) {
        // The parameter type of offReads picks the getter out of each overloaded getter and setter
        // pair. The switches are written as fields, because the setter for system colours also
        // raises ThemeChanged. The getter has to run before they go back on, or it would read the
        // platform's colour. They end up on whatever they were before.
        return [getter](ProbeGrid& g) {
            g.colours.mUsesSystemColors = false;
            g.colours.mUsesThemeHighlightColor = false;
            g.header.mUsesSystemHeaders = false;
            const bool same = (g.*getter)() == red;
            g.colours.mUsesSystemColors = g.colours.mUsesThemeHighlightColor = true;
            g.header.mUsesSystemHeaders = true;
            return same;
        };
    };
    // Each entry holds a setter, a reader that tells whether the value arrived, and the redraw
    // expected. The order of the last two matters: the second writes false again, which is the
    // current value only because the reader of the first does not switch the flag back on.
    const SettingCase cases[] = {
        { "iTextColor", [](ProbeGrid& g) { g.iTextColor(red); }, offReads(&Grid::iTextColor),
            Redraw::AllCells },
        { "iListBackgroundColorA", [](ProbeGrid& g) { g.iListBackgroundColorA(red); },
            offReads(&Grid::iListBackgroundColorA), Redraw::Rerender },
        { "iListBackgroundColorB", [](ProbeGrid& g) { g.iListBackgroundColorB(red); },
            offReads(&Grid::iListBackgroundColorB), Redraw::Rerender },
        { "iListDisabledTextColor", [](ProbeGrid& g) { g.iListDisabledTextColor(red); },
            offReads(&Grid::iListDisabledTextColor), Redraw::Rerender },
        { "iListHighlightColor", [](ProbeGrid& g) { g.iListHighlightColor(red); },
            offReads(&Grid::iListHighlightColor), Redraw::Rerender },
        { "iListHighlightedTextColor", [](ProbeGrid& g) { g.iListHighlightedTextColor(red); },
            offReads(&Grid::iListHighlightedTextColor), Redraw::Rerender },
        { "iListDisabledHighlightColor", [](ProbeGrid& g) { g.iListDisabledHighlightColor(red); },
            offReads(&Grid::iListDisabledHighlightColor), Redraw::Rerender },
        { "iGridLinesHorizontalColor", [](ProbeGrid& g) { g.iGridLinesHorizontalColor(red); },
            offReads(&Grid::iGridLinesHorizontalColor), Redraw::GridH },
        { "iGridLinesVerticalColor", [](ProbeGrid& g) { g.iGridLinesVerticalColor(red); },
            offReads(&Grid::iGridLinesVerticalColor), Redraw::GridV },
        { "iHeadingTextColor", [](ProbeGrid& g) { g.iHeadingTextColor(red); },
            offReads(&Grid::iHeadingTextColor), Redraw::Rerender },
        { "iHeadingDisabledTextColor", [](ProbeGrid& g) { g.iHeadingDisabledTextColor(red); },
            offReads(&Grid::iHeadingDisabledTextColor), Redraw::Rerender },
        { "iHeadingBGColor", [](ProbeGrid& g) { g.iHeadingBGColor(red); }, offReads(&Grid::iHeadingBGColor),
            Redraw::Rerender },
        { "iHeadingSelectedBGColor", [](ProbeGrid& g) { g.iHeadingSelectedBGColor(red); },
            offReads(&Grid::iHeadingSelectedBGColor), Redraw::Rerender },
        { "iHeadingSelectedTextColor", [](ProbeGrid& g) { g.iHeadingSelectedTextColor(red); },
            offReads(&Grid::iHeadingSelectedTextColor), Redraw::Rerender },
        { "iGroupHeadingTextColor", [](ProbeGrid& g) { g.iGroupHeadingTextColor(red); },
            offReads(&Grid::iGroupHeadingTextColor), Redraw::Rerender },
        { "iUsesThemeHighlightColor", [](ProbeGrid& g) { g.iUsesThemeHighlightColor(false); },
            [](ProbeGrid& g) { return !g.iUsesThemeHighlightColor(); }, Redraw::Everything },
        // The current value: nothing at all.
        { "iUsesThemeHighlightColor again", [](ProbeGrid& g) { g.iUsesThemeHighlightColor(false); },
            [](ProbeGrid& g) { return !g.iUsesThemeHighlightColor(); }, Redraw::Nothing },
    };
    for (const SettingCase& c : cases)
        check(c);
}

// With no window the refresh finds nothing to store, so the getters fall back on built-in values:
// black text, white on blue for the selection, and no heading background at all.
TEST(SystemColors, OutsideAWindowEveryPlatformColourIsItsDefault)
{
    tbTabulonInternals grid;
    grid.UpdateSystemColors();
    EXPECT_TRUE(grid.colours.SystemColorsDict.isEmpty());
    EXPECT_EQ(grid.iTextColor(), Colors::Black);
    EXPECT_EQ(grid.iListHighlightColor(), Color(0x0000FFu));
    EXPECT_EQ(grid.iListHighlightedTextColor(), Colors::White);
    EXPECT_EQ(grid.iHeadingBGColor(), Colors::Unset);
}

// Settling the window before the test body gives the grid its palette colours, which the tests
// take as their starting point. GoogleTest builds a new fixture for each test, so switches and
// stored colours do not carry over. The application's appearance is shared and has to be put back
// by the test that changes it.
struct OpenGrid : ::testing::Test {
    OpenGrid() { w.settle(); }
    GridWindow w;
};

TEST_F(OpenGrid, PlatformColoursComeFromThePalette)
{
    ProbeGrid& g = *w.grid;
    EXPECT_EQ(g.iTextColor(), fromPalette(QPalette::Text));
    EXPECT_EQ(g.iListHighlightColor(), fromPalette(QPalette::Highlight));
    EXPECT_EQ(g.iListHighlightedTextColor(), fromPalette(QPalette::HighlightedText));
    EXPECT_EQ(g.iListBackgroundColorA(), fromPalette(QPalette::Base));
    EXPECT_EQ(g.iListBackgroundColorB(), fromPalette(QPalette::AlternateBase));
    EXPECT_EQ(g.iGridLinesHorizontalColor(), fromPalette(QPalette::Mid));
    EXPECT_EQ(g.iGridLinesVerticalColor(), fromPalette(QPalette::Mid));
    EXPECT_EQ(g.iHeadingTextColor(), fromPalette(QPalette::ButtonText));
    EXPECT_EQ(g.iHeadingBGColor(), fromPalette(QPalette::Button));
    EXPECT_EQ(
        g.colours.SystemColorsDict.value(QStringLiteral("BackgroundColor")), fromPalette(QPalette::Base));
    // An unfocused selection differs from a focused one.
    EXPECT_NE(g.iListDisabledHighlightColor(), g.iListHighlightColor());
    EXPECT_EQ(g.colours.mojaveAlternatingContentColor.size(), 2u);
    // The refresh drops the pictures of native controls, which hold the old colours.
    g.controlImages.CHeckBoxImageValid = true;
    // Both marks are planted first, since an image cache that was empty anyway would pass the
    // checks below without the refresh doing anything. One pixel is enough, as only the pointer is
    // tested.
    g.controlImages.PopupArrowsImage = std::make_shared<Picture>(1, 1);
    g.UpdateSystemColors();
    EXPECT_FALSE(g.controlImages.CHeckBoxImageValid);
    EXPECT_FALSE(g.controlImages.PopupArrowsImage);
}

TEST_F(OpenGrid, TheSwitchesChooseBetweenPlatformAndStoredColours)
{
    ProbeGrid& g = *w.grid;
    // Taken before the host's colour is written, to show that the write is stored but not read
    // while system colours are on.
    const Color platformText = g.iTextColor();
    g.iTextColor(red);
    EXPECT_EQ(g.iTextColor(), platformText);

    int themeChanges = 0;
    g.ThemeChanged = [&themeChanges] { ++themeChanges; };
    g.iUsesSystemColors(false);
    // The red was written while the switch was on, so reading it now proves that the setter kept
    // it rather than dropping it.
    EXPECT_EQ(g.iTextColor(), red);
    EXPECT_EQ(themeChanges, 1);

    // The theme highlight alone still gives the selection colours, not the disabled text.
    g.iListDisabledTextColor(red);
    // Red is stored for the highlight too, so a getter that wrongly used the stored colour would
    // show up in the next check.
    g.iListHighlightColor(red);
    EXPECT_EQ(g.iListHighlightColor(), fromPalette(QPalette::Highlight));
    EXPECT_EQ(g.iListHighlightedTextColor(), fromPalette(QPalette::HighlightedText));
    EXPECT_EQ(g.iListDisabledTextColor(), red);
    g.iUsesThemeHighlightColor(false);
    EXPECT_EQ(g.iListHighlightColor(), red);

    // Switching on again brings alternating rows too.
    g.iUsesAlternatingRowColors(false);
    // Alternating rows were switched off just before, so finding them on can only come from this
    // call. It is a real change of the switch and raises the second event.
    g.iUsesSystemColors(true);
    EXPECT_TRUE(g.iUsesAlternatingRowColors());
    EXPECT_EQ(themeChanges, 2);
    // On when on already: read again, alternating rows on, no event.
    g.iUsesAlternatingRowColors(false);
    // Emptying the dictionary makes the new reading visible: without it, the colours left from the
    // last refresh would look the same as fresh ones.
    g.colours.SystemColorsDict.clear();
    g.iUsesSystemColors(true);
    EXPECT_FALSE(g.colours.SystemColorsDict.isEmpty());
    EXPECT_TRUE(g.iUsesAlternatingRowColors());
    EXPECT_EQ(themeChanges, 2);
}

TEST_F(OpenGrid, CopyingTakesThePlatformColoursAsTheHostsOwn)
{
    ProbeGrid& g = *w.grid;
    // Off first, so that the getters below return the stored colours and show what was copied. The
    // red written next must be replaced by the palette's colours.
    g.iUsesSystemColors(false);
    g.iTextColor(red);
    g.iListBackgroundColorA(red);
    g.iListHighlightColor(red);
    g.iCopySystemColors();
    EXPECT_FALSE(g.iUsesSystemColors());
    EXPECT_EQ(g.iTextColor(), fromPalette(QPalette::Text));
    EXPECT_EQ(g.iListBackgroundColorA(), fromPalette(QPalette::Base));
    EXPECT_EQ(g.iListBackgroundColorB(), fromPalette(QPalette::AlternateBase));
    // The two selection colours are checked in their fields because the theme highlight switch is
    // still on: their getters would return the palette's colours even if nothing had been copied.
    EXPECT_EQ(g.colours.miListHighlightColor, fromPalette(QPalette::Highlight));
    EXPECT_EQ(g.colours.miListHighlightedTextColor, fromPalette(QPalette::HighlightedText));
    // The heading and grid-line colours are not copied.
    EXPECT_EQ(g.colours.miHeadingTextColor, Colors::Black);
    EXPECT_EQ(g.colours.miGridLinesHorizontalColor, Colors::Black);
}

TEST_F(OpenGrid, AFontTheHostChoseSurvivesARefresh)
{
    ProbeGrid& g = *w.grid;
    g.iTextFont(QStringLiteral("DejaVu Serif"));
    g.UpdateSystemColors();
    EXPECT_EQ(g.iTextFont(), QStringLiteral("DejaVu Serif"));
    // Without one, cell text takes the system font.
    g.iTextFont(QString());
    // This family differs from the one the host chose above, so the last check cannot pass on a
    // leftover of that choice.
    g.SystemFont(QStringLiteral("DejaVu Sans Mono"));
    g.UpdateSystemColors();
    EXPECT_EQ(g.iTextFont(), QStringLiteral("DejaVu Sans Mono"));
}

TEST(SystemColors, GroupHeadingsAreAQuarterBrighterThanTheHeading)
{
    // The grid has no window and its dictionary is filled by hand, so the figures do not depend on
    // the palette of the machine.
    tbTabulonInternals grid;
    auto& dict = grid.colours.SystemColorsDict;
    dict.insert(QStringLiteral("HeadingTextColor"), Color::HSV(0.6, 0.4, 0.5));
    const Color group = grid.iGroupHeadingTextColor();
    EXPECT_NEAR(group.Hue(), 0.6, 0.01);
    EXPECT_NEAR(group.Saturation(), 0.4, 0.01);
    // A quarter of the full scale is added: 0.5 becomes 0.75, while hue and saturation stay as
    // they were.
    EXPECT_NEAR(group.Value(), 0.75, 0.01);
    EXPECT_EQ(group.Alpha(), 0);
    // Past the top of the scale: as bright as it goes.
    dict.insert(QStringLiteral("HeadingTextColor"), Color(0x00E0E0E0u));
    // 0xE0 is 224 of 255, about 0.88. A quarter more would be 1.13, which is held at 1, and a grey
    // of full value is white.
    EXPECT_EQ(grid.iGroupHeadingTextColor(), Colors::White);
}

TEST_F(OpenGrid, TheGridFollowsTheApplicationIntoDarkModeAndBack)
{
    ProbeGrid& g = *w.grid;
    const Color lightText = g.iTextColor();
    const Color lightBase = g.iListBackgroundColorA();
    int themeChanges = 0;
    g.ThemeChanged = [&themeChanges] { ++themeChanges; };
    g.iUsesSystemColors(false);
    // The dark grey has to be stored while light mode is on, for the adapted read further down.
    // Switching system colours off and on for it raises two events, so the counter is set back to
    // 0 afterwards.
    g.iListHighlightColor(Color(0x00202020u));
    g.iUsesSystemColors(true);
    themeChanges = 0;

    NativeAppearance::setApplicationAppearance(NativeAppearance::Name::Dark);
    // Pending events are delivered here, so that the grid has handled the change of appearance
    // before its colours are read.
    QCoreApplication::processEvents();
    const QPalette dark = NativeAppearance::darkPalette();
    EXPECT_EQ(themeChanges, 1);
    EXPECT_TRUE(g.isDarkMode);
    EXPECT_EQ(g.iTextColor(), fromPalette(QPalette::Text, dark));
    EXPECT_EQ(g.iListBackgroundColorA(), fromPalette(QPalette::Base, dark));
    EXPECT_EQ(g.iHeadingBGColor(), fromPalette(QPalette::Button, dark));
    // A stored colour is adapted at every read: a dark grey shows light.
    g.colours.mUsesThemeHighlightColor = g.colours.mUsesSystemColors = false;
    // The stored 0x20 is 32 of 255, a value of about 0.13, yet it must read above 0.8. The
    // switches around this check are written as fields so that no ThemeChanged is raised and the
    // count stays at 1 for the way back.
    EXPECT_GT(g.iListHighlightColor().Value(), 0.8);
    g.colours.mUsesThemeHighlightColor = g.colours.mUsesSystemColors = true;

    NativeAppearance::setApplicationAppearance(NativeAppearance::Name::System);
    QCoreApplication::processEvents();
    EXPECT_EQ(themeChanges, 2);
    EXPECT_FALSE(g.isDarkMode);
    // Compared with the colours taken at the start, so the way back must restore them exactly,
    // with no trace of the dark palette.
    EXPECT_EQ(g.iTextColor(), lightText);
    EXPECT_EQ(g.iListBackgroundColorA(), lightBase);
}

// In either appearance what the grid draws in lines (the heading's separators and bottom line, in the
// border colour) and the frame of an unchecked box stand off the backgrounds they lie on.
TEST_F(OpenGrid, LinesAndUncheckedBoxesStandOffTheirBackgroundsInEitherAppearance)
{
    ProbeGrid& g = *w.grid;
    // Qt gives lightness from 0 to 255, so the limits of 40 and 60 below are about a sixth and a
    // quarter of the scale.
    const auto lightness = [](Color c) { return c.toQColor().lightness(); };
    for (const auto appearance : { NativeAppearance::Name::Light, NativeAppearance::Name::Dark }) {
        SCOPED_TRACE(appearance == NativeAppearance::Name::Dark ? "dark" : "light");
        NativeAppearance::setApplicationAppearance(appearance);
        QCoreApplication::processEvents();
        EXPECT_GE(std::abs(lightness(g.BorderColor()) - lightness(g.iHeadingBGColor())), 40);
        EXPECT_GE(std::abs(lightness(g.BorderColor()) - lightness(g.iListBackgroundColorA())), 40);

        // The box as a row shows it: over the row's background.
        const auto box = g.Render_CheckBox(tbTabulonInternals::CheckboxStates::Unchecked, true, Colors::White, &g);
        ASSERT_TRUE(box);
        // The box is painted over a row filled with the background colour, so its transparent
        // parts show that background and add no contrast of their own.
        QImage row(box->image().size(), QImage::Format_ARGB32_Premultiplied);
        row.fill(g.iListBackgroundColorA().toQColor());
        // The temporary painter is destroyed at the end of this statement, which finishes the
        // painting before the pixels are read.
        QPainter(&row).drawImage(0, 0, box->image());
        // Keeps the largest difference found at any pixel, so a thin frame counts in full instead
        // of being averaged away by the empty inside of the box.
        int frame = 0;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                frame = std::max(frame, std::abs(row.pixelColor(x, y).lightness() - lightness(g.iListBackgroundColorA())));
        EXPECT_GE(frame, 60);
    }
    // The appearance belongs to the whole application, so it is handed back to the system's for
    // the tests that run after this one.
    NativeAppearance::setApplicationAppearance(NativeAppearance::Name::System);
    QCoreApplication::processEvents();
}

} // namespace
