// The control's own files only: a public value as the engine takes it.
#pragma once

#include <type_traits>

namespace TarvoTabulon {

// Itself when the types agree, else converted: an enumeration from its older qint64, a Single font size
// to the engine's Double, a container pointer into the engine's QPointer.
template <typename Engine, typename Value> decltype(auto) toEngine(const Value& value)
{
    using E = std::remove_cvref_t<Engine>;
    if constexpr (std::is_same_v<E, Value>)
        return (value);
    else
        return static_cast<E>(value);
}

} // namespace TarvoTabulon
