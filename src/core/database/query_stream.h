#pragma once

#include "core/bloc/cubit.h"
#include "core/database/database_connection.h"
#include "core/database/table_change_channel.h"

#include <QObject>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvi {

/// A listened query stream, as the connection holds it: runs its query and
/// delivers the result; says which tables it read.
class QueryStreamState {
public:
  explicit QueryStreamState(QStringList alsoTables);
  virtual ~QueryStreamState() = default;
  QueryStreamState(const QueryStreamState&) = delete;
  QueryStreamState& operator=(const QueryStreamState&) = delete;

  /// Runs the query and delivers its rows or its error.
  virtual void run() = 0;
  /// Whether a commit that changed `tables` concerns this stream.
  [[nodiscard]] bool concerns(const ChangedTables& tables) const;
  [[nodiscard]] bool started() const { return started_; }
  [[nodiscard]] bool cancelled() const { return cancelled_; }
  void cancel() { cancelled_ = true; }

protected:
  /// The tables of the last run: those the query read plus the extra ones.
  void setReadTables(const std::vector<std::string>& read);
  static void logUnhandled(const std::exception_ptr& error);

  std::vector<std::string> also_;
  std::vector<std::string> tables_;
  bool started_ = false;
  bool cancelled_ = false;
};

/// A watched query: each listener receives the current result at once
/// (queued, through the event loop) and again after every commit that
/// touched a table the query reads. Errors of a run go to `onError` and the
/// stream stays live. The subscription ends it; so does the connection's close.
template <class T>
class QueryStream {
public:
  using Query = std::function<T()>;

  QueryStream(DatabaseConnection& db, Query query, QStringList alsoTables = {})
      : db_(&db), query_(std::move(query)), also_(std::move(alsoTables)) {}

  /// The same stream with each result transformed (on the connection's thread).
  template <class F>
  [[nodiscard]] auto map(F f) const -> QueryStream<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return QueryStream<U>(*db_, [q = query_, f = std::move(f)]() mutable { return f(q()); }, also_);
  }

  [[nodiscard]] Subscription listen(std::function<void(const T&)> onData,
                                    std::function<void(std::exception_ptr)> onError = {}) const {
    auto state = std::make_shared<State>(db_, query_, also_, std::move(onData), std::move(onError));
    db_->attachStream(state);
    // The subscription owns the stream; the connection only looks at it.
    return Subscription([state]() mutable {
      state->cancel();
      state.reset();
    });
  }

  /// Listens for as long as `context` lives (a state holder or widget).
  void listen(QObject* context, std::function<void(const T&)> onData,
              std::function<void(std::exception_ptr)> onError = {}) const {
    auto sub = std::make_shared<Subscription>(listen(std::move(onData), std::move(onError)));
    QObject::connect(context, &QObject::destroyed, [sub] { sub->cancel(); });
  }

private:
  class State final : public QueryStreamState {
  public:
    State(DatabaseConnection* db, Query query, QStringList also, std::function<void(const T&)> onData,
          std::function<void(std::exception_ptr)> onError)
        : QueryStreamState(std::move(also)),
          db_(db),
          query_(std::move(query)),
          onData_(std::move(onData)),
          onError_(std::move(onError)) {}

    void run() override {
      if (cancelled_) return;
      std::vector<std::string> read;
      std::optional<T> value;
      std::exception_ptr error;
      db_->pushReadScope(&read);
      try {
        value.emplace(query_());
      } catch (...) {
        error = std::current_exception();
      }
      db_->popReadScope();
      setReadTables(read);
      if (cancelled_) return;
      if (error) {
        if (onError_) onError_(error);
        else logUnhandled(error);
        return;
      }
      onData_(*value);
    }

  private:
    DatabaseConnection* db_;
    Query query_;
    std::function<void(const T&)> onData_;
    std::function<void(std::exception_ptr)> onError_;
  };

  DatabaseConnection* db_;
  Query query_;
  QStringList also_;
};

template <class F>
auto DatabaseConnection::watch(F&& query, QStringList alsoTables)
    -> QueryStream<std::decay_t<std::invoke_result_t<F&>>> {
  using T = std::decay_t<std::invoke_result_t<F&>>;
  return QueryStream<T>(*this, std::function<T()>(std::forward<F>(query)), std::move(alsoTables));
}

}  // namespace quorvi
