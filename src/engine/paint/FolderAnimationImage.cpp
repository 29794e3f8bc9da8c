// The folder expansion animation image: while a folder opens or closes, the picture of its child rows
// slides in the gap under it and the rows below move with the gap.
#include "ScrollingLayerFrame.h"
#include "tbTabulonInternals.h"

// FIXME(engine): paint — the child rows' picture in the gap and the shift of the rows below; until then
// every row shows at its final place.
bool tbTabulonInternals::paintFolderAnimationRow(ScrollingLayerFrame& frame, PaintedRow& row)
{
    Q_UNUSED(frame);
    Q_UNUSED(row);
    return true;
}
