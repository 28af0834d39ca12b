#pragma once

#include "core/bloc/cubit.h"

#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace quorvi {

/// One finance change: the student and the group concerned. Both empty means
/// anything may have changed.
struct FinanceChange {
  std::optional<QString> studentId;
  std::optional<QString> groupId;
  friend bool operator==(const FinanceChange&, const FinanceChange&) = default;
};

/// The account's finance change feed: every finance writer publishes after
/// its write, and every open finance view reloads. Delivers synchronously,
/// in subscription order; no replay. One instance per account scope.
class FinanceRevisionService final {
public:
  using Listener = std::function<void(const FinanceChange&)>;

  FinanceRevisionService() : listeners_(std::make_shared<Listeners>()) {}

  /// Starts at 0; raised by one on every publish.
  [[nodiscard]] int revision() const { return revision_; }

  /// Raises the revision, then tells every current listener before returning.
  /// A publish made by a listener during a delivery is queued and delivered
  /// right after it, in order. A listener that throws is logged and stops
  /// neither the publisher nor the other listeners.
  void publish(std::optional<QString> studentId = std::nullopt, std::optional<QString> groupId = std::nullopt);

  /// Events published from now on reach `listener` until the subscription ends.
  [[nodiscard]] Subscription listen(Listener listener);

private:
  using Listeners = std::map<int, Listener>;
  void deliver(const FinanceChange& change);

  std::shared_ptr<Listeners> listeners_;
  std::deque<FinanceChange> pending_;
  bool delivering_ = false;
  int nextId_ = 0;
  int revision_ = 0;
};

}  // namespace quorvi
