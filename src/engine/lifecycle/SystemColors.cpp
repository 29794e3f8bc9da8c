// System and theme colours: the platform's colours, the colour settings and their switches.
#include "tbTabulonInternals.h"

// FIXME(engine): lifecycle — the colour settings, as the colours family builds them.
Color tbTabulonInternals::iTextColor()
{
    if (colours.mUsesSystemColors)
        return colours.SystemColorsDict.value(QStringLiteral("TextColor"), Color(0x000000u));
    return invertcolor(colours.miTextColor);
}

Color tbTabulonInternals::iListHighlightColor()
{
    if (colours.mUsesThemeHighlightColor || colours.mUsesSystemColors)
        return colours.SystemColorsDict.value(QStringLiteral("ListHighlightColor"), Color(0x0000FFu));
    return invertcolor(colours.miListHighlightColor);
}
