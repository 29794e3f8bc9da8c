// System and theme colours: the platform's colours read into SystemColorsDict, the fifteen colour
// settings and the three switches that choose between the platform's colour and the host's.
//
// A setting whose switch is on answers the platform's colour as the last refresh read it, in the
// appearance the control is drawn in; the refresh runs again at opening, at every change of appearance
// (doRaiseThemechanged) and whenever a switch is assigned. A setting whose switch is off answers the
// host's stored colour through invertcolor, which adapts it to dark mode at every read. The switches:
// system colours for the list colours, system headers for the heading colours, the theme highlight for
// the selection colours (the highlight colour itself also follows system colours).
//
// Every heading colour re-renders the heading and the rows when assigned (index cells are drawn as
// headings): the sort column's and the disabled heading colours too, which would otherwise show only
// once something else dropped the heading's cached pictures.
//
// The platform's colours come from the control's palette (src/native/NativeColors.h): Qt's palette is
// the control's effective appearance, so nothing has to be made current around the reading.
//
// Reads and writes: colours, the popup and check-box pictures (dropped at every refresh), the cell-text
// font while the host has chosen none, the canvas's scroll-bar colours and background pattern.
#include "NativeColors.h"
#include "tbTabulonInternals.h"

#include <QPalette>
#include <algorithm>

namespace {
const QString kHeadingTextColor = QStringLiteral("HeadingTextColor");
const QString kFocusColor = QStringLiteral("FocusColor");
const QString kTextColor = QStringLiteral("TextColor");
const QString kListDisabledTextColor = QStringLiteral("ListDisabledTextColor");
const QString kListHighlightColor = QStringLiteral("ListHighlightColor");
const QString kListHighlightedTextColor = QStringLiteral("ListHighlightedTextColor");
const QString kListDisabledHighlightColor = QStringLiteral("ListDisabledHighlightColor");
const QString kHeadingSelectedBGColor = QStringLiteral("HeadingSelectedBGColor");
const QString kHeadingSelectedTextColor = QStringLiteral("HeadingSelectedTextColor");
const QString kScrollerBorder = QStringLiteral("ScrollerBorder");
const QString kScrollerFill = QStringLiteral("ScrollerFill");
const QString kBackgroundColor = QStringLiteral("BackgroundColor");
const QString kGridColor = QStringLiteral("GridColor");
const QString kHeadingBGColor = QStringLiteral("HeadingBGColor");

Color platformColour(const tbTabulonInternals& grid, const QString& key, Color fallback)
{
    return grid.colours.SystemColorsDict.value(key, fallback);
}
} // namespace

void tbTabulonInternals::UpdateSystemColors()
{
    using NativeColors::Name;
    ColourSettings& c = colours;
    c.SystemColorsDict.clear();
    controlImages.PopupArrowsImage.reset();
    controlImages.PopupCalImage.reset();
    controlImages.popupMenuIMG.reset();
    controlImages.CHeckBoxImageValid = false;

    // Outside a shown window the palette is not yet the one the control will be drawn in.
    const QWidget* top = window();
    if (!top || !top->windowHandle())
        return;
    const QPalette& palette = this->palette();
    const auto native = [&palette](Name name) { return NativeColors::color(palette, name); };
    const auto put = [&](const QString& key, Name name) {
        c.SystemColorsDict.insert(key, colorFromNSColor(native(name)));
    };

    c.mojaveAlternatingContentColor = NativeColors::alternatingContentBackgroundColors(palette);
    c.SystemAlternatingRowsColors.clear();
    for (const QColor& colour : c.mojaveAlternatingContentColor)
        c.SystemAlternatingRowsColors.push_back(colorFromNSColor(colour));

    put(kHeadingTextColor, Name::headerTextColor);
    put(kFocusColor, Name::keyboardFocusIndicatorColor);
    put(kTextColor, Name::controlTextColor);
    put(kListDisabledTextColor, Name::controlTextColor);
    put(kListHighlightColor,
        c.mUsesThemeHighlightColor ? Name::controlAccentColor : Name::selectedContentBackgroundColor);
    put(kListHighlightedTextColor, Name::alternateSelectedControlTextColor);
    put(kListDisabledHighlightColor, Name::unemphasizedSelectedContentBackgroundColor);
    put(kHeadingSelectedBGColor, Name::selectedControlColor);
    put(kHeadingSelectedTextColor, Name::headerTextColor);
    put(kScrollerBorder, Name::controlLightHighlightColor);
    put(kScrollerFill, Name::controlDarkShadowColor);
    put(kBackgroundColor, Name::controlBackgroundColor);
    put(kGridColor, Name::gridColor);
    c.MojaveSelectedRowColor = native(Name::controlAccentColor);
    c.MojaveSelectedRowColorDisabled = native(Name::secondarySelectedControlColor);
    c.mojaveControlBackgroundColor = native(Name::controlBackgroundColor);
    put(kHeadingBGColor, Name::headerColor);

    // Behind a vibrancy view the grid leaves its background clear.
    if (hasVibrancy)
        TarvoScrollingCanvas::iBackgroundColor(Colors::Unset);
    // A font the host chose stays; otherwise cell text takes the system font. The pictures go either
    // way: they hold the old colours.
    if (settings.mTextFont.isEmpty())
        settings.mTextFont = settings.mSystemFont;
    InvalidateAllCells();
    ScrollbarBorderColor(platformColour(*this, kScrollerBorder, Colors::Black));
    ScrollbarColor(platformColour(*this, kScrollerFill, Color(0x666666u)));
    c.miListBackgroundColorASYS = Colors::Unset;
    c.miListBackgroundColorBSYS = Colors::Unset;
    if (!c.SystemAlternatingRowsColors.empty()) {
        c.miListBackgroundColorASYS = c.SystemAlternatingRowsColors.front();
        c.miListBackgroundColorBSYS = c.SystemAlternatingRowsColors.back();
    }
    // The pattern is made again on the current background colour.
    BackgroundPattern(BackgroundPattern());
    c.miGridLinesVerticalColorSYS = platformColour(*this, kGridColor, BorderColor());
    c.migridlinesHorizontalCOlorSYS = c.miGridLinesVerticalColorSYS;
}

void tbTabulonInternals::iCopySystemColors()
{
    ColourSettings& c = colours;
    const bool usedSystemColors = c.mUsesSystemColors;
    c.mUsesSystemColors = true;
    // The dictionary always exists: the colours are those of the last refresh.
    const bool dark = Color::IsDarkMode();
    const auto adapt = [this, dark](Color colour) { return dark ? invertcolor(colour) : colour; };
    c.miListBackgroundColorA = adapt(c.miListBackgroundColorASYS);
    c.miListBackgroundColorB = adapt(c.miListBackgroundColorBSYS);
    c.miListDisabledHighlightColor = adapt(iListDisabledHighlightColor());
    c.miListDisabledTextColor = adapt(iListDisabledTextColor());
    c.miListHighlightColor = adapt(iListHighlightColor());
    c.miListHighlightedTextColor = adapt(iListHighlightedTextColor());
    c.miTextColor = adapt(iTextColor());
    mBackgroundColor = adapt(iBackgroundColor());
    c.mUsesSystemColors = usedSystemColors;
}

void tbTabulonInternals::iUsesSystemColors(bool value)
{
    const bool changed = value != colours.mUsesSystemColors;
    colours.mUsesSystemColors = value;
    UpdateSystemColors();
    if (value)
        iUsesAlternatingRowColors(true);
    if (changed)
        doRaiseThemechanged();
}

void tbTabulonInternals::iUsesThemeHighlightColor(bool value)
{
    if (value == colours.mUsesThemeHighlightColor)
        return;
    colours.mUsesThemeHighlightColor = value;
    UpdateSystemColors();
    iRedraw();
}

Color tbTabulonInternals::iTextColor()
{
    return colours.mUsesSystemColors ? platformColour(*this, kTextColor, Colors::Black)
                                     : invertcolor(colours.miTextColor);
}

void tbTabulonInternals::iTextColor(Color c)
{
    colours.miTextColor = c;
    InvalidateAllCells();
}

Color tbTabulonInternals::iListBackgroundColorA()
{
    return colours.mUsesSystemColors ? colours.miListBackgroundColorASYS
                                     : invertcolor(colours.miListBackgroundColorA);
}

void tbTabulonInternals::iListBackgroundColorA(Color c)
{
    colours.miListBackgroundColorA = c;
    iRerender();
}

Color tbTabulonInternals::iListBackgroundColorB()
{
    return colours.mUsesSystemColors ? colours.miListBackgroundColorBSYS
                                     : invertcolor(colours.miListBackgroundColorB);
}

void tbTabulonInternals::iListBackgroundColorB(Color c)
{
    colours.miListBackgroundColorB = c;
    iRerender();
}

Color tbTabulonInternals::iListDisabledTextColor()
{
    return colours.mUsesSystemColors ? platformColour(*this, kListDisabledTextColor, Color(0x333333u))
                                     : invertcolor(colours.miListDisabledTextColor);
}

void tbTabulonInternals::iListDisabledTextColor(Color c)
{
    colours.miListDisabledTextColor = c;
    iRerender();
}

Color tbTabulonInternals::iListHighlightColor()
{
    return colours.mUsesThemeHighlightColor || colours.mUsesSystemColors
        ? platformColour(*this, kListHighlightColor, Color(0x0000FFu))
        : invertcolor(colours.miListHighlightColor);
}

void tbTabulonInternals::iListHighlightColor(Color c)
{
    colours.miListHighlightColor = c;
    iRerender();
}

Color tbTabulonInternals::iListHighlightedTextColor()
{
    return colours.mUsesThemeHighlightColor ? platformColour(*this, kListHighlightedTextColor, Colors::White)
                                            : invertcolor(colours.miListHighlightedTextColor);
}

void tbTabulonInternals::iListHighlightedTextColor(Color c)
{
    colours.miListHighlightedTextColor = c;
    iRerender();
}

Color tbTabulonInternals::iListDisabledHighlightColor()
{
    return colours.mUsesThemeHighlightColor
        ? platformColour(*this, kListDisabledHighlightColor, Color(0x999999u))
        : invertcolor(colours.miListDisabledHighlightColor);
}

void tbTabulonInternals::iListDisabledHighlightColor(Color c)
{
    colours.miListDisabledHighlightColor = c;
    iRerender();
}

Color tbTabulonInternals::iGridLinesHorizontalColor()
{
    return colours.mUsesSystemColors ? colours.migridlinesHorizontalCOlorSYS
                                     : invertcolor(colours.miGridLinesHorizontalColor);
}

void tbTabulonInternals::iGridLinesHorizontalColor(Color c)
{
    colours.miGridLinesHorizontalColor = c;
    renderCache.gridH.reset();
    Invalidate();
}

Color tbTabulonInternals::iGridLinesVerticalColor()
{
    return colours.mUsesSystemColors ? colours.miGridLinesVerticalColorSYS
                                     : invertcolor(colours.miGridLinesVerticalColor);
}

void tbTabulonInternals::iGridLinesVerticalColor(Color c)
{
    colours.miGridLinesVerticalColor = c;
    renderCache.GridV.reset();
    Invalidate();
}

Color tbTabulonInternals::iHeadingTextColor()
{
    return header.mUsesSystemHeaders ? platformColour(*this, kHeadingTextColor, Colors::Black)
                                     : invertcolor(colours.miHeadingTextColor);
}

void tbTabulonInternals::iHeadingTextColor(Color c)
{
    colours.miHeadingTextColor = c;
    iRerender();
}

Color tbTabulonInternals::iHeadingDisabledTextColor()
{
    return header.mUsesSystemHeaders ? platformColour(*this, kHeadingTextColor, Colors::Black)
                                     : invertcolor(colours.miHeadingDisabledTextColor);
}

void tbTabulonInternals::iHeadingDisabledTextColor(Color c)
{
    colours.miHeadingDisabledTextColor = c;
    iRerender();
}

Color tbTabulonInternals::iHeadingBGColor()
{
    return header.mUsesSystemHeaders ? platformColour(*this, kHeadingBGColor, Colors::Unset)
                                     : invertcolor(colours.miHeadingBGColor);
}

void tbTabulonInternals::iHeadingBGColor(Color c)
{
    colours.miHeadingBGColor = c;
    iRerender();
}

Color tbTabulonInternals::iHeadingSelectedBGColor()
{
    return header.mUsesSystemHeaders ? platformColour(*this, kHeadingSelectedBGColor, Colors::Black)
                                     : invertcolor(colours.miHeadingSelectedBGColor);
}

void tbTabulonInternals::iHeadingSelectedBGColor(Color c)
{
    colours.miHeadingSelectedBGColor = c;
    iRerender();
}

Color tbTabulonInternals::iHeadingSelectedTextColor()
{
    return header.mUsesSystemHeaders ? platformColour(*this, kHeadingSelectedTextColor, Colors::Black)
                                     : invertcolor(colours.miHeadingSelectedTextColor);
}

void tbTabulonInternals::iHeadingSelectedTextColor(Color c)
{
    colours.miHeadingSelectedTextColor = c;
    iRerender();
}

Color tbTabulonInternals::iGroupHeadingTextColor()
{
    if (!header.mUsesSystemHeaders)
        return invertcolor(colours.miGroupHeadingTextColor);
    // A value past 1 is taken as 1: white stays white.
    const Color text = platformColour(*this, kHeadingTextColor, Colors::Black);
    return Color::HSV(text.Hue(), text.Saturation(), std::min(text.Value() + 0.25, 1.0));
}

void tbTabulonInternals::iGroupHeadingTextColor(Color c)
{
    colours.miGroupHeadingTextColor = c;
    iRerender();
}
