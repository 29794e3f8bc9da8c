// DragNDrop: two one-column grids side by side whose cells are dragged from one to the other (or within
// one), and a "Multiselect" box that switches both between single and multiple selection. The dragging
// and dropping is the grids' own; the window says yes to every drag. Its one instance:
// sharedWindow<DragNDrop>().
#pragma once

#include "DesktopWindow.h"

class DesktopCheckBox;
namespace TarvoTabulon {
class Tabulon;
}

class DragNDrop : public DesktopWindow {
    Q_OBJECT
public:
    DragNDrop();
    ~DragNDrop() override;

    TarvoTabulon::Tabulon* Tabulon1 = nullptr;
    TarvoTabulon::Tabulon* Tabulon2 = nullptr;
    DesktopCheckBox* CheckBox1 = nullptr;

private:
    void CheckBox1_ValueChanged();
};
