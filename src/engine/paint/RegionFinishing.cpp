// Region finishing of the scrolling layer: after the body's pictures, the fixed rows, the locked
// columns and the corner, each over what was drawn before it.
#include "ScrollingLayerFrame.h"
#include "tbTabulonInternals.h"

// FIXME(engine): paint — each region's lines or borders and focus rectangle, the scroll-bar strip and
// the locked-column separator; until then the regions' pictures only.
void tbTabulonInternals::finishScrollingLayerRegions(ScrollingLayerFrame& frame)
{
    for (const auto* list : { &frame.fixedRowPictures, &frame.lockedColumnPictures, &frame.cornerPictures })
        drawFiledPictures(frame.g, *list);
}
