// FIXME(demos): main — the options panel (OptionScroller hosting OptionPane) is a stand-in: a white panel
// with the boxes the window's handlers read ("onDemand" off and disabled, "CompareRows" off) and a column
// list that follows nothing.
// The panel's own issue replaces this file with the panel and its on-demand data source.
#pragma once

#include "DesktopUIControl.h"

class DesktopCheckBox;
class DesktopPopupMenu;

class OptionPane : public DesktopUIControl {
    Q_OBJECT
public:
    explicit OptionPane(QWidget* parent = nullptr);
    ~OptionPane() override;

    // Brings the pane's column list up to date with the grid.
    void UpdateColumnList() { }

    // On while the grid runs on the on-demand data source.
    DesktopCheckBox* onDemandCheckbox = nullptr;
    // On while the grid sorts by the window's own comparison of rows.
    DesktopCheckBox* CompareRows = nullptr;
    // The columns whose settings the panel shows; the header press selects the pressed one.
    DesktopPopupMenu* colSelect = nullptr;
};

class OptionScroller : public DesktopUIControl {
    Q_OBJECT
public:
    explicit OptionScroller(QWidget* parent = nullptr);
    ~OptionScroller() override;

    OptionPane* OptionPane1() const { return mPane; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    OptionPane* mPane;
};
