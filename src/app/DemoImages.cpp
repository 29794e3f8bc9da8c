/*
 * Serves the embedded pictures from one cache slot per picture: picture() turns an Id into a slot
 * and a resource path, and decodeInto fills the slot if it is empty. The named getters are
 * shorthands for picture(). The Id's number indexes both the descriptions and the caches, so the
 * enum, kDescriptions and pictureCount have to change together.
 */
#include "DemoImages.h"

#include "Exceptions.h"
#include "Picture.h"

#include <QFile>

namespace DemoImages {

namespace {
// Row i has to describe the Id whose value is i, because resourcePath goes by position and does
// not look at the id field. Id::MainSS is 2, so row 2 gives ":/demo-pictures/MainSS.png".
constexpr std::array<Description, pictureCount> kDescriptions { {
    { Id::background, "background", { 600, 600 } },
    { Id::Folder, "Folder", { 38, 38 } },
    { Id::MainSS, "MainSS", { 278, 282 } },
    { Id::StylesSS, "StylesSS", { 88, 125 } },
    { Id::ContainerSS, "ContainerSS", { 263, 216 } },
    { Id::ResizingSS, "ResizingSS", { 208, 197 } },
    { Id::DatabaseSS, "DatabaseSS", { 265, 221 } },
    { Id::ComparisonSS, "ComparisonSS", { 372, 192 } },
    { Id::ContactsIMG, "ContactsIMG", { 512, 534 } },
    { Id::DndSS, "DndSS", { 300, 177 } },
    { Id::FilebrowserSS, "FilebrowserSS", { 300, 236 } },
} };

// Empty at start; filled by the first call of each getter.
std::array<std::shared_ptr<Picture>, pictureCount> gCaches;
} // namespace

const std::array<Description, pictureCount>& descriptions() { return kDescriptions; }

QString resourcePath(Id id)
{
    return QStringLiteral(":/demo-pictures/%1.png").arg(QLatin1String(kDescriptions[int(id)].name));
}

std::shared_ptr<Picture> decodeInto(std::shared_ptr<Picture>& cache, const QString& resource)
{
    // A filled slot wins without a look at resource, so one slot must not serve two resources.
    if (cache)
        return cache;
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("The picture %1 cannot be read").arg(resource));
    cache = Picture::FromData(file.readAll());
    return cache;
}

std::shared_ptr<Picture> picture(Id id) { return decodeInto(gCaches[int(id)], resourcePath(id)); }
bool isDecoded(Id id) { return gCaches[int(id)] != nullptr; }
// Drops the caches' references only: a picture that a caller still holds lives on, and the next
// getter decodes a new one.
void forgetDecoded() { gCaches = {}; }

std::shared_ptr<Picture> background() { return picture(Id::background); }
std::shared_ptr<Picture> Folder() { return picture(Id::Folder); }
std::shared_ptr<Picture> MainSS() { return picture(Id::MainSS); }
std::shared_ptr<Picture> StylesSS() { return picture(Id::StylesSS); }
std::shared_ptr<Picture> ContainerSS() { return picture(Id::ContainerSS); }
std::shared_ptr<Picture> ResizingSS() { return picture(Id::ResizingSS); }
std::shared_ptr<Picture> DatabaseSS() { return picture(Id::DatabaseSS); }
std::shared_ptr<Picture> ComparisonSS() { return picture(Id::ComparisonSS); }
std::shared_ptr<Picture> ContactsIMG() { return picture(Id::ContactsIMG); }
std::shared_ptr<Picture> DndSS() { return picture(Id::DndSS); }
std::shared_ptr<Picture> FilebrowserSS() { return picture(Id::FilebrowserSS); }

} // namespace DemoImages
