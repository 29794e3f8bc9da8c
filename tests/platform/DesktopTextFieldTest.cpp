#include "DesktopTextField.h"

#include "ControlFixture.h"
#include "DesktopButton.h"

#include <QClipboard>

namespace {
class TextFieldTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        field = new DesktopTextField(window);
        field->Width(200);
        field->Height(22);
        next = new DesktopButton(window);
        next->Top(40);
        next->Width(80);
        next->Height(22);
        field->TextChanged = [this] { log << QStringLiteral("changed ") + field->Text(); };
        settle();
        field->SetFocus();
    }
    DesktopTextField* field = nullptr;
    DesktopButton* next = nullptr;
};

TEST_F(TextFieldTest, TextChangedFollowsTypingAndTextSetByCode)
{
    type(QStringLiteral("ab"));
    field->Text(QStringLiteral("one\rtwo"));
    field->Text(QStringLiteral("one\ntwo"));
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("changed a"), QStringLiteral("changed ab"),
            QStringLiteral("changed one\ntwo") }));
}

TEST_F(TextFieldTest, SelectionIsReadAndReplaced)
{
    field->Text(QStringLiteral("Banana"));
    field->SelectionStart(2);
    EXPECT_EQ(field->SelectionStart(), 2);
    EXPECT_EQ(field->SelectionLength(), 0);
    field->SelectionLength(3);
    EXPECT_EQ(field->SelectedText(), QStringLiteral("nan"));
    field->SelectedText(QStringLiteral("-"));
    EXPECT_EQ(field->Text(), QStringLiteral("Ba-a"));
    EXPECT_EQ(field->SelectionStart(), 3);
    type(QStringLiteral("x"));
    EXPECT_EQ(field->Text(), QStringLiteral("Ba-xa"));
}

// KeyDown sees every key before the field; True keeps it from the field. Tab reaches it only with
// AllowTabs, and then is typed unless KeyDown takes it; without, Tab moves the focus on.
TEST_F(TextFieldTest, KeyDownAndTab)
{
    struct Case {
        bool allowTabs;
        bool taken;
        const char* text;
        bool focusMoves;
        const char* keys;
    } cases[] = {
        { false, false, "", true, "" },
        { true, false, "\t", false, "9" },
        { true, true, "", false, "9" },
    };
    for (const Case& c : cases) {
        field->Text({});
        field->SetFocus();
        field->AllowTabs(c.allowTabs);
        QStringList keys;
        field->KeyDown = [&keys, &c](const QString& k) {
            keys << QString::number(k.at(0).unicode());
            return c.taken;
        };
        key(Qt::Key_Tab);
        EXPECT_EQ(field->Text(), QLatin1String(c.text)) << c.allowTabs << c.taken;
        EXPECT_EQ(window->Focus() == next, c.focusMoves) << c.allowTabs << c.taken;
        EXPECT_EQ(keys.join(QLatin1Char(' ')), QLatin1String(c.keys)) << c.allowTabs << c.taken;
    }

    field->SetFocus();
    QStringList keys;
    field->KeyDown = [&keys](const QString& k) {
        keys << k;
        return k == QStringLiteral("x");
    };
    type(QStringLiteral("axb"));
    key(Qt::Key_Left);
    EXPECT_EQ(field->Text(), QStringLiteral("ab"));
    EXPECT_EQ(keys,
        QStringList(
            { QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("\x1C") }));
}

// The field's own handler of EditPaste answers the paste key; without one the field pastes itself.
TEST_F(TextFieldTest, ThePasteKeyGoesToTheFieldsMenuHandler)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), QStringLiteral("clip"));
    bool handled = true;
    field->AddMenuHandler(QStringLiteral("editpaste"), [&] {
        log << QStringLiteral("paste");
        return handled;
    });
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), QStringLiteral("clip"));
    handled = false;
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), QStringLiteral("clipclip"))
        << "a handler that answers False leaves the paste to the field";
    EXPECT_EQ(log.filter(QStringLiteral("paste")).size(), 2);
}
} // namespace
