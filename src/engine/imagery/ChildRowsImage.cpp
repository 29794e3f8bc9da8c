// A folder's child rows drawn as one picture, which the folder animation slides.
#include "tbTabulonInternals.h"

// FIXME(engine): imagery — draw the child rows into ChildRowsImage and set FolderAnimationMax.
void tbTabulonInternals::Render_ChildRows(int row)
{
    Q_UNUSED(row);
    animation.ChildRowsImage.reset();
}
