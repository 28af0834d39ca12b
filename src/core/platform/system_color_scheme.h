#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

class QDBusMessage;
class QDBusVariant;

namespace quorvi {

/// Whether the system asks for a dark look, followed while the app runs.
///
/// The desktop's answer comes from the XDG desktop portal's Settings
/// interface on the session bus ("org.freedesktop.appearance" /
/// "color-scheme": 0 no preference, 1 dark, 2 light), read at start and
/// followed through SettingChanged. Without a portal, or with "no
/// preference", the platform's palette as it was before the app put its own
/// on decides.
class SystemColorScheme final : public QObject {
  Q_OBJECT
public:
  /// The longest the start waits for the portal's first answer; a portal
  /// slower than that answers later through `changed`.
  static constexpr int kStartReadLimitMs = 250;
  /// The limit of a read that does not hold up the start.
  static constexpr int kLateReadLimitMs = 10000;

  /// The portal's colour-scheme values.
  enum class Preference : uint { none = 0, dark = 1, light = 2 };

  /// Follows the portal on `bus`; `paletteDark` answers when it gives no
  /// preference.
  SystemColorScheme(const QDBusConnection& bus, bool paletteDark, QObject* parent = nullptr);
  /// No portal: the palette's answer only.
  explicit SystemColorScheme(bool paletteDark, QObject* parent = nullptr);
  ~SystemColorScheme() override;

  /// Whether the platform's palette is dark, read once per process: once
  /// the app's own palette is on, Qt reports that one.
  static bool paletteIsDark();

  [[nodiscard]] bool prefersDark() const;
  /// The portal's last valid answer; empty while it has given none.
  [[nodiscard]] std::optional<Preference> portalPreference() const { return portal_; }

Q_SIGNALS:
  /// `prefersDark()` changed.
  void changed();

private Q_SLOTS:
  void onSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value);

private:
  enum class Method { readOne, read };
  void readAtStart();
  void readLater(Method method);
  /// Handles the answer to a read; false when the portal does not know
  /// `method` (the older one is asked then).
  bool takeReply(const QDBusMessage& reply, Method method);
  /// Takes a colour-scheme value; false when it is not one.
  bool take(const QVariant& value, const char* source);

  QDBusConnection bus_;
  bool paletteDark_ = false;
  bool followsBus_ = false;
  std::optional<Preference> portal_;
  // A SettingChanged newer than a read in flight wins over its answer.
  quint64 changes_ = 0;
};

}  // namespace quorvi
