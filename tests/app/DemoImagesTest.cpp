#include "AppTestSupport.h"
#include "DemoImages.h"
#include "Exceptions.h"
#include "FileType.h"
#include "FileTypes1.h"
#include "Picture.h"

namespace {
// Each picture is decoded on its first use only, at its listed size, and the same picture answers after.
TEST(DemoImages, DecodedOnFirstUseAtTheListedSize)
{
    DemoImages::forgetDecoded();
    for (const DemoImages::Description& d : DemoImages::descriptions())
        EXPECT_FALSE(DemoImages::isDecoded(d.id)) << d.name;
    const std::shared_ptr<Picture> main = DemoImages::MainSS();
    EXPECT_TRUE(DemoImages::isDecoded(DemoImages::Id::MainSS));
    EXPECT_FALSE(DemoImages::isDecoded(DemoImages::Id::Folder)) << "only the picture asked for";
    EXPECT_EQ(DemoImages::MainSS(), main);

    for (const DemoImages::Description& d : DemoImages::descriptions()) {
        const std::shared_ptr<Picture> picture = DemoImages::picture(d.id);
        ASSERT_TRUE(picture) << d.name;
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), d.pixels) << d.name;
        EXPECT_TRUE(picture->HasAlphaChannel()) << d.name;
    }
    EXPECT_EQ(DemoImages::Folder(), DemoImages::picture(DemoImages::Id::Folder));
}

// A resource that is missing or holds no picture is reported to the caller; the cache stays empty, so
// the next call tries again.
TEST(DemoImages, AFailedDecodeLeavesTheCacheEmpty)
{
    std::shared_ptr<Picture> cache;
    EXPECT_THROW(DemoImages::decodeInto(cache, QStringLiteral(":/broken-pictures/not-a-picture.png")),
        UnsupportedFormatException);
    EXPECT_FALSE(cache);
    EXPECT_THROW(DemoImages::decodeInto(cache, QStringLiteral(":/broken-pictures/missing.png")), IOException);
    EXPECT_FALSE(cache);
    EXPECT_TRUE(DemoImages::decodeInto(cache, DemoImages::resourcePath(DemoImages::Id::DndSS)));
}

TEST(FileTypes1, AnyIsOneTypeForEveryFile)
{
    const std::shared_ptr<FileType> any = FileTypes1::Any();
    ASSERT_TRUE(any) << "start-up built the set";
    EXPECT_EQ(FileTypes1::Any(), any);
    EXPECT_EQ(any->Name, QStringLiteral("special/any"));
    EXPECT_EQ(any->MacType, QStringLiteral("????"));
    EXPECT_TRUE(any->Imported);
    EXPECT_EQ(FileTypes1::All(), std::vector<std::shared_ptr<FileType>> { any });
}
} // namespace
