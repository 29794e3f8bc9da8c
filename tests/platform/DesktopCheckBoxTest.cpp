#include "DesktopCheckBox.h"

#include "ControlFixture.h"

namespace {
using States = DesktopCheckBox::VisualStates;

class CheckBoxTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        box = new DesktopCheckBox(window);
        box->Caption(QStringLiteral("Check"));
        box->Width(100);
        box->Height(20);
        box->ValueChanged = [this] { log << QString::number(int(box->VisualState())); };
        settle();
    }
    DesktopCheckBox* box = nullptr;
};

TEST_F(CheckBoxTest, ValueSetByCodeRaisesValueChangedOnEveryChange)
{
    box->Value(true);
    box->Value(true);
    box->VisualState(States::Indeterminate);
    EXPECT_FALSE(box->Value());
    box->Value(false);
    EXPECT_EQ(log, QStringList({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0") }));
}

// A click turns the box; from mixed it becomes checked, never mixed again.
TEST_F(CheckBoxTest, AClickTurnsTheBoxAndLeavesMixed)
{
    click(box);
    click(box);
    box->VisualState(States::Indeterminate);
    log.clear();
    click(box);
    click(box);
    EXPECT_EQ(log, QStringList({ QStringLiteral("1"), QStringLiteral("0") }));
}
} // namespace
