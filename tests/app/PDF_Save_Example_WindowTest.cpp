// The PDF dialog over a real grid: what Save writes for the boxes checked (read back with poppler's
// pdfinfo), Cancel and a cancelled file dialog, the progress of a long output and its Cancel, a file that cannot be written, a grid gone, and where
// the dialog stands over the grid's window.
#include "PDF_Save_Example_Window.h"

#include "AppTestSupport.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "MessageBox.h"
#include "ProgressDialog.h"
#include "SharedWindow.h"
#include "Tabulon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <limits>

namespace {
using TarvoTabulon::Tabulon;

// "Pages" and "Page size" ("612 x 792") of a PDF file.
std::pair<int, QString> pagesAndSize(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { path });
    process.waitForFinished(patienceMilliseconds);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    const QString size
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+)")).match(info).captured(1);
    return { pages, size };
}

class PdfDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
        host = new DesktopWindow;
        host->setAttribute(Qt::WA_DeleteOnClose);
        host->Width(400);
        host->Height(300);
        grid = new Tabulon(host);
        grid->Width(400);
        grid->Height(300);
        grid->ColumnCount(2);
        for (int i = 0; i < 100; ++i)
            grid->AddRow(QStringList { QStringLiteral("row %1").arg(i), QString::number(i) });
        host->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host, patienceMilliseconds));
        previousSink = setMessageBoxSink([this](const QString& message) { messages << message; });
        previousDialog = PDF_Save_Example_Window::setSaveFileDialog([this](const QString& defaultName) {
            asked << defaultName;
            return chosen;
        });
        dialog = &sharedWindow<PDF_Save_Example_Window>();
        dialog->theView(grid);
    }
    void TearDown() override
    {
        setMessageBoxSink(previousSink);
        PDF_Save_Example_Window::setSaveFileDialog(previousDialog);
        closeAllWindows();
    }

    QTemporaryDir directory;
    DesktopWindow* host = nullptr;
    QPointer<Tabulon> grid;
    QPointer<PDF_Save_Example_Window> dialog;
    QString chosen;
    QStringList asked, messages;
    MessageBoxSink previousSink;
    PDF_Save_Example_Window::SaveFileDialog previousDialog;
};

TEST_F(PdfDialogTest, SaveWritesThePagesTheBoxesAskFor)
{
    const struct {
        const char* what;
        bool singlePage;
        int pages;
        const char* size;
    } cases[] = {
        { "every box unchecked: letter pages", false, 0, "612 x 792" },
        { "one page as wide as the grid", true, 1, "400 x" },
    };
    for (const auto& c : cases) {
        dialog = &sharedWindow<PDF_Save_Example_Window>();
        dialog->theView(grid);
        dialog->Show();
        dialog->CheckBoxSinglePage->Value(c.singlePage);
        chosen = directory.filePath(QStringLiteral("%1.pdf").arg(c.singlePage));
        auto* save = dialog->PushButton1->findChild<QPushButton*>();
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(!dialog || dialog->closed()) << c.what;
        const auto [pages, size] = pagesAndSize(chosen);
        if (c.pages)
            EXPECT_EQ(pages, c.pages) << c.what;
        else
            EXPECT_GT(pages, 1) << c.what;
        EXPECT_TRUE(size.startsWith(QLatin1String(c.size))) << c.what << ": " << size.toStdString();
    }
    EXPECT_EQ(asked, QStringList({ "test.pdf", "test.pdf" }));
    EXPECT_TRUE(messages.isEmpty());
}

// Nothing is written and nothing reported when the user cancels, in the dialog or in the file dialog.
TEST_F(PdfDialogTest, CancelWritesNothing)
{
    dialog->Show();
    dialog->PushButton2->Press();
    EXPECT_TRUE(!dialog || dialog->closed());
    dialog = &sharedWindow<PDF_Save_Example_Window>();
    dialog->theView(grid);
    dialog->Show();
    chosen.clear();
    dialog->PushButton1->Press();
    EXPECT_TRUE(!dialog || dialog->closed());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

// A file that cannot be written, or a grid that went away, is reported, and the dialog closes.
TEST_F(PdfDialogTest, FailuresAreReported)
{
    chosen = directory.filePath(QStringLiteral("no/such/folder/out.pdf"));
    dialog->PushButton1->Press();
    EXPECT_EQ(messages, QStringList { "Error saving PDF" });
    dialog = &sharedWindow<PDF_Save_Example_Window>();
    dialog->theView(grid);
    delete grid;
    chosen = directory.filePath(QStringLiteral("out.pdf"));
    dialog->PushButton1->Press();
    EXPECT_EQ(messages, QStringList({ "Error saving PDF", "Error saving PDF" }));
    EXPECT_FALSE(QFile::exists(chosen));
}

// A long output shows its progress over the grid's window and can be cancelled: Cancel, clicked while
// the pages are written, leaves the file that was there and reports no error.
TEST_F(PdfDialogTest, ProgressShowsAndCancelWritesNothing)
{
    const int showAfter = ProgressDialog::setShowAfter(0);
    const auto restore = qScopeGuard([showAfter] { ProgressDialog::setShowAfter(showAfter); });
    for (int i = 0; i < 400; ++i)
        grid->AddRow(QStringList { QStringLiteral("more %1").arg(i), QString::number(i) });
    chosen = directory.filePath(QStringLiteral("kept.pdf"));
    {
        QFile before(chosen);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("what was there");
    }
    // Clicks Cancel once the progress shows, noting what it showed.
    int shown = -1, maximum = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(w);
            if (!progress || !progress->isVisible() || shown >= 0)
                continue;
            shown = progress->value();
            maximum = progress->maximum();
            EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
            auto* cancel = progress->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    watch.start(0);
    dialog->Show();
    auto* save = dialog->PushButton1->findChild<QPushButton*>();
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    // Shown at the output's first step, which may come before the first page is done.
    EXPECT_GE(shown, 0);
    EXPECT_LT(shown, maximum);
    QFile after(chosen);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("what was there"));
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList { "kept.pdf" }) << "no temporary file left";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(!dialog || dialog->closed());
}

// Before its progress shows, a long output lets the event loop turn between its pages (all but the user's
// input, which waits for the dialog): the windows paint and the timers run while the pages are written.
TEST_F(PdfDialogTest, TheEventLoopTurnsBetweenThePagesBeforeTheProgressShows)
{
    // The progress never shows here, and the loop may turn after every page.
    const ProgressTurnsEveryStep everyStep;
    for (int i = 0; i < 400; ++i)
        grid->AddRow(QStringList { QStringLiteral("more %1").arg(i), QString::number(i) });
    chosen = directory.filePath(QStringLiteral("turns.pdf"));
    int turns = 0, pages = 0, turnsByTheThirdPage = -1;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] { ++turns; });
    grid->PrintCellBorders = [&](const QList<TarvoTabulon::CellInfo>&) {
        if (++pages == 3)
            turnsByTheThirdPage = turns;
    };
    dialog->Show();
    auto* save = dialog->PushButton1->findChild<QPushButton*>();
    ASSERT_NE(save, nullptr);
    turn.start(0);
    QTest::mouseClick(save, Qt::LeftButton);
    turn.stop();
    ASSERT_GT(pages, 3);
    EXPECT_GT(turnsByTheThirdPage, 0);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible());
}

// The dialog stands centred across the grid's window, its top a third of the way down, wherever that
// window is when the grid is assigned.
TEST_F(PdfDialogTest, StandsOverTheGridsWindow)
{
    for (const QPoint place : { QPoint(100, 120), QPoint(333, 201) }) {
        host->Left(place.x());
        host->Top(place.y());
        dialog->theView(grid);
        EXPECT_EQ(dialog->Left(), int(host->Left() + 200 - 102)) << place.x();
        EXPECT_EQ(dialog->Top(), int(host->Top() + 100)) << place.x();
    }
}
} // namespace
