#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace quorvi {

/// Raised by a plain Cubit asked to emit after it was closed.
class StateError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

/// Ends a listener's subscription when destroyed (or on `cancel()`). Safe to
/// outlive the cubit.
class Subscription {
public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      cancel();
      cancel_ = std::exchange(o.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }

  void cancel() {
    if (auto c = std::exchange(cancel_, nullptr)) c();
  }

private:
  std::function<void()> cancel_;
};

/// A state holder with one value-equal state and listeners told of every
/// change. After the first change, a state equal to the current one is not
/// emitted. Emitting after `close()` raises StateError; feature state holders
/// derive from `SafeEmitMixin<Cubit<S>>`, which makes that a no-op.
template <class State>
class Cubit {
public:
  using StateType = State;
  using Listener = std::function<void(const State&)>;

  explicit Cubit(State initial)
      : state_(std::move(initial)), alive_(std::make_shared<Listeners>()) {}
  virtual ~Cubit() { alive_->clear(); }

  Cubit(const Cubit&) = delete;
  Cubit& operator=(const Cubit&) = delete;

  [[nodiscard]] const State& state() const { return state_; }
  [[nodiscard]] bool isClosed() const { return closed_; }

  /// Subscribes to changes; the listener is not called with the current state.
  [[nodiscard]] Subscription listen(Listener listener) {
    const int id = nextId_++;
    (*alive_)[id] = std::move(listener);
    std::weak_ptr<Listeners> weak = alive_;
    return Subscription([weak, id] {
      if (auto l = weak.lock()) l->erase(id);
    });
  }

  /// Subscribes for as long as `context` lives (a widget, typically).
  void listen(QObject* context, Listener listener) {
    auto sub = std::make_shared<Subscription>(listen(std::move(listener)));
    QObject::connect(context, &QObject::destroyed, [sub] { sub->cancel(); });
  }

  /// Stops the cubit; listeners are dropped and no state is emitted again.
  virtual void close() {
    closed_ = true;
    alive_->clear();
  }

protected:
  virtual void emit(State next) {
    if (closed_) throw StateError("Cannot emit new states after calling close");
    if (emitted_ && next == state_) return;
    state_ = std::move(next);
    emitted_ = true;
    // Copy: a listener may subscribe or cancel while being told.
    const auto listeners = *alive_;
    for (const auto& [id, fn] : listeners) {
      if (closed_) break;
      if (alive_->count(id)) fn(state_);
    }
  }

private:
  using Listeners = std::map<int, Listener>;
  State state_;
  std::shared_ptr<Listeners> alive_;
  int nextId_ = 0;
  bool emitted_ = false;
  bool closed_ = false;
};

/// A state holder that has been closed ignores further state changes, so a
/// late result (a query finishing after its page was left) changes nothing.
template <class Base>
class SafeEmitMixin : public Base {
public:
  using Base::Base;

protected:
  void emit(typename Base::StateType next) override {
    if (this->isClosed()) return;
    Base::emit(std::move(next));
  }
};

}  // namespace quorvi
