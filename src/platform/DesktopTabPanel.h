// The framework's tab panel: a row of tabs over panels, one shown at a time, over a QTabBar. Controls are
// made on a panel (a child of panel(index)) and placed, like every control, in the coordinates of the
// enclosing window or container (DesktopUIControl.h).
//
//   AddPanel(caption), PanelCount
//   SelectedPanelIndex   the panel shown; a click on a tab shows its panel
#pragma once

#include "TextStyledControl.h"

#include <vector>

class QTabBar;

class DesktopTabPanel : public TextStyledControl {
    Q_OBJECT
public:
    explicit DesktopTabPanel(QWidget* parent = nullptr);
    ~DesktopTabPanel() override;

    void AddPanel(const QString& caption);
    int PanelCount() const { return int(mPanels.size()); }
    int SelectedPanelIndex() const;
    void SelectedPanelIndex(int index);
    // The widget that holds panel index's controls.
    QWidget* panel(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect panelRect() const;
    void showSelected();

    QTabBar* mTabs;
    std::vector<QWidget*> mPanels;
};
