// The contact card: its initials and avatar, its layout stretched to the cell, and the contact's round
// trip through a live card that the user types into, at zoom 1 and 2, each key written back on leaving,
// touched or not. A row whose tag is not a contact shows empty fields and keeps its tag.
#include "ContactsFixture.h"

#include "DesktopCanvas.h"
#include "Graphics.h"
#include "Picture.h"

#include <QImage>

namespace {

TEST(ContactInitials, TakeTheFirstLetterOfEachNameAsTyped)
{
    const struct {
        const char* first;
        const char* last;
        const char* initials;
    } cases[] = {
        { "Ann", "Smith", "AS" },
        { "Ann", "", "A" },
        { "", "Smith", "S" },
        { "", "", "?" },
        { "zoe", "Smith", "zS" },
        { "Émile", "Zola", "ÉZ" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(contactInitials(QString::fromUtf8(c.first), QString::fromUtf8(c.last)), QString::fromUtf8(c.initials))
            << c.first << " " << c.last;
}

// Pixels of the avatar drawn on a 110 x 100 picture.
QImage avatar(Color background, bool dark, const QString& initials)
{
    Picture picture(110, 100);
    drawAvatar(picture.Graphics(), 110, 100, background, dark, initials);
    return picture.image();
}

int whitePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) > 250;
    }
    return count;
}

TEST(ContactAvatar, AnEllipseAtOneFifthOpacityUnderWhiteInitials)
{
    const struct {
        bool dark;
        Color background;
        int ellipse; // the grey inside the ellipse: 20 % of its colour over 80 % of the background
    } cases[] = {
        { false, Colors::White, qRound(0.2 * 0x44 + 0.8 * 0xFF) },
        { true, Colors::Black, qRound(0.2 * 0xCC) },
        { false, Color::RGB(0xE8, 0xE8, 0xE8), qRound(0.2 * 0x44 + 0.8 * 0xE8) },
    };
    for (const auto& c : cases) {
        const QImage image = keepTestImage(avatar(c.background, c.dark, QStringLiteral("AS")));
        const QColor corner = image.pixelColor(1, 1), inside = image.pixelColor(12, 50);
        EXPECT_EQ(corner, c.background.toQColor()) << "outside the ellipse, the background";
        EXPECT_EQ(inside.alpha(), 255);
        EXPECT_NEAR(inside.red(), c.ellipse, 2) << c.dark;
        EXPECT_EQ(inside.red(), inside.blue());
        EXPECT_GT(whitePixels(image), 300) << "the initials";
        // The ellipse fills the whole width and height: its edge touches the middle of each side.
        EXPECT_NEAR(image.pixelColor(0, 50).red(), c.ellipse, 40);
        EXPECT_NEAR(image.pixelColor(55, 0).red(), c.ellipse, 40);
    }
    EXPECT_EQ(whitePixels(avatar(Color::RGB(0x30, 0x30, 0x30), false, QString())), 0) << "no initials";
}

struct Card : ContactsFixture { };

TEST_F(Card, StretchedToItsCellTheFieldsKeepTheirRightMargin)
{
    // A window a little narrower than designed: the column fills the view, 400 wide.
    window->Width(407);
    settle();
    ASSERT_EQ(grid.ColumnAttributesAt(0)->WidthActual, 400);
    clickRow(0);
    ContactCard* card = live();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->geometry(), QRect(0, 0, 400, 120));
    EXPECT_EQ(card->Image()->geometry(), QRect(10, 10, 110, 100));
    EXPECT_EQ(card->FirstName()->geometry(), QRect(132, 14, 120, 22));
    EXPECT_EQ(card->LastName()->geometry(), QRect(264, 14, 120, 22));
    EXPECT_EQ(card->Email()->geometry(), QRect(132, 49, 252, 22));
    EXPECT_EQ(card->Phone()->geometry(), QRect(132, 82, 252, 22));

    // The live card takes its cell, at zoom 1 and 2.
    for (const double zoom : { 1.0, 2.0 }) {
        grid.Zoom(zoom);
        settle();
        clickRow(0);
        ASSERT_EQ(live(), card);
        EXPECT_EQ(card->geometry(), cellFrame(0)) << zoom;
        EXPECT_EQ(card->Image()->geometry(), QRect(10, 10, 110, 100));
        EXPECT_EQ(card->FirstName()->geometry(), QRect(132, 14, 120, 22));
        for (DesktopTextField* field : { card->LastName(), card->Email(), card->Phone() })
            EXPECT_EQ(card->Width() - field->geometry().right() - 1, 16) << zoom;
    }
}

// A click on the live card's avatar, which takes no focus, leaves the card where it is.
TEST_F(Card, AClickOnTheAvatarKeepsTheCardOnItsRow)
{
    clickRow(0);
    ContactCard* card = live();
    ASSERT_TRUE(card);
    ASSERT_EQ(card->Row, 0);
    const QList<int> selected = grid.SelectedRows();
    QTest::mouseClick(handle(), Qt::LeftButton, {}, card->Image()->mapTo(window, card->Image()->rect().center()));
    settle();
    EXPECT_EQ(card->Row, 0);
    EXPECT_EQ(card->geometry(), cellFrame(0));
    EXPECT_EQ(grid.SelectedRows(), selected);
    // Tab from there goes into the card's first field, on a row in full view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return card->FirstName()->isAncestorOf(QApplication::focusWidget()); }, patienceMilliseconds));
}

// Tab to the next row, which must first be scrolled into view, from the avatar of a card and from the
// grid itself: the card serves that row once the scroll has ended, over its cell, and the keys go to
// its first field.
TEST_F(Card, TabToARowBelowTheViewPlacesTheCardThereWithTheFocus)
{
    clickRow(2);
    ContactCard* card = live();
    ASSERT_TRUE(card);
    ASSERT_EQ(card->Row, 2);
    QTest::mouseClick(handle(), Qt::LeftButton, {}, card->Image()->mapTo(window, card->Image()->rect().center()));
    settle();
    for (const int next : { 3, 4 }) {
        SCOPED_TRACE(next);
        ASSERT_GT(cellFrame(next).bottom(), grid.height()) << "the next row lies partly below the view";
        QWidget* from = QApplication::focusWidget();
        ASSERT_TRUE(from);
        QTest::keyClick(from, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.ScrollTargetRect(); }, patienceMilliseconds));
        settle();
        EXPECT_EQ(card->Row, next);
        EXPECT_EQ(card->geometry(), cellFrame(next));
        EXPECT_LE(cellFrame(next).bottom(), grid.height());
        EXPECT_TRUE(card->isVisible());
        ASSERT_TRUE(card->FirstName()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zed"));
        EXPECT_EQ(card->FirstName()->Text().right(3), "Zed");
        // Escape gives the keys back to the grid, on the card's row: the next Tab starts there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid; }, patienceMilliseconds));
    }
}

// Typing into the live card's fields reaches the row's own contact when the pointer moves on, and the
// card shows it when it comes back; an untouched row gains the keys it lacked.
TEST_F(Card, EditsTypedIntoTheLiveCardGoBackToTheRowsContact)
{
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        grid.Zoom(zoom);
        settle();
        const auto ann = give(0, { { "FirstName", "Ann" }, { "LastName", "Smith" }, { "Phone", "555-010-0000" } });
        const auto bob = give(1, { { "FirstName", "Bob" }, { "LastName", "Murray" } });
        settle();

        clickRow(0);
        ContactCard* card = live();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->Row, 0);
        EXPECT_EQ(card->FirstName()->Text(), "Ann");
        EXPECT_EQ(card->Email()->Text(), "");
        EXPECT_EQ(card->Email()->Hint(), "Email");
        clickInto(card->FirstName());
        typeOver(QStringLiteral("zoe"));
        clickInto(card->Email());
        typeOver(QStringLiteral("zoe@example.org"));
        EXPECT_EQ(ann->value("FirstName"), "Ann") << "typing alone writes nothing";

        clickRow(1);
        ASSERT_EQ(card->Row, 1);
        EXPECT_EQ(grid.RowTagAt(0).value<std::shared_ptr<ContactDictionary>>(), ann) << "the same object";
        EXPECT_EQ(*ann, (ContactDictionary { { "FirstName", "zoe" }, { "LastName", "Smith" }, { "Email", "zoe@example.org" },
                            { "Phone", "555-010-0000" } }));
        EXPECT_EQ(card->FirstName()->Text(), "Bob");
        EXPECT_EQ(card->Email()->Text(), "") << "not the row before's";

        // Left untouched, the row gains the keys it lacked, empty.
        clickRow(0);
        EXPECT_EQ(*bob, (ContactDictionary { { "FirstName", "Bob" }, { "LastName", "Murray" }, { "Email", "" },
                            { "Phone", "" } }));
        EXPECT_EQ(card->FirstName()->Text(), "zoe");
        EXPECT_EQ(card->Email()->Text(), "zoe@example.org");
        keepTestImage(window->grab().toImage());
        clickRow(1);
    }
}

// A row whose tag is no contact: the card shows empty fields, not the contact it served before, writes
// nothing back, and its avatar has no initials. A contact without names shows "?".
TEST_F(Card, ARowWithoutAContactShowsEmptyFieldsAndKeepsItsTag)
{
    give(0, { { "FirstName", "Ann" }, { "LastName", "Smith" }, { "Email", "ann@example.org" } });
    grid.RowTagAt(1, QVariant());
    grid.RowTagAt(2, QStringLiteral("not a contact"));
    settle();
    for (const int row : { 1, 2 }) {
        SCOPED_TRACE(row);
        clickRow(0);
        ContactCard* card = live();
        ASSERT_TRUE(card);
        clickRow(row);
        ASSERT_EQ(card->Row, row);
        for (DesktopTextField* field : { card->FirstName(), card->LastName(), card->Email(), card->Phone() })
            EXPECT_EQ(field->Text(), "");
        clickInto(card->FirstName());
        typeOver(QStringLiteral("Nobody"));
        clickRow(0);
        EXPECT_EQ(card->FirstName()->Text(), "Ann");
    }
    EXPECT_FALSE(grid.RowTagAt(1).isValid());
    EXPECT_EQ(grid.RowTagAt(2), QStringLiteral("not a contact"));

    // The avatar of each kind of row, painted by a card standing for it.
    ContactCard card;
    card.View = &grid;
    const auto initialsDrawn = [&](int row) {
        card.Row = row;
        Picture picture(110, 100);
        card.Image_Paint(*card.Image(), picture.Graphics(), {});
        return whitePixels(keepTestImage(picture.image())) > 0;
    };
    give(3, { { "Email", "x@example.org" } });
    EXPECT_TRUE(initialsDrawn(0));
    EXPECT_FALSE(initialsDrawn(1));
    EXPECT_FALSE(initialsDrawn(2));
    EXPECT_TRUE(initialsDrawn(3)) << "a contact without names shows ?";
    EXPECT_FALSE(initialsDrawn(-1)) << "standing for no row";
    card.View = nullptr;
    EXPECT_FALSE(initialsDrawn(0)) << "in no grid";
}

// The grid's picture of a row, light and dark: the avatar's ellipse at 20 % over the row's background, the
// initials white.
TEST_F(Card, TheRowsPictureShowsTheAvatar)
{
    give(0, { { "FirstName", "Ann" }, { "LastName", "Smith" } });
    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark);
        TarvoTabulon::Tabulon::setDarkModeEnabled(dark, false);
        settle();
        ASSERT_EQ(grid.isDarkMode, dark);
        grid.Redraw();
        settle();
        const QImage shot = keepTestImage(grid.grab().toImage());
        const qreal scale = shot.devicePixelRatio();
        const auto at = [&](int x, int y) { return shot.pixelColor(int(x * scale), int(y * scale)); };
        const QColor background = at(11, 11); // inside the avatar's square, outside its ellipse
        const QColor ellipse = at(22, 60);
        const int grey = dark ? 0xCC : 0x44;
        EXPECT_NEAR(ellipse.red(), qRound(0.2 * grey + 0.8 * background.red()), 3);
        EXPECT_NEAR(ellipse.green(), qRound(0.2 * grey + 0.8 * background.green()), 3);
        int white = 0;
        for (int y = 30; y < 70; ++y) {
            for (int x = 30; x < 110; ++x)
                white += qGray(at(x, y).rgb()) > 250;
        }
        EXPECT_GT(white, 100) << "the initials";
    }
    TarvoTabulon::Tabulon::setDarkModeEnabled(false, false);
}

} // namespace
