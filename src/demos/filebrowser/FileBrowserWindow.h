// FileBrowserWindow: browses the file system. The grid fbrowser lists one folder, the window's Root, one
// row per visible item (Name, Size, Created, Modified); folder rows expand in place, read only when
// expanded. The side bar offers places (the application's docs, volumes, special folders), the path bar
// shows Root and its ancestors, the text area explains the demo.
//
// Root changes when the window opens (the application's "Docs" folder, else "/"), by the path bar, by a
// double click on a folder row (applied after the grid's event has returned, since it replaces the rows
// the grid is working on) and by choosing a place in the side bar. A folder that cannot be read is not
// listed: the window says so and keeps its listing.
#pragma once

#include "DesktopWindow.h"

#include <memory>
#include <vector>

class DesktopTextArea;
class FileData;
class FolderItem;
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

private:
    void buildBrowser();
    void buildSideBar();
    void fbrowser_RowExpanded(int row);
    bool fbrowser_CellDoubleClick(int row, int column);
    void SideBar_Opening();
    void SideBar_RowExpanded(int row);
    void SideBar_Change();
    void windowOpening();
    // Adds a row per visible item (below the expanding row while RowExpanded runs, else at the end) and
    // fills its cells; firstRow is the index the first one gets.
    void addItemRows(const std::vector<std::shared_ptr<FolderItem>>& items, int firstRow);
    void setCellByTitle(int row, const QString& title, const QVariant& value);

    std::shared_ptr<FolderItem> mRoot;
    std::shared_ptr<FileData> mFileData;
    // Children of the window, gone with it.
    TarvoTabulon::Tabulon* mBrowser = nullptr;
    PathCanvas* mPathLabel = nullptr;
    TarvoTabulon::Tabulon* mSideBar = nullptr;
    DesktopTextArea* mTextArea = nullptr;
};
