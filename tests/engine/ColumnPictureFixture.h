// Shared by the column picture and column overlay tests: rows drawn one colour per row (RowColourGrid),
// columns of 100 pixels, and a flat heading 24 high whose cells are each a grey of their own (column i:
// 10 + 20 i), so that a probe tells which column's picture landed where.
#pragma once

#include "DataSource.h"
#include "ListColumn.h"
#include "RowPaintFixture.h"

#include <QImage>

struct ColumnGrid : RowPaintWindow {
    explicit ColumnGrid(int columns = 3, int rows = 50, int width = 300, int height = 200)
        : RowPaintWindow(width, height)
    {
        tbDataSource& source = *grid->iDataSource;
        QStringList widths;
        for (int i = 0; i < columns; ++i) {
            source.AddColumn(QString());
            source.Column(i)->HeadingBGColor(Color::RGB(10 + 20 * i, 10 + 20 * i, 10 + 20 * i));
            widths << QStringLiteral("100");
        }
        fillRows(source, rows);
        grid->iColumnWidths(widths.join(','));
        tbTabulonInternals::HeaderSettings& h = grid->header;
        h.miHasHeading = true;
        h.miHeadingHeight = 24;
        h.miAutomaticHeaderHeight = false;
        h.mUsesSystemHeaders = false;
        h.mUsesSystemSortIndicators = false;
        h.miFlatHeader = true;
        grid->layoutCache.headingspace = -1;
        settle();
        grid->Calculate_ColumnWidths();
    }
    // The zoom, the columns laid out at it.
    void zoom(double z)
    {
        RowPaintWindow::zoom(z);
        grid->layoutCache.CachedColumnWidths.clear();
        grid->Calculate_ColumnWidths();
    }
    // Widths as the heading's expressions, laid out at once.
    void widths(const QString& expressions)
    {
        grid->iColumnWidths(expressions);
        grid->layoutCache.CachedColumnWidths.clear();
        grid->Calculate_ColumnWidths();
    }
};

// The column whose heading grey lies at (x, y) of the image, -1 for anything else.
inline int headingColumnAt(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    if (c.red() != c.green() || c.green() != c.blue() || c.alpha() != 255 || c.red() < 10
        || (c.red() - 10) % 20)
        return -1;
    return (c.red() - 10) / 20;
}
