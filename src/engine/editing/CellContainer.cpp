// The cell container's own operations: filling, the selection look, new instances of its class.
#include "CellContainer.h"

#include "DataSource.h"
#include "Input.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPalette>
#include <algorithm>

namespace TarvoTabulon {

// Takes over the base control's events and turns them into the container's own, so that a subclass
// reacts to filling, selection and focus without handling the base's. Opening adds the tab
// catcher, and from then on focus runs from the container through the stops of tabStops to the
// catcher, whose focus event leaves for a neighbouring cell. The ways out start from Row and
// Column in the grid held by View, so they go nowhere while either is unset. The selection look is
// worked out from the same three fields, which AdjustContainer sets before it asks for it.
CellContainer::CellContainer(QWidget* parent)
    : DesktopContainer(parent)
{
    DesktopContainer::Opening.implement([this] { Event_Opening(); });
    DesktopContainer::Closing.implement([this] { Event_Closing(); });
    DesktopContainer::FocusReceived.implement([this] { Event_FocusReceived(); });
    DesktopContainer::KeyDown.implement([this](const QString& key) { return Event_KeyDown(key); });
    DesktopContainer::MouseDown.implement([this](int x, int y) { return Event_MouseDown(x, y); });
}

CellContainer::~CellContainer()
{
    // Closing must run here, while View, tabCatcher and this class's events still exist; in the
    // base's destructor they would be gone.
    ensureClosed();
}

void CellContainer::Event_Opening()
{
    auto* catcher = new DesktopContainer;
    catcher->AllowFocus(true);
    catcher->TabIndex(100000);
    catcher->FocusReceived = [this, catcher] { FocusOutRight(catcher); };
    catcher->EmbedWithin(this, -100, -100, 10, 10);
    // Set before tabStops is called below, which leaves the catcher out by this pointer; otherwise
    // the catcher could be ordered after itself.
    tabCatcher = catcher;
    // The catcher comes after the controls the subclass laid out.
    setTabOrder(tabStops().isEmpty() ? static_cast<QWidget*>(this) : tabStops().back(), catcher);
    Opening();
}

void CellContainer::Event_Closing()
{
    // Handlers run first, so they can still reach the grid through View.
    Closing();
    View = nullptr;
    tabCatcher = nullptr;
}

QList<QWidget*> CellContainer::tabStops() const
{
    QList<QWidget*> stops;
    // The focus chain is a ring: the walk ends at the first widget outside the container, or back
    // at the container itself.
    for (QWidget* w = nextInFocusChain(); w && w != this && isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w == tabCatcher || (tabCatcher && tabCatcher->isAncestorOf(w)))
            continue;
        // isVisibleTo ignores whether the container itself is shown. A widget with a focus proxy
        // is skipped, since focus given to it would land on the proxy.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) && !w->focusProxy())
            stops << w;
    }
    return stops;
}

void CellContainer::Event_FocusReceived()
{
    // A click on the container itself, outside its controls, leaves the focus there: only the keyboard
    // passes through a container to its neighbouring cell.
    const auto* focusEvent = currentEvent() && currentEvent()->type() == QEvent::FocusIn
        ? static_cast<const QFocusEvent*>(currentEvent())
        : nullptr;
    if (focusEvent && focusEvent->reason() == Qt::MouseFocusReason) {
        FocusReceived();
        return;
    }
    const bool backwards = Keyboard::AsyncShiftKey();
    if (!KeepFocus) {
        if (backwards)
            FocusOutLeft();
        else
            FocusOutRight(nullptr);
        return;
    }
    const QPointer<CellContainer> alive(this);
    QList<QWidget*> stops = tabStops();
    if (backwards)
        std::reverse(stops.begin(), stops.end());
    // A control may not take the focus or may hand it to a child, so each stop is tried until the
    // focus is on it or inside it.
    for (QWidget* stop : stops) {
        stop->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        const QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == stop || stop->isAncestorOf(focus)))
            break;
    }
    // Focus handlers are host code and may have deleted the container.
    if (!alive)
        return;
    const QWidget* focus = QApplication::focusWidget();
    if ((!focus || focus == this || !isAncestorOf(focus)) && View)
        View->SetFocus();
    FocusReceived();
}

bool CellContainer::focusNextPrevChild(bool next)
{
    // A container being parked (disabled) lets its focused control go without moving anywhere.
    if (!isEnabled())
        return false;
    // Tab and Shift-Tab inside the container move among its controls; past either end they leave it.
    const QList<QWidget*> stops = tabStops();
    const QWidget* focus = QApplication::focusWidget();
    // Stays -1 when the focus is on no stop; Tab and Shift-Tab then both leave. With three stops
    // and the focus on the second, at is 1: Tab goes to index 2, Shift-Tab to index 0.
    qsizetype at = -1;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (focus && (focus == stops[i] || stops[i]->isAncestorOf(focus)))
            at = i;
    }
    if (!next) {
        if (at > 0) {
            stops[at - 1]->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        FocusOutLeft();
        return true;
    }
    if (at >= 0 && at + 1 < stops.size()) {
        stops[at + 1]->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The catcher's focus event calls FocusOutRight; without a usable catcher it is called
    // directly. True is answered either way, so Qt does not move the focus as well.
    if (tabCatcher && tabCatcher->isEnabled())
        tabCatcher->setFocus(Qt::TabFocusReason);
    else
        FocusOutRight(nullptr);
    return true;
}

bool CellContainer::Event_KeyDown(const QString& key)
{
    if (key == QLatin1String("\t") && Keyboard::AsyncShiftKey()) {
        FocusOutLeft();
        return true;
    }
    return false;
}

bool CellContainer::Event_MouseDown(int x, int y)
{
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w == tabCatcher)
            continue;
        const QRect r = w->geometry();
        // Strict on every side: a control at x 10, 20 wide, covers 11 to 29. Hidden children count
        // too.
        if (r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height())
            return true;
    }
    return MouseDown(x, y);
}

void CellContainer::FocusOutLeft()
{
    tbTabulonInternals* grid = View;
    if (!grid || Row < 0 || Column < 0)
        return;
    // The focus's events may close the grid or give it another table: the Tab then goes nowhere.
    const HostCalls host(*grid);
    // Navigation steps from the focused cell, so this container's cell becomes that first.
    grid->FocusedCell(::Pair { Row, Column });
    if (host.ended())
        return;
    grid->iNavigateToNextCell(-1, 0, true, 0);
    enterFocusedCell();
}

void CellContainer::FocusOutRight(DesktopContainer* sender)
{
    Q_UNUSED(sender);
    tbTabulonInternals* grid = View;
    if (!grid)
        return;
    // Tested before Row and Column, so the grid gets the focus back even when no cell is served.
    if (KeepFocus) {
        grid->SetFocus();
        return;
    }
    if (Row < 0 || Column < 0)
        return;
    const HostCalls host(*grid);
    grid->FocusedCell(::Pair { Row, Column });
    if (host.ended())
        return;
    grid->iNavigateToNextCell(Keyboard::AsyncShiftKey() ? -1 : 1, 0, true, 0);
    enterFocusedCell();
}

void CellContainer::enterFocusedCell()
{
    // View is read again, as it turns null if the navigation before destroyed the grid.
    tbTabulonInternals* grid = View;
    if (!grid)
        return;
    if (grid->FocusedCell()) {
        const HostCalls host(*grid);
        grid->iClearSelections(false);
        if (!host.ended())
            grid->enterFocusedCell();
    } else {
        grid->SetFocus();
    }
}

bool CellContainer::Populate()
{
    // The look comes first, so PopulateValues handlers already find TextColor and SelectedState
    // set for this cell.
    UpdateAppearance();
    return PopulateValues();
}

void CellContainer::Depopulate()
{
    // AdjustContainer first points Row and Column at where the served cell stands now, so handlers
    // can write back by them.
    DepopulateValues();
}

void CellContainer::getPrintHeight(int& height, int width)
{
    // containerPrintHeight keeps the larger of its starting height and this answer, so a handler
    // can raise a row but not lower it.
    SetPrintHeight(height, width);
}

bool CellContainer::PrintCell(Graphics& g, const CellInfo& info)
{
    return PrintCellEvent(g, info);
}

void CellContainer::setSelected(bool selected)
{
    // Stored before the event, which is raised even when nothing changed; AdjustContainer triggers
    // it directly and again through UpdateAppearance, so handlers must bear repeats.
    SelectedState = selected;
    SelectedStateChanged(selected);
}

void CellContainer::UpdateAppearance()
{
    tbTabulonInternals* grid = View;
    if (!grid || Row < 0 || Column < 0 || !grid->iDataSource)
        return;
    tbDataSource& source = *grid->iDataSource;
    const bool selected = source.Selected(Row) || source.Selected(Row, Column);
    Color background;
    if (selected) {
        const QWidget* focus = QApplication::focusWidget();
        // Focus in a child control or a live container over a cell also counts as active, so the
        // highlight does not fade while the user works inside the cell.
        const bool active
            = grid->isActive() || (focus && isAncestorOf(focus)) || grid->editing.ActiveContainer;
        background = active ? grid->iListHighlightColor() : grid->iListDisabledHighlightColor();
        TextColor = grid->iListHighlightedTextColor();
    } else {
        background = grid->iCellBackgroundColor(Row, Column);
        TextColor = grid->iTextColor();
    }
    // Changes a copy of the current palette, so its other colours stay.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background.toQColor());
    colours.setColor(QPalette::WindowText, TextColor.toQColor());
    setPalette(colours);
    setSelected(selected);
    Refresh(false);
}

CellContainer* CellContainer::newInstance() const
{
    // metaObject is virtual, so the runtime class is made; a subclass without Q_OBJECT would yield
    // its nearest base that has it. The caller owns the result.
    return qobject_cast<CellContainer*>(metaObject()->newInstance());
}

} // namespace TarvoTabulon

#include "moc_CellContainer.cpp"
