#pragma once

#include <QObject>
#include <QPointF>

class QSettings;

namespace quorvi {

/// The guide button's settings: whether it is offered, where it rests (as
/// fractions of its free area, x = 0 the start side) and whether its
/// introduction was shown. Loaded once, each change written at once; write
/// failures keep the value in memory and are not shown. UI thread only.
class QuorviGuidePreferences final : public QObject {
  Q_OBJECT
public:
  static constexpr double kDefaultX = 0.0;
  static constexpr double kDefaultY = 0.72;

  /// The process's preferences over the app's settings store.
  [[nodiscard]] static QuorviGuidePreferences& instance();

  /// Preferences over `store` (tests; the store must outlive them).
  explicit QuorviGuidePreferences(QSettings& store, QObject* parent = nullptr);

  /// Reads the four keys the first time; later calls do nothing. A failure
  /// stops the read quietly: what was read stays, the rest keeps defaults.
  void load();
  [[nodiscard]] bool isLoaded() const { return loaded_; }

  [[nodiscard]] bool enabled() const { return enabled_; }
  [[nodiscard]] QPointF position() const { return position_; }
  [[nodiscard]] bool introSeen() const { return introSeen_; }

  /// Each sets the value at once (listeners hear it), then writes it; true
  /// when the write reached the store.
  bool setPosition(QPointF position);
  bool setEnabled(bool enabled);
  bool markIntroSeen();

  static constexpr const char* kEnabledKey = "quorviGuide.enabled";
  static constexpr const char* kXKey = "quorviGuide.x";
  static constexpr const char* kYKey = "quorviGuide.y";
  static constexpr const char* kIntroSeenKey = "quorviGuide.introSeen";

Q_SIGNALS:
  void enabledChanged(bool enabled);
  void positionChanged(QPointF position);

private:
  QSettings* store_;
  bool enabled_ = true;
  QPointF position_{kDefaultX, kDefaultY};
  bool introSeen_ = false;
  bool loaded_ = false;
};

}  // namespace quorvi
