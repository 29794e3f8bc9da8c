// PDF output against a plain QPdfWriter loop, side by side in one run: a table of 14,377 rows of 8
// columns (and of 10^6 rows on letter pages, to show that the grid's cost per row stays the loop's) (numbers
// right-aligned, names, products, dates) written by the grid (iSaveAsPDF) and by a loop that draws the same
// texts at the same places on the same pages with QPainter::drawText. Three settings records: the PDF
// window's (its boxes unchecked: letter pages, the heading on the first page, rows at their own heights), the
// same with its boxes checked (backgrounds, the heading on every page) and a new record's (one page as tall
// as the rows, continued on pages of the largest size, the heading on every page, rows fitted to their text).
// And the table with a ninth column of check boxes in a mixed state, as a real table has them, on letter
// pages: the loop draws each box as one of three pictures, made once, as a hand-written writer would.
//
// The loop is handed the grid's layout: the pages and the cells' places come from the records of the
// grid's own output (PrintCellBorders, gathered in a run before the timed ones), so what it does is
// what a plain writer must do for the same document, nothing more.
//
// Figures: the calling thread's CPU time and the wall time (best of the runs, each contender run in turn)
// and the size of the file written; the loop is the reference of the ratios.
#include "BenchSupport.h"
#include "CellInfo.h"
#include "DataSource.h"
#include "DesktopWindow.h"
#include "ListColumn.h"
#include "Picture.h"
#include "exchange/PDF_Info_TVK.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

namespace {
constexpr int kTableRows = 14377;
constexpr int kLargeTableRows = 1000000;
constexpr int kTableColumns = 8;
constexpr int kRuns = 3;
constexpr int kLargeRuns = 2; // each run of the large table writes two files of 30,000 pages

const char* const kFirstNames[] = { "Ann", "Bo", "Chloé", "Dmitri", "Eve", "Farid", "Grace", "Hiro" };
const char* const kLastNames[] = { "Smith", "O'Brien", "van der Berg", "Nakamura", "Müller", "Okafor" };
const char* const kProducts[]
    = { "Tea, green", "Coffee beans", "Chef's knife", "Kettle", "Mug", "Teapot", "Filter papers" };

struct TableColumn {
    const char* heading;
    int width;
    bool right;
};
const TableColumn kColumnsOfTable[kTableColumns] = { { "Line", 50, true }, { "Order", 50, true },
    { "Customer", 130, false }, { "Product", 100, false }, { "Quantity", 60, true }, { "Price", 60, true },
    { "Ordered", 80, false }, { "Shipped", 80, false } };
// The column of check boxes the second table adds, and the state of row r's box: most unchecked, some
// checked, a few mixed.
const TableColumn kBoxColumn { "Paid", 40, false };
tbTabulonInternals::CheckboxStates boxState(int r)
{
    using States = tbTabulonInternals::CheckboxStates;
    return r % 7 == 3 ? States::Mixed : (r * 5) % 3 == 0 ? States::Checked : States::Unchecked;
}

QStringList tableRow(int r)
{
    const QDate ordered = QDate(2015, 1, 1).addDays((r * 37) % 3000);
    return { QString::number(r + 1), QString::number(1 + (r * 7919) % 5000),
        QString::fromUtf8(kFirstNames[r % 8]) + QLatin1Char(' ') + QString::fromUtf8(kLastNames[(r / 8) % 6]),
        QString::fromUtf8(kProducts[(r * 3) % 7]), QString::number(1 + r % 19),
        QString::number(((r * 131) % 9900 + 100) / 100.0, 'f', 2), ordered.toString(Qt::ISODate),
        r % 10 == 0 ? QString() : ordered.addDays(1 + r % 14).toString(Qt::ISODate) };
}

struct Setting {
    const char* name;
    std::shared_ptr<PDF_Info_TVK> (*make)();
    bool boxes = false; // the table with the column of check boxes
};

std::shared_ptr<PDF_Info_TVK> windowRecord()
{
    auto info = std::make_shared<PDF_Info_TVK>();
    info->DrawBackground = false;
    info->DrawHeaderOnEveryPage = false;
    info->SinglePage = false;
    info->ExposeAllText = false;
    return info;
}

std::shared_ptr<PDF_Info_TVK> everyBoxRecord()
{
    auto info = windowRecord();
    info->DrawBackground = true;
    info->DrawHeaderOnEveryPage = true;
    return info;
}

std::shared_ptr<PDF_Info_TVK> newRecord()
{
    return std::make_shared<PDF_Info_TVK>();
}

const Setting kSettings[]
    = { { "letter pages", windowRecord }, { "letter, the PDF window's boxes checked", everyBoxRecord },
          { "single page, fitted", newRecord }, { "letter, a column of check boxes", windowRecord, true } };

// The grid in a shown window, holding the table (with the column of check boxes when asked).
struct PdfGrid {
    PdfGrid(bool boxes, int rows)
        : rows(rows)
    {
        window.resize(700, 400);
        grid = new tbTabulonInternals(&window);
        grid->setGeometry(0, 0, 700, 400);
        window.show();
        for (int i = 0; i < 200 && !grid->isOpen; ++i)
            QApplication::processEvents();
        tbDataSource& source = *grid->iDataSource;
        for (const TableColumn& c : kColumnsOfTable) {
            source.AddColumn(QString::fromUtf8(c.heading));
            auto column = source.Column(source.ColumnCount() - 1);
            column->WidthExpression = QString::number(c.width);
            if (c.right)
                column->Alignment = tbTabulonInternals::Alignments::Right;
        }
        for (int r = 0; r < rows; ++r)
            source.AddRow(tableRow(r));
        if (boxes) {
            source.AddColumn(QString::fromUtf8(kBoxColumn.heading));
            const int c = source.ColumnCount() - 1;
            source.Column(c)->WidthExpression = QString::number(kBoxColumn.width);
            source.Column(c)->Type = tbTabulonInternals::CellTypes::CheckBox;
            for (int r = 0; r < rows; ++r)
                source.CellState(r, c, boxState(r));
        }
        // As the database window has its grid.
        grid->iHasHeading(true);
        grid->iCellPadding(5);
        grid->iDefaultRowHeight(22);
        grid->iTextWrapMode(tbTabulonInternals::TextWrapModes::Wrap);
        QApplication::processEvents();
    }

    int rows;
    DesktopWindow window;
    tbTabulonInternals* grid = nullptr;
};

// Made on first use (one table at a time), gone before the application is.
std::unique_ptr<PdfGrid>& tableHolder()
{
    static std::unique_ptr<PdfGrid> grid;
    return grid;
}

bool& tableHasBoxes()
{
    static bool boxes = false;
    return boxes;
}

PdfGrid& table(bool boxes = tableHasBoxes(), int rows = 0)
{
    if (!tableHolder() || tableHasBoxes() != boxes || (rows > 0 && tableHolder()->rows != rows)) {
        tableHolder().reset();
        tableHolder() = std::make_unique<PdfGrid>(boxes, rows > 0 ? rows : kTableRows);
        tableHasBoxes() = boxes;
    }
    return *tableHolder();
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Where the grid's output put a cell: what the loop reads of its record (a 10^6-row table's records
// whole would take gigabytes).
struct PlacedCell {
    int row;
    int column;
    int x, y, width, rowHeight;
    QRgb background;
};

// What the loop needs of the grid's output: the page size, and per page whether it shows the heading
// and where each cell lies.
struct Layout {
    int pageWidth = 0;
    int pageHeight = 0;
    int band = 0;
    std::vector<int> widths;
    bool backgrounds = false;
    std::vector<bool> headed;
    std::vector<std::vector<PlacedCell>> pages;
};

Layout gridLayout(const Setting& setting, int rows)
{
    tbTabulonInternals& grid = *table(setting.boxes, rows).grid;
    Layout layout;
    grid.PrintCellBorders = [&layout](const QList<TarvoTabulon::CellInfo>& cells) {
        std::vector<PlacedCell>& page = layout.pages.emplace_back();
        page.reserve(std::size_t(cells.size()));
        for (const TarvoTabulon::CellInfo& c : cells)
            page.push_back({ c.Row, c.Column, c.X, c.Y, c.Width, c.RowHeight, c.BGColor.toQColor().rgba() });
    };
    const auto info = setting.make();
    grid.iSaveAsPDF(folder().filePath(QStringLiteral("layout.pdf")), info);
    grid.PrintCellBorders = nullptr;
    layout.pageWidth = info->Width;
    layout.pageHeight = info->Height == 0 ? grid.iPrintHeight(info->ExposeAllText, info->Columns, info->Width)
                                          : info->Height;
    layout.pageHeight = std::min(layout.pageHeight, 14400);
    layout.band = grid.iHeadingHeight();
    layout.widths = info->Widths;
    layout.backgrounds = info->DrawBackground;
    for (std::size_t p = 0; p < layout.pages.size(); ++p)
        layout.headed.push_back(p == 0 || info->DrawHeaderOnEveryPage);
    return layout;
}

qint64 writeWithGrid(const Setting& setting, const QString& path)
{
    if (!table(setting.boxes).grid->iSaveAsPDF(path, setting.make()))
        return -1;
    return QFileInfo(path).size();
}

// A box of the state, as the grid's style draws it, at the writer's resolution: three pictures made
// once, each then drawn wherever a box of its state is.
const QImage& boxPicture(tbTabulonInternals::CheckboxStates state)
{
    static std::map<tbTabulonInternals::CheckboxStates, QImage> pictures;
    QImage& picture = pictures[state];
    if (picture.isNull()) {
        const auto made = table().grid->Render_CheckBox(state, true, Colors::Unset, table().grid);
        picture = made ? made->image().copy() : QImage(18, 18, QImage::Format_ARGB32_Premultiplied);
    }
    return picture;
}

// The same document by hand: per page the heading captions in the band, then each cell's text at its
// place over its background when the grid draws them, left-aligned after the padding or right-aligned
// before it, on the row's middle; a check box as its picture at the cell's left, on the row's middle.
qint64 writeWithLoop(const Layout& layout, const QString& path)
{
    tbDataSource& source = *table().grid->iDataSource;
    const int padding = table().grid->iCellPadding();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(layout.pageWidth, layout.pageHeight),
                                             QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
        // A point size that comes out at the system size in the painter's units, which are points.
        QFont font = QApplication::font();
        font.setPointSizeF(tbTabulonInternals::SystemFontSize() * 72.0 / writer.logicalDpiY());
        font = QFont(font, &writer);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &writer);
        const auto draw = [&](const QString& text, double left, double width, double top, double height,
                              bool right) {
            const double x
                = right ? left + width - padding - metrics.horizontalAdvance(text) : left + padding;
            painter.drawText(QPointF(x, top + (height + metrics.ascent() - metrics.descent()) / 2), text);
        };
        for (std::size_t p = 0; p < layout.pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            for (const PlacedCell& cell : layout.pages[p]) {
                if (layout.backgrounds)
                    painter.fillRect(QRectF(cell.x, cell.y, cell.width, cell.rowHeight),
                        QColor::fromRgba(cell.background));
                if (cell.column >= kTableColumns) {
                    const double side = enginestate::kCheckBoxSide;
                    painter.drawImage(
                        QRectF(cell.x + padding, cell.y + (cell.rowHeight - side) / 2, side, side),
                        boxPicture(boxState(cell.row)));
                    continue;
                }
                draw(source.CellText(cell.row, cell.column), cell.x, cell.width, cell.y, cell.rowHeight,
                    kColumnsOfTable[cell.column].right);
            }
            if (layout.headed[p]) {
                painter.fillRect(QRectF(0, 0, layout.pageWidth, layout.band), Qt::white);
                double left = 0;
                for (std::size_t c = 0; c < layout.widths.size(); ++c) {
                    const TableColumn& column = c < kTableColumns ? kColumnsOfTable[c] : kBoxColumn;
                    draw(QString::fromUtf8(column.heading), left, layout.widths[c], 0, layout.band, false);
                    left += layout.widths[c];
                }
            }
        }
    }
    return file.commit() ? QFileInfo(path).size() : -1;
}

void gridAgainstLoop(benchmark::State& state)
{
    const Setting& setting = kSettings[state.range(0)];
    const int rows = int(state.range(1));
    const Layout layout = gridLayout(setting, rows);
    const QString gridPath = folder().filePath(QStringLiteral("grid.pdf"));
    const QString loopPath = folder().filePath(QStringLiteral("loop.pdf"));
    double gridBest = 1e300, loopBest = 1e300, gridWall = 1e300, loopWall = 1e300;
    qint64 gridSize = 0, loopSize = 0;
    using Wall = std::chrono::steady_clock;
    const auto wallSince = [](Wall::time_point start) {
        return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
    };
    for (auto _ : state) {
        auto start = bench::Clock::now();
        auto wall = Wall::now();
        loopSize = writeWithLoop(layout, loopPath);
        loopBest = std::min(loopBest, bench::millisecondsSince(start));
        loopWall = std::min(loopWall, wallSince(wall));
        start = bench::Clock::now();
        wall = Wall::now();
        gridSize = writeWithGrid(setting, gridPath);
        gridBest = std::min(gridBest, bench::millisecondsSince(start));
        gridWall = std::min(gridWall, wallSince(wall));
        if (gridSize < 0 || loopSize < 0)
            state.SkipWithError("a PDF was not written");
    }
    state.counters["pages"] = double(layout.pages.size());
    // Kept for a look where pictures are kept.
    if (const QString kept = qEnvironmentVariable("TABULON_BENCH_IMAGES"); !kept.isEmpty()) {
        const QString stem = kept + QStringLiteral("/pdf-%1-").arg(state.range(0));
        QFile::remove(stem + QStringLiteral("grid.pdf"));
        QFile::remove(stem + QStringLiteral("loop.pdf"));
        QFile::copy(gridPath, stem + QStringLiteral("grid.pdf"));
        QFile::copy(loopPath, stem + QStringLiteral("loop.pdf"));
    }
    const std::string name
        = std::string(setting.name) + (rows == kTableRows ? "" : ", " + std::to_string(rows) + " rows");
    bench::record(name + " (ms)", "QPdfWriter loop", loopBest, "ms");
    bench::record(name + " (ms)", "Tabulon iSaveAsPDF", gridBest, "ms");
    bench::record(name + " (wall ms)", "QPdfWriter loop", loopWall, "ms");
    bench::record(name + " (wall ms)", "Tabulon iSaveAsPDF", gridWall, "ms");
    bench::record(name + " (MB)", "QPdfWriter loop", double(loopSize) / 1e6, "MB");
    bench::record(name + " (MB)", "Tabulon iSaveAsPDF", double(gridSize) / 1e6, "MB");
}
} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .fusionStyle = true,
            .registerAll =
                [] {
                    for (int s = 0; s < int(std::size(kSettings)); ++s)
                        benchmark::RegisterBenchmark(
                            (std::string("PDF of 14377 x 8, ") + kSettings[s].name).c_str(), gridAgainstLoop)
                            ->Args({ s, kTableRows })
                            ->Iterations(kRuns)
                            ->Unit(benchmark::kMillisecond);
                    benchmark::RegisterBenchmark(
                        (std::string("PDF of 1000000 x 8, ") + kSettings[0].name).c_str(), gridAgainstLoop)
                        ->Args({ 0, kLargeTableRows })
                        ->Iterations(kLargeRuns)
                        ->Unit(benchmark::kMillisecond);
                },
            .finish = [] { tableHolder().reset(); },
        });
}
