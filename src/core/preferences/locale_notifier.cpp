/*
 * Guards the language value with a mutex and announces it when it changes.
 */
#include "core/preferences/locale_notifier.h"

#include <QMutexLocker>

namespace quorvi {

LocaleNotifier::LocaleNotifier(QLocale initial, QObject* parent)
    : QObject(parent), value_(std::move(initial)) {}

QLocale LocaleNotifier::value() const {
  const QMutexLocker lock(&mutex_);
  return value_;
}

void LocaleNotifier::setValue(const QLocale& locale) {
  {
    const QMutexLocker lock(&mutex_);
    if (value_ == locale) return;
    value_ = locale;
  }
  // Emitted with the lock released: QMutex is not recursive by default, so a directly connected
  // listener calling value() would otherwise deadlock.
  Q_EMIT changed(locale);
}

LocaleNotifier& localeNotifier() {
  static LocaleNotifier notifier;
  return notifier;
}

}  // namespace quorvi
