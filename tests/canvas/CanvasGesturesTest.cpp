/*
 * Sends Qt's native gesture and wheel events to an open canvas and checks the zoom, the content
 * point and the touch state that follow. The events are delivered synchronously, so a test can
 * read the canvas right after a call. What a timer does later, such as the return from beyond a
 * zoom limit, needs the fake clock to be moved on with w.pass(). A touch lasts from a begin
 * gesture or scroll phase to its end, and lifting the fingers is what starts the check of the zoom
 * limits.
 */
#include "CanvasFixture.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
// An open 400 x 300 canvas over content 1000 x 1000, whose scroll bars take no room, receiving Qt's
// trackpad events.
struct Trackpad : ::testing::Test {
    Trackpad()
    {
        w.settle();
        c.AllowAutoHideScrollbars(true);
        c.ScrollingLayerSize(Size(1000, 1000));
    }
    // The position is in canvas pixels and serves as both the local and the scene point. Two
    // fingers are the default because a begin gesture with one or three does not count as a touch.
    void gesture(Qt::NativeGestureType type, QPointF at = {}, double value = 0, int fingers = 2)
    {
        QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), fingers, at, at,
            c.mapToGlobal(at), value, QPointF());
        QCoreApplication::sendEvent(&c, &e);
    }
    void pinch(QPointF at, double magnification) { gesture(Qt::ZoomNativeGesture, at, magnification); }
    void wheelPhase(Qt::ScrollPhase phase)
    {
        // Both deltas are empty, so the phase alone can have an effect.
        const QPointF at(50, 60);
        QWheelEvent e(at, c.mapToGlobal(at), QPoint(), QPoint(), Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(&c, &e);
    }
    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
};
} // namespace

TEST_F(Trackpad, APinchZoomsAboutTheFingers)
{
    c.Zoom(2);
    c.ScrollPositionX(300);
    c.ScrollPositionY(100);
    std::vector<double> magnify;
    c.Magnify = [&](double m, double x, double y) {
        magnify.insert(magnify.end(), { m, x, y });
        return false;
    };
    int changes = 0;
    c.ZoomChanged = [&] { ++changes; };
    gesture(Qt::BeginNativeGesture);
    EXPECT_TRUE(c.touching());
    // Scroll positions are in zoomed pixels, so the content point is (300 + 100) / 2 = 200 and
    // (100 + 50) / 2 = 75. The step multiplies the zoom by 1 + 0.5, which takes 2 to 3.
    pinch({ 100, 50 }, 0.5);
    EXPECT_EQ(magnify, (std::vector<double> { 0.5, 200, 75 })) << "the content point under the fingers";
    EXPECT_EQ(c.Zoom(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c.TranslatePointToView(Point(200, 75)), Point(100, 50)) << "and it stays under them";
    gesture(Qt::EndNativeGesture);
    EXPECT_FALSE(c.touching());
}

TEST_F(Trackpad, OneStepIsTheMagnificationOfTheZoomButNeverBelowThirtyPercent)
{
    struct Case {
        double magnification, zoom;
    } cases[] = { { 0.05, 1.05 }, { -0.5, 0.5 }, { -0.9, 0.3 }, { -2, 0.3 } };
    // The factor is 1 + magnification but at least 0.3: -0.9 would give 0.1 and -2 a negative
    // zoom. Steps multiply, so each case has to start again from 1.
    for (const Case& k : cases) {
        c.Zoom(1);
        pinch({ 200, 150 }, k.magnification);
        EXPECT_DOUBLE_EQ(c.Zoom(), k.zoom) << k.magnification;
    }
}

TEST_F(Trackpad, APinchOverTheLimitSnapsBackWhenTheFingersLift)
{
    c.MaxZoom = 2;
    gesture(Qt::BeginNativeGesture);
    pinch({ 200, 150 }, 2);
    EXPECT_DOUBLE_EQ(c.Zoom(), 2.6) << "3 asked, held to the band";
    for (int i = 0; i < 5; ++i)
        w.pass();
    EXPECT_DOUBLE_EQ(c.Zoom(), 2.6) << "held while the fingers rest";
    std::vector<double> applied;
    c.ZoomChanged = [&] { applied.push_back(c.Zoom()); };
    gesture(Qt::EndNativeGesture);
    // Each step halves what is left above the limit of 2: 0.6, then 0.3, then 0.15. The count of
    // 30 ends the loop even if a timer keeps running.
    for (int i = 0; i < 30 && (c.ZoomSnapBackTimer() || c.ZoomTimer()); ++i)
        w.pass();
    ASSERT_GE(applied.size(), 2u);
    EXPECT_DOUBLE_EQ(applied[0], 2.3);
    EXPECT_DOUBLE_EQ(applied[1], 2.15);
    EXPECT_LE(c.Zoom(), 2);
}

TEST_F(Trackpad, WhatLeavesTheZoomAlone)
{
    int magnify = 0;
    c.Magnify = [&](double, double, double) {
        ++magnify;
        return true;
    };
    pinch({ 100, 50 }, 0.5);
    EXPECT_EQ(magnify, 1);
    EXPECT_EQ(c.Zoom(), 1) << "a handler that answers True deals with the step itself";
    EXPECT_FALSE(c.zoomState.ZoomMousePoint) << "and the anchor stays";
    // No begin gesture came first: a two-finger pinch marks the touch by itself, even when the
    // handler takes the step.
    EXPECT_TRUE(c.touching());

    c.MinZoom = c.MaxZoom = 1;
    magnify = 0;
    pinch({ 100, 50 }, 0.5);
    EXPECT_EQ(magnify, 0) << "equal limits fix the zoom: nothing is raised";
    EXPECT_EQ(c.Zoom(), 1);
}

TEST_F(Trackpad, FingersOnTheTrackpadAreCountedFromTwoFingerGesturesAndScrolls)
{
    for (int fingers : { 1, 3 }) {
        gesture(Qt::BeginNativeGesture, {}, 0, fingers);
        EXPECT_FALSE(c.touching()) << fingers;
    }
    gesture(Qt::BeginNativeGesture, {}, 0, 2);
    EXPECT_TRUE(c.touching());
    gesture(Qt::EndNativeGesture);
    EXPECT_FALSE(c.touching());
    EXPECT_TRUE(c.ZoomSnapBackTimer()) << "the end of a touch checks the limits";
    w.pass();
    EXPECT_FALSE(c.ZoomSnapBackTimer()) << "within them, one pass and nothing changes";

    wheelPhase(Qt::ScrollBegin);
    EXPECT_TRUE(c.touching());
    wheelPhase(Qt::ScrollUpdate);
    EXPECT_TRUE(c.touching());
    wheelPhase(Qt::ScrollEnd);
    EXPECT_FALSE(c.touching());
}

TEST_F(Trackpad, ARotationReportsTheContentPointUnderTheFingers)
{
    // The control away from the window's corner: its own pixels count, not the window's.
    c.setGeometry(30, 20, 400, 300);
    w.pass();
    c.ScrollPositionX(100);
    c.ScrollPositionY(30);
    std::vector<double> seen;
    c.Rotate = [&](double r, double x, double y) { seen.insert(seen.end(), { r, x, y }); };
    gesture(Qt::RotateNativeGesture, { 10, 20 }, 15);
    // At zoom 1 the point is the scroll position plus the canvas point: 100 + 10 and 30 + 20.
    // Counted from the window's corner it would be 140 and 70.
    EXPECT_EQ(seen, (std::vector<double> { 15, 110, 50 }));
    EXPECT_EQ(c.Zoom(), 1) << "a rotation changes nothing itself";
}

TEST_F(Trackpad, AClosedCanvasIgnoresGestures)
{
    int changes = 0;
    c.ZoomChanged = [&] { ++changes; };
    c.Close();
    // The closed canvas object still receives what is sent to it, so it has to turn the events
    // away itself.
    pinch({ 100, 50 }, 0.5);
    gesture(Qt::BeginNativeGesture);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(c.touching());
}
