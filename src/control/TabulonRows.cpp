// The row members of Tabulon that TabulonMembers.def cannot generate: a row of any number of values,
// group rows, the show/hide text that negates its engine flag, the parent of a row and the older List.
#include "DataSource.h"
#include "Exceptions.h"
#include "Tabulon.h"

namespace TarvoTabulon {

void Tabulon::addRowOfValues(const QVariantList& values)
{
    if (values.isEmpty())
        iAddRow();
    else if (values.size() == 1 && values.front().typeId() == QMetaType::QStringList)
        iAddRow(values.front().toStringList());
    else
        iAddRow(values);
}

// Each step reads the new row's index again and assigns through the public member.
void Tabulon::AddGroup(const QString& text, bool expanded, const QVariant& tag, bool suppressShowHideText)
{
    iAddRow(QStringList { text });
    RowIsGroupAt(iLastIndex(), true);
    GroupHasShowHideTextAt(iLastIndex(), !suppressShowHideText);
    if (!tag.isNull())
        RowTagAt(iLastIndex(), tag);
    if (expanded)
        RowExpandedAt(iLastIndex(), true);
}

bool Tabulon::GroupHasShowHideTextAt(int row)
{
    return rowInTable(row) && !iGroupSuppressShowHideText(row);
}

void Tabulon::GroupHasShowHideTextAt(int row, bool value)
{
    if (rowInTable(row))
        iGroupSuppressShowHideText(row, !value);
}

int Tabulon::RowParentAt(int row)
{
    const std::shared_ptr<tbDataSource> source = DataSource();
    if (!source)
        throw NilObjectException(QStringLiteral("The grid has no data source"));
    return rowInTable(row) ? source->RowParent(row) : -1;
}

QString Tabulon::List(int row)
{
    return Cell(row, 0);
}

void Tabulon::List(int row, const QString& text)
{
    Cell(row, 0, QVariant(text));
}

} // namespace TarvoTabulon
