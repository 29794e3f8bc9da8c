// The grid's control-level events: mouse, keys, focus and activation, the contextual-menu request,
// the magnify gesture, scrolling past an edge, paging, changes of scale, theme, scrollability and
// content size, column reordering and sorting, the check-all box, the sort indicator, the data-source
// request and the selection change. Each handler logs its event and gives the neutral answer, leaving
// every by-reference argument as it came, so that the grid behaves the same with a log or without one.
// AdjustScrollerBounds and FocusReceived are bound but empty.
#include "DemoWindow.h"

#include <QString>

namespace {
// The code point of the text's first character; 0 for an empty text, which a key with no name gives.
char32_t firstCharacterCode(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(0), text.at(1));
    return text.at(0).unicode();
}
} // namespace

void DemoWindow::Tabulon1_Activated()
{
    logEvent("Activated", "", "");
}

void DemoWindow::Tabulon1_AdjustScrollerBounds(Rect& bounds)
{
    Q_UNUSED(bounds);
}

void DemoWindow::Tabulon1_BackingScaleChanged(double scale)
{
    logEvent("BackingScaleChanged", "Scale", scale);
}

bool DemoWindow::Tabulon1_CheckAllChecked(
    int column, TarvoTabulon::TabulonEnumerations::CheckboxStates& state)
{
    logEvent("CheckAllChecked", "Column", column, "NewValue", qint64(state));
    return false;
}

void DemoWindow::Tabulon1_ColumnReorder(int oldIndex, int newIndex)
{
    logEvent("ColumnReorder", "OldIndex", oldIndex, "newindex", newIndex);
}

bool DemoWindow::Tabulon1_ColumnSorted(int column)
{
    logEvent("ColumnSorted", "Column", column);
    return false;
}

bool DemoWindow::Tabulon1_ConstructContextualMenu(const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    Q_UNUSED(base);
    logEvent("ConstructContextualMenu", "X", x, "Y", y);
    return false;
}

void DemoWindow::Tabulon1_DoublePressed(int x, int y)
{
    logEvent("DoublePressed", "X", x, "Y", y);
}

void DemoWindow::Tabulon1_FocusReceived()
{
}

std::shared_ptr<tbDataSource> DemoWindow::Tabulon1_getDataSource()
{
    logEvent("getDataSource");
    return nullptr;
}

bool DemoWindow::Tabulon1_KeyDown(const QString& key)
{
    logEvent("KeyDown", "Key", key, "asc", firstCharacterCode(key));
    return false;
}

bool DemoWindow::Tabulon1_Magnify(double magnification, double x, double y)
{
    Q_UNUSED(magnification);
    Q_UNUSED(x);
    Q_UNUSED(y);
    logEvent("Magnify");
    return false;
}

bool DemoWindow::Tabulon1_MouseDown(int x, int y)
{
    logEvent("MouseDown", "X", x, "Y", y);
    return false;
}

void DemoWindow::Tabulon1_MouseDrag(int x, int y)
{
    logEvent("MouseDrag", "X", x, "Y", y);
}

void DemoWindow::Tabulon1_MouseEnter()
{
    logEvent("MouseEnter");
}

void DemoWindow::Tabulon1_MouseUp(int x, int y)
{
    logEvent("MouseUp", "X", x, "Y", y);
}

bool DemoWindow::Tabulon1_MouseWheel(int x, int y, double& deltaX, double& deltaY)
{
    Q_UNUSED(deltaX);
    Q_UNUSED(deltaY);
    logEvent("MouseWheel", "X", x, "Y", y);
    return false;
}

bool DemoWindow::Tabulon1_PageDown(Rect& target)
{
    Q_UNUSED(target);
    logEvent("PageDown");
    return false;
}

bool DemoWindow::Tabulon1_PageLeft(Rect& target)
{
    Q_UNUSED(target);
    logEvent("PageLeft");
    return false;
}

bool DemoWindow::Tabulon1_PageRight(Rect& target)
{
    Q_UNUSED(target);
    logEvent("PageRight");
    return false;
}

bool DemoWindow::Tabulon1_PageUp(Rect& target)
{
    Q_UNUSED(target);
    logEvent("PageUp");
    return false;
}

bool DemoWindow::Tabulon1_PaintSortIndicator(Graphics& g, Rect& bounds, int column, bool& ascending)
{
    Q_UNUSED(g);
    Q_UNUSED(bounds);
    logEvent("PaintSortIndicator", "Column", column, "Ascending", ascending);
    return false;
}

void DemoWindow::Tabulon1_Resizing()
{
    logEvent("Resizing");
}

void DemoWindow::Tabulon1_ScaleFactorChanged()
{
    logEvent("ScaleFactorChanged");
}

void DemoWindow::Tabulon1_ScrollabilityChanged(bool vertical, bool horizontal)
{
    Q_UNUSED(vertical);
    Q_UNUSED(horizontal);
    logEvent("ScrollabilityChanged");
}

void DemoWindow::Tabulon1_ScrollingLayerSizeChanged()
{
    logEvent("ScrollingLayerSizeChanged", "", "");
}

void DemoWindow::Tabulon1_ScrollPastX(bool leftBound)
{
    logEvent("ScrollPastX", "LeftBound:", leftBound);
}

void DemoWindow::Tabulon1_ScrollPastY(bool topBound)
{
    logEvent("ScrollPastY", "TopBound:", topBound);
}

void DemoWindow::Tabulon1_SelectionChanged()
{
    logEvent("SelectionChanged");
}

void DemoWindow::Tabulon1_ThemeChanged()
{
    logEvent("ThemeChanged");
}
