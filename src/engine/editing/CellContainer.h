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
//
// Keyboard traversal: the focus that enters a container goes into its first control (its last with
// Shift) while the grid hands it the focus with KeepFocus, else straight on to the neighbouring cell.
// Tab past its last control reaches the tab catcher, a hidden last stop, and moves on to the next cell
// (back to the grid when the user clicked into the container); Shift-Tab before its first control moves
// to the previous cell. The container's own Opening, Closing, FocusReceived and MouseDown hide the
// control's: the class takes those and raises its own.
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
    QPointer<DesktopContainer> tabCatcher; // the hidden last stop of its tab order, made at opening

    Event<void()> Opening; // once, after the tab catcher is in place
    Event<void()> Closing; // before View and tabCatcher are dropped
    Event<void()> FocusReceived; // the focus came in and stays (KeepFocus)
    // A press on the container itself, outside its controls; True keeps it.
    Event<bool(int x, int y)> MouseDown;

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
    // The focus leaves the container for the previous cell, or for the next one (back to the grid when
    // it keeps the focus); sender: the tab catcher, unused.
    virtual void FocusOutLeft();
    virtual void FocusOutRight(DesktopContainer* sender);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void Event_Opening();
    void Event_Closing();
    void Event_FocusReceived();
    bool Event_KeyDown(const QString& key);
    bool Event_MouseDown(int x, int y);
    // The cell the focus moved to from this container's cell takes it: an editor opens on an editable
    // cell, a container cell is activated, else the grid takes the focus.
    void enterFocusedCell();
    // The controls that Tab stops at, in tab order, the tab catcher left out.
    QList<QWidget*> tabStops() const;
};

} // namespace TarvoTabulon
