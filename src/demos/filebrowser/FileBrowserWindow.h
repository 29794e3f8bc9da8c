// FileBrowserWindow: browses the file system. The grid fbrowser lists one folder, the window's Root, one
// row per visible item (Name, Size, Created, Modified); folder rows expand in place, read only when
// expanded. The side bar offers places (the application's docs, volumes, special folders), the path bar
// shows Root and its ancestors, the text area explains the demo.
//
// Root changes when the window opens (the application's "Docs" folder, else "/"), by the path bar, by a
// double click on a folder row (applied after the grid's event has returned, since it replaces the rows
// the grid is working on) and by choosing a place in the side bar.
//
// A folder is read on a worker (FolderReading) and its rows come in slices of the event loop's time, so
// that the window answers input while a folder of 10^5 items is listed or expanded. A new root replaces
// the rows once its folder has something to show (a small folder, at once); until then the window keeps
// its listing. An expanded folder's rows go in under it as they come, for as long as it stays expanded.
// Whatever cannot be read or opened is told: a folder that cannot be read (gone, renamed, no
// permission, a path longer than the system allows) keeps the listing or, expanded, closes again; a
// file gone since the listing is not opened.
//
// In the sample data's fixed state (SampleState.h: pictures of the window) it opens on sampleFolder() and
// its side bar lists places of the program's own, "/" and that folder, not the machine's.
#pragma once

#include "DesktopWindow.h"

#include <QTimer>
#include <memory>
#include <vector>

class DesktopTextArea;
class FileData;
class FolderItem;
class FolderReading;
class PathCanvas;

namespace TarvoTabulon {
class Tabulon;
}

class FileBrowserWindow : public DesktopWindow {
    Q_OBJECT
public:
    explicit FileBrowserWindow(QWidget* parent = nullptr);
    ~FileBrowserWindow() override;

    std::shared_ptr<FolderItem> Root() const { return mRoot; }
    void Root(const std::shared_ptr<FolderItem>& folder);

    TarvoTabulon::Tabulon* fbrowser() const { return mBrowser; }
    PathCanvas* PathLabel() const { return mPathLabel; }
    TarvoTabulon::Tabulon* SideBar() const { return mSideBar; }
    DesktopTextArea* TextArea1() const { return mTextArea; }
    // The grid's data source, once the grid has opened.
    FileData* fileData() const { return mFileData.get(); }
    // Whether rows of a folder (the root's or an expanded row's) are still to come.
    bool isListing() const { return mPendingRoot || !mListings.empty(); }

    // A folder of a few pictures the program makes, the same on every machine; its path shows in the
    // picture of the window, so it is always the same one, and other programs may be listing it at the
    // same time: it is never emptied, a picture is written (through a rename) only where it differs,
    // and only what is not one of them is removed.
    static QString sampleFolder();

private:
    // A folder being read, and where its rows go: under the row of that ID, or at the top level (0).
    struct Listing {
        std::shared_ptr<FolderItem> folder;
        std::unique_ptr<FolderReading> reading;
        quint32 folderRowID = 0;
        bool added = false; // whether any row came
        ~Listing();
    };
    void buildBrowser();
    void buildSideBar();
    void fbrowser_RowExpanded(int row);
    bool fbrowser_CellDoubleClick(int row, int column);
    void SideBar_Opening();
    void SideBar_RowExpanded(int row);
    void SideBar_Change();
    void windowOpening();
    // One slice of listing: the root's new rows in place of the old ones once there are any, then the
    // rows read of every folder, until the slice's time is up; arms itself again while rows are to come.
    void listSlice();
    // Adds what the listing has read until the deadline (of the system's clock, in microseconds), under
    // the row parent (-1: at the top level).
    void addReadRows(Listing& listing, int parent, double deadline);
    // Adds a row per visible item, under parent or at the end, and fills its cells.
    void addItemRows(const std::vector<std::shared_ptr<FolderItem>>& items, int parent);
    void stopListings();
    // Shows the messages once the event that found them has returned.
    void tell(const QStringList& messages);

    std::shared_ptr<FolderItem> mRoot;
    std::shared_ptr<FileData> mFileData;
    std::unique_ptr<Listing> mPendingRoot; // the root asked for, until it has rows to show
    std::vector<std::unique_ptr<Listing>> mListings;
    QTimer mListingTimer;
    // Children of the window, gone with it.
    TarvoTabulon::Tabulon* mBrowser = nullptr;
    PathCanvas* mPathLabel = nullptr;
    TarvoTabulon::Tabulon* mSideBar = nullptr;
    DesktopTextArea* mTextArea = nullptr;
};
