// Tabulon's construction, its event forwarders, the checks of row and column numbers, and the members
// that TabulonMembers.def generates. The members written out by hand are in TabulonCells.cpp,
// TabulonRows.cpp and TabulonColumns.cpp.
#include "Tabulon.h"

#include "Convert.h"
#include "DataSource.h"
#include "Exceptions.h"
#include "TabulonTexts.h"
#include "ToEngine.h"
#include "editing/CellContainer.h"

namespace TarvoTabulon {

// The engine base and the public Event members are already constructed when the body runs, so
// takeEngineEvents finds both ends of each connection in place. What the engine raises during its
// own construction is not forwarded.
Tabulon::Tabulon(QWidget* parent)
    : tbTabulonInternals(parent)
{
    takeEngineEvents();
}

// The host's Closing runs while the control is whole; then the engine, which goes on raising while it
// is taken apart, raises its events to no one, since the public events go first.
Tabulon::~Tabulon()
{
    // Has to stay ahead of the disconnections below, or a closing raised here would no longer
    // reach the host's handlers. Inside this destructor a virtual call resolves to Tabulon's
    // version at the latest, since the overrides of a subclass are gone by now.
    ensureClosed();
// The list is expanded again with another body, undoing line by line what takeEngineEvents
// connected. The qualified name picks the engine's event; where both classes use one name, the
// plain name would mean the public event.
#define TB_EVENT(Name, Engine, ...) tbTabulonInternals::Engine.implement(nullptr);
// An own event has no engine event named in its line, so there is nothing to disconnect and the
// line expands to nothing.
#define TB_EVENT_OWN(Name, ...)
#include "TabulonEvents.def"
    // Disconnected by hand because it was connected by hand; its lambda holds this and calls a
    // member that is destroyed before the engine base is.
    tbTabulonInternals::DragAccepted.implement(nullptr);
}

// Connects each listed engine event to its public one: for the pair CellClick and CellPressed the
// macro yields tbTabulonInternals::CellClick.forwardTo(CellPressed). An event connected here by
// hand also needs its own line in the destructor.
void Tabulon::takeEngineEvents()
{
#define TB_EVENT(Name, Engine, ...) tbTabulonInternals::Engine.forwardTo(Name);
#define TB_EVENT_OWN(Name, ...)
#include "TabulonEvents.def"
    // DragAccepted cannot use forwardTo like the listed events, because its target has to change
    // type on the way: the engine hands over a tbTabulonInternals, the public event takes a
    // Tabulon.
    tbTabulonInternals::DragAccepted.implement(
        [this](const std::shared_ptr<DragItem>& obj, tbTabulonInternals* target, DragItem::Types action,
            bool& removeRows) {
            // The cast answers null for a null target and for an engine object that is not a
            // Tabulon, so a handler has to expect a null target. The handler's answer goes back to
            // the engine as the lambda's result.
            return DragAccepted(obj, qobject_cast<Tabulon*>(target), action, removeRows);
        });
}

QString Tabulon::kHide(const QString&)
{
    return localizedHideText();
}

QString Tabulon::kShow(const QString&)
{
    return localizedShowText();
}

std::shared_ptr<tbDataSource> Tabulon::DataSource()
{
    // Has to come before iDataSource is read: the return copies the pointer, and one copied
    // earlier could still be the resize's temporary source. The checks below read iDataSource
    // directly and so do not end a resize.
    beginWrite();
    return iDataSource;
}

void Tabulon::DataSource(const std::shared_ptr<tbDataSource>& source)
{
    iSetDataSource(source);
}

// ------------------------------------------------------------------------------------------------
// Row and column numbers

bool Tabulon::rowInTable(int row)
{
    // The pointer is tested before Count is called, so without a data source every row is outside.
    // With 3 rows, 0 to 2 pass, while -1 and 3 fail.
    return row >= 0 && iDataSource && row < iDataSource->Count();
}

// Column -1 counts as outside here, even for operations that take it as every column;
// columnWritable makes that exception.
bool Tabulon::columnInTable(int column)
{
    return column >= 0 && iDataSource && column < iDataSource->ColumnCount();
}

// Declared noreturn, so it has to throw on every path; callers rely on it to stop them.
void Tabulon::throwRowOutside(int row)
{
    // Falls back to 0 so that the message can be built without a data source. Row 7 of 5 gives
    // "Row 7 is outside the rows (5 rows)".
    const int count = iDataSource ? iDataSource->Count() : 0;
    throw OutOfBoundsException(QStringLiteral("Row %1 is outside the rows (%2 rows)").arg(row).arg(count));
}

// The row is judged before the column, and only the row can raise. With 5 rows, 3 columns and
// Raises, cell (5, 9) throws, (2, 9) quietly answers false and (2, 2) answers true.
bool Tabulon::cellWritable(int row, int column, OutsideWrite outside)
{
    if (!rowInTable(row)) {
        if (outside == OutsideWrite::Raises)
            throwRowOutside(row);
        return false;
    }
    return columnInTable(column);
}

// Never throws, whatever outside says. Column -1 passes only with AllColumns, even when the table
// has no columns, and then reaches the operation as -1; -2 is refused in every mode.
bool Tabulon::columnWritable(int column, OutsideWrite outside)
{
    return columnInTable(column) || (outside == OutsideWrite::AllColumns && column == -1);
}

// ------------------------------------------------------------------------------------------------
// The mechanical members

// clang-format off
#define TB_CELL(Name, Op, T, Outside, Write)                                                                 \
    auto Tabulon::Name(int row, int column) -> T                                                             \
    {                                                                                                        \
        if (!rowInTable(row) || !columnInTable(column))                                                      \
            return static_cast<T>(Outside);                                                                  \
        return static_cast<T>(Op(row, column));                                                              \
    }                                                                                                        \
    void Tabulon::Name(int row, int column, In<T> value)                                                     \
    {                                                                                                        \
        if (cellWritable(row, column, OutsideWrite::Write))                                                  \
            Op(row, column, toEngine<decltype(Op(row, column))>(value));                                     \
    }
// The reading half of TB_CELL, for values without a setter. The casts let one Op serve a name
// typed with an enumeration and another typed qint64, and turn Outside into either.
#define TB_CELL_QUERY(Name, Op, T, Outside)                                                                  \
    auto Tabulon::Name(int row, int column) -> T                                                             \
    {                                                                                                        \
        if (!rowInTable(row) || !columnInTable(column))                                                      \
            return static_cast<T>(Outside);                                                                  \
        return static_cast<T>(Op(row, column));                                                              \
    }
// Outside the table the action is skipped without an exception, for a wrong row as for a wrong
// column.
#define TB_CELL_ACTION(Name, Op)                                                                             \
    void Tabulon::Name(int row, int column)                                                                  \
    {                                                                                                        \
        if (rowInTable(row) && columnInTable(column))                                                        \
            Op(row, column);                                                                                 \
    }
// In the setter, decltype only asks for the type Op's getter returns and does not call it;
// toEngine then converts the value to that type. The check is rowInTable, so a write outside the
// rows is dropped and never raises.
#define TB_ROW(Name, Op, T, Outside)                                                                         \
    auto Tabulon::Name(int row) -> T                                                                         \
    {                                                                                                        \
        if (!rowInTable(row))                                                                                \
            return static_cast<T>(Outside);                                                                  \
        return static_cast<T>(Op(row));                                                                      \
    }                                                                                                        \
    void Tabulon::Name(int row, In<T> value)                                                                 \
    {                                                                                                        \
        if (rowInTable(row))                                                                                 \
            Op(row, toEngine<decltype(Op(row))>(value));                                                     \
    }
#define TB_ROW_QUERY(Name, Op, T, Outside)                                                                   \
    auto Tabulon::Name(int row) -> T                                                                         \
    {                                                                                                        \
        if (!rowInTable(row))                                                                                \
            return static_cast<T>(Outside);                                                                  \
        return static_cast<T>(Op(row));                                                                      \
    }
#define TB_ROW_ACTION(Name, Op)                                                                              \
    void Tabulon::Name(int row)                                                                              \
    {                                                                                                        \
        if (rowInTable(row))                                                                                 \
            Op(row);                                                                                         \
    }
// Getter and setter differ on column -1: the getter answers Outside for it, while the setter
// passes it to Op when Write is AllColumns.
#define TB_COLUMN(Name, Op, T, Outside, Write)                                                               \
    auto Tabulon::Name(int column) -> T                                                                      \
    {                                                                                                        \
        if (!columnInTable(column))                                                                          \
            return static_cast<T>(Outside);                                                                  \
        return static_cast<T>(Op(column));                                                                   \
    }                                                                                                        \
    void Tabulon::Name(int column, In<T> value)                                                              \
    {                                                                                                        \
        if (columnWritable(column, OutsideWrite::Write))                                                     \
            Op(column, toEngine<decltype(Op(column))>(value));                                               \
    }
#define TB_COLUMN_ACTION(Name, Op)                                                                           \
    void Tabulon::Name(int column)                                                                           \
    {                                                                                                        \
        if (columnInTable(column))                                                                           \
            Op(column);                                                                                      \
    }
// Checks no numbers, so Op receives the arguments as they came. Parameters and Arguments each
// carry their own parentheses, which keeps their commas from splitting the macro's arguments. The
// return also compiles when R and Op are void.
#define TB_FORWARD(Name, Op, R, Parameters, Arguments)                                                       \
    auto Tabulon::Name Parameters -> R                                                                       \
    {                                                                                                        \
        return Op Arguments;                                                                                 \
    }
// Check runs as a statement and its result is discarded, so it can stop the call only by throwing,
// as checkInsertionIndex and checkParentRow do. Op has then not been called.
#define TB_FORWARD_CHECKED(Name, Op, R, Parameters, Arguments, Check)                                        \
    auto Tabulon::Name Parameters -> R                                                                       \
    {                                                                                                        \
        Check;                                                                                               \
        return Op Arguments;                                                                                 \
    }
#include "TabulonMembers.def"
// clang-format on

} // namespace TarvoTabulon

#include "moc_Tabulon.cpp"
