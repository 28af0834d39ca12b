#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

namespace quorvi {

/// The value among `values` whose stored name (`nameOf`) equals `name`
/// exactly; none for a missing or unknown name.
template <class Enum, class NameOf>
[[nodiscard]] std::optional<Enum> valueFromStoredName(const std::optional<QString>& name,
                                                      std::initializer_list<Enum> values, NameOf nameOf) {
  if (!name) return std::nullopt;
  for (const Enum value : values) {
    if (*name == nameOf(value)) return value;
  }
  return std::nullopt;
}

}  // namespace quorvi
