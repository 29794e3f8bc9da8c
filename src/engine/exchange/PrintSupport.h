// What page printing and PDF output share: the look of a grid on paper, the columns of a page, the rows
// an output prints and the step between two pieces of its work. Only the exchange family includes it.
#pragma once

#include "lifecycle/HostCalls.h"

#include <QPalette>
#include <utility>
#include <vector>

class tbTabulonInternals;

// While a PrintingLook lives, the grid draws as on paper: in the light appearance and with the active
// look of a key window, whatever the application and its windows show. Only the grid changes: its own
// palette gives way to the style's light one, the dark-mode adaptation of the host's colours is off, and
// output.printingDepth tells the control pictures to look active. The application's palette and the
// other windows are not touched, so nothing else repaints and a paint handler may print a preview. Where
// the event loop turns while the look lives (a PDF's steps), the screen keeps the picture the grid showed
// when the output began (ProgressDialog::holdPictureOf), so that it never shows the paper's look; the
// grid's updates stay on, since controls a host draws onto a page (a cell container's) draw only with
// them. When the outermost look ends (also through an exception) the grid gets its palette back, reads its
// colours again and repaints; nested looks (the pages of one document) switch once. A look made under a door
// whose grid went meanwhile (deleted at a turn of the loop or at a loop point) puts nothing back.
class PrintingLook {
public:
    PrintingLook(tbTabulonInternals& grid, const HostCalls& door);
    ~PrintingLook();
    PrintingLook(const PrintingLook&) = delete;
    PrintingLook& operator=(const PrintingLook&) = delete;

private:
    // Sets the grid's palette without the theme change it would announce: the look re-reads the colours
    // itself, and the host hears of no change of appearance.
    void setGridPalette(const QPalette& palette);

    tbTabulonInternals& mGrid;
    const HostCalls& mDoor;
    bool mOutermost = false;
    bool mHadOwnPalette = false;
    QPalette mOwnPalette;
    bool mAutoDarkMode = true;
};

// The data-source columns of a page for public columns (empty: every column of the data source, in
// its order, hidden ones too). A column outside the grid is an OutOfBoundsException.
struct PrintColumns {
    std::vector<int> shown; // public, as callers and events number them
    std::vector<int> data; // the data source's, for layout and drawing
};
PrintColumns resolvePrintColumns(tbTabulonInternals& grid, const std::vector<int>& columns);

// The rows a page pass lays out: the table's, or while a PDF is written, those it holds (output.heldRows).
int printedRowCount(tbTabulonInternals& grid);

// Between two steps of a PDF's page or of its single page's measure: the output's progress, which may turn
// the event loop (output.betweenSteps). The grid is itself meanwhile, as between two pages: its paper state
// put aside, and printing that a handler asks for meanwhile prints the whole table at once, taking no steps
// of its own. False once the output is to stop, or the step deleted the grid (the caller's door tells);
// True when no output runs.
bool stepBetween(tbTabulonInternals& grid, const HostCalls& door);

// QScopedValueRollback for a member of a grid in a frame of printing, whose loop points and steps may see
// the grid deleted: nothing is put back once the frame's door finds it gone.
template <typename T> class StepRollback {
public:
    StepRollback(T& member, T value, const HostCalls& door)
        : mMember(member)
        , mOld(std::exchange(member, std::move(value)))
        , mDoor(door)
    {
    }
    StepRollback(T& member, const HostCalls& door)
        : StepRollback(member, member, door)
    {
    }
    ~StepRollback()
    {
        if (!mDoor.gridGone())
            mMember = std::move(mOld);
    }
    StepRollback(const StepRollback&) = delete;
    StepRollback& operator=(const StepRollback&) = delete;

private:
    T& mMember;
    T mOld;
    const HostCalls& mDoor;
};
