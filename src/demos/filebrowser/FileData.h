// FileData: the file browser's data source. It keeps rows, cells and tags as the plain table model does
// and changes only what the grid is given when it draws: a cell's text (sizes in bytes, KB, MB or GB,
// dates in the user's short form) and a row's picture (the folder picture, a thumbnail made by its
// PreviewThread, or a generic document icon while there is none).
//
// A row's tag is its FolderItem. A thumbnail, once collected from the thread, becomes the row's own
// picture, filed under the row's ID so that it moves with the row.
#pragma once

#include "CustomDataSource.h"

#include <memory>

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

    using TarvoTabulon::CustomDataSource::RowPicture;
    QString CellText(int row, int column) override;
    std::shared_ptr<Picture> RowPicture(int row) override;

    // Forgets what was queued or made for the rows listed before: a new listing replaces them.
    void forgetThumbnails();

    std::unique_ptr<PreviewThread> loader;
    std::shared_ptr<Picture> PlaceHolderImage;

    // The text of a size in bytes: empty for 0, "<n> bytes" up to 1024, then KB, MB and GB rounded to
    // whole numbers.
    static QString sizeText(double bytes);
    // Whether the name's extension (from its first ".") is .jpg, .png or .tif, case ignored.
    static bool isPictureName(const QString& name);
    // The 44 x 44 document icon shown while a picture has no thumbnail, and for other files.
    static std::shared_ptr<Picture> drawPlaceHolder();
};
