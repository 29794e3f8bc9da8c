// What a column needs of the view that owns it: the view's adaptation of a colour to its appearance.
// The scrolling canvas implements it (and the grid control inherits it), so that a column reaches its
// view without this layer depending on the canvas:
//
//     class TarvoScrollingCanvas : public DesktopCanvas, public ColorAdaptingView {
//         Color invertcolor(Color c) const override;
//     };
//
// A column holds its view weakly as a QObject and finds this interface by a cross cast, so only a
// QObject that also derives from ColorAdaptingView adapts a column's colours.
#pragma once

#include "Color.h"

class ColorAdaptingView {
public:
    // The colour as the view shows it: adapted for dark mode when the view adapts colours and the
    // system is dark, unchanged otherwise. An unset colour (&hFFFFFFFF) always comes back unset.
    virtual Color invertcolor(Color c) const = 0;

protected:
    ~ColorAdaptingView() = default;
};
