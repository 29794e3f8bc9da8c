#include "DesktopRadioButton.h"

#include "ControlFixture.h"
#include "DesktopGroupBox.h"

namespace {
class RadioButtonTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        auto* group = new DesktopGroupBox(window);
        group->Width(300);
        group->Height(40);
        for (int i = 0; i < 3; ++i) {
            auto* r = new DesktopRadioButton(group);
            r->Caption(QString(QChar(u'A' + i)));
            r->Left(10 + 60 * i);
            r->Top(10);
            r->Width(50);
            r->Height(20);
            r->ValueChanged = [this, r] { log << r->Caption() + (r->Value() ? u'+' : u'-'); };
            radios.push_back(r);
        }
        // Another parent, another group.
        other = new DesktopRadioButton(window);
        other->Top(60);
        other->Width(50);
        other->Height(20);
        other->Value(true);
        settle();
    }
    QString selected() const
    {
        QString s;
        for (DesktopRadioButton* r : radios)
            s += r->Value() ? u'1' : u'0';
        return s;
    }
    std::vector<DesktopRadioButton*> radios;
    DesktopRadioButton* other = nullptr;
};

// A group starts with nothing selected; selecting one, by a click or by code, clears the others of its
// parent only; a click on the selected button keeps it.
TEST_F(RadioButtonTest, OneOfAGroupIsSelected)
{
    EXPECT_EQ(selected(), QStringLiteral("000"));
    click(radios[1]);
    EXPECT_EQ(selected(), QStringLiteral("010"));
    click(radios[1]);
    EXPECT_EQ(selected(), QStringLiteral("010"));
    radios[2]->Value(true);
    EXPECT_EQ(selected(), QStringLiteral("001"));
    EXPECT_TRUE(other->Value());
    EXPECT_EQ(log, QStringList({ QStringLiteral("B+"), QStringLiteral("B-"), QStringLiteral("C+") }));
}
} // namespace
