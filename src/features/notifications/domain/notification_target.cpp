/*
 * Translates notification targets to and from their payload text and decides which outside links
 * are accepted. One table pairs enum values with wire names, and both lookup functions scan it, so
 * encoding and decoding stay in step. toPayload writes its JSON through that table, while the last
 * two functions build the separate payload shapes of the session notices.
 */
#include "features/notifications/domain/notification_target.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace quorvi {

namespace {

// A new enum value needs a row here, or its wire name comes out empty and its text is not
// recognised. The size has to match the rows: a larger one would leave pairs whose name is a null
// pointer.
constexpr std::array<std::pair<NotificationTargetType, const char*>, 13> kNotificationTargetWireNames{{
    {NotificationTargetType::home, "home"},
    {NotificationTargetType::notifications, "notifications"},
    {NotificationTargetType::reports, "reports"},
    {NotificationTargetType::parentReportsPending, "parent_reports_pending"},
    {NotificationTargetType::finance, "finance"},
    {NotificationTargetType::financeOverdue, "finance_overdue"},
    {NotificationTargetType::schedule, "schedule"},
    {NotificationTargetType::todaySchedule, "today_schedule"},
    {NotificationTargetType::student, "student"},
    {NotificationTargetType::group, "group"},
    {NotificationTargetType::session, "session"},
    {NotificationTargetType::unrecordedSession, "unrecorded_session"},
    {NotificationTargetType::external, "external"},
}};

// WhatsApp's click-to-chat hosts and the Play store.
constexpr std::array<const char*, 3> kNotificationAllowedHosts{"wa.me", "api.whatsapp.com", "play.google.com"};

}  // namespace

QString notificationTargetWireName(NotificationTargetType type) {
  for (const auto& [value, name] : kNotificationTargetWireNames) {
    if (value == type) return QString::fromLatin1(name);
  }
  return {};
}

std::optional<NotificationTargetType> notificationTargetTypeFromWireName(const QString& text) {
  for (const auto& [value, name] : kNotificationTargetWireNames) {
    // The match is exact and case-sensitive: "finance" is found, "Finance" gives nullopt.
    if (text == QLatin1String(name)) return value;
  }
  return std::nullopt;
}

bool notificationTargetNeedsId(NotificationTargetType type) {
  return type == NotificationTargetType::student || type == NotificationTargetType::group ||
         type == NotificationTargetType::session || type == NotificationTargetType::unrecordedSession;
}

QString NotificationTarget::toPayload() const {
  // ordered_json keeps insertion order, where plain json would sort the keys. A session target
  // with id s1 gives {"v":1,"target":"session","id":"s1"}; an absent id or url leaves its key out.
  nlohmann::ordered_json json;
  json["v"] = 1;
  json["target"] = notificationTargetWireName(target).toStdString();
  if (id) json["id"] = id->toStdString();
  if (url) json["url"] = url->toString(QUrl::FullyEncoded).toStdString();
  return QString::fromStdString(json.dump());
}

QString NotificationTarget::toString() const {
  QString text = QStringLiteral("NotificationTarget(") + notificationTargetWireName(target);
  if (id) text += QStringLiteral(", id: ") + *id;
  // The coordinator logs this text, so the link's path and query are left out.
  if (url) text += QStringLiteral(", url: ") + url->host();
  return text + QLatin1Char(')');
}

std::optional<QUrl> NotificationTarget::safeExternalUrl(const QString& value) {
  if (value.size() > 2048) return std::nullopt;
  const QUrl url(value, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty()) return std::nullopt;
  const QString host = url.host();
  for (const char* allowed : kNotificationAllowedHosts) {
    // The whole host must match, so a subdomain of a listed host is refused. QUrl has already
    // lowercased the host, which makes capitals in the input harmless.
    if (host == QLatin1String(allowed)) return url;
  }
  return std::nullopt;
}

QString legacyUnrecordedPayload(const QString& sessionId) {
  // Through the encoder, so an id with quotes stays one text.
  nlohmann::ordered_json json;
  json["type"] = "unrecorded_session";
  json["sessionId"] = sessionId.toStdString();
  return QString::fromStdString(json.dump());
}

QString lessonActionPayload(const QString& sessionId, const QString& lessonName) {
  // The name goes last and unescaped; as long as the id has no '|', the first one is the separator
  // even if the name contains more.
  return sessionId + QLatin1Char('|') + lessonName;
}

}  // namespace quorvi
