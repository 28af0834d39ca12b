#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace quorvi {

/// Where a tapped notification leads.
enum class NotificationTargetType {
  home,
  notifications,
  reports,
  parentReportsPending,
  finance,
  financeOverdue,
  schedule,
  todaySchedule,
  student,
  group,
  session,
  unrecordedSession,
  external,
};

/// The text a type has in payloads ("parent_reports_pending").
[[nodiscard]] QString notificationTargetWireName(NotificationTargetType type);
/// The first type whose wire name is `text`.
[[nodiscard]] std::optional<NotificationTargetType> notificationTargetTypeFromWireName(const QString& text);
/// student, group, session and unrecordedSession carry an id.
[[nodiscard]] bool notificationTargetNeedsId(NotificationTargetType type);

/// A destination: a kind of page, an entity id for the id types, a URL for
/// an outside link. Value-equal.
struct NotificationTarget {
  NotificationTargetType target = NotificationTargetType::home;
  std::optional<QString> id;
  std::optional<QUrl> url;

  /// The canonical payload: compact JSON with v, target, id, url in that order.
  [[nodiscard]] QString toPayload() const;
  /// "NotificationTarget(session, id: s1)"; a URL shows only its host.
  [[nodiscard]] QString toString() const;

  /// The URL when `value` is an acceptable outside link: a text of at most
  /// 2048 characters, https, no user information, an allowed host.
  [[nodiscard]] static std::optional<QUrl> safeExternalUrl(const QString& value);

  friend bool operator==(const NotificationTarget&, const NotificationTarget&) = default;
};

/// The payload the not-recorded notice has always carried:
/// {"type":"unrecorded_session","sessionId":"<id>"}.
[[nodiscard]] QString legacyUnrecordedPayload(const QString& sessionId);
/// The start notice's action payload: "<session id>|<lesson name>".
[[nodiscard]] QString lessonActionPayload(const QString& sessionId, const QString& lessonName);

/// A target, or why there is none ("unknown_format", "missing_id", ...).
struct NotificationParseResult {
  std::variant<NotificationTarget, QString> value;

  [[nodiscard]] bool ok() const { return std::holds_alternative<NotificationTarget>(value); }
  [[nodiscard]] const NotificationTarget& target() const { return std::get<NotificationTarget>(value); }
  [[nodiscard]] QString reason() const { return ok() ? QString() : std::get<QString>(value); }

  friend bool operator==(const NotificationParseResult&, const NotificationParseResult&) = default;
};

}  // namespace quorvi
