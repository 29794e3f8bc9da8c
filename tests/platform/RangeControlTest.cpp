#include "ControlFixture.h"
#include "DesktopScrollbar.h"
#include "DesktopSlider.h"

#include <QAbstractSlider>

namespace {
class RangeControlTest : public ControlFixture {
protected:
    template <typename C> C* make(int width, int height)
    {
        auto* c = new C(window);
        c->Width(width);
        c->Height(height);
        c->MinimumValue(0);
        c->MaximumValue(329);
        c->LineStep(50);
        c->PageStep(500);
        c->ValueChanged = [this, c] { log << QString::number(c->Value()); };
        settle();
        return c;
    }
};

// The slider and the scroll bar alike: the value set by code raises ValueChanged and stays in the range;
// the keys move by the line and the page step; the shape sets the direction.
TEST_F(RangeControlTest, ValueStepsAndDirection)
{
    // Qt's slider counts up the screen, its scroll bar down.
    struct Case {
        RangeControl* control;
        Qt::Key line;
        Qt::Key page;
    } cases[] = {
        { make<DesktopSlider>(200, 23), Qt::Key_Right, Qt::Key_PageUp },
        { make<DesktopScrollbar>(15, 300), Qt::Key_Down, Qt::Key_PageDown },
    };
    for (const auto& [c, line, page] : cases) {
        log.clear();
        c->Value(10);
        c->Value(10);
        c->Value(-5);
        c->Value(400);
        c->SetFocus();
        key(Qt::Key_Home);
        key(line);
        key(page);
        EXPECT_EQ(log, QStringList({ "10", "0", "329", "0", "50", "329" })) << c->metaObject()->className();
        EXPECT_EQ(c->findChild<QAbstractSlider*>()->orientation(),
            c->height() > c->width() ? Qt::Vertical : Qt::Horizontal);
    }
}
} // namespace
