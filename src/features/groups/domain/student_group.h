#pragma once

#include "features/billing/domain/session_cycle_collection_timing.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// How the first month of a monthly group is charged.
enum class FirstMonthBillingMode { fullMonth, remainingSessions, customAmount, proratedByDays };

namespace first_month_billing_mode {

/// The text the database and JSON store.
[[nodiscard]] QString storedText(FirstMonthBillingMode mode);
/// The mode of a stored text; any unknown text, an empty one included, is
/// `fullMonth`.
[[nodiscard]] FirstMonthBillingMode fromStorage(const QString& text);

}  // namespace first_month_billing_mode

/// A class of students that meets on a weekly schedule and is billed by one
/// plan. `studentCount` is counted when the group is read and never stored.
struct StudentGroup {
  QString id;
  QString teacherId;
  QString name;
  std::optional<QString> subjectId;
  std::optional<QString> grade;
  /// Hexadecimal ARGB text.
  std::optional<QString> color;
  std::optional<QString> icon;
  std::optional<QString> whatsappGroupLink;
  /// "center", "online", "private_group" or "private_student".
  QString groupType = QStringLiteral("center");
  bool isActive = true;
  /// Always a calendar date (local midnight).
  QDateTime groupStartDate;
  QDateTime createdAt;
  QDateTime updatedAt;
  /// "monthly", "specific_sessions" or "per_session".
  QString paymentType = QStringLiteral("per_session");
  /// Whole units of `currency`: per month, per cycle or per lesson, by `paymentType`.
  qint64 sessionPrice = 0;
  QString currency = QStringLiteral("EGP");
  FirstMonthBillingMode firstMonthBillingMode = FirstMonthBillingMode::fullMonth;
  std::optional<qint64> customFirstMonthAmount;
  int studentCount = 0;
  std::optional<qint64> sessionsPerBillingCycle;
  SessionCycleCollectionTiming sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
  std::optional<QDateTime> billingConfigEffectiveAt;
  bool autoRenewSessionCycle = true;

  friend bool operator==(const StudentGroup&, const StudentGroup&) = default;
};

}  // namespace quorvi
