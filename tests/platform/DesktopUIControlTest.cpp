#include "DesktopCanvas.h"
#include "DesktopGroupBox.h"
#include "DesktopLabel.h"
#include "DesktopMenuBar.h"
#include "DesktopMenuItem.h"
#include "DesktopTabPanel.h"
#include "DesktopTextField.h"
#include "DesktopWindow.h"
#include "Graphics.h"
#include "Input.h"
#include "Picture.h"
#include "System.h"
#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
void send(QWidget& w, QEvent& e)
{
    QApplication::sendEvent(&w, &e);
}

void mouse(QWidget& w, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    send(w, e);
}
void press(QWidget& w, int x, int y, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, x, y, b, b);
}
void drag(QWidget& w, int x, int y)
{
    mouse(w, QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
}
void hover(QWidget& w, int x, int y)
{
    mouse(w, QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
}
void release(QWidget& w, int x, int y, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonRelease, x, y, b, Qt::NoButton);
}
void doubleClick(QWidget& w, int x, int y)
{
    mouse(w, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton);
}

QString at(int x, int y)
{
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

// Logs the mouse and menu events of a control.
void recordMouse(DesktopUIControl& c, QStringList& log, bool claim)
{
    c.MouseDown = [&log, claim](int x, int y) {
        log << QStringLiteral("down ") + at(x, y);
        return claim;
    };
    c.MouseDrag = [&log](int x, int y) { log << QStringLiteral("drag ") + at(x, y); };
    c.MouseUp = [&log](int x, int y) { log << QStringLiteral("up ") + at(x, y); };
    c.MouseMove = [&log](int x, int y) { log << QStringLiteral("move ") + at(x, y); };
    c.DoublePressed = [&log](int x, int y) { log << QStringLiteral("double ") + at(x, y); };
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        canvas = new DesktopCanvas(&window);
        canvas->setGeometry(10, 20, 100, 50);
        window.show();
    }
    DesktopWindow window;
    QPointer<DesktopCanvas> canvas;
    QStringList log;
};
} // namespace

TEST(KeyStringTest, TheFrameworksKeyTable)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString expected;
    } cases[] = {
        { Qt::Key_Home, {}, {}, QString(QChar(1)) },
        { Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), QString(QChar(3)) },
        { Qt::Key_End, {}, {}, QString(QChar(4)) },
        { Qt::Key_Backspace, {}, QStringLiteral("\b"), QString(QChar(8)) },
        { Qt::Key_Tab, {}, QStringLiteral("\t"), QString(QChar(9)) },
        { Qt::Key_Backtab, Qt::ShiftModifier, {}, QString(QChar(9)) },
        { Qt::Key_PageUp, {}, {}, QString(QChar(11)) },
        { Qt::Key_PageDown, {}, {}, QString(QChar(12)) },
        { Qt::Key_Return, {}, QStringLiteral("\r"), QString(QChar(13)) },
        { Qt::Key_Escape, {}, QStringLiteral("\x1b"), QString(QChar(27)) },
        { Qt::Key_Left, {}, {}, QString(QChar(28)) },
        { Qt::Key_Right, {}, {}, QString(QChar(29)) },
        { Qt::Key_Up, {}, {}, QString(QChar(30)) },
        { Qt::Key_Down, {}, {}, QString(QChar(31)) },
        { Qt::Key_Delete, {}, QStringLiteral("\x7f"), QString(QChar(127)) },
        { Qt::Key_A, {}, QStringLiteral("a"), QStringLiteral("a") },
        { Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), QStringLiteral("A") },
        { Qt::Key_E, {}, QStringLiteral("é"), QStringLiteral("é") },
        { Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), QStringLiteral("c") },
        { Qt::Key_5, Qt::ControlModifier, {}, QStringLiteral("5") },
        { Qt::Key_Shift, Qt::ShiftModifier, {}, QString() },
        { Qt::Key_F1, {}, {}, QString() },
    };
    for (const Case& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(DesktopUIControl::keyString(e), c.expected) << "key " << c.key;
    }
}

TEST(ControlLifecycleTest, OpeningAndClosingOnceEachInnerControlsOpenFirst)
{
    QStringList log;
    auto* window = new DesktopWindow;
    auto* container = new DesktopContainer(window);
    auto* inner = new DesktopCanvas(container);
    auto* hidden = new DesktopCanvas(window);
    hidden->Visible(false);
    auto name = [&log](QString n, DesktopUIControl* c) {
        c->Opening = [&log, n] { log << QStringLiteral("open ") + n; };
        c->Closing = [&log, n] { log << QStringLiteral("close ") + n; };
    };
    name(QStringLiteral("window"), window);
    name(QStringLiteral("container"), container);
    name(QStringLiteral("inner"), inner);
    name(QStringLiteral("hidden"), hidden);

    QCoreApplication::processEvents(); // nothing opens before the window is shown
    EXPECT_TRUE(log.isEmpty());
    window->show();
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("open inner"), QStringLiteral("open container"),
            QStringLiteral("open hidden"), QStringLiteral("open window") }));
    log.clear();
    window->hide();
    window->show();
    hidden->Visible(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());

    window->Close();
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("close window"), QStringLiteral("close container"),
            QStringLiteral("close inner"), QStringLiteral("close hidden") }));
    log.clear();
    delete window;
    EXPECT_TRUE(log.isEmpty());
}

TEST(ControlLifecycleTest, ControlsAddedToAShownWindowOpenAndShow)
{
    QStringList log;
    DesktopWindow window;
    window.show();
    auto* later = new DesktopCanvas(&window);
    later->Opening = [&log] { log << QStringLiteral("open"); };
    later->Closing = [&log] { log << QStringLiteral("close"); };
    EXPECT_TRUE(log.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList { QStringLiteral("open") });
    EXPECT_TRUE(later->isVisible());

    // Deleted later: Closing comes while the control is whole.
    later->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(log, QStringList({ QStringLiteral("open"), QStringLiteral("close") }));

    // A container embedded in the shown window opens with its controls.
    log.clear();
    auto* container = new DesktopContainer;
    auto* child = new DesktopCanvas(container);
    child->Opening = [&log] { log << QStringLiteral("open child"); };
    container->Opening = [&log] { log << QStringLiteral("open container"); };
    container->EmbedWithin(&window, 5, 6, 40, 30);
    EXPECT_EQ(log, QStringList({ QStringLiteral("open child"), QStringLiteral("open container") }));
    EXPECT_EQ(child->Window(), &window);
    EXPECT_EQ(child->Parent(), container);
    EXPECT_EQ(container->Left(), 5);
    EXPECT_EQ(container->Width(), 40);

    // Destroyed outright, an open control still closes once; one never opened does not.
    log.clear();
    auto* direct = new DesktopCanvas(&window);
    direct->Closing = [&log] { log << QStringLiteral("close direct"); };
    delete direct;
    EXPECT_TRUE(log.isEmpty());
    auto* opened = new DesktopCanvas(&window);
    opened->Closing = [&log] { log << QStringLiteral("close opened"); };
    QCoreApplication::processEvents();
    delete opened;
    EXPECT_EQ(log, QStringList { QStringLiteral("close opened") });
}

TEST_F(ControlTest, AClaimedPressOwnsItsDragsAndRelease)
{
    recordMouse(*canvas, log, true);
    hover(*canvas, 3, 4);
    press(*canvas, 5, 6);
    drag(*canvas, 7, 8);
    drag(*canvas, -20, 90); // outside the control, still its drag
    release(*canvas, -20, 90);
    hover(*canvas, 1, 1);
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("move 3,4"), QStringLiteral("down 5,6"), QStringLiteral("drag 7,8"),
            QStringLiteral("drag -20,90"), QStringLiteral("up -20,90"), QStringLiteral("move 1,1") }));
}

TEST_F(ControlTest, AnUnclaimedPressRaisesNoDragOrRelease)
{
    recordMouse(*canvas, log, false);
    press(*canvas, 5, 6);
    drag(*canvas, 7, 8);
    release(*canvas, 7, 8);
    EXPECT_EQ(log, QStringList { QStringLiteral("down 5,6") });
}

TEST_F(ControlTest, ADoubleClickKeepsThePressAndReleaseSequence)
{
    recordMouse(*canvas, log, true);
    press(*canvas, 5, 6);
    release(*canvas, 5, 6);
    doubleClick(*canvas, 5, 6);
    release(*canvas, 5, 6);
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("down 5,6"), QStringLiteral("up 5,6"), QStringLiteral("down 5,6"),
            QStringLiteral("double 5,6"), QStringLiteral("up 5,6") }));
}

TEST_F(ControlTest, AContextualClickNotClaimedBuildsAndShowsAMenu)
{
    bool contextualInMouseDown = false;
    canvas->MouseDown = [&](int, int) {
        contextualInMouseDown = IsContextualClick();
        return false;
    };
    canvas->ConstructContextualMenu = [&](const std::shared_ptr<DesktopMenuItem>& base, int x, int y) {
        log << QStringLiteral("build ") + at(x, y);
        base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Cut"), 1));
        base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Copy"), 2));
        return true;
    };
    canvas->ContextualMenuItemSelected = [&](const std::shared_ptr<DesktopMenuItem>& item) {
        log << QStringLiteral("chose ") + item->Text();
        return true;
    };
    QStringList shown;
    const MenuPresenter previous
        = setMenuPresenter([&](const std::shared_ptr<DesktopMenuItem>& base, QWidget* owner, QPoint) {
              EXPECT_EQ(owner, canvas.data());
              for (int i = 0; i < base->Count(); ++i)
                  shown << base->MenuAt(i)->Text();
              return base->MenuAt(1);
          });
    press(*canvas, 8, 9, Qt::RightButton);
    release(*canvas, 8, 9, Qt::RightButton);
    EXPECT_TRUE(contextualInMouseDown);
    EXPECT_FALSE(IsContextualClick());
    EXPECT_EQ(shown, QStringList({ QStringLiteral("Cut"), QStringLiteral("Copy") }));
    EXPECT_EQ(log, QStringList({ QStringLiteral("build 8,9"), QStringLiteral("chose Copy") }));

    // A claimed contextual press shows no menu; a left press is never contextual.
    log.clear();
    canvas->MouseDown = [](int, int) { return true; };
    press(*canvas, 8, 9, Qt::RightButton);
    release(*canvas, 8, 9, Qt::RightButton);
    canvas->MouseDown = [](int, int) { return false; };
    press(*canvas, 8, 9);
    EXPECT_TRUE(log.isEmpty());
    setMenuPresenter(previous);
}

TEST(ControlLayoutTest, LockedControlsFollowTheirParentsSize)
{
    DesktopWindow window;
    window.resize(200, 100);
    auto place = [&](int x, int y, bool left, bool top, bool right, bool bottom) {
        auto* c = new DesktopCanvas(&window);
        c->setGeometry(x, y, 50, 20);
        c->LockLeft(left);
        c->LockTop(top);
        c->LockRight(right);
        c->LockBottom(bottom);
        return c;
    };
    auto* fixed = place(10, 10, true, true, false, false);
    auto* stretched = place(10, 40, true, true, true, true);
    auto* moved = place(140, 70, false, false, true, true);
    window.show();
    window.resize(300, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixed->geometry(), QRect(10, 10, 50, 20));
    EXPECT_EQ(stretched->geometry(), QRect(10, 40, 150, 70));
    EXPECT_EQ(moved->geometry(), QRect(240, 120, 50, 20));
    window.resize(250, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(stretched->geometry(), QRect(10, 40, 100, 20));
    EXPECT_EQ(moved->geometry(), QRect(190, 70, 50, 20));
}

// A layout written while the window is hidden, as a window's constructor writes it: the controls are
// made before the window takes its size, and a document window puts the menu bar above them when it
// shows. Qt holds the hidden window's resizes back until it shows; the locked edges still keep their
// distances from the layout.
TEST(ControlLayoutTest, ALayoutWrittenBeforeShowingKeepsItsLockedEdges)
{
    for (const bool withMenuBar : { false, true }) {
        DesktopWindow window;
        auto* grid = new DesktopCanvas(&window);
        auto* box = new DesktopCanvas(&window);
        window.Width(300);
        window.Height(200);
        grid->Left(0);
        grid->Top(0);
        grid->Width(300);
        grid->Height(180);
        grid->LockRight(true);
        grid->LockBottom(true);
        box->Left(20);
        box->Top(180);
        box->Width(100);
        box->Height(20);
        box->LockTop(false);
        box->LockBottom(true);
        if (withMenuBar) {
            auto menu = std::make_shared<DesktopMenuItem>();
            menu->Name(QStringLiteral("FileMenu"));
            menu->Text(QStringLiteral("File"));
            auto shared = std::make_shared<DesktopMenuBar>();
            shared->AddMenu(menu);
            window.MenuBar(shared);
        }
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, patienceMilliseconds));
        EXPECT_EQ(QRect(grid->Left(), grid->Top(), grid->Width(), grid->Height()), QRect(0, 0, 300, 180))
            << withMenuBar;
        EXPECT_EQ(QRect(box->Left(), box->Top(), box->Width(), box->Height()), QRect(20, 180, 100, 20))
            << withMenuBar;
        window.Height(250);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->Height(), 230) << withMenuBar;
        EXPECT_EQ(box->Top(), 230) << withMenuBar;
    }
}

// Left and Top are in the coordinates of the window or container that holds the control, also inside a
// group box, a canvas or a tab panel's panel, which add nothing of their own.
TEST(ControlLayoutTest, ControlsArePlacedInTheirWindowsCoordinates)
{
    DesktopWindow window;
    window.resize(400, 300);
    auto* group = new DesktopGroupBox(&window);
    group->Left(174);
    group->Top(92);
    group->Width(131);
    group->Height(200);
    auto* inGroup = new DesktopLabel(group);
    inGroup->Left(224);
    inGroup->Top(113);
    auto* tabs = new DesktopTabPanel(&window);
    tabs->Width(150);
    tabs->Height(100);
    tabs->AddPanel(QStringLiteral("Embedded Controls"));
    auto* onPanel = new DesktopLabel(tabs->panel(0));
    onPanel->Left(0);
    onPanel->Top(38);
    auto* container = new DesktopContainer;
    container->EmbedWithin(group, 10, 20, 100, 50);
    auto* inContainer = new DesktopLabel(container);
    inContainer->Left(5);
    inContainer->Top(6);

    EXPECT_EQ(inGroup->pos(), QPoint(50, 21));
    EXPECT_EQ(inGroup->Left(), 224);
    EXPECT_EQ(inGroup->Top(), 113);
    EXPECT_EQ(onPanel->mapTo(&window, QPoint(0, 0)), QPoint(0, 38));
    EXPECT_EQ(onPanel->Top(), 38);
    EXPECT_EQ(container->Left(), 184);
    EXPECT_EQ(inContainer->pos(), QPoint(5, 6)) << "a container places its own controls";
    EXPECT_EQ(inContainer->Left(), 5);
    group->Left(0);
    EXPECT_EQ(inGroup->Left(), 50) << "a control moves with its parent";
}

// Tab visits the controls of one parent in TabIndex order, a control's children right after it, and passes
// by those with TabStop False (which still take the focus by a click).
TEST(ControlLayoutTest, TabFollowsTabIndexAndTabStop)
{
    DesktopWindow window;
    window.resize(400, 300);
    const auto field = [](QWidget* parent, int tabIndex, const QString& name) {
        auto* f = new DesktopTextField(parent);
        f->Width(60);
        f->Height(22);
        f->TabIndex(tabIndex);
        f->setObjectName(name);
        return f;
    };
    field(&window, 9, QStringLiteral("ColFormat"));
    auto* group = new DesktopGroupBox(&window);
    group->TabIndex(5);
    field(group, 2, QStringLiteral("inner b"));
    field(group, 1, QStringLiteral("inner a"));
    auto* first = field(&window, 0, QStringLiteral("first"));
    field(&window, 24, QStringLiteral("ColHelpTag"));
    field(&window, 10, QStringLiteral("ColMinWidth"));
    field(&window, 11, QStringLiteral("skipped"))->TabStop(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, patienceMilliseconds));
    QApplication::setActiveWindow(&window);
    first->SetFocus();
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << window.Focus()->objectName();
    }
    EXPECT_EQ(visited,
        QStringList({ QStringLiteral("inner a"), QStringLiteral("inner b"), QStringLiteral("ColFormat"),
            QStringLiteral("ColMinWidth"), QStringLiteral("ColHelpTag"), QStringLiteral("first") }));
}

TEST_F(ControlTest, WheelDeltasAreWholeLinesDownAndRight)
{
    QList<QPoint> deltas;
    canvas->MouseWheel = [&](int, int, int dx, int dy) {
        deltas << QPoint(dx, dy);
        return dy != 0;
    };
    auto wheel = [&](QPoint angle) {
        QWheelEvent e(QPointF(5, 5), canvas->mapToGlobal(QPointF(5, 5)), QPoint(), angle, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        send(*canvas, e);
        return e.isAccepted();
    };
    EXPECT_TRUE(wheel(QPoint(0, -120)));
    EXPECT_FALSE(wheel(QPoint(0, 60))); // half a line up: nothing yet, and not consumed
    EXPECT_TRUE(wheel(QPoint(0, 60)));
    wheel(QPoint(240, 0));
    EXPECT_EQ(deltas, QList<QPoint>({ QPoint(0, 1), QPoint(0, 0), QPoint(0, -1), QPoint(-2, 0) }));
}

TEST_F(ControlTest, KeysGoToKeyDownAndUnhandledOnesOnToTheParent)
{
    canvas->KeyDown = [&](const QString& key) {
        log << QStringLiteral("key %1").arg(key.at(0).unicode());
        return key == QStringLiteral("a") || key.at(0).unicode() == 9;
    };
    canvas->KeyUp = [&](const QString& key) { log << QStringLiteral("up %1").arg(key.at(0).unicode()); };
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    send(*canvas, a);
    EXPECT_TRUE(a.isAccepted());
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    send(*canvas, b);
    EXPECT_FALSE(b.isAccepted());
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    send(*canvas, tab);
    QKeyEvent upA(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    send(*canvas, upA);
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("key 97"), QStringLiteral("key 98"), QStringLiteral("key 9"),
            QStringLiteral("up 97") }));
}

TEST_F(ControlTest, DragsAreOfferedOnlyWithAcceptedKindsAndMayBeRefusedPerPosition)
{
    canvas->AcceptTextDrop();
    canvas->DragOver = [&](int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types) {
        log << QStringLiteral("over ") + at(x, y) + QStringLiteral(" ") + item->Text();
        return x > 50; // the right half refuses
    };
    canvas->DropObject = [&](const std::shared_ptr<DragItem>& item, DragItem::Types action) {
        log << QStringLiteral("drop ") + item->Text() + QString::number(int(action));
    };
    canvas->DragExit = [&](const std::shared_ptr<DragItem>& item, DragItem::Types) {
        log << QStringLiteral("exit ") + item->Text();
    };
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QMimeData raw;
    raw.setData(DragItem::mimeTypeFor(QStringLiteral("rows")), "<rows/>");

    QDragEnterEvent refusedKind(
        QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &raw, Qt::LeftButton, Qt::NoModifier);
    send(*canvas, refusedKind);
    EXPECT_FALSE(refusedKind.isAccepted());

    QDragEnterEvent enter(
        QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    send(*canvas, enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent right(
        QPoint(60, 5), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    send(*canvas, right);
    EXPECT_FALSE(right.isAccepted());
    QDragMoveEvent left(
        QPoint(10, 5), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    send(*canvas, left);
    EXPECT_TRUE(left.isAccepted());
    QDropEvent drop(QPointF(10, 5), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    send(*canvas, drop);

    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    send(*canvas, again);
    QDragLeaveEvent leave;
    send(*canvas, leave);
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("over 60,5 hello"), QStringLiteral("over 10,5 hello"),
            QStringLiteral("drop hello0"), QStringLiteral("exit hello") }));
}

TEST_F(ControlTest, ThePointerAndKeyboardSeam)
{
    FakeInput input;
    input.state.globalPosition = window.mapToGlobal(QPointF(40.7, 25.2));
    input.state.buttons = Qt::LeftButton;
    input.state.modifiers = Qt::ControlModifier | Qt::AltModifier;
    EXPECT_TRUE(System::MouseDown());
    EXPECT_EQ(window.MouseX(), 40);
    EXPECT_EQ(window.MouseY(), 25);
    EXPECT_TRUE(Keyboard::AsyncCommandKey());
    EXPECT_TRUE(Keyboard::AsyncOptionKey());
    EXPECT_FALSE(Keyboard::AsyncControlKey());
    EXPECT_FALSE(Keyboard::AsyncShiftKey());
    input.state.buttons = Qt::NoButton;
    input.state.modifiers = Qt::MetaModifier | Qt::ShiftModifier;
    EXPECT_FALSE(System::MouseDown());
    EXPECT_TRUE(Keyboard::AsyncControlKey());
    EXPECT_TRUE(Keyboard::AsyncShiftKey());
    EXPECT_FALSE(Keyboard::AsyncCommandKey());
}

TEST_F(ControlTest, TheBuiltInStateFollowsTheLastInputEvent)
{
    press(*canvas, 5, 6);
    EXPECT_TRUE(System::MouseDown());
    EXPECT_EQ(window.MouseX(), 15);
    EXPECT_EQ(window.MouseY(), 26);
    release(*canvas, 5, 6);
    EXPECT_FALSE(System::MouseDown());

    // While Qt runs a drag, only the drag events tell where the pointer is.
    canvas->AcceptTextDrop();
    QMimeData text;
    text.setText(QStringLiteral("t"));
    QDragEnterEvent enter(QPoint(2, 3), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &enter);
    QDragMoveEvent move(QPoint(30, 7), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    EXPECT_TRUE(System::MouseDown());
    EXPECT_EQ(window.MouseX(), 40);
    EXPECT_EQ(window.MouseY(), 27);
}

TEST_F(ControlTest, ACanvasPaintsThroughAGraphicsOfItsSizeAndDrawsIntoAnother)
{
    double width = 0, height = 0;
    int areaCount = 0;
    canvas->Paint = [&](Graphics& g, const std::vector<Rect>& areas) {
        width = g.Width();
        height = g.Height();
        areaCount = int(areas.size());
        g.DrawingColor(Color::RGB(255, 0, 0));
        g.FillRectangle(0, 0, g.Width(), g.Height());
    };
    const QImage shot = canvas->grab().toImage();
    EXPECT_DOUBLE_EQ(width, 100);
    EXPECT_DOUBLE_EQ(height, 50);
    EXPECT_GE(areaCount, 1);
    EXPECT_EQ(shot.pixelColor(50, 25), QColor(255, 0, 0));

    Picture p(120, 60);
    canvas->DrawInto(p.Graphics(), 10, 5);
    EXPECT_EQ(p.image().pixelColor(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(p.image().pixelColor(109, 54), QColor(255, 0, 0));
    EXPECT_EQ(p.image().pixelColor(9, 5).alpha(), 0);
}

TEST_F(ControlTest, HandlersThatThrowAreReportedNotPropagated)
{
    ExceptionReports reports;
    canvas->MouseDown = [](int, int) -> bool { throw OutOfBoundsException(QStringLiteral("no row")); };
    press(*canvas, 1, 1);
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports().first().contains(QStringLiteral("OutOfBoundsException")));
}

TEST(DesktopMenuItemTest, ATreeOfItems)
{
    auto base = std::make_shared<DesktopMenuItem>();
    base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("One"), 1));
    base->AddMenu(std::make_shared<DesktopMenuItem>(DesktopMenuItem::TextSeparator));
    base->AddMenuAt(0, std::make_shared<DesktopMenuItem>(QStringLiteral("Zero"), 0));
    EXPECT_EQ(base->Count(), 3);
    EXPECT_EQ(base->MenuAt(0)->Text(), QStringLiteral("Zero"));
    EXPECT_EQ(base->MenuAt(1)->Tag(), QVariant(1));
    while (base->Count() > 0)
        base->RemoveMenuAt(0);
    EXPECT_THROW(base->MenuAt(0), OutOfBoundsException);
    EXPECT_THROW(base->AddMenu(nullptr), NilObjectException);
    // An empty menu is never shown.
    EXPECT_EQ(showMenu(base, nullptr, QPoint()), nullptr);
}

TEST(DragItemTest, CarriesTextRawDataAndPictures)
{
    DragItem item(nullptr, 0, 0, 10, 10);
    item.Text(QStringLiteral("a\tb"));
    item.PrivateRawData(QStringLiteral("rows"), "<rows/>");
    auto picture = std::make_shared<Picture>(3, 2);
    item.Picture(picture);
    EXPECT_TRUE(item.TextAvailable());
    EXPECT_TRUE(item.RawDataAvailable(QStringLiteral("rows")));
    EXPECT_FALSE(item.RawDataAvailable(QStringLiteral("cels")));
    EXPECT_EQ(item.RawData(QStringLiteral("rows")), QByteArray("<rows/>"));
    ASSERT_TRUE(item.PictureAvailable());
    EXPECT_EQ(item.Picture()->Width(), 3);

    // Run by the replaced runner, which sees the data; the button counts as released afterwards.
    QString seen;
    const DragRunner previous = setDragRunner([&](DragItem& d) {
        seen = d.Text();
        return Qt::MoveAction;
    });
    EXPECT_EQ(item.Drag(), DragItem::Types::Move);
    EXPECT_TRUE(item.wasDropped());
    EXPECT_EQ(seen, QStringLiteral("a\tb"));
    // No target took it.
    setDragRunner([](DragItem&) { return Qt::IgnoreAction; });
    EXPECT_EQ(item.Drag(), DragItem::Types::Default);
    EXPECT_FALSE(item.wasDropped());
    setDragRunner(previous);

    // An incoming item reads Qt's data while it lives, and answers as empty once it is gone.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("x"));
    DragItem incoming(data);
    EXPECT_EQ(incoming.Text(), QStringLiteral("x"));
    delete data;
    EXPECT_FALSE(incoming.TextAvailable());
    EXPECT_EQ(incoming.Text(), QString());
}

namespace {
// A control whose menu handler logs each item asked and takes those it is told to.
class MenuControl : public DesktopCanvas {
public:
    MenuControl(QWidget* parent, QString name, QStringList& log)
        : DesktopCanvas(parent)
        , name(std::move(name))
        , log(log)
    {
    }
    bool handleMenuItem(const QString& item) override
    {
        log << name + QStringLiteral(" ") + item;
        return takes.contains(item);
    }
    QString name;
    QStringList& log;
    QStringList takes;
};
} // namespace

TEST(MenuItemTest, ItemsGoUpTheFocusChainAndEditKeysTakeTheSameWay)
{
    QStringList log;
    DesktopWindow window;
    window.resize(300, 200);
    auto* outer = new MenuControl(&window, QStringLiteral("outer"), log);
    auto* inner = new MenuControl(outer, QStringLiteral("inner"), log);
    outer->setGeometry(0, 0, 200, 100);
    inner->setGeometry(10, 10, 50, 50);
    inner->AllowFocus(true);
    outer->takes << QStringLiteral("EditCut");
    inner->takes << QStringLiteral("EditPaste");
    window.show();
    inner->SetFocus();

    EXPECT_TRUE(DesktopUIControl::dispatchMenuItem(QStringLiteral("EditCut"), inner));
    EXPECT_FALSE(DesktopUIControl::dispatchMenuItem(QStringLiteral("EditCopy"), inner));
    EXPECT_EQ(log,
        QStringList({ "inner EditCut", "outer EditCut", "inner EditCopy", "outer EditCopy" }));

    // The standard keys: a handled command never reaches KeyDown; an unhandled one arrives as its key.
    log.clear();
    inner->KeyDown = [&](const QString& key) {
        log << QStringLiteral("key ") + key;
        return true;
    };
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(inner, &paste);
    EXPECT_TRUE(paste.isAccepted());
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    QApplication::sendEvent(inner, &copy);
    EXPECT_EQ(log, QStringList({ "inner EditPaste", "inner EditCopy", "outer EditCopy", "key c" }));
}

TEST(MenuItemTest, StandardTextWidgetsDoTheEditCommandsThemselves)
{
    QStringList log;
    DesktopWindow window;
    auto* control = new MenuControl(&window, QStringLiteral("control"), log);
    auto* field = new QLineEdit(QStringLiteral("some text"), control);
    window.show();
    EXPECT_TRUE(DesktopUIControl::dispatchMenuItem(QStringLiteral("EditSelectAll"), field));
    EXPECT_EQ(field->selectedText(), QStringLiteral("some text"));
    field->setReadOnly(true);
    EXPECT_FALSE(DesktopUIControl::dispatchMenuItem(QStringLiteral("EditPaste"), field));
    EXPECT_EQ(log, QStringList { "control EditPaste" });
}

TEST_F(ControlTest, ACanvasMayRefuseADragAsItEnters)
{
    canvas->AcceptTextDrop();
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    for (const bool refuse : { false, true }) {
        canvas->DragEnter = [&](const std::shared_ptr<DragItem>& item, DragItem::Types) {
            log << QStringLiteral("enter ") + item->Text();
            return refuse;
        };
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        send(*canvas, enter);
        EXPECT_EQ(enter.isAccepted(), !refuse);
    }
    EXPECT_EQ(log, QStringList({ QStringLiteral("enter hello"), QStringLiteral("enter hello") }));
}
