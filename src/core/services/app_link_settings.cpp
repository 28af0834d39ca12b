/*
 * Reads the outside links from settings, keeps one process-wide copy behind a mutex, and builds
 * the display and portal addresses. The first read loads the copy unless a value was set before;
 * later changes in the settings store are not picked up until setCurrent replaces it.
 */
#include "core/services/app_link_settings.h"

#include "core/platform/settings_store.h"
#include "core/router/route_segment.h"

#include <QMutex>
#include <QSettings>

#include <optional>

namespace quorvi {

namespace {

QMutex& guard() {
  static QMutex mutex;
  return mutex;
}

// Touch only while holding guard().
std::optional<AppLinkSettings>& held() {
  static std::optional<AppLinkSettings> settings;
  return settings;
}

QUrl linkSetting(const QSettings& settings, const char* key) {
  return QUrl(settings.value(QString::fromLatin1(key)).toString().trimmed());
}

}  // namespace

AppLinkSettings AppLinkSettings::load(const QSettings& settings) {
  AppLinkSettings s;
  s.communityInviteLink = settings.value(QString::fromLatin1(kCommunityInviteKey)).toString().trimmed();
  s.nuvarisDownloadPage = linkSetting(settings, kNuvarisDownloadKey);
  s.website = linkSetting(settings, kWebsiteKey);
  s.facebookPage = linkSetting(settings, kFacebookPageKey);
  s.instagramProfile = linkSetting(settings, kInstagramProfileKey);
  s.parentPortalPage = linkSetting(settings, kParentPortalKey);
  return s;
}

// Port and query are left out; a path of /quorvi/ becomes /quorvi, and a bare / disappears.
QString AppLinkSettings::shortAddress(const QUrl& url) {
  if (url.isEmpty() || !url.isValid()) return {};
  const QString host = url.host();
  QString path = url.path();
  while (path.endsWith(u'/')) path.chop(1);
  return host + path;
}

// Returns a copy, so callers keep no reference past the lock. The mutex is not recursive: load
// must not call back into current().
AppLinkSettings AppLinkSettings::current() {
  QMutexLocker lock(&guard());
  if (!held()) held() = load(settingsStore());
  return *held();
}

void AppLinkSettings::setCurrent(const AppLinkSettings& settings) {
  QMutexLocker lock(&guard());
  held() = settings;
}

QString AppLinkSettings::parentPortalLink(const QUrl& portalPage, const QString& token) {
  if (token.isEmpty() || portalPage.isEmpty() || !portalPage.isValid()) return {};
  QString base = portalPage.toString();
  while (base.endsWith(u'/')) base.chop(1);
  // A token synced from another device could hold "/", "?" or "#": it stays one segment.
  return base + QStringLiteral("/p/") + routeSegment(token);
}

}  // namespace quorvi
