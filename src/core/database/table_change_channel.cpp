#include "core/database/table_change_channel.h"

#include "core/di/thread_handoff.h"

#include <QHash>
#include <QMetaObject>

namespace quorvi {

std::shared_ptr<TableChangeChannel> TableChangeChannel::forKey(const QString& key) {
  static std::mutex registryMutex;
  static QHash<QString, std::weak_ptr<TableChangeChannel>> registry;
  const std::lock_guard lock(registryMutex);
  if (auto existing = registry.value(key).lock()) return existing;
  // Drop entries of files nobody holds any more.
  for (auto it = registry.begin(); it != registry.end();) {
    it = it->expired() ? registry.erase(it) : std::next(it);
  }
  auto made = std::make_shared<TableChangeChannel>();
  registry.insert(key, made);
  return made;
}

int TableChangeChannel::addListener(QObject* context, std::function<void(const ChangedTables&)> onChange) {
  const std::lock_guard lock(mutex_);
  const int id = nextId_++;
  listeners_.push_back(
      {id, context, std::make_shared<std::function<void(const ChangedTables&)>>(std::move(onChange))});
  return id;
}

void TableChangeChannel::removeListener(int id) {
  const std::lock_guard lock(mutex_);
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void TableChangeChannel::publish(const ChangedTables& tables) {
  const std::lock_guard lock(mutex_);
  // Under the lock: a listener is removed (and its context deleted) only
  // after it was taken out here, so the context is alive while posting.
  for (const auto& l : listeners_) {
    if (l.context.isNull()) continue;
    handoff::post(l.context.data(), [onChange = l.onChange, tables] { (*onChange)(tables); });
  }
}

}  // namespace quorvi
