#include "DataBaseWindow.h"

#include "Clipboard.h"
#include "DataSource.h"
#include "Database.h"
#include "DatabaseQuery.h"
#include "DesktopButton.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopProgressWheel.h"
#include "DesktopTextArea.h"
#include "DesktopTextField.h"
#include "DragItem.h"
#include "Exceptions.h"
#include "FolderItem.h"
#include "Guard.h"
#include "ListColumn.h"
#include "MessageBox.h"
#include "PDF_Save_Example_Window.h"
#include "ProgressDialog.h"
#include "QueryWorker.h"
#include "SampleDatabase.h"
#include "SampleState.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "exchange/PasteText.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <map>
#include <sys/stat.h>

using TarvoTabulon::Tabulon;

const char* const DataBaseWindow::downloadAddress = "https://www.sqlitetutorial.net/sqlite-sample-database/";

namespace {

QString& defaultFolderSetting()
{
    static QString folder;
    return folder;
}

bool& writesSample()
{
    static bool writes = true;
    return writes;
}

DataBaseWindow::OpenFileDialog& openFileDialog()
{
    static DataBaseWindow::OpenFileDialog dialog;
    return dialog;
}

DataBaseWindow::LinkOpener& linkOpener()
{
    static DataBaseWindow::LinkOpener opener;
    return opener;
}

const QString sampleName = QStringLiteral("sampleData.sqlite");

// How long a statement waits for a lock another process holds: a moment, not a freeze.
constexpr int kBusyMilliseconds = 100;
// How long a chunk of rows takes to add at most, before the events that came meanwhile are handled.
constexpr qint64 kChunkMilliseconds = 16;
// How long after a column's resize or a zoom's step the columns are looked at: a drag's steps come closer.
constexpr int kWidenMilliseconds = 250;

// Ticks of 1/60 s of the sample stopwatch, which stands still while a picture is made.
qint64 ticks()
{
    return qint64(SampleState::stopwatchMicroseconds() * 60 / 1e6);
}

template <typename Control> Control* place(Control* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    return control;
}

DesktopLabel* label(QWidget* window, const QString& text, int left, int top, int width, int height)
{
    auto* l = place(new DesktopLabel(window), left, top, width, height);
    l->Text(text);
    l->TextColor(Colors::Black);
    return l;
}

// Locked to the left and bottom edges: it keeps its distance to the bottom as the window grows.
template <typename Control> Control* atBottom(Control* control)
{
    control->LockTop(false);
    control->LockBottom(true);
    return control;
}

DesktopTextField* textField(QWidget* window, int left, int top, int width)
{
    auto* field = place(new DesktopTextField(window), left, top, width, 22);
    field->HasBorder(true);
    return field;
}

// The sample database near the default folder: there, in its parent or in the parent of that.
QString findSample()
{
    QDir folder(DataBaseWindow::defaultFolder());
    for (int up = 0; up < 3; ++up) {
        const QFileInfo file(folder.filePath(sampleName));
        if (file.exists())
            return file.absoluteFilePath();
        if (folder.isRoot() || !folder.cdUp())
            break;
    }
    return {};
}

// The fields of the primary key of a table without rowids, in the key's order; none for any other table.
QStringList keyOfTableWithoutRowid(SQLiteDatabase& db, const QString& table)
{
    const std::shared_ptr<RowSet> kind = db.SelectSQL(
        QStringLiteral("SELECT wr FROM pragma_table_list(?) WHERE schema = 'main' AND type = 'table'"),
        { table });
    if (kind->AfterLastRow() || kind->ColumnAt(0).IntegerValue() == 0)
        return {};
    QStringList key;
    for (auto fields = db.SelectSQL(
             QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), { table });
         !fields->AfterLastRow(); fields->MoveToNextRow())
        key << fields->ColumnAt(0).StringValue();
    return key;
}

// Why the rows of the table the statement reads cannot be found again in the file, for a message: none where
// they can. key: the table's primary key where it has no rowids; fields: how many the statement reads.
QString whyRowsAreNotFoundAgain(SQLiteDatabase& db,
    const QString& table,
    const SelectStatement& statement,
    const QStringList& key,
    qsizetype fields)
{
    if (statement.rowid || statement.keyed)
        return {};
    const QLocale numbers(QLocale::English);
    if (!key.isEmpty())
        return QStringLiteral(
            "the table has no rowids, and a statement that reads its %1 fields has no room for "
            "its key (%2 columns at most)")
            .arg(numbers.toString(qlonglong(fields)), numbers.toString(kMostColumns));
    try {
        const std::shared_ptr<RowSet> kind = db.SelectSQL(
            QStringLiteral("SELECT type FROM pragma_table_list(?) WHERE schema = 'main'"), { table });
        if (!kind->AfterLastRow() && kind->ColumnAt(0).StringValue() == QLatin1String("virtual"))
            return QStringLiteral(
                "the table is a virtual table, whose rows the file does not hold as a table's");
    } catch (const std::exception&) {
        // Said as for any table with rowids.
    }
    return QStringLiteral(
        "the table's fields take every name of its rowids (rowid, oid and _rowid_), so that no "
        "statement can read them");
}

// Why the rows shown cannot be found again once two of them turned out to hold one key.
QString sharedKey()
{
    return QStringLiteral("two of its rows share one key, which a damaged file may hold");
}

} // namespace

QString DataBaseWindow::defaultFolder()
{
    if (!defaultFolderSetting().isEmpty())
        return defaultFolderSetting();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DataBaseWindow::setDefaultFolder(const QString& folder)
{
    return std::exchange(defaultFolderSetting(), folder);
}

bool DataBaseWindow::setWritesSampleDatabase(bool writes)
{
    return std::exchange(writesSample(), writes);
}

DataBaseWindow::OpenFileDialog DataBaseWindow::setOpenFileDialog(OpenFileDialog dialog)
{
    return std::exchange(openFileDialog(), std::move(dialog));
}

DataBaseWindow::LinkOpener DataBaseWindow::setLinkOpener(LinkOpener opener)
{
    return std::exchange(linkOpener(), std::move(opener));
}

DataBaseWindow::DataBaseWindow()
{
    Title(QStringLiteral("Database Example"));
    Width(948);
    Height(750);
    // Narrower or lower, the controls at the bottom would run into those above them.
    MinimumWidth(920);
    MinimumHeight(520);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Resizeable(true);
    CreateControls();
    Timer1.Period(300);
    Timer1.Mode(0);
    Timer1.Action = [this](TimerTVK&) { Timer1_Action(); };
    mChunkTimer.setSingleShot(true);
    mChunkTimer.setInterval(0);
    connect(&mChunkTimer, &QTimer::timeout, this, [this] { guarded([this] { loadChunk(); }); });
    mWorker = std::make_unique<QueryWorker>([this] { guarded([this] { loadChunk(); }); });
    mReadTimer.setSingleShot(true);
    mReadTimer.setInterval(0);
    connect(&mReadTimer, &QTimer::timeout, this, [this] { guarded([this] { readChunk(); }); });
    mReader = std::make_unique<QueryWorker>([this] { guarded([this] { readChunk(); }); });
    mWidenTimer.setSingleShot(true);
    mWidenTimer.setInterval(kWidenMilliseconds);
    connect(&mWidenTimer, &QTimer::timeout, this, [this] {
        guarded([this] {
            // With no rows shown there is nothing to read again.
            mWidenDue = mWidenDue || mShown.has_value();
            readNext();
        });
    });
    Opening.implement([this] { Event_Opening(); });
}

DataBaseWindow::~DataBaseWindow() = default;

void DataBaseWindow::CreateGrid(Tabulon* grid)
{
    grid->ColumnCount(1);
    grid->DefaultRowHeight(22);
    grid->CellPadding(5);
    grid->DefaultColumnWidth(QStringLiteral("100"));
    grid->DefaultMinColumnWidth(QStringLiteral("50"));
    grid->HeaderHeight(-1);
    grid->RowSelectionType(Tabulon::RowSelectionTypes::Single);
    grid->AllowResizableColumns(true);
    grid->AllowColumnReorder(false);
    grid->AllowExpandableRows(false);
    grid->AllowRowDragging(false);
    grid->AllowRowReordering(true);
    grid->AutomaticCheckBoxes(true);
    grid->HasBorder(true);
    grid->HasHorizontalScrollbar(true);
    grid->HasVerticalScrollbar(true);
    grid->UseNativeScrollers(true);
    grid->UsesSystemColors(true);
    grid->UsesSystemHeaders(true);
    grid->UsesSystemSortIndicators(true);
    grid->Transparent(true);
}

void DataBaseWindow::CreateControls()
{
    TextArea2 = place(new DesktopTextArea(this), 13, 20, 915, 112);
    TextArea2->LockRight(true);
    TextArea2->ReadOnly(true);
    TextArea2->HasBorder(true);
    TextArea2->BackgroundColor(Colors::White);
    TextArea2->TextColor(Colors::Black);
    TextArea2->Text(QStringLiteral(
        "This is an example to show how a database could be used as a backend for a Tabulon.\r\r"
        "The Tabulon uses a custom DataSource which opens the database and loads data in chunks. The Tabulon "
        "is repopulated whenever the query is updated.\r\r"
        "Drop an SQLite DB file on this window to browse the contents.\r\r"
        "This view allows you to edit records in-line.\r"));

    QueryLabel = label(this, QStringLiteral("Query String"), 13, 134, 915, 18);
    QueryLabel->LockRight(true);
    QueryLabel->Italic(true);

    tbRecords = place(new Tabulon(this), 196, 164, 736, 523);
    CreateGrid(tbRecords);
    tbRecords->LockRight(true);
    tbRecords->LockBottom(true);
    tbRecords->HasHeader(true);
    tbRecords->TextWrapMode(Tabulon::TextWrapModes::Wrap);
    tbRecords->Opening = [this] { tbRecords_Opening(); };
    tbRecords->DropObject = [this](const std::shared_ptr<DragItem>& item, DragItem::Types) {
        tbRecords_DropObject(item);
    };
    tbRecords->EditCopyHandler = [this] { return copyRecords(); };
    tbRecords->ColumnResize = [this](int) { mWidenTimer.start(); };
    tbRecords->ZoomChanged = [this] { mWidenTimer.start(); };
    tbRecords->Resized = [this] { mWidenTimer.start(); };
    // Rows that come into view may show more of their texts than they keep.
    tbRecords->Scrolled = [this](int, int) { mWidenTimer.start(); };
    tbRecords->ColumnSorted = [this](int) {
        mWidenTimer.start();
        return false;
    };

    Label6 = label(this, QStringLiteral("Select"), 20, 196, 100, 20);
    Label6->Transparent(true);

    tbFields = place(new Tabulon(this), 20, 217, 164, 307);
    CreateGrid(tbFields);
    tbFields->LockBottom(true);
    tbFields->HasHeader(false);
    tbFields->TextWrapMode(Tabulon::TextWrapModes::Truncate);
    tbFields->Opening = [this] { tbFields_Opening(); };
    tbFields->CellPressed = [this](int row, int column, int, int) { return tbFields_CellPressed(row, column); };

    Label1 = atBottom(label(this, QStringLiteral("FROM"), 28, 536, 39, 20));
    popTableNames = atBottom(place(new DesktopPopupMenu(this), 75, 536, 105, 22));
    popTableNames->SelectionChanged = [this](const auto&) { popTableNames_SelectionChanged(); };
    Label2 = atBottom(label(this, QStringLiteral("WHERE"), 13, 574, 56, 20));
    popWhereFields = atBottom(place(new DesktopPopupMenu(this), 75, 574, 105, 22));
    popWhereFields->SelectionChanged = [this](const auto&) { popWhereFields_SelectionChanged(); };
    Label3 = atBottom(label(this, QStringLiteral("LIKE"), 36, 616, 33, 20));
    tfLike = atBottom(textField(this, 75, 615, 102));
    tfLike->TextChanged = [this] { armQuery(); };
    ProgressWheel1 = atBottom(place(new DesktopProgressWheel(this), 20, 619, 16, 16));
    ProgressWheel1->Visible(false);
    RecordCountLabel = atBottom(label(this, QStringLiteral("Record Count"), 20, 648, 164, 56));
    RecordCountLabel->Multiline(true);

    // The query line stays under the record grid as it grows or shrinks: the field takes the width,
    // the button keeps to the right edge.
    tfQuery = atBottom(textField(this, 212, 690, 558));
    tfQuery->LockRight(true);
    pbRunQuery = atBottom(place(new DesktopButton(this), 782, 691, 154, 20));
    pbRunQuery->LockLeft(false);
    pbRunQuery->LockRight(true);
    pbRunQuery->Caption(QStringLiteral("Run Query"));
    pbRunQuery->Pressed = [this] { QueryString(tfQuery->Text()); };

    Label5 = atBottom(label(this, QStringLiteral("Click here to download the Chinook sample SQLite Database"), 196,
        716, 429, 20));
    Label5->Underline(true);
    Label5->TextColor(Color(0x000954C7u));
    Label5->MouseDown = [](int, int) {
        const QString address = QString::fromLatin1(downloadAddress);
        if (linkOpener())
            linkOpener()(address);
        else
            QDesktopServices::openUrl(QUrl(address));
        return false;
    };

    pbSavePDF = atBottom(place(new DesktopButton(this), 650, 718, 80, 20));
    pbSavePDF->Caption(QStringLiteral("Save PDF"));
    pbSavePDF->Pressed = [this] { pbSavePDF_Pressed(); };

    pbChooseFile = place(new DesktopButton(this), 771, 716, 150, 22);
    pbChooseFile->Caption(QStringLiteral("Choose SQLite File"));
    pbChooseFile->LockLeft(false);
    pbChooseFile->LockRight(true);
    atBottom(pbChooseFile);
    pbChooseFile->Pressed = [this] { pbChooseFile_Pressed(); };
}

void DataBaseWindow::tbRecords_Opening()
{
    // Transparent: the grid shows the window's background.
    tbRecords->BackgroundColor(Color(0xFFFFFFFFu));
    tbRecords->AcceptFileDrop();
    tbRecords->AllowRowDragging(false);
}

void DataBaseWindow::tbFields_Opening()
{
    if (auto column = tbFields->ColumnAttributesAt(0)) {
        column->Type = Tabulon::CellTypes::CheckBox;
        column->HasCheckAllCheckBox = false;
        tbFields->ColumnAttributesAt(0, column);
    }
}

void DataBaseWindow::Event_Opening()
{
    QString file = findSample();
    if (file.isEmpty() && writesSample()) {
        const QString folder = defaultFolder();
        file = QDir(folder).filePath(sampleName);
        try {
            QDir().mkpath(folder);
            writeSampleDatabase(file);
        } catch (const std::exception&) {
            // A data folder that cannot be written leaves the window without a database.
            QFile::remove(file);
            file.clear();
        }
    }
    if (!file.isEmpty())
        openFile(file);
}

void DataBaseWindow::openFile(const QString& path)
{
    openNativePath(QFile::encodeName(path));
}

void DataBaseWindow::openNativePath(const QByteArray& path)
{
    auto db = std::make_shared<SQLiteDatabase>();
    db->nativeDatabaseFile(path);
    db->ReadOnly(true);
    db->BusyTimeout(kBusyMilliseconds);
    // Its private copy, if it needs one, is made on the reader's thread, never on the window's.
    db->MakesCopies(false);
    // A file opened while another's copy is made replaces it.
    if (mReading == Reading::Opening) {
        mReader->stop();
        mReading = Reading::None;
    }
    mOpening.reset();
    if (!db->needsPrivateCopy()) {
        openDatabase(std::move(db));
        return;
    }
    // The file shown stays until the copy is made: a copy or a reading again of its rows in progress goes.
    mOpening = std::move(db);
    mReading = Reading::Opening;
    mCopy.reset();
    QueryWorker::Job job;
    job.kind = QueryWorker::Job::Kind::Copy;
    job.path = path;
    mReader->run(std::move(job));
    updateWheel();
}

void DataBaseWindow::openDatabase(std::shared_ptr<SQLiteDatabase> db)
{
    stopLoading();
    clearRecords();
    DB = std::move(db);
    // The connections to the file before, and its copy, go now that it is no longer shown.
    mWorker->release();
    mReader->release();
    listTables();
    selectFirstTable();
    updateWheel();
}

void DataBaseWindow::clearRecords()
{
    tbRecords->RemoveAllRows();
    tbRecords->ColumnCount(0);
    tbRecords->ColumnCount(1);
    tbFields->RemoveAllRows();
    Fields.clear();
    QueryLabel->Text(QStringLiteral("Query String"));
    RecordCountLabel->Text(QStringLiteral("Record Count"));
    // Nothing of the rows shown is read again.
    mShown.reset();
    mCopy.reset();
    mWidenDue = false;
    if (mReading == Reading::Copying || mReading == Reading::Widening) {
        mReader->stop();
        mReading = Reading::None;
    }
}

void DataBaseWindow::listTables()
{
    popTableNames->RemoveAllRows();
    popWhereFields->RemoveAllRows();
    tfLike->Text(QString());
    // The LIKE text emptied is no choice of the user's: the table chosen next runs the query, and a file that
    // cannot be read runs none.
    Timer1.Mode(0);
    try {
        // SQLite takes an empty file for an empty database.
        struct stat status;
        if (::stat(DB->nativeDatabaseFile().constData(), &status) == 0 && S_ISREG(status.st_mode)
            && status.st_size == 0)
            throw DatabaseException(QStringLiteral("The file is empty: %1")
                                        .arg(FolderItem::readableName(DB->nativeDatabaseFile())));
        DB->Connect();
        for (auto tables = DB->Tables(); !tables->AfterLastRow(); tables->MoveToNextRow())
            popTableNames->AddRow(tables->Column(QStringLiteral("TableName")).StringValue());
    } catch (const std::exception& e) {
        report(QStringLiteral("error opening db: ") + QString::fromUtf8(e.what()));
    }
}

void DataBaseWindow::selectFirstTable()
{
    if (popTableNames->RowCount() > 0)
        popTableNames->SelectedRowIndex(0);
}

void DataBaseWindow::pbChooseFile_Pressed()
{
    // A URL keeps the bytes of a name that is not UTF-8.
    const QUrl file = openFileDialog()
        ? openFileDialog()()
        : QFileDialog::getOpenFileUrl(this, QStringLiteral("Choose an SQLite file to open"));
    const QByteArray path = nativePathOfUrl(file);
    if (path.isEmpty())
        selectFirstTable();
    else
        openNativePath(path);
}

void DataBaseWindow::tbRecords_DropObject(const std::shared_ptr<DragItem>& item)
{
    const QList<QByteArray> files = item ? item->nativeFilePaths() : QList<QByteArray>();
    if (files.isEmpty())
        selectFirstTable();
    else
        openNativePath(files.first());
}

void DataBaseWindow::popTableNames_SelectionChanged()
{
    popWhereFields->SelectedRowIndex(-1);
    popWhereFields->RemoveAllRows();
    tbFields->RemoveAllRows();
    Fields.clear();
    const QString table = popTableNames->SelectedRowText();
    if (!DB || table.isEmpty())
        return;
    std::shared_ptr<RowSet> columns;
    try {
        columns = DB->TableColumns(table);
    } catch (const std::exception& e) {
        report(QStringLiteral("error opening db: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (!columns)
        return;
    for (; !columns->AfterLastRow(); columns->MoveToNextRow()) {
        const QString name = columns->Column(QStringLiteral("ColumnName")).StringValue();
        popWhereFields->AddRow(name);
        tbFields->AddRow(name);
        tbFields->CellCheckBoxStateAt(tbFields->LastAddedRowIndex(), 0, Tabulon::CheckboxStates::Checked);
    }
    if (auto column = tbFields->ColumnAttributesAt(0)) {
        column->CheckAllCheckBoxState = Tabulon::CheckboxStates::Checked;
        tbFields->ColumnAttributesAt(0, column);
    }
    mSelectsAll = false;
    armQuery();
}

bool DataBaseWindow::tbFields_CellPressed(int row, int column)
{
    tbFields->CellCheckBoxValueAt(row, column, !tbFields->CellCheckBoxValueAt(row, column));
    Fields.clear();
    for (int i = 0; i < tbFields->RowCount(); ++i) {
        if (tbFields->CellCheckBoxValueAt(i, 0))
            Fields << tbFields->Cell(i, 0);
    }
    mSelectsAll = false;
    armQuery();
    return true;
}

void DataBaseWindow::popWhereFields_SelectionChanged()
{
    if (!tfLike->Text().isEmpty())
        armQuery();
}

void DataBaseWindow::Timer1_Action()
{
    if (mRunning) {
        // Inside another run (its message box runs the event loop): this one follows it.
        mQueryDue = true;
        return;
    }
    stopLoading();
    ProgressWheel1->Visible(true);
    const qint64 start = ticks();
    if (Fields.isEmpty()) {
        Fields << QStringLiteral("*");
        mSelectsAll = true;
    }
    const std::function<QString(const QString&)> quote = [this](const QString& name) {
        return DB ? DB->QuoteIdentifier(name) : name;
    };
    const QStringList fields = mSelectsAll ? QStringList() : Fields;
    const QString table = popTableNames->SelectedRowText();
    SelectStatement statement
        = buildSelectStatement(fields, table, popWhereFields->SelectedRowText(), tfLike->Text(), quote);
    // The fields' names and declared types, from the same statement reading no row, so that each can be
    // read no larger than a cell shows it. Should that fail, the statement itself tells why.
    std::shared_ptr<RowSet> shape;
    try {
        if (DB)
            shape = DB->SelectSQL(
                buildSelectStatement(fields, table, {}, {}, quote).text + QStringLiteral(" LIMIT 0"));
    } catch (const std::exception&) {
        shape.reset();
    }
    if (shape && shape->ColumnCount() > 0) {
        QStringList names;
        for (int i = 0; i <= shape->LastColumnIndex(); ++i)
            names << shape->ColumnAt(i).Name();
        // Texts are read apart, their starts only, where the table has rowids; the rows of a table without
        // are found again by their key.
        QString rowid;
        QStringList key;
        try {
            rowid = DB->rowidName(table);
            if (rowid.isEmpty())
                key = keyOfTableWithoutRowid(*DB, table);
        } catch (const std::exception&) {
            rowid.clear();
            key.clear();
        }
        const QString shown = statement.shown;
        statement = buildSelectStatement(
            names, table, popWhereFields->SelectedRowText(), tfLike->Text(), quote, true, rowid, key);
        statement.shown = shown;
        statement.unidentified = whyRowsAreNotFoundAgain(*DB, table, statement, key, names.size());
    } else {
        shape.reset();
        statement.unidentified = QStringLiteral("the table's fields could not be read ahead of its rows");
    }
    run(statement, true, start, shape.get(), table);
    updateWheel();
}

void DataBaseWindow::QueryString(const QString& text)
{
    if (mRunning)
        return;
    SelectStatement statement;
    statement.text = text;
    statement.shown = text;
    statement.unidentified
        = QStringLiteral("a statement typed into Run Query reads no rowid or key of its rows");
    run(statement, false, ticks());
}

bool DataBaseWindow::run(
    const SelectStatement& statement, bool timed, qint64 start, const RowSet* shape, const QString& table)
{
    stopLoading();
    mQueryString = statement.text;
    if (!DB) {
        report(QStringLiteral("Error loading query:no database is open"));
        return false;
    }
    QueryWorker::Job job;
    job.path = DB->nativeDatabaseFile();
    job.busyTimeout = DB->BusyTimeout();
    job.copy = DB->openCopy();
    job.statement = statement;
    if (statement.marked && shape) {
        for (int i = 0; i <= shape->LastColumnIndex(); ++i) {
            job.fields << shape->ColumnAt(i).Name();
            job.types.push_back(recordColumnType(shape->ColumnType(i)));
        }
        job.table = table;
    }
    job.units = statementTextLimit(int(job.fields.size()));
    mWorker->run(job);
    mLoad = std::make_unique<RecordLoad>();
    mLoad->timed = timed;
    mLoad->start = start;
    mLoad->shown = statement.shown;
    mLoad->job = std::move(job);
    updateWheel();
    return true;
}

qsizetype DataBaseWindow::statementTextLimit(int columns)
{
    // New columns take the default width, or share the view's when they do not fill it; columns of the same
    // names keep theirs. Once the rows are in, those that show more have their texts read again.
    const double width = tbRecords->DefaultColumnWidth().toDouble();
    const double shared = double(tbRecords->Width()) / std::max(columns, 1);
    return cellTextLimit(std::max(width > 0 ? width : 100, shared));
}

bool DataBaseWindow::waitsForOutput(void (DataBaseWindow::*resume)())
{
    if (!ProgressDialog::runsOver(this))
        return false;
    ProgressDialog::afterWorkOver(this, [this, resume] { guarded([this, resume] { (this->*resume)(); }); });
    return true;
}

void DataBaseWindow::loadChunk()
{
    if (waitsForOutput(&DataBaseWindow::loadChunk))
        return;
    QElapsedTimer clock;
    clock.start();
    while (mLoad) {
        // A sorted grid merges the rows added into their places a share at a time: while a share waits, this
        // turn merges it and the rows that come wait for the next, so that neither outruns the other.
        if (const auto source = tbRecords->DataSource();
            source && source->appendedRowsToMerge() >= Tabulon::kMergedAtOnce) {
            const int waiting = source->appendedRowsToMerge();
            tbRecords->finishPendingRows();
            if (source->appendedRowsToMerge() < waiting) {
                mChunkTimer.start(0);
                return;
            }
        }
        std::optional<QueryWorker::Rows> rows = mWorker->take();
        if (!rows)
            return; // the worker tells when more come
        RecordLoad& load = *mLoad;
        if (rows->first) {
            // The statement ran: its rows replace the grid's. The grid's own loader makes the columns
            // (headings, date and Boolean cells) from the first rows; it keeps grid columns past the row
            // set's last one, which with fewer fields checked would stay as empty columns under their old
            // headings.
            load.ran = true;
            // The rows before are gone: nothing of them is read again.
            mCopy.reset();
            if (mReading == Reading::Copying || mReading == Reading::Widening) {
                mReader->stop();
                mReading = Reading::None;
            }
            const std::size_t columns = std::size_t(rows->names.size());
            mShown = ShownRows { load.job, rows->state, rows->copy, std::vector<bool>(columns, false),
                load.job.statement.unidentified };
            // Columns that keep their widths may show more than the default.
            mWidenDue = true;
            // The copy the statement read, made once the file changed, is the window's connection's too; the
            // one it read before goes.
            if (DB && rows->copy && rows->copy != DB->openCopy()) {
                DB->shareCopy(rows->copy);
                try {
                    DB->Connect();
                } catch (const std::exception&) {
                    // Its next statement tells what is wrong.
                }
            }
            tbRecords->RemoveAllRows();
            if (tbRecords->ColumnCount() != int(rows->names.size()))
                tbRecords->ColumnCount(0);
            // The texts as they were read, with no encoding to go through: a UTF-8 one would turn half of a
            // surrogate pair into "?".
            tbRecords->LoadFromDB(std::make_shared<RowSet>(rows->names, rows->types, std::move(rows->values)),
                false, false, 300, 100);
            identifyRows(0, rows->keys);
            if (load.timed)
                QueryLabel->Text(load.shown);
        } else if (!rows->values.empty()) {
            QVariantList added;
            added.reserve(qsizetype(rows->values.size()));
            for (QVariantList& values : rows->values)
                added << QVariant(std::move(values));
            const int first = tbRecords->RowCount();
            tbRecords->AddRows(added, {});
            identifyRows(first, rows->keys);
        }
        if (mShown && rows->cut.size() == mShown->cut.size()) {
            for (std::size_t c = 0; c < rows->cut.size(); ++c)
                mShown->cut[c] = mShown->cut[c] || rows->cut[c];
        }
        if (mShown) {
            // Blocks of half a megabyte: 8 bytes a row, whatever the batches.
            constexpr std::size_t kHashesPerBlock = std::size_t(1) << 16;
            std::vector<quint64>& hashes = mShown->newKeyHashes;
            hashes.insert(hashes.end(), rows->keyHashes.cbegin(), rows->keyHashes.cend());
            if (hashes.size() >= kHashesPerBlock)
                mShown->keyHashes.push_back(
                    std::make_shared<const std::vector<quint64>>(std::exchange(hashes, {})));
        }
        if (mShown && rows->shared)
            mShown->unidentified = sharedKey();
        if (rows->last) {
            if (load.ran) {
                stopLoading();
            } else {
                // Refused: the grid and the labels stay as they were.
                mLoad.reset();
                updateWheel();
            }
            // Columns widened while the rows came are looked at now.
            readNext();
            if (!rows->failure.isEmpty())
                report(QStringLiteral("Error loading query:") + rows->failure);
            return;
        }
        if (clock.elapsed() >= kChunkMilliseconds) {
            mChunkTimer.start(0);
            return;
        }
    }
}

void DataBaseWindow::identifyRows(int first, const std::vector<RowKey>& keys)
{
    // The rows just added are the last ones: the grid sorts them into place later.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!keys[k].isEmpty())
            tbRecords->RowIdentifierAt(first + int(k), QVariant(keys[k]));
    }
}

void DataBaseWindow::stopLoading()
{
    mChunkTimer.stop();
    const std::unique_ptr<RecordLoad> load = std::move(mLoad);
    if (!load)
        return;
    mWorker->stop();
    updateWheel();
    if (load->timed && load->ran)
        RecordCountLabel->Text(recordCountText(tbRecords->RowCount(), ticks() - load->start));
}

void DataBaseWindow::report(const QString& message)
{
    const bool running = std::exchange(mRunning, true);
    MessageBox(message);
    mRunning = running;
    if (!mRunning && std::exchange(mQueryDue, false))
        armQuery();
}

void DataBaseWindow::updateWheel()
{
    ProgressWheel1->Visible(mLoad || mReading != Reading::None);
}

QueryWorker::Job DataBaseWindow::rereadJob()
{
    if (!mShown->newKeyHashes.empty()) {
        const std::vector<quint64>& hashes = mShown->newKeyHashes;
        mShown->keyHashes.push_back(
            std::make_shared<const std::vector<quint64>>(hashes.cbegin(), hashes.cend()));
        mShown->newKeyHashes.clear();
    }
    QueryWorker::Job job = mShown->job;
    job.kind = QueryWorker::Job::Kind::Reread;
    job.state = mShown->state;
    job.copy = mShown->copy;
    job.columnUnits.assign(mShown->cut.size(), 0);
    job.kept.assign(mShown->cut.size(), -1);
    job.keyHashes = mShown->keyHashes;
    return job;
}

bool DataBaseWindow::copyRecords()
{
    if (!mShown || tbRecords->CellSelectionMode())
        return false;
    QList<int> rows = tbRecords->SelectedRows();
    std::sort(rows.begin(), rows.end());
    // The columns where a selected row's cell holds the cut of its text: its start, as long as the
    // statement's cut at least, and "…" (a text that ends so itself is read again to no harm).
    std::vector<int> columns;
    for (int c = 0; c < int(mShown->cut.size()) && c < tbRecords->ColumnCount(); ++c) {
        if (!mShown->cut[std::size_t(c)])
            continue;
        for (const int row : rows) {
            const QString text = tbRecords->Cell(row, c);
            if (text.endsWith(QChar(0x2026)) && text.size() >= mShown->job.units) {
                columns.push_back(c);
                break;
            }
        }
    }
    if (rows.isEmpty() || columns.empty())
        return false;
    if (!mShown->unidentified.isEmpty()) {
        copyAsShown(tbRecords->SelectionAsText());
        return true;
    }
    std::vector<RowKey> keys;
    for (const int row : rows)
        keys.push_back(tbRecords->RowIdentifierAt(row).toByteArray());
    if (std::all_of(keys.cbegin(), keys.cend(), [](const RowKey& key) { return key.isEmpty(); }))
        return false; // no cell of them was cut: a text ends so itself
    mCopy = RowsCopy { tbRecords->SelectionAsText(), std::move(keys), columns, {} };
    if (mReading == Reading::Copying || mReading == Reading::Widening) {
        // This copy first; the columns are looked at again after it.
        mWidenDue = mWidenDue || mReading == Reading::Widening;
        mReader->stop();
        mReading = Reading::None;
    }
    readNext();
    updateWheel();
    return true;
}

void DataBaseWindow::copyAsShown(const QString& text)
{
    // Nothing tells which rows of the file these are: they are copied as they show.
    Clipboard clipboard;
    clipboard.Text(text);
    report(
        QStringLiteral("The rows were copied as they show: a text that ends with \u2026 is cut. They cannot "
                       "be found again in the file to read their texts whole: ")
        + mShown->unidentified + u'.');
}

void DataBaseWindow::readNext()
{
    if (mReading != Reading::None || !mShown)
        return;
    if (mCopy) {
        QueryWorker::Job job = rereadJob();
        for (const RowKey& key : mCopy->rows) {
            if (!key.isEmpty())
                job.rows.push_back(key);
        }
        for (const int c : mCopy->columns)
            job.columnUnits[std::size_t(c)] = kLongestCopiedText + 1;
        job.total = kLongestCopiedText;
        mCopy->texts.clear();
        mReading = Reading::Copying;
        mReader->run(std::move(job));
        updateWheel();
        return;
    }
    // The rows still to come are read with the cut they were asked with: the columns wait for the last.
    if (mWidenDue && !mLoad)
        widenColumns();
}

std::pair<int, int> DataBaseWindow::recordRowsInView() const
{
    const int count = tbRecords->RowCount();
    const int top = tbRecords->RowFromXY(0, int(tbRecords->Calculate_HeadingSpace(true)), true);
    const int bottom = tbRecords->RowFromXY(0, tbRecords->Height() - 1, true);
    if (count == 0 || bottom < 0)
        return { 0, -1 };
    return { std::clamp(top, 0, count - 1), std::clamp(bottom, 0, count - 1) };
}

void DataBaseWindow::widenColumns()
{
    mWidenDue = false;
    // Rows that nothing tells apart in the file keep their cut texts, which their "…" says. Zoomed so far out
    // that the grid draws texts as faint bars, no more of them would show: they are read once the zoom
    // shows their characters again.
    if (!mShown->unidentified.isEmpty() || !tbRecords->textLegibleAtZoom())
        return;
    // What a line of each column with cut texts shows now.
    const int columns = std::min(int(mShown->cut.size()), tbRecords->ColumnCount());
    std::vector<qsizetype> shows(mShown->cut.size(), 0);
    for (int c = 0; c < columns; ++c) {
        const auto column = tbRecords->ColumnAttributesAt(c);
        if (column && mShown->cut[std::size_t(c)])
            shows[std::size_t(c)] = cellTextLimit(double(column->WidthActual));
    }
    // The rows in view and a view's worth above and below them, those that come into view next: a row's
    // cells keep what they needed when it last showed, the others' what the statement cut them at.
    const auto [top, bottom] = recordRowsInView();
    const int around = bottom - top + 1;
    QueryWorker::Job job = rereadJob();
    mWidening.assign(mShown->cut.size(), 0);
    mWideningRows.clear();
    for (int row = std::max(top - around, 0); row <= std::min(bottom + around, tbRecords->RowCount() - 1);
         ++row) {
        bool asked = false;
        for (int c = 0; c < columns; ++c) {
            const qsizetype limit = shows[std::size_t(c)];
            if (limit <= mShown->job.units)
                continue;
            // A cut holds the start of its text, as far as a line of its column showed when it was read (a
            // character less where a pair of surrogates would be halved: read again, to no harm), and "…".
            const QString text = tbRecords->Cell(row, c);
            if (!text.endsWith(QChar(0x2026)) || text.size() < mShown->job.units || text.size() > limit)
                continue;
            mWidening[std::size_t(c)] = limit;
            job.columnUnits[std::size_t(c)] = limit + 1;
            asked = true;
        }
        if (!asked)
            continue;
        RowKey key = tbRecords->RowIdentifierAt(row).toByteArray();
        if (key.isEmpty())
            continue;
        mWideningRows.emplace(key, row);
        job.rows.push_back(std::move(key));
    }
    if (job.rows.empty())
        return;
    mReading = Reading::Widening;
    mReader->run(std::move(job));
    updateWheel();
}

void DataBaseWindow::readChunk()
{
    if (waitsForOutput(&DataBaseWindow::readChunk))
        return;
    QElapsedTimer clock;
    clock.start();
    while (mReading != Reading::None) {
        std::optional<QueryWorker::Rows> rows = mReader->take();
        if (!rows)
            return; // the reader tells when more come
        const Reading reading = mReading;
        if (reading == Reading::Opening) {
            mReading = Reading::None;
            std::shared_ptr<SQLiteDatabase> db = std::move(mOpening);
            if (!rows->failure.isEmpty()) {
                // The window stays as it was.
                updateWheel();
                readNext();
                report(QStringLiteral("error opening db: ") + rows->failure);
                return;
            }
            db->shareCopy(std::move(rows->copy));
            openDatabase(std::move(db));
            return;
        }
        if (reading == Reading::Widening) {
            for (const QueryWorker::Text& text : rows->texts) {
                const qsizetype kept = mWidening.at(std::size_t(text.column));
                // Where the row was asked from, else wherever the grid's sort put it since (a row cut away is
                // gone).
                const auto asked = mWideningRows.find(text.row);
                int row = asked == mWideningRows.end() ? -1 : asked->second;
                if (row < 0 || tbRecords->RowIdentifierAt(row).toByteArray() != text.row)
                    row = tbRecords->RowByIdentifier(QVariant(text.row));
                // A cell keeps the most any reading gave it: its row may keep more of a column than other
                // rows asked for.
                const QVariant value = kept > 0 && row >= 0 ? recordValue(text.text, kept) : QVariant();
                if (value.isValid() && value.toString().size() > tbRecords->Cell(row, text.column).size())
                    tbRecords->CellValueAtAssign(row, text.column, value);
            }
        } else {
            mCopy->texts.insert(mCopy->texts.end(), std::make_move_iterator(rows->texts.begin()),
                std::make_move_iterator(rows->texts.end()));
        }
        // A reading again met two rows of one key: neither is read again, whichever was asked.
        if (mShown && rows->shared)
            mShown->unidentified = sharedKey();
        if (rows->last) {
            mReading = Reading::None;
            mWideningRows.clear();
            std::optional<RowsCopy> copied;
            if (reading == Reading::Copying)
                copied = std::exchange(mCopy, std::nullopt);
            if (copied && rows->shared && mShown) {
                updateWheel();
                readNext();
                copyAsShown(copied->text);
                return;
            }
            if (copied && rows->failure.isEmpty()) {
                // The grid's text of the rows, each cut text in it replaced by the whole one (or a note).
                std::map<std::pair<RowKey, int>, const QueryWorker::Text*> whole;
                for (const QueryWorker::Text& text : copied->texts)
                    whole[{ text.row, text.column }] = &text;
                pastetext::Reader reader(copied->text);
                QStringList lines;
                std::vector<QString> fields;
                for (int line = 0; reader.next(fields); ++line) {
                    QStringList written;
                    for (int c = 0; c < int(fields.size()); ++c) {
                        const auto it = std::size_t(line) < copied->rows.size()
                            ? whole.find({ copied->rows[std::size_t(line)], c })
                            : whole.end();
                        QString field = it == whole.end() ? fields[std::size_t(c)]
                            : it->second->tooLong         ? QStringLiteral(
                                          "[not copied: a text longer than %1 characters, the most a copy holds]")
                                                        .arg(kLongestCopiedText)
                                                  : it->second->text;
                        written << pastetext::quotedField(
                            field, tbRecords->CopyDelimiter(), tbRecords->CopyLineBreak());
                    }
                    lines << written.join(tbRecords->CopyDelimiter());
                }
                Clipboard clipboard;
                clipboard.Text(lines.join(tbRecords->CopyLineBreak()));
            }
            updateWheel();
            readNext();
            if (!rows->failure.isEmpty())
                report((reading == Reading::Copying ? QStringLiteral("The rows could not be copied: ")
                                                    : QStringLiteral("The texts could not be read: "))
                    + rows->failure);
            return;
        }
        if (clock.elapsed() >= kChunkMilliseconds) {
            mReadTimer.start();
            return;
        }
    }
}

void DataBaseWindow::pbSavePDF_Pressed()
{
    auto& dialog = sharedWindow<PDF_Save_Example_Window>();
    dialog.theView(tbRecords);
    dialog.ShowModal();
}

#include "moc_DataBaseWindow.cpp"
