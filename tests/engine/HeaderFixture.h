// Shared by the heading tests: a shown grid whose heading is drawn by the grid itself in plain colours
// (flat, white, black captions, no platform indicators), three columns of 100 pixels, and helpers that
// find where a picture is inked.
#pragma once

#include "DataSource.h"
#include "EngineFixture.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"

#include <QImage>
#include <functional>

struct HeaderGrid {
    explicit HeaderGrid(int width = 300, int height = 200, int columns = 3)
        : view(width, height)
    {
        tbDataSource& source = *grid->iDataSource;
        QStringList widths;
        for (int i = 0; i < columns; ++i) {
            source.AddColumn(QStringLiteral("Column %1").arg(i));
            widths << QStringLiteral("100");
        }
        if (columns > 0) {
            fillRows(source, 3);
            grid->iColumnWidths(widths.join(','));
        }
        grid->header.miHasHeading = true;
        grid->header.miHeadingHeight = 24;
        grid->header.miAutomaticHeaderHeight = false;
        grid->header.mUsesSystemHeaders = false;
        grid->header.mUsesSystemSortIndicators = false;
        grid->header.miFlatHeader = true;
        grid->header.mHeadingTextPadding = 2;
        grid->colours.miHeadingBGColor = Colors::White;
        grid->colours.miHeadingTextColor = Colors::Black;
        grid->layoutCache.headingspace = -1;
        view.settle(clock);
        grid->Calculate_ColumnWidths();
    }

    std::shared_ptr<TarvoTabulon::ListColumn> column(int i) { return grid->iDataSource->Column(i); }
    void zoom(double z)
    {
        grid->zoomState.mZoom = z;
        grid->lZoom = z;
        grid->layoutCache.headingspace = -1;
        grid->layoutCache.CachedColumnWidths.clear();
        grid->Calculate_ColumnWidths();
    }
    // One header cell drawn alone into a picture of its size, at scale.
    std::shared_ptr<Picture> cell(
        int column, int width, int height, double scale = 1, const QString& caption = {})
    {
        auto picture = std::make_shared<Picture>(width, height);
        grid->Render_HeaderCell(
            picture->Graphics(), caption, column, 0, width, height, scale, false, true, -1, false);
        keepTestImage(picture->image());
        return picture;
    }

    FakeClock clock;
    WindowedGrid view;
    ProbeGrid* grid = view.grid;
};

// The box of the pixels for which inked answers true; empty when there are none.
inline QRect inkWhere(const QImage& image, const std::function<bool(QColor)>& inked, QRect within = {})
{
    if (within.isNull())
        within = image.rect();
    within &= image.rect();
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (inked(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline bool darkInk(QColor c)
{
    return c.alpha() > 150 && c.lightness() < 100;
}

// The box of the pixels where two pictures differ.
inline QRect differences(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}
