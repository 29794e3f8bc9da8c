// Shared by the cell rendering tests: a shown grid with a small table and plain colours of its own (not
// the platform's), pictures of one cell drawn at a zoom, and probes of the ink that landed in them.
#pragma once

#include "DataSource.h"
#include "EngineFixture.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"

#include <QImage>
#include <QRect>
#include <cmath>
#include <gtest/gtest.h>

// Colours the probes tell apart.
inline constexpr Color kPaper { 0x00FFFFFFu };
inline constexpr Color kText { 0x00000000u };
inline constexpr Color kHighlight { 0x000000FFu };
inline constexpr Color kHighlightedText { 0x0000A000u };
inline constexpr Color kDisabledText { 0x00C00000u };

// The box around the pixels of area (the whole image when empty) that stand out from the paper.
inline QRect inkBox(const QImage& image, QRect area = {}, int threshold = 80)
{
    if (area.isEmpty())
        area = image.rect();
    area &= image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int darkness = 3 * 255 - qRed(p) - qGreen(p) - qBlue(p);
            if (qAlpha(p) > 0 && darkness > threshold)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// How much ink the area holds: the sum of every pixel's darkness.
inline long inkMass(const QImage& image, const QRect& area)
{
    long mass = 0;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            mass += 3 * 255 - qRed(p) - qGreen(p) - qBlue(p);
        }
    return mass;
}

// Whether some pixel of the area has the colour, within a tolerance per channel.
inline bool hasColor(const QImage& image, const QRect& area, Color color, int tolerance = 12)
{
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - color.Red()) <= tolerance && std::abs(qGreen(p) - color.Green()) <= tolerance
                && std::abs(qBlue(p) - color.Blue()) <= tolerance)
                return true;
        }
    return false;
}

struct CellPaint : ::testing::Test {
    // Four rows of two columns, "A" and "B", holding "Alpha" and "Beta".
    CellPaint()
    {
        source().AddColumn(QStringLiteral("A"));
        source().AddColumn(QStringLiteral("B"));
        for (int i = 0; i < 4; ++i)
            source().AddRow(QStringList { QStringLiteral("Alpha"), QStringLiteral("Beta") });
        w.settle();
        ColourSettings& c = g.colours;
        c.mUsesSystemColors = false;
        c.mUsesThemeHighlightColor = false;
        c.miTextColor = kText;
        c.miListHighlightColor = kHighlight;
        c.miListHighlightedTextColor = kHighlightedText;
        c.miListDisabledTextColor = kDisabledText;
        c.miGroupHeadingTextColor = kText;
        g.header.mUsesSystemHeaders = false;
        g.settings.miCellPadding = 4;
        g.settings.mControlCellsUseSystemFont = false;
    }
    using ColourSettings = tbTabulonInternals::ColourSettings;

    tbDataSource& source() { return *g.iDataSource; }

    // The cell's content drawn on paper into a picture of the cell's size times the zoom.
    QImage cell(int row, int column, int width = 200, int height = 20, double zoom = 1, bool printing = false)
    {
        const int w = int(std::trunc(width * zoom)), h = int(std::trunc(height * zoom));
        Picture picture(w, h);
        Graphics& paper = picture.Graphics();
        paper.DrawingColor(kPaper);
        paper.FillRectangle(0, 0, w, h);
        g.Render_CellText(
            paper, 0, 0, row, column, w, h, zoom, kPaper, false, false, false, printing, true, 0, 0, false);
        return keepTestImage(picture.image());
    }
    // Grid state as an unfocused control in an inactive window.
    void deactivate()
    {
        g.isActive(false);
        g.clearFocus();
        ASSERT_FALSE(g.FocusIsChild());
    }

    GridWindow w;
    ProbeGrid& g = *w.grid;
};
