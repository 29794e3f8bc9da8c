#include "TabulonContainer.h"

#include "Exceptions.h"
#include "Graphics.h"
#include "Guard.h"
#include "MainMenuBar.h"
#include "Tabulon.h"
#include "TimerTVK.h"
#include "Variant.h"
#include "VariantPair.h"

#include <QDomDocument>
#include <QHash>
#include <QVariantHash>

namespace TarvoTabulon {

namespace {
const QString kZoom = QStringLiteral("Zoom");
const QString kXPos = QStringLiteral("XPos");
const QString kYPos = QStringLiteral("YPos");
const QString kSelectedRows = QStringLiteral("SelectedRows");

double requireNumber(const QVariantHash& state, const QString& key)
{
    const auto found = state.constFind(key);
    if (found == state.constEnd())
        throw InvalidArgumentException(QStringLiteral("The nested grid's saved state lacks \"%1\"").arg(key));
    bool ok = false;
    const double value = found->toDouble(&ok);
    if (!ok)
        throw InvalidArgumentException(
            QStringLiteral("The nested grid's saved \"%1\" is not a number").arg(key));
    return value;
}

QList<int> readRowList(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QList<int>>())
        return value.value<QList<int>>();
    if (!value.canConvert<QVariantList>())
        throw InvalidArgumentException(
            QStringLiteral("The nested grid's saved \"SelectedRows\" is not a list"));
    QList<int> rows;
    for (const QVariant& item : value.value<QVariantList>()) {
        bool ok = false;
        rows << item.toInt(&ok);
        if (!ok)
            throw InvalidArgumentException(
                QStringLiteral("The nested grid's saved \"SelectedRows\" holds a value that is no row"));
    }
    return rows;
}

// The layout work the grid has armed (rows and columns completed, the re-render after a zoom) runs now,
// in the order its timers would run it: a grid drawn at once from inside another drawing then shows its
// present table, not the one it showed before.
void completeDeferredLayout(Tabulon& t)
{
    auto& timers = t.timers;
    t.finishPendingRows();
    t.finishPendingColumns();
    if (timers.zoomRerenderTimer->Mode() != 0) {
        timers.zoomRerenderTimer->Mode(0);
        t.HandleTimer_ZoomReRender(timers.zoomRerenderTimer.get());
    }
}

void designInnerGrid(Tabulon& t)
{
    t.setGeometry(20, 20, 306, 237);
    t.LockLeft(true);
    t.LockTop(true);
    t.LockRight(true);
    t.LockBottom(true);
    t.ColumnCount(1);
    t.ColumnWidths(QStringLiteral("*"));
    t.InitialValue(QString());
    t.HasHeader(false);
    t.StaticHeader(false);
    t.DefaultRowHeight(22);
    t.CellPadding(5);
    t.FontName(QStringLiteral("System"));
    t.FontSize(0);
    t.TextWrapMode(Tabulon::TextWrapModes::Wrap);
    t.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    t.CellSelectionMode(false);
    t.AllowRowReordering(true);
    t.AllowRowDragging(false);
    t.AllowColumnReorder(false);
    t.AllowResizableColumns(true);
    t.AllowExpandableRows(false);
    t.AutoExpandCellEditor(true);
    t.AutomaticCheckBoxes(true);
    t.ColumnResizingMode(Tabulon::ColumnResizingModes::Distributed);
    t.ColumnUserResizingMode(Tabulon::ColumnUserResizingModes::Share);
    t.AccessColumnsByInsertionOrder(true);
    t.AllowFocus(false);
    // Tab passes the nested grid by, but a click gives it the focus: a click on a widget that takes no
    // focus hands it to the container around it, which would then pass it on to the next outer cell and
    // leave. The focus also brings the Edit menu's commands to it.
    t.setFocusPolicy(Qt::ClickFocus);
    t.AllowTabs(false);
    t.AllowFocusRing(true);
    t.BackgroundColor(Color(0x00BFBFBFu));
    t.UsesAlternatingBackgroundColors(true);
    t.ListBackgroundColorA(Color(0x00FFFFFFu));
    t.ListBackgroundColorB(Color(0x00FFFFFFu));
    t.PaintEmptyRows(true);
    t.DrawsCellRect(true);
    t.ListHighlightColor(Color(0x004444FFu));
    t.ListHighlightedTextColor(Color(0x00FFFFFFu));
    t.ListDisabledHighlightColor(Color(0x00888888u));
    t.ListDisabledTextColor(Color(0x00606060u));
    t.UsesThemeHighlightColor(true);
    t.UsesSystemColors(true);
    t.HasBorder(true);
    t.BorderColor(Color(0x00444444u));
    t.UseNativeScrollers(true);
    t.HasVerticalScrollbar(true);
    t.HasHorizontalScrollbar(true);
    t.ScrollBarSize(10);
    t.ScrollPast = true;
    t.PageScroll(true);
    t.Zoom(1);
    t.MinZoom = -1;
    t.MaxZoom = -1;
    t.LazyRendering(false);

    // As in every window that hosts a grid, the Edit menu's commands reach it while it has the focus.
    routeEditMenu(t);
}

// The bad tag last reported for each cell, of whichever instance filled it.
QHash<std::pair<int, int>, QVariant>& reportedBadTags()
{
    static QHash<std::pair<int, int>, QVariant> tags;
    return tags;
}

// True when the cell's tag was not reported yet.
bool rememberBadTag(int row, int column, const QVariant& tag)
{
    QVariant& reported = reportedBadTags()[{ row, column }];
    if (reported.isValid() && reported == tag)
        return false;
    reported = tag;
    return true;
}

void forgetBadTag(int row, int column)
{
    reportedBadTags().remove({ row, column });
}
} // namespace

TabulonContainer::TabulonContainer(QWidget* parent)
    : CellContainer(parent)
{
    Width(346);
    Height(277);
    FillCellWidth = true;
    FillCellHeight = true;
    Printable = true;
    WantsEvents = true;
    // The outer grid measures its rows with instances it has not shown yet: the print height is offered
    // from the start, not only once the container opens.
    HasPrintHeight = true;
    AllowFocus(false);
    AllowTabs(true);
    AllowFocusRing(false);
    BackgroundColor(Color(0x00A2A2A2u));
    HasBackgroundColor(false);
    Transparent(false);
    LockLeft(true);
    LockTop(true);

    mTabulon1 = new Tabulon(this);
    designInnerGrid(*mTabulon1);

    PopulateValues.implement([this] { return Event_PopulateValues(); });
    DepopulateValues.implement([this] { Event_DepopulateValues(); });
    SetPrintHeight.implement([this](int& height, int width) { Event_SetPrintHeight(height, width); });
    Paint.implement([this](Graphics& g, const std::vector<Rect>& areas) { Event_Paint(g, areas); });
    Resized.implement([this] { settleInnerGrid(); });
}

TabulonContainer::~TabulonContainer() = default;

QVariant TabulonContainer::savedState(Tabulon& grid)
{
    QVariantHash state;
    state.insert(kZoom, grid.Zoom());
    state.insert(kXPos, grid.ScrollPositionX());
    state.insert(kYPos, grid.ScrollPositionY());
    state.insert(kSelectedRows, QVariant::fromValue(grid.SelectedRows()));
    const QDomDocument table = grid.toXML({}, true, true, false);
    return QVariant::fromValue(VariantPair { state, QVariant::fromValue(table) });
}

bool TabulonContainer::Event_PopulateValues()
{
    Tabulon& t = *mTabulon1;
    auto* outer = qobject_cast<Tabulon*>(View.data());
    const QVariant tag = outer ? outer->CellTagAt(Row, Column) : QVariant();
    mKeepTag = false;
    // Back to the top while the previous cell's table is still there: once a smaller table is in, the
    // grid no longer scrolls, and the previous position, cut to what the smaller table allows, would stay.
    t.ScrollPositionX(0);
    t.ScrollPositionY(0);
    if (isNil(tag)) {
        forgetBadTag(Row, Column);
        makeSampleTable();
        return false;
    }
    try {
        restore(tag);
        forgetBadTag(Row, Column);
    } catch (...) {
        // The cell is filled at every redraw of its row: a tag is reported the first time only, not with a
        // message box at each redraw.
        if (rememberBadTag(Row, Column, tag))
            reportCurrentException();
        // Whatever part of the state had arrived goes: the cell shows an empty grid of its own.
        t.RemoveAllRows();
        t.Zoom(1);
        mRestoredScroll.reset();
        mKeepTag = true;
    }
    return false;
}

void TabulonContainer::restore(const QVariant& tag)
{
    // The whole state is read and checked before the inner grid changes.
    if (tag.metaType() != QMetaType::fromType<VariantPair>())
        throw InvalidArgumentException(QStringLiteral("The nested grid's saved state is not a pair"));
    const VariantPair pair = tag.value<VariantPair>();
    if (pair.Left.metaType() != QMetaType::fromType<QVariantHash>()
        && pair.Left.metaType() != QMetaType::fromType<QVariantMap>())
        throw InvalidArgumentException(QStringLiteral("The nested grid's saved state holds no dictionary"));
    if (pair.Right.metaType() != QMetaType::fromType<QDomDocument>())
        throw InvalidArgumentException(QStringLiteral("The nested grid's saved state holds no XML document"));
    const QVariantHash state = pair.Left.toHash();
    const double zoom = requireNumber(state, kZoom);
    const double x = requireNumber(state, kXPos);
    const double y = requireNumber(state, kYPos);
    const auto selected = state.constFind(kSelectedRows);
    const QList<int> rows = selected == state.constEnd() ? QList<int>() : readRowList(*selected);
    const QDomDocument table = pair.Right.value<QDomDocument>();
    if (table.documentElement().tagName() != QLatin1String("TableData"))
        throw XmlException(QStringLiteral("The nested grid's saved document is not a table"));

    Tabulon& t = *mTabulon1;
    // A document without its columns part would add its rows to the previous cell's.
    t.RemoveAllRows();
    t.LoadFromXML(table, -1);
    t.Zoom(zoom);
    mRestoredScroll = QPointF(x, y);
    t.ScrollPositionX(x);
    t.ScrollPositionY(y);
    for (const int row : rows)
        t.RowSelected(row, true);
}

void TabulonContainer::makeSampleTable()
{
    Tabulon& t = *mTabulon1;
    // Emptied first, so that nothing of the previous cell's rows (a check state, a second column) stays.
    t.RemoveAllRows();
    t.ColumnCount(1);
    t.Cell(-1, -1, QStringLiteral("This\nis\na\ntest"));
    t.Zoom(1);
    t.ClearSelections();
    t.CellTypeAt(0, 0, Tabulon::CellTypes::CheckBox);
    mRestoredScroll.reset();
}

void TabulonContainer::Event_DepopulateValues()
{
    Tabulon& t = *mTabulon1;
    auto* outer = qobject_cast<Tabulon*>(View.data());
    if (outer && !mKeepTag)
        outer->CellTagAt(Row, Column, savedState(t));
    mKeepTag = false;
    mRestoredScroll.reset();
    t.ClearSelections();
    t.Zoom(1);
}

void TabulonContainer::Event_SetPrintHeight(int& height, int width)
{
    height = mTabulon1->CalculatePrintHeight(true, {}, width);
}

void TabulonContainer::Event_Paint(Graphics& g, const std::vector<Rect>& areas)
{
    Q_UNUSED(areas);
    Tabulon& t = *mTabulon1;
    if (Printing) {
        t.Visible(true);
        t.PrintPage(g, 0, {}, {}, false, true, true, 0, 0, 0, 0, 1, 0, 0);
        t.Visible(false);
        return;
    }
    t.Visible(true);
    settleInnerGrid();
}

void TabulonContainer::settleInnerGrid()
{
    Tabulon& t = *mTabulon1;
    completeDeferredLayout(t);
    if (!mRestoredScroll)
        return;
    // The inner grid learns its size when it is next painted: the scroll limits must be those of the
    // size it has now.
    t.DoPostResize(nullptr);
    t.ScrollPositionX(mRestoredScroll->x());
    t.ScrollPositionY(mRestoredScroll->y());
    // Once: from here on the user scrolls it.
    mRestoredScroll.reset();
}

} // namespace TarvoTabulon

#include "moc_TabulonContainer.cpp"
