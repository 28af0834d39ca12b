#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// The status texts of a lesson, stored as they stand.
namespace SessionStatus {
inline const QString kScheduled = QStringLiteral("scheduled");
inline const QString kAttended = QStringLiteral("attended");
inline const QString kAbsent = QStringLiteral("absent");
inline const QString kExcused = QStringLiteral("excused");
inline const QString kPostponed = QStringLiteral("postponed");
inline const QString kCancelled = QStringLiteral("cancelled");
}  // namespace SessionStatus

/// The kind of a lesson: "regular" (the default), "emergency" or "makeup".
struct SessionType {
  static inline const QString regular = QStringLiteral("regular");
  static inline const QString emergency = QStringLiteral("emergency");
  static inline const QString makeup = QStringLiteral("makeup");
  /// The text itself when it is exactly one of the three, else "regular".
  [[nodiscard]] static QString parse(const std::optional<QString>& value);
};

/// One dated lesson of a student or of a group. Value-equal over all fields.
struct Session {
  QString id;
  std::optional<QString> studentId;
  std::optional<QString> groupId;
  std::optional<QString> subjectId;
  QDateTime scheduledAt;
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> endedAt;
  std::optional<int> durationMinutes;
  QString status = SessionStatus::kScheduled;
  std::optional<qint64> sessionPrice;
  QString currency;
  std::optional<QString> billingType;
  std::optional<int> billingCycleTargetSessions;
  std::optional<int> performanceScore;
  std::optional<QString> homework;
  std::optional<QString> notes;
  bool isRecurring = false;
  std::optional<QString> recurringScheduleId;
  std::optional<QDateTime> createdAt;
  QString sessionType = SessionType::regular;
  std::optional<QString> originSessionId;

  /// Each given value replaces its field; nothing can be cleared this way.
  struct Changes {
    std::optional<QDateTime> scheduledAt;
    std::optional<int> durationMinutes;
    std::optional<qint64> sessionPrice;
    std::optional<QString> status;
    std::optional<QString> notes;
    std::optional<QString> homework;
  };
  [[nodiscard]] Session copyWith(const Changes& changes = {}) const;

  friend bool operator==(const Session&, const Session&) = default;
};

[[nodiscard]] size_t qHash(const Session& session, size_t seed = 0) noexcept;

/// A weekly time slot (0 = Sunday .. 6 = Saturday, "HH:mm" or "HH:mm:ss").
struct WeeklyScheduleSlot {
  int dayOfWeek = 0;
  QString startTime;
  int durationMinutes = 60;
  friend bool operator==(const WeeklyScheduleSlot&, const WeeklyScheduleSlot&) = default;
};

/// The kind of lesson target in the schedule screens.
enum class EnrollmentType { individual, group };

/// How the sessions list was last loaded.
enum class SessionLoadMode { byDate, byStudent };

}  // namespace quorvi
