// What the print and PDF output tells its print events about one printed cell: where the cell lies
// on the page and how it would be drawn. Written only by the output code; hosts read it.
#pragma once

#include "Color.h"

#include <QString>

namespace TarvoTabulon {

struct CellInfo {
    Color BGColor;
    bool Bold = false;
    int Column = 0;
    int FontSize = 0;
    int Height = 0;
    bool Italic = false;
    int Row = 0;
    int RowHeight = 0;
    Color TextColor;
    QString TextFont;
    int Width = 0;
    int X = 0;
    int Y = 0;
};

} // namespace TarvoTabulon
