// Heading and group-row settings: what each reads back and redraws, and system headers taking the
// platform's table header, measured as a table view measures its own.
#include "RedrawEffects.h"
#include "TextShaping.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using Grid = tbTabulonInternals;

TEST_F(RedrawEffects, HeaderSettings)
{
    // Each row gives a setting's name, an assignment, a test that the value took hold, and how
    // much redrawing it must cause. Most rows read the setting back through its own getter; the
    // padding of -1 must come back as it is, not raised to 0.
    const SettingCase cases[] = {
        { "iAutomaticHeaderHeight", [](ProbeGrid& g) { g.iAutomaticHeaderHeight(false); },
            [](ProbeGrid& g) { return !g.iAutomaticHeaderHeight(); }, Redraw::Everything },
        { "iColorIzedHeader", [](ProbeGrid& g) { g.iColorIzedHeader(true); },
            [](ProbeGrid& g) { return g.iColorIzedHeader(); }, Redraw::Header },
        { "iFlatHeader", [](ProbeGrid& g) { g.iFlatHeader(true); },
            [](ProbeGrid& g) { return g.iFlatHeader(); }, Redraw::Rerender },
        { "iFlatHeaderSeparators", [](ProbeGrid& g) { g.iFlatHeaderSeparators(true); },
            [](ProbeGrid& g) { return g.iFlatHeaderSeparators(); }, Redraw::Rerender },
        { "iHasHeading", [](ProbeGrid& g) { g.iHasHeading(true); },
            [](ProbeGrid& g) { return g.iHasHeading(); }, Redraw::Rerender },
        { "iHeadingFont", [](ProbeGrid& g) { g.iHeadingFont(QStringLiteral("DejaVu Serif")); },
            [](ProbeGrid& g) { return g.iHeadingFont() == QStringLiteral("DejaVu Serif"); },
            Redraw::Rerender },
        { "iHeadingFontSize", [](ProbeGrid& g) { g.iHeadingFontSize(14); },
            [](ProbeGrid& g) { return g.iHeadingFontSize() == 14; }, Redraw::Rerender },
        { "iHeadingTextPadding", [](ProbeGrid& g) { g.iHeadingTextPadding(-1); },
            [](ProbeGrid& g) { return g.iHeadingTextPadding() == -1; }, Redraw::Rerender },
        { "iUsesSystemSortIndicators", [](ProbeGrid& g) { g.iUsesSystemSortIndicators(false); },
            [](ProbeGrid& g) { return !g.iUsesSystemSortIndicators(); }, Redraw::Everything },
        { "iGroupHeadingBold", [](ProbeGrid& g) { g.iGroupHeadingBold(true); },
            [](ProbeGrid& g) { return g.iGroupHeadingBold(); }, Redraw::Rerender },
        { "iGroupHeadingFontSize", [](ProbeGrid& g) { g.iGroupHeadingFontSize(9); },
            [](ProbeGrid& g) { return g.iGroupHeadingFontSize() == 9; }, Redraw::Rerender },
        { "iGroupHideText", [](ProbeGrid& g) { g.iGroupHideText(QStringLiteral("Fold")); },
            [](ProbeGrid& g) { return g.iGroupHideText() == QStringLiteral("Fold"); }, Redraw::Nothing },
        // The heading on already: the heading space is measured again, nothing is repainted.
        { "iHasHeading again", [](ProbeGrid& g) { g.iHasHeading(true); },
            [](ProbeGrid& g) { return g.layoutCache.headingspace == -1; }, Redraw::Nothing },
        // None keeps whatever translucent header there is.
        { "iNSVisualEffectMaterialHeader None",
            [](ProbeGrid& g) { g.iNSVisualEffectMaterialHeader(Grid::NSVisualEffectMaterials::None); },
            [](ProbeGrid& g) { return !g.header.iStaticHeader; }, Redraw::Nothing },
    };
    // The rows share one grid and run in order: the same iHasHeading(true) must render again the
    // first time and redraw nothing the second, so the later row depends on the earlier one.
    for (const SettingCase& c : cases)
        check(c);
}

TEST(HeaderSettings, EmptyValuesStandForThePlatformsAndTheLocalizedLabels)
{
    tbTabulonInternals grid;
    // Asked for at run time, because the size differs from one platform to another.
    const int systemSize = tbTabulonInternals::SystemFontSize();
    EXPECT_EQ(grid.iHeadingFont(), QStringLiteral("System"));
    EXPECT_EQ(grid.iHeadingFontSize(), systemSize);
    EXPECT_EQ(grid.iGroupHeadingFontSize(), systemSize);
    EXPECT_EQ(grid.iGroupHideText(), QStringLiteral("Hide"));
    EXPECT_EQ(grid.iGroupShowText(), QStringLiteral("Show"));
    grid.iGroupShowText(QStringLiteral("Unfold"));
    EXPECT_EQ(grid.iGroupShowText(), QStringLiteral("Unfold"));
    // An assigned empty string does not give an empty label: it drops "Unfold" and brings back the
    // localized one.
    grid.iGroupShowText(QString());
    EXPECT_EQ(grid.iGroupShowText(), QStringLiteral("Show"));
}

TEST(HeaderSettings, BoldHeadingTextWaitsForSystemHeadersToGo)
{
    tbTabulonInternals grid;
    // The value is stored although it reads back as false while system headers are on. It takes
    // effect below without being assigned a second time, so a setter that dropped it would fail
    // here.
    grid.iHeadingTextBold(true);
    EXPECT_FALSE(grid.iHeadingTextBold());
    grid.iUsesSystemHeaders(false);
    EXPECT_TRUE(grid.iHeadingTextBold());
}

// The height a table view gives its own horizontal header in the same style and font.
int tableViewHeaderHeight()
{
    // Declared before the view, so it is destroyed after it: a view does not own the model it is
    // given.
    QStandardItemModel model(1, 1);
    // The height is asked for with a real label in the header, as an ordinary table would have.
    model.setHorizontalHeaderLabels({ QStringLiteral("Name") });
    QTableView view;
    view.setModel(&model);
    return view.horizontalHeader()->sizeHint().height();
}

TEST(HeaderSettings, SystemHeadersTakeThePlatformHeaderEveryTime)
{
    WindowedGrid view;
    ProbeGrid& grid = *view.grid;
    grid.iHasHeading(true);
    // With automatic height off, the heading's height is the one assigned, so the 40 below would
    // count if the platform's did not replace it.
    grid.iAutomaticHeaderHeight(false);
    int themeChanges = 0;
    grid.ThemeChanged = [&themeChanges] { ++themeChanges; };
    // Font, size and height get values of their own first. The checks after the switch then show
    // that each was replaced, and not merely that it began with the platform's value.
    grid.iHeadingFont(QStringLiteral("DejaVu Serif"));
    grid.iHeadingFontSize(20);
    grid.iHeadingHeight(40);

    grid.iUsesSystemHeaders(true);
    // Turning system headers on raises no ThemeChanged; the next test covers turning them off,
    // which does.
    EXPECT_EQ(themeChanges, 0);
    EXPECT_EQ(grid.iHeadingFont(), QStringLiteral("System"));
    // Qt can hold a separate font for each widget class, so the expected size comes from the
    // header view's font and not from the application's general one, cut to a whole number.
    EXPECT_EQ(grid.iHeadingFontSize(), int(fontSizeInUnits(QApplication::font("QHeaderView"))));
    EXPECT_EQ(grid.iHeadingHeight(), tableViewHeaderHeight());
    // The space laid out for the heading must agree with the setting, or the rows would start at a
    // different height than the heading ends.
    EXPECT_EQ(grid.Calculate_HeadingSpace(false), tableViewHeaderHeight());
}

TEST(HeaderSettings, LeavingSystemHeadersRaisesThemeChangedUnderTheOldValue)
{
    tbTabulonInternals grid;
    grid.iHeadingHeight(33);
    std::vector<bool> seen;
    // Reads the setting from inside the handler, so the list records both how often the event came
    // and which value was in force at that moment.
    grid.ThemeChanged = [&] { seen.push_back(grid.iUsesSystemHeaders()); };
    grid.iUsesSystemHeaders(false);
    // One entry, and it is true: the event came once, before the new value was stored. A handler
    // that needs the new value cannot read it from the grid at this point.
    EXPECT_EQ(seen, std::vector<bool> { true });
    EXPECT_FALSE(grid.iUsesSystemHeaders());
    // The platform's font, size and height stay until assigned otherwise.
    EXPECT_EQ(grid.header.miHeadingHeight, 33);
    // Assigning false again is no change and must not raise the event, so the list keeps its
    // single entry.
    grid.iUsesSystemHeaders(false);
    EXPECT_EQ(seen.size(), 1u);
}

} // namespace
