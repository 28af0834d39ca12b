#pragma once

#include "core/error/failures.h"

#include <QString>

#include <expected>
#include <type_traits>
#include <utility>

namespace quorvi {

/// The two-way result of repository operations: a Failure or a value.
template <class T>
using Result = std::expected<T, Failure>;

/// For operations that succeed with nothing to return.
struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

template <class T>
[[nodiscard]] Result<T> failed(Failure failure) {
  return std::unexpected(std::move(failure));
}

/// One function for each side.
template <class T, class OnFailure, class OnValue>
decltype(auto) fold(const Result<T>& r, OnFailure&& onFailure, OnValue&& onValue) {
  if (r.has_value()) return std::forward<OnValue>(onValue)(*r);
  return std::forward<OnFailure>(onFailure)(r.error());
}

/// Transforms the value and keeps a failure unchanged.
template <class T, class F>
[[nodiscard]] auto mapResult(const Result<T>& r, F&& f)
    -> Result<std::invoke_result_t<F, const T&>> {
  if (r.has_value()) return std::forward<F>(f)(*r);
  return std::unexpected(r.error());
}

/// Text form for logs: "Right(<value>)" or "Left(<Kind>(message))".
template <class T>
[[nodiscard]] QString toLogString(const Result<T>& r) {
  if (!r.has_value()) return QStringLiteral("Left(") + toLogString(r.error()) + u')';
  if constexpr (std::is_convertible_v<T, QString>) {
    return QStringLiteral("Right(") + QString(*r) + u')';
  } else if constexpr (std::is_arithmetic_v<T>) {
    return QStringLiteral("Right(") + QString::number(*r) + u')';
  } else {
    return QStringLiteral("Right(...)");
  }
}

}  // namespace quorvi
