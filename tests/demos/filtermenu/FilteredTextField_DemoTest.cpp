// The filtered text field in its demonstration window, driven with real keys through the field: the
// menu follows the text, the keys move the focus between the field, the list and the next field, Return
// takes an option, and the menu goes with the window.
#include "FilteredTextField_Demo.h"

#include "DemoWindows.h"
#include "FilterMenuFixture.h"
#include "FloatingMenuFilteredTextFieldTVK.h"
#include "MainMenuBar.h"
#include "SharedWindow.h"
#include "WindowRender.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

namespace {
struct FilteredField : ::testing::Test {
    FilteredField()
    {
        window.Show();
        processEventsUntil([this] { return window.isVisible() && QApplication::activeWindow() == &window; });
        field.SetFocus();
        processEventsUntil([this] { return edit()->hasFocus(); });
    }
    ~FilteredField() override { window.Close(); }

    QLineEdit* edit() const { return field.findChild<QLineEdit*>(); }
    FloatingMenuTVK& menu() { return field.Menu(); }
    TarvoTabulon::Tabulon& list() { return *menu().OptionsListView(); }
    // Each key as a person types it: what the key set going (showing the menu, activating windows) is
    // done before the next.
    void type(const QString& text)
    {
        for (QChar c : text) {
            QTest::keyClicks(edit(), QString(c));
            settle();
        }
    }
    void press(Qt::Key key, QWidget* target = nullptr)
    {
        QTest::keyClick(target ? target : edit(), key);
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The focus widget's control, for the application as a whole.
    QWidget* focused() const { return QApplication::focusWidget(); }

    FilteredTextField_Demo window;
    FloatingMenuFilteredTextFieldTVK& field = *window.FloatingFilteredTextFieldTVK1;
};
} // namespace

TEST_F(FilteredField, OpensWithTheEightFruitsHidden)
{
    ASSERT_EQ(menu().rows.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(menu().rows[i].Left.toString(), fruits()[i]);
        EXPECT_FALSE(menu().rows[i].Right.isValid());
    }
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(window.Title(), "Filtered Text Field");
}

TEST_F(FilteredField, TypingFiltersAndPlacesTheListUnderTheField)
{
    type("e");
    EXPECT_EQ(shownRows(menu()), (QStringList { "Apple", "Grapes", "Lemon", "Watermelon" }));
    EXPECT_TRUE(menu().isVisible());
    EXPECT_EQ(menu().Height(), 96);
    EXPECT_EQ(menu().Width(), 300);
    EXPECT_EQ(menu().Left() - window.Left(), 64);
    EXPECT_EQ(menu().Top() - window.Top(), 86);
    // The typing stays in the field.
    EXPECT_EQ(focused(), edit());
    EXPECT_EQ(field.Text(), "e");

    window.Left(window.Left() + 40);
    window.Top(window.Top() + 30);
    processEventsUntil([this] { return menu().Left() - window.Left() == 64; });
    EXPECT_EQ(menu().Left() - window.Left(), 64);
    EXPECT_EQ(menu().Top() - window.Top(), 86);

    for (const char* text : { "kiwi", "x" }) {
        field.Text(text);
        EXPECT_FALSE(menu().isVisible()) << text;
    }
    field.Text("");
    type("an");
    EXPECT_EQ(shownRows(menu()), (QStringList { "Banana", "Mango" }));
}

// What a person sees: the field holding "e" and the four fruits under it, the floating window drawn into
// the picture at its place. The list is drawn on the palette's base colour, with dark text.
TEST_F(FilteredField, TheListShowsUnderTheField)
{
    type("e");
    processEventsUntil([this] { return list().isOpen; });
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const QPoint at(menu().Left() - window.Left(), menu().Top() - window.Top());
    QImage shot(window.width(), std::max(window.height(), at.y() + menu().Height()), QImage::Format_ARGB32);
    shot.fill(Qt::lightGray);
    {
        QPainter painter(&shot);
        window.render(&painter);
        menu().render(&painter, at);
    }
    keepTestImage(shot);
    const QColor base = shot.pixelColor(at + QPoint(290, 24 + 2));
    EXPECT_GT(base.lightness(), 200) << "the list's background";
    int dark = 0;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 24; ++y)
            dark += shot.pixelColor(at + QPoint(x, 24 * 2 + y)).lightness() < 100;
    }
    EXPECT_GT(dark, 20) << "the text of \"Lemon\"";
}

namespace {
// The order in which windows were raised, the last last.
class RaiseRecorder : public QObject {
public:
    QList<QObject*> raised;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            raised << watched;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// The window that the field brings to the front as the list opens stays behind the list: without a
// window manager, only the order of raising decides what covers what.
TEST_F(FilteredField, TheListStaysInFrontOfItsWindow)
{
    RaiseRecorder recorder;
    window.installEventFilter(&recorder);
    menu().installEventFilter(&recorder);
    type("e");
    ASSERT_TRUE(menu().isVisible());
    ASSERT_TRUE(recorder.raised.contains(&window)) << "the field brought its window to the front";
    EXPECT_EQ(recorder.raised.last(), &menu());
    // Shown again, the window keeps the list in front of it.
    window.Show();
    EXPECT_EQ(recorder.raised.last(), &menu());
}

TEST_F(FilteredField, FocusReceivedFiltersBySelectedText)
{
    press(Qt::Key_Tab);
    processEventsUntil([this] { return focused() == window.TextField1->findChild<QLineEdit*>(); });
    menu().Filter("zz");
    field.SetFocus();
    processEventsUntil([this] { return edit()->hasFocus(); });
    EXPECT_EQ(menu().Filter(), "zz"); // an empty field changes nothing

    field.Text("le");
    menu().Visible(false);
    window.TextField1->SetFocus();
    processEventsUntil([this] { return !edit()->hasFocus(); });
    field.SetFocus();
    processEventsUntil([this] { return edit()->hasFocus(); });
    EXPECT_EQ(menu().Filter(), "le");
    EXPECT_EQ(edit()->selectedText(), "le");
    EXPECT_TRUE(menu().isVisible());
}

TEST_F(FilteredField, TabMovesToTheListOrToTheNextField)
{
    press(Qt::Key_Tab);
    processEventsUntil([this] { return focused() != edit(); });
    EXPECT_EQ(focused(), window.TextField1->findChild<QLineEdit*>());
    EXPECT_EQ(field.Text(), ""); // Tab is not typed

    field.SetFocus();
    processEventsUntil([this] { return edit()->hasFocus(); });
    type("p");
    ASSERT_TRUE(menu().isVisible());
    press(Qt::Key_Tab);
    processEventsUntil([this] { return focused() == &list(); });
    EXPECT_EQ(focused(), &list());
    EXPECT_TRUE(menu().isVisible()) << "the list keeps the menu open while it has the focus";
}

// Return or Escape in the list hands the keyboard back to the field, where the next keys are typed.
TEST_F(FilteredField, LeavingTheListByReturnOrEscapeGivesTheFieldTheKeyboard)
{
    struct Case {
        Qt::Key key;
        QString text; // after the key, then after typing "s"
    } cases[] = { { Qt::Key_Return, "Apples" }, { Qt::Key_Escape, "ps" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        field.SetFocus();
        ASSERT_TRUE(processEventsUntil([this] { return focused() == edit(); }));
        // The last case's text is typed over.
        QTest::keyClick(edit(), Qt::Key_A, Qt::ControlModifier);
        type("p");
        ASSERT_TRUE(menu().isVisible());
        press(Qt::Key_Tab);
        ASSERT_TRUE(processEventsUntil([this] { return focused() == &list(); }));
        press(c.key, &list());
        EXPECT_FALSE(menu().isVisible());
        EXPECT_TRUE(processEventsUntil([this] { return focused() == edit(); }));
        EXPECT_EQ(QApplication::activeWindow(), &window);
        type("s");
        EXPECT_EQ(field.Text(), c.text);
    }
}

TEST_F(FilteredField, DownArrowShowsTheListItHolds)
{
    type("p");
    press(Qt::Key_Escape);
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(field.Text(), "p");
    EXPECT_EQ(focused(), edit());

    press(Qt::Key_Down);
    processEventsUntil([this] { return focused() == &list(); });
    EXPECT_TRUE(menu().isVisible());
    EXPECT_EQ(shownRows(menu()), (QStringList { "Apple", "Grapes", "Plum" }));
}

TEST_F(FilteredField, ReturnTakesTheSelectedRowsOwnTextAndValue)
{
    field.Addrow("Mandarin", 42);
    QStringList selected;
    field.ItemSelected
        = [&](const QString& text, const QVariant& value) { selected << text + "=" + value.toString(); };
    type("man");
    ASSERT_EQ(shownRows(menu()), (QStringList { "Mango", "Mandarin" }));
    list().iListIndex(1);
    // Taking "Mandarin" re-filters the list to that one row, now row 0.
    EXPECT_TRUE(field.KeyDown("\r"));
    EXPECT_EQ(field.Text(), "Mandarin");
    EXPECT_EQ(selected, QStringList { "Mandarin=42" });
    EXPECT_FALSE(menu().isVisible());

    // After Escape the list still has its selected row, which Return takes.
    field.Text("");
    type("lu");
    press(Qt::Key_Escape);
    press(Qt::Key_Return);
    EXPECT_EQ(field.Text(), "Plum");
}

TEST_F(FilteredField, ReturnWithNothingSelectedIsTheUsersOwnText)
{
    QStringList heard;
    field.NonItemSelected = [&](const QString& text) { heard << text; };
    type("zz");
    list().iListIndex(-1);
    EXPECT_FALSE(field.KeyDown("\r"));
    EXPECT_EQ(heard, QStringList { "zz" });
    EXPECT_EQ(field.Text(), "zz");
}

TEST_F(FilteredField, AnOptionChosenInTheListFillsTheField)
{
    QStringList selected;
    field.ItemSelected = [&](const QString& text, const QVariant&) { selected << text; };
    type("an");
    list().CellPressed(1, 0, 5, 30);
    EXPECT_EQ(field.Text(), "Mango");
    EXPECT_EQ(selected, QStringList { "Mango" });
    EXPECT_FALSE(menu().isVisible()) << "the only option left is the text itself";
}

TEST_F(FilteredField, KeysTypedInTheListEditTheField)
{
    type("ap");
    field.SelectionStart(0);
    field.SelectionLength(2);
    struct Case {
        QString key;
        QString text;
    };
    const Case cases[] = {
        { "g", "g" }, // replaces the selection
        { "r", "gr" },
        { "\x1C", "gr" }, // left arrow: not text
        { "\x01", "gr" }, // Home
        { "\b", "g" },
        { "a", "ga" },
    };
    for (const Case& c : cases) {
        list().KeyDown(c.key);
        EXPECT_EQ(field.Text(), c.text) << int(c.key.at(0).unicode());
    }
    field.SelectionStart(0);
    list().KeyDown(QString(QChar(127)));
    EXPECT_EQ(field.Text(), "a");
    EXPECT_EQ(menu().Filter(), "a");
}

TEST_F(FilteredField, FilterRowOfTheFieldDecides)
{
    field.FilterRow = [](const QString& text, const QString&) { return text.startsWith('W'); };
    type("e");
    EXPECT_EQ(shownRows(menu()), (QStringList { "Apple", "Grapes", "Lemon" }));
}

TEST_F(FilteredField, LosingTheFocusElsewhereHidesTheMenu)
{
    type("e");
    ASSERT_TRUE(menu().isVisible());
    field.ignorefocus = true;
    window.TextField1->SetFocus();
    processEventsUntil([this] { return !edit()->hasFocus(); });
    EXPECT_TRUE(menu().isVisible());
    field.ignorefocus = false;

    field.SetFocus();
    processEventsUntil([this] { return edit()->hasFocus(); });
    ASSERT_TRUE(menu().isVisible());
    window.TextField1->SetFocus();
    processEventsUntil([this] { return !edit()->hasFocus(); });
    EXPECT_FALSE(menu().isVisible());
}

TEST_F(FilteredField, AClosedMenuIsMadeAgainEmpty)
{
    QPointer<FloatingMenuTVK> first = &menu();
    first->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(menu().rows.empty());
    type("a");
    EXPECT_FALSE(menu().isVisible());
}

TEST(FilteredTextFieldDemo, ClosingTheWindowTakesItsMenu)
{
    auto& window = sharedWindow<FilteredTextField_Demo>();
    QPointer<FilteredTextField_Demo> closed = &window;
    window.Show();
    processEventsUntil([&] { return window.isVisible(); });
    QPointer<FloatingMenuTVK> menu = &window.FloatingFilteredTextFieldTVK1->Menu();
    window.FloatingFilteredTextFieldTVK1->Text("e");
    ASSERT_TRUE(menu->isVisible());
    window.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(closed.isNull());

    auto& again = sharedWindow<FilteredTextField_Demo>();
    EXPECT_FALSE(again.closed());
    again.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FilteredTextFieldDemo, AMenuOutlivingItsFieldCallsNothing)
{
    auto* menu = new FloatingMenuTVK;
    {
        DesktopWindow window;
        auto* field = new FloatingMenuFilteredTextFieldTVK(&window);
        field->Menu(menu);
        menu->addrows(fruits());
        // The field takes its menu when it goes; a menu it was given but let go of is its own.
        field->Menu(new FloatingMenuTVK);
    }
    menu->OptionsListView()->KeyDown("k");
    menu->Filter("an");
    EXPECT_TRUE(menu->OptionsListView()->CellPressed(0, 0, 1, 1));
    delete menu;
}

// The command line's picture of the window draws the list where it shows on screen, under the field:
// the window's picture holds its menu bar above the content.
TEST(FilteredTextFieldDemo, ItsPictureDrawsTheListWhereItShows)
{
    installDemoWindows();
    // The application's menu bar, as every document window of the program shows it.
    sharedWindow<FilteredTextField_Demo>().MenuBar(MainMenuBar::shared());
    const std::vector<RenderableWindow> windows = renderableWindows();
    const auto entry = std::find_if(windows.begin(), windows.end(),
        [](const RenderableWindow& w) { return w.name == QLatin1String("filter-menu"); });
    ASSERT_NE(entry, windows.end());
    auto* window = qobject_cast<FilteredTextField_Demo*>(entry->show());
    ASSERT_TRUE(window);
    FloatingMenuTVK& menu = window->FloatingFilteredTextFieldTVK1->Menu();
    processEventsUntil([&] { return menu.isVisible() && menu.OptionsListView()->isOpen; });
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    ASSERT_GT(window->menuBarHeight(), 0);
    const QImage picture = entry->picture(*window).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage list = menu.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPoint at
        = (menu.mapToGlobal(QPoint()) - window->mapToGlobal(QPoint())) * picture.devicePixelRatio();
    EXPECT_EQ(picture.copy(QRect(at, list.size())), list);
    window->Close();
}
