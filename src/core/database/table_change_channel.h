#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorvi {

/// The tables changed by one commit, lower case.
using ChangedTables = std::vector<std::string>;

/// Where the connections of one database file in this process hear of each
/// other's commits. A commit is published on the writer's thread; every
/// listener receives it queued on its own thread, in publishing order.
class TableChangeChannel {
public:
  /// The channel of a file (canonical path), shared while any connection
  /// holds it.
  [[nodiscard]] static std::shared_ptr<TableChangeChannel> forKey(const QString& key);

  TableChangeChannel() = default;
  TableChangeChannel(const TableChangeChannel&) = delete;
  TableChangeChannel& operator=(const TableChangeChannel&) = delete;

  /// `onChange` runs in `context`'s thread, through its event loop.
  [[nodiscard]] int addListener(QObject* context, std::function<void(const ChangedTables&)> onChange);
  void removeListener(int id);
  /// From any thread.
  void publish(const ChangedTables& tables);

private:
  struct Listener {
    int id;
    QPointer<QObject> context;
    std::shared_ptr<std::function<void(const ChangedTables&)>> onChange;
  };
  std::mutex mutex_;
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace quorvi
