// The floating menu: what it offers for a filter, where it goes, and what its list does with keys and
// presses. The list's key and press events are raised as the grid raises them for the user's input.
#include "FilterMenuFixture.h"

#include "Exceptions.h"

#include <QApplication>

using FloatingMenu = MenuHost;

// A filter matches anywhere in an option and ignores case: "AN" finds both bANana and mANgo. The
// menu is offered when at least one option is left, unless that one option is the filter itself,
// as "mango" is for "Mango".
TEST_F(FloatingMenu, OffersTheOptionsContainingTheFilter)
{
    struct Case {
        QString filter;
        QStringList shown;
        bool offered;
    };
    // One menu runs through these in order, so it is also taken from hidden back to shown: "x"
    // empties the list and "" then brings back all eight.
    const Case cases[] = {
        { "AN", { "Banana", "Mango" }, true },
        { "le", { "Apple", "Lemon" }, true },
        { "p", { "Apple", "Grapes", "Plum" }, true },
        { "mango", { "Mango" }, false }, // the only option left is the filter itself
        { "mang", { "Mango" }, true },
        { "x", {}, false },
        { "", fruits(), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        menu.Filter(c.filter);
        EXPECT_EQ(shownRows(menu), c.shown);
        EXPECT_EQ(menu.isVisible(), c.offered);
        EXPECT_EQ(menu.active, c.offered);
        if (c.offered) {
            EXPECT_EQ(menu.OptionsListView()->iListIndex(), 0);
        }
    }
}

TEST_F(FloatingMenu, OneOptionOrNoneUnderAnEmptyFilter)
{
    // addrows replaces the options held, so the fixture's eight are gone. The one option left
    // differs from the empty filter and is therefore still offered.
    menu.addrows(QStringList { "Kiwi" });
    menu.Filter("");
    EXPECT_EQ(shownRows(menu), QStringList { "Kiwi" });
    EXPECT_TRUE(menu.isVisible());

    menu.RemoveAllRows();
    menu.Filter("");
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(menu.active);
}

TEST_F(FloatingMenu, FilterRowCanOnlyRemoveOptions)
{
    QStringList asked;
    // Returning true drops the option. "an" alone would leave Banana and Mango, and the hook takes
    // Banana away.
    menu.FilterRow = [&](const QString& text, const QString& filter) {
        asked << text + "/" + filter;
        return text == "Banana";
    };
    menu.Filter("an");
    EXPECT_EQ(shownRows(menu), QStringList { "Mango" });
    // The hook is asked about all eight options, including those like Apple that do not contain
    // the filter.
    ASSERT_EQ(asked.size(), fruits().size());
    EXPECT_EQ(asked.first(), "Apple/an");

    // Returning false does not bring back an option that the filter text has ruled out: two rows
    // show, not eight.
    menu.FilterRow = [](const QString&, const QString&) { return false; };
    menu.Filter("an");
    EXPECT_EQ(shownRows(menu), (QStringList { "Banana", "Mango" }));

    asked.clear();
    menu.FilterRow = [&](const QString& text, const QString&) {
        asked << text;
        return false;
    };
    // An empty filter bypasses the hook altogether, so nothing is recorded after the clear.
    menu.Filter("");
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(FloatingMenu, AddingChangesTheListOnlyWithTheNextFilter)
{
    menu.Addrow("Banana split", 7);
    menu.Filter("an");
    EXPECT_EQ(shownRows(menu), (QStringList { "Banana", "Mango", "Banana split" }));
    // An option's value travels as the tag of its row; one added without a value has an invalid
    // tag.
    EXPECT_EQ(menu.OptionsListView()->RowTagAt(2).toInt(), 7);
    EXPECT_FALSE(menu.OptionsListView()->RowTagAt(0).isValid());

    menu.Addrow("Orange");
    // Addrow only extends the menu's own options. The list keeps its three rows until Filter fills
    // it again.
    EXPECT_EQ(menu.OptionsListView()->RowCount(), 3);
    // Moving the selection off row 0 first makes it visible that Filter sets it back there.
    menu.OptionsListView()->iListIndex(2);
    menu.Filter("an");
    EXPECT_EQ(shownRows(menu), (QStringList { "Banana", "Mango", "Banana split", "Orange" }));
    EXPECT_EQ(menu.OptionsListView()->iListIndex(), 0);

    // Two strings here are two options, not a text with its value, so Right stays invalid. They
    // also replace everything added before.
    menu.addrows("Pear", "Peach");
    ASSERT_EQ(menu.rows.size(), 2u);
    EXPECT_FALSE(menu.rows[0].Right.isValid());
    menu.Filter("pea");
    EXPECT_EQ(shownRows(menu), (QStringList { "Pear", "Peach" }));
}

TEST_F(FloatingMenu, HeightFollowsTheRowsUpToThreeHundred)
{
    // Each row takes 24: 12 rows make 288, while 13 would make 312 and are held at 300.
    const std::pair<int, int> cases[] = { { 1, 24 }, { 12, 288 }, { 13, 300 }, { 100, 300 } };
    for (auto [count, height] : cases) {
        QStringList options;
        for (int i = 0; i < count; ++i)
            options << QString("Option %1").arg(i);
        // Because this replaces the previous round's options, the second round has 12 rows and not
        // 13.
        menu.addrows(options);
        menu.Filter(count == 1 ? "Opt" : "");
        EXPECT_EQ(menu.Height(), height) << count << " rows";
    }
}

TEST_F(FloatingMenu, SitsUnderItsParentAsWideAsIt)
{
    // The field's place on the screen is the content's (100, 200) plus its own (20, 30), giving
    // left 120 and top 200 + 30 + 22 = 252, just below it. Four fruits contain "e", hence 4 x 24 =
    // 96.
    menu.Filter("e");
    EXPECT_EQ(menu.Left(), 120);
    EXPECT_EQ(menu.Top(), 252);
    EXPECT_EQ(menu.Width(), 200);
    EXPECT_EQ(menu.Height(), 96);
}

TEST_F(FloatingMenu, KeysInTheList)
{
    struct Case {
        QString key;
        bool consumed;
        QString event; // what the client hears
        bool hides;
    };
    // Return reports the option before asking for the focus to go back to the parent, and leaves
    // the menu showing; only Escape hides it. Keys that are not consumed tell the client nothing.
    const Case cases[] = {
        { "\r", true, "OptionSelected Banana,FocusParent", false },
        { "\n", true, "OptionSelected Banana,FocusParent", false },
        { "\t", true, "FocusOut", false },
        { "\x1B", true, "FocusParent", true },
        { "\x1D", false, "", false },
        { "\x1E", false, "", false },
        { "\x1F", false, "", false },
        { " ", false, "", false },
        { "\x1C", true, "UserTyped \x1C", false },
        { "k", true, "UserTyped k", false },
    };
    QStringList heard;
    menu.OptionSelected = [&](const QString& text, const QVariant&) { heard << "OptionSelected " + text; };
    menu.FocusOut = [&] { heard << "FocusOut"; };
    menu.FocusParent = [&] { heard << "FocusParent"; };
    menu.UserTyped = [&](const QString& key) { heard << "UserTyped " + key; };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.key.at(0).unicode()).toStdString());
        // Filtering again shows the menu that Escape may have hidden and selects row 0, "Banana",
        // so each key starts from the same state. What the previous key raised is then cleared.
        menu.Filter("an");
        heard.clear();
        EXPECT_EQ(menu.OptionsListView()->KeyDown(c.key), c.consumed);
        EXPECT_EQ(heard.join(","), c.event);
        EXPECT_EQ(menu.isVisible(), !c.hides);
        // Being active is not the same as being visible: after Escape the menu is hidden but still
        // active.
        EXPECT_TRUE(menu.active);
        EXPECT_FALSE(menu.ignoreActivate);
    }
}

TEST_F(FloatingMenu, ReturnWithoutSelectionOffersNothing)
{
    QStringList heard;
    menu.OptionSelected = [&](const QString& text, const QVariant& value) {
        heard << text + (value.isValid() ? "+" : "-");
    };
    menu.Filter("an");
    // With no row selected, Return is still consumed and OptionSelected still called, with an
    // empty text and an invalid value. A client has to expect that.
    menu.OptionsListView()->iListIndex(-1);
    EXPECT_TRUE(menu.OptionsListView()->KeyDown("\r"));
    EXPECT_EQ(heard, QStringList { "-" });
}

TEST_F(FloatingMenu, APressedRowIsOfferedWithoutBeingSelected)
{
    menu.Addrow("Mandarin", QStringLiteral("citrus"));
    menu.Filter("man");
    QString text;
    QVariant value;
    menu.OptionSelected = [&](const QString& t, const QVariant& v) {
        text = t;
        value = v;
    };
    // "man" leaves Mango in row 0 and Mandarin in row 1. The text and value come from the row
    // pressed, not from the selected one, which remains row 0.
    EXPECT_TRUE(menu.OptionsListView()->CellPressed(1, 0, 10, 30));
    EXPECT_EQ(text, "Mandarin");
    EXPECT_EQ(value.toString(), "citrus");
    EXPECT_EQ(menu.OptionsListView()->iListIndex(), 0);
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(FloatingMenu, AFailingClientHidesTheMenu)
{
    // An exception from the client's handler does not escape the menu: the press or key reports
    // false and the menu hides. Filtering again in between makes it visible, so that each hiding
    // is really tested.
    menu.OptionSelected = [](const QString&, const QVariant&) { throw NilObjectException("gone"); };
    menu.Filter("an");
    EXPECT_FALSE(menu.OptionsListView()->CellPressed(0, 0, 5, 5));
    EXPECT_FALSE(menu.isVisible());

    menu.Filter("an");
    EXPECT_FALSE(menu.OptionsListView()->KeyDown("\r"));
    EXPECT_FALSE(menu.isVisible());

    // The return type is spelled out because a body that only throws would be deduced as returning
    // void. Here the exception arises inside Filter itself, which must also contain it.
    menu.FilterRow = [](const QString&, const QString&) -> bool { throw NilObjectException("gone"); };
    menu.Filter("an");
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(FloatingMenu, WithoutAParentItFillsTheListAndStaysHidden)
{
    FloatingMenuTVK orphan;
    orphan.addrows(fruits());
    // A parent that was never set makes the getter throw, whereas one that was set and then
    // deleted is read as nullptr, as checked below.
    EXPECT_THROW(orphan.ParentControl(), NilObjectException);
    orphan.Filter("an");
    EXPECT_EQ(shownRows(orphan), (QStringList { "Banana", "Mango" }));
    EXPECT_FALSE(orphan.isVisible());

    menu.Filter("an");
    // Deleting the field also takes it out of the host window's children, so the host does not
    // delete it a second time. The menu still fills its list afterwards but has nothing to sit
    // under, so it hides.
    delete field;
    EXPECT_EQ(menu.ParentControl(), nullptr);
    menu.Filter("p");
    EXPECT_EQ(shownRows(menu).size(), 3);
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(FloatingMenu, DeactivatedItHidesOnlyWhileItsListHasTheFocus)
{
    menu.Filter("an");
    // The list does not have the focus yet, as when the user is typing in the field, so losing
    // activation must not close the menu.
    menu.Deactivated();
    EXPECT_TRUE(menu.isVisible());

    menu.SetFocus();
    // The focus may arrive only once events are processed. The assertion after the wait makes sure
    // that the second call really meets a focused list.
    processEventsUntil([this] { return menu.Focus() == menu.OptionsListView(); });
    ASSERT_EQ(menu.Focus(), menu.OptionsListView());
    menu.Deactivated();
    EXPECT_FALSE(menu.isVisible());
}
