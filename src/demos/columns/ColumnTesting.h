// ColumnTesting: a playground for the grid's column sizing. One grid of five columns whose first three
// rows are check boxes switching each column's AutoResizable, UserResizable and Hidden, and whose rows 3
// and 4 show each column's width in pixels and its width expression. Under it: the width list with
// three presets and "Set Widths", the minimum-width list with two presets, the two resizing-mode
// popups, the overflow, underflow and zoom boxes, a zoom slider, and a bold red label warning of a
// combination the grid does not support. The window rejects nothing: every choice goes to the grid.
// Its one instance: sharedWindow<ColumnTesting>().
#pragma once

#include "DesktopWindow.h"

class DesktopButton;
class DesktopCheckBox;
class DesktopLabel;
class DesktopPopupMenu;
class DesktopSlider;
class DesktopTextArea;
class DesktopTextField;
class Graphics;
namespace TarvoTabulon {
class Tabulon;
}

class ColumnTesting : public DesktopWindow {
    Q_OBJECT
public:
    ColumnTesting();
    ~ColumnTesting() override;

    // The warning for the modes chosen in the two popups (their row indexes: user resizing 0 Share, 1
    // Push; resizing 0 None, 1 Distributed, 2 LeftToRight, 3 RightToLeft), the underflow box and the
    // grid's width list: the last of three that holds, or empty.
    static QString settingsWarning(
        int userResizingIndex, int resizingIndex, bool allowsUnderflow, const QString& columnWidths);

    TarvoTabulon::Tabulon* Tabulon1 = nullptr;
    DesktopButton* PushButton1 = nullptr;
    DesktopButton* PushButton2 = nullptr;
    DesktopButton* PushButton3 = nullptr;
    DesktopTextField* TextField1 = nullptr;
    DesktopTextField* TextField2 = nullptr;
    DesktopLabel* Label1 = nullptr;
    DesktopLabel* Label2 = nullptr;
    DesktopCheckBox* OverflowCheckBox = nullptr;
    DesktopPopupMenu* ResizingStylePopupMenu = nullptr;
    DesktopLabel* Label3 = nullptr;
    DesktopButton* PushButton4 = nullptr;
    DesktopButton* PushButton5 = nullptr;
    DesktopLabel* Label4 = nullptr;
    DesktopPopupMenu* UserResizingStylePopupMenu = nullptr;
    DesktopTextArea* TextArea1 = nullptr;
    DesktopCheckBox* UnderflowCheckBox = nullptr;
    DesktopLabel* Label5 = nullptr;
    DesktopButton* PushButton6 = nullptr;
    DesktopCheckBox* ZoomResizeCheckbox = nullptr;
    DesktopCheckBox* mZoomScalesColumnWidthsCheckBox1 = nullptr;
    DesktopLabel* Label6 = nullptr;
    DesktopLabel* Label7 = nullptr;
    DesktopSlider* Slider1 = nullptr;

private:
    void CreateGrid();
    void CreateControls();
    void CheckSettings();

    void Tabulon1_Opening();
    void Tabulon1_CellAction(int row, int column);
    bool Tabulon1_PaintCellText(Graphics& g, int row, int column, double& x, int y);
    void Tabulon1_Resized();
    void TextField2_Opening();
    void TextField2_TextChanged();
    void PushButton6_Pressed();
    void Slider1_ValueChanged();
};
