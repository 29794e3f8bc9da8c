#include "TemplatePicture.h"

#include "Color.h"
#include "Exceptions.h"
#include "Graphics.h"

namespace TarvoTabulon {

namespace {
constexpr Color kWhite { 0x00FFFFFFu };
constexpr Color kBlack { 0x00000000u };

// A new picture is transparent: a template starts as white paper with a black pen.
void whiten(Picture& picture)
{
    ::Graphics& g = picture.Graphics();
    g.DrawingColor(kWhite);
    g.FillRectangle(0, 0, picture.pointWidth(), picture.pointHeight());
    g.DrawingColor(kBlack);
}

const Picture& requireSource(const std::shared_ptr<Picture>& source)
{
    if (!source)
        throw NilObjectException(QStringLiteral("A template picture copies a picture, not nothing"));
    return *source;
}
} // namespace

TemplatePicture::TemplatePicture(int width, int height)
    : Picture(width, height)
{
    whiten(*this);
}

TemplatePicture::TemplatePicture(const std::shared_ptr<Picture>& source)
    : Picture(requireSource(source).Width(), requireSource(source).Height())
{
    whiten(*this);
    HorizontalResolution(source->HorizontalResolution());
    VerticalResolution(source->VerticalResolution());
    Graphics().DrawPicture(*source, 0, 0);
}

} // namespace TarvoTabulon
