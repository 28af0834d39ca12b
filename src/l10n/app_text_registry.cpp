/*
 * Keeps plain and count-dependent texts in two hashes that share one set of ids, behind a
 * read-write lock. Tables fill it through `add`, which checks an entry before taking the lock;
 * lookups take the read lock and give back copies, so a caller holds nothing that a later insert
 * could move.
 */
#include "l10n/app_text_registry.h"

#include "core/utils/log.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace quorvi {

namespace {

// Only these two are demanded because form selection falls back to `other` for the rest, but
// returns `one` for 1 without a test.
bool hasRequiredForms(const PluralForms& forms) {
  return !forms.one.isEmpty() && !forms.other.isEmpty();
}

void logRejected(QStringView id, const char* reason) {
  logEvent(u"AppTextRegistry", {{u"event", QStringLiteral("text_rejected")},
                                {u"id", id.toString()},
                                {u"reason", QString::fromLatin1(reason)}});
}

}  // namespace

// Created on first use, so a table constructed at load in any source file finds it ready.
AppTextRegistry& AppTextRegistry::global() {
  static AppTextRegistry registry;
  return registry;
}

// Takes no lock itself: the caller holds the write lock, which is not recursive.
bool AppTextRegistry::isTaken(const QString& id) const {
  return texts_.contains(id) || plurals_.contains(id);
}

bool AppTextRegistry::add(const TextEntry& entry) {
  if (entry.id.isEmpty() || entry.ar.isEmpty() || entry.en.isEmpty()) {
    logRejected(entry.id, "incomplete");
    return false;
  }
  const QString id = entry.id.toString();
  // One write lock spans the test and the insert; otherwise two threads could both find the id
  // free.
  const QWriteLocker lock(&lock_);
  if (isTaken(id)) {
    logRejected(entry.id, "duplicate_id");
    return false;
  }
  texts_.insert(id, entry);
  return true;
}

bool AppTextRegistry::add(const PluralTextEntry& entry) {
  if (entry.id.isEmpty() || !hasRequiredForms(entry.ar) || !hasRequiredForms(entry.en)) {
    logRejected(entry.id, "incomplete");
    return false;
  }
  const QString id = entry.id.toString();
  const QWriteLocker lock(&lock_);
  if (isTaken(id)) {
    logRejected(entry.id, "duplicate_id");
    return false;
  }
  plurals_.insert(id, entry);
  return true;
}

std::optional<TextEntry> AppTextRegistry::text(QStringView id) const {
  const QReadLocker lock(&lock_);
  const auto it = texts_.constFind(id.toString());
  if (it == texts_.cend()) return std::nullopt;
  return *it;
}

std::optional<PluralTextEntry> AppTextRegistry::plural(QStringView id) const {
  const QReadLocker lock(&lock_);
  const auto it = plurals_.constFind(id.toString());
  if (it == plurals_.cend()) return std::nullopt;
  return *it;
}

qsizetype AppTextRegistry::size() const {
  const QReadLocker lock(&lock_);
  return texts_.size() + plurals_.size();
}

// A rejected entry stops a build with assertions on; elsewhere it leaves only the log line and the
// remaining entries are still added. Q_UNUSED covers builds where the assertion vanishes.
AppTextTable::AppTextTable(std::initializer_list<TextEntry> texts,
                           std::initializer_list<PluralTextEntry> plurals) {
  auto& registry = AppTextRegistry::global();
  for (const auto& t : texts) {
    const bool added = registry.add(t);
    Q_ASSERT_X(added, "AppTextTable", "text id rejected: empty, duplicate or incomplete");
    Q_UNUSED(added);
  }
  for (const auto& p : plurals) {
    const bool added = registry.add(p);
    Q_ASSERT_X(added, "AppTextTable", "plural text id rejected: empty, duplicate or incomplete");
    Q_UNUSED(added);
  }
}

}  // namespace quorvi
