/*
 * Holds an image together with a resolution for each axis and the Graphics that draws on it. 72
 * dots per inch is scale 1, so 144 gives two pixels to the point. The Graphics is made on first
 * request, suspended before the image is handed out or its ratio changes, and told to forget the
 * image when the picture is erased or destroyed.
 */
#include "Picture.h"

#include "Convert.h"
#include "Exceptions.h"
#include "Graphics.h"

#include <cmath>

Picture::Picture(int width, int height)
{
    allocate(width, height, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, so it has to be filled before use.
    mImage.fill(Qt::transparent);
}

Picture::Picture(int width, int height, int /*depth*/)
{
    allocate(width, height, QImage::Format_RGB32);
    mImage.fill(Qt::white);
}

Picture::Picture(const QImage& image)
{
    if (image.isNull())
        throw InvalidArgumentException(QStringLiteral("The image holds no picture"));
    mImage = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A ratio of 2 becomes 144 dots per inch on both axes.
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    mHorizontalResolution = mVerticalResolution = 72.0 * ratio;
}

Picture::~Picture()
{
    // Children of its Graphics may still be held: they find nothing to draw on.
    if (mGraphics)
        mGraphics->forgetImage();
}

void Picture::allocate(int width, int height, QImage::Format format)
{
    if (width < 1 || height < 1)
        throw InvalidArgumentException(
            QStringLiteral("A picture needs at least one pixel each way, not %1 x %2")
                .arg(width)
                .arg(height));
    mImage = QImage(width, height, format);
    // QImage answers a size it cannot allocate with a null image, not an exception.
    if (mImage.isNull())
        throw OutOfBoundsException(
            QStringLiteral("A picture of %1 x %2 pixels is too large").arg(width).arg(height));
}

std::shared_ptr<Picture> Picture::atScale(double widthPoints, double heightPoints, double scale)
{
    // Written as a negation so that NaN also falls back to 1.
    if (!(scale > 0))
        scale = 1;
    // 100 x 50 points at scale 1.5 make 150 x 75 pixels at 108 dots per inch; a side that
    // truncates to 0 makes the constructor throw.
    auto picture
        = std::make_shared<Picture>(truncateToInt(widthPoints * scale), truncateToInt(heightPoints * scale));
    picture->mHorizontalResolution = picture->mVerticalResolution = 72.0 * scale;
    picture->resolutionChanged();
    return picture;
}

std::shared_ptr<Picture> Picture::FromData(const QByteArray& data)
{
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        throw UnsupportedFormatException(QStringLiteral("The data (%1 bytes) holds no picture").arg(data.size()));
    return std::make_shared<Picture>(image);
}

std::shared_ptr<Picture> Picture::duplicate() const
{
    auto copy = std::make_shared<Picture>(image().copy());
    copy->HorizontalResolution(mHorizontalResolution);
    // The image's pixel ratio carries only the horizontal resolution, so the vertical one has to
    // be copied by itself.
    copy->VerticalResolution(mVerticalResolution);
    return copy;
}

void Picture::erase()
{
    // Children of the Graphics still held find nothing to draw on, as when the picture goes.
    if (mGraphics) {
        mGraphics->forgetImage();
        // The next call to Graphics makes a new one on the erased image.
        mGraphics.reset();
    }
    mImage.fill(Qt::transparent);
}

void Picture::HorizontalResolution(double dotsPerInch)
{
    // Zero, negative and NaN values leave the resolution as it was.
    if (!(dotsPerInch > 0))
        return;
    mHorizontalResolution = dotsPerInch;
    resolutionChanged();
}

void Picture::VerticalResolution(double dotsPerInch)
{
    if (!(dotsPerInch > 0))
        return;
    mVerticalResolution = dotsPerInch;
    resolutionChanged();
}

// The device pixel ratio follows the horizontal resolution, so that Qt draws the image at its size in
// points too; the Graphics carries each axis' own scale.
void Picture::resolutionChanged()
{
    if (mGraphics)
        mGraphics->suspend();
    mImage.setDevicePixelRatio(mHorizontalResolution / 72.0);
    if (mGraphics)
        mGraphics->restartOnImage(mHorizontalResolution / 72.0, mVerticalResolution / 72.0);
}

::Graphics& Picture::Graphics()
{
    if (!mGraphics) {
        mGraphics.reset(new ::Graphics(::Graphics::surfaceForImage(mImage), 0, 0, {}));
        mGraphics->restartOnImage(mHorizontalResolution / 72.0, mVerticalResolution / 72.0);
    }
    return *mGraphics;
}

const QImage& Picture::image() const
{
    // The reference returned is to the member itself, so it lasts only as long as the picture.
    if (mGraphics)
        mGraphics->suspend();
    return mImage;
}
