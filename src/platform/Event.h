// An event of the framework: a slot for one handler. Raising it is a call, which runs the handler or
// answers R's default (False, 0, Nil) when there is none. A host assigns a handler; a subclass takes
// the slot with implement(), after which the slot is no longer the host's and assigning it throws.
// A subclass that re-raises the event as an event of its own takes the slot with forwardTo(): a raise
// then raises the other event, and isImplemented answers whether that one has a handler, so that a
// raiser that skips work nobody listens for still skips it.
#pragma once

#include "Exceptions.h"

#include <functional>
#include <utility>

template <typename Signature>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator=(Handler handler)
    {
        if (mTaken)
            throw UnsupportedOperationException(QStringLiteral("This event is implemented by the class"));
        mHandler = std::move(handler);
        return *this;
    }

    void implement(Handler handler)
    {
        mHandler = std::move(handler);
        mForward = nullptr;
        mTaken = true;
    }

    // target must outlive this slot (a member of the same object).
    void forwardTo(const Event& target)
    {
        mHandler = nullptr;
        mForward = &target;
        mTaken = true;
    }

    bool isImplemented() const { return mForward ? mForward->isImplemented() : bool(mHandler); }

    R operator()(Args... args) const
    {
        if (mForward)
            return (*mForward)(std::forward<Args>(args)...);
        if (!mHandler)
            return R();
        return mHandler(std::forward<Args>(args)...);
    }

private:
    Handler mHandler;
    const Event* mForward = nullptr;
    bool mTaken = false;
};
