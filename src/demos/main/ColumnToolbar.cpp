// The toolbar's column actions on Tabulon1: adding columns (a hundred, one, or one with random heading
// settings at a random place), and two fields that show and apply the grid's width expressions and its
// columns' display positions as text. Return in a field presses its Set button.
#include "DemoWindow.h"
#include "DesktopButton.h"
#include "DesktopTextField.h"
#include "ListColumn.h"
#include "Tabulon.h"

using TarvoTabulon::ListColumn;
using TarvoTabulon::Tabulon;

namespace {
// Return and line feed apply a field; Enter on the keypad (3) does not.
bool appliesField(const QString& key)
{
    return key == QLatin1String("\r") || key == QLatin1String("\n");
}
} // namespace

void DemoWindow::PushButton11_Pressed()
{
    for (int i = 0; i < 100; ++i) {
        const int n = Tabulon1->ColumnCount();
        Tabulon1->AddColumn(QStringLiteral("100"), QStringLiteral("Col %1").arg(n + 1));
    }
}

void DemoWindow::PushButton3_Pressed()
{
    Tabulon1->AddColumn(QStringLiteral("100"), QStringLiteral("NewCol"));
}

void DemoWindow::PushButton21_Pressed()
{
    auto column = std::make_shared<ListColumn>();
    column->HeadingAlignment = Tabulon::Alignments::Center;
    column->HeadingBGColor(Color::HSV(rnd(), 0.3, 0.3));
    column->HeadingTextColor(Color::HSV(rnd(), 0.2, 1.0));
    column->HeadingFontSize = qint64(rnd() * 10 + 8);
    column->WidthExpression = QString::number(rnd() * 100 + 30, 'g', 15);
    const int position = int(Tabulon1->ColumnCount() * rnd() - 1);
    column->Heading = QStringLiteral("Column %1").arg(position);
    Tabulon1->AddColumn(column, position);
}

void DemoWindow::tfWidths_Opening()
{
    tfWidths->Text(Tabulon1->ColumnWidths());
}

bool DemoWindow::tfWidths_KeyDown(const QString& key)
{
    if (appliesField(key))
        pbWidths->Press();
    return false;
}

void DemoWindow::pbWidthsGet_Pressed()
{
    tfWidths->Text(Tabulon1->ColumnWidths());
}

void DemoWindow::pbWidths_Pressed()
{
    Tabulon& g = *Tabulon1;
    for (int i = 0; i < g.ColumnCount(); ++i) {
        if (const std::shared_ptr<ListColumn> column = g.ColumnAttributesAt(i))
            column->Hidden = false;
    }
    g.ColumnWidths(tfWidths->Text());
}

void DemoWindow::tfIndexes_Opening()
{
    tfIndexes->Text(Tabulon1->ColumnIndexes());
}

bool DemoWindow::tfIndexes_KeyDown(const QString& key)
{
    if (appliesField(key))
        pbIndexes->Press();
    return false;
}

void DemoWindow::pbIndexesGet_Pressed()
{
    tfIndexes->Text(Tabulon1->ColumnIndexes());
}

void DemoWindow::pbIndexes_Pressed()
{
    Tabulon1->ColumnIndexes(tfIndexes->Text());
}
