// The running animations: cell heights, the drag gap and folder expansion, stepped by
// lifecycle/AnimationFrames.cpp.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include <memory>

class Picture;

namespace enginestate {

// Animations: flags stepped once per refresh pass by the pre-render step, not timers.
struct Animations {
    bool CellHeightAnimationTimer = false; // running
    // Drag gap.
    bool DragRowAnimationTimer = false;
    double DragRowAnimationStartTime = 0; // microseconds
    double DragRowAnimationPercent = 0; // 0 ... 1
    double DragRowAnimationOffset = 0; // 1 down, -1 up, 0 none
    bool DragrowAnimationRendered = true; // the current frame has been painted
    // Folder expand and collapse; the values below are those of an idle animation.
    bool FolderAnimationTimer = false;
    double FolderAnimationStartTime = -1; // microseconds
    double FolderAnimationpercent = 1.0; // 1: complete
    int FolderAnimationRow = 0;
    int FolderAnimationStartRow = -1;
    int FolderAnimationEndRow = -1;
    int FolderAnimationMax = 0; // zoomed height of the child rows
    bool FolderAnimationExpanding = false;
    // The folder's child rows drawn once for the animation; null otherwise.
    std::shared_ptr<Picture> ChildRowsImage;
};

} // namespace enginestate
