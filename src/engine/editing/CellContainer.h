// CellContainer: the base of every container of controls that a grid cell can host. A host derives from
// it, lays out its controls and assigns an instance to a column or a cell. The grid keeps one instance
// of the class living in it (the live container, moved over the cell the user works with) and a second
// one that it fills for each cell it draws and copies into the cell's picture.
//
// The container learns its cell through Row, Column and View, and talks to its subclass through events:
// PopulateValues fills the controls from the cell (True: the grid draws no picture of it there),
// DepopulateValues writes them back, SetPrintHeight tells the height its cell needs when a row is fitted
// to its content (with HasPrintHeight), PrintCellEvent lets it draw its cell on a printed page itself,
// SelectedStateChanged follows the selection look. PrintCellEvent carries the suffix Event because the
// method that raises it is PrintCell.
//
// The grid makes further instances of the class with newInstance: a subclass marks a constructor that
// takes at most a parent widget Q_INVOKABLE, or overrides newInstance.
#pragma once

#include "CellInfo.h"
#include "Color.h"
#include "DesktopWindow.h"
#include "Event.h"

#include <QPointer>

class Graphics;
class tbTabulonInternals;

namespace TarvoTabulon {

class CellContainer : public DesktopContainer {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CellContainer(QWidget* parent = nullptr);
    ~CellContainer() override;

    int Column = -1; // the cell served, -1: none
    int Row = -1;
    bool FillCellHeight = true; // takes the cell's height; False: its own, aligned in the cell
    bool FillCellWidth = true;
    bool HasPrintHeight = false;
    bool isActiveCell = false; // live over its cell for the user
    bool KeepFocus = false;
    bool mLockBottom = false; // the LockBottom and LockRight it was designed with
    bool mLockRight = false;
    bool Printable = true;
    bool Printing = false; // drawn for paper
    bool SelectedState = false; // the selection look last applied
    Color TextColor { 0x00000000u }; // fits the selection look
    bool WantsEvents = true; // False: display only, never made live
    QPointer<tbTabulonInternals> View; // the grid that hosts it

    Event<void()> DepopulateValues;
    Event<bool()> PopulateValues;
    // info: the cell on the page, as the page pass placed it. True: the container drew the whole cell,
    // and the grid draws nothing of it.
    Event<bool(Graphics& g, const CellInfo& info)> PrintCellEvent;
    Event<void(bool selected)> SelectedStateChanged;
    // height: what the cell needs at width, for a row fitted to its content; it comes in as the height
    // found so far.
    Event<void(int& height, int width)> SetPrintHeight;

    // Applies the selection look, then raises PopulateValues and answers it.
    virtual bool Populate();
    virtual void Depopulate();
    // Raises SetPrintHeight; without a handler height stays as it is.
    virtual void getPrintHeight(int& height, int width);
    // Raises PrintCellEvent and answers it; False without a handler.
    virtual bool PrintCell(Graphics& g, const CellInfo& info);
    virtual void setSelected(bool selected);
    // The background and text colours of its cell's selection look, with the focus or without; nothing
    // without a grid or a cell.
    virtual void UpdateAppearance();
    // A new instance of this container's class, parentless; null when the class offers no constructor
    // for it.
    virtual CellContainer* newInstance() const;
};

} // namespace TarvoTabulon
