#include "DesktopButton.h"

#include "ControlFixture.h"
#include "DesktopTextField.h"

namespace {
class ButtonTest : public ControlFixture {
protected:
    DesktopButton* button(const QString& caption, int left)
    {
        auto* b = new DesktopButton(window);
        b->Caption(caption);
        b->Left(left);
        b->Top(10);
        b->Width(80);
        b->Height(24);
        b->Pressed = [this, caption] { log << caption; };
        return b;
    }
};

TEST_F(ButtonTest, AClickOrPressRaisesPressedAndAClaimedMouseDownKeepsTheClick)
{
    DesktopButton* ok = button(QStringLiteral("OK"), 10);
    settle();
    click(ok);
    ok->Press();
    EXPECT_EQ(log, QStringList({ QStringLiteral("OK"), QStringLiteral("OK") }));

    log.clear();
    ok->MouseDown = [this](int x, int y) {
        log << QStringLiteral("down %1,%2").arg(x).arg(y);
        return true;
    };
    click(ok, QPoint(5, 6));
    EXPECT_EQ(log, QStringList { QStringLiteral("down 5,6") });
}

// Return and Escape that nothing else takes press the default and the cancel button, also from a text
// field; a disabled default button is passed by.
TEST_F(ButtonTest, ReturnAndEscapePressTheDefaultAndCancelButtons)
{
    DesktopButton* cancel = button(QStringLiteral("Cancel"), 10);
    DesktopButton* ok = button(QStringLiteral("OK"), 100);
    cancel->Cancel(true);
    ok->Default(true);
    auto* field = new DesktopTextField(window);
    field->Top(50);
    field->Width(100);
    field->Height(22);
    settle();
    field->SetFocus();
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    key(Qt::Key_Enter);
    ok->Enabled(false);
    key(Qt::Key_Return);
    EXPECT_EQ(log, QStringList({ QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("OK") }));

    log.clear();
    field->KeyDown = [](const QString& k) { return k == QStringLiteral("\x1B"); };
    key(Qt::Key_Escape);
    EXPECT_TRUE(log.isEmpty()) << "a key the field takes goes no further";
}
} // namespace
