// A grid of a million rows in a window: the program that the README's "Embedding the grid" shows.
#include "Tabulon.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* grid = new TarvoTabulon::Tabulon;
    window.setCentralWidget(grid);
    grid->HasHeading(true); // a new grid shows no heading
    grid->AddColumn("Row", "row");
    grid->AddColumn("Square", "square");
    for (int i = 0; i < 1000000; ++i)
        grid->AddRow(QString::number(i), QString::number(qint64(i) * i));
    window.resize(480, 640);
    window.show();

    // The tests start the program with --snapshot <file>: it draws its window there and ends.
    if (app.arguments().size() == 3 && app.arguments().at(1) == "--snapshot")
        QTimer::singleShot(500, [&] { app.exit(window.grab().save(app.arguments().at(2)) ? 0 : 1); });
    return app.exec();
}
