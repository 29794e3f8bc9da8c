// The launcher: the application's first window and the way into every demonstration. Its grid lists the
// ten demonstrations, two rows each: a title row (45 points) whose first cell holds the screenshot and
// spans both rows, and a description row (150 points). Hovering a demonstration lights up its four
// cells; a press anywhere on it shows that demonstration's window (AppWindows.h) and never selects,
// edits or drags. The check box below switches the whole application between dark and light. Closing
// the launcher quits the application. The window exists once (sharedWindow); it keeps nothing of its
// own: the demonstration of a row is floor(row / 2).
#pragma once

#include "DemoImages.h"
#include "DesktopWindow.h"

#include <array>

class DesktopCheckBox;
namespace TarvoTabulon {
class Tabulon;
}

class DemoMenuWindow : public DesktopWindow {
    Q_OBJECT
public:
    DemoMenuWindow();
    ~DemoMenuWindow() override;

    // The titles (line 2k) and descriptions (line 2k + 1) of the demonstrations, separated by line feeds.
    static const QString kDemonstrations;
    // The screenshots of the demonstrations in their order; the tenth has none.
    static constexpr std::array<DemoImages::Id, 9> kScreenshots { DemoImages::Id::MainSS,
        DemoImages::Id::StylesSS, DemoImages::Id::ContainerSS, DemoImages::Id::ResizingSS,
        DemoImages::Id::DatabaseSS, DemoImages::Id::ComparisonSS, DemoImages::Id::ContactsIMG,
        DemoImages::Id::DndSS, DemoImages::Id::FilebrowserSS };

    TarvoTabulon::Tabulon* const Tabulon1;
    DesktopCheckBox* const CheckBox1;

    void Tabulon1_Opening();
    void Tabulon1_ThemeChanged();
    void Tabulon1_CellMouseEnter(int row, int column);
    void Tabulon1_CellMouseExit(int row, int column);
    bool Tabulon1_CellPressed(int row, int column, int x, int y);
    void CheckBox1_ValueChanged();
    bool Event_CancelClosing(bool appQuitting);

private:
    void layOutGrid();
};
