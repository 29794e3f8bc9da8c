/*
 * Makes pictures that count as templates by their type alone, and draws them in the graphics'
 * current drawing colour. Both constructors lay white paper before anything else lands on it.
 * Drawtemplate turns such a picture into a tinted copy, pixel by pixel, and hands it to the same
 * DrawPicture call that takes plain pictures untouched.
 */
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

// Runs in the base-class initializer, so a null source throws before the Picture is built and the
// constructor body may dereference source.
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

namespace {
// The template as a mask in the colour: each pixel's coverage is how dark it is over white paper (a
// transparent template pixel counts as white), times the colour's own opacity.
QImage tint(const QImage& mask, Color color)
{
    // Premultiplied channels never exceed alpha, so adding 255 - alpha below composes over white
    // without passing 255.
    const QImage source = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage tinted(source.size(), QImage::Format_ARGB32_Premultiplied);
    // Alpha counts transparency here: 0 is fully opaque.
    const int opacity = 255 - color.Alpha();
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Half-transparent black (alpha 128) has paper 127 and grey 127, so an opaque drawing
            // colour gets alpha 128.
            const int paper = 255 - qAlpha(in[x]);
            const int grey = qGray(qRed(in[x]) + paper, qGreen(in[x]) + paper, qBlue(in[x]) + paper);
            const int alpha = (255 - grey) * opacity / 255;
            // The target format is premultiplied and qRgba does not scale, so each channel is
            // scaled here: red 200 at alpha 128 is stored as 100.
            out[x] = qRgba(
                color.Red() * alpha / 255, color.Green() * alpha / 255, color.Blue() * alpha / 255, alpha);
        }
    }
    return tinted;
}
} // namespace

void Drawtemplate(::Graphics& g,
    const Picture& image,
    double x,
    double y,
    double width,
    double height,
    double sourceX,
    double sourceY,
    double sourceWidth,
    double sourceHeight)
{
    if (!dynamic_cast<const TemplatePicture*>(&image)) {
        g.DrawPicture(image, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
        return;
    }
    Picture tinted(tint(image.image(), g.DrawingColor()));
    tinted.HorizontalResolution(image.HorizontalResolution());
    tinted.VerticalResolution(image.VerticalResolution());
    g.DrawPicture(tinted, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
}

} // namespace TarvoTabulon
