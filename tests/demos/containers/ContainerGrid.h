// A shown window (no wider than the offscreen screen, which takes no clicks beyond it) with a grid whose
// columns 1 ... 8 take one container class each as their template, over rows of 35 pixels, with the messages
// and CellTextChanged events recorded: cells are clicked with QTest, so containers go live over the cell
// clicked and leave their cells as a user makes them.
#pragma once

#include "CompoundContainers.h"
#include "DesktopWindow.h"
#include "ListColumn.h"
#include "MessageBox.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "Timer.h"
#include "ValueContainers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace ContainerColumns {
enum : int { Plain = 0, Text, Combo, Slider, Buttons, TextArea, Popup, TextField, Radio, Count };
}

class ContainerGrid {
public:
    ContainerGrid()
    {
        previousSink = setMessageBoxSink([this](const QString& message) { messages << message; });
        window.Width(800);
        window.Height(600);
        grid = new TarvoTabulon::Tabulon(&window);
        grid->setGeometry(0, 0, 800, 600);
        grid->LazyRendering(false);
        grid->ColumnCount(ContainerColumns::Count);
        grid->DefaultRowHeight(35);
        grid->HasHeader(false);
        grid->ColumnWidths(QStringLiteral("40,100,120,90,140,60,80,70,100"));
        using namespace ContainerColumns;
        templates
            = { nullptr, new TextContainer, new ComboContainer, new SliderContainer, new ButtonContainer,
                  new TextAreaContainer, new PopupContainer, new TextFieldContainer, new RadioContainer };
        for (int c = 1; c < Count; ++c) {
            templates[c]->setParent(&window);
            templates[c]->hide();
            grid->ColumnAttributesAt(c)->CellContainer = templates[c];
        }
        for (int r = 0; r < 60; ++r)
            grid->AddRow(QStringLiteral("row %1").arg(r));
        grid->CellTextChanged
            = [this](int row, int column) { changes << QStringLiteral("%1,%2").arg(row).arg(column); };
        window.Show();
        processEventsUntil([this] { return grid->isOpen; });
        settle();
    }
    ~ContainerGrid()
    {
        // A container still live leaves its cell as the window closes, after the lists below are gone.
        grid->CellTextChanged = nullptr;
        setMessageBoxSink(std::move(previousSink));
    }

    void settle(int milliseconds = 30)
    {
        for (int i = 0; i < 3; ++i) {
            clock.advance(milliseconds);
            QCoreApplication::processEvents();
        }
    }
    QPoint centre(int row, int column)
    {
        return grid->CalculateViewRectForCellAt(row, column).toQRectF().center().toPoint();
    }
    // A click on the cell: the column's container goes live there.
    void click(int row, int column)
    {
        QTest::mouseClick(grid, Qt::LeftButton, {}, centre(row, column));
        settle();
    }
    // A click at (x, y) inside the cell: the container goes live and the click reaches its control there.
    void clickAt(int row, int column, int x, int y)
    {
        const QRect cell = grid->CalculateViewRectForCellAt(row, column).toQRectF().toRect();
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.topLeft() + QPoint(x, y));
        settle();
    }
    // The cell's container made live without a click.
    void activate(int row, int column)
    {
        grid->ActivateCell(row, column, true);
        settle();
    }
    // A click on a plain cell: a live container leaves its cell.
    void leave(int row = 0) { click(row, ContainerColumns::Plain); }
    template <typename T> T* live(int column)
    {
        return static_cast<T*>(grid->liveContainerOf(templates[size_t(column)]).data());
    }

    FakeClock clock;
    DesktopWindow window;
    TarvoTabulon::Tabulon* grid = nullptr;
    std::vector<QPointer<TarvoTabulon::CellContainer>> templates;
    QStringList messages;
    QStringList changes;
    MessageBoxSink previousSink;
};
