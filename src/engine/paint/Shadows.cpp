// Drop shadows: CGSetShadow has what is drawn next into a Graphics cast a shadow (Graphics.h), and
// AddShadow gives the pictures of dragged columns and dragged rows a soft one with it.
//
// Reads the canvas's backing scale (through BitmapForCaching); writes nothing of the engine.
#include "Convert.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

namespace {
// Black, transparency &h66.
constexpr Color kShadowColor { 0x66000000u };
} // namespace

void tbTabulonInternals::CGSetShadow(Graphics& g, int offsetX, int offsetY, double blur, Color color)
{
    g.setShadow(offsetX, offsetY, blur, color);
}

std::shared_ptr<Picture> tbTabulonInternals::AddShadow(
    const std::shared_ptr<Picture>& picture, int size, bool top, bool bottom, bool left, bool right)
{
    if (!picture)
        throw NilObjectException(QStringLiteral("AddShadow needs a picture"));
    const int marginLeft = left ? size / 2 : 0;
    const int marginRight = right ? size : 0;
    const int marginTop = top ? size / 3 : 0;
    const int marginBottom = bottom ? truncateToInt(size * 0.7) : 0;
    const double width = picture->pointWidth(), height = picture->pointHeight();
    std::shared_ptr<Picture> result = BitmapForCaching(
        truncateToInt(width + marginLeft + marginRight), truncateToInt(height + marginTop + marginBottom));
    Graphics& g = result->Graphics();
    g.SaveState();
    CGSetShadow(g, 0, size / 4, size, kShadowColor);
    g.DrawPicture(*picture, marginLeft, marginTop);
    g.RestoreState();
    // Nothing of the shadow shows through the picture itself.
    g.ClearRectangle(marginLeft, marginTop, width, height);
    g.DrawPicture(*picture, marginLeft, marginTop);
    return result;
}
