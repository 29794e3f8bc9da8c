// The print options window: which of the grid's columns go to paper (a check-box list, every column
// chosen at first), the header on the first page or on every page, cell backgrounds, rows sized to fit
// their text, page numbers in a 20-point strip at the foot of each page, and an empty inset of 0 to 100
// points around the printed grid. The preview beside the options draws the first page at screen scale
// on a page the size of the preview, anew on every change. Print asks for the page setup and the
// printer (PrintTarget below), then prints page after page through the grid's own page printing.
//
// The window exists once (sharedWindow): an opener assigns its grid to theView and shows the window. The
// grid is held weakly: with no grid, the preview is a white page and Print prints nothing.
//
// A print run always ends: it stops after the last page of the range chosen, when the rows are out, and
// when a page takes no row (an inset or a page-number strip that leaves no room is clamped to what the
// page has, and a page without room ends the run).
#pragma once

#include "DesktopWindow.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class DesktopButton;
class DesktopCanvas;
class DesktopCheckBox;
class DesktopLabel;
class DesktopSlider;
namespace TarvoTabulon {
class Tabulon;
}

// Where a print run draws: the pages of a printer, one at a time, in points.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The page being printed.
    virtual Graphics& page() = 0;
    // Ends the page and starts the next.
    virtual void NextPage() = 0;
    // The last page of the range chosen in the print dialog; a very large number for all pages.
    virtual int LastPage() const = 0;
    // The printable area's offsets on the paper, in points.
    virtual int PageLeft() const { return 0; }
    virtual int PageTop() const { return 0; }
};

class printDialog : public DesktopWindow {
    Q_OBJECT
public:
    printDialog();
    ~printDialog() override;

    DesktopCanvas* const Canvas1;
    DesktopButton* const PushButton1;
    DesktopButton* const PushButton2;
    DesktopCheckBox* const HeaderCheck;
    DesktopCheckBox* const BGCheck;
    TarvoTabulon::Tabulon* const Tabulon1;
    DesktopLabel* const Label1;
    DesktopCheckBox* const FitCheck;
    DesktopCheckBox* const HeaderEveryPageCheck;
    DesktopCheckBox* const PageNumbersCheck;
    DesktopLabel* const Label3;
    DesktopSlider* const InsetSlider;

    TarvoTabulon::Tabulon* theView() const;
    // Keeps the grid weakly and lists its columns in the chooser, every one chosen.
    void theView(TarvoTabulon::Tabulon* grid);

    // The chosen columns, ascending; empty when none is chosen (the grid then prints every column).
    std::vector<int> columnList() const;
    void DoPrint();

    // Runs the page-setup and print dialogs and answers where to print, or nothing when either was
    // cancelled. Tests replace it; answers the one it replaced (an empty function puts back the
    // system's dialogs and printer).
    using PrinterDialogs = std::function<std::unique_ptr<PrintTarget>()>;
    static PrinterDialogs setPrinterDialogs(PrinterDialogs dialogs);

    void Canvas1_Paint(Graphics& g);
    void HeaderCheck_ValueChanged();
    bool Tabulon1_CellPressed(int row, int column, int x, int y);

private:
    void refreshPreview();

    QPointer<TarvoTabulon::Tabulon> mtheView;
};
