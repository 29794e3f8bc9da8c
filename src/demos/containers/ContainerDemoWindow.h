// ContainerDemoWindow ("More Examples"): cell containers at work. Its grid gives each of its seven columns
// a container class as the template of its cells, over 101 expandable rows; expanding a row adds a row
// with a details container over four columns, a row with radio buttons over two, and an "Embedded
// Tabulon" row, which expands to a row with a grid nested in a cell. Collapsing removes the children, and
// the next expansion makes them anew. A read-only text explains cell containers; three buttons colour
// every cell at random ("Set BGColors"), print the grid and save it as PDF through the shared print and
// PDF windows. Its one instance: sharedWindow<ContainerDemoWindow>().
//
// The window follows the application's appearance: its explanation is dark on a dark palette, as the
// grid is.
#pragma once

#include "DesktopWindow.h"

#include <functional>

class DesktopButton;
class DesktopTabPanel;
class DesktopTextArea;
namespace TarvoTabulon {
class Tabulon;
}

class ContainerDemoWindow : public DesktopWindow {
    Q_OBJECT
public:
    ContainerDemoWindow();
    ~ContainerDemoWindow() override;

    // The help text of TextArea3, paragraphs separated by empty lines, lines by carriage returns.
    static QString helpText();

    DesktopTabPanel* TabPanel1 = nullptr;
    DesktopTextArea* TextArea3 = nullptr;
    TarvoTabulon::Tabulon* Tabulon2 = nullptr;
    DesktopButton* PushButton17 = nullptr; // "Set BGColors"
    DesktopButton* PushButton15 = nullptr; // "Print"
    DesktopButton* PushButton16 = nullptr; // "Save PDF"

    // Uniform on [0, 1): the values of the sample cells and the hues of "Set BGColors". Tests set a
    // seeded source before the window opens.
    std::function<double()> random;

    void Tabulon2_Opening();
    void Tabulon2_RowExpanded(int row);
    void PushButton17_Pressed();
    void PushButton15_Pressed();
    void PushButton16_Pressed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void layOutGrid();
    void followAppearance();
};
