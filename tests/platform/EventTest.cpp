/*
 * Checks Event, a callable slot for one handler: unset it answers a default-constructed value,
 * assignment fills it, and a slot taken by implement() or forwardTo() refuses assignment by
 * throwing.
 */
#include "Event.h"

#include <gtest/gtest.h>

TEST(Event, AnswersDefaultWithoutHandler)
{
    Event<bool(int, int)> pressed;
    Event<int()> count;
    Event<QString()> text;
    Event<void(int)> notify;
    EXPECT_FALSE(pressed.isImplemented());
    EXPECT_FALSE(pressed(1, 2));
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(text().isNull());
    notify(3);
}

TEST(Event, HandlerAnswersAndFalseIsNotAbsence)
{
    Event<bool(int)> e;
    int seen = 0;
    e = [&](int x) {
        seen = x;
        return false;
    };
    EXPECT_TRUE(e.isImplemented());
    EXPECT_FALSE(e(7));
    EXPECT_EQ(seen, 7);
    // Assigning nullptr empties the slot again; a handler that answers false still counts as
    // implemented.
    e = nullptr;
    EXPECT_FALSE(e.isImplemented());
}

TEST(Event, ReferenceArgumentsReachTheHandler)
{
    Event<bool(double&)> e;
    e = [](double& v) {
        v = 42;
        return true;
    };
    double value = 0;
    EXPECT_TRUE(e(value));
    EXPECT_EQ(value, 42);
}

TEST(Event, ATakenSlotRefusesTheHost)
{
    Event<int()> e;
    e.implement([] { return 5; });
    EXPECT_THROW(e = [] { return 6; }, UnsupportedOperationException);
    // The refused assignment leaves the first handler in place.
    EXPECT_EQ(e(), 5);
}

TEST(Event, AForwardedSlotRaisesItsTargetAndAnswersForIt)
{
    Event<bool(int, double&)> inner;
    Event<bool(int, double&)> outer;
    inner.forwardTo(outer);
    double value = 1;
    EXPECT_FALSE(inner.isImplemented());
    EXPECT_FALSE(inner(3, value)) << "no handler on the target: the default";
    // Set after forwardTo, so inner must consult its target when it is called: inner(3, value)
    // runs this handler and stores 3 * 2 = 6.
    outer = [](int x, double& v) {
        v = x * 2;
        return true;
    };
    EXPECT_TRUE(inner.isImplemented());
    EXPECT_TRUE(inner(3, value));
    EXPECT_EQ(value, 6) << "a reference argument reaches the target's handler";
    EXPECT_THROW(inner = [](int, double&) { return false; }, UnsupportedOperationException);
}
