// PathCanvas: a folder and its ancestors as a row of overlapping rounded labels, outermost on the left.
// The label under the pointer is highlighted and drawn whole on top; a press while a label is
// highlighted raises Action with its folder. Labels that do not fit are pushed together so that the last
// one ends at the right edge.
//
//   Root        the folder shown; assigning rebuilds Path and asks for a repaint
//   Action      raised with the highlighted label's folder on a mouse press
// The rectangles of the last paint serve the hit test; a highlight left beyond a shorter path counts as
// none.
#pragma once

#include "DesktopCanvas.h"
#include <QRectF>

#include <memory>
#include <vector>

class FolderItem;

// The label rectangles for names measured at widths, in a bar width x height: each label is its name's
// width + 20 wide and starts 10 before the end of the previous one, unless the ramp from 0 to (width -
// lastWidth) is smaller, so that a path too long for the bar ends at its right edge.
std::vector<QRectF> computePathLabelRects(const std::vector<double>& nameWidths, int width, int height);
// The label under the point: the highlighted one while the point stays inside it, else the last
// (topmost) rectangle holding it; -1 for none. A hover index outside rects counts as none.
int locatePathLabel(const std::vector<QRectF>& rects, int hover, double x, double y);

class PathCanvas : public DesktopCanvas {
    Q_OBJECT
public:
    explicit PathCanvas(QWidget* parent = nullptr);
    ~PathCanvas() override;

    std::shared_ptr<FolderItem> Root() const { return mRoot; }
    void Root(const std::shared_ptr<FolderItem>& folder);

    Event<void(const std::shared_ptr<FolderItem>& folder)> Action;

    // For tests: the chain shown, the label rectangles of the last paint, the highlighted index.
    const std::vector<std::shared_ptr<FolderItem>>& path() const { return Path; }
    const std::vector<QRectF>& labelRects() const { return rects; }
    int hoverItem() const { return HoverItem; }

private:
    void paintLabels(Graphics& g);
    bool mouseDown();
    void mouseMove(double x, double y);
    void mouseExit();
    // HoverItem when it names a label of the path and of the last paint, else -1.
    int validHover() const;

    std::shared_ptr<FolderItem> mRoot;
    std::vector<std::shared_ptr<FolderItem>> Path;
    std::vector<QRectF> rects;
    int HoverItem = -1;
};
