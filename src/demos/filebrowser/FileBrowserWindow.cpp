#include "FileBrowserWindow.h"

#include "DesktopTextArea.h"
#include "Exceptions.h"
#include "FileData.h"
#include "DemoImages.h"
#include "FolderItem.h"
#include "MessageBox.h"
#include "PathCanvas.h"
#include "Tabulon.h"
#include "TabulonStyles.h"
#include "Thread.h"

#include <QTimer>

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

constexpr Color clear { 0xFFFFFFFFu };
constexpr Color black { 0x00000000u };
constexpr Color white { 0x00FFFFFFu };

void place(DesktopUIControl& control, int left, int top, int width, int height, bool right, bool bottom,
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

    Opening = [this] { windowOpening(); };
    // A thumbnail in the making is dropped with the window.
    Closing = [this] {
        if (mFileData)
            mFileData->forgetThumbnails();
    };
}

FileBrowserWindow::~FileBrowserWindow() = default;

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
    // The heading is offered for the folder its place opens, by the same name.
    if (FolderItem(docsPath).Exists())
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
        for (const std::shared_ptr<FolderItem>& volume : FolderItem::Volumes()) {
            if (volume->Visible())
                addPlace(volume, volume->DisplayName());
        }
    } else if (heading == u"Special Folders") {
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
    const auto docs = std::make_shared<FolderItem>(docsPath);
    Root(docs->Exists() && docs->IsFolder() ? docs : std::make_shared<FolderItem>(QStringLiteral("/")));
    for (int column : { 1, 2, 3 })
        mBrowser->ColumnAlignmentAt(column, Tabulon::Alignments::Right);
}

void FileBrowserWindow::Root(const std::shared_ptr<FolderItem>& folder)
{
    std::vector<std::shared_ptr<FolderItem>> children;
    if (folder) {
        try {
            children = folder->Children(true);
        } catch (const IOException& failure) {
            MessageBox(failure.Message());
            return;
        }
    }
    mRoot = folder;
    mPathLabel->Root(folder);
    if (mFileData)
        mFileData->forgetThumbnails();
    mBrowser->RemoveAllRows();
    addItemRows(children, 0);
}

void FileBrowserWindow::fbrowser_RowExpanded(int row)
{
    const std::shared_ptr<FolderItem> folder = folderItemFrom(mBrowser->RowTagAt(row));
    if (!folder || !folder->IsFolder())
        return;
    try {
        addItemRows(folder->Children(true), row + 1);
    } catch (const IOException&) {
        // A folder that cannot be read shows no children.
    }
}

void FileBrowserWindow::addItemRows(const std::vector<std::shared_ptr<FolderItem>>& items, int firstRow)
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
    grid.AddRows(texts, tags);
    for (int i = 0; i < tags.size(); ++i) {
        const int row = firstRow + i;
        const std::shared_ptr<FolderItem> item = folderItemFrom(grid.RowTagAt(row));
        if (!item)
            continue;
        setCellByTitle(row, QStringLiteral("Size"), QVariant::fromValue<quint64>(item->Length()));
        setCellByTitle(row, QStringLiteral("Modified"), item->ModificationDateTime());
        // Where the file system keeps no creation time the cell stays empty.
        const QDateTime created = item->CreationDateTime();
        if (created.isValid())
            setCellByTitle(row, QStringLiteral("Created"), created);
        if (item->IsFolder())
            grid.RowExpandableAt(row, true);
        yieldAtLoopPoint();
    }
}

void FileBrowserWindow::setCellByTitle(int row, const QString& title, const QVariant& value)
{
    // Column -1 would address the whole row.
    const int column = mBrowser->ColumnByTitle(title);
    if (column >= 0)
        mBrowser->Cell(row, column, value);
}

bool FileBrowserWindow::fbrowser_CellDoubleClick(int row, int)
{
    const std::shared_ptr<FolderItem> item = folderItemFrom(mBrowser->RowTagAt(row));
    if (!item)
        return false;
    if (item->IsFolder()) {
        // The grid goes on with this double click after the event: it must find its rows as they were.
        QTimer::singleShot(0, this, [this, item] { Root(item); });
    } else {
        item->Open(true);
    }
    return false;
}
