// What every cell container of the demonstrations shares: the container's designed settings, its
// controls made from a table of placements (named, placed in the container's coordinates, locked to
// its edges, in tab order), the grid that shows it as the public control, and the vertical centring
// that the compound containers apply when the grid gives them a cell's height.
//
// A container class derives from DemoContainer<ItsClass>, which answers the grid's newInstance with an
// instance made by the class's own constructor.
#pragma once

#include "editing/CellContainer.h"
#include "Color.h"

class DesktopUIControl;
namespace TarvoTabulon {
class Tabulon;
}

// The edges of the container that a control keeps its distance to.
enum LockedEdges : unsigned { LockedLeft = 1, LockedTop = 2, LockedRight = 4, LockedBottom = 8 };

struct ContainerDesign {
    int width;
    int height;
    Color background; // kept, not painted: the grid draws containers without a background of their own
};

struct ControlDesign {
    const char* name;
    int left;
    int top;
    int width;
    int height;
    unsigned locks;
    int tabIndex;
};

class DemoCellContainer : public TarvoTabulon::CellContainer {
public:
    ~DemoCellContainer() override;

    // The grid that shows the container; null before the grid places it.
    TarvoTabulon::Tabulon* view() const;
    // The control's top becomes (the container's height - its height) / 2, truncated toward zero.
    void centreVertically(DesktopUIControl& control);

protected:
    explicit DemoCellContainer(const ContainerDesign& design);

    // A control of that kind inside parent (the container itself when null), as designed.
    template <typename Control> Control* make(const ControlDesign& design, QWidget* parent = nullptr)
    {
        auto* control = new Control(parent ? parent : this);
        place(*control, design);
        return control;
    }

private:
    void place(DesktopUIControl& control, const ControlDesign& design);
};

template <typename Self> class DemoContainer : public DemoCellContainer {
public:
    TarvoTabulon::CellContainer* newInstance() const override { return new Self; }

protected:
    explicit DemoContainer(const ContainerDesign& design)
        : DemoCellContainer(design)
    {
    }
};
