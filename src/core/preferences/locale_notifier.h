#pragma once

#include <QLocale>
#include <QMutex>
#include <QObject>

namespace quorvi {

/// Holds the display language of the whole process. Views and services listen
/// to `changed`; only the app-preference operations write it. The value is a
/// locale of which only the language code matters.
class LocaleNotifier final : public QObject {
  Q_OBJECT
public:
  explicit LocaleNotifier(QLocale initial = QLocale(QLocale::Arabic), QObject* parent = nullptr);

  /// Safe to read from any thread.
  [[nodiscard]] QLocale value() const;

  /// Sets the language; listeners are told only when the value changes.
  void setValue(const QLocale& locale);

Q_SIGNALS:
  void changed(const QLocale& locale);

private:
  mutable QMutex mutex_;
  QLocale value_;
};

/// The process-wide display-language notifier; starts at Arabic. Create it
/// on the UI thread (its first use there), since its signal belongs to it.
[[nodiscard]] LocaleNotifier& localeNotifier();

}  // namespace quorvi
