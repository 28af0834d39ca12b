/*
 * Reads the link hosts and the support number from a settings store and shares one copy across the
 * process. That copy sits in a function-local static behind a mutex, filled by the first current()
 * call or by an earlier setCurrent(), and callers get it by value.
 */
#include "core/utils/whatsapp_settings.h"

#include <QMutex>
#include <QSettings>

#include <optional>

namespace quorvi {

namespace {

QMutex& currentMutex() {
  static QMutex mutex;
  return mutex;
}

std::optional<WhatsAppSettings>& currentValue() {
  static std::optional<WhatsAppSettings> value;
  return value;
}

// A blank value counts as missing: " WA.ME " gives "wa.me", while "  " gives the fallback.
QString readHost(const QSettings& settings, const char* key, const QString& fallback) {
  const QString host = settings.value(QLatin1String(key), fallback).toString().trimmed().toLower();
  return host.isEmpty() ? fallback : host;
}

}  // namespace

WhatsAppSettings WhatsAppSettings::load(const QSettings& settings) {
  WhatsAppSettings out;
  out.groupInviteHost = readHost(settings, kGroupInviteHostKey, out.groupInviteHost);
  out.clickToChatHost = readHost(settings, kClickToChatHostKey, out.clickToChatHost);
  out.supportNumber = settings.value(QLatin1String(kSupportNumberKey)).toString().trimmed();
  return out;
}

WhatsAppSettings WhatsAppSettings::current() {
  QMutexLocker lock(&currentMutex());
  auto& value = currentValue();
  // Once filled, later changes in the store go unnoticed until setCurrent() replaces the value.
  if (!value) {
    const QSettings settings;
    value = load(settings);
  }
  return *value;
}

void WhatsAppSettings::setCurrent(const WhatsAppSettings& settings) {
  QMutexLocker lock(&currentMutex());
  currentValue() = settings;
}

}  // namespace quorvi
