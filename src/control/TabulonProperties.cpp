// The properties of Tabulon: the lines of TabulonProperties.def, and the few that do more than read and
// write one engine setting (a conversion, a setter that acts only while the control is open).
#include "Convert.h"
#include "DataSource.h"
#include "Tabulon.h"
#include "ToEngine.h"

namespace TarvoTabulon {

// clang-format off
#define TB_SETTING(T, Name, member)                                                                          \
    auto Tabulon::Name() -> T                                                                                \
    {                                                                                                        \
        return static_cast<T>(member);                                                                       \
    }                                                                                                        \
    void Tabulon::Name(In<T> value)                                                                          \
    {                                                                                                        \
        member = toEngine<decltype(member)>(value);                                                          \
    }
#define TB_ENGINE(T, Name, op)                                                                               \
    auto Tabulon::Name() -> T                                                                                \
    {                                                                                                        \
        return static_cast<T>(op());                                                                         \
    }                                                                                                        \
    void Tabulon::Name(In<T> value)                                                                          \
    {                                                                                                        \
        op(toEngine<decltype(op())>(value));                                                                 \
    }
#define TB_READONLY(T, Name)
#define TB_CUSTOM(T, Name)
#define TB_INHERITED(T, Name)
#define TB_INHERITED_MEMBER(T, Name)
#include "TabulonProperties.def"
// clang-format on

// ------------------------------------------------------------------------------------------------
// Custom

int Tabulon::ColumnCount()
{
    return iColumnCount();
}

// A count below 0 changes nothing: the data source would remove every column and then fail. Nor does
// one above kMaxColumnCount, whose columns would be added one by one until memory ran out.
void Tabulon::ColumnCount(int value)
{
    if (value >= 0 && value <= kMaxColumnCount)
        iColumnCount(value);
}

// ------------------------------------------------------------------------------------------------
// Read-only

// The class's own name, without its namespace: "Tabulon", or a subclass's.
QString Tabulon::Super() const
{
    const QString name = QString::fromLatin1(metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

int Tabulon::LastColumnIndex()
{
    return iColumnCount() - 1;
}

int Tabulon::LastRowIndex()
{
    return iListCount() - 1;
}

int Tabulon::LastAddedRowIndex()
{
    return iLastIndex();
}

int Tabulon::LastIndex()
{
    return iLastIndex();
}

int Tabulon::SelectedRowCount()
{
    return int(SelectedRows().size());
}

// The text control of the latest editor; null before the first edit.
DesktopTextControl* Tabulon::ActiveTextControl()
{
    return iActiveCell();
}

DesktopTextControl* Tabulon::ActiveCell()
{
    return ActiveTextControl();
}

// ------------------------------------------------------------------------------------------------
// Conversions and setters that wait for the control to open

int Tabulon::DefaultRowHeight()
{
    return truncateToInt(iDefaultRowHeight());
}

void Tabulon::DefaultRowHeight(int height)
{
    iDefaultRowHeight(double(height));
}

int Tabulon::ScrollPosition()
{
    return iScrollPosition();
}

void Tabulon::ScrollPosition(int row)
{
    if (isOpen)
        iScrollPosition(row);
}

int Tabulon::ListIndex()
{
    return iListIndex();
}

void Tabulon::ListIndex(int row)
{
    if (isOpen)
        iListIndex(row);
}

int Tabulon::SortingColumn()
{
    return iSortColumn();
}

void Tabulon::SortingColumn(int column)
{
    if (isOpen)
        iSortColumn(column);
}

int Tabulon::SortedColumn()
{
    return iSortColumn();
}

void Tabulon::SortedColumn(int column)
{
    if (isOpen)
        iSortColumn(column);
}

} // namespace TarvoTabulon
