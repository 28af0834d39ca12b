#pragma once

#include <optional>
#include <utility>

namespace quorvi {

/// A `copyWith` argument of a field that may be cleared: left out (keep the
/// old value), an explicit none (clear it) or a value (replace it).
/// `std::optional` alone cannot tell the first two apart.
///
///   entry.copyWith({.note = std::nullopt});   // clears the note
///   entry.copyWith({});                        // keeps it
template <class T>
class Clearable {
public:
  /// Left out.
  constexpr Clearable() = default;
  /// An explicit none.
  constexpr Clearable(std::nullopt_t) : given_(true) {}
  constexpr Clearable(T value) : given_(true), value_(std::move(value)) {}
  /// Given as an optional: none clears, a value replaces.
  constexpr Clearable(std::optional<T> value) : given_(true), value_(std::move(value)) {}

  [[nodiscard]] constexpr bool given() const { return given_; }
  /// The new value of a field that held `old`.
  [[nodiscard]] constexpr std::optional<T> applyTo(const std::optional<T>& old) const {
    return given_ ? value_ : old;
  }

private:
  bool given_ = false;
  std::optional<T> value_;
};

}  // namespace quorvi
