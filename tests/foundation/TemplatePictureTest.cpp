// A template picture starts as white paper, and a template copy keeps its picture's pixels, size and
// resolutions.
#include "Color.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "TemplatePicture.h"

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
