// PDF output: iSaveAsPDF lays the grid out page after page on a PDF document with the page pass
// (iPrintPage) and writes it to a file; PDF_Info keeps the settings of the last output;
// handle_pdfPrinterPaint prints the output's next page into any Graphics.
//
// The document is Qt's PDF writer, whose text stays text (selectable and searchable). It writes through
// a QSaveFile: the file appears, whole, only when everything was written, and a folder that cannot be
// written or a disk that fills up leaves whatever was there before. Pages go to the file as they are
// finished, so memory does not grow with the number of pages. Qt's writer has no author or subject:
// they are added to the finished document as an incremental update, a new information dictionary that
// replaces Qt's.
//
// A single page is as tall as every row, up to the largest page that PDF readers must show; a taller
// table continues on pages of that size.
//
// Long output shows its progress over the grid's window (ProgressDialog), which lets the event loop turn
// between the output's steps: the rows measured for the single page's height, and each page's rows placed
// and cells drawn, so that a page of any size keeps no one waiting. Cancel (or a close of the grid's window)
// stops it at its next step: the file is not written (what was there before stays), the answer is False
// and the record's Cancelled says why. So does the grid's deletion while the loop turns or at a loop point
// of a cooperative thread (its window deleted by a handler, a timer or the thread), the record's Failure
// saying so: nothing of the grid is touched from then on (the output's door, lifecycle/HostCalls.h).
//
// An output stands on what it started from. At its start the grid's deferred work is done (rows added or
// sorted are put in place), and the output holds what it prints by identity (HeldTable): the table, its
// rows' IDs in their order and the printed columns' IDs. Whatever runs while the loop turns cannot change
// that unseen: a change to it stops the output at its next step, nothing written and the record's Failure
// saying what changed; rows added after the last are not the output's and change nothing. The grid's window
// takes no input meanwhile and closes only once the output has ended (ProgressDialog), the window's own
// loaders wait for it, and a second output asked meanwhile, of any grid, is refused with the reason. The
// grid on screen keeps its picture meanwhile. A file that cannot be written, or grows past the size the
// process may give a file (SIGXFSZ held, FileSizeSignalHeld), stops the output with the reason and leaves
// no file.
//
// Reads and writes: output (the record, the page position, the rows held), the grid's look while pages are
// drawn; settles the deferred row, column and sort work at the start.
#include "Convert.h"
#include "DataSource.h"
#include "Exceptions.h"
#include "FileSizeSignalHeld.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "PDF_Info_TVK.h"
#include "PrintSupport.h"
#include "ProgressDialog.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>

namespace {
// Points: the largest page side that PDF readers are bound to show (200 inches).
constexpr int kLargestPage = 14400;
// US Letter, points.
constexpr int kLetterWidth = 612;
constexpr int kLetterHeight = 792;

// Passes what the PDF writer writes on to the file (opened unbuffered), counting it and keeping its last
// bytes, where the writer's trailer is. It gathers the writer's small writes into large ones itself, and
// writes what a write left over again, so that a write that fails (a full disk, the limit on the size of
// files) leaves the file's error saying why: Qt's own buffer takes a part written for a failure of no
// reason. Once a write failed, nothing more is written.
class TrailerKeepingSink : public QIODevice {
public:
    explicit TrailerKeepingSink(QIODevice& file)
        : mFile(file)
    {
        open(QIODevice::WriteOnly);
        mGathered.reserve(kGatheredSize);
    }
    bool isSequential() const override { return true; }
    const QByteArray& tail() const { return mTail; }
    qint64 written() const { return mWritten; }
    bool failed() const { return mFailed; }
    // Writes what is gathered to the file; False once a write failed.
    bool flushToFile()
    {
        const bool written = writeAll(mGathered.constData(), mGathered.size());
        mGathered.resize(0); // its room kept
        return written;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (mFailed)
            return -1;
        // Gathered within the room reserved: a write that would pass it goes after what is gathered.
        if (mGathered.size() + length > kGatheredSize && !flushToFile())
            return -1;
        if (length < kGatheredSize)
            mGathered.append(data, qsizetype(length));
        else if (!writeAll(data, qsizetype(length)))
            return -1;
        mWritten += length;
        const qint64 kept = std::min(length, qint64(kTailSize));
        mTail.append(data + length - kept, qsizetype(kept));
        if (mTail.size() > kTailSize)
            mTail.remove(0, mTail.size() - kTailSize);
        return length;
    }

private:
    bool writeAll(const char* data, qsizetype length)
    {
        for (qsizetype at = 0; !mFailed && at < length;) {
            const qint64 done = mFile.write(data + at, length - at);
            mFailed = done <= 0;
            at += qsizetype(std::max<qint64>(done, 0));
        }
        return !mFailed;
    }

    static constexpr qsizetype kTailSize = 1024;
    // As much as Qt's own file buffer holds.
    static constexpr qsizetype kGatheredSize = 16 * 1024;
    QIODevice& mFile;
    QByteArray mGathered;
    QByteArray mTail;
    qint64 mWritten = 0;
    bool mFailed = false;
};

// A PDF text string: UTF-16 big-endian with its byte-order mark, in hexadecimal, which needs no
// escaping whatever the text holds.
QByteArray pdfTextString(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar ch : text) {
        bytes.append(char(ch.unicode() >> 8));
        bytes.append(char(ch.unicode() & 0xFF));
    }
    return '<' + bytes.toHex() + '>';
}

// Appends to the finished document a new information dictionary holding the record's properties, with
// a cross-reference section for it and a trailer that points back to the writer's own. False when the
// writer's trailer is not where it is expected; nothing is appended then.
bool appendDocumentInfo(TrailerKeepingSink& sink, const PDF_Info_TVK& info)
{
    static const QRegularExpression trailer(
        QStringLiteral(
            "trailer\\s*<<.*/Size\\s+(\\d+).*/Root\\s+(\\d+)\\s+(\\d+)\\s+R.*>>\\s*startxref\\s+(\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = trailer.match(QString::fromLatin1(sink.tail()));
    if (!m.hasMatch())
        return false;
    const QByteArray size = m.captured(1).toLatin1();
    const QByteArray root = m.captured(2).toLatin1() + ' ' + m.captured(3).toLatin1();
    const QByteArray previous = m.captured(4).toLatin1();

    QByteArray object = size + " 0 obj\n<<\n";
    const auto add = [&object](const char* key, const QString& value) {
        if (!value.isEmpty())
            object += QByteArray("/") + key + ' ' + pdfTextString(value) + '\n';
    };
    add("Title", info.Title);
    add("Author", info.Author);
    add("Subject", info.Subject);
    add("Creator", info.Creator);
    object += "/Producer (Qt " QT_VERSION_STR ")\n";
    object += "/CreationDate (D:"
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)\n";
    object += ">>\nendobj\n";

    const qint64 objectAt = sink.written();
    const qint64 xrefAt = objectAt + object.size();
    QByteArray update = object;
    update += "xref\n" + size + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(size.toLongLong() + 1) + "\n/Info " + size
        + " 0 R\n/Root " + root + " R\n/Prev " + previous + "\n>>\nstartxref\n" + QByteArray::number(xrefAt)
        + "\n%%EOF\n";
    return sink.write(update) == update.size();
}

// What an output prints, held by identity from its start: the table, its first rows' IDs in their order
// (their count, the version of the table's ID list, and two hashes of the IDs, of their order and of their
// set, so that a table of millions costs no copy), and the IDs of the columns printed. A row without an ID
// yet gets one first. A table that only counts its rows (a host's) is held by its count.
class HeldTable {
public:
    HeldTable(tbTabulonInternals& grid, const std::vector<int>& columns)
        : mTable(grid.iDataSource)
        , mColumns(columns)
    {
        tbDataSource& table = *mTable;
        mRows = table.Count();
        for (int row = 0; row < std::min(mRows, table.RowIDs.size()); ++row) {
            if (table.RowIDs[row] == 0)
                table.RowID(row);
        }
        mVersion = table.RowIDs.version();
        std::tie(mOrder, mSet) = hashes(table);
        for (const int column : mColumns)
            mColumnIDs.push_back(columnID(grid, column));
        mColumnsAt = positionsOf(grid);
    }
    int rows() const { return mRows; }

    // What the program changed of it since the start (or since rows were last added after it), as the
    // reason the output stops; empty when nothing.
    QString changeSince(tbTabulonInternals& grid)
    {
        if (grid.iDataSource != mTable)
            return QStringLiteral("the grid was given another table while the PDF was written");
        if (!columnsWhereTheyWere()) {
            // Moved in the table: the same columns still, where the record's numbers name them by insertion.
            for (std::size_t k = 0; k < mColumns.size(); ++k) {
                if (columnID(grid, mColumns[k]) == mColumnIDs[k])
                    continue;
                const auto& now = mTable->Columns();
                const bool kept = std::any_of(now.cbegin(), now.cend(),
                    [id = mColumnIDs[k]](const auto& column) { return column->ID == id; });
                return kept ? QStringLiteral("the columns it prints were moved while the PDF was written")
                            : QStringLiteral("a column it prints was removed while the PDF was written");
            }
            mColumnsAt = positionsOf(grid);
        }
        tbDataSource& table = *mTable;
        if (table.Count() < mRows)
            return QStringLiteral("rows of the table were removed while the PDF was written");
        if (table.RowIDs.version() == mVersion)
            return {};
        const auto [order, set] = hashes(table);
        if (order == mOrder) {
            mVersion = table.RowIDs.version(); // rows added after its own
            return {};
        }
        return set == mSet ? QStringLiteral("the table's rows were put in another order while the PDF was written")
                           : QStringLiteral("other rows were put among the table's rows while the PDF was written");
    }

private:
    // Every column printed still in the table's place it had: the check made at every step.
    bool columnsWhereTheyWere() const
    {
        const auto& now = mTable->Columns();
        for (std::size_t k = 0; k < mColumnsAt.size(); ++k) {
            const int at = mColumnsAt[k];
            if (at < 0 || at >= int(now.size()) || now[std::size_t(at)]->ID != mColumnIDs[k])
                return false;
        }
        return true;
    }
    std::vector<int> positionsOf(tbTabulonInternals& grid) const
    {
        std::vector<int> positions;
        for (int column : mColumns) {
            grid.mapColumn(column);
            positions.push_back(column);
        }
        return positions;
    }
    // The ID of the column at a public position; 0 for none.
    quint32 columnID(tbTabulonInternals& grid, int column) const
    {
        if (column < 0 || column >= mTable->ColumnCount())
            return 0;
        grid.mapColumn(column);
        const auto& columns = mTable->Columns();
        return column >= 0 && column < int(columns.size()) ? columns[std::size_t(column)]->ID : 0;
    }
    std::pair<quint64, quint64> hashes(tbDataSource& table) const
    {
        quint64 order = 14695981039346656037ull, set = 0;
        const int stored = std::min(mRows, table.RowIDs.size());
        for (int row = 0; row < stored; ++row) {
            quint64 id = table.RowIDs[row];
            order = (order ^ id) * 1099511628211ull;
            // splitmix64's finaliser: a sum of these does not care for the order.
            id += 0x9E3779B97F4A7C15ull;
            id = (id ^ (id >> 30)) * 0xBF58476D1CE4E5B9ull;
            id = (id ^ (id >> 27)) * 0x94D049BB133111EBull;
            set += id ^ (id >> 31);
        }
        return { order, set };
    }

    std::shared_ptr<tbDataSource> mTable;
    std::vector<int> mColumns; // public positions, as the record holds them
    std::vector<quint32> mColumnIDs;
    std::vector<int> mColumnsAt; // their places in the table's column list
    int mRows = 0;
    quint64 mVersion = 0;
    quint64 mOrder = 0;
    quint64 mSet = 0;
};

// Outputs under way, in every grid: one at a time.
int outputsRunning = 0;

// The output's next page, from the position kept in the engine, with the record's settings.
double printNextPdfPage(tbTabulonInternals& grid, Graphics& g, const PDF_Info_TVK& info)
{
    const double at = grid.output.mpdf_nextRow;
    const bool heading = (grid.iHasHeading() && at == 0) || info.DrawHeaderOnEveryPage;
    return grid.iPrintPage(g, at, info.Columns, info.Widths, heading, info.DrawBackground, info.ExposeAllText,
        0, 0, info.Width, info.Height, 1.0, 0, 0);
}
} // namespace

bool tbTabulonInternals::iSaveAsPDF(const QString& path, const std::shared_ptr<PDF_Info_TVK>& info)
{
    if (!info)
        throw NilObjectException(QStringLiteral("No PDF settings were given"));
    // Held here: the grid's own hold on it goes with the grid, which may be deleted while the loop turns.
    const std::shared_ptr<PDF_Info_TVK> record = info;
    PDF_Info_TVK& r = *record;
    r.Cancelled = false;
    r.Failure.clear();
    // Asked while another output lets the loop turn (a handler, a shortcut): that one's state is left alone.
    if (outputsRunning > 0) {
        r.Failure = QStringLiteral("a PDF is already being written");
        return false;
    }
    const QScopedValueRollback<int> running(outputsRunning, outputsRunning + 1);
    // Whatever runs while the loop turns, or at a loop point, may delete the grid (its window deleted by a
    // handler, a timer or a cooperative thread): from then on nothing of it is touched, and the output ends
    // as a close of its window would.
    HostCalls host(*this);
    output.mPDF_Info = record;
    // The grid as it stands: rows added, sorted or edited into place, columns added.
    finishPendingColumns();
    finishPendingRows(true);
    if (timers.SortTimer->Mode() > 0) {
        timers.SortTimer->Mode(0);
        HandleTimer_SortTimer(timers.SortTimer.get());
    }
    if (r.Columns.empty()) {
        const int count = iColumnCount();
        for (int c = 0; c < count; ++c)
            if (!iColumnHidden(c, true))
                r.Columns.push_back(c);
    }
    const PrintColumns columns = resolvePrintColumns(*this, r.Columns);
    HeldTable held(*this, r.Columns);
    const StepRollback<int> heldRows(output.heldRows, held.rows(), host);

    // The file's writes may pass a limit on the size of files: they fail, and say so, as on a full disk.
    const FileSizeSignalHeld sizeLimit;
    QSaveFile file(path);
    const auto failed = [&file] { return QStringLiteral("the file could not be written: %1").arg(file.errorString()); };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.Failure = failed();
        return false;
    }
    TrailerKeepingSink sink(file);

    // The work's steps (a row measured or placed, a cell drawn) let the event loop turn now and then, before
    // the progress shows as after: no step keeps the window waiting, however large a page. Whatever ran
    // meanwhile may have changed what the output prints, or the file may have failed.
    output.mpdf_nextRow = 0;
    ProgressDialog progress(this, QStringLiteral("Saving PDF…"), held.rows());
    // The screen keeps the grid's picture while the loop turns: the grid is in the paper's look until
    // the output ends.
    progress.holdPictureOf(this);
    QString stop; // why the output stops, when the user did not ask
    const auto step = [&] {
        const bool going = progress.Step(qint64(output.mpdf_nextRow));
        if (host.gridGoing())
            return false;
        if (stop.isEmpty())
            stop = held.changeSince(*this);
        if (stop.isEmpty() && sink.failed())
            stop = failed();
        return going && stop.isEmpty();
    };
    output.betweenSteps = step;
    const auto noSteps = qScopeGuard([this, &host] {
        if (!host.gridGone())
            output.betweenSteps = {};
    });
    const auto stopped = [&] {
        if (host.gridGoing()) {
            r.Cancelled = true;
            r.Failure = QStringLiteral("the grid was deleted while the PDF was written");
            return true;
        }
        r.Cancelled = progress.Canceled();
        if (!r.Cancelled)
            r.Failure = stop;
        return r.Cancelled || !stop.isEmpty();
    };

    // The page size; a height the output chose goes back to 0 afterwards, the letter size stays.
    bool heightChosen = true;
    // The rows' fitted heights that the single page's height measures serve its pages too.
    const auto forgetFittedRows = qScopeGuard([this, &host] {
        if (host.gridGone())
            return;
        output.keepFittedRows = false;
        output.fittedRows = {};
    });
    if (r.SinglePage) {
        if (r.Width < 1)
            r.Width = std::min(kLargestPage, truncateToInt(scrollBounds().width()));
        {
            const StepRollback<bool> keep(output.keepFittedRows, true, host);
            r.Height = std::min(kLargestPage, iPrintHeight(r.ExposeAllText, r.Columns, r.Width));
        }
        if (host.gridGone()) {
            stopped();
            file.cancelWriting();
            return false;
        }
    } else if (r.Width < 1 || r.Height < 1) {
        r.Width = kLetterWidth;
        r.Height = kLetterHeight;
        heightChosen = false;
    }
    if (r.Height == 0)
        r.Height = kLetterHeight;
    if (r.Widths.empty())
        r.Widths = Calculate_ColumnWidths(columns.data, r.Width);
    if (stopped()) {
        file.cancelWriting();
        return false;
    }

    {
        QPdfWriter writer(&sink);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(r.Width, r.Height), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(r.Title);
        writer.setCreator(r.Creator);
        const PrintingLook look(*this, host);
        Graphics g(writer);
        // Pictures of controls and headings stay sharp: the writer would store them as JPEG.
        g.painter().setRenderHint(QPainter::LosslessImageRendering);
        // No step follows the last page: nothing is left that a change could reach.
        while (output.mpdf_nextRow < held.rows()) {
            const double at = output.mpdf_nextRow;
            const double next = printNextPdfPage(*this, g, r);
            if (host.gridGone())
                break;
            output.mpdf_nextRow = next;
            Q_ASSERT(next > at);
            if (next >= held.rows() || !stepBetween(*this, host))
                break;
            g.NextPage();
            // Another table or a close found there stops the output at the next page's first step.
            if (!host.loopPoint() && host.gridGone())
                break;
        }
    } // the writer finishes the document here
    if (stopped()) {
        file.cancelWriting();
        return false;
    }
    if (!appendDocumentInfo(sink, r) || !sink.flushToFile() || !file.commit()) {
        r.Failure = failed();
        return false;
    }
    if (heightChosen)
        r.Height = 0;
    return true;
}

std::shared_ptr<PDF_Info_TVK> tbTabulonInternals::PDF_Info()
{
    if (!output.mPDF_Info)
        output.mPDF_Info = std::make_shared<PDF_Info_TVK>();
    return output.mPDF_Info;
}

void tbTabulonInternals::handle_pdfPrinterPaint(DesktopContainer*, Graphics& g, const std::vector<Rect>&)
{
    if (!output.mPDF_Info)
        throw NilObjectException(QStringLiteral("No PDF output to continue"));
    output.mpdf_nextRow = printNextPdfPage(*this, g, *output.mPDF_Info);
}
