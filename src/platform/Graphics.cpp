#include "Graphics.h"

#include "Convert.h"
#include "Exceptions.h"
#include "Object2D.h"
#include "Picture.h"
#include "ShadowBlur.h"
#include "TextShaping.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

// What one QPainter draws on, and what it holds now. Shared by a Graphics and the children its Clip made.
struct GraphicsSurface {
    QPainter* painter = nullptr; // the active painter; null while a picture's painting is suspended
    std::unique_ptr<QPainter> owned;
    QImage* image = nullptr; // a picture's pixels, which `owned` begins on when something is drawn
    QPagedPaintDevice* paged = nullptr;
    double pageHeight = 0; // on a paged device, in base units
    bool pdf = false;
    // Units at the default scale to painter coordinates; the painter adds the device pixel ratio.
    QTransform base;
    double defaultScaleX = 1;
    double defaultScaleY = 1;
    enum class Clearing { Transparent, Fill } clearing = Clearing::Transparent;
    QBrush clearBrush;
    // On paper, the plain line measured last, until it is drawn (see TextWidth).
    std::optional<ShapedLine> measuredLine;

    // The state the painter holds now, so that only what differs is applied.
    struct Applied {
        bool valid = false;
        QTransform transform;
        bool hasClip = false;
        QRectF clip;
        double opacity = 1;
        bool antialias = false;
        bool smooth = false;
        enum class Pen { Unknown, None, Solid } pen = Pen::Unknown;
        quint32 penColor = 0;
        double penWidth = 0;
        enum class Brush { Unknown, None, Solid } brush = Brush::Unknown;
        quint32 brushColor = 0;
        quint64 fontId = 0;
    } applied;

    ~GraphicsSurface()
    {
        if (owned && owned->isActive())
            owned->end();
    }
};

namespace {
enum Shape { OvalShape, RoundRectangleShape };
// A width no line of text reaches.
constexpr double kMeasureAnyWidth = 1e9;

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

Graphics::Graphics(QPainter& painter, double width, double height)
    : mSurface(std::make_shared<GraphicsSurface>())
    , mBaseWidth(width)
    , mBaseHeight(height)
{
    GraphicsSurface& s = *mSurface;
    s.painter = &painter;
    s.base = painter.worldTransform();
    QPaintDevice* device = painter.device();
    const double ratio = device ? device->devicePixelRatio() : 1.0;
    s.defaultScaleX = s.defaultScaleY = ratio;
    mState.scaleX = mState.scaleY = ratio;
    const int type = device ? device->devType() : QInternal::UnknownDevice;
    if (type == QInternal::Widget) {
        const auto* widget = static_cast<const QWidget*>(device);
        s.clearing = GraphicsSurface::Clearing::Fill;
        s.clearBrush = widget->palette().brush(widget->backgroundRole());
    } else if (type == QInternal::Image && !static_cast<const QImage*>(device)->hasAlphaChannel()) {
        s.clearing = GraphicsSurface::Clearing::Fill;
        s.clearBrush = QBrush(Qt::white);
    } else if (type != QInternal::Image && type != QInternal::Pixmap) {
        s.clearing = GraphicsSurface::Clearing::Fill;
        s.clearBrush = QBrush(Qt::white);
    }
}

namespace {
// Qt's PDF writer compresses each finished page through two buffers of 10 MB (its chunk size, read into
// and deflated out of), freed again at once. glibc serves blocks that large from its heap once one was
// freed (its mmap threshold follows the largest block freed, up to 32 MB), and gives back whatever lies
// free above twice that threshold: so each page took the 20 MB from the system, touched it and gave it
// back (brk and its page faults were half of a long document's time, the writer's and ours alike). A block
// of 24 MB freed once, as any program may free one, has glibc keep the pair instead: then every page
// reuses the same memory, mapped once.
void keepThePdfWritersPageBuffers()
{
#if defined(__GLIBC__)
    static bool done = false;
    if (done)
        return;
    done = true;
    // Written to, so that the compiler keeps the allocation.
    if (auto* block = static_cast<volatile char*>(std::malloc(24 << 20))) {
        block[0] = 0;
        std::free(const_cast<char*>(block));
    }
#endif
}
} // namespace

Graphics::Graphics(QPagedPaintDevice& device)
    : mSurface(std::make_shared<GraphicsSurface>())
{
    GraphicsSurface& s = *mSurface;
    s.owned = std::make_unique<QPainter>();
    if (!s.owned->begin(&device))
        throw IOException(QStringLiteral("The page device cannot be drawn on"));
    s.painter = s.owned.get();
    s.paged = &device;
    if (dynamic_cast<QPdfWriter*>(&device))
        s.pdf = true;
    else if (auto* printer = dynamic_cast<QPrinter*>(&device))
        s.pdf = printer->outputFormat() == QPrinter::PdfFormat;
    if (s.pdf)
        keepThePdfWritersPageBuffers();
    // Units are points of 1/72 inch whatever the device's resolution.
    const double toDevice = device.logicalDpiX() / 72.0;
    const double toDeviceY = device.logicalDpiY() / 72.0;
    s.base = QTransform::fromScale(toDevice, toDeviceY);
    s.clearing = GraphicsSurface::Clearing::Fill;
    s.clearBrush = QBrush(Qt::white);
    mBaseWidth = device.width() / toDevice;
    mBaseHeight = device.height() / toDeviceY;
    s.pageHeight = mBaseHeight;
}

Graphics::Graphics(std::shared_ptr<GraphicsSurface> surface, double baseWidth, double baseHeight, State state)
    : mSurface(std::move(surface))
    , mState(std::move(state))
    , mBaseWidth(baseWidth)
    , mBaseHeight(baseHeight)
{
}

Graphics::Graphics(Graphics&& other) noexcept = default;
Graphics& Graphics::operator=(Graphics&& other) noexcept = default;
Graphics::~Graphics() = default;

std::shared_ptr<GraphicsSurface> Graphics::surfaceForImage(QImage& image)
{
    auto surface = std::make_shared<GraphicsSurface>();
    surface->owned = std::make_unique<QPainter>();
    surface->image = &image;
    surface->defaultScaleX = surface->defaultScaleY = image.devicePixelRatio();
    if (!image.hasAlphaChannel()) {
        surface->clearing = GraphicsSurface::Clearing::Fill;
        surface->clearBrush = QBrush(Qt::white);
    }
    return surface;
}

// The picture's pixels or resolution changed: draw at the new scale from now on.
void Graphics::restartOnImage(double scaleX, double scaleY)
{
    suspend();
    GraphicsSurface& s = *mSurface;
    const double ratio = s.image ? s.image->devicePixelRatio() : 1.0;
    s.defaultScaleX = s.defaultScaleY = ratio;
    mState.scaleX = scaleX;
    mState.scaleY = scaleY;
    mBaseWidth = s.image ? s.image->width() / ratio : 0;
    mBaseHeight = s.image ? s.image->height() / ratio : 0;
}

// Ends a picture's painter, so that its image may be copied or changed; drawing begins it again.
void Graphics::suspend()
{
    GraphicsSurface& s = *mSurface;
    if (s.owned && s.image && s.painter) {
        s.owned->end();
        s.painter = nullptr;
    }
    s.applied = {};
}

void Graphics::forgetImage()
{
    suspend();
    mSurface->image = nullptr;
}

// ---------------------------------------------------------------------------------------------
// State

double Graphics::relativeScaleX() const
{
    return mState.scaleX / mSurface->defaultScaleX;
}
double Graphics::relativeScaleY() const
{
    return mState.scaleY / mSurface->defaultScaleY;
}

double Graphics::Width() const
{
    return mBaseWidth / relativeScaleX();
}
double Graphics::Height() const
{
    return mBaseHeight / relativeScaleY();
}

void Graphics::PenSize(double value)
{
    if (value >= 0)
        mState.penSize = value;
}

void Graphics::FontName(const QString& value)
{
    if (mState.fontName == value)
        return;
    mState.fontName = value;
    fontChanged();
}

void Graphics::FontSize(double value)
{
    value = std::max(0.0, value);
    if (mState.fontSize == value)
        return;
    mState.fontSize = value;
    fontChanged();
}

void Graphics::FontUnit(FontUnits value)
{
    if (mState.fontUnit == value)
        return;
    mState.fontUnit = value;
    fontChanged();
}

void Graphics::Bold(bool value)
{
    if (mState.bold == value)
        return;
    mState.bold = value;
    fontChanged();
}

void Graphics::Italic(bool value)
{
    if (mState.italic == value)
        return;
    mState.italic = value;
    fontChanged();
}

void Graphics::Underline(bool value)
{
    if (mState.underline == value)
        return;
    mState.underline = value;
    fontChanged();
}

void Graphics::CharacterSpacing(double value)
{
    if (mState.characterSpacing == value)
        return;
    mState.characterSpacing = value;
    fontChanged();
}

void Graphics::Transparency(double value)
{
    mState.transparency = std::clamp(value, 0.0, 100.0);
}

void Graphics::ScaleX(double value)
{
    if (value > 0)
        mState.scaleX = value;
}

void Graphics::ScaleY(double value)
{
    if (value > 0)
        mState.scaleY = value;
}

const ResolvedFont& Graphics::font()
{
    if (mState.font && mState.fontCurrent)
        return *mState.font;
    FontRequest request;
    double ownSize = 0; // the named font's own size
    if (textEquals(mState.fontName, QStringLiteral("SmallSystem")))
        ownSize = smallSystemFontSize();
    else if (!mState.fontName.isEmpty() && !textEquals(mState.fontName, QStringLiteral("System")))
        request.family = mState.fontName;
    double size = mState.fontSize;
    switch (mState.fontUnit) {
    case FontUnits::Inch:
        size *= 72.0;
        break;
    case FontUnits::Millimeter:
        size *= 72.0 / 25.4;
        break;
    default:
        break;
    }
    request.size = size > 0 ? size : ownSize; // 0: resolveFont takes the application font's
    request.bold = mState.bold;
    request.italic = mState.italic;
    request.underline = mState.underline;
    request.spacing = mState.characterSpacing / 100.0 * (request.size > 0 ? request.size : systemFontSize());
    // A name or size set and set back, as cell after cell is drawn, comes back to the same font.
    if (!mState.font || !(request == mState.fontAsked)) {
        mState.font = resolvedFont(request);
        mState.fontAsked = request;
    }
    mState.fontCurrent = true;
    return *mState.font;
}

std::shared_ptr<const ResolvedFont> Graphics::resolvedFont(const FontRequest& request) const
{
    const QPaintDevice* device = nullptr;
    if (mSurface->painter)
        device = mSurface->painter->device();
    else if (mSurface->image)
        device = mSurface->image;
    else if (mSurface->paged)
        device = mSurface->paged;
    return resolveFont(request, device);
}

// Brings the painter to this Graphics' state, as far as `use` needs it; null when there is nothing to
// draw on (a picture that is gone).
QPainter* Graphics::prepare(Use use)
{
    GraphicsSurface& s = *mSurface;
    if (!s.painter) {
        if (!s.image || !s.owned || s.image->isNull() || !s.owned->begin(s.image))
            return nullptr;
        s.painter = s.owned.get();
        s.applied = {};
    }
    QPainter& p = *s.painter;
    auto& a = s.applied;
    const QTransform transform
        = QTransform(relativeScaleX(), 0, 0, relativeScaleY(), mState.originX, mState.originY) * s.base;
    const QRectF clip = mState.hasClip
        ? QRectF(QPointF(mState.clipLeft, mState.clipTop), QPointF(mState.clipRight, mState.clipBottom))
        : QRectF();
    if (!a.valid || a.hasClip != mState.hasClip || (mState.hasClip && a.clip != clip)) {
        if (mState.hasClip) {
            p.setTransform(s.base);
            p.setClipRect(clip, Qt::ReplaceClip);
            a.transform = s.base;
        } else {
            p.setClipping(false);
        }
        a.hasClip = mState.hasClip;
        a.clip = clip;
    }
    if (!a.valid || a.transform != transform) {
        p.setTransform(transform);
        a.transform = transform;
    }
    const double opacity = 1.0 - mState.transparency / 100.0;
    if (!a.valid || a.opacity != opacity) {
        p.setOpacity(opacity);
        a.opacity = opacity;
    }
    if (!a.valid || a.antialias != mState.antiAliased) {
        p.setRenderHint(QPainter::Antialiasing, mState.antiAliased);
        p.setRenderHint(QPainter::TextAntialiasing, mState.antiAliased);
        a.antialias = mState.antiAliased;
    }
    if (!a.valid || a.smooth != mState.smooth) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, mState.smooth);
        a.smooth = mState.smooth;
    }
    a.valid = true;

    const quint32 color = mState.drawingColor.value();
    using Pen = GraphicsSurface::Applied::Pen;
    using Brush = GraphicsSurface::Applied::Brush;
    switch (use) {
    case Use::Fill:
        if (a.pen != Pen::None) {
            p.setPen(Qt::NoPen);
            a.pen = Pen::None;
        }
        if (a.brush != Brush::Solid || a.brushColor != color) {
            p.setBrush(mState.drawingColor.toQColor());
            a.brush = Brush::Solid;
            a.brushColor = color;
        }
        break;
    case Use::Stroke:
    case Use::Text:
        if (a.pen != Pen::Solid || a.penColor != color
            || (use == Use::Stroke && a.penWidth != mState.penSize)) {
            p.setPen(QPen(
                mState.drawingColor.toQColor(), mState.penSize, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            a.pen = Pen::Solid;
            a.penColor = color;
            a.penWidth = mState.penSize;
        }
        if (use == Use::Stroke && a.brush != Brush::None) {
            p.setBrush(Qt::NoBrush);
            a.brush = Brush::None;
        }
        if (use == Use::Text) {
            const ResolvedFont& f = font();
            if (a.fontId != f.id) {
                p.setFont(f.font);
                a.fontId = f.id;
            }
        }
        break;
    case Use::Image:
        break;
    }
    return &p;
}

// ---------------------------------------------------------------------------------------------
// Shadows

void Graphics::setShadow(double offsetX, double offsetY, double blur, Color color)
{
    mState.shadow = { true, offsetX, offsetY, std::max(0.0, blur), color };
}

// The drawing goes to a layer of its own first, as a shadow is cast by what a drawing covers, not by
// its bounds: a glyph casts the shape of a glyph.
template <typename Draw>
bool Graphics::drawShadowed(const QRectF* bounds, Draw&& draw)
{
    if (!mState.shadow.on)
        return false;
    QPainter* p = prepare(Use::Image);
    if (!p)
        return true;
    GraphicsSurface& s = *mSurface;
    const QTransform toPainter
        = QTransform(relativeScaleX(), 0, 0, relativeScaleY(), mState.originX, mState.originY) * s.base;
    QRectF area = toPainter.mapRect(QRectF(0, 0, Width(), Height()));
    if (bounds)
        area &= toPainter.mapRect(*bounds);
    const QRectF clip = mState.hasClip
        ? s.base.mapRect(QRectF(QPointF(mState.clipLeft, mState.clipTop), QPointF(mState.clipRight, mState.clipBottom)))
        : QRectF();
    if (mState.hasClip)
        area &= clip;
    const double ratio = p->device() ? p->device()->devicePixelRatio() : 1.0;
    const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
    if (pixels.isEmpty())
        return true;

    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    layer.setDevicePixelRatio(ratio);
    const QPointF layerAt = QPointF(pixels.topLeft()) / ratio;
    {
        std::shared_ptr<GraphicsSurface> surface = surfaceForImage(layer);
        surface->base = s.base * QTransform::fromTranslate(-layerAt.x(), -layerAt.y());
        surface->defaultScaleX = s.defaultScaleX;
        surface->defaultScaleY = s.defaultScaleY;
        State state = mState;
        state.shadow.on = false;
        Graphics onLayer(std::move(surface), mBaseWidth, mBaseHeight, std::move(state));
        draw(onLayer);
    }

    // Offset and blur are in units at the default scale, which the base maps to the painter's.
    const QPointF offset
        = s.base.map(QPointF(mState.shadow.offsetX, mState.shadow.offsetY)) - s.base.map(QPointF(0, 0));
    const double unit = std::hypot(s.base.m11(), s.base.m12()) * ratio;
    int pad = 0;
    QImage shadow = castShadow(layer, mState.shadow.blur / 2 * unit, mState.shadow.color, pad);
    shadow.setDevicePixelRatio(ratio);
    p->save();
    p->setTransform(QTransform());
    p->setOpacity(1);
    if (mState.hasClip)
        p->setClipRect(clip, Qt::ReplaceClip);
    p->drawImage(layerAt + offset - QPointF(pad, pad) / ratio, shadow);
    p->drawImage(layerAt, layer);
    p->restore();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Shapes

namespace {
bool isWhole(double v)
{
    return std::abs(v - std::round(v)) < 1e-9;
}

// Fills a rectangle; one on whole device pixels without antialiasing, which covers exactly those
// pixels: Qt's antialiased fill of a rectangle that runs past the device leaves its last row a step
// short of opaque, so that whatever lies under a row picture would show through it faintly. A colour is
// filled as one (the raster engine then sets up no brush), a pattern or a gradient as a brush.
template <typename Fill> void fillOnPixels(QPainter& p, const QRectF& r, const Fill& brush)
{
    const QTransform toDevice = p.deviceTransform();
    const QRectF device = toDevice.mapRect(r);
    const bool aligned = p.testRenderHint(QPainter::Antialiasing) && toDevice.type() <= QTransform::TxScale
        && isWhole(device.left()) && isWhole(device.top()) && isWhole(device.right())
        && isWhole(device.bottom());
    if (aligned)
        p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, brush);
    if (aligned)
        p.setRenderHint(QPainter::Antialiasing, true);
}
} // namespace

void Graphics::FillRectangle(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    const QRectF bounds(x, y, width, height);
    if (drawShadowed(&bounds, [&](Graphics& g) { g.FillRectangle(x, y, width, height); }))
        return;
    if (QPainter* p = prepare(Use::Image))
        fillOnPixels(*p, QRectF(x, y, width, height), mState.drawingColor.toQColor());
}

void Graphics::fillShape(int shape, double x, double y, double w, double h, double arcW, double arcH)
{
    if (w <= 0 || h <= 0)
        return;
    QPainter* p = prepare(Use::Fill);
    if (!p)
        return;
    const QRectF r(x, y, w, h);
    if (shape == OvalShape)
        p->drawEllipse(r);
    else
        p->drawRoundedRect(r, std::max(0.0, arcW / 2), std::max(0.0, arcH / 2));
}

// The pen lies inside the frame: a frame too thin to leave an inside is filled whole.
void Graphics::strokeShape(int shape, double x, double y, double w, double h, double arcW, double arcH)
{
    const double pen = mState.penSize;
    if (w <= 0 || h <= 0 || pen <= 0)
        return;
    if (2 * pen >= w || 2 * pen >= h) {
        fillShape(shape, x, y, w, h, arcW, arcH);
        return;
    }
    QPainter* p = prepare(Use::Stroke);
    if (!p)
        return;
    const QRectF r(x + pen / 2, y + pen / 2, w - pen, h - pen);
    if (shape == OvalShape)
        p->drawEllipse(r);
    else
        p->drawRoundedRect(r, std::max(0.0, (arcW - pen) / 2), std::max(0.0, (arcH - pen) / 2));
}

// Four bands inside the rectangle: exact pixels at the corners, which a stroked path blurs.
void Graphics::DrawRectangle(double x, double y, double width, double height)
{
    const double pen = mState.penSize;
    if (width <= 0 || height <= 0 || pen <= 0)
        return;
    const QRectF bounds(x, y, width, height);
    if (drawShadowed(&bounds, [&](Graphics& g) { g.DrawRectangle(x, y, width, height); }))
        return;
    QPainter* p = prepare(Use::Image);
    if (!p)
        return;
    const QColor color = mState.drawingColor.toQColor();
    if (2 * pen >= width || 2 * pen >= height) {
        p->fillRect(QRectF(x, y, width, height), color);
        return;
    }
    p->fillRect(QRectF(x, y, width, pen), color);
    p->fillRect(QRectF(x, y + height - pen, width, pen), color);
    p->fillRect(QRectF(x, y + pen, pen, height - 2 * pen), color);
    p->fillRect(QRectF(x + width - pen, y + pen, pen, height - 2 * pen), color);
}

void Graphics::ClearRectangle(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    QPainter* p = prepare(Use::Image);
    if (!p)
        return;
    const GraphicsSurface& s = *mSurface;
    p->save();
    p->setOpacity(1);
    if (s.clearing == GraphicsSurface::Clearing::Transparent) {
        p->setCompositionMode(QPainter::CompositionMode_Clear);
        fillOnPixels(*p, QRectF(x, y, width, height), Qt::transparent);
    } else {
        p->setCompositionMode(QPainter::CompositionMode_Source);
        fillOnPixels(*p, QRectF(x, y, width, height), s.clearBrush);
    }
    p->restore();
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    const double pen = mState.penSize;
    if (pen <= 0)
        return;
    const QRectF bounds = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(0, 0, pen, pen);
    if (drawShadowed(&bounds, [&](Graphics& g) { g.DrawLine(x1, y1, x2, y2); }))
        return;
    // Grid lines are horizontal or vertical: a band of the pen's width, exact and cheaper than a stroke.
    if (x1 == x2 || y1 == y2) {
        FillRectangle(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pen, std::abs(y2 - y1) + pen);
        return;
    }
    if (QPainter* p = prepare(Use::Stroke))
        p->drawLine(QPointF(x1 + pen / 2, y1 + pen / 2), QPointF(x2 + pen / 2, y2 + pen / 2));
}

void Graphics::FillOval(double x, double y, double width, double height)
{
    const QRectF bounds(x, y, width, height);
    if (!drawShadowed(&bounds, [&](Graphics& g) { g.FillOval(x, y, width, height); }))
        fillShape(OvalShape, x, y, width, height, 0, 0);
}

void Graphics::DrawOval(double x, double y, double width, double height)
{
    const QRectF bounds(x, y, width, height);
    if (!drawShadowed(&bounds, [&](Graphics& g) { g.DrawOval(x, y, width, height); }))
        strokeShape(OvalShape, x, y, width, height, 0, 0);
}

void Graphics::FillRoundRectangle(
    double x, double y, double width, double height, double arcWidth, double arcHeight)
{
    const QRectF bounds(x, y, width, height);
    if (!drawShadowed(&bounds, [&](Graphics& g) { g.FillRoundRectangle(x, y, width, height, arcWidth, arcHeight); }))
        fillShape(RoundRectangleShape, x, y, width, height, arcWidth, arcHeight);
}

void Graphics::DrawRoundRectangle(
    double x, double y, double width, double height, double arcWidth, double arcHeight)
{
    const QRectF bounds(x, y, width, height);
    if (!drawShadowed(&bounds, [&](Graphics& g) { g.DrawRoundRectangle(x, y, width, height, arcWidth, arcHeight); }))
        strokeShape(RoundRectangleShape, x, y, width, height, arcWidth, arcHeight);
}

void Graphics::DrawPicture(const Picture& picture, double x, double y)
{
    DrawPicture(
        picture, x, y, picture.pointWidth(), picture.pointHeight(), 0, 0, picture.Width(), picture.Height());
}

void Graphics::DrawPicture(const Picture& picture,
    double x,
    double y,
    double width,
    double height,
    double sourceX,
    double sourceY,
    double sourceWidth,
    double sourceHeight)
{
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const QRectF bounds(x, y, width, height);
    if (drawShadowed(&bounds, [&](Graphics& g) {
            g.DrawPicture(picture, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
        }))
        return;
    // The picture's own drawing is finished first: an image still being painted on is copied by a PDF
    // writer at every use, where one that is not is written once however often it is drawn.
    if (&picture.mImage != mSurface->image)
        picture.image();
    QPainter* p = prepare(Use::Image);
    if (!p)
        return;
    const QImage& source = picture.mImage;
    const QRectF target(x, y, width, height);
    // The source rectangle is in pixels whatever the picture's device pixel ratio.
    const QRectF from(sourceX, sourceY, sourceWidth, sourceHeight);
    // Pixels that land one to one on whole device pixels are copied: smoothed, Qt blends the last
    // column and row of a picture at a device pixel ratio of 2 with what lies beyond it.
    const QTransform toDevice = p->deviceTransform();
    const QRectF device = toDevice.mapRect(target);
    const bool copied = p->testRenderHint(QPainter::SmoothPixmapTransform)
        && toDevice.type() <= QTransform::TxScale && isWhole(device.left()) && isWhole(device.top())
        && isWhole(from.left()) && isWhole(from.top()) && std::abs(device.width() - from.width()) < 1e-9
        && std::abs(device.height() - from.height()) < 1e-9;
    if (copied)
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (&source == mSurface->image)
        p->drawImage(target, source.copy(), from); // a picture drawn into itself
    else
        p->drawImage(target, source, from);
    if (copied)
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void Graphics::DrawObject(const Object2D& object, double x, double y)
{
    if (drawShadowed(nullptr, [&](Graphics& g) { g.DrawObject(object, x, y); }))
        return;
    QPainter* p = prepare(Use::Image);
    if (!p)
        return;
    p->save();
    p->translate(x, y);
    object.drawInto(*p);
    p->restore();
    // The object set pen and brush inside save/restore, which brought back what was applied.
}

// ---------------------------------------------------------------------------------------------
// Text

void Graphics::DrawText(const QString& text, double x, double y, double wrapWidth, bool condense)
{
    if (text.isEmpty())
        return;
    if (drawShadowed(nullptr, [&](Graphics& g) { g.DrawText(text, x, y, wrapWidth, condense); }))
        return;
    QPainter* p = prepare(Use::Text);
    if (!p)
        return;
    // A line that surely fits needs neither breaking nor shortening: drawn as it is, from the shaping
    // its measure made on paper, on screen from the one kept when it was measured or drawn in this font
    // lately.
    if (fitsOnOneLine(font(), text, wrapWidth)) {
        if (mSurface->paged) {
            std::optional<ShapedLine>& measured = mSurface->measuredLine;
            if (measured && measured->font().id == mState.font->id && measured->shownText() == text)
                measured->draw(*p, QPointF(x, y));
            else
                p->drawText(QPointF(x, y), text);
            measured.reset();
        } else if (const auto line = reusedShapedLine(text, mState.font)) {
            line->draw(*p, QPointF(x, y));
        } else {
            p->drawText(QPointF(x, y), text);
        }
        return;
    }
    if (wrapWidth > 0 && condense) {
        ShapedLine line(text, mState.font);
        line.elide(wrapWidth, ShapedLine::Elision::End);
        line.draw(*p, QPointF(x, y));
        return;
    }
    if (wrapWidth <= 0 && !hasLineBreak(text)) {
        p->drawText(QPointF(x, y), text);
        return;
    }
    if (wrapWidth > 0 && mSurface->paged) {
        // A tall text on paper is measured and drawn again on every page it reaches: its lines are
        // found once, and a page draws those it shows.
        const auto lines = keptWrappedText(text, mState.font, wrapWidth);
        if (lines->lineCount() == 0)
            return;
        const QPointF topLeft(x, y - lines->line(0).baseline);
        double shownTop = 0, shownBottom = 0;
        const bool bounded = shownRows(shownTop, shownBottom);
        for (int i = 0; i < lines->lineCount(); ++i) {
            const WrappedText::Line& line = lines->line(i);
            // A line's glyphs may reach beyond its box: a line's height either side is kept.
            const double top = topLeft.y() + line.top;
            if (bounded && top + 2 * line.height < shownTop)
                continue;
            if (bounded && top - line.height > shownBottom)
                break;
            lines->drawLine(*p, i, topLeft);
        }
        return;
    }
    const WrappedText lines(
        text, mState.font, wrapWidth, wrapWidth > 0 ? WrappedText::Wrap::Words : WrappedText::Wrap::None);
    if (lines.lineCount() > 0)
        lines.draw(*p, QPointF(x, y - lines.line(0).baseline));
}

double Graphics::TextWidth(const QString& text)
{
    const ResolvedFont& f = font();
    // On paper a plain line is most often measured to place it and drawn next: the drawing takes the
    // measure's shaping, which goes when it is drawn. Nothing is kept beyond: lines kept for a document's
    // cells, each its own layout on the heap, outlive the cells drawn between them and scatter the heap.
    // On screen the lines of a view pass by more than they recur: a measure alone costs less than a
    // shaping kept.
    if (mSurface->paged && fitsOnOneLine(f, text, kMeasureAnyWidth)) {
        std::optional<ShapedLine>& measured = mSurface->measuredLine;
        measured.emplace(text, mState.font);
        return measured->naturalWidth();
    }
    if (!hasLineBreak(text))
        return f.metrics.horizontalAdvance(text);
    return WrappedText(text, mState.font, 0, WrappedText::Wrap::None).naturalWidth();
}

double Graphics::TextHeight()
{
    return font().lineSpacing;
}

double Graphics::TextHeight(const QString& text, double wrapWidth)
{
    const ResolvedFont& f = font();
    if (wrapWidth <= 0 && !hasLineBreak(text))
        return f.lineSpacing;
    if (!text.isEmpty() && fitsOnOneLine(f, text, wrapWidth))
        return std::max(f.oneLineHeight, f.lineSpacing);
    if (wrapWidth > 0)
        return std::max(keptWrappedText(text, mState.font, wrapWidth)->height(), f.lineSpacing);
    return std::max(WrappedText(text, mState.font, 0, WrappedText::Wrap::None).height(), f.lineSpacing);
}

double Graphics::FontAscent()
{
    return font().ascent;
}

// ---------------------------------------------------------------------------------------------
// Clipping and saved states

void Graphics::narrowClip(State& state, double x, double y, double width, double height) const
{
    const double sx = relativeScaleX(), sy = relativeScaleY();
    double left = mState.originX + x * sx, top = mState.originY + y * sy;
    double right = left + std::max(0.0, width) * sx, bottom = top + std::max(0.0, height) * sy;
    if (mState.hasClip) {
        left = std::max(left, mState.clipLeft);
        top = std::max(top, mState.clipTop);
        right = std::max(left, std::min(right, mState.clipRight));
        bottom = std::max(top, std::min(bottom, mState.clipBottom));
    }
    state.hasClip = true;
    state.clipLeft = left;
    state.clipTop = top;
    state.clipRight = right;
    state.clipBottom = bottom;
}

bool Graphics::shownRows(double& top, double& bottom) const
{
    const GraphicsSurface& s = *mSurface;
    const double scale = relativeScaleY();
    if (!s.paged || !(scale > 0))
        return false;
    double from = 0, to = s.pageHeight;
    if (mState.hasClip) {
        from = std::max(from, mState.clipTop);
        to = std::min(to, mState.clipBottom);
    }
    top = (from - mState.originY) / scale;
    bottom = (to - mState.originY) / scale;
    return true;
}

Graphics Graphics::Clip(double x, double y, double width, double height)
{
    State child = mState;
    narrowClip(child, x, y, width, height);
    child.originX = mState.originX + x * relativeScaleX();
    child.originY = mState.originY + y * relativeScaleY();
    return Graphics(mSurface, std::max(0.0, width) * relativeScaleX(),
        std::max(0.0, height) * relativeScaleY(), std::move(child));
}

void Graphics::ClipToRectangle(double x, double y, double width, double height)
{
    narrowClip(mState, x, y, width, height);
}

void Graphics::SaveState()
{
    mSaved.push_back(mState);
}

void Graphics::RestoreState()
{
    if (mSaved.empty())
        return;
    mState = std::move(mSaved.back());
    mSaved.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Escape hatches and pages

QPainter& Graphics::painter()
{
    QPainter* p = prepare(Use::Text);
    if (!p)
        throw NilObjectException(QStringLiteral("The Graphics has nothing to draw on"));
    return *p;
}

QPainter* Graphics::textPainter(Color color)
{
    QPainter* p = prepare(Use::Text);
    if (p && color != mState.drawingColor) {
        auto& a = mSurface->applied;
        p->setPen(QPen(color.toQColor(), mState.penSize, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        a.penColor = color.value();
    }
    return p;
}

void Graphics::NextPage()
{
    if (!mSurface->paged)
        return;
    mSurface->paged->newPage();
    mSurface->applied = {};
}

bool Graphics::isPdf() const
{
    return mSurface->pdf;
}
