// The framework's list box filled one row at a time, as the comparison demo fills it, beside QTableWidget
// filled the same way: the list box's append must cost the same at 10^5 rows as at 10^3.
#include "BenchSupport.h"
#include "DesktopListBox.h"
#include "DesktopWindow.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <memory>

namespace {
// Shown, so that the view follows every row added.
struct ShownListBox {
    ShownListBox()
    {
        window.resize(420, 500);
        list = new DesktopListBox(&window);
        list->Width(415);
        list->Height(486);
        list->ColumnCount(bench::kColumns);
        list->HasHeader(true);
        window.show();
        QCoreApplication::processEvents();
    }
    DesktopWindow window;
    DesktopListBox* list;
};

struct ShownTableWidget {
    ShownTableWidget()
        : table(0, bench::kColumns)
    {
        table.resize(415, 486);
        table.show();
        QCoreApplication::processEvents();
    }
    QTableWidget table;
};

void appendToListBox(benchmark::State& state)
{
    bench::measureFill(
        state, "DesktopListBox", [] { return std::make_unique<ShownListBox>(); },
        [](ShownListBox& shown, const std::vector<QStringList>& rows) {
            for (const QStringList& texts : rows)
                shown.list->AddRow(texts);
            QCoreApplication::processEvents();
        });
}

void appendToTableWidget(benchmark::State& state)
{
    bench::measureFill(
        state, "QTableWidget", [] { return std::make_unique<ShownTableWidget>(); },
        [](ShownTableWidget& shown, const std::vector<QStringList>& rows) {
            for (const QStringList& texts : rows) {
                const int row = shown.table.rowCount();
                shown.table.insertRow(row);
                for (int column = 0; column < texts.size(); ++column)
                    shown.table.setItem(row, column, new QTableWidgetItem(texts[column]));
            }
            QCoreApplication::processEvents();
        });
}
} // namespace

BENCHMARK(appendToListBox)->Arg(1000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(appendToTableWidget)->Arg(1000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::run(argc, argv, { .fusionStyle = true });
}
