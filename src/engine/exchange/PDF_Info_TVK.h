// The settings of a grid's PDF output (tbTabulonInternals::iSaveAsPDF), and what the output wrote back
// into them: the columns it chose, their widths and the page size. Shared by the host that fills it and
// the grid that keeps the last one (PDF_Info), hence held through std::shared_ptr.
//
// Columns are public column numbers; Widths are grid pixels, one per entry of Columns. Width and Height
// are the page size in points; 0 lets the output choose. After a False answer, Cancelled tells that the
// user stopped the output (Cancel, or the grid's window closed meanwhile; the grid deleted meanwhile, with
// Failure saying so), and Failure otherwise says why
// it wrote no file (the file, a change the program made to what it prints, another output under way).
// Producer, X and Y are kept for the host: the output does not read them.
#pragma once

#include <QString>
#include <vector>

class PDF_Info_TVK {
public:
    QString Author;
    std::vector<int> Columns; // empty: every visible column, filled in by the output
    QString Creator;
    bool DrawBackground = false;
    bool DrawHeaderOnEveryPage = true; // False: the heading on the first page only
    bool ExposeAllText = true; // rows as tall as their wrapped text
    int Height = 0;
    QString Producer;
    bool SinglePage = true; // one page as tall as every row
    QString Subject;
    QString Title;
    int Width = 0;
    std::vector<int> Widths; // empty: computed for the page width, filled in by the output
    int X = 0;
    int Y = 0;
    // Written by the output, cleared as it starts.
    bool Cancelled = false;
    QString Failure; // a phrase: "the file could not be written: No space left on device"
};
