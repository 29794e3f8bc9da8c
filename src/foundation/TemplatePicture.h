// TemplatePicture: a picture whose black shape on white is a template, drawn tinted in the drawing colour
// in force wherever the grid draws it. The type is the mark: it adds no state to the picture, and the
// grid keeps a template it is given instead of copying it as it copies other row pictures.
//
//   TemplatePicture(width, height)   a blank template of that many pixels: white, drawing in black
//   TemplatePicture(source)          a template copy of source at its pixel size and resolutions;
//                                    a null source is a NilObjectException
//   Drawtemplate(g, image, ...)      draws image as Graphics::DrawPicture does, tinted when it is a
//                                    template: the drawing colour of the moment shows where the template
//                                    is black, nothing where it is white (grey is partly covered)
#pragma once

#include "Picture.h"

#include <memory>

class Graphics;

namespace TarvoTabulon {

class TemplatePicture : public Picture {
public:
    TemplatePicture(int width, int height);
    explicit TemplatePicture(const std::shared_ptr<Picture>& source);
};

// Destination x, y, width, height, then the source rectangle in image pixels. The tinted copy is made
// anew on every call: the tint follows the colour of each call, and nothing is cached.
void Drawtemplate(::Graphics& g,
    const Picture& image,
    double x,
    double y,
    double width,
    double height,
    double sourceX,
    double sourceY,
    double sourceWidth,
    double sourceHeight);

} // namespace TarvoTabulon
