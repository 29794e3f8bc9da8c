// Cell containers in cells: the pictures of containers drawn in their cells.
//
// The grid keeps, per container class, the template (the instance that becomes live over a cell) and
// its clone (a second instance, never live, refilled for every cell drawn and copied into the cell's
// picture). Both are embedded in the grid outside the view the first time the template is drawn or
// assigned. A container that lives in another control when it is assigned stays there: one private
// template of its class, made once and remembered, serves it in this grid.
//
// The clone stays shown there, out of sight, and disabled but while it is drawn. Qt moves and resizes
// the controls of a hidden widget only when it draws it, so a container that measures its controls as it
// is filled and sized (a text area fitting whole lines) would measure them where the previous cell left
// them, and a cell's picture would depend on the cell drawn before it. What Qt leaves to its event loop to
// place them (a layout's request, a scroll area's queued choice of its bars) is done before the picture
// is taken.
//
// A scroll area chooses its bars from where its last choice left them, and at some sizes either choice
// holds: with the bar, its text wraps and needs the bar; without, the text fits. So the scroll areas of
// a container the grid keeps, live or drawing, choose afresh for each cell, as a new instance's would:
// their bars are held off while the container is filled and sized for the cell, and come back after.
// A bar that would leave its area no room stays off while the area is that narrow: text laid out in no
// width is not wrapped and needs no bar, so the area would show and hide the bar for ever, each change
// queueing the next.
//
// Every cell's picture starts from the same state: whatever the cell drawn before scrolled its scroll areas
// to, the clone shows them from their start.
//
// Reads and writes: CellContainerClones (and the bars held off there), PopulatingContainer.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "editing/CellContainer.h"
#include "tbTabulonInternals.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <vector>

namespace {
using TarvoTabulon::CellContainer;

constexpr int parkedAt = -1000;

// Embedded in the grid out of sight at its own size, its designed locks kept aside and cleared.
void embedOutOfSight(CellContainer& container, QWidget* grid)
{
    container.EmbedWithin(grid, parkedAt, parkedAt, -1, -1);
    container.mLockRight = container.LockRight();
    container.mLockBottom = container.LockBottom();
    container.LockBottom(false);
    container.LockRight(false);
    container.Transparent(true);
}

// The template and clone that serve the container in the grid, made on first use; none for a container
// embedded in the grid by other means, or whose class makes no instances.
EngineMaps::ContainerClone* preparedPair(tbTabulonInternals& grid, CellContainer* container)
{
    std::vector<EngineMaps::ContainerClone>& pairs = grid.maps->CellContainerClones;
    const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const EngineMaps::ContainerClone& pair) {
        return pair.container == container || pair.assigned == container;
    });
    if (found != pairs.end())
        return &*found;
    // A container embedded in the grid by other means has no pictures.
    if (container->parentWidget() == &grid)
        return nullptr;

    CellContainer* clone = container->newInstance();
    if (!clone)
        return nullptr;
    CellContainer* assigned = nullptr;
    CellContainer* live = container;
    if (container->parentWidget()) {
        assigned = container;
        live = container->newInstance();
        if (!live) {
            delete clone;
            return nullptr;
        }
    }
    pairs.push_back({ live, clone, assigned, std::nullopt, {}, {} });
    live->View = &grid;
    clone->View = &grid;
    embedOutOfSight(*live, &grid);
    embedOutOfSight(*clone, &grid);
    // The clone is only ever drawn: never focused, enabled only while it is. The template rests disabled
    // until it is placed over a cell.
    clone->Enabled(false);
    clone->AllowFocus(false);
    live->AllowFocus(true);
    live->Enabled(false);
    return &pairs.back();
}

// Places the container's controls now, as Qt would on its next turn of the event loop: its layouts are
// activated and its scroll areas choose their bars (which a scroll area does in a call that Qt queues
// when its ranges change, and on a layout request). Twice, as a bar shown or hidden resizes what it
// scrolls, which may call for the other bar. Nothing queued is run, so no host code runs out of turn, and
// no list of posted events is searched.
void placeControls(CellContainer& container)
{
    QList<QPointer<QWidget>> widgets { &container };
    for (QWidget* control : container.findChildren<QWidget*>())
        widgets.append(control);
    for (int pass = 0; pass < 2; ++pass) {
        for (const QPointer<QWidget>& widget : widgets) {
            if (!widget)
                continue;
            if (QLayout* layout = widget->layout())
                layout->activate();
            if (qobject_cast<QAbstractScrollArea*>(widget)) {
                QEvent request(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(widget, &request);
            }
        }
    }
}

// The clone's scroll areas shown from their start, as a new instance's: a text area lower than its first
// line scrolls by a pixel or two to show its cursor when it is filled, or not, depending on where the
// cell drawn before left its cursor and its scroll.
void scrollToStart(CellContainer& container)
{
    for (QAbstractScrollArea* area : container.findChildren<QAbstractScrollArea*>()) {
        for (QScrollBar* bar : { area->horizontalScrollBar(), area->verticalScrollBar() })
            bar->setValue(bar->minimum());
    }
}

// The clones drawing a cell now, innermost last.
std::vector<const CellContainer*>& clonesDrawn()
{
    static std::vector<const CellContainer*> drawing;
    return drawing;
}

using BarsOff = EngineMaps::ContainerClone::BarsOff;

// The bars the grid holds off for the container: the live container's, or its clone's.
std::vector<BarsOff>* barsOffFor(tbTabulonInternals& grid, const CellContainer& container)
{
    for (EngineMaps::ContainerClone& pair : grid.maps->CellContainerClones) {
        if (pair.container == &container)
            return &pair.liveBarsOff;
        if (pair.clone == &container)
            return &pair.cloneBarsOff;
    }
    return nullptr;
}

constexpr Qt::Orientation orientations[] = { Qt::Horizontal, Qt::Vertical };

Qt::ScrollBarPolicy barPolicy(const QAbstractScrollArea& area, Qt::Orientation orientation)
{
    return orientation == Qt::Vertical ? area.verticalScrollBarPolicy() : area.horizontalScrollBarPolicy();
}

void setBarPolicy(QAbstractScrollArea& area, Qt::Orientation orientation, Qt::ScrollBarPolicy policy)
{
    if (orientation == Qt::Vertical)
        area.setVerticalScrollBarPolicy(policy);
    else
        area.setHorizontalScrollBarPolicy(policy);
}

// Whether the bar leaves the area's viewport any room beside it, as the area lays them out.
bool barLeavesRoom(const QAbstractScrollArea& area, Qt::Orientation orientation)
{
    const bool vertical = orientation == Qt::Vertical;
    const QSize bar = (vertical ? area.verticalScrollBar() : area.horizontalScrollBar())->sizeHint();
    int taken = vertical ? bar.width() : bar.height();
    QStyleOption option;
    option.initFrom(&area);
    const QStyle* style = area.style();
    if (style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &option, &area))
        taken += style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &option, &area);
    const QSize room = area.maximumViewportSize();
    return (vertical ? room.width() : room.height()) > taken;
}

// The bars held off come back where they leave room. A policy the host gave meanwhile stays.
void letBarsBack(std::vector<BarsOff>& held)
{
    for (BarsOff& off : held) {
        for (const Qt::Orientation orientation : orientations) {
            if (!off.area || !(off.orientations & orientation))
                continue;
            if (barPolicy(*off.area, orientation) == Qt::ScrollBarAlwaysOff) {
                if (!barLeavesRoom(*off.area, orientation))
                    continue;
                setBarPolicy(*off.area, orientation, Qt::ScrollBarAsNeeded);
            }
            off.orientations &= ~Qt::Orientations(orientation);
        }
    }
    std::erase_if(held, [](const BarsOff& off) { return !off.area || !off.orientations; });
}
} // namespace

void tbTabulonInternals::switchContainerBarsOff(CellContainer& container)
{
    std::vector<BarsOff>* held = barsOffFor(*this, container);
    if (!held)
        return;
    for (QAbstractScrollArea* area : container.findChildren<QAbstractScrollArea*>()) {
        // A hidden one shows no bars (a nested grid's editor until it opens).
        if (!area->isVisibleTo(&container))
            continue;
        for (const Qt::Orientation orientation : orientations) {
            if (barPolicy(*area, orientation) != Qt::ScrollBarAsNeeded)
                continue;
            auto off = std::find_if(
                held->begin(), held->end(), [area](const BarsOff& o) { return o.area == area; });
            if (off == held->end())
                off = held->insert(held->end(), BarsOff { area, {} });
            off->orientations |= orientation;
            setBarPolicy(*area, orientation, Qt::ScrollBarAlwaysOff);
        }
    }
}

void tbTabulonInternals::letContainerBarsBack(CellContainer& container)
{
    if (std::vector<BarsOff>* held = barsOffFor(*this, container))
        letBarsBack(*held);
}

void tbTabulonInternals::Render_CellContainer(Graphics& g,
    const QPointer<CellContainer>& container,
    int row,
    int column,
    int width,
    int height,
    int x,
    int y,
    Color background,
    bool printing,
    double zoom)
{
    Q_UNUSED(background);
    Q_UNUSED(zoom);
    if (!container)
        return;
    const EngineMaps::ContainerClone* pair = preparedPair(*this, container);
    if (!pair || !pair->clone)
        return;
    // A cell's picture asked from the host's handlers while the clone draws another cell (PopulateCell
    // asking for RenderCellAsPictureAt) draws with an instance of its own: filling the clone would leave
    // the outer cell drawn with the inner cell's values.
    QPointer<CellContainer> own;
    const auto dropOwn = qScopeGuard([&own] { delete own.data(); });
    if (std::find(clonesDrawn().cbegin(), clonesDrawn().cend(), pair->clone.data()) != clonesDrawn().cend()) {
        own = pair->clone->newInstance();
        if (!own)
            return;
        own->View = this;
        embedOutOfSight(*own, this);
        own->AllowFocus(false);
    }
    CellContainer& clone = own ? *own : *pair->clone;
    clonesDrawn().push_back(&clone);
    const auto drawn = qScopeGuard([] { clonesDrawn().pop_back(); });
    clone.Row = row;
    clone.Column = column;
    tbDataSource& source = requireDataSource();
    clone.setSelected(source.Selected(row) || source.Selected(row, column));

    // The host's handlers may read and write the cell's values meanwhile without starting a paint.
    QScopedValueRollback<bool> populating(editing.PopulatingContainer, true);
    switchContainerBarsOff(clone);
    PopulateCell(&clone);
    if (clone.Populate())
        return;
    const int w = std::max(1, width), h = std::max(1, height);
    if (clone.Width() != w)
        clone.Width(w);
    if (clone.Height() != h)
        clone.Height(h);
    clone.Printing = printing;
    clone.Enabled(true);
    clone.UpdateAppearance();
    const QPointer<CellContainer> alive(&clone);
    letContainerBarsBack(clone);
    placeControls(clone);
    // The host's handlers, run as the controls take their places, may have deleted it.
    if (!alive)
        return;
    scrollToStart(clone);
    mDrawInto(clone, g, x, y);
    clone.Enabled(false);
    clone.Printing = false;
}

QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::preparedLiveContainer(CellContainer* container)
{
    if (!container)
        return {};
    const EngineMaps::ContainerClone* pair = preparedPair(*this, container);
    return pair ? pair->container : QPointer<CellContainer>();
}

void tbTabulonInternals::mDrawInto(CellContainer& container, Graphics& g, int x, int y)
{
    container.DrawInto(g, x, y);
}

void tbTabulonInternals::UpdateContainers()
{
    for (const EngineMaps::ContainerClone& pair : maps->CellContainerClones) {
        if (pair.container && pair.container->Row >= 0)
            pair.container->UpdateAppearance();
    }
}

void tbTabulonInternals::releaseContainers()
{
    for (EngineMaps::ContainerClone& pair : maps->CellContainerClones) {
        for (CellContainer* c : { pair.container.data(), pair.clone.data() }) {
            if (c)
                c->View = nullptr;
        }
        letBarsBack(pair.liveBarsOff);
    }
    maps->CellContainerClones.clear();
}
