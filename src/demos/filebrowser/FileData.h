// FileData: the file browser's data source. It keeps rows, cells and tags as the plain table model does
// and changes only what the grid is given when it draws: a cell's text (sizes in bytes, KB, MB or GB,
// dates in the user's short form) and a row's picture (the folder picture, a thumbnail made by its
// PreviewThread, or a generic document icon while there is none).
//
// A row's tag is its FolderItem. A thumbnail, once collected from the thread, becomes the row's own
// picture, filed under the row's ID so that it moves with the row; the rows keep at most
// PreviewThread::thumbnailCacheSize of them, the row drawn longest ago giving its thumbnail up (drawn
// again, it queues its file again), so that paging through thousands of pictures keeps what is in view
// and near it.
#pragma once

#include "CustomDataSource.h"

#include <list>
#include <memory>
#include <unordered_map>

class FolderItem;
class Picture;
class PreviewThread;

namespace TarvoTabulon {
class Tabulon;
}

class FileData : public TarvoTabulon::CustomDataSource {
public:
    explicit FileData(TarvoTabulon::Tabulon* view);
    ~FileData() override;

    using TarvoTabulon::CustomDataSource::RowDepth;
    using TarvoTabulon::CustomDataSource::RowPicture;
    QString CellText(int row, int column) override;
    std::shared_ptr<Picture> RowPicture(int row) override;
    // The depth the grid indents a row by: at most maximumShownDepth, so that a folder expanded 200
    // levels deep still shows its names in the Name column. Regrouping children after a sort reads the
    // real depths.
    int RowDepth(int row) override;
    void SortChildRows() override;
    static constexpr int maximumShownDepth = 10;

    // Forgets what was queued or made for the rows listed before: a new listing replaces them.
    void forgetThumbnails();
    // The rows that hold a thumbnail of their own now.
    std::size_t thumbnailsKept() const { return mThumbnailOrder.size(); }

    std::unique_ptr<PreviewThread> loader;
    std::shared_ptr<Picture> PlaceHolderImage;

    // The text of a size in bytes: empty for 0, "<n> bytes" up to 1024, then KB, MB and GB rounded to
    // whole numbers.
    static QString sizeText(double bytes);
    // Whether the name's extension (from its first ".") is .jpg, .png or .tif, case ignored.
    static bool isPictureName(const QString& name);
    // The 44 x 44 document icon shown while a picture has no thumbnail, and for other files.
    static std::shared_ptr<Picture> drawPlaceHolder();

private:
    // Notes that the row (by ID) holds its thumbnail and was drawn now.
    void keepThumbnail(quint32 rowID);

    bool mRealDepths = false;
    // The rows with a thumbnail of their own, drawn longest ago first.
    std::list<quint32> mThumbnailOrder;
    std::unordered_map<quint32, std::list<quint32>::iterator> mThumbnailRows;
};
