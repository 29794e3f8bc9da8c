// The platform's named colours, as the system's colour class answers them, read from a palette: the
// control's own palette stands for the appearance the control is drawn in. Each name maps to one palette
// role, or to a mix of two where Qt has no role of that meaning (the unemphasized selection, the selected
// header cell).
#pragma once

#include <QColor>
#include <vector>

class QPalette;

namespace NativeColors {
enum class Name {
    headerTextColor,
    keyboardFocusIndicatorColor,
    controlTextColor,
    controlAccentColor,
    selectedContentBackgroundColor,
    alternateSelectedControlTextColor,
    secondarySelectedControlColor,
    unemphasizedSelectedContentBackgroundColor,
    selectedControlColor,
    controlLightHighlightColor,
    controlDarkShadowColor,
    controlBackgroundColor,
    gridColor,
    headerColor,
};

QColor color(const QPalette& palette, Name name);
// The backgrounds of alternating rows, first row first.
std::vector<QColor> alternatingContentBackgroundColors(const QPalette& palette);
} // namespace NativeColors
