#pragma once

#include "core/bloc/cubit.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace quorvi {

/// One observable value: listeners hear of every change (setting an equal
/// value tells nobody). Used on the UI thread.
template <class T>
class ValueNotifier {
public:
  using Listener = std::function<void(const T&)>;

  explicit ValueNotifier(T initial = T()) : value_(std::move(initial)) {}
  ValueNotifier(const ValueNotifier&) = delete;
  ValueNotifier& operator=(const ValueNotifier&) = delete;

  [[nodiscard]] const T& value() const { return value_; }

  void setValue(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    // A copy, so a listener may cancel itself or others while it is told.
    const auto listeners = *listeners_;
    for (const auto& [id, listener] : listeners) {
      if (listeners_->count(id)) listener(value_);
    }
  }

  [[nodiscard]] Subscription listen(Listener listener) {
    const int id = nextId_++;
    listeners_->emplace(id, std::move(listener));
    std::weak_ptr<std::map<int, Listener>> weak = listeners_;
    return Subscription([weak, id] {
      if (auto listeners = weak.lock()) listeners->erase(id);
    });
  }

private:
  T value_;
  std::shared_ptr<std::map<int, Listener>> listeners_ = std::make_shared<std::map<int, Listener>>();
  int nextId_ = 0;
};

}  // namespace quorvi
