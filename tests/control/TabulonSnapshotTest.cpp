// Snapshots of a shown grid: a picture of the layers asked for, whatever scroll bars the window shows over
// them.
#include "ControlFixture.h"
#include "Picture.h"
#include "TarvoScrollerClass.h"

namespace {

// A grid with a heading, plain or translucent, wider and taller than its 600 x 400 window at zoom 1.5,
// whose overlay bars show: a snapshot of its content, or of its overlay layer, holds neither the built-in
// bars nor any a host draws. The same snapshot with a host answering for the bars and drawing nothing
// is the reference; the host is never asked. The window shows what a whole repaint draws afterwards.
TEST(TabulonSnapshot, ASnapshotHoldsNoScrollBars)
{
    struct Ask {
        const char* name;
        bool scrolling, drag, overlay;
    };
    const Ask asks[] = { { "content", true, false, false }, { "overlay", false, false, true } };
    for (const bool translucent : { false, true }) {
        for (const Ask& ask : asks) {
            SCOPED_TRACE(testing::Message() << ask.name << (translucent ? ", translucent heading" : ""));
            GridWindow w(600, 400);
            Tabulon& g = *w.grid;
            g.HasHeading(true);
            g.Inset(12);
            fillGrid(g, 30, 8);
            if (translucent)
                g.EnableVibrantHeader();
            w.settle();
            g.Zoom(1.5);
            w.pass(200);
            ASSERT_TRUE(g.CanScrollHorizontal() && g.CanScrollVertical());

            const std::shared_ptr<Picture> taken = g.Snapshot(ask.scrolling, ask.drag, ask.overlay);
            ASSERT_TRUE(taken);
            ASSERT_TRUE(g.ScrollH->Visible() && g.ScrollV->Visible()) << "the bars show";
            int asked = 0;
            g.PaintScroller
                = [&asked](Graphics&, bool, const Rect&, const Rect&, double, double, bool, bool) {
                      ++asked;
                      return true;
                  };
            const std::shared_ptr<Picture> reference = g.Snapshot(ask.scrolling, ask.drag, ask.overlay);
            ASSERT_TRUE(reference);
            EXPECT_EQ(asked, 0);
            EXPECT_EQ(keepTestImage(taken->image()), reference->image());

            g.PaintScroller = nullptr;
            w.pass(200);
            EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
        }
    }
}

} // namespace
