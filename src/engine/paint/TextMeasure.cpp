// Measuring text and cell content.
#include "tbTabulonInternals.h"

// FIXME(engine): paint — lay the text out wrapped to the width in the font and answer its height.
int tbTabulonInternals::Calculate_CellTextHeight(
    const QString& text, int width, const QString& fontName, bool bold, bool italic, int size)
{
    Q_UNUSED(text);
    Q_UNUSED(width);
    Q_UNUSED(fontName);
    Q_UNUSED(bold);
    Q_UNUSED(italic);
    Q_UNUSED(size);
    return 0;
}
