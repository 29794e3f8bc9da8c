// The contacts window: 101 generated contacts, one card 120 high per row in one 400-wide column without a
// heading; the generated names, e-mail addresses and phone numbers, draws at the edges of [0, 1) included;
// selected cards in the grid's highlight colours; a new set of contacts for each new window.
#include "ContactsFixture.h"

#include "ListColumn.h"
#include "SharedWindow.h"

#include <QRegularExpression>
#include <deque>

namespace {

using TarvoTabulon::Tabulon;

// Answers the given draws in turn.
std::function<double()> draws(std::deque<double> values)
{
    // The lambda owns its copy of the deque and shortens it on each call, hence mutable. Calling
    // front() on an empty deque is undefined, so a case must list at least as many draws as
    // makeSampleContact takes.
    return [values]() mutable {
        const double r = values.front();
        values.pop_front();
        return r;
    };
}

TEST(SampleContacts, DrawnFromTheListsWithLeadingZerosAndNeverALongerGroup)
{
    // The draws stand in the order first name, last name, e-mail, phone, then the three digit
    // groups. In the second case 0.2 * 7 = 1.4 picks index 1, Ann, and 0.0421 * 1000 = 42.1 gives
    // "042". A draw of 0.3 leaves the e-mail or phone out while 0.31 keeps it, so the third case
    // needs only four draws. In the last case 0.9995 * 1000 = 999.5 must be cut to 999, as
    // rounding would give a group of four digits.
    const struct {
        std::deque<double> draws;
        ContactDictionary contact;
    } cases[] = {
        { { 0.9999, 0.9999, 0.9999, 0.9999, 0.9999, 0.9999, 0.9999 },
            { { "FirstName", "Pete" }, { "LastName", "Carson" }, { "Email", "pete.carson@example.com" },
                { "Phone", "999-999-9999" } } },
        { { 0.2, 0.3, 0.5, 0.31, 0.0421, 0.0, 0.00009 },
            { { "FirstName", "Ann" }, { "LastName", "Murray" }, { "Email", "ann.murray@example.com" },
                { "Phone", "042-000-0000" } } },
        { { 0.0, 0.0, 0.3, 0.3 }, { { "FirstName", "Bob" }, { "LastName", "Smith" } } },
        { { 0.5, 0.74, 0.29, 0.9995, 0.9995, 0.99995, 0.5 },
            { { "FirstName", "Bill" }, { "LastName", "Cortez" }, { "Phone", "999-999-5000" } } },
    };
    for (const auto& c : cases) {
        const auto contact = makeSampleContact(draws(c.draws));
        ASSERT_TRUE(contact);
        // Whole dictionaries are compared, so a contact without an e-mail or phone must lack the
        // key, not hold an empty value.
        EXPECT_EQ(*contact, c.contact) << contact->value("Phone").toStdString();
    }
}

// The derived name gives these tests their own suite name, since TEST_F takes it from the fixture
// class.
struct Contacts : ContactsFixture { };

TEST_F(Contacts, OneCardOfHundredAndOneContactsPerRow)
{
    EXPECT_EQ(window->Title(), "Contacts");
    EXPECT_EQ(grid.RowCount(), 101);
    EXPECT_EQ(grid.ColumnCount(), 1);
    EXPECT_FALSE(grid.HasHeader());
    EXPECT_EQ(grid.ColumnAttributesAt(0)->WidthExpression, "400");
    EXPECT_GE(grid.ColumnAttributesAt(0)->WidthActual, 400) << "the column fills the view";
    EXPECT_TRUE(qobject_cast<ContactCard*>(grid.ColumnAttributesAt(0)->CellContainer.data()));
    EXPECT_EQ(grid.DefaultRowHeight(), 120);

    const QStringList firstNames { "Bob", "Ann", "Mike", "Bill", "Jen", "Tony", "Pete" };
    const QStringList lastNames { "Smith", "Murray", "Cortez", "Carson" };
    const QRegularExpression phone(QStringLiteral("^\\d{3}-\\d{3}-\\d{4}$"));
    QSet<QString> firstSeen, lastSeen;
    int emails = 0, phones = 0;
    for (int row = 0; row < grid.RowCount(); ++row) {
        EXPECT_EQ(grid.RowHeightAt(row), 120);
        EXPECT_EQ(grid.CellTextAt(row, 0), "") << "the cells stay empty";
        const auto contact = contactOfTag(grid.RowTagAt(row));
        // ASSERT rather than EXPECT, because the lines below dereference the contact.
        ASSERT_TRUE(contact) << row;
        const QString first = contact->value("FirstName"), last = contact->value("LastName");
        EXPECT_TRUE(firstNames.contains(first) && lastNames.contains(last)) << row;
        firstSeen << first;
        lastSeen << last;
        if (contact->contains("Email")) {
            ++emails;
            EXPECT_EQ(contact->value("Email"), first.toLower() + "." + last.toLower() + "@example.com");
        }
        if (contact->contains("Phone")) {
            ++phones;
            EXPECT_TRUE(phone.match(contact->value("Phone")).hasMatch()) << contact->value("Phone").toStdString();
        }
    }
    // With even draws, a given first name is missing from all 101 contacts with a chance of
    // (6/7)^101, about 2 in 10 million, so random data hardly ever fails this.
    EXPECT_EQ(firstSeen.size(), 7);
    EXPECT_EQ(lastSeen.size(), 4);
    // About 70 of 101 each; far outside that the draws are not what they should be.
    EXPECT_GT(emails, 45);
    EXPECT_LT(emails, 95);
    EXPECT_GT(phones, 45);
    EXPECT_LT(phones, 95);
    keepTestImage(window->grab().toImage());
}

TEST_F(Contacts, SelectedCardsTakeTheHighlightColours)
{
    grid.RowSelected(0, true);
    grid.RowSelected(1, true);
    EXPECT_EQ(grid.SelectedRows(), (QList<int> { 0, 1 })) << "several rows at once";
    settle();
    // live() finds a card only once one has been placed over a cell, and the click does that.
    clickRow(1);
    ContactCard* card = live();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->FirstName()->BackgroundColor(), grid.ListHighlightColor());
    EXPECT_EQ(card->FirstName()->TextColor(), grid.ListHighlightedTextColor());
    keepTestImage(window->grab().toImage());

    grid.RowSelected(1, false);
    // Going to row 0 and back makes the card serve row 1 afresh, now unselected. The pointer in
    // card is reused, which relies on the grid moving one card between cells.
    clickRow(0);
    clickRow(1);
    EXPECT_NE(card->Phone()->BackgroundColor(), grid.ListHighlightColor());
    EXPECT_EQ(card->Phone()->TextColor(), grid.TextColor());
}

TEST(ContactsWindow, EachNewWindowMakesNewContacts)
{
    const auto names = [](ContactsView& window) {
        processEventsUntil([&] { return window.TabulonCardView->RowCount() == 101; });
        QStringList all;
        for (int row = 0; row < 101; ++row) {
            const auto contact = contactOfTag(window.TabulonCardView->RowTagAt(row));
            // A row without a contact adds an empty string, so the list keeps one entry per row.
            // The e-mail is left out because it follows from the names.
            all << (contact ? contact->value("FirstName") + contact->value("LastName") + contact->value("Phone") : "");
        }
        return all;
    };
    ContactsView& first = sharedWindow<ContactsView>();
    first.Show();
    const QStringList before = names(first);
    first.Close();
    // Plain event processing can leave deferred deletions pending, so they are sent explicitly
    // before the next window is requested. From here on first may dangle; before holds its own
    // copy of the strings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ContactsView& second = sharedWindow<ContactsView>();
    second.Show();
    EXPECT_NE(names(second), before);
    second.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
