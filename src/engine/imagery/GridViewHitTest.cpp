// The grid view hit test: which receiver a pointer event at a view point goes to. Wheel and gesture
// events go to the native scroll view, other events that are not mouse buttons to the grid. A mouse
// button over a cell that hosts a container places that container over the cell (AdjustContainers) and
// goes to the control of it under the point, unless a scroller or a drag of cells has it: the control
// at that place within the container, should the host's handlers of its filling move the container
// with its cell; a press whose container they parked again goes nowhere.
//
// The routing runs once per mouse-button event, however often it is asked: events are told apart by a
// serial number, never by an address that a later event may reuse.
//
// Reads: the scrollers, LastDragCell. Writes: lastHitTestSerial; the container's Visible and KeepFocus.
#include "DataSource.h"
#include "EngineMaps.h"
#include "TarvoScrollerClass.h"
#include "editing/CellContainer.h"
#include "tbTabulonInternals.h"

#include <cmath>

tbTabulonInternals::GridViewHit tbTabulonInternals::HitTest64(
    QEvent::Type type, Qt::MouseButton button, double x, double y, quint64 pressSerial)
{
    using Receiver = GridViewHit::Receiver;
    const GridViewHit grid { Receiver::Grid, this };
    switch (type) {
    case QEvent::Wheel:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return { MyScrollView ? Receiver::ScrollView : Receiver::Nothing, {} };
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return grid;
    }
    if (pressSerial == lastHitTestSerial)
        return grid;
    lastHitTestSerial = pressSerial;

    const int cx = int(std::trunc(x)), cy = int(std::trunc(y));
    if (!UseNativeScrollers()) {
        for (TarvoScrollerClass* scroller : { ScrollH.get(), ScrollV.get() }) {
            if (scroller && scroller->dragging())
                return grid;
        }
        for (TarvoScrollerClass* scroller : { ScrollH.get(), ScrollV.get() }) {
            if (scroller && scroller->MouseMove(cx, cy))
                return grid;
        }
    }
    if (pointer.LastDragCell)
        return grid;
    // The point within the container placed over the cell under it: filling the container runs the
    // host's handlers, which may move that cell, and the container with it, from under the point.
    std::optional<QPoint> within;
    if (!maps->CellContainerClones.empty() && iDataSource) {
        const std::optional<Pair> cell = Find_CellFromXYDisplay(cx, cy);
        if (cell && cell->Left >= 0 && cell->Right >= 0) {
            const int row = int(cell->Left), column = int(cell->Right);
            if (const QPointer<CellContainer> placed
                = liveContainerOf(iDataSource->CellContainer(row, column))) {
                const Rect place = containerPlacement(row, column, *placed);
                within = QPoint(cx - int(place.Left()), cy - int(place.Top()));
            }
        }
    }
    const QPointer<CellContainer> container = AdjustContainers(cx, cy, false, false);
    if (!container)
        return grid;
    // Those handlers parked it again (a sort, its table or rows taken away): the cell under the point may
    // be another one by now, and the press goes nowhere.
    if (container->Row < 0)
        return { Receiver::Nothing, {} };
    container->Visible(true);
    QWidget* control
        = container->childAt(within ? *within : container->mapFromGlobal(mapToGlobal(QPoint(cx, cy))));
    if (!control)
        return { Receiver::Container, container.data() };
    if (type == QEvent::MouseButtonPress && button == Qt::LeftButton && (control->focusPolicy() & Qt::ClickFocus))
        control->setFocus(Qt::MouseFocusReason);
    container->KeepFocus = true;
    return { Receiver::Control, control };
}
