// The file browser's 38 x 38 folder picture, one shared picture.
#pragma once

#include <memory>

class Picture;

// FIXME(demos): FileBrowserWindow — the shell's DemoImages::Folder() replaces this drawing once it lands.
std::shared_ptr<Picture> folderPicture();
