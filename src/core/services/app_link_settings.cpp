#include "core/services/app_link_settings.h"

#include "core/platform/settings_store.h"

#include <QMutex>
#include <QSettings>

#include <optional>

namespace quorvi {

namespace {

QMutex& guard() {
  static QMutex mutex;
  return mutex;
}

std::optional<AppLinkSettings>& held() {
  static std::optional<AppLinkSettings> settings;
  return settings;
}

}  // namespace

AppLinkSettings AppLinkSettings::load(const QSettings& settings) {
  AppLinkSettings s;
  s.communityInviteLink = settings.value(QString::fromLatin1(kCommunityInviteKey)).toString().trimmed();
  s.nuvarisDownloadPage = QUrl(settings.value(QString::fromLatin1(kNuvarisDownloadKey)).toString().trimmed());
  return s;
}

AppLinkSettings AppLinkSettings::current() {
  QMutexLocker lock(&guard());
  if (!held()) held() = load(settingsStore());
  return *held();
}

void AppLinkSettings::setCurrent(const AppLinkSettings& settings) {
  QMutexLocker lock(&guard());
  held() = settings;
}

}  // namespace quorvi
