#pragma once

#include "core/di/service_locator.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

namespace quorvi {

namespace page_state_holders_detail {

// Keeps a page's own state holder; closes it when the page goes.
template <class T>
class Keeper final : public QObject {
public:
  Keeper(std::unique_ptr<T> holder, QObject* page) : QObject(page), holder_(std::move(holder)) {}
  ~Keeper() override {
    if (!holder_) return;
    // A close that returns a future goes on by itself; the page is gone.
    (void)holder_->close();
  }

private:
  std::unique_ptr<T> holder_;
};

}  // namespace page_state_holders_detail

/// A shared state holder of the account scope, handed to a page as it is:
/// the page never closes it (the account scope does).
template <class T>
[[nodiscard]] std::shared_ptr<T> sharedStateHolder() {
  return sl().getShared<T>();
}

/// Hands `holder` to `page`, which owns it: it is closed and destroyed when
/// the page is. Returns the holder.
template <class T>
T* ownStateHolder(QWidget* page, std::unique_ptr<T> holder) {
  T* raw = holder.get();
  new page_state_holders_detail::Keeper<T>(std::move(holder), page);
  return raw;
}

/// A new state holder from the account scope's factory, owned by `page`;
/// `start` (the route's start-up call) runs once, right after it is made.
template <class T>
T* newStateHolder(QWidget* page, const std::function<void(T&)>& start = {}) {
  T* raw = ownStateHolder(page, sl().create<T>());
  if (start) start(*raw);
  return raw;
}

}  // namespace quorvi
