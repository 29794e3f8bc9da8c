// The on-demand data source and the panel's switch between it and a fresh empty source.
#include "CustomData.h"

#include "DesktopCheckBox.h"
#include "ListColumn.h"
#include "OptionPane.h"
#include "Tabulon.h"

#include <cstdio>

// Presents a grid of fixed size whose cell texts are computed on demand, and switches the panel's
// grid to it or back to an empty source. The constructor sets only the two counts; texts and
// headings are made when the grid asks.
CustomData::CustomData()
{
    ColumnCount(500);
    Count(true, 100000);
}

QString CustomData::CellText(int row, int column)
{
    return QString::number(row) + QLatin1Char(':') + QString::number(column);
}

std::shared_ptr<tbDataSource::ListColumn> CustomData::Column(int position)
{
    std::shared_ptr<ListColumn> column = tbDataSource::Column(position);
    // The longest int, -2147483648, has 11 characters: with "col" and the closing zero that makes
    // 15, so 16 suffice and length is never a truncated count.
    char heading[16];
    const int length = std::snprintf(heading, sizeof heading, "col%d", position);
    const QLatin1String wanted(heading, length);
    if (column->MinWidthExpression != QLatin1String("100"))
        column->MinWidthExpression = QStringLiteral("100");
    if (column->Heading != wanted)
        column->Heading = wanted;
    return column;
}

void OptionPane::onDemandCheckbox_ValueChanged()
{
    TarvoTabulon::Tabulon& g = TheView();
    g.RemoveAllRows();
    if (onDemandCheckbox->Value()) {
        g.DataSource(std::make_shared<CustomData>());
    } else {
        g.DataSource(std::make_shared<tbDataSource>());
        g.ColumnCount(7);
    }
}
