// The framework's Picture: a QImage (ARGB32 premultiplied) with resolutions that give its size in points.
// An identity object: hold it through std::shared_ptr.
//
//   Picture(width, height)         pixels, with an alpha channel, transparent
//   Picture(width, height, depth)  pixels, no alpha channel, white (the framework's older bitmaps)
//   Picture(QImage)                adopts an image (converted to ARGB32 premultiplied, at its own pixel
//   ratio) atScale(w, h, scale)           w x h points backed by trunc(w * scale) x trunc(h * scale) pixels
//   FromData(bytes)                a picture decoded from the bytes of an image file (PNG, JPEG ...);
//                                  data that decodes to no picture is an UnsupportedFormatException
//
//   Width/Height             pixels
//   HorizontalResolution /
//   VerticalResolution        dots per inch (72 = one pixel per point); assigning one also sets the scale
//                             the picture's Graphics draws at, so that it keeps drawing in points
//   HasAlphaChannel, Type     Type is MutableBitmap for pictures made here
//   Graphics()                draws on the picture in points (its ScaleX/ScaleY are pixels per point)
//   image()                   the pixels; finishes what the Graphics drew first. Do not keep a copy while
//                             drawing on the picture continues if the copy must not change.
//   pointWidth/pointHeight    the size in points, the size DrawPicture gives it by default
//   duplicate()               a new picture with a copy of the pixels and the same resolutions: drawing
//                             into this one afterwards, even through a Graphics open now, misses it
//   erase()                   every pixel transparent again and a Graphics as a new picture's, the
//                             pixels' memory kept (a picture made again for the same use)
//
// Sizes below one pixel are an InvalidArgumentException; a picture too large to allocate is an
// OutOfBoundsException.
#pragma once

#include <QImage>
#include <memory>

class Graphics;

class Picture {
public:
    enum class Types { Vector = 0, Image = 1, ImmutableBitmap = 2, MutableBitmap = 3 };

    Picture(int width, int height);
    Picture(int width, int height, int depth);
    explicit Picture(const QImage& image);
    // Virtual: a subclass marks a kind of picture (a template picture), told apart by its type.
    virtual ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    static std::shared_ptr<Picture> atScale(double widthPoints, double heightPoints, double scale);
    static std::shared_ptr<Picture> FromData(const QByteArray& data);
    std::shared_ptr<Picture> duplicate() const;
    void erase();

    int Width() const { return mImage.width(); }
    int Height() const { return mImage.height(); }
    double pointWidth() const { return mImage.width() * 72.0 / mHorizontalResolution; }
    double pointHeight() const { return mImage.height() * 72.0 / mVerticalResolution; }
    bool HasAlphaChannel() const { return mImage.hasAlphaChannel(); }
    Types Type() const { return Types::MutableBitmap; }
    double HorizontalResolution() const { return mHorizontalResolution; }
    void HorizontalResolution(double dotsPerInch);
    double VerticalResolution() const { return mVerticalResolution; }
    void VerticalResolution(double dotsPerInch);

    ::Graphics& Graphics();
    const QImage& image() const;

private:
    friend class ::Graphics;
    void allocate(int width, int height, QImage::Format format);
    void resolutionChanged();

    QImage mImage;
    double mHorizontalResolution = 72;
    double mVerticalResolution = 72;
    std::unique_ptr<::Graphics> mGraphics;
};
