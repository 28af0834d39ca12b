#pragma once

#include "core/platform/future_support.h"
#include "core/workspace_sync/workspace_sync_types.h"

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

/// One page of a pull: its rows and the key of the next page (none after
/// the last).
template <class Key>
struct RemotePage {
  std::vector<RemoteRow> rows;
  std::optional<Key> next;
};

/// Fetches page after page, starting with `first`, until a page names no
/// next key, and answers every row in the order received. A failing page
/// fails the whole pull. Continuations run on `context`'s thread.
template <class Key>
[[nodiscard]] QFuture<std::vector<RemoteRow>> collectRemotePages(
    QObject* context, std::optional<Key> first,
    std::function<QFuture<RemotePage<Key>>(const std::optional<Key>&)> fetch) {
  struct Collect {
    std::shared_ptr<QPromise<std::vector<RemoteRow>>> promise = std::make_shared<QPromise<std::vector<RemoteRow>>>();
    std::vector<RemoteRow> rows;
    std::function<QFuture<RemotePage<Key>>(const std::optional<Key>&)> fetch;
  };
  auto collect = std::make_shared<Collect>();
  collect->fetch = std::move(fetch);
  collect->promise->start();
  using Step = std::function<void(const std::optional<Key>&)>;
  auto step = std::make_shared<Step>();
  // The pending page holds the step; the step itself holds it weakly.
  *step = [collect, context, weakStep = std::weak_ptr<Step>(step)](const std::optional<Key>& key) {
    QFuture<RemotePage<Key>> page;
    try {
      page = collect->fetch(key);
    } catch (...) {
      page = exceptionalFuture<RemotePage<Key>>(std::current_exception());
    }
    continueOrFail(page, context, collect->promise,
                   [collect, strongStep = weakStep.lock()](const QFuture<RemotePage<Key>>& done) {
                     RemotePage<Key> received = done.result();
                     collect->rows.reserve(collect->rows.size() + received.rows.size());
                     for (auto& row : received.rows) collect->rows.push_back(std::move(row));
                     if (received.next) return (*strongStep)(received.next);
                     collect->promise->addResult(std::move(collect->rows));
                     collect->promise->finish();
                   });
  };
  (*step)(first);
  return collect->promise->future();
}

}  // namespace quorvi
