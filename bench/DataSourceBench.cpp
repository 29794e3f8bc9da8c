// The data source on the workloads of the peers, as a host fills and uses it.
#include "BenchSupport.h"
#include "DataSource.h"
#include "Exceptions.h"
#include "XmlQuery.h"

#include <QDomDocument>
#include <QXmlStreamWriter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <random>

namespace bench {
namespace {

constexpr const char* kContender = "tbDataSource";

std::unique_ptr<tbDataSource> emptySource()
{
    auto ds = std::make_unique<tbDataSource>();
    for (int c = 0; c < kColumns; ++c)
        ds->AddColumn(QStringLiteral("Column %1").arg(c));
    return ds;
}

void fillTexts(tbDataSource& ds, int rows)
{
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        cells.reserve(kColumns);
        for (int c = 0; c < kColumns; ++c)
            cells.append(cellText(r, c));
        ds.AddRow(cells);
    }
}

// Column 0 texts and column 1 numbers in a scrambled order, for sorting.
std::unique_ptr<tbDataSource> sortableSource(int rows)
{
    auto ds = emptySource();
    const std::vector<int> numbers = scrambled(rows, 1), texts = scrambled(rows, 2);
    for (int r = 0; r < rows; ++r) {
        QVariantList cells;
        cells.reserve(kColumns);
        for (int c = 0; c < kColumns; ++c) {
            if (c == 1)
                cells.append(double(numbers[std::size_t(r)]));
            else
                cells.append(cellText(texts[std::size_t(r)], c));
        }
        ds->AddRow(cells);
    }
    return ds;
}

// A benchmark body that reports a part of the model that is not there yet instead of aborting the run.
template <typename Body> void runGuarded(benchmark::State& state, Body body)
{
    try {
        body();
    } catch (const RuntimeException& e) {
        state.SkipWithError(e.Message().toStdString().c_str());
    }
}

void fill(benchmark::State& state)
{
    runGuarded(state, [&] {
        measureFill(
            state, kContender, emptySource, [](tbDataSource& ds, const std::vector<QStringList>& texts) {
                for (const QStringList& row : texts)
                    ds.AddRow(row);
            });
    });
}

// The calling thread's CPU time in milliseconds: a busy machine's scheduling, which may take the CPU
// away for many milliseconds in the middle of any one AddRow, does not lengthen it.
double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Each AddRow of a fill timed on its own, in the thread's CPU time: a store that grows by copying all
// it holds at once makes one AddRow as long as many thousands of others, a pause the user sees while a
// host fills. Such a pause comes at the same row in every fill, where the machine's own interruptions
// come anywhere: the longest is taken of each row's shortest time over the fills, and recorded against
// the mean AddRow of the same fills.
void fillPauses(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        std::vector<float> shortest(std::size_t(rows), std::numeric_limits<float>::max());
        double mean = 1e300, total = 1e300;
        for (auto _ : state) {
            state.PauseTiming();
            auto texts = rowTexts(rows);
            auto ds = emptySource();
            state.ResumeTiming();
            const auto start = Clock::now();
            const double first = threadMilliseconds();
            double before = first;
            for (int r = 0; r < rows; ++r) {
                ds->AddRow(texts[std::size_t(r)]);
                const double after = threadMilliseconds();
                shortest[std::size_t(r)] = std::min(shortest[std::size_t(r)], float(after - before));
                before = after;
            }
            total = std::min(total, millisecondsSince(start));
            mean = std::min(mean, (before - first) / rows);
            state.PauseTiming();
            ds.reset();
            texts = {};
            state.ResumeTiming();
        }
        const double longest = *std::max_element(shortest.begin(), shortest.end());
        const std::string group = "one AddRow of " + std::to_string(rows) + ", thread CPU (us)";
        record(group, "mean", mean * 1000, "us");
        record(group, "longest", longest * 1000, "us");
        record("fill " + std::to_string(rows) + " rows, each AddRow timed (ms)", kContender, total, "ms");
    });
}

void sort(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        const int column = int(state.range(1));
        double best = 1e300;
        for (auto _ : state) {
            state.PauseTiming();
            auto ds = sortableSource(rows);
            state.ResumeTiming();
            const auto start = Clock::now();
            ds->SortByColumn(column, false);
            best = std::min(best, millisecondsSince(start));
            state.PauseTiming();
            ds.reset();
            state.ResumeTiming();
        }
        record(
            std::string("sort ") + std::to_string(rows) + (column == 1 ? " by number (ms)" : " by text (ms)"),
            kContender, best, "ms");
    });
}

// Rows appended in batches of 500 to a table sorted at 15,000 rows, as the database window's load fills a
// sorted grid: whenever a share of 4,096 waits, the share is merged into place and no batch comes in that
// step, to 10^6 rows; the rest merged at the end. Against the same fill unsorted: the whole, and the longest
// merge of a share (the thread's CPU).
void sortedFill(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        const int column = int(state.range(1)); // -1: unsorted
        constexpr int kBatch = 500, kSortedAt = 15000, kShare = 4096;
        std::vector<QVariantList> batches;
        {
            const std::vector<int> numbers = scrambled(rows, 1), texts = scrambled(rows, 2);
            for (int r = 0; r < rows; r += kBatch) {
                QVariantList batch;
                for (int k = r; k < std::min(r + kBatch, rows); ++k)
                    batch << QVariant(QVariantList { cellText(texts[std::size_t(k)], 0),
                        double(numbers[std::size_t(k)]), cellText(k, 2) });
                batches.push_back(std::move(batch));
            }
        }
        double best = 1e300, longest = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto ds = emptySource();
            state.ResumeTiming();
            double slowest = 0;
            const auto merge = [&] {
                const auto start = Clock::now();
                ds->mergeAppendedRows(column, false, kShare);
                slowest = std::max(slowest, millisecondsSince(start));
            };
            const auto start = Clock::now();
            for (std::size_t b = 0; b < batches.size();) {
                if (column >= 0 && ds->appendedRowsToMerge() >= kShare) {
                    merge();
                    continue;
                }
                ds->AddRows(batches[b++], {});
                if (column >= 0 && ds->RowIDs.size() >= kSortedAt && ds->RowIDs.size() < kSortedAt + kBatch)
                    ds->SortByColumn(column, false);
            }
            while (column >= 0 && ds->appendedRowsToMerge() > 0)
                merge();
            best = std::min(best, millisecondsSince(start));
            longest = slowest;
            state.PauseTiming();
            ds.reset();
            state.ResumeTiming();
        }
        const std::string group = "fill " + std::to_string(rows) + " rows in batches, sorted as they come";
        const std::string contender = column < 0 ? "unsorted" : column == 1 ? "by number" : "by text";
        record(group + " (ms)", contender, best, "ms");
        if (column >= 0)
            record(group + ": longest merge (ms)", contender, longest, "ms");
    });
}

void lookups(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        auto ds = emptySource();
        fillTexts(*ds, rows);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> anyRow(0, rows - 1);
        std::vector<int> probes(1 << 16);
        for (int& p : probes)
            p = anyRow(random);
        // Every ID handed out once, in a random order, as views do while they paint.
        for (int p : probes)
            ds->RowID(p);
        double best = 1e300;
        for (auto _ : state) {
            const auto start = Clock::now();
            for (int row : probes)
                benchmark::DoNotOptimize(ds->RowByID(ds->RowID(row)));
            best = std::min(best, millisecondsSince(start));
        }
        state.SetItemsProcessed(state.iterations() * probes.size());
        record("RowID + RowByID, " + std::to_string(rows) + " rows (ns)", kContender,
            best * 1e6 / double(probes.size()), "ns");
    });
}

void foldersExpandCollapse(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int folders = int(state.range(0));
        constexpr int kChildren = 10;
        auto ds = emptySource();
        // Collapsing hides the children instead of removing them, so that expanding has work to do.
        ds->ChildrenPersist = true;
        for (int f = 0; f < folders; ++f) {
            ds->AddRow(QStringList { cellText(f, 0) });
            const int folderRow = ds->LastIndex;
            ds->isFolder(folderRow, true);
            ds->RowExpanded(folderRow, true);
            for (int k = 0; k < kChildren; ++k)
                ds->AddChildRow(folderRow, QStringList { cellText(k, 1) });
        }
        double best = 1e300;
        for (auto _ : state) {
            const auto start = Clock::now();
            for (int row = ds->Count() - 1; row >= 0; --row) {
                if (ds->isFolder(row))
                    ds->RowExpanded(row, false);
            }
            for (int row = ds->Count() - 1; row >= 0; --row) {
                if (ds->isFolder(row))
                    ds->RowExpanded(row, true);
            }
            best = std::min(best, millisecondsSince(start));
        }
        record("collapse+expand " + std::to_string(folders) + " folders x10 (ms)", kContender, best, "ms");
    });
}

// One folder amid many rows filled child by child, as an expansion handler does, then removed whole.
void folderFillAndRemove(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        const int children = int(state.range(1));
        double bestFill = 1e300, bestRemove = 1e300;
        for (auto _ : state) {
            state.PauseTiming();
            auto ds = emptySource();
            ds->AddRows(QVariantList(rows), {});
            const int folder = rows / 2;
            state.ResumeTiming();
            auto start = Clock::now();
            ds->CurrentParent = folder;
            for (int k = 0; k < children; ++k)
                ds->AddRow();
            ds->CurrentParent = -1;
            bestFill = std::min(bestFill, millisecondsSince(start));
            start = Clock::now();
            ds->RemoveRow(folder);
            bestRemove = std::min(bestRemove, millisecondsSince(start));
        }
        const std::string shape
            = std::to_string(children) + " children amid " + std::to_string(rows) + " rows";
        record("fill a folder of " + shape + " (ms)", kContender, bestFill, "ms");
        record("remove a folder of " + shape + " (ms)", kContender, bestRemove, "ms");
    });
}

// The same texts through a plain QXmlStreamWriter, an element per row and per cell and nothing else:
// the floor that writing a table is measured against.
QByteArray plainXml(const std::vector<QStringList>& texts)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("table"));
    for (const QStringList& row : texts) {
        w.writeStartElement(QStringLiteral("row"));
        for (const QString& text : row)
            w.writeTextElement(QStringLiteral("cell"), text);
        w.writeEndElement();
    }
    w.writeEndDocument();
    return out.toUtf8();
}

// A subclass as a host writes one: the text entry has each of its cells written by its CellToXML.
class HostSource : public tbDataSource { };

void xmlRoundTrip(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        const std::vector<QStringList> texts = rowTexts(rows);
        auto ds = emptySource();
        HostSource subclassed;
        for (int c = 0; c < kColumns; ++c)
            subclassed.AddColumn(ds->ColumnHeading(c));
        for (const QStringList& row : texts) {
            ds->AddRow(row);
            subclassed.AddRow(row);
        }
        double bestPlain = 1e300, bestText = 1e300, bestSubclassText = 1e300, bestDocument = 1e300,
               bestRead = 1e300, bestDocumentRead = 1e300, bestParse = 1e300, bestDocumentEntry = 1e300,
               bestDocumentFromText = 1e300;
        qsizetype plainBytes = 0, bytes = 0, documentBytes = 0;
        double tableHeap = 0, documentHeap = 0;
        for (auto _ : state) {
            auto start = Clock::now();
            plainBytes = plainXml(texts).size();
            bestPlain = std::min(bestPlain, millisecondsSince(start));
            start = Clock::now();
            const QByteArray text = ds->toXMLText({}, true, true, false, true);
            bestText = std::min(bestText, millisecondsSince(start));
            bytes = text.size();
            start = Clock::now();
            if (subclassed.toXMLText({}, true, true, false, true) != text)
                throw RuntimeException(QStringLiteral("a subclass writes other text"));
            bestSubclassText = std::min(bestSubclassText, millisecondsSince(start));
            start = Clock::now();
            documentBytes = ds->toXML({}, true, true, false, true).toByteArray(-1).size();
            bestDocument = std::min(bestDocument, millisecondsSince(start));
            // From the text straight into the table, as a file or a drop is read.
            auto target = std::make_unique<tbDataSource>();
            std::size_t heapBefore = heapInUse();
            start = Clock::now();
            target->fromXMLText(text, 0);
            bestRead = std::min(bestRead, millisecondsSince(start));
            tableHeap = double(heapInUse() - heapBefore) / 1e6;
            if (target->Count() != rows)
                throw RuntimeException(QStringLiteral("the written XML does not read back"));
            // Through a DOM document, for comparison: Qt's parse, then the document entry.
            target = std::make_unique<tbDataSource>();
            heapBefore = heapInUse();
            start = Clock::now();
            QDomDocument document;
            if (!document.setContent(text))
                throw RuntimeException(QStringLiteral("the written XML does not parse"));
            const double parse = millisecondsSince(start);
            documentHeap = double(heapInUse() - heapBefore) / 1e6;
            start = Clock::now();
            target->fromXML(document, 0);
            const double entry = millisecondsSince(start);
            bestParse = std::min(bestParse, parse);
            bestDocumentEntry = std::min(bestDocumentEntry, entry);
            bestDocumentRead = std::min(bestDocumentRead, parse + entry);
            if (target->Count() != rows)
                throw RuntimeException(QStringLiteral("the parsed XML does not read back"));
            document = QDomDocument();
            // The document as the data source's own helper makes it of text, depth checked first.
            start = Clock::now();
            document = xmlDocumentFromText(text);
            bestDocumentFromText = std::min(bestDocumentFromText, millisecondsSince(start));
        }
        const auto mbPerSecond = [](qsizetype size, double ms) { return double(size) / 1e6 / (ms / 1000); };
        const std::string write = "XML write " + std::to_string(rows) + " rows (MB/s)";
        record(write, "QXmlStreamWriter, plain", mbPerSecond(plainBytes, bestPlain), "MB/s");
        record(write, "tbDataSource toXMLText", mbPerSecond(bytes, bestText), "MB/s");
        record(write, "toXMLText of a subclass", mbPerSecond(bytes, bestSubclassText), "MB/s");
        record(write, "toXML, then its text", mbPerSecond(documentBytes, bestDocument), "MB/s");
        const std::string read = "XML read " + std::to_string(rows) + " rows (MB/s)";
        record(read, kContender, mbPerSecond(bytes, bestRead), "MB/s");
        record(read, "through a QDomDocument", mbPerSecond(bytes, bestDocumentRead), "MB/s");
        record(read, "  Qt's parse alone (setContent)", mbPerSecond(bytes, bestParse), "MB/s");
        record(read, "  fromXML of the parsed document", mbPerSecond(bytes, bestDocumentEntry), "MB/s");
        record(read, "xmlDocumentFromText alone", mbPerSecond(bytes, bestDocumentFromText), "MB/s");
        const std::string held = "XML read " + std::to_string(rows) + " rows, heap held (MB)";
        record(held, "the table, by fromXMLText", tableHeap, "MB");
        record(held, "the parsed QDomDocument", documentHeap, "MB");
    });
}

// ---- Growth: one operation at random places of a table of 10^4, 10^5 and 10^6 rows ----

// Operations per figure: a tenth of the rows, at most 20000, so that the table keeps about its size.
int operationsFor(int rows)
{
    return std::min(rows / 10, 20000);
}

// Rows without values, each with its ID.
std::unique_ptr<tbDataSource> plainRows(int rows)
{
    auto ds = emptySource();
    ds->AddRows(QVariantList(rows), {});
    for (int r = 0; r < rows; ++r)
        ds->RowID(r);
    return ds;
}

// Folders of nine children each, whose children go when they collapse: the lazily filled folders of a
// file browser.
std::unique_ptr<tbDataSource> folderRows(int rows, std::vector<quint32>& folders)
{
    auto ds = emptySource();
    ds->ChildrenPersist = false;
    for (int f = 0; f < rows / 10; ++f) {
        ds->AddRow(QStringList { cellText(f, 0) });
        const int folder = ds->LastIndex;
        ds->isFolder(folder, true);
        ds->RowExpanded(folder, true);
        for (int k = 0; k < 9; ++k)
            ds->AddChildRow(folder, QStringList { cellText(k, 1) });
        folders.push_back(ds->RowID(folder));
    }
    return ds;
}

// Draws from [0, bound] (a fixed sequence).
std::vector<int> randomPlaces(int count, int bound, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> any(0, bound);
    std::vector<int> places(static_cast<std::size_t>(count));
    for (int& place : places)
        place = any(random);
    return places;
}

// The mean time of op(0) ... op(count - 1), in microseconds.
template <typename Op> double microsecondsEach(int count, Op op)
{
    const auto start = Clock::now();
    for (int k = 0; k < count; ++k)
        op(k);
    return millisecondsSince(start) * 1000 / count;
}

void growInsert(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        for (auto _ : state) {
            auto ds = plainRows(rows);
            const int operations = operationsFor(rows);
            const std::vector<int> places = randomPlaces(2 * operations, rows, 11);
            std::vector<quint32> probes;
            for (int place : randomPlaces(operations, rows - 1, 12))
                probes.push_back(ds->RowID(place));
            const double insert = microsecondsEach(
                operations, [&](int k) { ds->InsertRow(places[std::size_t(k)], QString(), -1); });
            const double insertAndLookUp = microsecondsEach(operations, [&](int k) {
                ds->InsertRow(places[std::size_t(operations + k)], QString(), -1);
                benchmark::DoNotOptimize(ds->RowByID(probes[std::size_t(k)]));
            });
            recordGrowth("insert a row (us)", rows, insert, "us");
            recordGrowth("insert a row and look one up (us)", rows, insertAndLookUp, "us");
            if (rows == 1000000) {
                record("insert, 10^6 rows (us)", "alone", insert, "us");
                record("insert, 10^6 rows (us)", "then RowByID", insertAndLookUp, "us");
            }
        }
    });
}

void growRemove(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        for (auto _ : state) {
            auto ds = plainRows(rows);
            const int operations = operationsFor(rows);
            const std::vector<int> places = randomPlaces(operations, rows - operations - 1, 13);
            recordGrowth("remove a row (us)", rows,
                microsecondsEach(operations, [&](int k) { ds->RemoveRow(places[std::size_t(k)]); }), "us");
        }
    });
}

void growCollapseRefill(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        for (auto _ : state) {
            std::vector<quint32> folders;
            auto ds = folderRows(rows, folders);
            const int operations = operationsFor(rows) / 10;
            const std::vector<int> picks = randomPlaces(operations, int(folders.size()) - 1, 14);
            const QStringList child { QStringLiteral("child") };
            recordGrowth("collapse and refill a folder of 9 (us)", rows,
                microsecondsEach(operations,
                    [&](int k) {
                        const int folder = ds->RowByID(folders[std::size_t(picks[std::size_t(k)])]);
                        ds->RowExpanded(folder, false);
                        ds->RowExpanded(folder, true);
                        for (int c = 0; c < 9; ++c)
                            ds->AddChildRow(folder, child);
                    }),
                "us");
        }
    });
}

void growPickUpDrop(benchmark::State& state)
{
    runGuarded(state, [&] {
        const int rows = int(state.range(0));
        for (auto _ : state) {
            auto ds = plainRows(rows);
            const int operations = operationsFor(rows);
            const std::vector<int> from = randomPlaces(operations, rows - 1, 15);
            const std::vector<int> to = randomPlaces(operations, rows, 16);
            recordGrowth("pick up a row and drop it (us)", rows,
                microsecondsEach(operations,
                    [&](int k) {
                        ds->pickUpRow(from[std::size_t(k)]);
                        ds->InsertPickedUpRowsAt(to[std::size_t(k)], false);
                    }),
                "us");
        }
    });
}

} // namespace

void registerDataSourceBenchmarks()
{
    benchmark::RegisterBenchmark("fill/tbDataSource", fill)
        ->Arg(100000)
        ->Arg(1000000)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fill/pauses", fillPauses)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
    // The best of three: the first sort of a process also pays for the memory it is the first to touch.
    benchmark::RegisterBenchmark("sort/tbDataSource", sort)
        ->Args({ 1000000, 0 })
        ->Args({ 1000000, 1 })
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sort/merged as filled", sortedFill)
        ->Args({ 1000000, -1 })
        ->Args({ 1000000, 0 })
        ->Args({ 1000000, 1 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("lookup/RowID+RowByID", lookups)->Arg(1000000)->Iterations(20);
    benchmark::RegisterBenchmark("folders/collapse+expand", foldersExpandCollapse)
        ->Arg(10000)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("folders/fill+remove", folderFillAndRemove)
        ->Args({ 100000, 10000 })
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    for (auto* b : { benchmark::RegisterBenchmark("growth/insert", growInsert),
             benchmark::RegisterBenchmark("growth/remove", growRemove),
             benchmark::RegisterBenchmark("growth/collapse+refill", growCollapseRefill),
             benchmark::RegisterBenchmark("growth/pickup+drop", growPickUpDrop) })
        b->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("xml/tbDataSource", xmlRoundTrip)
        ->Arg(100000)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
