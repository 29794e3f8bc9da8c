// An event of the framework: a slot for one handler. Raising it is a call, which runs the handler or
// answers R's default (False, 0, Nil) when there is none. A host assigns a handler; a subclass takes
// the slot with implement(), after which the slot is no longer the host's and assigning it throws.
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
        mTaken = true;
    }

    bool isImplemented() const { return bool(mHandler); }

    R operator()(Args... args) const
    {
        if (!mHandler)
            return R();
        return mHandler(std::forward<Args>(args)...);
    }

private:
    Handler mHandler;
    bool mTaken = false;
};
