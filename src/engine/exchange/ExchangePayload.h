// Readers of the private payload of rows and cells that copies and drags between grids carry
// (tbTabulonInternals::rowsPayload, cellsPayload write it). The payload comes from outside the grid
// that reads it: everything is checked before any of it is used, and nothing of a grid changes here.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <memory>

class tbDataSource;

// A cell of a "cels" payload: its row and data-source column, each within the bounds the reader was
// given, and its element as tbDataSource::CellFromXML reads it.
struct PayloadCell {
    int row = 0;
    int column = 0;
    QDomElement element;
};

struct CellsPayload {
    QDomDocument document; // owns the elements
    QList<PayloadCell> cells; // in document order
};

// Reads a "cels" payload. Malformed text, a root that is no "Cell" element, or a cell whose "row" and
// "column" are not plain decimal numbers within 0 ... lastRow and 0 ... lastColumn is an XmlException.
CellsPayload readCellsPayload(const QByteArray& text, int lastRow, int lastColumn);

// The rows of a "rows" payload, read as the data source reads dropped rows, into a table of their own
// with columns columns (the cells past them are dropped). Malformed text is an XmlException.
std::shared_ptr<tbDataSource> readRowsPayload(const QByteArray& text, int columns);
