// The view pixels at the bottom of a canvas that its horizontal bar covers while there is anything to
// scroll sideways: the overlay bar, or a native bar that takes room. Whatever keeps to the bottom of the
// view (footer rows, the paging of a subclass) stands above them. The vertical scroll range grows by
// the overlay bar's; a native bar's the native clip leaves out itself.
#pragma once

class TarvoScrollingCanvas;

int horizontalBarRoom(TarvoScrollingCanvas& canvas);
