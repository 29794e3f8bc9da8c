// The view pixels at the bottom of a canvas that its horizontal overlay bar covers while there is
// anything to scroll sideways. The vertical scroll range grows by them, and whatever keeps to the bottom
// of the view (footer rows, the paging of a subclass) stands above them. Native bars that take room
// make the native clip smaller themselves: 0 with them.
#pragma once

class TarvoScrollingCanvas;

int horizontalBarRoom(TarvoScrollingCanvas& canvas);
