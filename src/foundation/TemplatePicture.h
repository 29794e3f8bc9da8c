// TemplatePicture: a picture whose black shape on white is a template, drawn tinted in the drawing colour
// in force wherever the grid draws it. The type is the mark: it adds no state to the picture, and the
// grid keeps a template it is given instead of copying it as it copies other row pictures.
//
//   TemplatePicture(width, height)   a blank template of that many pixels: white, drawing in black
//   TemplatePicture(source)          a template copy of source at its pixel size and resolutions;
//                                    a null source is a NilObjectException
#pragma once

#include "Picture.h"

#include <memory>

namespace TarvoTabulon {

class TemplatePicture : public Picture {
public:
    TemplatePicture(int width, int height);
    explicit TemplatePicture(const std::shared_ptr<Picture>& source);
};

} // namespace TarvoTabulon
