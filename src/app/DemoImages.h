// The pictures that ship inside the program: the launcher's pictures of the demonstrations, the file
// browser's folder and the options panel's backdrop. Each is a PNG among the program's resources,
// decoded the first time it is asked for and kept for the rest of the run, so that every later call
// answers the same picture and pictures never asked for are never decoded. A resource that cannot be
// read or decoded is an IOException or UnsupportedFormatException to the caller, and the picture's cache
// stays empty, so that the next call tries again.
#pragma once

#include <QSize>
#include <QString>
#include <array>
#include <memory>

class Picture;

namespace DemoImages {

std::shared_ptr<Picture> background();
std::shared_ptr<Picture> Folder();
std::shared_ptr<Picture> MainSS();
std::shared_ptr<Picture> StylesSS();
std::shared_ptr<Picture> ContainerSS();
std::shared_ptr<Picture> ResizingSS();
std::shared_ptr<Picture> DatabaseSS();
std::shared_ptr<Picture> ComparisonSS();
std::shared_ptr<Picture> ContactsIMG();
std::shared_ptr<Picture> DndSS();
std::shared_ptr<Picture> FilebrowserSS();

// The pictures in the order of the getters above.
enum class Id { background, Folder, MainSS, StylesSS, ContainerSS, ResizingSS, DatabaseSS, ComparisonSS,
    ContactsIMG, DndSS, FilebrowserSS };
constexpr int pictureCount = 11;

struct Description {
    Id id;
    const char* name; // the getter's name, and the resource's file name without ".png"
    QSize pixels;
};
const std::array<Description, pictureCount>& descriptions();

// The resource that holds the picture: ":/demo-pictures/<name>.png".
QString resourcePath(Id id);
std::shared_ptr<Picture> picture(Id id);
// Whether the picture's cache holds it.
bool isDecoded(Id id);
// Empties every cache, as at start-up (for tests).
void forgetDecoded();

// Decodes the PNG resource into cache unless cache already holds a picture; answers cache.
std::shared_ptr<Picture> decodeInto(std::shared_ptr<Picture>& cache, const QString& resource);

} // namespace DemoImages
