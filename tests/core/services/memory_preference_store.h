/*
 * In-memory doubles for the preference store and the analytics client: one keeps strings in a
 * hash, the other lists the names it receives. Their data is public, so tests can fill or read it
 * without going through the interface.
 */
#pragma once

#include "core/services/analytics_service.h"
#include "core/services/app_preference_store.h"

#include <QHash>

#include <stdexcept>

namespace quorvi::testing {

/// App preferences in memory; `failing` makes every call throw, as a broken
/// database would.
class MemoryPreferenceStore final : public AppPreferenceStore {
public:
  std::optional<QString> getString(const QString& key) override {
    if (failing) throw std::runtime_error("database is locked");
    // Separates a key that was not stored from one stored with empty text; value() alone gives an
    // empty string for both.
    if (!values.contains(key)) return std::nullopt;
    return values.value(key);
  }
  void setString(const QString& key, const QString& value) override {
    if (failing) throw std::runtime_error("database is locked");
    values.insert(key, value);
  }

  QHash<QString, QString> values;
  bool failing = false;
};

/// Records what reaches the analytics back end.
class RecordingAnalyticsClient final : public AnalyticsClient {
public:
  void logEvent(const QString& name, const QVariantMap&) override {
    // Throws before recording, so a failed call leaves no entry.
    if (throwing) throw std::runtime_error("analytics unavailable");
    events << name;
  }
  void logScreenView(const QString& screenName) override {
    if (throwing) throw std::runtime_error("analytics unavailable");
    screens << screenName;
  }
  QStringList events;
  QStringList screens;
  bool throwing = false;
};

}  // namespace quorvi::testing
