/*
 * Builds the print options window and turns its controls into arguments for the grid's PrintPage,
 * for the preview and for each page of a run. The controls hold the options themselves: painting
 * and printing read them when they start to draw, so most handlers only ask the canvas for a
 * repaint. Assigning theView fills the column chooser, whose row i stands for the grid's column i.
 * DoPrint hides the window, obtains a PrintTarget from the replaceable function or the system's
 * dialogs, and passes the row position that each PrintPage call returns to the next one.
 */
#include "printDialog.h"

#include "DesktopButton.h"
#include "DesktopCanvas.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "DesktopSlider.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Tabulon.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <climits>
#include <optional>

using TarvoTabulon::Tabulon;

namespace {
// The system's dialogs and printer. Graphics works in points on a printer, and the painter's origin is
// the printable area's corner, so the page offsets are 0.
class SystemPrinter : public PrintTarget {
public:
    static std::unique_ptr<PrintTarget> choose()
    {
        // The constructor is private, which std::make_unique could not call. Both dialogs work on
        // this target's one printer, so the page setup is already in place when the print dialog
        // opens; cancelling either one destroys the target and answers null.
        auto target = std::unique_ptr<SystemPrinter>(new SystemPrinter);
        QPageSetupDialog setup(&target->mPrinter);
        if (setup.exec() != QDialog::Accepted)
            return nullptr;
        QPrintDialog dialog(&target->mPrinter);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return target;
    }

    Graphics& page() override
    {
        // Made at the first request, after the dialogs have configured the printer, and then kept:
        // later pages are drawn through the same Graphics.
        if (!mGraphics)
            mGraphics.emplace(mPrinter);
        return *mGraphics;
    }
    void NextPage() override { page().NextPage(); }
    // Without a chosen range toPage() is 0; INT_MAX then keeps the page limit from ending the run
    // in DoPrint.
    int LastPage() const override { return mPrinter.toPage() > 0 ? mPrinter.toPage() : INT_MAX; }

private:
    SystemPrinter()
        : mPrinter(QPrinter::HighResolution)
    {
    }

    // Declared before mGraphics, since members are destroyed in reverse order: the Graphics goes
    // while its printer still exists.
    QPrinter mPrinter;
    std::optional<Graphics> mGraphics;
};

printDialog::PrinterDialogs& printerDialogs()
{
    // Empty until setPrinterDialogs fills it; DoPrint takes an empty function as the sign to use
    // SystemPrinter.
    static printDialog::PrinterDialogs dialogs;
    return dialogs;
}

void placeCheckBox(DesktopCheckBox* box, int left, int top, int width, const char* caption, int tabIndex)
{
    box->Left(left);
    box->Top(top);
    box->Width(width);
    box->Height(20);
    box->Caption(QLatin1String(caption));
    box->TabIndex(tabIndex);
}

void placeButton(DesktopButton* button, int left, const char* caption, int tabIndex)
{
    button->Left(left);
    button->Top(510);
    button->Width(80);
    button->Height(20);
    button->LockLeft(false);
    button->LockTop(false);
    button->LockRight(true);
    button->LockBottom(true);
    button->Caption(QLatin1String(caption));
    button->TabIndex(tabIndex);
}

// An inset on each side, no larger than the area: one that would leave less than nothing leaves an
// empty area, where no row fits.
double clampedInset(double inset, double width, double height)
{
    // An area 150 wide and 80 high limits an inset of 100 to 40, which leaves 70 by 0. The inner
    // maximum keeps the upper bound from falling below 0, where std::clamp would be undefined.
    return std::clamp(inset, 0.0, std::max(0.0, std::min(width, height) / 2));
}
} // namespace

printDialog::PrinterDialogs printDialog::setPrinterDialogs(PrinterDialogs dialogs)
{
    // After the swap the parameter holds the former function, so a caller can pass the answer back
    // in to restore it.
    std::swap(printerDialogs(), dialogs);
    return dialogs;
}

printDialog::printDialog()
    : Canvas1(new DesktopCanvas(this))
    , PushButton1(new DesktopButton(this))
    , PushButton2(new DesktopButton(this))
    , HeaderCheck(new DesktopCheckBox(this))
    , BGCheck(new DesktopCheckBox(this))
    , Tabulon1(new Tabulon(this))
    , Label1(new DesktopLabel(this))
    , FitCheck(new DesktopCheckBox(this))
    , HeaderEveryPageCheck(new DesktopCheckBox(this))
    , PageNumbersCheck(new DesktopCheckBox(this))
    , Label3(new DesktopLabel(this))
    , InsetSlider(new DesktopSlider(this))
{
    BackgroundColor(Colors::White);
    Title(QStringLiteral("PrintSettings"));
    Width(930);
    Height(550);
    // The preview keeps a useful size beside the options; the column list keeps a few rows.
    MinimumWidth(560);
    MinimumHeight(320);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Type(1);
    HasCloseButton(false);
    HasMinimizeButton(false);
    HasMaximizeButton(false);
    Resizeable(true);
    DefaultLocation(1);
    HasBackgroundColor(false);

    Canvas1->Left(309);
    Canvas1->Top(20);
    Canvas1->Width(601);
    Canvas1->Height(478);
    Canvas1->LockRight(true);
    Canvas1->LockBottom(true);
    Canvas1->Transparent(true);
    Canvas1->TabIndex(0);

    placeButton(PushButton1, 712, "Cancel", 1);
    PushButton1->Cancel(true);
    placeButton(PushButton2, 804, "Print", 2);
    PushButton2->Default(true);

    placeCheckBox(HeaderCheck, 50, 20, 69, "Header", 3);
    placeCheckBox(BGCheck, 50, 40, 100, "Background", 4);

    Tabulon1->Left(50);
    Tabulon1->Top(108);
    Tabulon1->Width(227);
    Tabulon1->Height(384);
    Tabulon1->LockBottom(true);
    Tabulon1->TabStop(false);
    Tabulon1->TabIndex(5);
    Tabulon1->HasHeader(true);
    Tabulon1->InitialValue(QStringLiteral("Columns"));
    Tabulon1->ColumnCount(1);
    Tabulon1->ColumnWidths(QStringLiteral("100%"));
    Tabulon1->DefaultRowHeight(22);
    Tabulon1->CellPadding(5);
    Tabulon1->UsesAlternatingBackgroundColors(true);

    Label1->Left(309);
    Label1->Top(0);
    Label1->Width(575);
    Label1->Height(20);
    Label1->LockRight(true);
    Label1->Text(QStringLiteral("Preview"));
    Label1->TextColor(Colors::Black);
    Label1->TabIndex(6);

    placeCheckBox(FitCheck, 50, 61, 159, "Size rows to fit text", 7);
    placeCheckBox(HeaderEveryPageCheck, 127, 20, 104, "Every Page", 11);
    placeCheckBox(PageNumbersCheck, 50, 83, 159, "Add Page Numbers", 12);

    Label3->Left(48);
    Label3->Top(504);
    Label3->Width(47);
    Label3->Height(20);
    Label3->LockTop(false);
    Label3->LockBottom(true);
    Label3->Text(QStringLiteral("Inset:"));
    Label3->TextColor(Colors::Black);
    Label3->TabIndex(13);

    InsetSlider->Left(95);
    InsetSlider->Top(507);
    InsetSlider->Width(180);
    InsetSlider->Height(23);
    InsetSlider->LockTop(false);
    InsetSlider->LockBottom(true);
    InsetSlider->MinimumValue(0);
    InsetSlider->MaximumValue(100);
    InsetSlider->Value(0);
    InsetSlider->LineStep(1);
    InsetSlider->PageStep(20);
    InsetSlider->AllowLiveScrolling(true);
    InsetSlider->TabIndex(14);

    Canvas1->Paint = [this](Graphics& g, const std::vector<Rect>&) { Canvas1_Paint(g); };
    PushButton1->Pressed = [this] { Close(); };
    PushButton2->Pressed = [this] { DoPrint(); };
    HeaderCheck->ValueChanged = [this] { HeaderCheck_ValueChanged(); };
    // These boxes need no more than a repaint, while HeaderCheck also governs another box and so
    // has its own handler. The every-page and page-number choices take effect in DoPrint;
    // Canvas1_Paint does not read them.
    for (DesktopCheckBox* box : { BGCheck, FitCheck, HeaderEveryPageCheck, PageNumbersCheck })
        box->ValueChanged = [this] { refreshPreview(); };
    InsetSlider->ValueChanged = [this] { refreshPreview(); };
    // The preview's page is as large as the canvas, so a change of window size changes the layout
    // too.
    Resizing.implement([this] { refreshPreview(); });
    Resized.implement([this] { refreshPreview(); });
    Tabulon1->Opening = [this] { Tabulon1->ColumnTypeAt(0, Tabulon::CellTypes::CheckBox); };
    Tabulon1->CellPressed
        = [this](int row, int column, int x, int y) { return Tabulon1_CellPressed(row, column, x, y); };
}

printDialog::~printDialog() = default;

Tabulon* printDialog::theView() const
{
    // Null when no grid was assigned or the assigned one has been destroyed; callers test it
    // before use.
    return mtheView;
}

void printDialog::theView(Tabulon* grid)
{
    mtheView = grid;
    // Cleared before the null test, so that assigning no grid also empties the chooser.
    Tabulon1->RemoveAllRows();
    if (!grid)
        return;
    // Every column gets a row, in grid order, because columnList answers row numbers as column
    // numbers. Skipping or sorting rows here would print the wrong columns.
    for (int i = 0; i <= grid->ColumnCount() - 1; ++i) {
        // A column without a heading (a grid with no header) is still told apart by its place.
        const QString heading = grid->ColumnAttributesAt(i)->Heading;
        // Headings "Name", "" and "Age" are listed as "Name", "Column 2" and "Age".
        Tabulon1->AddRow(QStringList { heading.isEmpty() ? QStringLiteral("Column %1").arg(i + 1) : heading });
        Tabulon1->CellCheckBoxValueAt(Tabulon1->RowCount() - 1, 0, true);
    }
}

std::vector<int> printDialog::columnList() const
{
    std::vector<int> columns;
    for (int i = 0; i <= Tabulon1->RowCount() - 1; ++i) {
        // With three rows and the middle one unchecked the answer is 0 and 2.
        if (Tabulon1->CellCheckBoxValueAt(i, 0))
            columns.push_back(i);
    }
    return columns;
}

void printDialog::refreshPreview()
{
    Canvas1->Refresh(false);
}

void printDialog::HeaderCheck_ValueChanged()
{
    // DoPrint tests HeaderCheck as well, so a tick left in the disabled box has no effect.
    HeaderEveryPageCheck->Enabled(HeaderCheck->Value());
    refreshPreview();
}

// A press anywhere in a row toggles that column's choice; the chooser's own selection never changes.
bool printDialog::Tabulon1_CellPressed(int row, int /*column*/, int /*x*/, int /*y*/)
{
    // A press outside the listed rows toggles nothing, but is answered with true like the others.
    if (row < 0 || row > Tabulon1->RowCount() - 1)
        return true;
    Tabulon1->CellCheckBoxValueAt(row, 0, !Tabulon1->CellCheckBoxValueAt(row, 0));
    refreshPreview();
    Tabulon1->SetFocus();
    return true;
}

// The first page at screen scale on a page the size of the canvas, less the inset.
void printDialog::Canvas1_Paint(Graphics& g)
{
    const std::vector<int> columns = columnList();
    // The white page is painted before the grid is tested, so it appears even when there is
    // nothing to print on it.
    g.DrawingColor(Colors::White);
    g.FillRectangle(0, 0, g.Width(), g.Height());
    const double inset = clampedInset(InsetSlider->Value(), g.Width(), g.Height());
    // The inset is taken off both sides: a canvas of 601 by 478 with an inset of 50 leaves 501 by
    // 378.
    Graphics area = g.Clip(inset, inset, g.Width() - 2 * inset, g.Height() - 2 * inset);
    Tabulon* grid = theView();
    if (!grid || area.Width() < 1 || area.Height() < 1)
        return;
    // The preview starts at row 0 and drops the returned position, as it shows no second page. The
    // four zeros after the options stand where DoPrint passes the page offsets and the area's
    // size.
    grid->PrintPage(area, 0.0, columns, {}, HeaderCheck->Value(), BGCheck->Value(), FitCheck->Value(), 0, 0, 0,
        0, 1.0, 0, 0);
}

void printDialog::DoPrint()
{
    // Hidden rather than closed at first, as the controls are still read throughout the run; each
    // way out below ends in Close().
    Hide();
    const std::unique_ptr<PrintTarget> printer = printerDialogs() ? printerDialogs()() : SystemPrinter::choose();
    // Fetched after the dialogs, which run event loops of their own: a grid destroyed meanwhile
    // reads as null here.
    Tabulon* grid = theView();
    if (!printer || !grid) {
        Close();
        return;
    }
    // Taken once, so that all pages of the run print the same columns.
    const std::vector<int> columns = columnList();
    int p = 1;
    double r = 0.0;
    // r is the row position where the next page begins and p the number of the current page, from
    // 1. A grid without rows prints no page; with a last page of 2, the loop ends when p reaches
    // 3.
    while (double(grid->RowCount()) > r && printer->LastPage() >= p) {
        Graphics& g = printer->page();
        g.DrawingColor(Colors::White);
        g.FillRectangle(0, 0, g.Width(), g.Height());
        // The page-number strip and the inset each leave the area what room the page has.
        const double strip = PageNumbersCheck->Value() ? std::min(20.0, g.Height()) : 0;
        // Clamped against the height less the strip, so the area's height cannot become negative.
        // A page 800 high with the strip and an inset of 50 leaves 800 - 20 - 100 = 680.
        const double inset = clampedInset(InsetSlider->Value(), g.Width(), g.Height() - strip);
        Graphics area = g.Clip(inset, inset, g.Width() - 2 * inset, g.Height() - strip - 2 * inset);
        // With "Every Page" off, only the page that starts at row 0 gets the header.
        const bool heading = HeaderCheck->Value() && (HeaderEveryPageCheck->Value() || r == 0);
        // Starting from r makes a page too small to draw on count as one that took no row, which
        // ends the run below.
        double next = r;
        if (area.Width() >= 1 && area.Height() >= 1) {
            next = grid->PrintPage(area, r, columns, {}, heading, BGCheck->Value(), FitCheck->Value(),
                printer->PageLeft(), printer->PageTop(), int(area.Width()), int(area.Height()), 1.0, 0, 0);
        }
        // Drawn through g, not area, so the number sits in the strip at the foot of the whole page
        // whatever the inset. It also comes before the progress test, so a final page without rows
        // is still numbered.
        if (PageNumbersCheck->Value()) {
            g.DrawingColor(Colors::Black);
            g.FontSize(13);
            g.DrawText(QStringLiteral("Page ") + QString::number(p), 20, g.Height() - 3);
        }
        // A page that took no row would be followed by the same page again.
        if (next <= r)
            break;
        r = next;
        ++p;
        // No page is started that the run would leave blank.
        if (r < double(grid->RowCount()) && printer->LastPage() >= p)
            printer->NextPage();
    }
    Close();
}

#include "moc_printDialog.cpp"
