// PDF output, read back as a reader sees it (poppler's pdfinfo, pdftotext and pdftoppm): the page
// count and size for each way the record sets the page, the document's properties, the text of rows
// as text, the heading on the first or every page, the columns chosen, what the record holds
// afterwards, a page drawn as the grid draws it, and files that cannot be written.
#include "Exceptions.h"
#include "PrintFixture.h"
#include "ProgressDialog.h"
#include "TestSupport.h"
#include "TextShaping.h"
#include "exchange/PDF_Info_TVK.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <sys/resource.h>

namespace {
using TarvoTabulon::CellInfo;

// Counts the paint events a grid receives in the paper's look while it lives.
class PaperPaints : public QObject {
public:
    PaperPaints(tbTabulonInternals& grid, int& count)
        : mGrid(grid)
        , mCount(count)
    {
        mGrid.installEventFilter(this);
    }
    ~PaperPaints() override { mGrid.removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        mCount += event->type() == QEvent::Paint && mGrid.output.printingDepth > 0 ? 1 : 0;
        return false;
    }

private:
    tbTabulonInternals& mGrid;
    int& mCount;
};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(patienceMilliseconds);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's fields by name ("Pages", "Page size", "Title" ...).
std::map<QString, QString> pdfInfo(const QString& path)
{
    std::map<QString, QString> fields;
    for (const QString& line : run(QStringLiteral("pdfinfo"), { path }).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields[line.left(colon)] = line.mid(colon + 1).trimmed();
    }
    return fields;
}

QString pageText(const QString& path, int page)
{
    const QString n = QString::number(page);
    return run(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-layout"), path,
            QStringLiteral("-") });
}

// The numbers of the rows "row N" a document shows, in the order a reader reads them, with the rows of
// other names ("new N", "inserted") as -1.
std::vector<int> rowsInDocument(const QString& path)
{
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    std::vector<int> rows;
    static const QRegularExpression names(QStringLiteral("\\b(?:row (\\d+)|new \\d+|inserted)\\b"));
    for (auto it = names.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        rows.push_back(m.captured(1).isEmpty() ? -1 : m.captured(1).toInt());
    }
    return rows;
}

// "612 x 792" of "612 x 792 pts (letter)".
QString pageSize(const std::map<QString, QString>& info)
{
    const auto it = info.find(QStringLiteral("Page size"));
    if (it == info.end())
        return {};
    return QRegularExpression(QStringLiteral("^([0-9.]+ x [0-9.]+)")).match(it->second).captured(1);
}

// A grid of rows "row 0" ... under the headings "Name" and "Amount", 20 pixels each, the heading too.
struct PdfOutput : CellPaint {
    PdfOutput()
    {
        source().DefaultRowHeight(20);
        source().Column(0)->Heading = QStringLiteral("Name");
        source().Column(1)->Heading = QStringLiteral("Amount");
        source().Column(0)->WidthExpression = QStringLiteral("150");
        source().Column(1)->WidthExpression = QStringLiteral("100");
        g.iHasHeading(true);
        g.iHeadingHeight(20);
        usePaperColours(g);
        rows(0);
    }
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            << "poppler-utils is not installed (scripts/install-deps installs it)";
    }
    void rows(int count)
    {
        source().DeleteAllRows();
        for (int i = 0; i < count; ++i)
            source().AddRow(QStringList { QStringLiteral("row %1").arg(i), QString::number(i * 10) });
    }
    std::shared_ptr<PDF_Info_TVK> paged(int width = 0, int height = 0)
    {
        auto info = std::make_shared<PDF_Info_TVK>();
        info->SinglePage = false;
        info->ExposeAllText = false; // rows keep their 20 pixels
        info->Width = width;
        info->Height = height;
        return info;
    }
    QString path(const QString& name = QStringLiteral("grid.pdf")) const { return folder.filePath(name); }

    QTemporaryDir folder;
};
} // namespace

TEST_F(PdfOutput, ANewRecordMakesOnePageOfTheWholeGrid)
{
    rows(12);
    auto info = std::make_shared<PDF_Info_TVK>();
    ASSERT_TRUE(g.iSaveAsPDF(path(), info));
    // As wide as the content, as tall as the heading and every row fitted to its text.
    const int width = int(g.scrollBounds().width());
    const auto read = pdfInfo(path());
    EXPECT_EQ(read.at(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(pageSize(read).toStdString(),
        QStringLiteral("%1 x %2").arg(width).arg(g.iPrintHeight(true, { 0, 1 }, width)).toStdString());
    const QString text = pageText(path(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Name")));
    EXPECT_TRUE(text.contains(QStringLiteral("row 11")));
    EXPECT_EQ(info->Height, 0) << "the computed height goes back";
    EXPECT_EQ(info->Width, width);
    EXPECT_EQ(info->Columns, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(info->Widths, (std::vector<int> { 150, 100 }));
    EXPECT_EQ(g.PDF_Info(), info) << "kept as the last output's record";
}

TEST_F(PdfOutput, PagesOfTheSizeTheRecordAsks)
{
    rows(100);
    struct Case {
        const char* name;
        int width, height;
        bool headerOnEveryPage;
        QString size;
        int pages;
        int widthAfter, heightAfter;
        int page2Starts; // the first row of page 2
        bool page2Heading;
    } cases[] = {
        // 38 rows under a heading of 20 fill 780 of 792 points.
        { "no size: US Letter, kept in the record", 0, 0, true, QStringLiteral("612 x 792"), 3, 612, 792, 38,
            true },
        { "the heading on the first page only", 0, 0, false, QStringLiteral("612 x 792"), 3, 612, 792, 38,
            false },
        { "a size of its own; the height goes back to 0", 500, 700, true, QStringLiteral("500 x 700"), 3, 500,
            0, 34, true },
        { "rows that end at the foot of a page leave no blank page", 300, 20 + 50 * 20, true,
            QStringLiteral("300 x 1020"), 2, 300, 0, 50, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = paged(c.width, c.height);
        info->DrawHeaderOnEveryPage = c.headerOnEveryPage;
        ASSERT_TRUE(g.iSaveAsPDF(path(), info));
        const auto read = pdfInfo(path());
        EXPECT_EQ(pageSize(read).toStdString(), c.size.toStdString());
        EXPECT_EQ(read.at(QStringLiteral("Pages")), QString::number(c.pages));
        EXPECT_EQ(info->Width, c.widthAfter);
        EXPECT_EQ(info->Height, c.heightAfter);
        const QString page2 = pageText(path(), 2);
        const auto hasRow = [&page2](int row) {
            return page2.contains(QRegularExpression(QStringLiteral("\\brow %1\\b").arg(row)));
        };
        EXPECT_TRUE(hasRow(c.page2Starts));
        EXPECT_FALSE(hasRow(c.page2Starts - 1));
        EXPECT_EQ(page2.contains(QStringLiteral("Amount")), c.page2Heading);
        EXPECT_TRUE(pageText(path(), c.pages).contains(QStringLiteral("row 99")));
    }
}

TEST_F(PdfOutput, TheDocumentsProperties)
{
    rows(3);
    auto info = paged();
    info->Title = QStringLiteral("Quarterly figures");
    info->Author = QStringLiteral("Zoë Ünal");
    info->Subject = QStringLiteral("Sales (north) & <south>");
    info->Creator = QStringLiteral("Tabulon demo");
    info->Producer = QStringLiteral("not used");
    ASSERT_TRUE(g.iSaveAsPDF(path(), info));
    auto read = pdfInfo(path());
    for (const auto& [field, value] : { std::pair { "Title", info->Title }, { "Author", info->Author },
             { "Subject", info->Subject }, { "Creator", info->Creator } })
        EXPECT_EQ(read[QString::fromLatin1(field)].toStdString(), value.toStdString()) << field;
    EXPECT_NE(read.at(QStringLiteral("Producer")), info->Producer);
}

TEST_F(PdfOutput, EveryVisibleColumnWhenNoneAreChosen)
{
    rows(2);
    source().AddColumn(QStringLiteral("Hidden"));
    source().AddColumn(QStringLiteral("Last"));
    source().Column(2)->WidthExpression = QStringLiteral("50");
    source().Column(3)->WidthExpression = QStringLiteral("60");
    g.iCell(0, 2, true, QStringLiteral("secret"));
    g.iCell(0, 3, true, QStringLiteral("shown"));
    g.iColumnHiddenAssign(2, true);
    auto info = paged();
    ASSERT_TRUE(g.iSaveAsPDF(path(), info));
    EXPECT_EQ(info->Columns, (std::vector<int> { 0, 1, 3 }));
    const QString text = pageText(path(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("shown")));
    EXPECT_FALSE(text.contains(QStringLiteral("secret")));
    EXPECT_FALSE(text.contains(QStringLiteral("Hidden")));
}

TEST_F(PdfOutput, AnEmptyGridGivesOneEmptyPage)
{
    g.iHasHeading(false);
    auto info = paged();
    ASSERT_TRUE(g.iSaveAsPDF(path(), info));
    EXPECT_EQ(pdfInfo(path()).at(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(pageText(path(), 1).trimmed(), QString());
}

TEST_F(PdfOutput, ATallSinglePageContinuesOnPagesAReaderCanShow)
{
    rows(1000);
    auto info = std::make_shared<PDF_Info_TVK>();
    info->ExposeAllText = false;
    ASSERT_TRUE(g.iSaveAsPDF(path(), info));
    const auto read = pdfInfo(path());
    EXPECT_EQ(read.at(QStringLiteral("Pages")), QStringLiteral("2")) << "20020 points in all";
    EXPECT_EQ(pageSize(read).toStdString(),
        QStringLiteral("%1 x 14400").arg(int(g.scrollBounds().width())).toStdString());
    EXPECT_TRUE(pageText(path(), 2).contains(QStringLiteral("row 999")));
}

TEST_F(PdfOutput, ATallSinglePageIsMeasuredAsFarAsItsFirstPageBeforeThatPageIsDrawn)
{
    // Rows of two lines or more, fitted to their text: pages of the largest size of them.
    source().DeleteAllRows();
    for (int i = 0; i < 1300; ++i)
        source().AddRow(QStringList { QStringLiteral("row %1, a name that takes two lines").arg(i), QString::number(i) });
    const quint64 start = lineBreakingWork();
    quint64 beforeFirstPage = 0;
    g.PrintCellBorders = [&](const QList<TarvoTabulon::CellInfo>&) {
        if (beforeFirstPage == 0)
            beforeFirstPage = lineBreakingWork() - start;
    };
    ASSERT_TRUE(g.iSaveAsPDF(path(), std::make_shared<PDF_Info_TVK>()));
    const quint64 all = lineBreakingWork() - start;
    const int pages = pdfInfo(path()).at(QStringLiteral("Pages")).toInt();
    ASSERT_GE(pages, 3);
    EXPECT_TRUE(pageText(path(), pages).contains(QStringLiteral("row 1299")));
    // The rows of the first page measured and drawn, not every row measured first (half the work or
    // more): the progress dialog comes after the first page, and the rows below are measured as their
    // pages come.
    EXPECT_LT(beforeFirstPage * 5, all * 2);
}

// The output's steps are a row measured or placed and a cell drawn: the event loop turns between them,
// whether its progress shows or not, so that no page keeps the window waiting, however many cells it holds.
// The grid on screen keeps its picture meanwhile: it is not drawn in the paper's look.
TEST_F(PdfOutput, TheEventLoopTurnsWhileAPageIsMeasuredAndDrawn)
{
    // The progress never shows here, and the loop may turn at every step.
    const ProgressTurnsEveryStep everyStep;
    rows(3);
    int turns = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] { ++turns; });
    std::vector<int> turnsAtCells;
    g.PrintCell = [&](Graphics&, const CellInfo&) {
        turnsAtCells.push_back(turns);
        return false;
    };
    int paperPaints = 0;
    const PaperPaints painted(g, paperPaints);
    turn.start(0);
    // A new record: one page of rows fitted to their text, measured first.
    ASSERT_TRUE(g.iSaveAsPDF(path(), std::make_shared<PDF_Info_TVK>()));
    turn.stop();
    EXPECT_EQ(paperPaints, 0);
    EXPECT_EQ(pdfInfo(path()).at(QStringLiteral("Pages")), QStringLiteral("1"));
    ASSERT_EQ(turnsAtCells.size(), 6u);
    EXPECT_GT(turnsAtCells.front(), 0) << "the loop turns while the page's rows are measured and placed";
    EXPECT_GT(turnsAtCells.back(), turnsAtCells.front()) << "and between the cells drawn";
}

TEST_F(PdfOutput, APageAsAReaderDrawsIt)
{
    rows(5);
    g.iCellBackgroundColor(1, 0, Color(0x00FF0000u));
    auto info = paged(300, 200);
    info->DrawBackground = true;
    ASSERT_TRUE(g.iSaveAsPDF(path(), info));
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"),
            path(), folder.filePath(QStringLiteral("page")) });
    const QImage page(folder.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    keepTestImage(page);
    EXPECT_EQ(page.size(), QSize(300, 200));
    // Row 1 lies from 40 to 60 under the heading, its first cell 150 wide.
    EXPECT_TRUE(hasColor(page, QRect(120, 44, 20, 12), Color(0x00FF0000u)));
    EXPECT_FALSE(hasColor(page, QRect(160, 44, 20, 12), Color(0x00FF0000u), 60));
    EXPECT_NE(inkBox(page, QRect(0, 20, 150, 20), 500), QRect()) << "row 0's text";
}

TEST_F(PdfOutput, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    rows(5);
    QFile plain(path(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("text");
    plain.close();
    for (const QString& target : { folder.filePath(QStringLiteral("missing/grid.pdf")),
             folder.filePath(QStringLiteral("plain.txt/grid.pdf")), folder.path() }) {
        SCOPED_TRACE(target.toStdString());
        auto info = paged();
        EXPECT_FALSE(g.iSaveAsPDF(target, info));
        EXPECT_TRUE(info->Failure.startsWith(QLatin1String("the file could not be written: ")))
            << info->Failure.toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("plain.txt") });
}

TEST_F(PdfOutput, ADiskThatFillsUpLeavesTheOldFile)
{
    rows(2000);
    const QString target = path(QStringLiteral("old.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    // Files of this process cannot grow past 16 KB for a while: a write past it fails as on a full disk,
    // where SIGXFSZ would end the process.
    struct FileSizeLimit {
        rlimit previous {};
        FileSizeLimit()
        {
            getrlimit(RLIMIT_FSIZE, &previous);
            rlimit limited = previous;
            limited.rlim_cur = 16 * 1024;
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }
    };
    bool written = true;
    auto info = paged();
    {
        const FileSizeLimit limit;
        written = g.iSaveAsPDF(target, info);
    }
    EXPECT_EQ(info->Failure.toStdString(), "the file could not be written: " + std::string(std::strerror(EFBIG)));
    EXPECT_FALSE(info->Cancelled);
    EXPECT_FALSE(written);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old file"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("old.pdf") });
}

TEST_F(PdfOutput, TheRecordAndTheNextPage)
{
    EXPECT_THROW(g.iSaveAsPDF(path(), nullptr), NilObjectException);
    EXPECT_THROW(g.handle_pdfPrinterPaint(nullptr, Picture(10, 10).Graphics(), {}), NilObjectException);

    // A record with the defaults, made once and kept.
    const std::shared_ptr<PDF_Info_TVK> made = g.PDF_Info();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->SinglePage);
    EXPECT_TRUE(made->DrawHeaderOnEveryPage);
    EXPECT_TRUE(made->ExposeAllText);
    EXPECT_FALSE(made->DrawBackground);
    EXPECT_EQ(g.PDF_Info(), made);

    // After an output, the next page prints into any Graphics from the kept position.
    rows(100);
    ASSERT_TRUE(g.iSaveAsPDF(path(), paged()));
    EXPECT_DOUBLE_EQ(g.output.mpdf_nextRow, 100);
    g.output.mpdf_nextRow = 0;
    Picture paper(612, 792);
    g.handle_pdfPrinterPaint(nullptr, paper.Graphics(), {});
    EXPECT_DOUBLE_EQ(g.output.mpdf_nextRow, 38);
    keepTestImage(paper.image());
}

TEST_F(PdfOutput, HeadingsOnEveryPageAddNoPictures)
{
    // The system heading look has nothing to picture here: text and lines only, however many pages.
    g.header.mUsesSystemHeaders = true;
    rows(100);
    auto info = paged();
    info->DrawBackground = true;
    ASSERT_TRUE(g.iSaveAsPDF(path(), info));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("/Subtype /Image"), 0);
    EXPECT_EQ(pdfInfo(path()).at(QStringLiteral("Pages")), QStringLiteral("3"));
}

TEST_F(PdfOutput, ANumberFlushRightIsAWordApartFromTheNextCell)
{
    // A reader finds the words of neighbouring cells apart, in cells that truncate, in cells that wrap and
    // in rows fitted to their text, and in the headings.
    source().DeleteAllRows();
    source().AddColumn(QStringLiteral("Ordered"));
    source().Column(1)->Heading = QStringLiteral("Quantity");
    source().Column(1)->Alignment = tbTabulonInternals::Alignments::Right;
    source().Column(1)->HeadingAlignment = tbTabulonInternals::Alignments::Right;
    source().Column(2)->WidthExpression = QStringLiteral("100");
    source().AddRow(QStringList { QStringLiteral("row 0"), QStringLiteral("537"), QStringLiteral("2023-07-26") });
    using Wrap = tbTabulonInternals::TextWrapModes;
    for (const auto& [wrap, fitted] : { std::pair { Wrap::Truncate, false }, { Wrap::Wrap, false }, { Wrap::Wrap, true } }) {
        SCOPED_TRACE(testing::Message() << "wrap " << int(wrap) << (fitted ? ", fitted" : ""));
        g.iTextWrapMode(wrap);
        auto info = paged(400, 200);
        info->ExposeAllText = fitted;
        ASSERT_TRUE(g.iSaveAsPDF(path(), info));
        const QString text = pageText(path(), 1);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b537\\s+2023-07-26\\b"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\bQuantity\\s+Ordered\\b"))))
            << text.toStdString();
    }
}

// An output prints the table it started from: the rows it held then, by their IDs and in their order, in
// the columns it held, by theirs. A change the program makes to them while the loop turns between the
// output's steps stops it, with nothing written and the record saying what changed (no Cancel: the user
// asked for none); rows added after the last change nothing, and the document holds the rows of the start,
// each once, in their order.
TEST_F(PdfOutput, AChangeToWhatItPrintsStopsTheOutputAndSaysWhat)
{
    const ProgressTurnsEveryStep everyStep;
    struct Case {
        const char* change;
        std::function<void(tbTabulonInternals&)> make;
        const char* says; // in the record's failure; none: the document is written
    };
    const auto addRows = [](tbDataSource& t, int count) {
        for (int i = 0; i < count; ++i)
            t.AddRow(QStringList { QStringLiteral("new %1").arg(i), QStringLiteral("0") });
    };
    const std::vector<Case> cases {
        { "nothing", [](tbTabulonInternals&) {}, nullptr },
        { "rows added after the last", [&](tbTabulonInternals& e) { addRows(e.requireDataSource(), 5); },
            nullptr },
        { "the table replaced", [](tbTabulonInternals& e) { e.iSetDataSource(std::make_shared<tbDataSource>()); },
            "another table" },
        { "the table emptied", [](tbTabulonInternals& e) { e.requireDataSource().DeleteAllRows(); }, "removed" },
        { "a row removed", [](tbTabulonInternals& e) { e.requireDataSource().RemoveRow(0); }, "removed" },
        { "rows deleted and as many added",
            [&](tbTabulonInternals& e) {
                e.requireDataSource().DeleteAllRows();
                addRows(e.requireDataSource(), 60);
            },
            "other rows" },
        { "rows deleted and more added",
            [&](tbTabulonInternals& e) {
                e.requireDataSource().DeleteAllRows();
                addRows(e.requireDataSource(), 200);
            },
            "other rows" },
        { "a row inserted",
            [](tbTabulonInternals& e) { e.requireDataSource().InsertRow(3, QStringList { "inserted", "1" }, 0); },
            "other rows" },
        { "a sort", [](tbTabulonInternals& e) { e.requireDataSource().SortByColumn(0, true); }, "another order" },
        { "a column removed", [](tbTabulonInternals& e) { e.requireDataSource().RemoveColumn(1); },
            "column" },
        { "the columns reversed", [](tbTabulonInternals& e) { e.requireDataSource().MoveColumn(1, 0); },
            "column" },
    };
    for (const bool single : { true, false }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (single ? ", one page" : ", pages"));
            // A table of its own for each case, as the grid shows it.
            auto table = std::make_shared<tbDataSource>();
            table->AddColumn(QStringLiteral("Name"));
            table->AddColumn(QStringLiteral("Amount"));
            table->Column(0)->WidthExpression = QStringLiteral("150");
            table->Column(1)->WidthExpression = QStringLiteral("100");
            table->DefaultRowHeight(20);
            for (int i = 0; i < 60; ++i)
                table->AddRow(QStringList { QStringLiteral("row %1").arg(i), QString::number(i * 10) });
            g.iSetDataSource(table);
            QFile::remove(path());
            // At the fifth turn: while the single page's rows are measured, or amid the first page.
            int turns = 0;
            QTimer turn;
            QObject::connect(&turn, &QTimer::timeout, [&] {
                if (++turns == 5)
                    c.make(g);
            });
            turn.start(0);
            auto info = single ? std::make_shared<PDF_Info_TVK>() : paged(300, 600);
            bool saved = false;
            try {
                saved = g.iSaveAsPDF(path(), info);
            } catch (const RuntimeException& e) {
                ADD_FAILURE() << "the output threw: " << e.Message().toStdString();
            }
            turn.stop();
            ASSERT_GE(turns, 5);
            EXPECT_FALSE(info->Cancelled) << "the user cancelled nothing";
            EXPECT_EQ(saved, !c.says);
            EXPECT_EQ(QFile::exists(path()), !c.says);
            if (c.says) {
                EXPECT_TRUE(info->Failure.contains(QLatin1String(c.says))) << info->Failure.toStdString();
                continue;
            }
            EXPECT_TRUE(info->Failure.isEmpty()) << info->Failure.toStdString();
            std::vector<int> expected(60);
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(rowsInDocument(path()), expected) << "every row of the start once, in its order";
        }
    }
}
