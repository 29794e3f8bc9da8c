// A grid of the benchmarks' table shown in a window: rows of bench::rowTexts under a heading, each of the
// five columns a fifth of the width, rows and heading equally high.
#pragma once

#include "BenchSupport.h"
#include "DataSource.h"
#include "DesktopWindow.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

#include <QApplication>

namespace bench {

inline tbTabulonInternals* showGridOfRows(DesktopWindow& window, int width, int height, int rows, int rowHeight)
{
    window.resize(width, height);
    auto* grid = new tbTabulonInternals(&window);
    grid->setGeometry(0, 0, width, height);
    window.show();
    for (int i = 0; i < 200 && !grid->isOpen; ++i)
        QApplication::processEvents();
    tbDataSource& source = *grid->iDataSource;
    source.DefaultRowHeight(rowHeight);
    for (int c = 0; c < kColumns; ++c) {
        source.AddColumn(QStringLiteral("Column %1").arg(c));
        source.Column(c)->WidthExpression = QStringLiteral("20%");
    }
    for (const QStringList& texts : rowTexts(rows))
        source.AddRow(texts);
    grid->iHasHeading(true);
    grid->iHeadingHeight(rowHeight);
    return grid;
}

} // namespace bench
