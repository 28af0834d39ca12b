#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVariant>

namespace quorvi::testing {

/// The XDG desktop portal's Settings interface (org.freedesktop.portal.Desktop
/// at /org/freedesktop/portal/desktop) on a bus, answering on a thread of its
/// own, with the appearance namespace's "color-scheme" only. Read wraps the
/// value twice, as the portal does for older clients; ReadOne once.
class FakeDesktopPortal final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
  struct Options {
    /// Whether ReadOne exists (portals before version 2 have Read only).
    bool readOne = true;
    /// How long each read waits before its answer.
    int answerDelayMs = 0;
  };

  /// Connects to the bus at `address` and takes the portal's name;
  /// `colorScheme` is what a read answers (invalid: the setting is not found).
  FakeDesktopPortal(const QString& address, QVariant colorScheme, Options options);
  FakeDesktopPortal(const QString& address, QVariant colorScheme) : FakeDesktopPortal(address, std::move(colorScheme), Options{}) {}
  ~FakeDesktopPortal() override;
  [[nodiscard]] bool isRegistered() const { return registered_; }

  /// What later reads answer.
  void setColorScheme(const QVariant& value);
  /// Sends SettingChanged with `value` as the portal does when a setting
  /// changes (the stored value changes too when it is the colour scheme).
  void changeSetting(const QString& ns, const QString& key, const QVariant& value);
  void changeColorScheme(const QVariant& value);
  /// The reads answered so far, by method.
  [[nodiscard]] int readOneCalls() const;
  [[nodiscard]] int readCalls() const;

public Q_SLOTS:
  QDBusVariant ReadOne(const QString& ns, const QString& key);
  QDBusVariant Read(const QString& ns, const QString& key);

private:
  QDBusVariant answer(const QString& ns, const QString& key, bool twice);

  QThread thread_;
  QDBusConnection connection_;
  const Options options_;
  bool registered_ = false;
  mutable QMutex mutex_;
  QVariant colorScheme_;
  int readOneCalls_ = 0;
  int readCalls_ = 0;
};

}  // namespace quorvi::testing
