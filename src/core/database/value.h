#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

namespace quorvi {

/// One slot of a companion: absent (not written) or present with a value. For
/// a nullable column T is std::optional<X>, so "present null" is a present
/// std::nullopt and differs from absent.
///
///   c.name = u"Sara"_s;          // present value
///   c.phone = std::nullopt;      // present null: writes NULL
///   c.email = Value<...>();      // absent: insert leaves the default, update leaves the column
template <class T>
class Value {
public:
  using ValueType = T;

  constexpr Value() = default;

  template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, Value> && std::constructible_from<T, U &&>)
  constexpr Value(U&& v) : value_(std::forward<U>(v)), present_(true) {}

  [[nodiscard]] static constexpr Value absent() { return Value(); }

  [[nodiscard]] constexpr bool present() const { return present_; }
  /// The present value; T{} when absent.
  [[nodiscard]] constexpr const T& value() const { return value_; }

  friend bool operator==(const Value&, const Value&) = default;

private:
  T value_{};
  bool present_ = false;
};

}  // namespace quorvi
