// A template picture starts as white paper, and a template copy keeps its picture's pixels, size and
// resolutions.
#include "TemplatePicture.h"

#include "Color.h"
#include "Exceptions.h"
#include "Graphics.h"

#include <QColor>
#include <gtest/gtest.h>

using TarvoTabulon::TemplatePicture;

TEST(TemplatePicture, ACopyKeepsThePicturesSizeAndResolution)
{
    auto picture = std::make_shared<Picture>(10, 6);
    picture->HorizontalResolution(144);
    picture->VerticalResolution(216);
    picture->Graphics().DrawingColor(Color(0x00000000u));
    picture->Graphics().FillRectangle(0, 0, 2, 2); // 4 x 6 pixels at these resolutions
    const TemplatePicture copy(picture);
    EXPECT_EQ(copy.Width(), 10);
    EXPECT_EQ(copy.Height(), 6);
    EXPECT_EQ(copy.HorizontalResolution(), 144);
    EXPECT_EQ(copy.VerticalResolution(), 216);
    EXPECT_EQ(QColor(copy.image().pixel(1, 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(copy.image().pixel(8, 1)), QColor(Qt::white));
    EXPECT_THROW(TemplatePicture(std::shared_ptr<Picture>()), NilObjectException);
}

TEST(TemplatePicture, ABlankOneIsWhiteAndDrawsInBlack)
{
    TemplatePicture blank(3, 3);
    EXPECT_EQ(QColor(blank.image().pixel(0, 0)), QColor(Qt::white));
    blank.Graphics().FillRectangle(1, 1, 1, 1);
    EXPECT_EQ(QColor(blank.image().pixel(1, 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(blank.image().pixel(2, 2)), QColor(Qt::white));
}

namespace {
// A 20 x 20 template holding a black disc of diameter 10 at (5, 5).
std::shared_ptr<TemplatePicture> disc()
{
    auto shape = std::make_shared<TemplatePicture>(20, 20);
    shape->Graphics().FillOval(5, 5, 10, 10);
    return shape;
}

// Draws picture at (10, 10) over a green 40 x 40 picture in colour; answers the result.
QImage drawnOverGreen(const Picture& picture, Color colour)
{
    Picture target(40, 40);
    ::Graphics& g = target.Graphics();
    g.DrawingColor(Color(0x0000FF00u));
    g.FillRectangle(0, 0, 40, 40);
    g.DrawingColor(colour);
    TarvoTabulon::Drawtemplate(g, picture, 10, 10, 20, 20, 0, 0, picture.Width(), picture.Height());
    return target.image().copy();
}
} // namespace

// A template is drawn in the colour of each call where it is black; where it is white nothing is drawn.
TEST(TemplatePicture, IsDrawnTintedInTheDrawingColour)
{
    const auto shape = disc();
    const QImage red = drawnOverGreen(*shape, Color(0x00FF0000u));
    EXPECT_EQ(QColor(red.pixel(20, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(red.pixel(12, 12)), QColor(Qt::green)) << "the white corner of the template";
    EXPECT_EQ(QColor(red.pixel(2, 2)), QColor(Qt::green)) << "outside the destination";
    const QImage white = drawnOverGreen(*shape, Color(0x00FFFFFFu));
    EXPECT_EQ(QColor(white.pixel(20, 20)), QColor(Qt::white));
    EXPECT_EQ(QColor(white.pixel(12, 12)), QColor(Qt::green));
    // A half-transparent colour covers half.
    const QImage half = drawnOverGreen(*shape, Color(0x80000000u));
    EXPECT_NEAR(QColor(half.pixel(20, 20)).green(), 127, 3);
}

// Another picture is drawn as it is, whatever the colour.
TEST(TemplatePicture, AnOrdinaryPictureIsDrawnUnchanged)
{
    Picture plain(20, 20);
    plain.Graphics().DrawingColor(Color(0x000000FFu));
    plain.Graphics().FillRectangle(0, 0, 20, 20);
    const QImage drawn = drawnOverGreen(plain, Color(0x00FF0000u));
    EXPECT_EQ(QColor(drawn.pixel(20, 20)), QColor(Qt::blue));
    EXPECT_EQ(QColor(drawn.pixel(12, 12)), QColor(Qt::blue));
}
