/*
 * Supplies the grid with cell texts and row pictures at drawing time. A picture name first gets
 * the placeholder while its file is queued with the loader; the loader later files the thumbnail
 * in imageDict and invalidates the row, and the next drawing moves it from there to the row
 * itself. From then on the row's own picture answers. mThumbnailOrder and mThumbnailRows record
 * which rows hold one and must change together, since the map stores iterators into the list.
 */
#include "FileData.h"

#include "DemoImages.h"
#include "FolderItem.h"
#include "Picture.h"
#include "PreviewThread.h"
#include "Tabulon.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

FileData::FileData(TarvoTabulon::Tabulon* view)
{
    ColumnCount(2);
    ColumnHeading(0, QStringLiteral("Name"));
    ColumnHeading(1, QStringLiteral("Creation "));
    PlaceHolderImage = drawPlaceHolder();
    loader = std::make_unique<PreviewThread>(view, *this);
}

// Defined here because unique_ptr needs the complete PreviewThread, which the header only
// declares.
FileData::~FileData() = default;

std::shared_ptr<Picture> FileData::drawPlaceHolder()
{
    QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPainterPath page;
    page.moveTo(22, 5);
    page.lineTo(8, 5);
    page.lineTo(8, 40);
    page.lineTo(32, 40);
    page.lineTo(32, 12);
    page.closeSubpath();
    painter.fillPath(page, Qt::white);
    // The outline adds the folded corner as a second triangle; the fill above uses the page alone.
    QPainterPath outline = page;
    outline.moveTo(22, 5);
    outline.lineTo(22, 12);
    outline.lineTo(32, 12);
    outline.closeSubpath();
    painter.strokePath(outline, QPen(QColor(0, 0, 0, 255 - 0x88), 1));
    painter.end();
    return std::make_shared<Picture>(image);
}

// The comparisons are strict, so a limit itself stays in the smaller unit: 1024 gives "1024
// bytes", 1536 is 1.5 and gives "2KB", and 1048576 gives "1024KB".
QString FileData::sizeText(double v)
{
    constexpr double kilo = 1024;
    // The number format "0": whole numbers, halves away from zero.
    const auto whole = [](double x) { return QString::number(std::round(x), 'f', 0); };
    if (v <= 0)
        return QString();
    if (v > kilo * kilo * kilo)
        return whole(v / kilo / kilo / kilo) + QStringLiteral("GB");
    if (v > kilo * kilo)
        return whole(v / kilo / kilo) + QStringLiteral("MB");
    if (v > kilo)
        return whole(v / kilo) + QStringLiteral("KB");
    return QString::number(qint64(v)) + QStringLiteral(" bytes");
}

bool FileData::isPictureName(const QString& name)
{
    // The first dot counts, not the last: "a.b.jpg" yields ".b.jpg" and is no picture, while
    // "a.JPG" is.
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView extension = QStringView(name).mid(dot);
    for (const char* picture : { ".jpg", ".png", ".tif" }) {
        if (extension.compare(QLatin1String(picture), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString FileData::CellText(int row, int column)
{
    // A whole row or column joins the cells' texts as this override gives them.
    if (row < 0 || column < 0)
        return CustomDataSource::CellText(row, column);
    // The value's type picks the format, not the column: an integer in either column reads as a
    // size.
    const QVariant value = CellValue(row, column, QVariant());
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QDateTime: {
        const QDateTime time = value.toDateTime();
        // Converted to local time before the date is taken, as a UTC time near midnight can fall
        // on another local day.
        return time.isValid() ? QLocale::system().toString(time.toLocalTime().date(), QLocale::ShortFormat)
                              : QString();
    }
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return sizeText(double(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return sizeText(double(value.toULongLong()));
    default:
        return CustomDataSource::CellText(row, column);
    }
}

std::shared_ptr<Picture> FileData::RowPicture(int row)
{
    if (std::shared_ptr<Picture> own = CustomDataSource::RowPicture(row)) {
        // A row whose picture was set by other means is not in the map and stays uncounted. splice
        // moves the node without invalidating its iterator, so the map needs no update.
        if (const auto kept = mThumbnailRows.find(RowID(row)); kept != mThumbnailRows.end())
            mThumbnailOrder.splice(mThumbnailOrder.end(), mThumbnailOrder, kept->second);
        return own;
    }
    const std::shared_ptr<FolderItem> item = folderItemFrom(RowTag(row));
    if (!item)
        return nullptr;
    if (item->IsFolder())
        return DemoImages::Folder();
    // A FIFO, a socket or a device named like a picture is no picture to open.
    if (isPictureName(item->Name()) && !item->isSpecialFile()) {
        const auto made = loader->imageDict.find(item);
        if (made != loader->imageDict.end()) {
            // Held in a pointer of its own, because the erase below destroys the dictionary's
            // entry.
            const std::shared_ptr<Picture> thumbnail = made->second;
            loader->imageDict.erase(made);
            CustomDataSource::RowPicture(row, thumbnail);
            keepThumbnail(RowID(row));
            return thumbnail;
        }
        // Each drawing may ask again: Queue turns down a file that is already waiting or is known
        // to have failed.
        loader->Queue(item, RowID(row));
    }
    return PlaceHolderImage;
}

void FileData::keepThumbnail(quint32 rowID)
{
    // The old node goes first; otherwise the ID would stand in the list twice and count twice
    // against the limit.
    if (const auto known = mThumbnailRows.find(rowID); known != mThumbnailRows.end())
        mThumbnailOrder.erase(known->second);
    mThumbnailRows.insert_or_assign(rowID, mThumbnailOrder.insert(mThumbnailOrder.end(), rowID));
    if (mThumbnailOrder.size() <= PreviewThread::thumbnailCacheSize)
        return;
    // The row drawn longest ago gives its thumbnail up; drawn again, it is queued again.
    const quint32 oldest = mThumbnailOrder.front();
    mThumbnailOrder.pop_front();
    mThumbnailRows.erase(oldest);
    // The row may have been removed since; then only its bookkeeping goes.
    const int row = RowByID(oldest);
    if (row >= 0)
        CustomDataSource::RowPicture(row, nullptr);
}

int FileData::RowDepth(int row)
{
    const int depth = CustomDataSource::RowDepth(row);
    return mRealDepths ? depth : std::min(depth, maximumShownDepth);
}

void FileData::SortChildRows()
{
    // Clamped depths would make a child at depth 11 look like a sibling of its parent at 10. The
    // rollback restores the flag even when the sort throws.
    const QScopedValueRollback<bool> real(mRealDepths, true);
    CustomDataSource::SortChildRows();
}

// Pictures already set on rows are not touched here, only the records of them.
void FileData::forgetThumbnails()
{
    loader->Clear();
    mThumbnailOrder.clear();
    mThumbnailRows.clear();
}
