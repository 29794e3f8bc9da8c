#include "DemoWindows.h"

#include "AppWindows.h"
#include "ColumnTesting.h"
#include "ComparisonWindow.h"
#include "ContactsView.h"
#include "ContainerDemoWindow.h"
#include "DataBaseWindow.h"
#include "DemoWindow.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"
#include "DragNDrop.h"
#include "FileBrowserWindow.h"
#include "FileData.h"
#include "FilteredTextField_Demo.h"
#include "FloatingMenuFilteredTextFieldTVK.h"
#include "FloatingMenuTVK.h"
#include "FolderItem.h"
#include "OptionScroller.h"
#include "SampleState.h"
#include "StyledTabulonTest.h"
#include "Tabulon.h"
#include "WindowRender.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {
// The main demonstration with every painting box of its panel ticked, over rows of three levels, a
// group, a selection and a sort column, so that each of its painting rules shows.
DesktopWindow* showPaintedMainDemo()
{
    DemoWindow& window = sharedWindow<DemoWindow>();
    window.Show();
    OptionPane& pane = *window.OptionWindow->OptionPane1();
    for (DesktopCheckBox* box : { pane.cellBGPaintCheckBox, pane.cellTextPaintCheckBox, pane.HeadingBGPaintCheckBox,
             pane.GridlinePaintCheckBox, pane.OverlayPaintCheckBox, pane.customScrollersCheck })
        box->Value(true);
    TarvoTabulon::Tabulon& g = *window.Tabulon1;
    // What the panel's boxes switch on in the grid.
    g.GridlinePaintEnabled(true);
    g.UseNativeScrollers(false);
    g.AutoHideScrollers(false);
    g.SortingColumn(3);
    g.RowExpandedAt(5, true);
    g.RowExpandedAt(6, true);
    g.RowIsGroupAt(3, true);
    g.RowSelected(1, true);
    g.ColumnWidths(QStringLiteral("110,110,90,110,120,110"));
    g.Redraw();
    return &window;
}

// The main demonstration after the toolbar's cell formats, border sides, row pictures and fitted widths.
DesktopWindow* showToolbarMainDemo()
{
    DemoWindow& window = sharedWindow<DemoWindow>();
    window.Show();
    window.PushButton13_Pressed();
    window.PushButton19_Pressed();
    window.PopulateRowPictures(true);
    window.fitcelltextwidthcheckbox_Pressed();
    return &window;
}

// The column-width window with an automatic resizing mode over shares of the width: the columns fill the
// grid and the warning shows.
DesktopWindow* showColumnsWarning()
{
    ColumnTesting& window = sharedWindow<ColumnTesting>();
    window.Show();
    window.ResizingStylePopupMenu->SelectedRowIndex(1);
    window.PushButton2->Press();
    return &window;
}

// The drag-and-drop window in multiple selection, two cells of the left grid selected and one of the
// right.
DesktopWindow* showDragDropSelection()
{
    DragNDrop& window = sharedWindow<DragNDrop>();
    window.Show();
    window.CheckBox1->Value(true);
    window.Tabulon1->CellSelected(0, 0, true);
    window.Tabulon1->CellSelected(3, 0, true);
    window.Tabulon2->CellSelected(4, 0, true);
    return &window;
}

// The comparison window after each of its three Populate buttons: the list box, the grid and the table
// view side by side with the same rows.
DesktopWindow* showPopulatedComparison()
{
    ComparisonWindow& window = sharedWindow<ComparisonWindow>();
    window.Show();
    for (DesktopButton* populate : { window.PushButton2, window.PushButton1, window.PushButton5 })
        populate->Press();
    return &window;
}

// The filtered text field with "e" typed: its floating list offers four fruits under it.
DesktopWindow* showFilterMenuOpen()
{
    FilteredTextField_Demo& window = sharedWindow<FilteredTextField_Demo>();
    window.Show();
    window.FloatingFilteredTextFieldTVK1->SetFocus();
    window.FloatingFilteredTextFieldTVK1->Text(QStringLiteral("e"));
    return &window;
}

// The window with its floating list drawn in at the list's place, the picture grown to hold it.
QImage pictureWithFilterMenu(DesktopWindow& shown)
{
    auto& window = static_cast<FilteredTextField_Demo&>(shown);
    FloatingMenuTVK& menu = window.FloatingFilteredTextFieldTVK1->Menu();
    const QImage own = window.grab().toImage();
    if (!menu.isVisible())
        return own;
    const qreal ratio = own.devicePixelRatio();
    // Left and Top are the content's, under the menu bar that the window's picture shows.
    const QPoint at(menu.Left() - window.Left(), menu.Top() - window.Top() + window.menuBarHeight());
    QImage picture(QSize(std::max(window.width(), at.x() + menu.width()),
                       std::max(window.height(), at.y() + menu.height()))
            * ratio,
        QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(QPoint(0, 0), own);
    painter.drawImage(at, menu.grab().toImage());
    return picture;
}

// The file browser over a folder of pictures: each row shows its thumbnail once the thread made it.
DesktopWindow* showFileBrowserThumbnails()
{
    FileBrowserWindow& window = sharedWindow<FileBrowserWindow>();
    window.Show();
    window.Root(std::make_shared<FolderItem>(FileBrowserWindow::sampleFolder()));
    return &window;
}

// Every picture file's row has its thumbnail from the thread.
bool thumbnailsShown(DesktopWindow& shown)
{
    auto& window = static_cast<FileBrowserWindow&>(shown);
    FileData* data = window.fileData();
    if (!data || window.isListing())
        return false;
    TarvoTabulon::Tabulon& grid = *window.fbrowser();
    for (int row = 0; row < grid.RowCount(); ++row) {
        const std::shared_ptr<FolderItem> item = folderItemFrom(grid.RowTagAt(row));
        if (item && FileData::isPictureName(item->Name()) && !data->CustomDataSource::RowPicture(row))
            return false;
    }
    return true;
}

// The query of the first table has run on its thread and its rows and record count are in.
bool recordsShown(DesktopWindow& shown)
{
    return !static_cast<DataBaseWindow&>(shown).isQuerying();
}

// The contacts window with its second card selected, beside cards that are not.
DesktopWindow* showContactsWithSelection()
{
    ContactsView& window = sharedWindow<ContactsView>();
    window.Show();
    window.TabulonCardView->RowSelected(1, true);
    return &window;
}
} // namespace

void installDemoWindows()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    setAppWindow(QStringLiteral("DemoWindow"), showSharedWindow<DemoWindow>);
    setAppWindow(QStringLiteral("FileBrowserWindow"), showSharedWindow<FileBrowserWindow>, thumbnailsShown);
    setAppWindow(QStringLiteral("FilteredTextField_Demo"), showSharedWindow<FilteredTextField_Demo>);
    setAppWindow(QStringLiteral("ComparisonWindow"), showSharedWindow<ComparisonWindow>);
    setAppWindow(QStringLiteral("StyledTabulonTest"), showSharedWindow<StyledTabulonTest>);
    setAppWindow(QStringLiteral("DataBaseWindow"), showSharedWindow<DataBaseWindow>, recordsShown);
    setAppWindow(QStringLiteral("DragNDrop"), showSharedWindow<DragNDrop>);
    setAppWindow(QStringLiteral("ColumnTesting"), showSharedWindow<ColumnTesting>);
    setAppWindow(QStringLiteral("ContainerDemoWindow"), showSharedWindow<ContainerDemoWindow>);
    setAppWindow(QStringLiteral("ContactsView"), showSharedWindow<ContactsView>);
    addRenderableWindow({ QStringLiteral("main-demo-painted"), showPaintedMainDemo });
    addRenderableWindow({ QStringLiteral("main-demo-toolbar"), showToolbarMainDemo });
    addRenderableWindow({ QStringLiteral("columns"), showColumnsWarning });
    addRenderableWindow({ QStringLiteral("drag-drop"), showDragDropSelection });
    addRenderableWindow({ QStringLiteral("containers"), showSharedWindow<ContainerDemoWindow> });
    addRenderableWindow({ QStringLiteral("contacts"), showContactsWithSelection });
    addRenderableWindow({ QStringLiteral("comparison"), showPopulatedComparison });
    addRenderableWindow({ QStringLiteral("styles"), showSharedWindow<StyledTabulonTest> });
    addRenderableWindow({ QStringLiteral("filter-menu"), showFilterMenuOpen, pictureWithFilterMenu });
    addRenderableWindow({ QStringLiteral("file-browser"), showFileBrowserThumbnails, {}, thumbnailsShown });
}

namespace {
// The launcher's picture of demonstration k: its window as it opens, but the comparison populated and the
// file browser over pictures of its own (a listing of this machine's files would differ on every other).
RenderableWindow launcherPictureWindow(int k)
{
    if (k == 5)
        return { QString(), showPopulatedComparison };
    if (k == 8)
        return { QString(), showFileBrowserThumbnails, {}, thumbnailsShown };
    const bool listed = k >= 0 && k < int(appWindows().size());
    return { QString(), [k] { return showDemonstration(k); }, {}, listed ? appWindows()[k].ready : nullptr };
}
} // namespace

QImage demonstrationWindowPicture(int k, int settleMilliseconds)
{
    return renderedPicture(launcherPictureWindow(k), settleMilliseconds);
}

QImage fitDemonstrationPicture(const QImage& window, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QImage scaled = window.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&picture).drawImage(
        (size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return picture;
}

QImage demonstrationPicture(int k, QSize size, int settleMilliseconds)
{
    const QImage window = demonstrationWindowPicture(k, settleMilliseconds);
    return window.isNull() ? QImage() : fitDemonstrationPicture(window, size);
}
