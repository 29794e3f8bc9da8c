// The hooks that serve the canvas on other systems (their drawing, window procedures, GTK colours and
// resolution). They keep their signatures and do nothing here; only the resolution hook has an effect,
// and Qt applies the device pixel ratio itself, so the scale stays 1.
#include "TarvoScrollingCanvas.h"

#include <cmath>

Color TarvoScrollingCanvas::gtkColorToColor(const GtkRGBA& colour)
{
    // The record's own alpha is not used: the colour is opaque.
    return Color::RGB(int(std::trunc(colour.red * 255)), int(std::trunc(colour.green * 255)),
        int(std::trunc(colour.blue * 255)));
}

void TarvoScrollingCanvas::UpdateLinuxResolution()
{
    LinuxScale = 1;
}
