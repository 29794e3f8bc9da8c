// One table shown by two grids side by side in one window, walked through every public writer: each member
// of TabulonMembers.def and TabulonProperties.def that changes what a grid draws, written through the first
// grid (A), the members written out in Tabulon.h that write the table, the table's own setters called as a
// host calls them, and the gestures (a column edge and a heading dragged, a row lifted and dropped, an edit
// typed and ended with Return) made in A with the mouse and the keys. The second grid (B) is in one of the
// states a user leaves it in: nothing open, an edit, a live container or a date chooser open, A holding a
// row drag, scrolled and zoomed, with locked rows, a locked column and footer rows, or an inset. After the
// change, and again once the loop has turned with no input, B's pixels as its window holds them are those
// of a fresh grid bound to the table with B's zoom, scroll and settings (where B has an editor or a
// container open, outside it), and of B's own whole repaint; its scroll range and the cells under a
// handful of points are the fresh grid's.
//
// The writers are generated from the .def tables (each line a member, its kind and value type) and a new
// value is derived from the type: a Boolean flipped, a number changed, a new text, another member of an
// enumeration, a new colour, picture, option list or container. A short table of overrides gives the
// members that need a particular value, cell or set-up their own; a member that draws nothing is listed
// with the reason, and a member neither walked nor listed fails EveryMemberIsWalkedOrListed. Writer and
// state are paired, not multiplied: each writer in two states that its name picks, and every state meets
// every kind of writer; the gestures and the case where nothing is written in every state (walkCases). The
// cases known to fail are listed in knownFailing, skipped with what differs.
// The ratio-2 run (control_dpr2) checks it all again.
#include "ChooserWindowKeptActive.h"
#include "ControlFixture.h"
#include "DesktopMenuItem.h"
#include "FieldBox.h"
#include "ListColumn.h"
#include "NativePopupMenu.h"
#include "OptionList.h"
#include "Picture.h"
#include "TaggedCells.h"
#include "editing/CellContainer.h"
#include "editing/TarvoDatePicker.h"
#include "editing/tbCellEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace sharedtablewalk {

using CellTypes = Tabulon::CellTypes;
using TarvoTabulon::CellContainer;
using TarvoTabulon::OptionList;
using namespace taggedcells;

// Each grid's size, and the room between them: A's own geometry writers move it within that room.
constexpr int kGridWidth = 250;
constexpr int kGridHeight = 240;
constexpr int kRoom = 30;
const QStringList kHeadings { "#", "Name", "Amount", "Done", "Kind", "Date", "Note" };
const QString kWidths = QStringLiteral("40,70,50,35,55,75,70");
constexpr int kRows = 14;

// The states B is in when the change comes.
enum class State {
    Nothing,
    Edit,
    LiveContainer,
    DateChooser,
    RowDragInA,
    ScrolledZoomed,
    LockedBands,
    Inset
};
constexpr int kStates = 8;
const double kZooms[] = { 0.75, 1.5, 2.25, 3 };

const char* nameOf(State state)
{
    switch (state) {
    case State::Nothing:
        return "nothing_open";
    case State::Edit:
        return "an_edit";
    case State::LiveContainer:
        return "a_live_container";
    case State::DateChooser:
        return "a_date_chooser";
    case State::RowDragInA:
        return "a_row_drag_held_in_A";
    case State::ScrolledZoomed:
        return "scrolled_and_zoomed";
    case State::LockedBands:
        return "locked_bands";
    case State::Inset:
        return "an_inset";
    }
    return "";
}

QDateTime dateOfRow(int row)
{
    return QDateTime(QDate(2001, 1, 1).addDays(row), QTime(0, 0));
}

// The settings every grid of the window has, B and the fresh grid alike: a heading, the columns at the
// widths the table gives them, and a focus ring drawn in one colour wherever the focus is, so that B
// holding the focus (an editor) draws as a fresh grid that does not.
void setUpLook(Tabulon& g)
{
    g.HasHeading(true);
    g.AllowsUnderflow(true);
    g.DrawCellRect = [](Graphics& g, const Rect& r, int, int) {
        g.DrawingColor(Color(0x00CC6600u));
        g.DrawRectangle(r.Left() - 2, std::ceil(r.Top()) - 2, r.Width() + 4, r.Height() + 4);
        return true;
    };
}

// Once the grid is open, the colours in effect become its own, which its colour members change.
void ownColours(Tabulon& g)
{
    g.CopySystemColors();
    g.UsesSystemColors(false);
}

// The window: A, B and the place of the fresh grid side by side, over one table of 16 rows tagged "r0" ...
// "r13" (row 6 an open folder with children "r6a" and "r6b", row 8 a group row) under seven columns: Name
// editable (row 5's empty), Amount numbers, Done check boxes, Kind a popup menu, Date date choosers, Note a
// text field in a live container. A lets its columns be resized and moved and its rows be dragged. The
// window is the active one; B is then put in its state.
struct Walk {
    Walk(State state, double zoom, const std::function<void(Walk&)>& prepare)
    {
        w.window.resize(3 * kGridWidth + 2 * kRoom, kGridHeight + kRoom);
        a.setGeometry(0, 0, kGridWidth, kGridHeight);
        b.setGeometry(kGridWidth + kRoom, 0, kGridWidth, kGridHeight);
        setUpLook(a);
        setUpLook(b);
        a.AllowResizableColumns(true);
        a.AllowColumnReorder(true);
        a.AllowRowReordering(true);
        a.ChildrenPersist(true);
        for (const QString& heading : kHeadings)
            a.AddColumn(heading, QString());
        a.ColumnWidths(kWidths);
        for (int r = 0; r < kRows; ++r) {
            a.AddRow(QVariantList { QStringLiteral("# %1").arg(r),
                r == 5 ? QString() : QStringLiteral("Name %1 of the table").arg(r), (kRows - r) * 10.5,
                QVariant(), qint64(r % 3), dateOfRow(r), QStringLiteral("Note %1").arg(r) });
            a.RowTagAt(r, QStringLiteral("r%1").arg(r));
        }
        a.ColumnTypeAt(column("Name"), CellTypes::Editable);
        a.ColumnOptionListAt(
            column("Kind"), std::make_shared<OptionList>(0, QStringList { "alpha", "beta", "gamma" }));
        a.ColumnTypeAt(column("Kind"), CellTypes::PopupMenu);
        a.ColumnTypeAt(column("Done"), CellTypes::CheckBox);
        for (int r = 0; r < kRows; r += 2)
            a.CellCheckBoxStateAt(r, column("Done"), Tabulon::CheckboxStates::Checked);
        a.ColumnTypeAt(column("Date"), CellTypes::DateChooser);
        fields = new FieldBox(&w.window);
        fields->hide();
        const std::shared_ptr<TarvoTabulon::ListColumn> note = a.ColumnAttributesAt(column("Note"));
        note->CellContainer = fields;
        a.ColumnAttributesAt(column("Note"), note);
        for (const char* child : { "r6a", "r6b" }) {
            a.AddChildRow(6, QStringList { QStringLiteral("# %1").arg(QLatin1String(child)) });
            a.RowTagAt(a.RowCount() - 1, QString::fromLatin1(child));
        }
        a.RowExpandedAt(6, true);
        a.RowIsGroupAt(row("r8"), true);
        table = a.DataSource();
        b.DataSource(table);
        if (prepare)
            prepare(*this);
        w.settle();
        ownColours(a);
        ownColours(b);
        w.window.activateWindow();
        processEventsUntil([this] { return w.window.isActiveWindow(); });
        QTest::mouseMove(window(), QPoint(w.window.width() - 1, w.window.height() - 1));
        settle();
        enter(state, zoom);
        settle();
    }
    ~Walk()
    {
        letGo();
        setPopupMenuPresenter(nullptr);
        setMenuPresenter(previousMenus);
        while (TarvoDatePicker::CurrentPicker())
            TarvoDatePicker::Cancel();
        w.pass(400);
    }

    // B's state, made as a user makes it; the state's gesture on row 3.
    void enter(State s, double zoom)
    {
        switch (s) {
        case State::Nothing:
            break;
        case State::Edit:
            click(b, 3, column("Name"));
            type(b, QStringLiteral("zq"));
            break;
        case State::LiveContainer:
            b.ScrollPositionX(1000);
            settle();
            click(b, 3, column("Note"));
            EXPECT_TRUE(b.liveContainerOf(fields)) << "B's container did not go live";
            type(b, QStringLiteral("zq"));
            break;
        case State::DateChooser:
            b.ScrollPositionX(1000);
            settle();
            click(b, 3, column("Date"));
            EXPECT_TRUE(b.editing.dateChooserCell) << "B's date chooser did not open";
            break;
        case State::RowDragInA: {
            click(a, 2, column("#"));
            const QPoint from = at(a, 2, column("#"));
            pressAndMove(from, from + QPoint(0, 3 * 20));
            EXPECT_TRUE(a.rowDrag.DragReordering) << "A did not lift the row";
            break;
        }
        case State::ScrolledZoomed:
            b.Zoom(zoom);
            settle();
            // Whole points: at a fraction of a point a partial repaint of the heading places its glyphs apart
            // from a whole repaint's, which is no matter of the table.
            b.ScrollPositionY(std::round(3 * 20 * zoom));
            b.ScrollPositionX(std::round(30 * zoom));
            break;
        case State::LockedBands:
            b.LockedRowCount(2);
            b.FooterRowCount(2);
            b.LockedColumnCount(1);
            break;
        case State::Inset:
            b.Inset(5);
            break;
        }
    }

    QWindow* window() { return w.window.windowHandle(); }
    int column(const char* heading) { return a.ColumnByTitle(QString::fromLatin1(heading)); }
    int row(const QString& tag) { return rowTagged(a, tag); }
    // A point of the cell in the window: 20 points from its left edge, at its middle.
    QPoint at(Tabulon& g, int row, int column)
    {
        const Rect cell = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        return g.mapTo(&w.window, QPoint(int(cell.Left()) + 20, int(cell.Top() + cell.Height() / 2)));
    }
    // A's heading over the column: its middle, or its right edge.
    QPoint onHeading(int column, bool edge)
    {
        const Rect cell = a.Calculate_RectFromCell(row("r4"), column, false, true).Operator_Convert();
        const int x = int(edge ? cell.Left() + cell.Width() - 1 : cell.Left() + cell.Width() / 2);
        return a.mapTo(&w.window, QPoint(x, int(a.Calculate_HeadingSpace(true) / 2)));
    }
    void click(Tabulon& g, int row, int column)
    {
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at(g, row, column));
        w.pass(50);
    }
    // Typed into what has the focus, an editor or a container of the grid.
    void type(Tabulon& g, const QString& text)
    {
        // The offscreen platform has no window manager to give the window back its activation once a
        // date chooser's window has closed.
        if (!QApplication::activeWindow()) {
            w.window.activateWindow();
            processEventsUntil([this] { return w.window.isActiveWindow(); });
        }
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !g.isAncestorOf(focus)) {
            ADD_FAILURE() << "nothing of the grid to type into";
            return;
        }
        QTest::keyClicks(focus, text);
    }
    // Pressed at from and moved to to in steps of about ten points, each given its time; held there.
    void pressAndMove(QPoint from, QPoint to)
    {
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
        w.pass(20);
        const int steps = std::max(1, (to - from).manhattanLength() / 10);
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(window(), from + (to - from) * i / steps);
            w.pass(20);
        }
        heldAt = to;
    }
    // The held button let go where it is.
    void letGo()
    {
        if (!heldAt)
            return;
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, *heldAt);
        heldAt.reset();
    }
    void drag(QPoint from, QPoint to)
    {
        pressAndMove(from, to);
        letGo();
    }
    // The loop turned with no input until no grid has work left that would change what it shows.
    void settle()
    {
        for (int i = 0; i < 100 && (a.hasDeferredWork() || b.hasDeferredWork()); ++i)
            w.pass(20);
        w.pass(20);
    }

    GridWindow w;
    Tabulon& a = *w.grid;
    Tabulon& b = *new Tabulon(&w.window);
    std::shared_ptr<tbDataSource> table;
    QPointer<FieldBox> fields;
    std::optional<QPoint> heldAt;
    const ChooserWindowKeptActive keptActive { &w.window };
    // Menus close at once without a choice: none runs an event loop of its own.
    const MenuPresenter previousMenus
        = setMenuPresenter([](const std::shared_ptr<DesktopMenuItem>&, QWidget*, QPoint) { return nullptr; });
    const bool noPopups = [] {
        setPopupMenuPresenter([](const PopupMenuRequest&) { return -1; });
        return true;
    }();
};

// ---- What B shows, against a fresh grid

// What a grid shows of the table, read at one moment: its pixels as the window holds them and as a whole
// repaint draws them, the scroll range, and the cell under each of a handful of points (row, column; -1:
// none).
struct Shown {
    QImage onScreen;
    QImage repainted;
    Size range;
    std::vector<std::pair<int, int>> hits;
};

// Spread over the heading, the locked band, the body, the footer band and the edges.
const QPoint kProbes[] = { { 12, 8 }, { 60, 30 }, { 130, 90 }, { 230, 130 }, { 30, 215 }, { 200, 232 } };

Shown readShown(Walk& t, Tabulon& g, bool onScreen)
{
    Shown s;
    // The pixels first: whatever is read of the grid afterwards may bring it up to date.
    if (onScreen)
        s.onScreen = gridOnScreen(t.w.window, g);
    s.repainted = gridRepainted(g);
    s.range = g.ScrollingLayerSize();
    for (const QPoint& p : kProbes) {
        const std::optional<Pair> cell = g.Find_CellFromXYDisplay(p.x(), p.y());
        s.hits.emplace_back(cell ? int(cell->Left) : -1, cell ? int(cell->Right) : -1);
    }
    return s;
}

// Where B has an editor or a live container open over a cell, with the focus ring round it, in device
// pixels of B: a fresh grid has none there.
QRegion openOverCells(Tabulon& g)
{
    QRegion open;
    const auto add = [&](const QWidget* widget) {
        if (widget && widget->isVisible())
            open += QRect(widget->mapTo(&g, QPoint(0, 0)), widget->size()).adjusted(-4, -4, 4, 4);
    };
    add(g.editing.Edit);
    for (const CellContainer* container : g.findChildren<CellContainer*>())
        add(container);
    const qreal ratio = g.devicePixelRatioF();
    QRegion inPixels;
    for (const QRect& r : open)
        inPixels += QRect((QPointF(r.topLeft()) * ratio).toPoint(), (QSizeF(r.size()) * ratio).toSize());
    return inPixels;
}

// A grid set up as B is (its look, inset, locked columns, zoom and scroll) and bound to the table, in the
// window's third place, what it shows read once it has settled; then gone.
Shown freshShown(Walk& t)
{
    auto* fresh = new Tabulon(&t.w.window);
    fresh->setGeometry(2 * (kGridWidth + kRoom), 0, kGridWidth, kGridHeight);
    setUpLook(*fresh);
    fresh->Inset(t.b.Inset());
    fresh->LockedColumnCount(t.b.LockedColumnCount());
    fresh->DataSource(t.table);
    fresh->show();
    processEventsUntil([fresh] { return fresh->isOpen; });
    ownColours(*fresh);
    fresh->Zoom(t.b.Zoom());
    for (int i = 0; i < 100 && fresh->hasDeferredWork(); ++i)
        t.w.pass(20);
    fresh->ScrollPositionX(t.b.ScrollPositionX());
    fresh->ScrollPositionY(t.b.ScrollPositionY());
    for (int i = 0; i < 100 && fresh->hasDeferredWork(); ++i)
        t.w.pass(20);
    Shown s = readShown(t, *fresh, false);
    delete fresh;
    return s;
}

// What differs between B and a fresh grid, and between B's pixels and its whole repaint; nothing when
// they agree.
std::string differences(Walk& t)
{
    const Shown b = readShown(t, t.b, true);
    const QRegion open = openOverCells(t.b);
    const Shown fresh = freshShown(t);
    std::ostringstream o;
    const std::string vsFresh = pixelsDiffer(b.onScreen, fresh.repainted, open);
    const std::string vsWhole = pixelsDiffer(b.onScreen, b.repainted);
    if (!vsFresh.empty() || !vsWhole.empty()) {
        for (const QImage* picture : { &b.onScreen, &b.repainted, &fresh.repainted })
            keepTestImage(*picture);
    }
    if (!vsFresh.empty())
        o << " pixels vs a fresh grid: " << vsFresh << ";";
    if (!vsWhole.empty())
        o << " pixels vs its whole repaint: " << vsWhole << ";";
    if (b.range != fresh.range)
        o << " scroll range " << b.range.Width() << "x" << b.range.Height() << " vs " << fresh.range.Width()
          << "x" << fresh.range.Height() << ";";
    for (std::size_t i = 0; i < b.hits.size(); ++i) {
        if (b.hits[i] != fresh.hits[i])
            o << " hit at " << kProbes[i].x() << "," << kProbes[i].y() << ": " << b.hits[i].first << ","
              << b.hits[i].second << " vs " << fresh.hits[i].first << "," << fresh.hits[i].second << ";";
    }
    return o.str();
}

// What still differs once B has dropped what it keeps of the table (its column layout, covered cells, row
// tops and pictures) and drawn whole: nothing where what it kept was all that differed.
std::string differencesOnceDropped(Walk& t)
{
    t.b.columnsRearranged();
    t.b.reset_rowtops(0);
    t.b.layoutCache.headingspace = t.b.layoutCache.lockedrowspace = t.b.layoutCache.footerrowspace = -1;
    t.b.layoutCache.ScrollerBounds = t.b.Calculate_ScrollerBounds();
    t.b.AdjustScrollingLayerSize();
    t.b.iRedraw();
    const Shown b = readShown(t, t.b, false);
    const Shown fresh = freshShown(t);
    std::ostringstream o;
    if (const std::string d = pixelsDiffer(b.repainted, fresh.repainted, openOverCells(t.b)); !d.empty())
        o << " pixels vs a fresh grid: " << d << ";";
    if (b.range != fresh.range)
        o << " scroll range " << b.range.Width() << "x" << b.range.Height() << " vs " << fresh.range.Width()
          << "x" << fresh.range.Height() << ";";
    return o.str();
}

// ---- The writers

// What a writer belongs to: the pairing spreads each kind over every state.
enum class Kind { Nothing, Cell, Row, Column, Operation, Property, Table, Gesture };
const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Nothing:
        return "nothing";
    case Kind::Cell:
        return "cell";
    case Kind::Row:
        return "row";
    case Kind::Column:
        return "column";
    case Kind::Operation:
        return "operation";
    case Kind::Property:
        return "property";
    case Kind::Table:
        return "table";
    case Kind::Gesture:
        return "gesture";
    }
    return "";
}

// The cell a member is written at: its row by tag, its column by heading.
struct Target {
    const char* tag = "r4";
    const char* heading = "Name";
};

struct Resolved {
    int row;
    int column;
};

using Write = std::function<void(Walk&, const Resolved&)>;

// A line of a .def table: the member, its kind and value type, and a write through A of a value derived
// from the type (none where the type gives none).
struct Member {
    QString name; // with the parameters where several lines share a name
    Kind kind;
    QString type;
    Write derived;
    const char* notDrawn = nullptr; // set by the kind itself (a getter only)
};

// The enumeration a member typed with one gives the older name of the same operation, which takes and
// answers a plain qint64.
QHash<QString, QMetaEnum>& enumerationOfOperation()
{
    static QHash<QString, QMetaEnum> byOperation;
    return byOperation;
}

template <typename T, typename... Types> constexpr bool isOneOf = (std::is_same_v<T, Types> || ...);

// Whether changedValue knows the type.
template <typename T> constexpr bool isDerivable()
{
    if constexpr (std::is_enum_v<T>)
        return QtPrivate::IsQEnumHelper<T>::Value;
    else
        return isOneOf<T, bool, int, qint64, double, float, QString, QVariant, Color,
            std::shared_ptr<OptionList>, std::shared_ptr<Picture>, CellContainer*, QVariantList,
            std::optional<Pair>>;
}

// Another member of the enumeration: the last listed whose value differs from the current one.
qint64 anotherMember(const QMetaEnum& e, qint64 current)
{
    for (int k = e.keyCount() - 1; k >= 0; --k) {
        if (e.value(k) != current)
            return e.value(k);
    }
    return current;
}

// A number other than the current one and in range of what it counts: 0 and below become 1.
qint64 changedNumber(qint64 v)
{
    return v <= 0 ? 1 : v + v / 2 + 1;
}

std::shared_ptr<Picture> newPicture()
{
    auto picture = std::make_shared<Picture>(12, 12);
    picture->Graphics().DrawingColor(Color(0x00D02060u));
    picture->Graphics().FillRectangle(0, 0, 12, 12);
    return picture;
}

// A value of the type that differs from the current one.
template <typename T> T changedValue(const T& v, Walk& t, const QString& operation)
{
    if constexpr (std::is_enum_v<T>)
        return T(anotherMember(QMetaEnum::fromType<T>(), qint64(v)));
    else if constexpr (std::is_same_v<T, bool>)
        return !v;
    else if constexpr (std::is_same_v<T, int>)
        return int(changedNumber(v));
    else if constexpr (std::is_same_v<T, qint64>) {
        const QMetaEnum e = enumerationOfOperation().value(operation);
        return e.isValid() ? anotherMember(e, v) : changedNumber(v);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
        return v <= 0 ? T(1) : T(v * 1.5);
    else if constexpr (std::is_same_v<T, QString>)
        return v + QStringLiteral(" and new");
    else if constexpr (std::is_same_v<T, QVariant>)
        return QVariant(v.toString() + QStringLiteral(" and new"));
    else if constexpr (std::is_same_v<T, Color>)
        return v == Colors::Unset ? Color(0x00C03000u) : Color(v.value() ^ 0x00FFFFFFu);
    else if constexpr (std::is_same_v<T, std::shared_ptr<OptionList>>)
        return std::make_shared<OptionList>(1, QStringList { "one", "two", "three" });
    else if constexpr (std::is_same_v<T, std::shared_ptr<Picture>>)
        return newPicture();
    else if constexpr (std::is_same_v<T, CellContainer*>) {
        auto* container = new FieldBox(&t.w.window);
        container->hide();
        return container;
    } else if constexpr (std::is_same_v<T, QVariantList>) {
        QVariantList values;
        for (int r = 0; r < t.a.RowCount(); ++r)
            values << QStringLiteral("v%1").arg(r);
        return values;
    } else if constexpr (std::is_same_v<T, std::optional<Pair>>) {
        const Pair cell { t.row(QStringLiteral("r4")), t.column("Name") };
        return v == cell ? Pair { cell.Left + 1, cell.Right } : cell;
    }
}

template <typename T, typename Get, typename Set>
Member attribute(const char* name, Kind kind, const char* type, const char* operation, Get get, Set set)
{
    Member m { QString::fromLatin1(name), kind, QString::fromLatin1(type), nullptr };
    if constexpr (std::is_enum_v<T> && QtPrivate::IsQEnumHelper<T>::Value)
        enumerationOfOperation().insert(QString::fromLatin1(operation), QMetaEnum::fromType<T>());
    if constexpr (isDerivable<T>()) {
        const QString op = QString::fromLatin1(operation);
        m.derived = [get, set, op](
                        Walk& t, const Resolved& at) { set(t.a, at, changedValue<T>(get(t.a, at), t, op)); };
    }
    return m;
}

Member action(const char* name, Kind kind, Write write)
{
    return Member { QString::fromLatin1(name), kind, QString(), std::move(write) };
}

Member getterOnly(const QString& name, Kind kind)
{
    return Member { name, kind, QString(), nullptr, "a getter only" };
}

// Gives the .def tables' lines their meaning in the control's own scope, where their types are named.
struct DefLines : TarvoTabulon::Tabulon {
    static std::vector<Member> members();
};

std::vector<Member> DefLines::members()
{
    std::vector<Member> list;
    // TB_FORWARD's member, named with its parameters: its arguments cannot be derived.
    const auto forward = [&](const char* name, const char* parameters) {
        list.push_back(Member { QString::fromLatin1(name) + QString::fromLatin1(parameters), Kind::Operation,
            QString(), nullptr });
    };
#define TB_CELL(Name, Op, T, Outside, Write)                                                                 \
    list.push_back(attribute<T>(                                                                             \
        #Name, Kind::Cell, #T, #Op,                                                                          \
        [](Tabulon& g, const Resolved& at) -> T { return g.Name(at.row, at.column); },                       \
        [](Tabulon& g, const Resolved& at, In<T> v) { g.Name(at.row, at.column, v); }));
#define TB_CELL_QUERY(Name, Op, T, Outside) list.push_back(getterOnly(#Name, Kind::Cell));
#define TB_CELL_ACTION(Name, Op)                                                                             \
    list.push_back(                                                                                          \
        action(#Name, Kind::Cell, [](Walk& t, const Resolved& at) { t.a.Name(at.row, at.column); }));
#define TB_ROW(Name, Op, T, Outside)                                                                         \
    list.push_back(attribute<T>(                                                                             \
        #Name, Kind::Row, #T, #Op, [](Tabulon& g, const Resolved& at) -> T { return g.Name(at.row); },       \
        [](Tabulon& g, const Resolved& at, In<T> v) { g.Name(at.row, v); }));
#define TB_ROW_QUERY(Name, Op, T, Outside) list.push_back(getterOnly(#Name, Kind::Row));
#define TB_ROW_ACTION(Name, Op)                                                                              \
    list.push_back(action(#Name, Kind::Row, [](Walk& t, const Resolved& at) { t.a.Name(at.row); }));
#define TB_COLUMN(Name, Op, T, Outside, Write)                                                               \
    list.push_back(attribute<T>(                                                                             \
        #Name, Kind::Column, #T, #Op, [](Tabulon& g, const Resolved& at) -> T { return g.Name(at.column); }, \
        [](Tabulon& g, const Resolved& at, In<T> v) { g.Name(at.column, v); }));
#define TB_COLUMN_ACTION(Name, Op)                                                                           \
    list.push_back(action(#Name, Kind::Column, [](Walk& t, const Resolved& at) { t.a.Name(at.column); }));
#define TB_FORWARD(Name, Op, R, Parameters, Arguments) forward(#Name, #Parameters);
#define TB_FORWARD_CHECKED(Name, Op, R, Parameters, Arguments, Check) forward(#Name, #Parameters);
#include "TabulonMembers.def"

#define TB_PROPERTY(T, Name, Op)                                                                             \
    list.push_back(attribute<T>(                                                                             \
        #Name, Kind::Property, #T, Op, [](Tabulon& g, const Resolved&) -> T { return g.Name(); },            \
        [](Tabulon& g, const Resolved&, In<T> v) { g.Name(v); }));
#define TB_SETTING(T, Name, member) TB_PROPERTY(T, Name, #member)
#define TB_ENGINE(T, Name, op) TB_PROPERTY(T, Name, #op)
#define TB_CUSTOM(T, Name) TB_PROPERTY(T, Name, "")
#define TB_INHERITED(T, Name) TB_PROPERTY(T, Name, "")
#define TB_READONLY(T, Name) list.push_back(getterOnly(#Name, Kind::Property));
#define TB_INHERITED_MEMBER(T, Name)                                                                         \
    list.push_back(attribute<T>(                                                                             \
        #Name, Kind::Property, #T, "", [](Tabulon& g, const Resolved&) -> T { return g.Name; },              \
        [](Tabulon& g, const Resolved&, In<T> v) { g.Name = v; }));
#include "TabulonProperties.def"
#undef TB_PROPERTY
    return list;
}

// ---- Members that draw nothing, and the overrides

// Matched by the member's whole name, or by its name without the parameters (every line of that name).
struct NotDrawn {
    const char* reason;
    std::vector<const char*> members;
};

const std::vector<NotDrawn>& notDrawn()
{
    static const std::vector<NotDrawn> list {
        { "a host's datum, never drawn",
            { "CellTagAt", "CellTag", "RowTagAt", "RowTag", "RowIdentifierAt", "RowIdentifier", "ColumnTagAt",
                "ColumnTag" } },
        { "a tooltip's text, shown only under a pointer at rest", { "CellHelpTagAt", "CellHelpTag" } },
        { "asks for a repaint of what is, writing nothing",
            { "InvalidateCellAt", "InvalidateCell", "InvalidateRowAt", "InvalidateRow", "Redraw" } },
        { "the colours in effect become the stored ones: nothing drawn changes", { "CopySystemColors" } },
        { "a getter only",
            { "HasCellHeights", "RowByIdentifier", "RowFromXY", "ListCount()", "ColumnByFieldName",
                "ColumnByTitle", "ColumnFromXY", "ColumnIndexes()", "SelCount", "SelectedRows",
                "SelectedCells", "SelectionAsText", "CalculatePrintHeight", "printHeight" } },
        { "output: reads the table onto the clipboard, a page or a file",
            { "Copy", "PrintPage", "SaveAsPDF" } },
        { "whether the user may select it; the selection is drawn, this is not",
            { "RowSelectable", "Selectable", "CellSelectable" } },
        { "what the public column numbers mean to the host", { "AccessColumnsByInsertionOrder" } },
        { "an interaction flag: what a gesture or a key may do next, not what is drawn",
            { "AllowColumnReorder", "AllowResizableColumns", "ColumnsResizable", "AllowRowDragging",
                "EnableDrag", "AllowRowReordering", "EnableDragReorder", "AutoExpandCellEditor",
                "PageScrollToColumnBounds", "SnapToRowTops", "TabToEditableCellsOnly",
                "ColumnUserResizingMode", "CacheColumnsDuringResize", "UseTempDataSourceForColumnResize",
                "RowSelectionType", "SelectionType", "RequiresSelection", "ScrollToFocusOnSort", "PageScroll",
                "DisableHorizontalBounce", "DisableVerticalBounce", "ScrollOnEdgeDrag", "ScrollPast",
                "AllowFocus", "AllowTabs", "TabStop", "TabIndex", "LockLeft", "LockTop", "LockRight",
                "LockBottom", "MinZoom", "MaxZoom" } },
        { "a duration, a delay or when rows are drawn: when, not what",
            { "AnimationDuration", "DragDelay", "EditDelay", "FolderAnimationDuration",
                "FolderAnimationStyle", "ScrollToDuration", "ScrollwheelDuration", "SnapBackDuration",
                "LazyRendering" } },
        { "how later writes behave (a check propagated, children kept through a fold)",
            { "AutomaticCheckBoxes", "ChildrenPersist" } },
        { "the template of the columns added later, while the grid is open",
            { "ColumnDefaults", "DefaultColumnWidth", "DefaultMaxColumnWidth", "DefaultMinColumnWidth" } },
        { "what copying puts on the clipboard, or a PDF's description",
            { "CopyDelimiter", "CopyLineBreak", "PDF_Info" } },
    };
    return list;
}

// The member's name without its parameters.
QString bareName(const QString& name)
{
    return name.left(name.indexOf(QLatin1Char('(')));
}

bool names(const char* key, const QString& member)
{
    const QString k = QString::fromLatin1(key);
    return k == member || k == bareName(member);
}

// A member that needs a particular value, cell or set-up made before the window shows (prepare).
struct Override {
    Override(const char* member, Target at = {}, Write prepare = {}, Write write = {})
        : member(member)
        , at(at)
        , prepare(std::move(prepare))
        , write(std::move(write))
    {
    }
    const char* member;
    Target at;
    Write prepare;
    Write write; // none: the value derived from the type, written at the target
};

const QString kFont = QStringLiteral("DejaVu Sans Mono");

// The cell's four borders drawn, so that their colours show.
void bordered(Walk& t, const Resolved& at)
{
    t.a.CellBorderTopAt(at.row, at.column, Tabulon::BorderStyles::ThickSolid);
    t.a.CellBorderLeftAt(at.row, at.column, Tabulon::BorderStyles::ThickSolid);
    t.a.CellBorderBottomAt(at.row, at.column, Tabulon::BorderStyles::ThickSolid);
    t.a.CellBorderRightAt(at.row, at.column, Tabulon::BorderStyles::ThickSolid);
}

const std::vector<Override>& overrides()
{
    using R = const Resolved&;
    static const Target amount { "r4", "Amount" }, done { "r4", "Done" }, kind { "r4", "Kind" },
        date { "r4", "Date" }, folder { "r6", "Name" }, group { "r8", "Name" }, emptyName { "r5", "Name" };
    static const std::vector<Override> list {
        // Cells.
        { "CellCueTextAt", emptyName },
        { "CellCueText", emptyName },
        { "CellFormatStringAt", amount, {},
            [](Walk& t, R at) { t.a.CellFormatStringAt(at.row, at.column, "0.000"); } },
        { "CellFormatString", amount, {},
            [](Walk& t, R at) { t.a.CellFormatString(at.row, at.column, "0.000"); } },
        { "CellFontNameAt", {}, {}, [](Walk& t, R at) { t.a.CellFontNameAt(at.row, at.column, kFont); } },
        { "CellFont", {}, {}, [](Walk& t, R at) { t.a.CellFont(at.row, at.column, kFont); } },
        { "CellFontSizeAt", {}, {}, [](Walk& t, R at) { t.a.CellFontSizeAt(at.row, at.column, 16); } },
        { "CellFontSize", {}, {}, [](Walk& t, R at) { t.a.CellFontSize(at.row, at.column, 16); } },
        { "CellBorderColorTopAt", {}, bordered },
        { "CellBorderColorTop", {}, bordered },
        { "CellBorderColorLeftAt", {}, bordered },
        { "CellBorderColorLeft", {}, bordered },
        { "CellBorderColorBottomAt", {}, bordered },
        { "CellBorderColorBottom", {}, bordered },
        { "CellBorderColorRightAt", {}, bordered },
        { "CellBorderColorRight", {}, bordered },
        { "CellTypeAt", {}, {},
            [](Walk& t, R at) { t.a.CellTypeAt(at.row, at.column, CellTypes::Progress); } },
        { "CellType", {}, {},
            [](Walk& t, R at) { t.a.CellType(at.row, at.column, qint64(CellTypes::Progress)); } },
        { "CellCheckBoxValueAt", done },
        { "CellCheck", done },
        { "CellCheckBoxEnabledAt", done },
        { "CellCheckEnabled", done },
        { "CellOptionListAt", kind },
        { "CellOptionList", kind },
        { "ShowDatePicker", date },
        { "ShowPopupMenu", kind },
        { "ClearBorders", {}, bordered, [](Walk& t, R) { t.a.ClearBorders(); } },
        { "ActivateCell", { "r4", "Note" }, {},
            [](Walk& t, R at) { t.a.ActivateCell(at.row, at.column, true); } },
        { "EditCellAt", {}, {}, [](Walk& t, R at) { t.a.EditCellAt(at.row, at.column); } },
        { "EditCell", {}, {}, [](Walk& t, R at) { t.a.EditCell(at.row, at.column); } },
        { "NavigateToNextCell", {}, [](Walk& t, R at) { t.a.FocusCell(at.row, at.column); },
            [](Walk& t, R) { t.a.NavigateToNextCell(1, 1, false, 0); } },
        // Rows.
        { "AddRowAt(int index, const QStringList& texts, int depth)", {}, {},
            [](Walk& t, R) {
                t.a.AddRowAt(3, QStringList { "new", "row" }, 0);
            } },
        { "AddRowAt(int index, const QString& text, int depth)", {}, {},
            [](Walk& t, R) { t.a.AddRowAt(3, QStringLiteral("new row"), 0); } },
        { "AddRowAt(int index, const QVariantList& values, int depth)", {}, {},
            [](Walk& t, R) {
                t.a.AddRowAt(3, QVariantList { "new", "row", qint64(1) }, 0);
            } },
        { "InsertRow(int index, const QStringList& texts, int depth)", {}, {},
            [](Walk& t, R) {
                t.a.InsertRow(3, QStringList { "new", "row" }, 0);
            } },
        { "InsertRow(int index, const QString& text, int depth)", {}, {},
            [](Walk& t, R) { t.a.InsertRow(3, QStringLiteral("new row"), 0); } },
        { "InsertRow(int index, const QVariantList& values, int depth)", {}, {},
            [](Walk& t, R) {
                t.a.InsertRow(3, QVariantList { "new", "row", qint64(1) }, 0);
            } },
        { "AddRowsAt", {}, {},
            [](Walk& t, R) {
                t.a.AddRowsAt(3, QStringList { "n1", "n2" }, QVariantList());
            } },
        { "InsertRows", {}, {},
            [](Walk& t, R) {
                t.a.InsertRows(3, QStringList { "n1", "n2" }, QVariantList());
            } },
        { "AddExpandableRowAt", {}, {},
            [](Walk& t, R) { t.a.AddExpandableRowAt(3, QStringLiteral("folder"), 0); } },
        { "InsertFolder", {}, {}, [](Walk& t, R) { t.a.InsertFolder(3, QStringLiteral("folder"), 0); } },
        { "AddChildRow(int parentRow, const QStringList& texts)", folder, {},
            [](Walk& t, R at) {
                t.a.AddChildRow(at.row, QStringList { "child", "new" });
            } },
        { "AddChildRow(int parentRow, const QVariantList& values)", folder, {},
            [](Walk& t, R at) {
                t.a.AddChildRow(at.row, QVariantList { "child", "new" });
            } },
        { "AddRow(const QStringList& texts)", {}, {},
            [](Walk& t, R) {
                t.a.AddRow(QStringList { "last", "new" });
            } },
        { "AddRow(const QVariantList& values)", {}, {},
            [](Walk& t, R) {
                t.a.AddRow(QVariantList { "last", "new", qint64(2) });
            } },
        { "AddRows(const QStringList& texts, const QVariantList& tags)", {}, {},
            [](Walk& t, R) {
                t.a.AddRows(QStringList { "n1", "n2" }, QVariantList { "t1", "t2" });
            } },
        { "AddRows(const QVariantList& rows, const QVariantList& tags)", {}, {},
            [](Walk& t, R) {
                t.a.AddRows(
                    QVariantList { QVariantList { "n1", "a" }, QVariantList { "n2", "b" } }, QVariantList());
            } },
        { "RemoveAllRows", {}, {}, [](Walk& t, R) { t.a.RemoveAllRows(); } },
        { "DeleteAllRows", {}, {}, [](Walk& t, R) { t.a.DeleteAllRows(); } },
        { "CollapseRowAt", folder },
        { "CollapseRow", folder },
        { "RowExpandedAt", folder },
        { "RowExpanded", folder },
        { "Expanded", folder },
        { "GroupSuppressShowHideText", group },
        { "UnhideAllRows", {}, [](Walk& t, R at) { t.a.RowHiddenAt(at.row, true); },
            [](Walk& t, R) { t.a.UnhideAllRows(); } },
        { "RowFontNameAt", {}, {}, [](Walk& t, R at) { t.a.RowFontNameAt(at.row, kFont); } },
        { "RowFont", {}, {}, [](Walk& t, R at) { t.a.RowFont(at.row, kFont); } },
        { "RowFontSizeAt", {}, {}, [](Walk& t, R at) { t.a.RowFontSizeAt(at.row, 16); } },
        { "RowFontSize", {}, {}, [](Walk& t, R at) { t.a.RowFontSize(at.row, 16); } },
        { "ScrollRowIntoView", { "r13", "Name" } },
        { "LockRows", {}, {}, [](Walk& t, R) { t.a.LockRows(t.a.LockedRowCount() + 1); } },
        { "LockFooterRows", {}, {}, [](Walk& t, R) { t.a.LockFooterRows(t.a.FooterRowCount() + 1); } },
        { "ListCount(int count)", {}, {}, [](Walk& t, R) { t.a.ListCount(t.a.RowCount() + 2); } },
        // Columns.
        { "AddColumn(const QString& heading, const QString& fieldName)", {}, {},
            [](Walk& t, R) { t.a.AddColumn(QStringLiteral("Added"), QString()); } },
        { "AddColumn(const QString& widthExpression, const QString& heading, const QString& fieldName)", {},
            {}, [](Walk& t, R) { t.a.AddColumn(QStringLiteral("50"), QStringLiteral("Added"), QString()); } },
        { "AddColumnAt", {}, {}, [](Walk& t, R) { t.a.AddColumnAt(1, QStringLiteral("Added")); } },
        { "InsertColumn", {}, {}, [](Walk& t, R) { t.a.InsertColumn(1, QStringLiteral("Added")); } },
        { "ColumnTypeAt", {}, {}, [](Walk& t, R at) { t.a.ColumnTypeAt(at.column, CellTypes::Progress); } },
        { "ColumnType", {}, {},
            [](Walk& t, R at) { t.a.ColumnType(at.column, qint64(CellTypes::Progress)); } },
        { "ColumnDateFormatAt", date },
        { "ColumnFormatStringAt", amount, {},
            [](Walk& t, R at) { t.a.ColumnFormatStringAt(at.column, "0.000"); } },
        { "ColumnFormatString", amount, {},
            [](Walk& t, R at) { t.a.ColumnFormatString(at.column, "0.000"); } },
        { "ColumnOptionListAt", kind },
        { "ColumnOptionList", kind },
        { "ColumnHasCheckAllCheckBoxAt", done },
        { "ColumnCheckAll", done },
        { "ColumnCheckAllStateAt", done,
            [](Walk& t, R at) { t.a.ColumnHasCheckAllCheckBoxAt(at.column, true); } },
        { "ColumnCheckAllState", done,
            [](Walk& t, R at) { t.a.ColumnHasCheckAllCheckBoxAt(at.column, true); } },
        { "PressHeader", amount },
        { "ColumnIndexes(const QString& value)", {}, {},
            [](Walk& t, R) {
                QStringList order = t.a.ColumnIndexes().split(QLatin1Char(','));
                std::reverse(order.begin(), order.end());
                t.a.ColumnIndexes(order.join(QLatin1Char(',')));
            } },
        { "LockColumns", {}, {}, [](Walk& t, R) { t.a.LockColumns(t.a.LockedColumnCount() + 1); } },
        // A sort column given before the window shows is sorted by as it opens: the sort follows it.
        { "Sort", amount, {},
            [](Walk& t, R at) {
                t.a.SortColumn(at.column);
                t.a.Sort();
            } },
        // The selection and the clipboard.
        { "SelectAll", {}, [](Walk& t, R) { t.a.RowSelectionType(Tabulon::RowSelectionTypes::Multiple); },
            [](Walk& t, R) { t.a.SelectAll(); } },
        { "ClearSelections", {}, [](Walk& t, R at) { t.a.Selected(at.row, true); },
            [](Walk& t, R) { t.a.ClearSelections(); } },
        { "Cut", {}, {},
            [](Walk& t, R at) {
                t.a.Selected(at.row, true);
                t.a.Cut();
            } },
        { "Paste", {}, {},
            [](Walk& t, R at) {
                QGuiApplication::clipboard()->setText(QStringLiteral("pasted\ttext"));
                t.a.FocusCell(at.row, at.column);
                t.a.Selected(at.row, true);
                t.a.Paste();
            } },
        { "LoadFromXML", {}, {},
            [](Walk& t, R) {
                t.a.LoadFromXML(t.table->toXML(QList<int> { 2 }, false, false, false, false), 3);
            } },
        { "EnableVibrantHeader", {}, {}, [](Walk& t, R) { t.a.EnableVibrantHeader(); } },
        // Properties.
        { "ColumnWidths", {}, {},
            [](Walk& t, R) { t.a.ColumnWidths(QStringLiteral("70,50,90,40,60,80,70")); } },
        { "FontName", {}, {}, [](Walk& t, R) { t.a.FontName(kFont); } },
        { "TextFont", {}, {}, [](Walk& t, R) { t.a.TextFont(kFont); } },
        { "HeadingFont", {}, {}, [](Walk& t, R) { t.a.HeadingFont(kFont); } },
        { "FontSize", {}, {}, [](Walk& t, R) { t.a.FontSize(16); } },
        { "HeadingFontSize", {}, {}, [](Walk& t, R) { t.a.HeadingFontSize(16); } },
        { "GroupHeadingFontSize", {}, {}, [](Walk& t, R) { t.a.GroupHeadingFontSize(16); } },
        { "Width", {}, {}, [](Walk& t, R) { t.a.Width(t.a.Width() - 30); } },
        { "Height", {}, {}, [](Walk& t, R) { t.a.Height(t.a.Height() - 30); } },
        { "Left", {}, {}, [](Walk& t, R) { t.a.Left(t.a.Left() + 20); } },
        { "Top", {}, {}, [](Walk& t, R) { t.a.Top(t.a.Top() + 20); } },
        { "NSVisualEffectMaterialHeader", {}, {},
            [](Walk& t, R) { t.a.NSVisualEffectMaterialHeader(Tabulon::NSVisualEffectMaterials::Sidebar); } },
        { "NSVisualEffectMaterial", {}, {},
            [](Walk& t, R) { t.a.NSVisualEffectMaterial(Tabulon::NSVisualEffectMaterials::Sidebar); } },
        { "NSVisualEffectMaterialWindow", {}, {},
            [](Walk& t, R) { t.a.NSVisualEffectMaterialWindow(Tabulon::NSVisualEffectMaterials::Sidebar); } },
    };
    return list;
}

// ---- Every writer walked

struct Writer {
    std::string name; // the test's: the kind, then the member
    Kind kind;
    std::function<void(Walk&)> prepare;
    std::function<void(Walk&)> write;
};

// Letters and digits of the kind and the member, its parameters by their names.
std::string testName(Kind kind, const QString& member)
{
    QString name = QString::fromLatin1(nameOf(kind)) + QLatin1Char('_') + bareName(member);
    if (member.contains(QLatin1Char('('))) {
        const QString inside = member.mid(member.indexOf(QLatin1Char('(')) + 1).chopped(1);
        for (const QString& parameter : inside.split(QLatin1Char(','), Qt::SkipEmptyParts))
            name += QLatin1Char('_')
                + parameter.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), Qt::SkipEmptyParts)
                      .last();
    }
    return name.toStdString();
}

Resolved resolve(Walk& t, const Target& at)
{
    return Resolved { t.row(QString::fromLatin1(at.tag)), t.column(at.heading) };
}

std::function<void(Walk&)> atTarget(const Target& at, const Write& write)
{
    if (!write)
        return nullptr;
    return [at, write](Walk& t) { write(t, resolve(t, at)); };
}

// What the walk makes of each line of the .def tables: walked (its writer), listed (the reason), or
// neither (nothing, and EveryMemberIsWalkedOrListed fails).
struct Verdict {
    std::optional<Writer> writer;
    QString listed;
};

Verdict judge(const Member& m)
{
    Verdict v;
    if (m.notDrawn)
        v.listed = QString::fromLatin1(m.notDrawn);
    for (const NotDrawn& group : notDrawn()) {
        for (const char* key : group.members) {
            if (names(key, m.name))
                v.listed = QString::fromLatin1(group.reason);
        }
    }
    const Override* over = nullptr;
    for (const Override& o : overrides()) {
        if (names(o.member, m.name))
            over = &o;
    }
    if (!v.listed.isEmpty())
        return v;
    const Target at = over ? over->at : Target {};
    const Write write = over && over->write ? over->write : m.derived;
    if (write) {
        const auto prepare = over ? over->prepare : nullptr;
        v.writer = Writer { testName(m.kind, m.name), m.kind, atTarget(at, prepare), atTarget(at, write) };
    }
    return v;
}

// The members Tabulon.h writes out that write the table: what the .def tables leave to it.
std::vector<Writer> writtenOut()
{
    const auto cell
        = [](const char* tag, const char* heading, std::function<void(Walk&, const Resolved&)> write) {
              return atTarget(Target { tag, heading }, std::move(write));
          };
    const auto record = [](Walk& t, const char* heading) {
        std::shared_ptr<TarvoTabulon::ListColumn> column = t.a.ColumnAttributesAt(t.column("Name"))->Clone();
        column->Heading = QString::fromLatin1(heading);
        column->WidthExpression = QStringLiteral("120");
        return column;
    };
    using R = const Resolved&;
    return {
        { "cell_CellTextAt", Kind::Cell, {},
            cell("r4", "Name",
                [](Walk& t, R at) { t.a.CellTextAt(at.row, at.column, QStringLiteral("typed in code")); }) },
        { "cell_Cell", Kind::Cell, {},
            cell("r4", "Name",
                [](Walk& t, R at) { t.a.Cell(at.row, at.column, QStringLiteral("a cell in code")); }) },
        { "cell_CellValueAtAssign", Kind::Cell, {},
            cell("r4", "Amount", [](Walk& t, R at) { t.a.CellValueAtAssign(at.row, at.column, 99999); }) },
        { "cell_CellCheckBoxStateAt", Kind::Cell, {},
            cell("r4", "Done",
                [](Walk& t, R at) {
                    t.a.CellCheckBoxStateAt(at.row, at.column, Tabulon::CheckboxStates::Mixed);
                }) },
        { "cell_CellState", Kind::Cell, {},
            cell("r4", "Done", [](Walk& t, R at) { t.a.CellState(at.row, at.column, 2); }) },
        { "cell_CellHeightAt", Kind::Cell, {},
            cell("r4", "Name", [](Walk& t, R at) { t.a.CellHeightAt(at.row, at.column, false, 44); }) },
        { "cell_CellHeight", Kind::Cell, {},
            cell("r4", "Name", [](Walk& t, R at) { t.a.CellHeight(at.row, at.column, false, 44); }) },
        { "row_GroupHasShowHideTextAt", Kind::Row, {},
            cell("r8", "Name", [](Walk& t, R at) { t.a.GroupHasShowHideTextAt(at.row, false); }) },
        { "row_List", Kind::Row, {},
            cell("r4", "Name", [](Walk& t, R at) { t.a.List(at.row, QStringLiteral("listed")); }) },
        { "column_HeaderAt", Kind::Column, {},
            cell("r4", "Name", [](Walk& t, R at) { t.a.HeaderAt(at.column, QStringLiteral("Renamed")); }) },
        { "column_Heading", Kind::Column, {},
            cell("r4", "Name", [](Walk& t, R at) { t.a.Heading(at.column, QStringLiteral("Renamed")); }) },
        { "column_ColumnHiddenAt", Kind::Column, {},
            cell("r4", "Kind", [](Walk& t, R at) { t.a.ColumnHiddenAt(at.column, true); }) },
        { "column_ColumnHidden", Kind::Column, {},
            cell("r4", "Kind", [](Walk& t, R at) { t.a.ColumnHidden(at.column, true); }) },
        { "column_AddColumn_column_index", Kind::Column, {},
            [record](Walk& t) { t.a.AddColumn(record(t, "Copied"), 2); } },
        { "column_ColumnAttributesAt", Kind::Column, {},
            [record](Walk& t) { t.a.ColumnAttributesAt(t.column("Name"), record(t, "Assigned")); } },
        { "column_Column", Kind::Column, {},
            [record](Walk& t) { t.a.Column(t.column("Name"), record(t, "Assigned")); } },
        { "operation_AddGroup", Kind::Operation, {},
            [](Walk& t) { t.a.AddGroup(QStringLiteral("Group"), true, QVariant(), false); } },
        { "operation_AddExpandableRow", Kind::Operation, {},
            [](Walk& t) { t.a.AddExpandableRow(QStringLiteral("folder")); } },
        { "operation_AddFolder", Kind::Operation, {},
            [](Walk& t) { t.a.AddFolder(QStringLiteral("folder")); } },
        { "operation_AddChildRow_texts", Kind::Operation, {},
            [](Walk& t) { t.a.AddChildRow(t.row(QStringLiteral("r6")), QStringLiteral("child")); } },
        { "operation_AddRow_empty", Kind::Operation, {}, [](Walk& t) { t.a.AddRow(); } },
        { "operation_AddRow_variadic", Kind::Operation, {},
            [](Walk& t) { t.a.AddRow(QStringLiteral("x"), QStringLiteral("y"), qint64(1)); } },
        { "operation_DataSource", Kind::Operation, {}, [](Walk& t) { t.a.DataSource(nullptr); } },
    };
}

// The table's own setters, called as a host calls them on the table.
std::vector<Writer> onTheTable()
{
    using R = const Resolved&;
    const auto cell
        = [](const char* tag, const char* heading, std::function<void(Walk&, const Resolved&)> write) {
              return atTarget(Target { tag, heading }, std::move(write));
          };
    const auto borderBottom = [](Walk& t, R at) {
        t.table->CellBorderBottom(at.row, at.column, Tabulon::BorderStyles::ThickSolid);
    };
    return {
        { "table_CellCheck", Kind::Table, {},
            cell("r4", "Done",
                [](Walk& t, R at) {
                    t.table->CellCheck(at.row, at.column, !t.table->CellCheck(at.row, at.column));
                }) },
        { "table_CellState", Kind::Table, {},
            cell("r4", "Done",
                [](Walk& t, R at) {
                    t.table->CellState(at.row, at.column, Tabulon::CheckboxStates::Mixed);
                }) },
        { "table_CellBorderBottom", Kind::Table, {}, cell("r4", "Name", borderBottom) },
        { "table_CellBorderColorBottomAssign", Kind::Table, cell("r4", "Name", borderBottom),
            cell("r4", "Name",
                [](Walk& t, R at) {
                    t.table->CellBorderColorBottomAssign(at.row, at.column, Color(0x00C03000u));
                }) },
        { "table_CellType", Kind::Table, {},
            cell("r4", "Name",
                [](Walk& t, R at) { t.table->CellType(at.row, at.column, CellTypes::CheckBox); }) },
        { "table_CellPicture", Kind::Table, {},
            cell(
                "r4", "Name", [](Walk& t, R at) { t.table->CellPicture(at.row, at.column, newPicture()); }) },
        { "table_CellOptionList", Kind::Table, {},
            cell("r4", "Kind",
                [](Walk& t, R at) {
                    t.table->CellOptionList(
                        at.row, at.column, std::make_shared<OptionList>(1, QStringList { "one", "two" }));
                }) },
        { "table_CellCueText", Kind::Table, {},
            cell("r5", "Name",
                [](Walk& t, R at) { t.table->CellCueText(at.row, at.column, QStringLiteral("cue")); }) },
        { "table_CellFormatString", Kind::Table, {},
            cell("r4", "Amount",
                [](Walk& t, R at) {
                    t.table->CellFormatString(at.row, at.column, QStringLiteral("0.000"));
                }) },
        { "table_ColumnSpan", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->ColumnSpan(at.row, at.column, 2); }) },
        { "table_RowSpan", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->RowSpan(at.row, at.column, 2); }) },
        { "table_CellHeight", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->CellHeight(at.row, at.column, 44); }) },
        { "table_RowDepth", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->RowDepth(at.row, 1); }) },
        { "table_isGroup", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->isGroup(at.row, true); }) },
        { "table_isFolder", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->isFolder(at.row, true); }) },
        { "table_RowHeight", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->RowHeight(at.row, 36); }) },
        { "table_RowHiddenAssign", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->RowHiddenAssign(at.row, true); }) },
        { "table_CellValueAssign", Kind::Table, {},
            cell("r4", "Name",
                [](Walk& t, R at) {
                    t.table->CellValueAssign(at.row, at.column, QStringLiteral("on the table"));
                }) },
        { "table_CellBackgroundColor", Kind::Table, {},
            cell("r4", "Name",
                [](Walk& t, R at) { t.table->CellBackgroundColor(at.row, at.column, Color(0x00C03000u)); }) },
        { "table_RowBold", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->RowBold(at.row, true); }) },
        { "table_Selected", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->Selected(at.row, true); }) },
        { "table_SortByColumn", Kind::Table, {},
            cell("r4", "Amount", [](Walk& t, R at) { t.table->SortByColumn(at.column, false); }) },
        { "table_MoveColumn", Kind::Table, {}, [](Walk& t) { t.table->MoveColumn(1, 4); } },
        { "table_ColumnHeading", Kind::Table, {},
            cell("r4", "Name",
                [](Walk& t, R at) { t.table->ColumnHeading(at.column, QStringLiteral("Renamed")); }) },
        { "table_ColumnCount", Kind::Table, {},
            [](Walk& t) { t.table->ColumnCount(t.table->ColumnCount() + 2); } },
        { "table_SwapRows", Kind::Table, {}, [](Walk& t) { t.table->SwapRows(2, 4); } },
        { "table_RemoveRow", Kind::Table, {},
            cell("r4", "Name", [](Walk& t, R at) { t.table->RemoveRow(at.row); }) },
        { "table_AddRow", Kind::Table, {},
            [](Walk& t) {
                t.table->AddRow(QStringList { "on", "the table" });
            } },
        { "table_InsertRows", Kind::Table, {},
            [](Walk& t) {
                t.table->InsertRows(3, QStringList { "n1", "n2" }, QVariantList());
            } },
        { "table_DeleteAllRows", Kind::Table, {}, [](Walk& t) { t.table->DeleteAllRows(); } },
        { "table_DefaultRowHeight", Kind::Table, {}, [](Walk& t) { t.table->DefaultRowHeight(26); } },
    };
}

// The table's public fields written by the host, each told field and every mutator of RowIDs: the list
// beside their declaration (tbDataSource::kToldFields, TableRowIDs::kMutators) names what must be here.
std::vector<Writer> tableFields()
{
    const auto ids = [](Walk& t) { return t.table->RowIDs.ids(); };
    const auto place = [](Walk& t, const char* tag) { return t.row(QString::fromLatin1(tag)); };
    return {
        { "field_LockedRowCount", Kind::Table, {}, [](Walk& t) { t.table->LockedRowCount = 2; } },
        { "field_FooterRowCount", Kind::Table, {}, [](Walk& t) { t.table->FooterRowCount = 2; } },
        { "field_FocusedCell", Kind::Table, {},
            [place](Walk& t) {
                t.table->FocusedCell
                    = Pair { t.table->RowID(place(t, "r4")), t.table->Column(t.column("Name"))->ID };
            } },
        // Two rows swapped in place.
        { "field_RowIDs_set", Kind::Table, {},
            [place](Walk& t) {
                const int a = place(t, "r2"), b = place(t, "r4");
                const quint32 first = t.table->RowIDs[a];
                t.table->RowIDs.set(a, t.table->RowIDs[b]);
                t.table->RowIDs.set(b, first);
            } },
        // A row taken out and put back at the end.
        { "field_RowIDs_append", Kind::Table, {},
            [place](Walk& t) {
                const int r = place(t, "r3");
                const quint32 id = t.table->RowIDs[r];
                t.table->RowIDs.remove(r);
                t.table->RowIDs.append(id);
            } },
        { "field_RowIDs_insert", Kind::Table, {},
            [place](Walk& t) {
                const int r = place(t, "r10");
                const quint32 id = t.table->RowIDs[r];
                t.table->RowIDs.remove(r);
                t.table->RowIDs.insert(1, id);
            } },
        { "field_RowIDs_remove", Kind::Table, {}, [place](Walk& t) { t.table->RowIDs.remove(place(t, "r3")); } },
        { "field_RowIDs_removePositions", Kind::Table, {},
            [place](Walk& t) {
                t.table->RowIDs.removePositions({ place(t, "r1"), place(t, "r4") });
            } },
        { "field_RowIDs_resize", Kind::Table, {},
            [](Walk& t) { t.table->RowIDs.resize(t.table->RowIDs.size() - 2); } },
        { "field_RowIDs_clear", Kind::Table, {}, [](Walk& t) { t.table->RowIDs.clear(); } },
        // Two rows swapped, one taken out.
        { "field_RowIDs_assign", Kind::Table, {},
            [ids, place](Walk& t) {
                std::vector<quint32> order = ids(t);
                std::swap(order[std::size_t(place(t, "r2"))], order[std::size_t(place(t, "r9"))]);
                order.erase(order.begin() + place(t, "r1"));
                t.table->RowIDs.assign(std::move(order));
            } },
        { "field_RowIDs_operator=", Kind::Table, {},
            [ids](Walk& t) {
                std::vector<quint32> order = ids(t);
                std::reverse(order.begin(), order.end());
                RowIDList list;
                list.assign(std::move(order));
                t.table->RowIDs = list;
            } },
    };
}

// The fields of the table's column objects, each written by the host on the column itself (the list beside
// their declaration, ListColumn::kToldFields, names what must be here), and the colours' setters.
std::vector<Writer> columnFields()
{
    using E = TarvoTabulon::TabulonEnumerations;
    using Column = TarvoTabulon::ListColumn;
    const auto on = [](const char* heading, std::function<void(Column&)> write) {
        return [heading, write](Walk& t) { write(*t.table->Column(t.column(heading))); };
    };
    const auto field = [on](const char* name, const char* heading, std::function<void(Column&)> write) {
        return Writer { std::string("columnfield_") + name, Kind::Table, {}, on(heading, std::move(write)) };
    };
    return {
        field("Alignment", "Name", [](Column& c) { c.Alignment = E::Alignments::Right; }),
        field("AlignmentOffset", "Amount",
            [](Column& c) {
                c.Alignment = E::Alignments::Right;
                c.AlignmentOffset = 12;
            }),
        field("AutoExpandWidth", "Note", [](Column& c) { c.AutoExpandWidth = true; }),
        field("CheckAllCheckBoxState", "Done",
            [](Column& c) {
                c.HasCheckAllCheckBox = true;
                c.CheckAllCheckBoxState = E::CheckboxStates::Checked;
            }),
        field("CueText", "Name", [](Column& c) { c.CueText = QStringLiteral("a cue"); }),
        field("DateFormat", "Date", [](Column& c) { c.DateFormat = E::DateFormatStyles::SQLDate; }),
        field("DefaultColumnSpan", "#", [](Column& c) { c.DefaultColumnSpan = 2; }),
        field("FontSize", "Name", [](Column& c) { c.FontSize = 17; }),
        field("FormatString", "Amount", [](Column& c) { c.FormatString = QStringLiteral("0.000"); }),
        field("HasCheckAllCheckBox", "Done", [](Column& c) { c.HasCheckAllCheckBox = true; }),
        field("Heading", "Name", [](Column& c) { c.Heading = QStringLiteral("Named otherwise"); }),
        field("HeadingAlignment", "Name", [](Column& c) { c.HeadingAlignment = E::Alignments::Right; }),
        field("HeadingFontSize", "Name", [](Column& c) { c.HeadingFontSize = 19; }),
        field("HeadingTextBold", "Name", [](Column& c) { c.HeadingTextBold = true; }),
        field("HeadingTextFont", "Name", [](Column& c) { c.HeadingTextFont = kFont; }),
        field("HeadingTextItalic", "Name", [](Column& c) { c.HeadingTextItalic = true; }),
        field("HeadingTextWrapMode", "Name",
            [](Column& c) {
                c.Heading = QStringLiteral("A heading of many words that wraps");
                c.HeadingTextWrapMode = E::TextWrapModes::Wrap;
            }),
        field("HeadingType", "Name", [](Column& c) { c.HeadingType = E::SortTypes::NotSortable; }),
        field("HeadingVerticalAlignment", "Name",
            [](Column& c) { c.HeadingVerticalAlignment = E::Alignments::Bottom; }),
        field("Hidden", "Amount", [](Column& c) { c.Hidden = true; }),
        field("MaxWidthExpression", "Note", [](Column& c) { c.MaxWidthExpression = QStringLiteral("30"); }),
        field("MinWidthExpression", "Name", [](Column& c) { c.MinWidthExpression = QStringLiteral("130"); }),
        field("SortDirection", "Name", [](Column& c) { c.SortDirection = E::SortDirections::Ascending; }),
        field("TextBold", "Name", [](Column& c) { c.TextBold = true; }),
        field("TextFont", "Name", [](Column& c) { c.TextFont = kFont; }),
        field("TextItalic", "Name", [](Column& c) { c.TextItalic = true; }),
        field("TextWrapMode", "Name", [](Column& c) { c.TextWrapMode = E::TextWrapModes::Wrap; }),
        field("Type", "Amount", [](Column& c) { c.Type = E::CellTypes::CheckBox; }),
        field("VerticalAlignment", "Name", [](Column& c) { c.VerticalAlignment = E::Alignments::Top; }),
        field("WidthExpression", "Name", [](Column& c) { c.WidthExpression = QStringLiteral("120"); }),
        field("BGColor", "Name", [](Column& c) { c.BGColor(Color(0x00E0F0D0u)); }),
        field("HeadingBGColor", "Name", [](Column& c) { c.HeadingBGColor(Color(0x00D0E0F0u)); }),
        field("HeadingTextColor", "Name", [](Column& c) { c.HeadingTextColor(Color(0x00A02020u)); }),
        field("TextColor", "Name", [](Column& c) { c.TextColor(Color(0x002020A0u)); }),
    };
}

// The gestures, made in A with the mouse and the keys.
std::vector<Writer> gestures()
{
    return {
        { "gesture_column_edge_dragged", Kind::Gesture, {},
            [](Walk& t) {
                const QPoint edge = t.onHeading(t.column("Name"), true);
                t.drag(edge, edge + QPoint(40, 0));
            } },
        { "gesture_row_lifted_and_dropped", Kind::Gesture, {},
            [](Walk& t) {
                const int row = t.row(QStringLiteral("r4"));
                t.click(t.a, row, t.column("#"));
                const QPoint from = t.at(t.a, row, t.column("#"));
                t.drag(from, from + QPoint(0, 3 * 20));
            } },
        { "gesture_heading_dragged", Kind::Gesture, {},
            [](Walk& t) {
                const QPoint heading = t.onHeading(t.column("Name"), false);
                t.drag(heading, heading + QPoint(120, 0));
            } },
        { "gesture_edit_typed_and_ended_with_Return", Kind::Gesture, {},
            [](Walk& t) {
                // A press that closes B's date chooser opens nothing: the user clicks again.
                for (int i = 0; i < 2 && !t.a.editingCell(); ++i)
                    t.click(t.a, t.row(QStringLiteral("r4")), t.column("Name"));
                t.type(t.a, QStringLiteral("ab"));
                if (QWidget* focus = QApplication::focusWidget())
                    QTest::keyClick(focus, Qt::Key_Return);
            } },
    };
}

const std::vector<Writer>& writers()
{
    static const std::vector<Writer> all = [] {
        std::vector<Writer> list { { "nothing_written", Kind::Nothing, {}, [](Walk&) {} } };
        for (const Member& m : DefLines::members()) {
            if (const Verdict v = judge(m); v.writer)
                list.push_back(*v.writer);
        }
        for (auto more : { writtenOut(), onTheTable(), tableFields(), columnFields(), gestures() })
            list.insert(list.end(), more.begin(), more.end());
        return list;
    }();
    return all;
}

// ---- The cases: writers paired with states

struct Case {
    const Writer* writer;
    State state;
    double zoom = 1;
};

std::string caseName(const Case& c)
{
    std::string name = c.writer->name + "_in_" + nameOf(c.state);
    std::replace(name.begin(), name.end(), '=', 'A');
    if (c.state == State::ScrolledZoomed)
        name += "_" + std::to_string(int(c.zoom * 100));
    return name;
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << caseName(c);
}

// A number of the writer's name alone (FNV-1a), so that a writer keeps its states whatever is added.
quint32 numberOfName(const std::string& name)
{
    quint32 h = 2166136261u;
    for (const char c : name)
        h = (h ^ quint8(c)) * 16777619u;
    return h;
}

// Every state for nothing written and for the gestures (but a drag held in A, which a gesture would let go:
// there A's drop, a gesture, ends every case). Each other writer in two states its name's number picks, and
// at a zoom it picks where one is scrolled and zoomed; a state that no writer of a kind reached so goes to
// the kind's writers in turn.
std::vector<Case> walkCases()
{
    std::vector<Case> cases;
    const auto add = [&](const Writer& w, int state) {
        Case c { &w, State(state) };
        if (c.state == State::ScrolledZoomed)
            c.zoom = kZooms[numberOfName(w.name) / kStates / kStates % std::size(kZooms)];
        cases.push_back(c);
    };
    for (int k = int(Kind::Nothing); k <= int(Kind::Gesture); ++k) {
        std::vector<const Writer*> ofKind;
        for (const Writer& w : writers()) {
            if (int(w.kind) == k)
                ofKind.push_back(&w);
        }
        if (k == int(Kind::Nothing) || k == int(Kind::Gesture)) {
            for (const Writer* w : ofKind) {
                for (int s = 0; s < kStates; ++s) {
                    if (k == int(Kind::Nothing) || State(s) != State::RowDragInA)
                        add(*w, s);
                }
            }
            continue;
        }
        std::set<int> reached;
        for (const Writer* w : ofKind) {
            const quint32 n = numberOfName(w->name);
            const int first = int(n % kStates);
            const int second = (first + 1 + int(n / kStates % (kStates - 1))) % kStates;
            for (const int s : { first, second }) {
                add(*w, s);
                reached.insert(s);
            }
        }
        for (int s = 0, next = 0; s < kStates && !ofKind.empty(); ++s) {
            if (!reached.count(s))
                add(*ofKind[std::size_t(next++) % ofKind.size()], s);
        }
    }
    return cases;
}

// ---- The cases known to fail, skipped: each with what differs at the change's frame (device pixels at a
// ratio of 1; "fresh": a fresh grid's pixels, outside an editor or container open in B; "own repaint": B's
// whole repaint; the scroll range B vs the fresh grid; the probes whose cell differs) and what B most likely
// kept. TABULON_WALK_KNOWN_FAILING=1 runs them all the same.
const std::map<std::string, const char*>& knownFailing()
{
    static const std::map<std::string, const char*> list {};
    return list;
}

// Every line of the .def tables is walked or listed with a reason, and the tables of overrides and
// reasons name members that exist.
TEST(TabulonSharedTableWalkMembers, EveryMemberIsWalkedOrListed)
{
    const std::vector<Member> members = DefLines::members();
    QStringList neither, both;
    std::set<std::string> testNames;
    for (const Member& m : members) {
        const Verdict v = judge(m);
        if (!v.writer && v.listed.isEmpty())
            neither << m.name
                    + (m.type.isEmpty() ? QString()
                                        : QStringLiteral(" (no value derived for ") + m.type + u')');
        if (!v.listed.isEmpty()) {
            for (const Override& o : overrides()) {
                if (sharedtablewalk::names(o.member, m.name))
                    both << m.name;
            }
        }
    }
    for (const Writer& w : writers())
        EXPECT_TRUE(testNames.insert(w.name).second) << "two writers named " << w.name;
    const auto named = [&](const char* key) {
        return std::any_of(members.begin(), members.end(),
            [&](const Member& m) { return sharedtablewalk::names(key, m.name); });
    };
    QStringList unknown;
    for (const NotDrawn& group : notDrawn()) {
        for (const char* key : group.members) {
            if (!named(key))
                unknown << QString::fromLatin1(key);
        }
    }
    for (const Override& o : overrides()) {
        if (!named(o.member))
            unknown << QString::fromLatin1(o.member);
    }
    EXPECT_TRUE(neither.isEmpty()) << "neither walked nor listed as drawing nothing: "
                                   << neither.join(", ").toStdString();
    EXPECT_TRUE(both.isEmpty()) << "listed as drawing nothing, yet overridden: "
                                << both.join(", ").toStdString();
    EXPECT_TRUE(unknown.isEmpty()) << "named in the lists, but no member of the .def tables: "
                                   << unknown.join(", ").toStdString();
    std::set<std::string> cases;
    for (const Case& c : walkCases())
        cases.insert(caseName(c));
    for (const auto& [name, reason] : knownFailing())
        EXPECT_TRUE(cases.count(name)) << "known to fail, but no case: " << name;
}

// Each field the table tells of is written by a writer of the walk, each RowIDs mutator too, and each
// other public field is listed beside the declaration with the reason it draws nothing.
TEST(TabulonSharedTableWalkMembers, EveryTableFieldIsWalkedOrListed)
{
    std::set<std::string> names;
    for (const Writer& w : writers())
        names.insert(w.name);
    for (const char* field : tbDataSource::kToldFields) {
        const std::string prefix = std::string("field_") + field;
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
            [&](const std::string& n) { return n == prefix || n.rfind(prefix + "_", 0) == 0; }))
            << "a told field no writer writes: " << field;
    }
    for (const char* mutator : TableRowIDs::kMutators)
        EXPECT_TRUE(names.count(std::string("field_RowIDs_") + mutator)) << "RowIDs." << mutator << " is not walked";
    for (const auto& [field, reason] : tbDataSource::kFieldsDrawingNothing)
        EXPECT_TRUE(reason && *reason) << field << " is listed without a reason";
    for (const char* field : TarvoTabulon::ListColumn::kToldFields)
        EXPECT_TRUE(names.count(std::string("columnfield_") + field)) << "the column's " << field << " is not walked";
    for (const auto& [field, reason] : TarvoTabulon::ListColumn::kFieldsDrawingNothing)
        EXPECT_TRUE(reason && *reason) << "the column's " << field << " is listed without a reason";
}

// The public fields as their declarations stand in the headers: the table's block of public fields and the
// column's public fields (a type, a name, an initial value).
std::vector<std::string> declaredFields(const char* header, const QString& from, const QString& to)
{
    QFile file(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("../../src/%1").arg(QLatin1String(header))));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no header " << header;
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype begin = text.indexOf(from);
    const qsizetype end = text.indexOf(to, begin);
    EXPECT_TRUE(begin >= 0 && end > begin) << "no block of fields in " << header;
    static const QRegularExpression declaration(
        QStringLiteral(R"(^    (?!static|using|friend|return)[A-Za-z_][\w:<>, ]*[\w>] (\w+)( \{[^}]*\}| = [^;]*)?;$)"),
        QRegularExpression::MultilineOption);
    std::vector<std::string> names;
    for (auto m = declaration.globalMatch(text.mid(begin, end - begin)); m.hasNext();)
        names.push_back(m.next().captured(1).toStdString());
    return names;
}

// A field declared is told (and walked above) or listed with the reason it draws nothing.
TEST(TabulonSharedTableWalkMembers, EveryDeclaredFieldIsListed)
{
    using Column = TarvoTabulon::ListColumn;
    const auto listed = [](const auto& told, const auto& nothing, const std::string& name) {
        return std::any_of(std::begin(told), std::end(told), [&](const char* f) { return name == f; })
            || std::any_of(std::begin(nothing), std::end(nothing), [&](const auto& f) { return name == f.first; });
    };
    const std::vector<std::string> table = declaredFields(
        "datasource/DataSource.h", QStringLiteral("---- Public fields"), QStringLiteral("The columns in display order"));
    EXPECT_GE(table.size(), std::size(tbDataSource::kToldFields));
    for (const std::string& name : table)
        EXPECT_TRUE(listed(tbDataSource::kToldFields, tbDataSource::kFieldsDrawingNothing, name))
            << "the table's field " << name << " is neither told nor listed";
    const std::vector<std::string> column
        = declaredFields("foundation/ListColumn.h", QStringLiteral("void fieldWritten();"), QStringLiteral("private:"));
    EXPECT_GE(column.size(), std::size(Column::kToldFields));
    for (const std::string& name : column)
        EXPECT_TRUE(listed(Column::kToldFields, Column::kFieldsDrawingNothing, name))
            << "the column's field " << name << " is neither told nor listed";
}

// A field written by the host, then at once a click on a cell of B and typing: the value lands in the row
// B shows there (the row that stands at that place of the table now), and B equals a fresh grid.
class TabulonSharedTableFieldClick : public ::testing::TestWithParam<const Writer*> { };

TEST_P(TabulonSharedTableFieldClick, TheValueLandsInTheRowShown)
{
    const Writer& writer = *GetParam();
    Walk t(State::Nothing, 1, writer.prepare);
    writer.write(t);
    t.w.pass(20);
    EXPECT_EQ(differences(t), "") << "at the change's frame";
    // The place of a row still in the table: the row B shows there is the one the table holds there now.
    int place = -1;
    for (const int r : { 3, 5, 2, 4, 7, 9, 10, 11, 12 }) {
        const int at = t.row(QStringLiteral("r%1").arg(r));
        if (place < 0 && at >= 2 && at <= 6)
            place = at;
    }
    if (place < 0)
        return;
    const QString tag = t.table->RowTag(place).toString();
    QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, t.at(t.b, place, t.column("Name")));
    t.w.pass(50);
    t.type(t.b, QStringLiteral("zz"));
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Return);
    t.settle();
    const int now = rowTagged(t.a, tag);
    ASSERT_GE(now, 0) << "the row " << tag.toStdString() << " has gone";
    EXPECT_TRUE(t.table->CellValue(now, t.column("Name"), QVariant()).toString().endsWith(QStringLiteral("zz")))
        << "the value typed over " << tag.toStdString() << " is not in it";
    EXPECT_EQ(differences(t), "") << "after the edit";
}

// Where a fresh grid set up as B shows the cell, in the window, as though it stood in B's place.
QPoint freshAt(Walk& t, int row, int column)
{
    Tabulon fresh(&t.w.window);
    fresh.setGeometry(t.b.geometry());
    setUpLook(fresh);
    fresh.DataSource(t.table);
    fresh.show();
    processEventsUntil([&] { return fresh.isOpen; });
    const Rect cell = fresh.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
    return fresh.mapTo(&t.w.window, QPoint(int(cell.Left()) + 20, int(cell.Top() + cell.Height() / 2)));
}

// The host hides a column on the table's column object, and at once the user clicks a cell of B where it
// shows the editable column and types: the value lands in that column, and B shows the column gone.
TEST(TabulonSharedTableColumnField, AValueTypedAfterAColumnIsHiddenLandsInTheColumnShown)
{
    Walk t(State::Nothing, 1, {});
    const int row = t.row(QStringLiteral("r4"));
    const int name = t.column("Name");
    t.table->Column(t.column("#"))->Hidden = true;
    const QPoint at = freshAt(t, row, name);
    QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    t.type(t.b, QStringLiteral("zz"));
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Return);
    t.settle();
    EXPECT_TRUE(t.table->CellValue(row, name, QVariant()).toString().endsWith(QStringLiteral("zz")))
        << "the value is not in the column shown";
    EXPECT_EQ(t.table->CellValue(row, t.column("#"), QVariant()).toString(), QStringLiteral("# 4"));
    EXPECT_EQ(differences(t), "");
}

std::vector<const Writer*> fieldWriters()
{
    std::vector<const Writer*> list;
    for (const Writer& w : writers()) {
        if (w.name.rfind("field_", 0) == 0 && w.name != "field_RowIDs_clear")
            list.push_back(&w);
    }
    return list;
}

INSTANTIATE_TEST_SUITE_P(Cases, TabulonSharedTableFieldClick, ::testing::ValuesIn(fieldWriters()),
    [](const ::testing::TestParamInfo<const Writer*>& info) {
        std::string name = info.param->name;
        std::replace(name.begin(), name.end(), '=', 'A');
        return name;
    });

class TabulonSharedTableWalk : public ::testing::TestWithParam<Case> { };

// The change, then B against a fresh grid and its own repaint: at the change's frame, and once the loop has
// turned with no input; where A held a row drag, again after A drops it.
TEST_P(TabulonSharedTableWalk, TheSecondGridShowsWhatAFreshGridShows)
{
    const Case& c = GetParam();
    if (const auto known = knownFailing().find(caseName(c));
        known != knownFailing().end() && !qEnvironmentVariableIsSet("TABULON_WALK_KNOWN_FAILING"))
        GTEST_SKIP() << "known to fail: " << known->second;
    Walk t(c.state, c.zoom, c.writer->prepare);
    c.writer->write(t);
    t.w.pass(20);
    EXPECT_EQ(differences(t), "") << "at the change's frame";
    t.settle();
    EXPECT_EQ(differences(t), "") << "once the loop has turned";
    if (t.heldAt) {
        t.letGo();
        t.w.pass(20);
        EXPECT_EQ(differences(t), "") << "at the frame of A's drop";
        t.settle();
        EXPECT_EQ(differences(t), "") << "once the loop has turned after A's drop";
    }
    if (HasFailure()) {
        const std::string left = differencesOnceDropped(t);
        ADD_FAILURE() << "B drawn whole once it dropped what it keeps of the table: "
                      << (left.empty() ? std::string("as the fresh grid") : left);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases,
    TabulonSharedTableWalk,
    ::testing::ValuesIn(walkCases()),
    [](const ::testing::TestParamInfo<Case>& info) { return caseName(info.param); });

} // namespace sharedtablewalk
