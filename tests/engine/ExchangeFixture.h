// Shared by the tests of copy, cut and paste: the clipboard as the tests set and read it, and the
// default locale for the length of a scope.
#pragma once

#include "Clipboard.h"
#include "ModelFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

// The clipboard's text alone: another program copied it.
inline void setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
inline QString clipboardText()
{
    return Clipboard().Text();
}

struct LocaleScope {
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous); }
    QLocale previous;
};

// A grid of rows x columns as ModelGrid makes it, multiple selection, the clipboard empty.
struct ExchangeGrid : ModelGrid {
    explicit ExchangeGrid(int rows = 6, int columns = 3)
        : ModelGrid(rows, columns)
    {
        g.settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
        QGuiApplication::clipboard()->clear();
    }
    void selectRows(std::initializer_list<int> rows)
    {
        for (const int row : rows)
            g.iSelected(row, true);
    }
    void selectCells(std::initializer_list<std::pair<int, int>> cells)
    {
        g.iCellSelectionMode(true);
        for (const auto& [row, column] : cells)
            g.iSelected(row, column, true);
    }
    QStringList column(int c)
    {
        QStringList texts;
        for (int r = 0; r < ds().Count(); ++r)
            texts << ds().CellText(r, c);
        return texts;
    }
};
