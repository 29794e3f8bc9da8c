// What a shown grid shows and writes for a user's table: texts clear of the column edges on screen and
// on paper, the sort column's heading whole on paper, PDF files of check boxes and of texts of megabytes,
// and a table document (XML) that asks for outsized heights.
#include "ControlFixture.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "Picture.h"
#include "exchange/PDF_Info_TVK.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

using T = Tabulon;

// Ink of text and indicators, darker than any heading background.
bool darkInk(QRgb pixel)
{
    return qAlpha(pixel) > 128 && qGray(pixel) < 110;
}

// The heading band of the page printed into a picture the page's size, on white, with the columns at
// the widths given (scaled to the page).
QImage printedHeading(Tabulon& g, const std::vector<int>& widths, int pageWidth, int band)
{
    Picture page(pageWidth, 400);
    page.Graphics().DrawingColor(Color::RGB(255, 255, 255));
    page.Graphics().FillRectangle(0, 0, pageWidth, 400);
    g.PrintPage(page.Graphics(), 0, {}, widths, true, false, false, 0, 0, pageWidth, 400, 1, 0, 0);
    return page.image().copy(0, 0, pageWidth, band).convertToFormat(QImage::Format_ARGB32);
}

// The sort column's heading on paper has the room it has on screen: the sort indicator's room is the
// screen's at the page's scale, so a heading that shows whole on screen prints whole, on one line, on a
// page as wide as the grid and on a narrower one. The text's margins are points on paper: at a scale of
// 0.6 their 6 points take 4 grid pixels more than on screen.
TEST(TabulonDocuments, ThePrintedHeadingOfTheSortColumnShowsWhole)
{
    GridWindow w(500, 300);
    Tabulon& g = *w.grid;
    g.HasHeading(true);
    g.AddColumn("id", "id");
    g.AddColumn("customer", "customer");
    g.AddColumn("quantity", "quantity");
    g.ColumnAlignmentAt(0, T::Alignments::Right);
    for (int i = 0; i < 5; ++i)
        g.AddRow(QString::number(i + 1), QString("Customer %1").arg(i), QString::number(10 * i));
    g.ColumnSortDirectionAt(1, T::SortDirections::Ascending);
    g.SortColumn(1);
    w.settle();
    // The last column takes the rest of the view, so that the others keep their widths.
    const auto widths = [&](int customer) {
        g.ColumnWidths(QString("60,%1,*").arg(customer));
        w.pass();
    };
    // The narrowest width at which the screen shows the sorted heading on one line.
    widths(300);
    const int oneLine = g.HeaderHeight();
    int narrowest = 300;
    for (; narrowest > 30; --narrowest) {
        widths(narrowest - 1);
        if (g.HeaderHeight() > oneLine)
            break;
    }
    ASSERT_GT(narrowest, 30) << "the heading never wrapped";
    const int customer = narrowest + 4 + 4;
    widths(customer);
    ASSERT_EQ(g.HeaderHeight(), oneLine);
    const int total = 60 + customer + 80;

    for (const double scale : { 1.0, 0.6 }) {
        SCOPED_TRACE(scale);
        const int pageWidth = int(total * scale);
        const int band = int(oneLine * scale);
        const int left = int(60 * scale), right = int((60 + customer) * scale);
        g.SortColumn(-1);
        const QImage plain = printedHeading(g, { 60, customer, 80 }, pageWidth, band);
        g.SortColumn(1);
        const QImage sorted = printedHeading(g, { 60, customer, 80 }, pageWidth, band);
        // The text as the plain heading prints it: the sorted one prints the same ink there.
        int textRight = left;
        for (int x = left; x < right; ++x)
            for (int y = 0; y < band; ++y)
                if (darkInk(plain.pixel(x, y)))
                    textRight = x;
        ASSERT_GT(textRight, left + 10) << "no caption printed";
        int differing = 0;
        for (int x = left; x <= textRight; ++x)
            for (int y = 0; y < band; ++y)
                differing += darkInk(plain.pixel(x, y)) != darkInk(sorted.pixel(x, y));
        EXPECT_EQ(differing, 0) << "the caption is cut or wrapped beside the sort indicator";
    }
}

// Where text ink lies: the texts are drawn in pure red, which nothing else of the grid is.
bool redInk(QRgb pixel)
{
    return qRed(pixel) > 160 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// The distance from x to the nearest ink (red by default) in the rows top to bottom of the picture,
// looking left (step -1) or right (step 1) up to limit pixels; limit when there is none.
int inkDistance(
    const QImage& image, int x, int step, int top, int bottom, int limit, bool (*isInk)(QRgb) = redInk)
{
    for (int d = 0; d < limit; ++d) {
        const int at = step < 0 ? x - 1 - d : x + d;
        if (at < 0 || at >= image.width())
            return limit;
        for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
            if (isInk(image.pixel(at, y)))
                return d;
    }
    return limit;
}

// A number flush right in one column and a name flush left in the next, in the cells and in the
// headings, stay clear of the edge between them, on screen at every zoom and on paper at every scale:
// each keeps a margin (as QTableView's cells do) and the two never run together.
TEST(TabulonDocuments, TextsKeepClearOfTheEdgesBetweenColumns)
{
    GridWindow w(500, 300);
    Tabulon& g = *w.grid;
    g.HasHeading(true);
    g.UsesSystemHeaders(false);
    g.AddColumn("id", "id");
    g.AddColumn("customer", "customer");
    g.AddColumn("ordered", "ordered");
    g.ColumnAlignmentAt(0, T::Alignments::Right);
    g.ColumnAlignmentAt(1, T::Alignments::Right);
    for (int i = 0; i < 4; ++i)
        g.AddRow(QString::number(i + 1), QString("Farah %1").arg(i), QString("2023-07-2%1").arg(i));
    g.ColumnWidths("50,100,*");
    g.TextColor(Color::RGB(255, 0, 0));
    g.HeadingTextColor(Color::RGB(255, 0, 0));
    g.HeadingSelectedTextColor(Color::RGB(255, 0, 0));
    w.settle();

    // Both edges: right-aligned before left-aligned (0 | 1 holds a right-aligned name, so 1 | 2).
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        g.Zoom(zoom);
        w.pass(1000);
        const QImage shown = gridRepainted(w);
        const int heading = int(g.HeaderHeight() * zoom);
        for (const int column : { 1, 2 }) {
            const int edge = int(g.CalculateRectForCellAt(0, column).Left());
            for (const auto& [top, bottom] :
                { std::pair { 0, heading }, std::pair { heading, shown.height() } }) {
                SCOPED_TRACE(testing::Message() << "edge " << edge << ", lines " << top << " to " << bottom);
                EXPECT_GE(inkDistance(shown, edge, -1, top, bottom, 20), int(2 * zoom));
                EXPECT_GE(inkDistance(shown, edge, 1, top, bottom, 20), int(2 * zoom));
            }
        }
    }
    g.Zoom(1);
    w.pass(1000);

    for (const double scale : { 1.0, 0.6 }) {
        SCOPED_TRACE(scale);
        const std::vector<int> widths { 50, 100, 100 };
        const int pageWidth = int(250 * scale);
        Picture page(pageWidth, 300);
        g.PrintPage(page.Graphics(), 0, {}, widths, true, false, false, 0, 0, pageWidth, 300, 1, 0, 0);
        const QImage printed = page.image().convertToFormat(QImage::Format_ARGB32);
        for (const int edge : { int(50 * scale), int(150 * scale) }) {
            SCOPED_TRACE(edge);
            EXPECT_GE(inkDistance(printed, edge, -1, 0, printed.height(), 20), 1);
            EXPECT_GE(inkDistance(printed, edge, 1, 0, printed.height(), 20), 1);
        }
    }
}

// The image objects a PDF file holds.
int pdfImages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll())
                   .count(QRegularExpression(QStringLiteral("/Subtype\\s*/Image\\b"))));
}

// A column of check boxes in a mixed state, as a real table has them, written to PDF pages: each look of
// a box is one picture in the file however often it is drawn, so the file grows with the rows as a
// column of text does.
TEST(TabulonDocuments, APdfHoldsEachLookOfACheckBoxOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](int rows, bool boxes) {
        GridWindow w(400, 300);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.AddColumn("name", "name");
        g.AddColumn("paid", "paid");
        if (boxes)
            g.ColumnTypeAt(1, T::CellTypes::CheckBox);
        for (int i = 0; i < rows; ++i)
            g.AddRow(QString("Customer %1").arg(i),
                boxes ? QVariant(i % 3 == 0) : QVariant(i % 3 == 0 ? "yes" : "no"));
        if (boxes)
            g.CellCheckBoxStateAt(1, 1, T::CheckboxStates::Mixed);
        w.settle();
        auto info = std::make_shared<PDF_Info_TVK>();
        info->SinglePage = false;
        const QString path = folder.filePath(QString("table-%1-%2.pdf").arg(rows).arg(boxes));
        EXPECT_TRUE(g.SaveAsPDF(path, info));
        return std::pair { pdfImages(path), QFileInfo(path).size() };
    };
    const auto [few, fewSize] = write(40, true);
    const auto [many, manySize] = write(400, true);
    const auto [text, textSize] = write(400, false);
    EXPECT_GT(few, 0);
    EXPECT_EQ(many, few) << "the pictures do not grow with the rows";
    EXPECT_LT(double(manySize), 1.5 * double(textSize)) << "boxes cost about what a column of text costs";
}

// The page objects a PDF file holds.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(
        QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// A table holding a text of megabytes (a log, a BLOB read as text) writes its PDF in the time its pages
// take: the cell shows what the tallest page can show, its text cut to that before it is laid out and
// measured, and the rows around it print as ever.
TEST(TabulonDocuments, APdfOfAHugeTextShowsWhatAPageCan)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    GridWindow w(400, 300);
    Tabulon& g = *w.grid;
    g.HasHeading(true);
    g.AddColumn("name", "name");
    g.AddColumn("text", "text");
    g.ColumnWidths("100,150");
    QString huge;
    huge.reserve(2000000);
    while (huge.size() < 2000000)
        huge += QStringLiteral("lorem ipsum dolor sit amet ");
    g.AddRow(QString("before"), QString("a few words"));
    g.AddRow(QString("huge"), huge);
    g.AddRow(QString("after"), QString("the row after it"));
    w.settle();

    const int tallest = 14400;
    const int height = g.CalculatePrintHeight(true, {}, 250);
    EXPECT_GT(height, tallest) << "the text fills the tallest page";
    EXPECT_LT(height, 12 * tallest) << "and not the whole text's lines, about a hundred pages";
    auto info = std::make_shared<PDF_Info_TVK>();
    const QString path = folder.filePath("huge.pdf");
    ASSERT_TRUE(g.SaveAsPDF(path, info));
    EXPECT_GE(pdfPages(path), 2);
    EXPECT_LE(pdfPages(path), 12);
}

// Heights a document gives are held to what a screen can show: 50 cells and rows asking for 2147483647
// points become rows a screen tall at most, drawn as the rows are scrolled through.
TEST(TabulonDocuments, HeightsFromADocumentAreHeldToAScreen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("tall.xml");
    {
        // Written by a grid, then every height made the largest a document can name.
        Tabulon writer;
        writer.AddColumn("A", "a");
        writer.AddColumn("B", "b");
        for (int i = 0; i < 50; ++i) {
            writer.AddRow(QString("tall"), QString::number(i));
            writer.CellHeightAt(i, 0, false, 77);
            if (i % 2)
                writer.RowHeightAt(i, 33);
        }
        QByteArray xml = writer.toXMLText({}, true, true, false);
        ASSERT_EQ(xml.count("Height=\"77\""), 50);
        xml.replace("Height=\"77\"", "Height=\"2147483647\"")
            .replace("Height=\"33\"", "Height=\"2147483647\"");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }
    GridWindow w(400, 300);
    Tabulon& g = *w.grid;
    w.settle();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    g.fromXMLText(file.readAll(), -1);
    w.pass();
    ASSERT_EQ(g.RowCount(), 50);
    for (int row = 0; row < 50; ++row) {
        EXPECT_LE(g.RowHeightAt(row), 4320) << row;
        EXPECT_LE(g.CellHeightAt(row, 0), 4320) << row;
        EXPECT_GT(g.CellHeightAt(row, 0), 1000) << row;
    }
    // Turned through with the wheel, each row drawn as it comes into view.
    for (int turn = 0; turn < 20; ++turn) {
        QWheelEvent wheel(QPointF(200, 150), g.mapToGlobal(QPointF(200, 150)), QPoint(0, -600),
            QPoint(0, -120 * 5), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&g, &wheel);
        w.pass(50);
    }
    EXPECT_GT(g.ScrollPositionY(), 1000);
    EXPECT_FALSE(gridRepainted(w).isNull());
}

// A row taller than the view draws the part that shows: a document's rows of 2147483647 points (held to
// 4320) scrolled with the wheel, partly in view, show what a whole repaint draws, a row's text is drawn
// at its middle, where the whole row has it, in the locked column too, and no picture of a whole row is
// kept.
TEST(TabulonDocuments, ARowTallerThanTheViewShowsThePartInView)
{
    QByteArray xml;
    {
        Tabulon writer;
        writer.AddColumn("A", "a");
        writer.AddColumn("B", "b");
        for (int i = 0; i < 4; ++i) {
            writer.AddRow(QString("tall"), QString::number(i));
            writer.RowHeightAt(i, 33);
        }
        xml = writer.toXMLText({}, true, true, false);
        ASSERT_EQ(xml.count("Height=\"33\""), 4);
        xml.replace("Height=\"33\"", "Height=\"2147483647\"");
    }
    GridWindow w(400, 300);
    Tabulon& g = *w.grid;
    w.settle();
    g.fromXMLText(xml, -1);
    // Column A locked: its part of a row is drawn apart from the scrolling part.
    g.LockedColumnCount(1);
    w.pass();
    ASSERT_EQ(g.RowHeightAt(0), 4320);
    // No picture of a whole row is kept, by the row caches, the locked columns' or the first draws.
    const auto noTallPicture = [&](const char* when) {
        const auto expectShort = [&](const std::shared_ptr<Picture>& picture, quint32 id) {
            if (picture) {
                EXPECT_LE(picture->pointHeight(), g.height()) << when << ", row ID " << id;
            }
        };
        const EngineMaps& m = *g.maps;
        for (const auto* cache : { &m.mRenderedRows, &m.mRenderedRowsUnfocus, &m.mRenderedRowsInactive })
            for (const auto& [id, segments] : *cache)
                for (const auto& segment : segments)
                    expectShort(segment.second, id);
        for (const auto* cache : { &m.mRenderedLockedColumnRows, &m.mRenderedLockedColumnRowsUnfocus,
                 &m.mRenderedLockedColumnRowsInactive })
            for (const auto& [id, picture] : *cache)
                expectShort(picture, id);
        for (const auto& kept : g.renderCache.firstDrawPictures)
            expectShort(kept.picture, 0);
        for (const auto& spare : g.renderCache.sparePictures)
            expectShort(spare, 0);
    };
    noTallPicture("read");
    const auto wheelDown = [&](int pixels) {
        const double before = g.ScrollPositionY();
        QWheelEvent wheel(QPointF(200, 150), g.mapToGlobal(QPointF(200, 150)), QPoint(0, -pixels),
            QPoint(0, -pixels), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&g, &wheel);
        w.pass(50);
        EXPECT_GT(g.ScrollPositionY(), before);
    };
    // Row 0's bottom and row 1's top in view, then its middle with its text.
    for (const double scroll : { 4320.0 - 200, 2160.0 - 180 }) {
        g.ScrollPositionY(scroll);
        w.pass();
        wheelDown(30);
        const QImage shown = gridOnScreen(w);
        ASSERT_EQ(shown, gridRepainted(w)) << scroll;
        noTallPicture("scrolled");
        if (scroll > 3000)
            continue;
        // The text's ink, in column A: one line, where the row's middle lies in the view.
        int inkTop = -1, inkBottom = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 4; x < 60; ++x)
                if (qGray(shown.pixel(x, y)) < 100) {
                    inkTop = inkTop < 0 ? y : inkTop;
                    inkBottom = y;
                }
        const double middle = 2160 - g.ScrollPositionY();
        ASSERT_GE(inkTop, 0) << "no text in view";
        EXPECT_LT(inkBottom - inkTop, 30);
        EXPECT_NEAR((inkTop + inkBottom) / 2.0, middle, 40) << "the row's middle lies at " << middle;
    }
    noTallPicture("at the end");
}

} // namespace

namespace {

// A word pdftotext found on a page, in points.
struct PdfWord {
    double left, top, right, bottom;
    QString text;
};

// The words of page 1 with their boxes (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { "-f", "1", "-l", "1", "-bbox", path, "-" });
    process.waitForFinished(patienceMilliseconds);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({ m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
            m.captured(4).toDouble(), m.captured(5) });
    }
    return words;
}

} // namespace

// The viewer's table a user writes to Letter pages sorted by its second column: every heading prints its
// whole text on page 1, however narrow the page makes its column (the heading grows a line rather than
// hide one), and every text, in the headings and in the rows, keeps from the column edges the 3 points
// it keeps on screen, at the scale of columns fitted to the page and at a scale of their own.
TEST(TabulonDocuments, APdfOfASortedTableShowsEveryHeadingWholeAndClearOfTheColumnEdges)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps)";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        << "pdftoppm, of poppler-utils as pdftotext, is missing";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    GridWindow w(820, 300);
    Tabulon& g = *w.grid;
    g.HasHeading(true);
    const QStringList headings { "id", "customer", "city", "amount", "quantity", "ordered", "paid", "note" };
    for (const QString& heading : headings)
        g.AddColumn(heading, heading);
    g.ColumnAlignmentAt(3, T::Alignments::Right);
    g.ColumnAlignmentAt(4, T::Alignments::Right);
    g.ColumnTypeAt(6, T::CellTypes::CheckBox);
    const QStringList customers { "Ava Brooks", "Farah Quinn", "Noor Lindqvist", "Ines Okafor" };
    for (int i = 0; i < customers.size(); ++i)
        g.AddRow(QString::number(i + 1), customers[i], QString("Lyon"), QString("%1.50").arg(120 * (i + 1)),
            QString::number(7 * (i + 1)), QString("2023-07-2%1").arg(i), i % 2 == 0, QString("rush order"));
    g.ColumnSortDirectionAt(1, T::SortDirections::Ascending);
    g.SortColumn(1);
    w.settle();

    const int kDpi = 150;
    const double pixelsPerPoint = kDpi / 72.0;
    // The widths of columns fitted to the page (at scale 1), and 100 each fitted to it by the scale.
    for (const bool fitByScale : { false, true }) {
        SCOPED_TRACE(fitByScale ? "100 each, scaled to the page" : "fitted to the page");
        g.ColumnWidths(fitByScale ? "100" : "*");
        w.pass();
        auto info = std::make_shared<PDF_Info_TVK>();
        info->SinglePage = false;
        if (fitByScale)
            info->Widths = std::vector<int>(8, 100);
        const QString path = folder.filePath(QString("viewer-%1.pdf").arg(fitByScale));
        ASSERT_TRUE(g.SaveAsPDF(path, info));
        ASSERT_EQ(info->Widths.size(), 8u);
        double total = 0;
        for (const int width : info->Widths)
            total += width;
        const double scale = std::min(1.0, 612 / total);
        std::vector<int> edges { 0 }; // points
        for (const int width : info->Widths)
            edges.push_back(edges.back() + int(width * scale));
        ASSERT_EQ(edges[2] - edges[1], 76) << "the columns are as narrow as the viewer's";

        // The heading's words are those above the first row's; each column's read in order spell its
        // heading whole.
        const std::vector<PdfWord> words = pdfWords(path);
        double firstRow = 1e9;
        for (const PdfWord& word : words)
            if (word.text == "Ava")
                firstRow = word.top;
        ASSERT_LT(firstRow, 1e9) << "no row printed";
        for (int c = 0; c < 8; ++c) {
            QString heading;
            for (const PdfWord& word : words)
                if (word.bottom <= firstRow && word.left >= edges[c] && word.right <= edges[c + 1] + 1)
                    heading += word.text;
            EXPECT_EQ(heading.toStdString(), headings[c].toStdString());
        }

        QProcess::execute(QStringLiteral("pdftoppm"),
            { "-f", "1", "-l", "1", "-png", "-r", QString::number(kDpi), "-singlefile", path,
                folder.filePath("page") });
        QImage page(folder.filePath("page.png"));
        ASSERT_FALSE(page.isNull());
        page = page.convertToFormat(QImage::Format_ARGB32);
        keepTestImage(page);
        const int headingBottom = int(firstRow * pixelsPerPoint) - 2;
        const int rowsBottom = int((firstRow + 5 * 20) * pixelsPerPoint);
        // 3 points less the part of a pixel an edge or a glyph may take.
        const int margin = int(3 * pixelsPerPoint) - 1;
        for (int c = 1; c < 8; ++c) {
            const int edge = int(edges[c] * pixelsPerPoint);
            SCOPED_TRACE(testing::Message() << "the edge before " << headings[c].toStdString());
            EXPECT_GE(inkDistance(page, edge, -1, 0, headingBottom, 20, darkInk), margin) << "heading";
            EXPECT_GE(inkDistance(page, edge, 1, 0, headingBottom, 20, darkInk), margin) << "heading";
            // The check boxes keep their own place.
            if (c == 6 || c == 7)
                continue;
            EXPECT_GE(inkDistance(page, edge, -1, headingBottom + 4, rowsBottom, 20, darkInk), margin)
                << "rows";
            EXPECT_GE(inkDistance(page, edge, 1, headingBottom + 4, rowsBottom, 20, darkInk), margin)
                << "rows";
        }
    }
}
