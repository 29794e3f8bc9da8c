/*
 * Checks how the canvas reacts to changes around it: the application's palette, the screen and the
 * preferred scroll bar style. The fixture opens a canvas and logs what its theme and scale
 * handlers see, while the tests change application or widget settings or send the Qt event
 * directly. The remaining tests cover the end of the road, where a closed canvas stays silent and
 * a receiver outlives its canvas.
 */
#include "CanvasFixture.h"
#include "CanvasNativeClasses.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {
// The handlers are attached after the canvas has settled, so anything raised while it opens stays
// out of the lists.
struct Notifications : ::testing::Test {
    Notifications()
    {
        w.settle();
        c.ThemeChanged = [this] { themes.push_back(c.isDarkMode); };
        c.BackingScaleChanged = [this](double scale) { scales.push_back(scale); };
    }
    void send(QEvent::Type type)
    {
        // sendEvent delivers before it returns and does not take the event over, so a local one is
        // enough.
        QEvent e(type);
        QCoreApplication::sendEvent(&c, &e);
    }
    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
    std::vector<bool> themes; // isDarkMode at each ThemeChanged
    std::vector<double> scales;
};

// A style whose scroll bars hide themselves, as the system's overlay scrollers do.
class OverlayScrollerStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style it wraps.
    OverlayScrollerStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    int styleHint(StyleHint hint,
        const QStyleOption* option,
        const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ScrollBar_Transient)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

TEST_F(Notifications, TheCanvasFollowsTheApplicationIntoTheDarkAndBack)
{
    const QPalette light = QApplication::palette();
    // The palette belongs to the whole application, so it has to be put back however the test
    // ends, or later tests would run in the dark.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(themes, std::vector<bool> { true }) << "once, with the new state read";

    themes.clear();
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    EXPECT_EQ(themes, std::vector<bool> { false });

    themes.clear();
    // The palette is still the light one here, so the report comes from the event and not from a
    // change of theme.
    send(QEvent::PaletteChange);
    EXPECT_EQ(themes, std::vector<bool> { false }) << "every change of the control's palette is reported";
}

TEST_F(Notifications, ANewScreenReportsTheBackingScale)
{
    send(QEvent::ScreenChangeInternal);
    EXPECT_EQ(scales, std::vector<double> { c.devicePixelRatioF() }) << "also when it is the same";
    EXPECT_EQ(c.BackingScale(), c.devicePixelRatioF());
}

TEST_F(Notifications, TheScrollersFollowThePreferredStyle)
{
    OverlayScrollerStyle overlay;
    c.setStyle(&overlay);
    EXPECT_TRUE(c.AllowAutoHideScrollbars());
    EXPECT_TRUE(TarvoScrollingCanvas::doesAutoHideScrollers());
    EXPECT_EQ(c.MyScrollView->scrollerStyle(), NativeScrollView::ScrollerStyle::Overlay);
    // A widget does not own the style set on it, so the local style must be detached before it is
    // destroyed at the end of the test.
    c.setStyle(nullptr);
    EXPECT_FALSE(c.AllowAutoHideScrollbars());
    EXPECT_FALSE(TarvoScrollingCanvas::doesAutoHideScrollers());
    EXPECT_EQ(c.MyScrollView->scrollerStyle(), NativeScrollView::ScrollerStyle::Legacy);
}

TEST_F(Notifications, AClosedCanvasHearsNothing)
{
    c.Close();
    send(QEvent::PaletteChange);
    send(QEvent::ScreenChangeInternal);
    EXPECT_TRUE(themes.empty());
    EXPECT_TRUE(scales.empty());
}

TEST(NotificationReceiver, WhoseCanvasIsGoneDoesNothing)
{
    // Its entry goes at the first message.
    TarvoSCNotificationReceiver orphan;
    auto* canvas = new RecordingCanvas;
    TarvoScrollingCanvas::cocoaRefs().insert(&orphan, canvas);
    delete canvas;
    orphan.resolutionChanged();
    EXPECT_FALSE(TarvoScrollingCanvas::cocoaRefs().contains(&orphan));
    // The entry is gone by now, so these calls cover a receiver with no entry at all, after one
    // whose entry led to a deleted canvas.
    orphan.observeValueForKeyPath();
    orphan.defaultsChanged();
    orphan.notify();
}
