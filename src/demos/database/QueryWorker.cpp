#include "QueryWorker.h"

#include "Database.h"
#include "DatabasePages.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>
#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace {

// How long the thread reads before it hands the rows over, and how many rows a batch holds at most.
constexpr qint64 kReadMilliseconds = 16;
constexpr std::size_t kRowsPerBatch = 500;
// Batches that wait for the window at most.
constexpr std::size_t kBatchesAhead = 4;

// The workers' threads, joined once they have ended (a worker that goes does not wait for its thread),
// and all of them at the application's end, which ends them first.
struct WorkerThreads {
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
        std::function<void()> end;
    };
    std::mutex mutex;
    std::vector<Entry> entries;

    void add(Entry entry)
    {
        const std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    // Joins the threads that have ended; every: ends them all and joins them.
    void join(bool every)
    {
        std::vector<Entry> ended;
        {
            const std::lock_guard lock(mutex);
            for (auto it = entries.begin(); it != entries.end();) {
                if (every || *it->ended) {
                    ended.push_back(std::move(*it));
                    it = entries.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (Entry& entry : ended) {
            entry.end();
            entry.thread.join();
        }
    }
};

WorkerThreads& workerThreads()
{
    // Never destroyed: a thread that outlives the process's static objects must not meet a destroyed list.
    static auto* threads = new WorkerThreads;
    return *threads;
}

void joinWorkerThreads()
{
    workerThreads().join(true);
}

// Why rows cannot be read again.
QString changedSinceRead()
{
    return QStringLiteral("The database file changed since its rows were read: run the query again");
}

QString sharedIdentity()
{
    return QStringLiteral(
        "Two rows of the table share one key, which a damaged file may hold: they cannot be "
        "told apart");
}

// The rows the readings again have looked at (QueryWorker::rowsReadAgain).
std::atomic<quint64> rowsLookedAtAgain = 0;

// A statement's rows with more rowids than this are looked for among all of its rows rather than asked of
// SQLite by their rowids: the statement's text would grow with them.
constexpr std::size_t kRowsAskedByRowid = 10000;

// Of a keyed statement, a row's key hash as the window keeps it: rowKeyHash, 8 bytes a row.
quint64 keyHash(const RowSet& rows, const SelectStatement& statement)
{
    return quint64(rowKeyHash(rows, statement));
}

// Whether one of the hashes is met twice among those of the rows shown (a row found may have a twin its
// identity does not tell from it, or two keys merely share their hash).
bool anyTwice(
    const std::vector<std::shared_ptr<const std::vector<quint64>>>& shown, const std::vector<quint64>& hashes)
{
    absl::flat_hash_map<quint64, int> met;
    for (const quint64 hash : hashes)
        met.emplace(hash, 0);
    for (const auto& block : shown) {
        for (const quint64 hash : *block) {
            const auto it = met.find(hash);
            if (it != met.end() && ++it->second > 1)
                return true;
        }
    }
    return false;
}

// The batch's values typed by the fields' declared types, as the fields themselves would give them: read
// through expressions, they come as SQLite gives them (dates as texts).
std::vector<QVariantList> typedRows(
    const QStringList& names, const std::vector<int>& types, std::vector<QVariantList> batch)
{
    RowSet rows(names, types, std::move(batch));
    const int columns = rows.ColumnCount();
    std::vector<QVariantList> result;
    for (; !rows.AfterLastRow(); rows.MoveToNextRow()) {
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values << rows.ColumnAt(i).Value();
        result.push_back(std::move(values));
    }
    return result;
}

} // namespace

struct QueryWorker::State {
    std::mutex mutex;
    std::condition_variable wake; // a job, room for a batch, or the end
    std::optional<Job> job; // given, not yet taken up by the thread
    std::deque<Rows> rows; // read, not yet taken by the window
    bool told = false; // the window was told of rows and has not yet found none
    bool ending = false;
    bool releasing = false; // the connection is to go once the thread is idle
    QueryWorker* owner = nullptr; // told of rows; none once the worker is gone
    std::function<void()> ready;
    // The statement the window wants, counted up by every run and stop; the thread's statement is stopped
    // when it is no longer the one wanted.
    std::atomic<quint64> wanted = 0;
    quint64 running = 0; // the thread's own

    bool stopped() const { return wanted.load() != running; }
    // Stops the job in progress, drops the results not yet taken, and gives the thread next, if any;
    // release: the thread lets go of its connection once idle.
    void replace(std::optional<Job> next, bool release = false);
    // Stops the job in progress, and the thread once it is done with it.
    void end();
    void work();
    void execute(const Job& job, std::unique_ptr<SQLiteDatabase>& db);
    // A statement's rows, or its rows read again (reread), into batches for the window.
    void read(const Job& job, SQLiteDatabase& db, bool reread);
    void copy(const Job& job);
    // Hands results to the window, once there is room; False when the job was stopped meanwhile.
    bool deliver(Rows rows);
};

QueryWorker::QueryWorker(std::function<void()> ready)
    : mState(std::make_shared<State>())
{
    static const bool joinedAtTheEnd = [] {
        qAddPostRoutine(joinWorkerThreads);
        return true;
    }();
    Q_UNUSED(joinedAtTheEnd);
    workerThreads().join(false);
    mState->owner = this;
    mState->ready = std::move(ready);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([state = mState, ended] {
        state->work();
        *ended = true;
    });
    workerThreads().add({ std::move(thread), std::move(ended), [state = mState] { state->end(); } });
}

QueryWorker::~QueryWorker()
{
    {
        const std::lock_guard lock(mState->mutex);
        mState->owner = nullptr;
    }
    mState->end();
    workerThreads().join(false);
}

void QueryWorker::State::end()
{
    {
        const std::lock_guard lock(mutex);
        ending = true;
        job.reset();
        rows.clear();
        ++wanted;
    }
    wake.notify_all();
}

void QueryWorker::run(Job job)
{
    mState->replace(std::move(job));
}

void QueryWorker::stop()
{
    mState->replace(std::nullopt);
}

void QueryWorker::release()
{
    mState->replace(std::nullopt, true);
}

void QueryWorker::State::replace(std::optional<Job> next, bool release)
{
    {
        const std::lock_guard lock(mutex);
        ++wanted;
        job = std::move(next);
        releasing = releasing || release;
        rows.clear();
        told = false;
    }
    wake.notify_all();
}

quint64 QueryWorker::rowsReadAgain()
{
    return rowsLookedAtAgain.load();
}

std::optional<QueryWorker::Rows> QueryWorker::take()
{
    std::optional<Rows> taken;
    {
        const std::lock_guard lock(mState->mutex);
        if (mState->rows.empty()) {
            mState->told = false;
            return taken;
        }
        taken = std::move(mState->rows.front());
        mState->rows.pop_front();
    }
    mState->wake.notify_all();
    return taken;
}

void QueryWorker::State::work()
{
    // The connection belongs to this thread: it is made, used and closed here.
    std::unique_ptr<SQLiteDatabase> db;
    for (;;) {
        Job next;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return ending || job || releasing; });
            if (ending)
                break;
            if (std::exchange(releasing, false) && !job) {
                lock.unlock();
                db.reset();
                continue;
            }
            next = std::move(*job);
            job.reset();
            running = wanted.load();
        }
        execute(next, db);
    }
}

void QueryWorker::State::execute(const Job& job, std::unique_ptr<SQLiteDatabase>& db)
{
    if (job.kind == Job::Kind::Copy) {
        copy(job);
        return;
    }
    try {
        if (!db || db->nativeDatabaseFile() != job.path || db->BusyTimeout() != job.busyTimeout) {
            db.reset();
            db = std::make_unique<SQLiteDatabase>();
            db->nativeDatabaseFile(job.path);
            db->ReadOnly(true);
            db->BusyTimeout(job.busyTimeout);
            db->interruptWhen([this] { return stopped(); });
            // The window's copy of the file, read as long as it stands for the file; once the file changed,
            // this connection makes the next one, and the window reads that one too.
            db->shareCopy(job.copy);
        }
        // Rows read again are read in the state the grid's were: the copy they came from, whatever the file
        // is now.
        db->MakesCopies(job.kind != Job::Kind::Reread);
        if (job.kind == Job::Kind::Reread && job.copy)
            db->shareCopy(job.copy);
        if (!db->IsConnected())
            db->Connect();
    } catch (const std::exception& e) {
        Rows rows;
        rows.last = true;
        rows.failure = job.kind == Job::Kind::Reread && db && db->stamps() != job.state
            ? changedSinceRead()
            : QString::fromUtf8(e.what());
        deliver(std::move(rows));
        return;
    }
    read(job, *db, job.kind == Job::Kind::Reread);
}

void QueryWorker::State::copy(const Job& job)
{
    Rows rows;
    rows.last = true;
    try {
        SQLiteDatabase file;
        file.nativeDatabaseFile(job.path);
        file.ReadOnly(true);
        rows.copy = file.makePrivateCopy([this] { return stopped(); });
    } catch (const std::exception& e) {
        rows.failure = QString::fromUtf8(e.what());
    }
    if (!stopped())
        deliver(std::move(rows));
}

void QueryWorker::State::read(const Job& job, SQLiteDatabase& db, bool reread)
{
    Rows rows;
    std::shared_ptr<RowSet> read;
    std::unique_ptr<ValueStarts> starts;
    bool marked = false;
    try {
        // A text is read as far as a cell keeps it, as the query of the choices reads its starts, and a
        // binary value as far as keeps a marker whole; read again, a text only as far as a marker, then
        // each text asked as far as asked.
        const SelectStatement statement = reread && !job.rows.empty() && job.rows.size() <= kRowsAskedByRowid
            ? statementOfRows(job.statement, job.rows)
            : job.statement;
        read = db.selectStarts(statement.text, statement.values,
            reread ? qsizetype(kLongestMarker) : std::max<qsizetype>(job.units + 1, kLongestMarker));
        if (reread && db.readState() != job.state)
            throw DatabaseException(changedSinceRead());
        marked = readsMarkers(job.statement, int(job.fields.size()), read->ColumnCount());
        // The texts the markers leave to be read apart are read on this connection, in the state of the file
        // the statement reads.
        if (marked && job.statement.rowid)
            starts = std::make_unique<ValueStarts>(*read, job.table, job.fields);
    } catch (const std::exception& e) {
        rows.last = true;
        rows.failure = QString::fromUtf8(e.what());
        deliver(std::move(rows));
        return;
    }
    const int columns = fieldColumns(*read, job.statement);
    if (!reread) {
        rows.first = true;
        rows.state = db.readState();
        rows.copy = db.openCopy();
        if (marked) {
            rows.names = job.fields;
            rows.types = job.types;
        } else {
            for (int i = 0; i < columns; ++i) {
                rows.names << read->ColumnAt(i).Name();
                rows.types.push_back(recordColumnType(read->ColumnType(i)));
            }
        }
    }
    const QStringList names = rows.names;
    const std::vector<int> types = rows.types;
    // Of a reading again: the texts asked of each row.
    std::vector<TextAsked> asked;
    for (int c = 0; c < int(job.columnUnits.size()); ++c) {
        if (job.columnUnits[std::size_t(c)] > 0)
            asked.push_back({ c, job.columnUnits[std::size_t(c)] });
    }
    qsizetype left = job.total;
    // Of a reading again: the rows asked and not yet found, and those found.
    std::unordered_set<RowKey> sought(job.rows.cbegin(), job.rows.cend());
    std::unordered_set<RowKey> found;
    // Of a statement's rows: the identities given, by their 64-bit hashes (a hash met twice is taken for one
    // identity given twice, to no harm but a refusal: with 10^6 rows, about once in 3 x 10^7 statements).
    absl::flat_hash_set<std::size_t> given;
    // Of a keyed reading again: the hashes of the rows found (keyHash), and whether one of them may have a
    // twin further on, so that the reading goes on to the last row, where an identity met twice fails it.
    std::vector<quint64> foundHashes;
    bool toTheEnd = false;
    std::vector<bool> cut(std::size_t(columns), false);
    rows.cut = cut;
    for (;;) {
        QElapsedTimer clock;
        clock.start();
        try {
            while (!read->AfterLastRow() && rows.values.size() + rows.texts.size() < kRowsPerBatch) {
                if (reread)
                    ++rowsLookedAtAgain;
                if (!reread) {
                    cut.assign(cut.size(), false);
                    rows.values.push_back(recordCells(*read, columns, marked, starts.get(), job.units, &cut));
                    const bool anyCut = std::find(cut.cbegin(), cut.cend(), true) != cut.cend();
                    RowKey key = anyCut ? rowKey(*read, job.statement) : RowKey();
                    if (!key.isEmpty() && !given.insert(qHash(key)).second)
                        rows.shared = true;
                    if (job.statement.keyed)
                        rows.keyHashes.push_back(keyHash(*read, job.statement));
                    rows.keys.push_back(std::move(key));
                    for (std::size_t c = 0; c < cut.size(); ++c)
                        rows.cut[c] = rows.cut[c] || cut[c];
                } else if (RowKey key = rowKey(*read, job.statement); !key.isEmpty()
                           && (job.rows.empty() || sought.erase(key) > 0 || found.count(key) > 0)) {
                    if (!job.rows.empty() && !found.insert(key).second) {
                        rows.shared = true;
                        throw DatabaseException(sharedIdentity());
                    }
                    if (job.statement.keyed && !job.keyHashes.empty())
                        foundHashes.push_back(keyHash(*read, job.statement));
                    const std::vector<RecordText> texts
                        = recordTexts(*read, asked, marked, starts.get(), left >= 0 ? &left : nullptr);
                    for (std::size_t k = 0; k < texts.size(); ++k) {
                        const int column = asked[k].column;
                        if (texts[k].isText
                            && (texts[k].tooLong || texts[k].text.size() > job.kept.at(std::size_t(column))))
                            rows.texts.push_back({ key, column, texts[k].tooLong, texts[k].text });
                    }
                }
                if (reread && !job.rows.empty() && sought.empty() && !toTheEnd)
                    toTheEnd = anyTwice(job.keyHashes, foundHashes);
                if (reread && !job.rows.empty() && sought.empty() && !toTheEnd) {
                    // No row after is asked.
                    read->verifyUnchanged();
                    read->Close();
                } else {
                    read->MoveToNextRow();
                }
                if (clock.elapsed() >= kReadMilliseconds || stopped())
                    break;
            }
        } catch (const std::exception& e) {
            rows.failure = QString::fromUtf8(e.what());
        }
        if (stopped())
            return;
        // Rows read while the file changed under them may mix two states of it: they are not shown.
        try {
            read->verifyUnchanged();
        } catch (const std::exception& e) {
            rows.failure = QString::fromUtf8(e.what());
            rows.values.clear();
            rows.texts.clear();
        }
        rows.last = !rows.failure.isEmpty() || read->AfterLastRow();
        if (rows.last) {
            // What SQLite holds for the statement goes before the window learns it ended.
            starts.reset();
            read.reset();
        }
        if (marked)
            rows.values = typedRows(names, types, std::move(rows.values));
        const bool last = rows.last;
        if (!deliver(std::move(rows)) || last)
            return;
        rows = Rows();
        rows.cut.assign(cut.size(), false);
    }
}

bool QueryWorker::State::deliver(Rows batch)
{
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return ending || stopped() || rows.size() < kBatchesAhead; });
    if (ending || stopped())
        return false;
    rows.push_back(std::move(batch));
    if (!told && owner) {
        told = true;
        // Called on the owner's thread; a call still pending when the owner goes is dropped with it.
        QMetaObject::invokeMethod(
            owner, [this] { ready(); }, Qt::QueuedConnection);
    }
    return true;
}
