/*
 * Checks the data source behind the file grid without a window: the texts it makes from sizes and
 * dates, the picture it gives each kind of row, and the placeholder it draws. Asking for a row's
 * picture can also queue its file for the preview thread, so the picture test checks both the
 * returned picture and the growth of the queue.
 */
#include "FileData.h"

#include "FileBrowserFixture.h"
#include "DemoImages.h"
#include "Picture.h"
#include "PreviewThread.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QLocale>

TEST(FileDataTest, SizesInBytesKilobytesMegabytesAndGigabytes)
{
    // A unit takes over only above its power of 1024: 1024 is still in bytes, 1025 is 1KB. Values
    // are rounded, so 1537 / 1024, just over 1.5, gives 2KB. Gigabytes are the largest unit, hence
    // 5120GB.
    const struct {
        double bytes;
        const char* text;
    } cases[] = {
        { 0, "" },
        { 1, "1 bytes" },
        { 1024, "1024 bytes" },
        { 1025, "1KB" },
        { 1048576, "1024KB" },
        { 1048577, "1MB" },
        { 1073741824, "1024MB" },
        { 1073741825, "1GB" },
        { 5.0 * 1099511627776.0, "5120GB" },
        { 1536 + 1, "2KB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileData::sizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(FileDataTest, CellsShowSizesAndShortDatesAndNamesAsTheyAre)
{
    FileData source(nullptr);
    source.AddRow(QStringList { "name.txt", "" });
    const QDateTime time(QDate(2024, 3, 9), QTime(14, 30));
    // One cell takes a quint64, a qint32 and a date in turn: the text follows the type of the
    // stored value, not the column.
    source.CellValueAssign(0, 1, QVariant::fromValue<quint64>(2048));
    EXPECT_EQ(source.CellText(0, 1), "2KB");
    source.CellValueAssign(0, 1, QVariant::fromValue<qint32>(12));
    EXPECT_EQ(source.CellText(0, 1), "12 bytes");
    source.CellValueAssign(0, 1, time);
    EXPECT_EQ(source.CellText(0, 1), QLocale::system().toString(time.date(), QLocale::ShortFormat));
    EXPECT_EQ(source.CellText(0, 0), "name.txt");
    // A whole row joins the texts as they are shown.
    EXPECT_EQ(source.CellText(0, -1), "name.txt\t" + source.CellText(0, 1));
    source.AddRow();
    EXPECT_EQ(source.CellText(1, 1), "");
}

struct FileDataPictures : TemporaryTree {
    // Returns the new row's index. A null item gives a row without a tag, the case where no
    // picture is expected.
    int addRow(const std::shared_ptr<FolderItem>& item)
    {
        source.AddRow(item ? item->Name() : QStringLiteral("none"));
        const int row = source.Count() - 1;
        if (item)
            source.RowTag(row, QVariant::fromValue(item));
        return row;
    }
    FileData source { nullptr };
};

TEST_F(FileDataPictures, EachKindOfRowGetsItsPicture)
{
    // A folder with a picture's extension: being a folder must win over the name, so it is not
    // queued.
    QDir(base.path()).mkdir("folder.png");
    const struct {
        const char* name; // nullptr: no tag
        bool queued;
        enum { None, Folder, Placeholder } picture;
    } cases[] = {
        { "folder.png", false, cases->Folder },
        { "photo.JPG", true, cases->Placeholder },
        { "scan.Tif", true, cases->Placeholder },
        { "photo.jpeg", false, cases->Placeholder },
        { "archive.tar.png", false, cases->Placeholder },
        { "README", false, cases->Placeholder },
        { nullptr, false, cases->None },
    };
    for (const auto& c : cases) {
        // The content is no picture, which shows that the name alone decides whether a file is
        // queued.
        if (c.name && QString::fromLatin1(c.name) != "folder.png")
            writeFile(path(c.name), "x");
        const auto item = c.name ? std::make_shared<FolderItem>(path(c.name)) : nullptr;
        // Files of earlier rows may still be waiting, so the growth is checked and not the size.
        const size_t before = source.loader->Files.size();
        const std::shared_ptr<Picture> picture = source.RowPicture(addRow(item));
        const std::shared_ptr<Picture> expected
            = c.picture == c.Folder ? DemoImages::Folder() : c.picture == c.Placeholder ? source.PlaceHolderImage : nullptr;
        EXPECT_EQ(picture, expected) << (c.name ? c.name : "no tag");
        EXPECT_EQ(source.loader->Files.size(), before + (c.queued ? 1 : 0)) << (c.name ? c.name : "no tag");
    }
    source.forgetThumbnails();
}

TEST(FileDataTest, ThePlaceholderIsAWhitePageWithAFoldedCorner)
{
    const QImage icon = keepTestImage(FileData::drawPlaceHolder()->image());
    ASSERT_EQ(icon.size(), QSize(44, 44));
    EXPECT_EQ(icon.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(icon.pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(36, 20).alpha(), 0);
    // Inside the fold, right of its vertical line, is outside the page.
    EXPECT_EQ(icon.pixelColor(30, 6).alpha(), 0);
    // The outline: black at about 47 % over white, or alone where it leaves the page.
    const QColor edge = icon.pixelColor(8, 25);
    // Black at 47 % over white leaves about 255 x 0.53 = 135, and alone it has an alpha near 120;
    // both limits leave room for smoothed edges.
    EXPECT_LT(edge.red(), 200);
    EXPECT_GT(edge.alpha(), 60);
    const QColor fold = icon.pixelColor(22, 9);
    EXPECT_LT(fold.red(), 200);
}
