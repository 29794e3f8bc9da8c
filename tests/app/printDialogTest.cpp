// The print options window over a real grid, printing into pictures: the header on the first page or
// every page, the last page of the range, page numbers below an inset, no rows, no grid, a page too
// small for anything, and the column chooser with its preview.
#include "AppTestSupport.h"
#include "CellInfo.h"
#include "DesktopCanvas.h"
#include "DesktopCheckBox.h"
#include "DesktopSlider.h"
#include "Graphics.h"
#include "Picture.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "printDialog.h"

#include <QTest>
#include <algorithm>
#include <climits>

namespace {
using TarvoTabulon::CellInfo;
using TarvoTabulon::Tabulon;

// A printer whose pages are pictures of the page size, in points.
class RecordingPrinter : public PrintTarget {
public:
    RecordingPrinter(int width, int height, int lastPage, std::vector<std::shared_ptr<Picture>>& pages)
        : mWidth(width)
        , mHeight(height)
        , mLastPage(lastPage)
        , mPages(pages)
    {
    }
    Graphics& page() override
    {
        if (mPages.empty())
            mPages.push_back(std::make_shared<Picture>(mWidth, mHeight));
        return mPages.back()->Graphics();
    }
    void NextPage() override { mPages.push_back(std::make_shared<Picture>(mWidth, mHeight)); }
    int LastPage() const override { return mLastPage; }

private:
    int mWidth, mHeight, mLastPage;
    std::vector<std::shared_ptr<Picture>>& mPages;
};

struct Printed {
    int page, row, y, bottom;
};

class PrintDialogTest : public ::testing::Test {
public:
    void SetUp() override
    {
        host = new DesktopWindow;
        host->setAttribute(Qt::WA_DeleteOnClose);
        host->Width(400);
        host->Height(300);
        grid = new Tabulon(host);
        grid->Width(400);
        grid->Height(300);
        grid->ColumnCount(3);
        grid->HasHeader(true);
        grid->HeaderAt(-1, QStringLiteral("Name\tSize\tKind"));
        grid->DefaultRowHeight(20);
        rows(100);
        grid->PrintCell = [this](Graphics&, const CellInfo& info) {
            printed.push_back({ int(pages.size()), info.Row, info.Y, info.Y + info.RowHeight });
            return false;
        };
        host->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host, patienceMilliseconds));
        previous = printDialog::setPrinterDialogs([this]() -> std::unique_ptr<PrintTarget> {
            if (cancelled)
                return nullptr;
            return std::make_unique<RecordingPrinter>(pageWidth, pageHeight, lastPage, pages);
        });
        dialog = &sharedWindow<printDialog>();
        dialog->theView(grid);
        dialog->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, patienceMilliseconds));
    }
    void TearDown() override
    {
        printDialog::setPrinterDialogs(previous);
        closeAllWindows();
    }
    void rows(int count)
    {
        grid->RemoveAllRows();
        for (int i = 0; i < count; ++i)
            grid->AddRow(QStringList { QStringLiteral("row %1").arg(i), QString::number(i), QStringLiteral("text") });
    }
    // The top of the topmost row printed on each page.
    std::vector<int> firstRowTops() const
    {
        std::vector<int> tops(pages.size(), INT_MAX);
        for (const Printed& p : printed) {
            if (p.page >= 1 && p.page <= int(tops.size()))
                tops[std::size_t(p.page - 1)] = std::min(tops[std::size_t(p.page - 1)], p.y);
        }
        return tops;
    }
    int lastRow() const
    {
        int last = -1;
        for (const Printed& p : printed)
            last = std::max(last, p.row);
        return last;
    }

    DesktopWindow* host = nullptr;
    QPointer<Tabulon> grid;
    QPointer<printDialog> dialog;
    std::vector<std::shared_ptr<Picture>> pages;
    std::vector<Printed> printed;
    int pageWidth = 612, pageHeight = 792, lastPage = 9999;
    bool cancelled = false;
    printDialog::PrinterDialogs previous;
};

// The header stands on the first page with "Header", on every page with "Every Page" too, and nowhere
// without "Header".
TEST_F(PrintDialogTest, TheHeaderOnTheFirstPageOrOnEveryPage)
{
    const struct {
        bool header, everyPage;
        std::vector<bool> headed;
    } cases[] = {
        { true, false, { true, false, false } },
        { true, true, { true, true, true } },
        { false, true, { false, false, false } },
    };
    for (const auto& c : cases) {
        pages.clear();
        printed.clear();
        dialog = &sharedWindow<printDialog>();
        dialog->theView(grid);
        dialog->HeaderCheck->Value(c.header);
        dialog->HeaderEveryPageCheck->Value(c.everyPage);
        dialog->DoPrint();
        EXPECT_TRUE(!dialog || dialog->closed());
        ASSERT_EQ(pages.size(), 3u) << "100 rows of 20 points on letter pages";
        std::vector<bool> headed;
        for (const int top : firstRowTops())
            headed.push_back(top > 0);
        EXPECT_EQ(headed, c.headed) << c.header << c.everyPage;
        EXPECT_EQ(lastRow(), 99);
    }
}

// Printing stops after the range's last page without starting a blank one.
TEST_F(PrintDialogTest, StopsAfterTheLastPageOfTheRange)
{
    lastPage = 2;
    dialog->DoPrint();
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_LT(lastRow(), 99);
    EXPECT_GT(lastRow(), 50);
}

// With page numbers the rows stay above the 20-point strip, also inside an inset, and the number is
// drawn in the strip.
TEST_F(PrintDialogTest, PageNumbersBelowTheInset)
{
    dialog->PageNumbersCheck->Value(true);
    dialog->InsetSlider->Value(100);
    dialog->DoPrint();
    ASSERT_GT(pages.size(), 1u);
    const int areaHeight = pageHeight - 20 - 200;
    for (const Printed& p : printed)
        ASSERT_LE(p.bottom, areaHeight) << "row " << p.row;
    for (const auto& page : pages) {
        bool ink = false;
        for (int x = 20; x < 80 && !ink; ++x) {
            for (int y = pageHeight - 18; y < pageHeight - 3 && !ink; ++y)
                ink = page->image().pixelColor(x, y).lightness() < 128;
        }
        EXPECT_TRUE(ink) << "a page number";
    }
}

// Nothing is printed and no page is started without rows, without a grid, after a cancelled dialog, or
// on a page that leaves no room for a row; the window closes each time.
TEST_F(PrintDialogTest, RunsThatPrintNothing)
{
    const struct {
        const char* what;
        std::function<void(PrintDialogTest&)> arrange;
        std::size_t pages;
    } cases[] = {
        { "no rows", [](PrintDialogTest& t) { t.rows(0); }, 0 },
        { "no grid", [](PrintDialogTest& t) { t.dialog->theView(nullptr); }, 0 },
        { "cancelled", [](PrintDialogTest& t) { t.cancelled = true; }, 0 },
        { "no room", [](PrintDialogTest& t) {
              t.pageWidth = t.pageHeight = 30;
              t.dialog->PageNumbersCheck->Value(true);
              t.dialog->InsetSlider->Value(100);
          }, 1 },
    };
    for (const auto& c : cases) {
        pages.clear();
        printed.clear();
        rows(100);
        cancelled = false;
        dialog = &sharedWindow<printDialog>();
        dialog->theView(grid);
        c.arrange(*this);
        dialog->DoPrint();
        EXPECT_EQ(pages.size(), c.pages) << c.what;
        EXPECT_TRUE(printed.empty()) << c.what;
        EXPECT_TRUE(!dialog || dialog->closed()) << c.what;
    }
}

// The chooser lists the grid's columns, all chosen; a press anywhere in a row toggles it without
// selecting it, and the preview shows the chosen columns' first page.
TEST_F(PrintDialogTest, TheChooserAndThePreview)
{
    Tabulon& chooser = *dialog->Tabulon1;
    ASSERT_EQ(chooser.RowCount(), 3);
    EXPECT_EQ(chooser.HeaderAt(0), QStringLiteral("Columns"));
    EXPECT_EQ(chooser.CellTextAt(1, 0), QStringLiteral("Size"));
    EXPECT_EQ(dialog->columnList(), (std::vector<int> { 0, 1, 2 }));
    clickCell(chooser, 1, 0);
    EXPECT_EQ(dialog->columnList(), (std::vector<int> { 0, 2 }));
    EXPECT_EQ(chooser.SelectedRowIndex(), -1);
    clickCell(chooser, 1, 0);
    EXPECT_EQ(dialog->columnList(), (std::vector<int> { 0, 1, 2 }));

    printed.clear();
    const QImage preview = keepTestImage(dialog->Canvas1->grab().toImage());
    ASSERT_FALSE(printed.empty()) << "the preview prints the first page";
    EXPECT_EQ(std::min_element(printed.begin(), printed.end(), [](const Printed& a, const Printed& b) {
        return a.row < b.row;
    })->row, 0);
    bool ink = false;
    for (int x = 0; x < 100 && !ink; ++x)
        ink = preview.pixelColor(x, 10).lightness() < 128;
    EXPECT_TRUE(ink) << "the first row's text";

    dialog->HeaderCheck->Value(true);
    dialog->HeaderCheck->Value(false);
    EXPECT_FALSE(dialog->HeaderEveryPageCheck->Enabled()) << "Every Page follows Header";
}

// A grid without headings (the launcher's) still has its columns named in the chooser, by place.
TEST_F(PrintDialogTest, UntitledColumnsAreNamedByTheirPlace)
{
    grid->HeaderAt(-1, QStringLiteral("Name\t\tKind"));
    dialog->theView(grid);
    Tabulon& chooser = *dialog->Tabulon1;
    ASSERT_EQ(chooser.RowCount(), 3);
    EXPECT_EQ(chooser.CellTextAt(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(chooser.CellTextAt(1, 0), QStringLiteral("Column 2"));
    EXPECT_EQ(chooser.CellTextAt(2, 0), QStringLiteral("Kind"));
}
} // namespace
