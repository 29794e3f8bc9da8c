#include "FileBrowserWindow.h"

#include "DemoImages.h"
#include "DesktopTextArea.h"
#include "Exceptions.h"
#include "FileData.h"
#include "FolderItem.h"
#include "MessageBox.h"
#include "PathCanvas.h"
#include "SampleState.h"
#include "System.h"
#include "Tabulon.h"
#include "TabulonStyles.h"
#include "Thread.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <algorithm>

using TarvoTabulon::Tabulon;

namespace {

const QString docsPath = QStringLiteral("Docs");

const QString explanation = QStringLiteral(
    "This is an example of creating a File-Browser with Tabulon. \r\r"
    "In this example, the left pane handles the expandRow event to add folders to groups that were added in "
    "the open event. In the Change event, the right pane is populated with the contents of the selected "
    "folder.\r\r"
    "The right pane has a custom DataSource that simply formats the data for each column based on it's type. "
    "The columns are populated with the  FolderItem, the size, the creation and modification dates. The cell "
    "values are not strings, but variants and are fomated on the fly.\r\r"
    "Column dragging is allowed in all but the Name column. Values are set by looking up columns by title "
    "since the column order may change.");

// A folder of a few hundred items is read by then, and goes in at once.
constexpr int firstListingWait = 10; // milliseconds
// The event loop's time a slice of listing takes at most, and the items added at a time within it.
constexpr double listingSlice = 12000; // microseconds
constexpr std::size_t itemsAtATime = 64;

constexpr Color clear { 0xFFFFFFFFu };
constexpr Color black { 0x00000000u };
constexpr Color white { 0x00FFFFFFu };

void place(DesktopUIControl& control,
    int left,
    int top,
    int width,
    int height,
    bool right,
    bool bottom,
    bool lockTop = true)
{
    control.Left(left);
    control.Top(top);
    control.Width(width);
    control.Height(height);
    control.LockLeft(true);
    control.LockTop(lockTop);
    control.LockRight(right);
    control.LockBottom(bottom);
}

} // namespace

FileBrowserWindow::FileBrowserWindow(QWidget* parent)
    : DesktopWindow(parent)
{
    Title(QStringLiteral("Untitled"));
    Width(940);
    Height(716);
    // The file list keeps a useful size; the path bar stays under it.
    MinimumWidth(480);
    MinimumHeight(320);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Type(0);
    Resizeable(true);

    buildBrowser();

    mPathLabel = new PathCanvas(this);
    place(*mPathLabel, 2, 682, 938, 16, true, true, false);
    mPathLabel->AllowFocus(false);
    mPathLabel->AllowTabs(false);
    mPathLabel->TabIndex(1);
    mPathLabel->Action = [this](const std::shared_ptr<FolderItem>& folder) { Root(folder); };

    buildSideBar();

    mTextArea = new DesktopTextArea(this);
    place(*mTextArea, 22, 20, 898, 121, true, false);
    mTextArea->TabIndex(3);
    mTextArea->ReadOnly(false);
    mTextArea->Text(explanation);

    mListingTimer.setSingleShot(true);
    connect(&mListingTimer, &QTimer::timeout, this, &FileBrowserWindow::listSlice);

    Opening = [this] { windowOpening(); };
    // A thumbnail in the making, and a folder being read, are dropped with the window.
    Closing = [this] {
        stopListings();
        if (mFileData)
            mFileData->forgetThumbnails();
    };
}

FileBrowserWindow::~FileBrowserWindow() = default;

FileBrowserWindow::Listing::~Listing() = default;

void FileBrowserWindow::buildBrowser()
{
    auto* grid = new TarvoTabulon::TabulonFileBrowserStyle(this);
    mBrowser = grid;
    place(*grid, 214, 161, 724, 517, true, true);
    grid->TabIndex(0);
    grid->ColumnCount(4);
    grid->InitialValue(QStringLiteral("Name\tSize\tCreated\tModified"));
    grid->ColumnWidths(QStringLiteral("3*,*,*"));
    grid->DefaultRowHeight(22);
    grid->CellPadding(10);
    grid->AllowResizableColumns(true);
    grid->AllowColumnReorder(true);
    grid->HasHeader(true);
    grid->HeaderHeight(0);
    grid->StaticHeader(true);
    grid->HeadingBGAlpha(30);
    grid->FolderAnimationDuration(0.6);
    grid->RowSelectionType(Tabulon::RowSelectionTypes::Single);
    grid->UsesAlternatingBackgroundColors(true);
    grid->ListBackgroundColorA(white);
    grid->ListBackgroundColorB(white);
    grid->UsesSystemColors(true);
    grid->UsesThemeHighlightColor(true);
    grid->DrawsCellRect(true);
    grid->HasBorder(true);
    grid->BorderColor(Color(0x00444444u));

    grid->getDataSource = [this] {
        mFileData = std::make_shared<FileData>(mBrowser);
        return std::static_pointer_cast<tbDataSource>(mFileData);
    };
    // Kept by the data source, which the grid has taken by now.
    grid->Opening = [this] { mBrowser->ChildrenPersist(false); };
    grid->RowExpandedEvent = [this](int row) { fbrowser_RowExpanded(row); };
    grid->ColumnDrag = [](int column) { return column == 0; };
    grid->CellDoubleClick = [this](int row, int column) { return fbrowser_CellDoubleClick(row, column); };
}

void FileBrowserWindow::buildSideBar()
{
    mSideBar = new Tabulon(this);
    Tabulon& bar = *mSideBar;
    place(bar, 2, 161, 213, 517, false, true);
    bar.TabIndex(2);
    bar.ColumnCount(1);
    bar.ColumnWidths(QStringLiteral("100%"));
    bar.HasHeader(false);
    bar.DefaultRowHeight(22);
    bar.CellPadding(5);
    bar.RowSelectionType(Tabulon::RowSelectionTypes::Single);
    bar.AllowResizableColumns(true);
    bar.AllowRowReordering(true);
    bar.FloatGroupRows(true);
    bar.AnimationDuration(1.0);
    bar.FolderAnimationDuration(0.6);
    bar.GroupHeadingFontSize(13);
    bar.GroupHeadingBold(false);
    bar.GroupHeadingTextColor(black);
    bar.NSVisualEffectMaterial(Tabulon::NSVisualEffectMaterials::Sidebar);
    bar.UsesSystemColors(false);
    bar.UsesAlternatingBackgroundColors(false);
    bar.UsesThemeHighlightColor(true);
    bar.BackgroundColor(white);
    bar.ListBackgroundColorA(Color(0x00CDCDCDu));
    bar.ListBackgroundColorB(Color(0x00BEBEBEu));
    bar.TextColor(black);
    bar.DrawsCellRect(true);
    bar.HasBorder(true);
    bar.BorderColor(Color(0x00444444u));
    bar.HasHorizontalScrollbar(false);

    bar.Opening = [this] { SideBar_Opening(); };
    bar.RowExpandedEvent = [this](int row) { SideBar_RowExpanded(row); };
    bar.Change = [this] { SideBar_Change(); };
}

void FileBrowserWindow::SideBar_Opening()
{
    Tabulon& bar = *mSideBar;
    bar.ChildrenPersist(false);
    // The heading is offered for the folder its place opens, by the same name; not in a picture, where
    // it would depend on where the program lies.
    if (!SampleState::isFixed() && FolderItem(docsPath).Exists())
        bar.AddGroup(QStringLiteral("Tabulon Docs"), false, QVariant(), false);
    bar.AddGroup(QStringLiteral("Volumes"), true, QVariant(), false);
    bar.AddGroup(QStringLiteral("Special Folders"), true, QVariant(), false);
    bar.ListBackgroundColorA(clear);
    bar.ListBackgroundColorB(clear);
    bar.BackgroundColor(clear);
    bar.TextColor(black);
    bar.DrawsCellRect(false);
}

void FileBrowserWindow::SideBar_RowExpanded(int row)
{
    Tabulon& bar = *mSideBar;
    const auto addPlace = [&bar](const std::shared_ptr<FolderItem>& folder, const QString& text) {
        bar.AddRow(text);
        const int added = bar.LastAddedRowIndex();
        bar.RowTagAt(added, QVariant::fromValue(folder));
        return added;
    };
    const QString heading = bar.Cell(row, 0);
    if (heading == u"Tabulon Docs") {
        const auto docs = std::make_shared<FolderItem>(docsPath);
        addPlace(docs, docs->Name());
    } else if (heading == u"Volumes") {
        // A picture shows the same places on every machine: the root, and the program's own folder below.
        const std::vector<std::shared_ptr<FolderItem>> volumes = SampleState::isFixed()
            ? std::vector { std::make_shared<FolderItem>(QStringLiteral("/")) }
            : FolderItem::Volumes();
        for (const std::shared_ptr<FolderItem>& volume : volumes) {
            if (volume->Visible())
                addPlace(volume, volume->DisplayName());
        }
    } else if (heading == u"Special Folders") {
        if (SampleState::isFixed()) {
            const auto samples = std::make_shared<FolderItem>(sampleFolder());
            bar.RowPictureAt(addPlace(samples, samples->DisplayName()), DemoImages::Folder());
            return;
        }
        using Kind = FolderItem::SpecialFolders;
        for (Kind kind : { Kind::Applications, Kind::Desktop, Kind::Documents, Kind::Movies, Kind::Music,
                 Kind::UserHome }) {
            if (const std::shared_ptr<FolderItem> folder = FolderItem::SpecialFolder(kind))
                bar.RowPictureAt(addPlace(folder, folder->DisplayName()), DemoImages::Folder());
        }
    }
}

void FileBrowserWindow::SideBar_Change()
{
    const int selected = mSideBar->SelectedRowIndex();
    if (selected < 0)
        return;
    if (const std::shared_ptr<FolderItem> folder = folderItemFrom(mSideBar->RowTagAt(selected)))
        Root(folder);
}

void FileBrowserWindow::windowOpening()
{
    if (SampleState::isFixed()) {
        Root(std::make_shared<FolderItem>(sampleFolder()));
    } else {
        const auto docs = std::make_shared<FolderItem>(docsPath);
        Root(docs->Exists() && docs->IsFolder() ? docs : std::make_shared<FolderItem>(QStringLiteral("/")));
    }
    for (int column : { 1, 2, 3 })
        mBrowser->ColumnAlignmentAt(column, Tabulon::Alignments::Right);
}

void FileBrowserWindow::Root(const std::shared_ptr<FolderItem>& folder)
{
    if (!folder) {
        stopListings();
        mRoot = nullptr;
        mPathLabel->Root(nullptr);
        if (mFileData)
            mFileData->forgetThumbnails();
        mBrowser->RemoveAllRows();
        return;
    }
    // A newer root replaces one that has shown nothing yet.
    mPendingRoot = std::make_unique<Listing>();
    mPendingRoot->folder = folder;
    mPendingRoot->reading = std::make_unique<FolderReading>(*folder, true);
    mPendingRoot->reading->wait(firstListingWait);
    listSlice();
}

void FileBrowserWindow::stopListings()
{
    mPendingRoot.reset();
    mListings.clear();
    mListingTimer.stop();
}

void FileBrowserWindow::listSlice()
{
    // The rows go into the grid's data source, which it makes when it opens.
    if (!mFileData) {
        mListingTimer.start(5);
        return;
    }
    const double deadline = System::Microseconds() + listingSlice;
    QStringList failures;
    if (mPendingRoot && mPendingRoot->reading->ready()) {
        std::unique_ptr<Listing> pending = std::move(mPendingRoot);
        const QString failure = pending->reading->failure();
        if (pending->reading->done() && !failure.isEmpty()) {
            // Nothing of it to show: the listing stays.
            failures << failure;
        } else {
            mListings.clear();
            mRoot = pending->folder;
            mPathLabel->Root(mRoot);
            mFileData->forgetThumbnails();
            mBrowser->RemoveAllRows();
            mListings.push_back(std::move(pending));
        }
    }
    for (std::size_t i = 0; i < mListings.size();) {
        Listing& listing = *mListings[i];
        int parent = -1;
        if (listing.folderRowID != 0) {
            // Collapsed (or gone) meanwhile: its rows are no longer wanted.
            parent = mFileData->RowByID(listing.folderRowID);
            if (parent < 0 || !mBrowser->RowExpandedAt(parent)) {
                mListings.erase(mListings.begin() + qsizetype(i));
                continue;
            }
        }
        if (System::Microseconds() < deadline)
            addReadRows(listing, parent, deadline);
        if (!listing.reading->done()) {
            ++i;
            continue;
        }
        if (const QString failure = listing.reading->failure(); !failure.isEmpty()) {
            failures << failure;
            // An expanded folder that shows nothing closes again, rather than look empty.
            if (parent >= 0 && !listing.added)
                mBrowser->RowExpandedAt(parent, false);
        }
        mListings.erase(mListings.begin() + qsizetype(i));
    }
    tell(failures);
    if (!isListing())
        return;
    const bool waiting = (!mPendingRoot || !mPendingRoot->reading->ready())
        && std::none_of(
            mListings.begin(), mListings.end(), [](const auto& l) { return l->reading->ready(); });
    // Rows ready go in at the next pass of the event loop, after what input is waiting; otherwise the
    // reading is looked at again shortly.
    mListingTimer.start(waiting ? 5 : 0);
}

void FileBrowserWindow::addReadRows(Listing& listing, int parent, double deadline)
{
    do {
        const std::vector<std::shared_ptr<FolderItem>> items = listing.reading->take(itemsAtATime);
        if (items.empty())
            return;
        // The parent moves when rows above it come or go: found again each time.
        const int under = listing.folderRowID != 0 ? mFileData->RowByID(listing.folderRowID) : parent;
        addItemRows(items, under);
        listing.added = true;
    } while (System::Microseconds() < deadline);
}

void FileBrowserWindow::fbrowser_RowExpanded(int row)
{
    const std::shared_ptr<FolderItem> folder = folderItemFrom(mBrowser->RowTagAt(row));
    if (!folder || !folder->IsFolder() || !mFileData)
        return;
    auto listing = std::make_unique<Listing>();
    listing->folder = folder;
    listing->reading = std::make_unique<FolderReading>(*folder, true);
    listing->folderRowID = mFileData->RowID(row);
    // Collapsed and expanded again before its rows were all in: the earlier reading's rows are gone.
    std::erase_if(mListings, [&](const auto& other) { return other->folderRowID == listing->folderRowID; });
    listing->reading->wait(firstListingWait);
    // What is read by now goes in while the folder opens; the rest, and what went wrong, follow.
    addReadRows(*listing, row, System::Microseconds() + listingSlice);
    mListings.push_back(std::move(listing));
    mListingTimer.start(0);
}

void FileBrowserWindow::addItemRows(const std::vector<std::shared_ptr<FolderItem>>& items, int parent)
{
    QStringList texts;
    QVariantList tags;
    for (const std::shared_ptr<FolderItem>& item : items) {
        if (item && item->Visible()) {
            texts << item->DisplayName();
            tags << QVariant::fromValue(item);
        }
    }
    if (texts.isEmpty())
        return;
    Tabulon& grid = *mBrowser;
    tbDataSource& source = *mFileData;
    // Children go in after the folder's last descendant, rows of the root at the end.
    const int firstRow = parent >= 0 ? parent + source.DeepChildCount(parent, false) + 1 : source.Count();
    {
        const QScopedValueRollback<int> under(source.CurrentParent, parent);
        grid.AddRows(texts, tags);
    }
    // Column -1 would address the whole row: a heading no longer found gets no value.
    const int size = grid.ColumnByTitle(QStringLiteral("Size"));
    const int modified = grid.ColumnByTitle(QStringLiteral("Modified"));
    const int created = grid.ColumnByTitle(QStringLiteral("Created"));
    for (int i = 0; i < tags.size(); ++i) {
        const int row = firstRow + i;
        const std::shared_ptr<FolderItem> item = folderItemFrom(grid.RowTagAt(row));
        if (!item)
            continue;
        if (size >= 0)
            grid.Cell(row, size, QVariant::fromValue<quint64>(item->Length()));
        if (modified >= 0)
            grid.Cell(row, modified, item->ModificationDateTime());
        // Where the file system keeps no creation time the cell stays empty. In a picture the day stands
        // still, and nothing was made after it.
        QDateTime born = item->CreationDateTime();
        if (SampleState::isFixed() && born.isValid())
            born = std::min(born, SampleState::now().toUTC());
        if (created >= 0 && born.isValid())
            grid.Cell(row, created, born);
        if (item->IsFolder())
            grid.RowExpandableAt(row, true);
        yieldAtLoopPoint();
    }
}

void FileBrowserWindow::tell(const QStringList& messages)
{
    if (messages.isEmpty())
        return;
    QTimer::singleShot(0, this, [messages] {
        for (const QString& message : messages)
            MessageBox(message);
    });
}

bool FileBrowserWindow::fbrowser_CellDoubleClick(int row, int)
{
    const std::shared_ptr<FolderItem> item = folderItemFrom(mBrowser->RowTagAt(row));
    if (!item)
        return false;
    if (item->IsFolder()) {
        // The grid goes on with this double click after the event: it must find its rows as they were.
        QTimer::singleShot(0, this, [this, item] { Root(item); });
    } else if (!item->existsNow()) {
        tell({ QStringLiteral("The file %1 cannot be opened: it is no longer there")
                   .arg(item->NativePath()) });
    } else if (item->isSpecialFile() || FolderItem::atNativePath(item->nativePathBytes())->isSpecialFile()) {
        // As listed or as it is now: the desktop's opener would read a pipe or a device as a document.
        tell({ QStringLiteral("The file %1 cannot be opened: it is a pipe, a socket or a device, no document")
                   .arg(item->NativePath()) });
    } else {
        item->Open(true);
    }
    return false;
}

QString FileBrowserWindow::sampleFolder()
{
    QDir folder(QDir::temp().filePath(QStringLiteral("tabulon-render-pictures")));
    QDir().mkpath(folder.path());
    const QColor colours[] = { QColor(0xd9, 0x48, 0x3b), QColor(0xf2, 0xa6, 0x3a), QColor(0x4c, 0xa8, 0x5a),
        QColor(0x3b, 0x7d, 0xd8), QColor(0x8e, 0x5c, 0xc2), QColor(0x2a, 0xa1, 0x98) };
    QStringList names;
    for (const QColor& colour : colours) {
        QImage image(320, 240, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient ground(0, 0, 320, 240);
        ground.setColorAt(0, colour.lighter(150));
        ground.setColorAt(1, colour.darker(150));
        painter.fillRect(image.rect(), ground);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(80 + 30 * int(names.size()), 120), 50, 50);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        names << QStringLiteral("picture-%1.png").arg(names.size() + 1);
        const QString path = folder.filePath(names.last());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != png) {
            file.close();
            QSaveFile made(path);
            if (made.open(QIODevice::WriteOnly) && made.write(png) == png.size())
                made.commit();
        }
        file.close();
        // Their modification times are the sample clock's.
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(SampleState::now(), QFileDevice::FileModificationTime);
    }
    // A picture being written by another program is "<name>.<letters>" until its rename.
    for (const QFileInfo& entry :
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        if (std::none_of(
                names.begin(), names.end(), [&name](const QString& own) { return name.startsWith(own); })) {
            if (entry.isDir())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }
    return folder.path();
}

#include "moc_FileBrowserWindow.cpp"
