// Heading and group-row settings: whether the heading shows, its font, size, boldness and padding,
// whether it imitates the platform's table header, is flat, tinted or translucent, and the labels of a
// group row's hide and show link. Each assignment stores the value as given and asks for the redraw its
// change needs; the heading's height itself belongs to the heading band (geometry/HeadingBand.cpp).
//
// System headers take the platform's table header: its colours (SystemColors.cpp), its title font and
// size, and its height, measured through the style as a table view's header is laid out
// (src/native/NativeMetrics.h).
//
// Reads and writes: header, headingspace, lockedrowspace, ScrollerBounds, MyVibrantView's material.
#include "Convert.h"
#include "NativeMetrics.h"
#include "NativeVisualEffectView.h"
#include "TabulonTexts.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

void tbTabulonInternals::iAutomaticHeaderHeight(bool value)
{
    header.miAutomaticHeaderHeight = value;
    layoutCache.lockedrowspace = -1;
    layoutCache.headingspace = -1;
    iRedraw();
}

void tbTabulonInternals::iColorIzedHeader(bool value)
{
    iInvalidateHeader();
    header.mColorIzedHeader = value;
    Refresh(false);
}

void tbTabulonInternals::iFlatHeader(bool value)
{
    header.miFlatHeader = value;
    iRerender();
}

void tbTabulonInternals::iFlatHeaderSeparators(bool value)
{
    header.miFlatHeaderSeparators = value;
    iRerender();
}

void tbTabulonInternals::iHasHeading(bool value)
{
    layoutCache.headingspace = -1;
    if (value == header.miHasHeading)
        return;
    header.miHasHeading = value;
    // The scroll bars and the scrollable height follow the new heading space.
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    iInvalidateHeader();
    AdjustScrollingLayerSize();
    iRerender();
}

QString tbTabulonInternals::iHeadingFont() const
{
    return header.mHeadingFont.isEmpty() ? QStringLiteral("System") : header.mHeadingFont;
}

void tbTabulonInternals::iHeadingFont(const QString& name)
{
    header.mHeadingFont = name;
    iRerender();
}

int tbTabulonInternals::iHeadingFontSize() const
{
    return header.mHeadingFontSize != 0 ? header.mHeadingFontSize : SystemFontSize();
}

void tbTabulonInternals::iHeadingFontSize(int points)
{
    header.mHeadingFontSize = points;
    iRerender();
}

bool tbTabulonInternals::iHeadingTextBold() const
{
    return !header.mUsesSystemHeaders && header.miHeadingTextBold;
}

void tbTabulonInternals::iHeadingTextBold(bool value)
{
    header.miHeadingTextBold = value;
    iRerender();
}

void tbTabulonInternals::iHeadingTextPadding(int pixels)
{
    header.mHeadingTextPadding = pixels;
    iRerender();
}

void tbTabulonInternals::iNSVisualEffectMaterialHeader(NSVisualEffectMaterials material)
{
    header.mNSVisualEffectMaterialHeader = material;
    // A translucent header made earlier stays, with its last material.
    if (material == NSVisualEffectMaterials::None)
        return;
    // The default is the platform's header material.
    constexpr qint64 headerViewMaterial = 10;
    const qint64 applied
        = material == NSVisualEffectMaterials::Default ? headerViewMaterial : qint64(material);
    iEnableVibrantHeader();
    if (NativeVisualEffectView* view = windowState.MyVibrantView)
        view->setMaterial(isMojave ? applied : qint64(NSVisualEffectMaterials::Default));
}

void tbTabulonInternals::iUsesSystemHeaders(bool value)
{
    UpdateSystemColors();
    if (value) {
        // Every time, so that a font, size or height assigned in between gives way again.
        iHeadingFont(SystemFont());
        header.systemHeadingHeight = NativeMetrics::tableHeaderHeight(*this);
        iHeadingHeight(header.systemHeadingHeight);
        iHeadingFontSize(int(truncateToInteger(NativeMetrics::tableHeaderFontSize())));
    }
    // Raised while the old value still reads.
    const HostCalls host(*this);
    if (value != header.mUsesSystemHeaders)
        host.call([&] { ThemeChanged(); });
    if (host.gridGone())
        return;
    header.mUsesSystemHeaders = value;
    iInvalidateHeader();
    iRedraw();
}

void tbTabulonInternals::iUsesSystemSortIndicators(bool value)
{
    header.mUsesSystemSortIndicators = value;
    iRedraw();
}

void tbTabulonInternals::iGroupHeadingBold(bool value)
{
    header.miGroupHeadingBold = value;
    iRerender();
}

int tbTabulonInternals::iGroupHeadingFontSize() const
{
    return header.mGroupHeadingFontSize != 0 ? header.mGroupHeadingFontSize : SystemFontSize();
}

void tbTabulonInternals::iGroupHeadingFontSize(int points)
{
    header.mGroupHeadingFontSize = points;
    iRerender();
}

QString tbTabulonInternals::iGroupHideText() const
{
    return header.miGroupHideText.isEmpty() ? TarvoTabulon::localizedHideText() : header.miGroupHideText;
}

QString tbTabulonInternals::iGroupShowText() const
{
    return header.miGroupShowText.isEmpty() ? TarvoTabulon::localizedShowText() : header.miGroupShowText;
}
