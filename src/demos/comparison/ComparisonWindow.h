// ComparisonWindow: the framework's list box, a grid and the platform's table view side by side, each
// with buttons that fill it with rows of the same shape: the list box and the grid one row at a time
// (1,001 or 100,001 rows), the grid also as 5,000,000 rows whose cells are written as they are drawn,
// the table view by growing the count its handler reports. Its one instance:
// sharedWindow<ComparisonWindow>() (SharedWindow.h).
#pragma once

#include "DesktopWindow.h"

#include <functional>

class DesktopButton;
class DesktopCheckBox;
class DesktopLabel;
class DesktopListBox;
class DesktopTextArea;
class NSTableView;
namespace TarvoTabulon {
class TabulonDefaultStyle;
}

class ComparisonWindow : public DesktopWindow {
    Q_OBJECT
public:
    ComparisonWindow();
    ~ComparisonWindow() override;

    // True while the grid's cells are written as its rows are drawn.
    bool isondemand = false;
    // The rows the table view reports; it only grows.
    qint64 NSTableCount = 1;
    // Where the fills' random numbers come from: 0 <= r < 1.
    std::function<double()> random;
    // The rows that "X5,000,000(on demand)" gives the grid; tests make it smaller.
    int onDemandRows = 5000000;

    TarvoTabulon::TabulonDefaultStyle* Tabulon1 = nullptr;
    DesktopListBox* Listbox1 = nullptr;
    DesktopButton* PushButton2 = nullptr;
    DesktopButton* PushButton3 = nullptr;
    DesktopButton* PushButton4 = nullptr;
    NSTableView* NSTableView1 = nullptr;
    DesktopButton* PushButton5 = nullptr;
    DesktopButton* PushButton6 = nullptr;
    DesktopLabel* Label2 = nullptr;
    DesktopLabel* Label3 = nullptr;
    DesktopTextArea* TextArea1 = nullptr;
    DesktopButton* PushButton1 = nullptr;
    DesktopButton* PushButton7 = nullptr;
    DesktopButton* PushButton8 = nullptr;
    DesktopButton* PushButton9 = nullptr;
    DesktopLabel* Label1 = nullptr;
    DesktopCheckBox* cbSnap = nullptr;

private:
    void CreateControls();
    void Event_Opening();
    void Tabulon1_RowWillRender(int row);
    void Tabulon1_Opening();
    void fillGrid(int rows, bool labelByIndex);
    void fillListBox(int rows);
    void growTable(qint64 rows);
};
