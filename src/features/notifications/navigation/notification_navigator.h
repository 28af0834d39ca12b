#pragma once

#include "core/bloc/cubit.h"

#include <QString>

#include <any>
#include <functional>
#include <optional>

namespace quorvi {

/// What notification navigation needs of the router.
class NotificationNavigator {
public:
  virtual ~NotificationNavigator() = default;

  /// The path of the current location (no query); none while nothing is shown.
  [[nodiscard]] virtual std::optional<QString> currentLocation() const = 0;
  /// Tells the listener every change of location.
  [[nodiscard]] virtual Subscription listenLocationChanges(std::function<void()> listener) = 0;
  /// Replaces the current location; `extra` goes to the page.
  virtual void go(const QString& location, std::any extra) = 0;
};

}  // namespace quorvi
