/*
 * Shows a folder's ancestry as clickable labels. Root fills Path and asks for a repaint; painting
 * measures the names and stores rects, which the mouse handlers then search. HoverItem links the
 * two sides: moves set it, painting highlights it and a press acts on it. Path can change before
 * rects does, so the index goes through validHover before it is used on either.
 */
#include "PathCanvas.h"

#include "Color.h"
#include "FolderItem.h"
#include "Graphics.h"

#include <cmath>

namespace {

constexpr double labelPadding = 20; // a label is its name's width plus this
constexpr double labelOverlap = 10; // the next label starts this far before the end of one
constexpr double textInset = 6;
constexpr double fontSize = 10;

struct LabelLook {
    double height;
    double baseline;
};

// One rounded label: a plain one over a faint shadow along its left edge, with a faint outline and grey
// text; a highlighted one outlined in blue, with black text.
void drawLabel(Graphics& g, const LabelLook& look, double x, double width, const QString& name, bool highlighted)
{
    const double arc = look.height / 2;
    if (!highlighted) {
        // The top byte of these colours is transparency: 0x00FFFFFF is solid white, 0xDD000000 a
        // faint black.
        g.DrawingColor(Color(0xAA000000u));
        g.DrawRoundRectangle(x - 1, 0, width, look.height, arc, arc);
    }
    g.DrawingColor(Color(0x00FFFFFFu));
    g.FillRoundRectangle(x, 0, width, look.height, arc, arc);
    g.DrawingColor(Color(highlighted ? 0x880000FFu : 0xDD000000u));
    g.DrawRoundRectangle(x, 0, width, look.height, arc, arc);
    g.DrawingColor(Color(highlighted ? 0x00000000u : 0x44000000u));
    g.DrawText(name, x + textInset, look.baseline);
}

} // namespace

// Three names 60 wide in a bar of 150: lastWidth is 80, the ramp gives 35 and 70, both below the
// natural starts 70 and 105, so the last label spans 70 to 150. In a bar of 400 the ramp gives 160
// and 320, and the natural starts 70 and 140 win.
std::vector<QRectF> computePathLabelRects(const std::vector<double>& nameWidths, int width, int height)
{
    std::vector<QRectF> rects;
    const size_t n = nameWidths.size();
    if (n == 0)
        return rects;
    const int lastWidth = int(nameWidths.back() + labelPadding);
    int x = 0;
    for (size_t k = 0; k < n; ++k) {
        rects.emplace_back(x, 0, nameWidths[k] + labelPadding, height);
        // The ramp only places a label that follows: with one label it would divide by zero.
        if (k + 1 < n) {
            const double ramp = double(k + 1) / double(n - 1) * (width - lastWidth);
            // Adding labelOverlap yields the overlap only because labelPadding is twice as large:
            // the label ends at x + name + 20, and the next starts 10 before that.
            x = int(std::trunc(std::min(x + nameWidths[k] + labelOverlap, ramp)));
        }
    }
    return rects;
}

int locatePathLabel(const std::vector<QRectF>& rects, int hover, double x, double y)
{
    const auto contains = [x, y](const QRectF& r) {
        return x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom();
    };
    // Checked first so that the highlight does not jump where labels overlap: with labels at 0 to
    // 80 and 70 to 150, x = 75 stays on the first if it is highlighted, else goes to the second.
    if (hover >= 0 && hover < int(rects.size()) && contains(rects[hover]))
        return hover;
    for (int k = int(rects.size()) - 1; k >= 0; --k) {
        if (contains(rects[k]))
            return k;
    }
    return -1;
}

PathCanvas::PathCanvas(QWidget* parent)
    : DesktopCanvas(parent)
{
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    Opening.implement([this] { Transparent(true); });
    Paint.implement([this](Graphics& g, const std::vector<Rect>&) { paintLabels(g); });
    MouseDown.implement([this](int, int) { return mouseDown(); });
    MouseMove.implement([this](int x, int y) { mouseMove(x, y); });
    MouseExit.implement([this] { mouseExit(); });
}

PathCanvas::~PathCanvas() = default;

void PathCanvas::Root(const std::shared_ptr<FolderItem>& folder)
{
    mRoot = folder;
    Path.clear();
    // Walks from the folder up, inserting in front, so the outermost ancestor ends at index 0; a
    // null folder leaves Path empty.
    for (std::shared_ptr<FolderItem> item = folder; item; item = item->Parent())
        Path.insert(Path.begin(), item);
    Invalidate();
}

int PathCanvas::validHover() const
{
    // Painting an empty Path returns early and keeps the old rects, so checking rects alone would
    // let a press index past Path's end.
    return HoverItem >= 0 && HoverItem < int(Path.size()) && HoverItem < int(rects.size()) ? HoverItem : -1;
}

void PathCanvas::paintLabels(Graphics& g)
{
    if (Path.empty())
        return;
    g.FontSize(fontSize);
    std::vector<double> widths;
    widths.reserve(Path.size());
    for (const auto& folder : Path)
        widths.push_back(g.TextWidth(folder->Name()));
    rects = computePathLabelRects(widths, Width(), Height());

    const int hover = validHover();
    // Centres the text: with height 22, ascent 9 and text height 12 the baseline is 9 - 6 + 11 =
    // 14, leaving 5 above and below.
    const LabelLook look { double(Height()), g.FontAscent() - g.TextHeight() / 2 + Height() / 2.0 };
    // Ascending order puts later labels on top, which locatePathLabel relies on when it searches
    // from the back.
    for (size_t k = 0; k < Path.size(); ++k) {
        if (int(k) != hover)
            drawLabel(g, look, rects[k].left(), rects[k].width(), Path[k]->Name(), false);
    }
    // The highlighted label whole, on top of the others.
    if (hover >= 0)
        drawLabel(g, look, int(rects[hover].left()), widths[hover] + labelPadding, Path[hover]->Name(), true);
}

bool PathCanvas::mouseDown()
{
    const int hover = validHover();
    if (hover >= 0)
        Action(Path[hover]);
    return false;
}

void PathCanvas::mouseMove(double x, double y)
{
    const int found = locatePathLabel(rects, validHover(), x, y);
    // Compared with the raw HoverItem, so a stale index is replaced too, and moves within one
    // label cause no repaint.
    if (found != HoverItem) {
        HoverItem = found;
        Invalidate();
    }
}

void PathCanvas::mouseExit()
{
    HoverItem = -1;
    Invalidate();
}

#include "moc_PathCanvas.cpp"
