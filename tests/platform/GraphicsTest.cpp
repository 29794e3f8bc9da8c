#include "Graphics.h"

#include "Exceptions.h"
#include "Object2D.h"
#include "Picture.h"
#include "TextShaping.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
const Color red = Color::RGB(255, 0, 0);
const Color blue = Color::RGB(0, 0, 255);

// Alpha of a pixel: 0 where nothing was drawn.
int alphaAt(const Picture& p, int x, int y)
{
    return p.image().pixelColor(x, y).alpha();
}

bool isColor(const Picture& p, int x, int y, Color c, int tolerance = 2)
{
    const QColor q = p.image().pixelColor(x, y);
    const QColor e = c.toQColor();
    return std::abs(q.red() - e.red()) <= tolerance && std::abs(q.green() - e.green()) <= tolerance
        && std::abs(q.blue() - e.blue()) <= tolerance && std::abs(q.alpha() - e.alpha()) <= tolerance;
}

// The inked rows of a picture, top and bottom (-1 when nothing is drawn).
std::pair<int, int> inkedRows(const Picture& p)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            if (alphaAt(p, x, y) > 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return { top, bottom };
}

int inkedRight(const Picture& p)
{
    int right = -1;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (alphaAt(p, x, y) > 64)
                right = std::max(right, x);
    return right;
}

// The text objects (BT ... ET) of a PDF's compressed content streams, in the order they were written.
QStringList pdfTextObjects(const QByteArray& pdf)
{
    QStringList objects;
    static const QRegularExpression text(QStringLiteral("BT\\n.*?ET\\n"), QRegularExpression::DotMatchesEverythingOption);
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        const qsizetype start = at + 7, end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const qsizetype dictionary = pdf.lastIndexOf("obj", at);
        at = end + 9; // past "endstream"
        if (!pdf.mid(dictionary, start - dictionary).contains("/FlateDecode"))
            continue;
        QByteArray zipped(4, 0);
        qToBigEndian<quint32>(1 << 20, zipped.data());
        zipped += pdf.mid(start, end - start);
        const QString content = QString::fromLatin1(qUncompress(zipped));
        for (auto m = text.globalMatch(content); m.hasNext();)
            objects << m.next().captured();
    }
    return objects;
}
} // namespace

TEST(PictureTest, NewPicturesAreTransparentAndSizedInPixels)
{
    Picture p(12, 7);
    EXPECT_EQ(p.Width(), 12);
    EXPECT_EQ(p.Height(), 7);
    EXPECT_TRUE(p.HasAlphaChannel());
    EXPECT_EQ(p.Type(), Picture::Types::MutableBitmap);
    EXPECT_EQ(p.image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(alphaAt(p, 0, 0), 0);
    EXPECT_EQ(alphaAt(p, 11, 6), 0);
    EXPECT_DOUBLE_EQ(p.Graphics().Width(), 12);

    Picture opaque(3, 3, 32);
    EXPECT_FALSE(opaque.HasAlphaChannel());
    EXPECT_TRUE(isColor(opaque, 1, 1, Colors::White));
}

TEST(PictureTest, RejectsEmptySizes)
{
    EXPECT_THROW(Picture(0, 5), InvalidArgumentException);
    EXPECT_THROW(Picture(5, -1), InvalidArgumentException);
}

TEST(PictureTest, AScaledPictureDrawsInPoints)
{
    auto p = Picture::atScale(10, 6, 2);
    EXPECT_EQ(p->Width(), 20);
    EXPECT_EQ(p->Height(), 12);
    EXPECT_DOUBLE_EQ(p->HorizontalResolution(), 144);
    Graphics& g = p->Graphics();
    EXPECT_DOUBLE_EQ(g.Width(), 10);
    EXPECT_DOUBLE_EQ(g.Height(), 6);
    EXPECT_DOUBLE_EQ(g.ScaleX(), 2);
    g.DrawingColor(red);
    g.FillRectangle(0, 0, 5, 3);
    EXPECT_TRUE(isColor(*p, 9, 5, red));
    EXPECT_EQ(alphaAt(*p, 10, 5), 0);
    EXPECT_EQ(alphaAt(*p, 9, 6), 0);

    // Changing the resolution keeps drawing in points at the new scale.
    Picture q(30, 30);
    q.Graphics().DrawingColor(blue);
    q.HorizontalResolution(216);
    q.VerticalResolution(216);
    EXPECT_DOUBLE_EQ(q.Graphics().Width(), 10);
    q.Graphics().FillRectangle(0, 0, 1, 1);
    EXPECT_TRUE(isColor(q, 2, 2, blue));
    EXPECT_EQ(alphaAt(q, 3, 3), 0);
}

// A fill on whole pixels, antialiased or not, covers them wholly, also where it runs past the picture
// (a cell's background reaching into the next cell): its last row is as opaque as the others, so that
// nothing under the picture shows through it. Cleared likewise.
TEST(PictureTest, AFillOnWholePixelsCoversThemWholly)
{
    for (const double scale : { 1.0, 2.0 }) {
        SCOPED_TRACE(scale);
        auto p = Picture::atScale(135, 31, scale);
        Graphics& g = p->Graphics();
        g.AntiAliased(true);
        g.DrawingColor(red);
        g.FillRectangle(0, 0, 136, 30);
        for (const int y : { 0, 29 })
            EXPECT_EQ(alphaAt(*p, 60, int(y * scale + scale - 1)), 255) << y;
        EXPECT_EQ(alphaAt(*p, 60, int(30 * scale)), 0);
        g.ClearRectangle(-1, 10, 140, 10);
        EXPECT_EQ(alphaAt(*p, 60, int(19 * scale + scale - 1)), 0);
        EXPECT_EQ(alphaAt(*p, 60, int(20 * scale)), 255);
    }
}

// A picture drawn at its own scale onto whole pixels of a view at the same scale keeps its pixels to its
// last column and row, smoothed or not, whole or cut to a height.
TEST(PictureTest, APictureOnWholePixelsKeepsItsEdges)
{
    const Color blue48 = Color::RGB(0x30, 0x8C, 0xC6);
    for (const double scale : { 1.0, 2.0 }) {
        // A row picture as wide as the view, scrolled sideways.
        auto source = Picture::atScale(500, 11, scale);
        source->Graphics().DrawingColor(blue48);
        source->Graphics().FillRectangle(0, 0, 500, 11);
        QImage view(int(600 * scale), int(20 * scale), QImage::Format_ARGB32_Premultiplied);
        view.setDevicePixelRatio(scale);
        view.fill(Qt::white);
        {
            QPainter painter(&view);
            Graphics g(painter, 600, 20);
            g.smoothScaling(true);
            g.DrawPicture(*source, -35, 0, 500, 10, 0, 0, source->Width(), 10 * scale);
        }
        const int lastColumn = int(465 * scale) - 1, lastRow = int(10 * scale) - 1;
        EXPECT_EQ(view.pixel(lastColumn, 3), view.pixel(0, 3)) << scale;
        EXPECT_EQ(view.pixel(3, lastRow), view.pixel(3, 0)) << scale;
        EXPECT_EQ(view.pixel(lastColumn + 1, 3), QColor(Qt::white).rgb()) << scale;
    }
}

TEST(PictureTest, ACopyOfTheImageDoesNotChangeWhenDrawingGoesOn)
{
    Picture p(4, 4);
    p.Graphics().DrawingColor(red);
    p.Graphics().FillRectangle(0, 0, 1, 1);
    const QImage copy = p.image();
    p.Graphics().FillRectangle(2, 2, 1, 1);
    EXPECT_EQ(copy.pixelColor(2, 2).alpha(), 0);
    EXPECT_TRUE(isColor(p, 2, 2, red));
    EXPECT_TRUE(isColor(p, 0, 0, red));
}

TEST(GraphicsTest, AFramedRectangleCoversItsWidthAndHeightExactly)
{
    struct Case {
        double pen;
    } cases[] = { { 1 }, { 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        Picture p(20, 20);
        Graphics& g = p.Graphics();
        g.DrawingColor(red);
        g.PenSize(c.pen);
        g.DrawRectangle(2, 3, 8, 6); // x 2..9, y 3..8
        EXPECT_TRUE(isColor(p, 2, 3, red));
        EXPECT_TRUE(isColor(p, 9, 8, red));
        EXPECT_TRUE(isColor(p, 9, 5, red));
        EXPECT_EQ(alphaAt(p, 10, 5), 0);
        EXPECT_EQ(alphaAt(p, 5, 9), 0);
        EXPECT_EQ(alphaAt(p, 1, 5), 0);
        // The pen lies inside: the first pixel past its width is empty.
        EXPECT_TRUE(isColor(p, 2 + int(c.pen) - 1, 5, red));
        EXPECT_EQ(alphaAt(p, 2 + int(c.pen), 5), 0);
    }
}

TEST(GraphicsTest, FilledShapesAndLinesFollowThePixelGrid)
{
    Picture p(20, 20);
    Graphics& g = p.Graphics();
    g.DrawingColor(red);
    g.FillRectangle(1, 1, 3, 2);
    EXPECT_TRUE(isColor(p, 3, 2, red));
    EXPECT_EQ(alphaAt(p, 4, 2), 0);
    EXPECT_EQ(alphaAt(p, 3, 3), 0);

    g.DrawingColor(blue);
    g.DrawLine(0, 10, 9, 10); // covers x 0..9 of row 10
    EXPECT_TRUE(isColor(p, 0, 10, blue));
    EXPECT_TRUE(isColor(p, 9, 10, blue));
    EXPECT_EQ(alphaAt(p, 10, 10), 0);
    EXPECT_EQ(alphaAt(p, 5, 9), 0);
    EXPECT_EQ(alphaAt(p, 5, 11), 0);

    g.DrawLine(15, 15, 15, 15); // a point
    EXPECT_TRUE(isColor(p, 15, 15, blue));
    g.PenSize(2);
    g.DrawLine(12, 18, 12, 14); // upward, two wide: x 12..13, y 14..19
    EXPECT_TRUE(isColor(p, 13, 19, blue));
    EXPECT_TRUE(isColor(p, 12, 14, blue));
    EXPECT_EQ(alphaAt(p, 14, 16), 0);
    EXPECT_EQ(alphaAt(p, 12, 13), 0);
    g.PenSize(1);
    g.DrawLine(0, 12, 6, 18); // a diagonal reaches both ends
    EXPECT_GT(alphaAt(p, 0, 12), 100);
    EXPECT_GT(alphaAt(p, 6, 18), 100);
    EXPECT_EQ(alphaAt(p, 6, 12), 0);

    g.FillOval(10, 0, 10, 10);
    EXPECT_TRUE(isColor(p, 15, 5, blue));
    EXPECT_EQ(alphaAt(p, 10, 0), 0); // outside the oval's corner
}

TEST(GraphicsTest, TransparencyAndClearing)
{
    Picture p(10, 10);
    Graphics& g = p.Graphics();
    g.DrawingColor(red);
    g.FillRectangle(0, 0, 10, 10);
    g.ClearRectangle(2, 2, 3, 3);
    EXPECT_EQ(alphaAt(p, 3, 3), 0);
    EXPECT_TRUE(isColor(p, 5, 5, red));

    Picture q(4, 4);
    q.Graphics().DrawingColor(red);
    q.Graphics().Transparency(50);
    q.Graphics().FillRectangle(0, 0, 4, 4);
    EXPECT_NEAR(alphaAt(q, 1, 1), 128, 2);

    // The colour's own transparency byte applies too.
    Picture r(4, 4);
    r.Graphics().DrawingColor(Color::RGB(255, 0, 0, 0x80));
    r.Graphics().FillRectangle(0, 0, 4, 4);
    EXPECT_NEAR(alphaAt(r, 1, 1), 127, 2);
}

TEST(GraphicsTest, ClipMovesTheOriginAndKeepsItsStateToItself)
{
    Picture p(20, 20);
    Graphics& g = p.Graphics();
    g.DrawingColor(red);
    {
        Graphics clip = g.Clip(5, 5, 4, 4);
        EXPECT_DOUBLE_EQ(clip.Width(), 4);
        EXPECT_EQ(clip.DrawingColor(), red); // starts with the parent's state
        clip.DrawingColor(blue);
        clip.Transparency(0);
        clip.FillRectangle(0, 0, 100, 100);
        EXPECT_TRUE(isColor(p, 5, 5, blue));
        EXPECT_TRUE(isColor(p, 8, 8, blue));
        EXPECT_EQ(alphaAt(p, 9, 9), 0);
        EXPECT_EQ(alphaAt(p, 4, 4), 0);

        // A clip of a clip stays inside both.
        Graphics inner = clip.Clip(2, 2, 10, 10);
        inner.DrawingColor(red);
        inner.FillRectangle(-10, -10, 100, 100);
        EXPECT_TRUE(isColor(p, 7, 7, red));
        EXPECT_TRUE(isColor(p, 8, 8, red));
        EXPECT_TRUE(isColor(p, 6, 6, blue));
        EXPECT_EQ(alphaAt(p, 9, 9), 0);

        // Drawing on the parent in between uses the parent's state, unclipped.
        g.FillRectangle(15, 15, 2, 2);
        EXPECT_TRUE(isColor(p, 16, 16, red));
        clip.FillRectangle(0, 0, 1, 1);
        EXPECT_TRUE(isColor(p, 5, 5, blue));
    }
    EXPECT_EQ(g.DrawingColor(), red);
    g.FillRectangle(0, 0, 1, 1);
    EXPECT_TRUE(isColor(p, 0, 0, red));
}

TEST(GraphicsTest, SaveStateBringsBackColourClipAndScale)
{
    Picture p(20, 20);
    Graphics& g = p.Graphics();
    g.DrawingColor(red);
    g.SaveState();
    g.DrawingColor(blue);
    g.ClipToRectangle(0, 0, 2, 2);
    g.ScaleX(3);
    g.FillRectangle(0, 0, 20, 20);
    EXPECT_TRUE(isColor(p, 1, 1, blue));
    EXPECT_EQ(alphaAt(p, 3, 3), 0);
    g.RestoreState();
    EXPECT_EQ(g.DrawingColor(), red);
    EXPECT_DOUBLE_EQ(g.ScaleX(), 1);
    g.FillRectangle(10, 10, 2, 2);
    EXPECT_TRUE(isColor(p, 11, 11, red));
    EXPECT_EQ(alphaAt(p, 12, 12), 0);
}

TEST(GraphicsTest, AssigningAScaleRescalesDrawing)
{
    Picture p(20, 20);
    Graphics& g = p.Graphics();
    g.ScaleX(2);
    g.ScaleY(2);
    EXPECT_DOUBLE_EQ(g.Width(), 10);
    g.DrawingColor(red);
    g.FillRectangle(1, 1, 2, 2); // pixels 2..5
    EXPECT_TRUE(isColor(p, 2, 2, red));
    EXPECT_TRUE(isColor(p, 5, 5, red));
    EXPECT_EQ(alphaAt(p, 6, 6), 0);
    EXPECT_EQ(alphaAt(p, 1, 1), 0);
}

TEST(GraphicsTest, PicturesAreDrawnAtTheirSizeInPoints)
{
    auto source = Picture::atScale(4, 4, 2); // 8 x 8 pixels
    source->Graphics().DrawingColor(red);
    source->Graphics().FillRectangle(0, 0, 4, 4);

    Picture target(20, 20);
    target.Graphics().DrawPicture(*source, 1, 1);
    EXPECT_TRUE(isColor(target, 1, 1, red));
    EXPECT_TRUE(isColor(target, 4, 4, red));
    EXPECT_EQ(alphaAt(target, 5, 5), 0);

    // A source rectangle in the picture's pixels, stretched into the destination.
    target.Graphics().DrawPicture(*source, 10, 10, 8, 2, 0, 0, 4, 8);
    EXPECT_TRUE(isColor(target, 17, 11, red));
    EXPECT_EQ(alphaAt(target, 18, 11), 0);
    EXPECT_EQ(alphaAt(target, 17, 12), 0);

    // Onto a picture at twice the scale, a 1x picture keeps its size in points.
    Picture plain(3, 3);
    plain.Graphics().DrawingColor(blue);
    plain.Graphics().FillRectangle(0, 0, 3, 3);
    auto doubled = Picture::atScale(10, 10, 2);
    doubled->Graphics().DrawPicture(plain, 0, 0);
    EXPECT_TRUE(isColor(*doubled, 5, 5, blue));
    EXPECT_EQ(alphaAt(*doubled, 6, 6), 0);
}

TEST(GraphicsTest, TextIsDrawnFromItsBaseline)
{
    Picture p(60, 40);
    Graphics& g = p.Graphics();
    g.FontSize(20);
    g.DrawText(QStringLiteral("H"), 5, 30);
    const auto [top, bottom] = inkedRows(p);
    EXPECT_EQ(bottom, 29); // the baseline is the line under the letter
    EXPECT_GT(top, 30 - int(g.FontAscent()) - 1);
    EXPECT_LT(top, 20);

    // Drawn at its ascent, a text starts inside the top of the picture.
    Picture q(60, 40);
    q.Graphics().FontSize(20);
    q.Graphics().DrawText(QStringLiteral("ÉH"), 0, q.Graphics().FontAscent());
    EXPECT_GE(inkedRows(q).first, 0);
    EXPECT_LT(inkedRows(q).first, 4);
}

TEST(GraphicsTest, TextMeasuresFollowTheFont)
{
    Picture p(10, 10);
    Graphics& g = p.Graphics();
    g.FontSize(10);
    const double small = g.TextWidth(QStringLiteral("MMMM"));
    const double line = g.TextHeight();
    g.FontSize(20);
    EXPECT_NEAR(g.TextWidth(QStringLiteral("MMMM")), 2 * small, 1.5);
    EXPECT_GT(g.TextHeight(), 1.8 * line);
    g.Bold(true);
    EXPECT_GT(g.TextWidth(QStringLiteral("MMMM")), 2 * small);

    // Wrapped at a narrow width, a text takes several lines.
    g.Bold(false);
    const QString words = QStringLiteral("one two three four five");
    EXPECT_DOUBLE_EQ(g.TextHeight(words, 0), g.TextHeight());
    EXPECT_DOUBLE_EQ(g.TextHeight(words, 10000), g.TextHeight());
    EXPECT_GE(g.TextHeight(words, g.TextWidth(QStringLiteral("three "))), 3 * g.TextHeight());
    EXPECT_DOUBLE_EQ(g.TextHeight(QStringLiteral("a\nb"), 0), 2 * g.TextHeight());

    // "System" is the application font; "SmallSystem" the same family, smaller.
    g.FontSize(0);
    g.FontName(QStringLiteral("System"));
    const double system = g.TextHeight();
    g.FontName(QStringLiteral("SmallSystem"));
    EXPECT_LT(g.TextHeight(), system);
}

TEST(GraphicsTest, CondensedTextStaysInsideItsWidthAndWrappedTextGoesDown)
{
    Picture p(200, 60);
    Graphics& g = p.Graphics();
    g.FontSize(12);
    g.DrawText(QStringLiteral("A rather long line of text that will not fit"), 0, 15, 60, true);
    EXPECT_LE(inkedRight(p), 61);
    EXPECT_GE(inkedRight(p), 30);

    Picture q(200, 80);
    Graphics& h = q.Graphics();
    h.FontSize(12);
    h.DrawText(QStringLiteral("one two three four"), 0, 15, 50);
    EXPECT_LE(inkedRight(q), 51);
    EXPECT_GT(inkedRows(q).second, 15 + h.TextHeight());
}

TEST(GraphicsTest, VectorShapesDrawAtTheirOrigin)
{
    auto triangle = std::make_shared<FigureShape>();
    triangle->AddLine(0, 0, 8, 0);
    triangle->AddLine(8, 0, 0, 8);
    triangle->AddLine(0, 8, 0, 0);
    triangle->FillColor(red);
    triangle->BorderOpacity(0);
    auto box = std::make_shared<RectShape>();
    box->Width(4);
    box->Height(4);
    box->X(15);
    box->Y(15); // centred on (15, 15) relative to the group
    box->FillColor(blue);
    box->BorderOpacity(0);
    Group2D group;
    group.AddObject(triangle);
    group.AddObject(box);
    EXPECT_EQ(group.Count(), 2);
    EXPECT_THROW(group.ObjectAt(2), OutOfBoundsException);

    Picture p(30, 30);
    p.Graphics().DrawObject(group, 2, 2);
    EXPECT_TRUE(isColor(p, 3, 3, red));
    EXPECT_EQ(alphaAt(p, 8, 8), 0); // beyond the hypotenuse
    EXPECT_TRUE(isColor(p, 17, 17, blue));
    EXPECT_EQ(alphaAt(p, 20, 20), 0);

    // Rotated a quarter turn about its origin, the triangle lies to the left.
    Picture q(30, 30);
    triangle->Rotation(M_PI / 2);
    q.Graphics().DrawObject(*triangle, 15, 15);
    EXPECT_TRUE(isColor(q, 13, 16, red));
    EXPECT_EQ(alphaAt(q, 17, 16), 0);
}

TEST(GraphicsTest, PdfPagesAreMeasuredInPoints)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        Graphics g(writer);
        EXPECT_TRUE(g.isPdf());
        EXPECT_NEAR(g.Width(), 595, 2);
        EXPECT_NEAR(g.Height(), 842, 2);
        g.DrawingColor(red);
        g.FillRectangle(10, 10, 100, 50);
        g.DrawText(QStringLiteral("Page one"), 10, 100);
        g.NextPage();
        g.DrawText(QStringLiteral("Page two"), 10, 100);
    }
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
}

TEST(GraphicsTest, PdfTextIsWrittenAsAPlainPainterWritesItAndMeasuresAlike)
{
    // Each text right-aligned at 300 by its measure, then drawn as it fits a wrap width and shortened to
    // a width it fits, in two fonts, twice over: the second time from what the first shaped.
    const QStringList texts { QStringLiteral("Tea, green"), QStringLiteral("AVAVA Type"),
        QStringLiteral("  spaced  "), QStringLiteral("537"), QStringLiteral("Chloé van der Berg") };
    const auto write = [&](auto&& drawAll) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            drawAll(writer);
        }
        return pdfTextObjects(buffer.data());
    };
    const QStringList drawn = write([&](QPdfWriter& writer) {
        Graphics g(writer);
        g.FontSize(12);
        for (int round = 0; round < 2; ++round) {
            for (const bool bold : { false, true }) {
                g.Bold(bold);
                double y = 20;
                for (const QString& text : texts) {
                    g.DrawText(text, 300 - g.TextWidth(text), y);
                    g.DrawText(text, 10, y + 15, 400);
                    g.DrawText(text, 10, y + 30, 400, true);
                    y += 50;
                }
            }
        }
    });
    const QStringList plain = write([&](QPdfWriter& writer) {
        QPainter painter(&writer);
        painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
        for (int round = 0; round < 2; ++round) {
            for (const bool bold : { false, true }) {
                FontRequest request;
                request.size = 12;
                request.bold = bold;
                const auto font = resolveFont(request, &writer);
                painter.setFont(font->font);
                double y = 20;
                for (const QString& text : texts) {
                    painter.drawText(QPointF(300 - font->metrics.horizontalAdvance(text), y), text);
                    painter.drawText(QPointF(10, y + 15), text);
                    painter.drawText(QPointF(10, y + 30), text);
                    y += 50;
                }
            }
        }
    });
    ASSERT_EQ(plain.size(), 2 * 2 * 3 * texts.size());
    ASSERT_EQ(drawn.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i)
        EXPECT_EQ(drawn[i], plain[i]) << "text object " << i;
}

TEST(GraphicsTest, AGraphicsOverAPainterOfSomeoneElse)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(2, 2);
        Graphics g(painter, 8, 8);
        EXPECT_FALSE(g.isPdf());
        g.DrawingColor(red);
        g.FillRectangle(0, 0, 1, 1);
    }
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
}

// A shadow follows what is drawn: offset in points whatever the scale, its colour's transparency, soft
// with a blur, the shape's own (a ring casts a ring), inside the clip, and gone with the state it was set
// in; ClearRectangle casts none.
TEST(GraphicsTest, ShadowsFollowTheDrawingUntilTheStateIsRestored)
{
    const Color halfBlack(0x80000000u);
    for (const double scale : { 1.0, 2.0 }) {
        SCOPED_TRACE(scale);
        auto p = Picture::atScale(60, 60, scale);
        Graphics& g = p->Graphics();
        auto at = [&](double x, double y) { return p->image().pixelColor(int(x * scale), int(y * scale)); };
        g.SaveState();
        g.setShadow(5, 8, 0, halfBlack);
        EXPECT_TRUE(g.hasShadow());
        g.DrawingColor(red);
        g.FillRectangle(10, 10, 10, 10);
        EXPECT_TRUE(isColor(*p, int(15 * scale), int(15 * scale), red));
        // Below right of the square, its sharp shadow: black at about half opacity, ending 8 and 5 points on.
        EXPECT_EQ(at(24, 26).red(), 0);
        EXPECT_NEAR(at(24, 26).alpha(), 127, 2);
        EXPECT_EQ(at(24.5, 27.5).alpha(), at(24, 26).alpha());
        EXPECT_EQ(at(15.5, 20.5).alpha(), at(24, 26).alpha());
        EXPECT_EQ(at(25.5, 26).alpha(), 0);
        EXPECT_EQ(at(24, 28.5).alpha(), 0);
        EXPECT_EQ(at(14.5, 20.5).alpha(), 0);
        EXPECT_EQ(at(12, 12).alpha(), 255); // the square over its own shadow

        // A framed square's shadow is a frame: its middle stays clear.
        g.DrawRectangle(35, 5, 20, 20);
        EXPECT_GT(at(40.5, 20).alpha(), 100);
        EXPECT_EQ(at(47, 17).alpha(), 0);

        // Inside the clip only.
        g.SaveState();
        g.ClipToRectangle(0, 30, 60, 12);
        g.FillRectangle(10, 30, 10, 5);
        EXPECT_GT(at(16, 40).alpha(), 100);
        EXPECT_EQ(at(16, 42.5).alpha(), 0);
        g.RestoreState();

        g.RestoreState();
        EXPECT_FALSE(g.hasShadow());
        g.FillRectangle(40, 45, 5, 5);
        EXPECT_EQ(at(47, 52).alpha(), 0);
    }

    // With a blur the shadow is soft: dense near the shape, fading away from it, nothing far off.
    Picture p(80, 80);
    Graphics& g = p.Graphics();
    g.setShadow(0, 4, 8, Color(0x00000000u));
    g.DrawingColor(blue);
    g.FillRectangle(20, 20, 30, 30);
    g.ClearRectangle(0, 0, 10, 10);
    EXPECT_TRUE(isColor(p, 35, 35, blue));
    EXPECT_GT(alphaAt(p, 35, 52), alphaAt(p, 35, 58));
    EXPECT_GT(alphaAt(p, 35, 58), 0);
    EXPECT_GT(alphaAt(p, 35, 52), alphaAt(p, 35, 17)); // it falls down
    EXPECT_EQ(alphaAt(p, 35, 75), 0);
    EXPECT_EQ(alphaAt(p, 5, 5), 0);
}
