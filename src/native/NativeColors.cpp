/*
 * Answers colours by name from a given palette, reading one role directly or mixing two. Roles
 * come from the Active group, whatever group the palette has current; only the unfocused selection
 * also looks at the Inactive group.
 */
#include "NativeColors.h"

#include <QPalette>

namespace {
// Weighted average per channel: shareOfA 1 gives a, 0 gives b. The inputs' alpha is dropped and
// the result is opaque.
QColor mix(const QColor& a, const QColor& b, double shareOfA)
{
    const QColor x = a.toRgb(), y = b.toRgb();
    const auto channel = [shareOfA](double p, double q) { return p * shareOfA + q * (1 - shareOfA); };
    return QColor::fromRgbF(float(channel(x.redF(), y.redF())), float(channel(x.greenF(), y.greenF())),
        float(channel(x.blueF(), y.blueF())));
}

// A selection that does not have the focus: the palette's inactive highlight where the palette gives one
// of its own, else a grey between the background and the text, as the platform's is.
QColor unemphasizedSelection(const QPalette& palette)
{
    const QColor inactive = palette.color(QPalette::Inactive, QPalette::Highlight);
    if (inactive != palette.color(QPalette::Active, QPalette::Highlight))
        return inactive;
    // NativeAppearance::darkPalette sets one highlight for all groups, so it ends here: text 230
    // and base 30 give 230 * 0.2 + 30 * 0.8 = 70, a dark grey.
    return mix(palette.color(QPalette::Active, QPalette::Text),
        palette.color(QPalette::Active, QPalette::Base), 0.2);
}
} // namespace

QColor NativeColors::color(const QPalette& palette, Name name)
{
    const auto active
        = [&palette](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
    switch (name) {
    case Name::headerTextColor:
        return active(QPalette::ButtonText);
    case Name::controlTextColor:
        return active(QPalette::Text);
    case Name::keyboardFocusIndicatorColor:
    case Name::controlAccentColor:
    case Name::selectedContentBackgroundColor:
        return active(QPalette::Highlight);
    case Name::alternateSelectedControlTextColor:
        return active(QPalette::HighlightedText);
    case Name::secondarySelectedControlColor:
    case Name::unemphasizedSelectedContentBackgroundColor:
        return unemphasizedSelection(palette);
    // With the dark palette, highlight (42, 130, 218) over base 30 comes out near (34, 65, 96).
    case Name::selectedControlColor:
        // A light tint of the selection over the background.
        return mix(active(QPalette::Highlight), active(QPalette::Base), 0.35);
    case Name::controlLightHighlightColor:
        return active(QPalette::Light);
    case Name::controlDarkShadowColor:
        return active(QPalette::Shadow);
    case Name::controlBackgroundColor:
        return active(QPalette::Base);
    case Name::gridColor:
        return active(QPalette::Mid);
    case Name::headerColor:
        return active(QPalette::Button);
    }
    // Reached only by a value outside the enumeration; the answer is an invalid QColor.
    return {};
}

std::vector<QColor> NativeColors::alternatingContentBackgroundColors(const QPalette& palette)
{
    return { palette.color(QPalette::Active, QPalette::Base),
        palette.color(QPalette::Active, QPalette::AlternateBase) };
}
