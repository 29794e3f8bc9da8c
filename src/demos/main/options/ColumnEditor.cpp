// The column editor: the group "Column Options" edits the column chosen in colSelect. Choosing a column
// (by the user, or by the window's header press) runs the loading pass, which enables the seventeen
// column controls and sets each to the column's setting. A value set from code raises its control's
// event, so the pass runs the applying handlers too; they write nothing while it runs. Otherwise they
// would write back what was loaded, and where a handler writes more than its control shows (Bold and
// Italic the cells too, the font the cells' font too, Align the heading's alignment too, Resizable the
// last column's flag) merely choosing a column, or clicking its heading, would change it.
// Every handler reads colSelect afresh and does nothing while it names no column of the grid.
//
// A loaded value outside a control's rows or range leaves that control without a selection (or at its
// bound) rather than failing. Texts are stored as typed; the grid interprets them when it lays out.
#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"
#include "DesktopSlider.h"
#include "DesktopTextField.h"
#include "ListColumn.h"
#include "OptionPane.h"
#include "Tabulon.h"

#include <QFontDatabase>
#include <QScopedValueRollback>

using TarvoTabulon::ListColumn;
using TarvoTabulon::Tabulon;

namespace {
bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Selects row index, or none for an index the popup does not have.
void selectRow(DesktopPopupMenu& popup, qint64 index)
{
    popup.SelectedRowIndex(index >= 0 && index < popup.RowCount() ? int(index) : -1);
}
} // namespace

std::shared_ptr<ListColumn> OptionPane::editedColumn(Tabulon& g) const
{
    const int c = colSelect->SelectedRowIndex();
    if (mLoadingColumn || c < 0 || c >= g.ColumnCount())
        return nullptr;
    return g.ColumnAttributesAt(c);
}

void OptionPane::colSelect_SelectionChanged()
{
    const int i = colSelect->SelectedRowIndex();
    const bool chosen = i >= 0;
    for (DesktopUIControl* control :
        std::initializer_list<DesktopUIControl*> { ColumnCheckAll, ColumnResizable, ColumnSortable,
            ColAlignOffset, ColumnBold, ColumnItalic, ColWrap, ColMinWidth, ColMaxWidth, ColFormat, ColType,
            ColumnAlign, ColumnAlign1, ColHeadingFont, ColumnSpan, ColHelpTag, ColumnAutoWidth })
        control->Enabled(chosen);
    Tabulon& g = TheView();
    if (!chosen || i > g.ColumnCount() - 1)
        return;
    const QScopedValueRollback loading(mLoadingColumn, true);
    const std::shared_ptr<ListColumn> column = g.ColumnAttributesAt(i);
    if (!column)
        return;
    ColAlignOffset->Value(int(std::clamp<qint64>(g.ColumnAlignmentOffsetAt(i), 0, 100)));
    ColFormat->Text(g.ColumnFormatStringAt(i));
    ColMinWidth->Text(column->MinWidthExpression);
    ColMaxWidth->Text(column->MaxWidthExpression);
    selectRow(*ColType, qint64(g.ColumnTypeAt(i)));
    selectRow(*ColumnAlign, qint64(g.ColumnAlignmentAt(i)));
    selectRow(*ColumnAlign1, qint64(column->HeadingVerticalAlignment));
    ColumnCheckAll->Value(g.ColumnHasCheckAllCheckBoxAt(i));
    ColumnResizable->Value(g.ColumnIsResizableAt(i));
    ColumnSortable->Value(g.ColumnSortTypeAt(i) == Tabulon::SortTypes::Sortable);
    ColumnAutoWidth->Value(column->AutoExpandWidth);
    selectRow(*ColumnSpan, column->DefaultColumnSpan - 1);
    selectRow(*ColWrap, qint64(column->TextWrapMode) + 1);
    ColumnItalic->Value(column->HeadingTextItalic);
    ColumnBold->Value(column->HeadingTextBold);
    ColHelpTag->Text(column->HeadingHelpTag);
    const QString font = column->HeadingTextFont;
    if (font.isEmpty()) {
        ColHeadingFont->SelectedRowIndex(0);
    } else {
        for (int row = 0; row <= ColHeadingFont->LastRowIndex(); ++row) {
            if (sameText(ColHeadingFont->RowValueAt(row), font)) {
                ColHeadingFont->SelectedRowIndex(row);
                break;
            }
        }
    }
}

void OptionPane::ColumnAlign_Opening()
{
    for (const char* name : { "Default", "Left", "Center", "Right", "Decimal" })
        ColumnAlign->AddRow(QLatin1String(name));
}

void OptionPane::ColHeadingFont_Opening()
{
    for (const QString& family : QFontDatabase::families())
        ColHeadingFont->AddRow(family);
}

bool OptionPane::ColumnAlign_MouseDown()
{
    ColumnAlign->SelectedRowIndex(-1);
    return false;
}

bool OptionPane::ColumnAlign1_MouseDown()
{
    ColumnAlign1->SelectedRowIndex(-1);
    return false;
}

void OptionPane::ColumnAlign_SelectionChanged()
{
    Tabulon& g = TheView();
    if (!editedColumn(g) || ColumnAlign->SelectedRowIndex() < 0)
        return;
    g.ColumnAlignmentAt(colSelect->SelectedRowIndex(), Tabulon::Alignments(ColumnAlign->SelectedRowIndex()));
}

void OptionPane::ColumnAlign1_SelectionChanged()
{
    Tabulon& g = TheView();
    const std::shared_ptr<ListColumn> column = editedColumn(g);
    if (!column || ColumnAlign1->SelectedRowIndex() < 0)
        return;
    column->HeadingVerticalAlignment = Tabulon::Alignments(ColumnAlign1->SelectedRowIndex());
    g.Redraw();
}

void OptionPane::ColWrap_SelectionChanged()
{
    Tabulon& g = TheView();
    const std::shared_ptr<ListColumn> column = editedColumn(g);
    const int row = ColWrap->SelectedRowIndex();
    if (!column || row == qint64(column->TextWrapMode) + 1 || row < 0)
        return;
    column->TextWrapMode = Tabulon::TextWrapModes(row - 1);
    g.InvalidateAllCells();
}

void OptionPane::ColHeadingFont_SelectionChanged()
{
    Tabulon& g = TheView();
    const std::shared_ptr<ListColumn> column = editedColumn(g);
    if (!column)
        return;
    const QString font = ColHeadingFont->SelectedRowValue();
    if (sameText(font, QStringLiteral("Default")))
        column->TextFont = QString();
    else if (!sameText(column->TextFont, font))
        column->TextFont = font;
    column->HeadingTextFont = column->TextFont;
    g.Redraw();
}

void OptionPane::ColumnSpan_SelectionChanged()
{
    Tabulon& g = TheView();
    const std::shared_ptr<ListColumn> column = editedColumn(g);
    if (!column || ColumnSpan->SelectedRowIndex() < 0)
        return;
    column->DefaultColumnSpan = ColumnSpan->SelectedRowIndex() + 1;
    g.InvalidateAllCells();
}

void OptionPane::ColumnBold_ValueChanged()
{
    Tabulon& g = TheView();
    const std::shared_ptr<ListColumn> column = editedColumn(g);
    if (!column)
        return;
    column->HeadingTextBold = ColumnBold->Value();
    column->TextBold = ColumnBold->Value();
    g.Redraw();
}

void OptionPane::ColumnItalic_ValueChanged()
{
    Tabulon& g = TheView();
    const std::shared_ptr<ListColumn> column = editedColumn(g);
    if (!column)
        return;
    column->HeadingTextItalic = ColumnItalic->Value();
    column->TextItalic = ColumnItalic->Value();
    g.Redraw();
}

void OptionPane::ColumnCheckAll_ValueChanged()
{
    Tabulon& g = TheView();
    if (editedColumn(g))
        g.ColumnHasCheckAllCheckBoxAt(colSelect->SelectedRowIndex(), ColumnCheckAll->Value());
}

void OptionPane::ColumnResizable_ValueChanged()
{
    Tabulon& g = TheView();
    if (editedColumn(g))
        g.ColumnIsResizableAt(colSelect->SelectedRowIndex(), ColumnResizable->Value());
}

void OptionPane::ColumnSortable_ValueChanged()
{
    Tabulon& g = TheView();
    if (editedColumn(g)) {
        g.ColumnSortTypeAt(colSelect->SelectedRowIndex(),
            ColumnSortable->Value() ? Tabulon::SortTypes::Sortable : Tabulon::SortTypes::NotSortable);
    }
}

void OptionPane::ColumnAutoWidth_ValueChanged()
{
    Tabulon& g = TheView();
    const std::shared_ptr<ListColumn> column = editedColumn(g);
    if (!column)
        return;
    column->AutoExpandWidth = ColumnAutoWidth->Value();
    g.Redraw();
}

void OptionPane::ColAlignOffset_ValueChanged()
{
    Tabulon& g = TheView();
    if (editedColumn(g))
        g.ColumnAlignmentOffsetAt(colSelect->SelectedRowIndex(), ColAlignOffset->Value());
}

void OptionPane::ColFormat_TextChanged()
{
    Tabulon& g = TheView();
    if (!editedColumn(g))
        return;
    const int c = colSelect->SelectedRowIndex();
    if (!sameText(g.ColumnFormatStringAt(c), ColFormat->Text()))
        g.ColumnFormatStringAt(c, ColFormat->Text());
}

void OptionPane::ColMinWidth_TextChanged()
{
    const std::shared_ptr<ListColumn> column = editedColumn(TheView());
    if (column && !sameText(column->MinWidthExpression, ColMinWidth->Text()))
        column->MinWidthExpression = ColMinWidth->Text();
}

void OptionPane::ColMaxWidth_TextChanged()
{
    const std::shared_ptr<ListColumn> column = editedColumn(TheView());
    if (column && !sameText(column->MaxWidthExpression, ColMaxWidth->Text()))
        column->MaxWidthExpression = ColMaxWidth->Text();
}

void OptionPane::ColHelpTag_TextChanged()
{
    const std::shared_ptr<ListColumn> column = editedColumn(TheView());
    if (column && !sameText(column->HeadingHelpTag, ColHelpTag->Text()))
        column->HeadingHelpTag = ColHelpTag->Text();
}
