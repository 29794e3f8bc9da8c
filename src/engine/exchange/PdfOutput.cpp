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
// and cells drawn, so that a page of any size keeps no one waiting. Cancel stops it at its next step: the
// file is not written (what was there before stays), the answer is False and the record's Cancelled says
// why.
//
// Reads and writes: output (the record, the page position), the grid's look while pages are drawn.
#include "Convert.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "PDF_Info_TVK.h"
#include "PrintSupport.h"
#include "ProgressDialog.h"
#include "Thread.h"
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

// Passes what the PDF writer writes on to the file, counting it and keeping its last bytes, where the
// writer's trailer is.
class TrailerKeepingSink : public QIODevice {
public:
    explicit TrailerKeepingSink(QIODevice& file)
        : mFile(file)
    {
        open(QIODevice::WriteOnly);
    }
    bool isSequential() const override { return true; }
    const QByteArray& tail() const { return mTail; }
    qint64 written() const { return mWritten; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 done = mFile.write(data, length);
        if (done > 0) {
            mWritten += done;
            const qint64 kept = std::min(done, qint64(kTailSize));
            mTail.append(data + done - kept, qsizetype(kept));
            if (mTail.size() > kTailSize)
                mTail.remove(0, mTail.size() - kTailSize);
        }
        return done;
    }

private:
    static constexpr qsizetype kTailSize = 1024;
    QIODevice& mFile;
    QByteArray mTail;
    qint64 mWritten = 0;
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
    output.mPDF_Info = info;
    PDF_Info_TVK& r = *info;
    if (r.Columns.empty()) {
        const int count = iColumnCount();
        for (int c = 0; c < count; ++c)
            if (!iColumnHidden(c, true))
                r.Columns.push_back(c);
    }
    const PrintColumns columns = resolvePrintColumns(*this, r.Columns);

    // The work's steps (a row measured or placed, a cell drawn) let the event loop turn now and then, before
    // the progress shows as after: no step keeps the window waiting, however large a page.
    output.mpdf_nextRow = 0;
    ProgressDialog progress(this, QStringLiteral("Saving PDF…"), iListCount());
    // The screen keeps the grid's picture while the loop turns: the grid is in the paper's look until
    // the output ends. (Its updates are off only then: a container's controls drawn onto the page by
    // the host need theirs.)
    progress.holdPictureOf(this);
    // The rows placed on a page are held by index while the loop turns: a table replaced meanwhile, or
    // rows of it removed, leave the output nothing sound to go on with, so it stops and writes nothing, as
    // a cancel does. The table is held too, as the steps' callers hold it by reference.
    const std::shared_ptr<tbDataSource> table = iDataSource;
    int tableRows = table ? table->Count() : 0;
    bool tableChanged = false;
    const auto step = [&] {
        const bool going = progress.Step(qint64(output.mpdf_nextRow));
        const int rows = table ? table->Count() : 0;
        tableChanged = tableChanged || iDataSource != table || rows < tableRows;
        tableRows = rows;
        return going && !tableChanged;
    };
    output.betweenSteps = step;
    const auto noSteps = qScopeGuard([this] { output.betweenSteps = {}; });

    // The page size; a height the output chose goes back to 0 afterwards, the letter size stays.
    bool heightChosen = true;
    // The rows' fitted heights that the single page's height measures serve its pages too.
    const auto forgetFittedRows = qScopeGuard([this] {
        output.keepFittedRows = false;
        output.fittedRows = {};
    });
    if (r.SinglePage) {
        if (r.Width < 1)
            r.Width = std::min(kLargestPage, truncateToInt(scrollBounds().width()));
        {
            const QScopedValueRollback<bool> keep(output.keepFittedRows, true);
            r.Height = std::min(kLargestPage, iPrintHeight(r.ExposeAllText, r.Columns, r.Width));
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
    r.Cancelled = progress.Canceled() || tableChanged;
    if (r.Cancelled)
        return false;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    TrailerKeepingSink sink(file);
    {
        QPdfWriter writer(&sink);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(r.Width, r.Height), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(r.Title);
        writer.setCreator(r.Creator);
        const PrintingLook look(*this);
        Graphics g(writer);
        // Pictures of controls and headings stay sharp: the writer would store them as JPEG.
        g.painter().setRenderHint(QPainter::LosslessImageRendering);
        while (output.mpdf_nextRow < iListCount()) {
            const double at = output.mpdf_nextRow;
            output.mpdf_nextRow = printNextPdfPage(*this, g, r);
            Q_ASSERT(output.mpdf_nextRow > at);
            if (!step()) {
                r.Cancelled = true;
                break;
            }
            if (output.mpdf_nextRow < iListCount())
                g.NextPage();
            yieldAtLoopPoint();
        }
    } // the writer finishes the document here
    if (r.Cancelled) {
        file.cancelWriting();
        return false;
    }
    if (!appendDocumentInfo(sink, r) || !file.commit())
        return false;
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
