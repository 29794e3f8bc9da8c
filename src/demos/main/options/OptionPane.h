// The main demonstration's options panel: 57 controls with which the user changes the settings of the
// window's grid while it runs. It keeps no setting of its own: every handler reads its control and the
// grid when its event arrives and acts at once on the grid TheView answers. Handlers are attached after
// a control's start values, so building the panel changes nothing on the grid. A value set from code
// raises the control's event as a user's change does; while the column editor loads a column into its
// controls, the column controls' handlers write nothing back.
//
// Files (options/):
//   OptionPane.cpp        building the controls in their order, TheView, the column list
//   PaintOptions.cpp      the painting and picture switches
//   ViewOptions.cpp       lock menus, sliders, custom scrollers, CompareRows, the tool-window buttons
//   CustomData.cpp        the on-demand data source and its switch
//   ColumnEditor.cpp      the settings of the column chosen in colSelect
//   ColumnTypeOption.cpp  the cell type of that column
#pragma once

#include "DesktopWindow.h"

class DesktopButton;
class DesktopCheckBox;
class DesktopGroupBox;
class DesktopLabel;
class DesktopPopupMenu;
class DesktopSlider;
class DesktopTextField;
namespace TarvoTabulon {
class ListColumn;
class Tabulon;
}

class OptionPane : public DesktopContainer {
    Q_OBJECT
public:
    explicit OptionPane(QWidget* parent = nullptr);
    ~OptionPane() override;

    // The grid of the main demonstration window that holds the panel, looked up afresh on every call.
    // Fails with an IllegalCastException in another window and a NilObjectException in none.
    TarvoTabulon::Tabulon& TheView();
    // Brings colSelect in step with the grid's headings (at most the first 20 columns); a list that is
    // in step keeps its selection.
    void UpdateColumnList();

    // The controls, in creation order.
    DesktopLabel* Label31 = nullptr;
    DesktopCheckBox* CellPictures = nullptr;
    DesktopCheckBox* backdropimgcheck = nullptr;
    DesktopCheckBox* BackgroundPatternCheck = nullptr;
    DesktopCheckBox* HeadingTextPaintCheckBox = nullptr;
    DesktopCheckBox* GridlinePaintCheckBox = nullptr;
    DesktopCheckBox* OverlayPaintCheckBox = nullptr;
    DesktopCheckBox* HeadingBGPaintCheckBox = nullptr;
    DesktopGroupBox* ColAlign = nullptr;
    DesktopLabel* Label11 = nullptr;
    DesktopLabel* Label9 = nullptr;
    DesktopLabel* Label8 = nullptr;
    DesktopTextField* ColFormat = nullptr;
    DesktopTextField* ColMinWidth = nullptr;
    DesktopPopupMenu* ColType = nullptr;
    DesktopPopupMenu* ColumnAlign = nullptr;
    DesktopPopupMenu* colSelect = nullptr;
    DesktopLabel* Label27 = nullptr;
    DesktopPopupMenu* ColWrap = nullptr;
    DesktopLabel* Label28 = nullptr;
    DesktopPopupMenu* ColHeadingFont = nullptr;
    DesktopCheckBox* ColumnBold = nullptr;
    DesktopCheckBox* ColumnItalic = nullptr;
    DesktopLabel* Label10 = nullptr;
    DesktopPopupMenu* ColumnAlign1 = nullptr;
    DesktopTextField* ColHelpTag = nullptr;
    DesktopLabel* Label20 = nullptr;
    DesktopSlider* ColAlignOffset = nullptr;
    DesktopCheckBox* ColumnCheckAll = nullptr;
    DesktopCheckBox* ColumnResizable = nullptr;
    DesktopLabel* Label42 = nullptr;
    DesktopPopupMenu* ColumnSpan = nullptr;
    DesktopCheckBox* ColumnSortable = nullptr;
    DesktopCheckBox* ColumnAutoWidth = nullptr;
    DesktopTextField* ColMaxWidth = nullptr;
    DesktopCheckBox* cellBGPaintCheckBox = nullptr;
    DesktopCheckBox* cellTextPaintCheckBox = nullptr;
    DesktopCheckBox* RowPicturesCheckbox = nullptr;
    DesktopCheckBox* onDemandCheckbox = nullptr;
    DesktopPopupMenu* LockMenu = nullptr;
    DesktopLabel* Label19 = nullptr;
    DesktopCheckBox* CompareRows = nullptr;
    DesktopSlider* ColumnCountMenu = nullptr;
    DesktopLabel* Label25 = nullptr;
    DesktopLabel* Label36 = nullptr;
    DesktopPopupMenu* LockMenu1 = nullptr;
    DesktopLabel* Label2 = nullptr;
    DesktopLabel* Label3 = nullptr;
    DesktopButton* PushButton25 = nullptr;
    DesktopButton* PushButton26 = nullptr;
    DesktopSlider* ZoomSlider = nullptr;
    DesktopButton* PushButton27 = nullptr;
    DesktopSlider* SelectedRowsHeight = nullptr;
    DesktopLabel* Label26 = nullptr;
    DesktopCheckBox* customScrollersCheck = nullptr;
    DesktopLabel* Label37 = nullptr;
    DesktopPopupMenu* LockMenu2 = nullptr;

    // The column list (OptionPane.cpp).
    void colSelect_MouseEnter();
    void colSelect_Opening();
    void Event_Opening();

    // Painting and pictures (PaintOptions.cpp).
    void CellPictures_ValueChanged();
    void backdropimgcheck_ValueChanged();
    void BackgroundPatternCheck_ValueChanged();
    void GridlinePaintCheckBox_ValueChanged();
    void cellBGPaintCheckBox_ValueChanged();
    void cellTextPaintCheckBox_ValueChanged();
    void RowPicturesCheckbox_ValueChanged();

    // The view and the tool windows (ViewOptions.cpp).
    void LockMenu_MouseEnter();
    void LockMenu_SelectionChanged();
    void LockMenu1_MouseEnter();
    void LockMenu1_SelectionChanged();
    void LockMenu2_MouseEnter();
    void LockMenu2_SelectionChanged();
    void CompareRows_ValueChanged();
    void ColumnCountMenu_ValueChanged();
    void ZoomSlider_ValueChanged();
    void SelectedRowsHeight_ValueChanged();
    void customScrollersCheck_ValueChanged();
    void PushButton25_Pressed();
    void PushButton26_Pressed();
    void PushButton27_Pressed();

    // The on-demand data source (CustomData.cpp).
    void onDemandCheckbox_ValueChanged();

    // The column editor (ColumnEditor.cpp).
    void colSelect_SelectionChanged();
    void ColumnAlign_Opening();
    void ColHeadingFont_Opening();
    bool ColumnAlign_MouseDown();
    bool ColumnAlign1_MouseDown();
    void ColumnAlign_SelectionChanged();
    void ColumnAlign1_SelectionChanged();
    void ColWrap_SelectionChanged();
    void ColHeadingFont_SelectionChanged();
    void ColumnSpan_SelectionChanged();
    void ColumnBold_ValueChanged();
    void ColumnItalic_ValueChanged();
    void ColumnCheckAll_ValueChanged();
    void ColumnResizable_ValueChanged();
    void ColumnSortable_ValueChanged();
    void ColumnAutoWidth_ValueChanged();
    void ColAlignOffset_ValueChanged();
    void ColFormat_TextChanged();
    void ColMinWidth_TextChanged();
    void ColMaxWidth_TextChanged();
    void ColHelpTag_TextChanged();

    // The column's cell type (ColumnTypeOption.cpp).
    void ColType_Opening();
    void ColType_SelectionChanged();
    bool ColType_MouseDown();

private:
    void _Layout();
    void _CreateControls0();
    void _CreateControls1();
    // The live record of the column colSelect names; null while it names no column of the grid, and
    // while a column is being loaded.
    std::shared_ptr<TarvoTabulon::ListColumn> editedColumn(TarvoTabulon::Tabulon& g) const;

    // Set while colSelect_SelectionChanged shows a column's settings in the column controls.
    bool mLoadingColumn = false;
};

// A random number in [0, 1), for the panel's random fills.
double randomUnit();
