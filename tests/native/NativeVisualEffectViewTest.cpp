/*
 * Checks how a view placed in a parent widget follows the parent's resizes, where it sits among
 * its siblings and what it paints. Each test runs in a fresh fixture whose 200 x 100 superview is
 * already shown with the view inside it. Resizing the superview drives the autoresizing, re-adding
 * the view to the same superview moves it in the stack, and rendering it into an image exposes its
 * pixels.
 */
#include "NativeVisualEffectView.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
using View = NativeVisualEffectView;

// A 200 x 100 superview holding the view at (20, 10, 100, 50): 20 before and 80 after it across, 10
// above and 40 below.
struct Superview : ::testing::Test {
    Superview()
    {
        superview.resize(200, 100);
        view->addToSuperview(&superview, View::Position::Below, nullptr);
        superview.show();
    }
    QWidget superview;
    // QPointer does not own the view: it is among the superview's children, so the superview's
    // destructor deletes it.
    QPointer<View> view = new View(Rect(20, 10, 100, 50));
};
} // namespace

TEST_F(Superview, TheFlexiblePartsShareAResizeInProportionToTheirExtents)
{
    // Growth is split by extent: across, 20, 100 and 80 of 200 share 100 as 10, 50 and 40, so x
    // becomes 30 and the width 150.
    struct Case {
        int mask;
        Rect frame; // after the superview grew by 100 x 60
        const char* why;
    } cases[] = {
        { View::NotSizable, Rect(20, 10, 100, 50), "nothing flexible: nothing moves" },
        { View::WidthSizable | View::HeightSizable, Rect(20, 10, 200, 110), "the size takes it all" },
        { View::FlexibleLeftMargin | View::FlexibleTopMargin, Rect(120, 70, 100, 50),
            "kept at the far edges" },
        { View::FlexibleRightMargin | View::FlexibleBottomMargin, Rect(20, 10, 100, 50),
            "kept at the near edges" },
        { View::FlexibleLeftMargin | View::FlexibleRightMargin, Rect(40, 10, 100, 50),
            "20 of the 100 margins go before" },
        { View::FlexibleLeftMargin | View::WidthSizable | View::FlexibleRightMargin, Rect(30, 10, 150, 50),
            "10, 50 and 40 of 200" },
        { View::FlexibleTopMargin | View::HeightSizable | View::FlexibleBottomMargin, Rect(20, 16, 100, 80),
            "6, 30 and 24 of 100" },
    };
    for (const Case& k : cases) {
        superview.resize(200, 100);
        // The mask of the case before is still set during the resize above, so the frame is put
        // back before the new mask applies.
        view->setFrame(Rect(20, 10, 100, 50));
        view->setAutoresizingMask(k.mask);
        superview.resize(300, 160);
        EXPECT_EQ(view->frame(), k.frame) << k.why;
        EXPECT_EQ(view->geometry(), k.frame.toQRectF().toRect()) << k.why;
        // Shrinking back undoes it exactly: the frame is kept in Doubles.
        superview.resize(200, 100);
        EXPECT_EQ(view->frame(), Rect(20, 10, 100, 50)) << k.why;
    }
}

TEST_F(Superview, PlacedBehindOrInFrontOfItsSiblings)
{
    auto* a = new QWidget(&superview);
    auto* b = new QWidget(&superview);
    // Qt keeps child widgets in stacking order in children(), the rearmost first, so the list
    // reads from back to front.
    auto order = [this] {
        QList<QObject*> widgets;
        for (QObject* child : superview.children()) {
            if (child->isWidgetType())
                widgets << child;
        }
        return widgets;
    };
    view->addToSuperview(&superview, View::Position::Below, nullptr);
    EXPECT_EQ(order(), (QList<QObject*> { view, a, b })) << "behind everything";
    view->addToSuperview(&superview, View::Position::Below, b);
    EXPECT_EQ(order(), (QList<QObject*> { a, view, b })) << "directly behind b";
    view->addToSuperview(&superview, View::Position::Above, a);
    EXPECT_EQ(order(), (QList<QObject*> { a, view, b })) << "directly in front of a";
    // Without a sibling the position refers to the whole stack: Above puts the view last, Below
    // first.
    view->addToSuperview(&superview, View::Position::Above, nullptr);
    EXPECT_EQ(order(), (QList<QObject*> { a, b, view })) << "in front of everything";
    EXPECT_FALSE(view->isHidden());
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents)) << "presses go to what lies behind";
}

TEST_F(Superview, FillsItselfWithTheWindowColourTranslucentlyWhateverItsMaterial)
{
    for (qint64 material : { 0, 7, 18 }) {
        view->setMaterial(material);
        QImage image(view->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Empty flags leave out Qt's default window background and children, so only the view's
        // own painting reaches the transparent image.
        view->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const QColor window = view->palette().color(QPalette::Window);
        const QColor seen = image.pixelColor(50, 25);
        EXPECT_NEAR(seen.alphaF(), View::fillOpacity, 0.01) << material;
        EXPECT_NEAR(seen.red(), window.red(), 1) << material;
        EXPECT_NEAR(seen.green(), window.green(), 1) << material;
        EXPECT_NEAR(seen.blue(), window.blue(), 1) << material;
    }
}
