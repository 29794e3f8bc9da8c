// The PDF dialog over a real grid: what Save writes for the boxes checked (read back with poppler's
// pdfinfo), Cancel and a cancelled file dialog, the progress of a long output and its Cancel, a file that
// cannot be written or passes the size a file may take, a grid gone, and where the dialog stands over the
// grid's window. While an output runs, what the user does meanwhile: a second Save PDF, File > Close
// Window, clicks and keys right behind an Escape on the progress.
#include "PDF_Save_Example_Window.h"

#include "AppTestSupport.h"
#include "DemoMenuWindow.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "MessageBox.h"
#include "ProgressDialog.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "exchange/PDF_Info_TVK.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>
#include <sys/resource.h>

// The window system's interface to the application, which the platform calls when a window's close button
// is clicked: the offscreen platform has no button, and Qt installs no header for it.
class QWindowSystemInterface {
public:
    class AsynchronousDelivery;
    template <typename Delivery> static bool handleCloseEvent(QWindow* window);
};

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
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            << "poppler-utils is not installed (scripts/install-deps installs it)";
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

    // The progress dialog once it shows.
    static QProgressDialog* shownProgress()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible())
                return progress;
        }
        return nullptr;
    }
    // Save clicked in the dialog over the grid, as the user clicks it, with the progress showing at once;
    // whenShown runs (once) at the first turn of the loop that finds the progress shown.
    void saveWhileShown(const std::function<void(QProgressDialog&)>& whenShown)
    {
        const int showAfter = ProgressDialog::setShowAfter(0);
        const int interval = ProgressDialog::setStepInterval(0);
        const auto restore = qScopeGuard([showAfter, interval] {
            ProgressDialog::setShowAfter(showAfter);
            ProgressDialog::setStepInterval(interval);
        });
        bool done = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QProgressDialog* progress = shownProgress(); progress && !done) {
                done = true;
                whenShown(*progress);
            }
        });
        watch.start(0);
        dialog->Show();
        auto* save = dialog->PushButton1->findChild<QPushButton*>();
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(done) << "the progress showed";
    }
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            grid->AddRow(QStringList { QStringLiteral("more %1").arg(i), QString::number(i) });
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
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QLatin1String("Error saving PDF: the file could not be written: ")))
        << messages[0].toStdString();
    dialog = &sharedWindow<PDF_Save_Example_Window>();
    dialog->theView(grid);
    delete grid;
    chosen = directory.filePath(QStringLiteral("out.pdf"));
    dialog->PushButton1->Press();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], QStringLiteral("Error saving PDF"));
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

// A host binds Ctrl+P to Save PDF in every window. Pressed while an output runs (here in another window,
// right behind an Escape on the progress, which stops that output at its next step), the second output is
// refused with the reason, writes nothing and leaves the first alone: the first stops as the Escape asked,
// writes nothing and says nothing.
TEST_F(PdfDialogTest, ASecondSavePdfWhileOneRunsIsRefusedAndSaysWhy)
{
    addRows(400);
    chosen = directory.filePath(QStringLiteral("first.pdf"));
    const QString second = directory.filePath(QStringLiteral("second.pdf"));
    std::vector<std::pair<bool, QString>> hostSaves; // the answer and the record's reason
    QShortcut savePdf(QKeySequence(Qt::CTRL | Qt::Key_P), host);
    savePdf.setContext(Qt::ApplicationShortcut);
    QObject::connect(&savePdf, &QShortcut::activated, [&] {
        auto info = std::make_shared<PDF_Info_TVK>();
        const bool saved = grid->SaveAsPDF(second, info);
        hostSaves.emplace_back(saved, info->Failure);
    });
    DesktopWindow other;
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, patienceMilliseconds));
    saveWhileShown([&](QProgressDialog& progress) {
        // The Escape as the window system brings it, to the progress's window; Ctrl+P right after it.
        QCoreApplication::postEvent(
            progress.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(
            progress.windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        QMetaObject::invokeMethod(
            &other, [&other] { QTest::keyClick(&other, Qt::Key_P, Qt::ControlModifier); }, Qt::QueuedConnection);
    });
    ASSERT_EQ(hostSaves.size(), 1u) << "Ctrl+P reached the host";
    EXPECT_FALSE(hostSaves[0].first);
    EXPECT_TRUE(hostSaves[0].second.contains(QLatin1String("already being written")))
        << hostSaves[0].second.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << "the first stopped as asked: " << messages.join(u'|').toStdString();
    EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files).isEmpty());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->PDF_Info()->Failure, QString()) << "the first output's record";
    EXPECT_TRUE(grid->PDF_Info()->Cancelled);
}

// The close button of the window whose grid is being written, clicked while the progress shows, does what
// File > Close Window does: the output ends first, as a Cancel would, then the window closes; nothing is
// written and nothing said.
TEST_F(PdfDialogTest, TheCloseButtonDuringTheOutputEndsItFirstThenCloses)
{
    addRows(400);
    chosen = directory.filePath(QStringLiteral("closed.pdf"));
    const QPointer<DesktopWindow> window = host;
    int pagesAfterTheClick = -1;
    int pages = 0;
    grid->PrintCellBorders = [&](const QList<TarvoTabulon::CellInfo>&) { ++pages; };
    saveWhileShown([&](QProgressDialog&) {
        // As the platform brings the click, to be delivered at the loop's next turn.
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window->windowHandle());
        pagesAfterTheClick = pages;
    });
    EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files).isEmpty()) << "nothing written";
    EXPECT_LE(pages, pagesAfterTheClick + 1) << "the output ended at its next step";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, patienceMilliseconds)) << "then the window closes";
}

// File > Close Window, asked (in the launcher, Ctrl+W) of the window whose grid is being written, ends the
// output first, as a Cancel would, then closes the window: nothing is written and nothing said.
TEST_F(PdfDialogTest, CloseWindowDuringTheOutputEndsItFirstThenCloses)
{
    addRows(400);
    chosen = directory.filePath(QStringLiteral("closed.pdf"));
    DemoMenuWindow& launcher = sharedWindow<DemoMenuWindow>();
    launcher.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&launcher, patienceMilliseconds));
    QPointer<DesktopWindow> window = host;
    bool openWhenAsked = false;
    saveWhileShown([&](QProgressDialog&) {
        // The user turns to the launcher and asks for File > Close Window there.
        launcher.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&launcher, patienceMilliseconds));
        QTest::keyClick(&launcher, Qt::Key_W, Qt::ControlModifier);
        openWhenAsked = window && window->isVisible();
    });
    EXPECT_TRUE(openWhenAsked) << "the window waits for its output";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, patienceMilliseconds)) << "then closes";
    EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// Past the size this process may give a file (RLIMIT_FSIZE, as a service's limit sets it), Save says why
// and leaves no file, where SIGXFSZ would end the application; the thread's signals are as they were.
TEST_F(PdfDialogTest, SavePastTheFileSizeLimitSaysWhyAndLeavesNoFile)
{
    addRows(400);
    chosen = directory.filePath(QStringLiteral("large.pdf"));
    sigset_t maskBefore;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore), 0);
    {
        rlimit previous {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limited = previous;
        limited.rlim_cur = 4 << 10; // a tenth of the document
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &previous); });
        dialog->Show();
        auto* save = dialog->PushButton1->findChild<QPushButton*>();
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
    }
    EXPECT_EQ(messages.join(u'|').toStdString(),
        "Error saving PDF: the file could not be written: " + std::string(std::strerror(EFBIG)));
    EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    sigset_t maskAfter, pending;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &maskAfter), 0);
    EXPECT_EQ(::sigismember(&maskAfter, SIGXFSZ), ::sigismember(&maskBefore, SIGXFSZ));
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_FALSE(::sigismember(&pending, SIGXFSZ));
}

// Clicks and keys that come right behind an Escape on the progress (in one turn of the loop with it) do not
// reach the grid while its output, cancelled, still runs: the window takes no input until the output ends.
TEST_F(PdfDialogTest, InputRightBehindAnEscapeDoesNotReachTheGrid)
{
    addRows(400);
    chosen = directory.filePath(QStringLiteral("escaped.pdf"));
    // Presses of keys and buttons that reach a widget of the grid's window.
    class Presses : public QObject {
    public:
        explicit Presses(QWidget* window)
            : mWindow(window)
        {
            QCoreApplication::instance()->installEventFilter(this);
        }
        ~Presses() override { QCoreApplication::instance()->removeEventFilter(this); }
        int count = 0;

    protected:
        bool eventFilter(QObject* receiver, QEvent* event) override
        {
            const auto* widget = qobject_cast<QWidget*>(receiver);
            if (widget && widget->window() == mWindow
                && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
                ++count;
            return false;
        }

    private:
        QWidget* mWindow;
    };
    grid->setFocus();
    std::optional<Presses> presses;
    saveWhileShown([&](QProgressDialog& progress) {
        // Queued together, as a user's quick keys and clicks come: the Escape, then a click on row 3 of the
        // grid and Down.
        const auto key = [](QWindow* window, int code) {
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier));
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier));
        };
        key(progress.windowHandle(), Qt::Key_Escape);
        const Rect cell = grid->CalculateRectForCellAt(3, 0);
        const QPointF at = grid->mapTo(host, QPoint(int(cell.HorizontalCenter()), int(cell.VerticalCenter())));
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
            QCoreApplication::postEvent(host->windowHandle(),
                new QMouseEvent(type, at, at, host->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        key(host->windowHandle(), Qt::Key_Down);
        presses.emplace(host);
    });
    ASSERT_TRUE(presses);
    EXPECT_EQ(presses->count, 0);
    EXPECT_EQ(grid->SelectedRowIndex(), -1);
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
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
