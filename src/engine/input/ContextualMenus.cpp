// Contextual menus of the grid, its cells and its heading.
#include "tbTabulonInternals.h"

// FIXME(engine): input
bool tbTabulonInternals::Event_ConstructContextualMenu(
    const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    return ConstructContextualMenu(base, x, y);
}

// FIXME(engine): input
bool tbTabulonInternals::Event_ConstructContextualMenuOverlayLayer(
    const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    Q_UNUSED(base);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

// FIXME(engine): input — the cell and heading menus.
bool tbTabulonInternals::Event_ConstructContextualMenuScrollingLayer(
    const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    Q_UNUSED(base);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

// FIXME(engine): input
bool tbTabulonInternals::Event_ContextualMenuItemSelected(const std::shared_ptr<DesktopMenuItem>& item)
{
    return ContextualMenuItemSelected(item);
}

// FIXME(engine): input
bool tbTabulonInternals::Event_ContextualMenuActionOverlayLayer(const std::shared_ptr<DesktopMenuItem>& item)
{
    Q_UNUSED(item);
    return false;
}

// FIXME(engine): input — the cell and heading menu actions.
bool tbTabulonInternals::Event_ContextualMenuActionScrollingLayer(
    const std::shared_ptr<DesktopMenuItem>& item)
{
    Q_UNUSED(item);
    return false;
}
