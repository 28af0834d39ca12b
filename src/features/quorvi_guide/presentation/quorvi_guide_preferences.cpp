/*
 * Keeps the guide's switch, button position and intro flag in memory and mirrors them to the
 * settings store. load() fills the fields from the store once, while the setters change the field
 * first and then write. Listeners hear of switch and position changes through signals; the intro
 * flag changes silently.
 */
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"

#include "core/platform/settings_store.h"

#include <QLoggingCategory>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quorvi {

namespace {

Q_LOGGING_CATEGORY(lcGuidePrefs, "quorvi.guide.preferences")

/// A stored flag: a bool, or its written form; none for any other value.
std::optional<bool> guideStoredBool(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString().trimmed().toLower();
  if (text == u"true") return true;
  if (text == u"false") return false;
  return std::nullopt;
}

// Accepts a number or its written form: " 0.25 " gives 0.25, while "abc" or "inf" as text gives
// none.
std::optional<double> guideStoredReal(const QVariant& value) {
  bool ok = false;
  const double number = value.toString().trimmed().toDouble(&ok);
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return value.toDouble();
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace

QuorviGuidePreferences& QuorviGuidePreferences::instance() {
  static auto* prefs = new QuorviGuidePreferences(settingsStore());
  return *prefs;
}

QuorviGuidePreferences::QuorviGuidePreferences(QSettings& store, QObject* parent)
    : QObject(parent), store_(&store) {}

void QuorviGuidePreferences::load() {
  if (loaded_) return;
  // Set before reading, so a slot that calls load() during the signals below returns at once.
  loaded_ = true;
  QSettings& store = *store_;
  store.sync();
  if (store.status() == QSettings::AccessError) {
    qCInfo(lcGuidePrefs) << "settings store unreadable; the guide keeps its defaults";
    return;
  }
  const QString enabledKey = QLatin1String(kEnabledKey);
  if (store.contains(enabledKey)) {
    const auto flag = guideStoredBool(store.value(enabledKey));
    // An unreadable value ends loading here, and the keys after it keep their defaults.
    if (!flag) return;
    if (*flag != enabled_) {
      enabled_ = *flag;
      Q_EMIT enabledChanged(enabled_);
    }
  }
  const QString xKey = QLatin1String(kXKey);
  const QString yKey = QLatin1String(kYKey);
  // The position counts as a pair: with one key alone, neither is used.
  if (store.contains(xKey) && store.contains(yKey)) {
    const auto x = guideStoredReal(store.value(xKey));
    const auto y = guideStoredReal(store.value(yKey));
    if (!x || !y) return;
    // Fractions outside 0 to 1 are pulled to the nearer end, so 1.2 becomes 1.0.
    position_ = QPointF(std::clamp(*x, 0.0, 1.0), std::clamp(*y, 0.0, 1.0));
    Q_EMIT positionChanged(position_);
  }
  const QString introKey = QLatin1String(kIntroSeenKey);
  if (store.contains(introKey)) {
    const auto seen = guideStoredBool(store.value(introKey));
    if (!seen) return;
    introSeen_ = *seen;
  }
}

// Memory and listeners are updated before the write, so the new place holds for this run whatever
// the write returns.
bool QuorviGuidePreferences::setPosition(QPointF position) {
  position_ = position;
  Q_EMIT positionChanged(position_);
  return writeSettings(*store_, [position](QSettings& s) {
    s.setValue(QLatin1String(kXKey), position.x());
    s.setValue(QLatin1String(kYKey), position.y());
  });
}

bool QuorviGuidePreferences::setEnabled(bool enabled) {
  const bool changed = enabled_ != enabled;
  enabled_ = enabled;
  // Setting the same value again emits nothing but still writes it.
  if (changed) Q_EMIT enabledChanged(enabled_);
  return writeSettings(*store_, [enabled](QSettings& s) { s.setValue(QLatin1String(kEnabledKey), enabled); });
}

bool QuorviGuidePreferences::markIntroSeen() {
  introSeen_ = true;
  return writeSettings(*store_, [](QSettings& s) { s.setValue(QLatin1String(kIntroSeenKey), true); });
}

}  // namespace quorvi
