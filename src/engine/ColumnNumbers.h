// The grid's two numberings of columns, each a type of its own so that neither passes where the other
// is meant. A public column is the number callers give and get. A source column is a position in the
// data source's column list, left to right as shown, by which the engine lays out, draws and sorts.
// The two are the same number unless the grid numbers columns by insertion order
// (iAccessColumnsByInsertionOrder); the grid's column map is the one way from one to the other
// (tbTabulonInternals::sourceColumn and publicColumn). value hands the number to what takes an int.
#pragma once

template <class Kind>
struct ColumnNumber {
    constexpr explicit ColumnNumber(int number)
        : value(number)
    {
    }
    // Negative: no column.
    constexpr bool none() const { return value < 0; }
    friend constexpr bool operator==(ColumnNumber, ColumnNumber) = default;

    int value;
};

using PublicColumn = ColumnNumber<struct PublicColumnKind>;
using SourceColumn = ColumnNumber<struct SourceColumnKind>;
