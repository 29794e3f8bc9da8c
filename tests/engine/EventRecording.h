// Shared by the tests of the engine's events and of the control's: a host handler that logs an event's
// name and arguments as text, changes every reference argument it is given and answers True or an
// object; and a raise that reports the answer and the reference arguments before and after.
#pragma once

#include "CellInfo.h"
#include "DataSource.h"
#include "Graphics.h"
#include "Pair.h"
#include "Picture.h"
#include "TarvoGeometry.h"
#include "tbTabulonInternals.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <type_traits>

namespace event_recording {

using E = tbTabulonInternals;

inline QString describe(int v)
{
    return QString::number(v);
}
inline QString describe(double v)
{
    return QString::number(v);
}
inline QString describe(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}
inline QString describe(const QString& v)
{
    return QLatin1Char('"') + v + QLatin1Char('"');
}
inline QString describe(const QVariant& v)
{
    return QStringLiteral("V:") + v.toString();
}
inline QString describe(const QDateTime& v)
{
    return v.isValid() ? v.toString(Qt::ISODate) : QStringLiteral("nil");
}
inline QString describe(const Graphics&)
{
    return QStringLiteral("g");
}
inline QString describe(const Rect& r)
{
    return QStringLiteral("Rect(%1 %2 %3 %4)").arg(r.Left()).arg(r.Top()).arg(r.Width()).arg(r.Height());
}
inline QString describe(const TarvoGeometry::DoubleRect& r)
{
    return QStringLiteral("D") + describe(Rect(r));
}
inline QString describe(const TarvoTabulon::CellInfo& c)
{
    return QStringLiteral("cell %1 %2").arg(c.Row).arg(c.Column);
}
inline QString describe(const QList<int>& list)
{
    QStringList parts;
    for (const int v : list)
        parts << QString::number(v);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}
inline QString describe(const QList<Pair>& list)
{
    QStringList parts;
    for (const Pair& p : list)
        parts << QStringLiteral("%1:%2").arg(p.Left).arg(p.Right);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}
inline QString describe(const QList<TarvoTabulon::CellInfo>& list)
{
    return QStringLiteral("%1 cells").arg(list.size());
}
template <typename T>
requires std::is_enum_v<T> QString describe(T v)
{
    return QStringLiteral("#%1").arg(qint64(v));
}
template <typename T> QString describe(const std::shared_ptr<T>& p)
{
    return p ? QStringLiteral("obj") : QStringLiteral("nil");
}
template <typename T> QString describe(T* p)
{
    return p ? QStringLiteral("ptr") : QStringLiteral("nil");
}

// What a handler does to each reference argument.
inline void touch(int& v)
{
    v += 100;
}
inline void touch(double& v)
{
    v += 0.5;
}
inline void touch(bool& v)
{
    v = !v;
}
inline void touch(QString& v)
{
    v += QLatin1Char('!');
}
inline void touch(QVariant& v)
{
    v = QStringLiteral("changed");
}
inline void touch(Rect& r)
{
    r.Offset(1, 1);
}
inline void touch(QDateTime& v)
{
    v = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
}
inline void touch(E::CheckboxStates& v)
{
    v = E::CheckboxStates::Mixed;
}
template <typename T> void touch(const T&)
{
}

template <typename R> R answer()
{
    if constexpr (std::is_same_v<R, bool>)
        return true;
    else if constexpr (std::is_same_v<R, std::shared_ptr<tbDataSource>>)
        return std::make_shared<tbDataSource>();
    else
        return std::make_shared<Picture>(1, 1);
}

// Handles the event: logs its name and arguments, touches its reference arguments, answers True or an
// object.
template <typename R, typename... A> void record(Event<R(A...)>& event, const char* name, QStringList& log)
{
    event = [&log, name](A... args) -> R {
        QStringList parts;
        (parts.append(describe(args)), ...);
        log << QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QStringLiteral(", "))
                + QLatin1Char(')');
        (touch(args), ...);
        if constexpr (!std::is_void_v<R>)
            return answer<R>();
    };
}

struct Outcome {
    QString result; // empty for an event without a result
    QString before; // the reference arguments before and after the raise
    QString after;
};

template <typename Call, typename... Ref> Outcome fire(Call call, Ref&... refs)
{
    Outcome o;
    o.before = QStringList { describe(refs)... }.join(QLatin1Char(' '));
    if constexpr (std::is_void_v<decltype(call())>)
        call();
    else
        o.result = describe(call());
    o.after = QStringList { describe(refs)... }.join(QLatin1Char(' '));
    return o;
}

inline TarvoTabulon::CellInfo cellAt(int row, int column)
{
    TarvoTabulon::CellInfo info;
    info.Row = row;
    info.Column = column;
    return info;
}

} // namespace event_recording
