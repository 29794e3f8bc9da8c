// TabulonContainer: a whole grid, Tabulon1, inside one cell of an outer grid. The outer cell keeps the
// state of its nested grid in its tag, so that one instance serves every cell in turn: populating
// restores the inner table, zoom, scroll position and selected rows from the tag (a cell never left
// shows a four-row sample table), depopulating writes them back and leaves the inner grid neutral.
//
// The tag is a VariantPair: Left a QVariantHash with "Zoom", "XPos", "YPos" (Doubles) and "SelectedRows"
// (QList<int>), Right the inner table as a QDomDocument (columns and hierarchy, no row pictures). A tag
// of any other shape, one missing a key or one whose document does not load is reported through the
// guard; the cell then shows an empty nested grid and its tag stays as it was.
//
// A drawn container (the grid's copy made into a cell picture) is sized only after it is filled: its
// inner grid is laid out at the new size and the restored scroll position applied again before it is
// drawn, so that no cell shows what the previous cell left in it. Printed, the inner grid draws itself
// as a page.
#pragma once

#include "editing/CellContainer.h"

#include <QPointF>
#include <QPointer>
#include <optional>
#include <vector>

class Graphics;
class Rect;

namespace TarvoTabulon {

class Tabulon;

class TabulonContainer : public CellContainer {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TabulonContainer(QWidget* parent = nullptr);
    ~TabulonContainer() override;

    Tabulon* Tabulon1() const { return mTabulon1; }

    // The saved state of grid as a cell's tag holds it.
    static QVariant savedState(Tabulon& grid);

private:
    bool Event_PopulateValues();
    void Event_DepopulateValues();
    void Event_SetPrintHeight(int& height, int width);
    void Event_Paint(Graphics& g, const std::vector<Rect>& areas);

    // Loads the saved state into Tabulon1; a tag of the wrong shape throws before anything changes.
    void restore(const QVariant& tag);
    void makeSampleTable();
    // The inner grid laid out at its present size, the restored scroll position applied at that size,
    // and its pending drawing done, so that a drawing of it now shows the cell's own table.
    void settleInnerGrid();

    Tabulon* mTabulon1 = nullptr; // a child: lives as long as the container
    // Where the cell's nested grid was scrolled; applied again once the container has its cell's size.
    std::optional<QPointF> mRestoredScroll;
    // The cell's tag could not be restored: leaving the cell must not overwrite it.
    bool mKeepTag = false;
};

} // namespace TarvoTabulon
