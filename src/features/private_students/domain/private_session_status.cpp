/*
 * Picks the label and colour of a lesson's status chip and steps a month backward or forward. The
 * chip rule is a chain of early returns whose order sets the priority between the stored status
 * and the live status, so moving a line can change which one shows.
 */
#include "features/private_students/domain/private_session_status.h"

#include "features/sessions/domain/session.h"

namespace quorvi {

namespace {
constexpr QRgb kPrivateChipGreen = 0xFF1C9A66;
constexpr QRgb kPrivateChipAmber = 0xFFE08E0B;
constexpr QRgb kPrivateChipRed = 0xFFD33A3A;
constexpr QRgb kPrivateChipBlue = 0xFF3B82F0;
constexpr QRgb kPrivateChipGrey = 0xFF7D889D;
}  // namespace

PrivateSessionStatusResolution resolvePrivateSessionStatus(const Session& lesson, SessionLiveStatus liveStatus) {
  const QString& status = lesson.status;
  if (status == SessionStatus::kCancelled) return {QStringLiteral("Cancelled"), QStringLiteral("إلغاء"), kPrivateChipGrey};
  if (status == SessionStatus::kPostponed) return {QStringLiteral("Postponed"), QStringLiteral("تأجيل"), kPrivateChipGrey};
  if (liveStatus == SessionLiveStatus::active) return {QStringLiteral("Live now"), QStringLiteral("جارية الآن"), kPrivateChipGreen};
  if (status == SessionStatus::kAttended) return {QStringLiteral("Attended"), QStringLiteral("تم الحضور"), kPrivateChipGreen};
  if (status == SessionStatus::kAbsent) return {QStringLiteral("Absent"), QStringLiteral("غائب"), kPrivateChipRed};
  if (status == SessionStatus::kExcused) return {QStringLiteral("Excused"), QStringLiteral("بعذر"), kPrivateChipAmber};
  if (liveStatus == SessionLiveStatus::completed) return {QStringLiteral("Completed"), QStringLiteral("انتهت"), kPrivateChipGrey};
  // Also the answer for a status not compared above, when the lesson is neither active nor
  // completed.
  return {QStringLiteral("Upcoming"), QStringLiteral("قادمة"), kPrivateChipBlue};
}

QDate PeriodMonthSteps::previous(QDate month) {
  // Going to the 1st first keeps the day from being clamped: 31 March gives 1 February, not the
  // last day of February.
  return QDate(month.year(), month.month(), 1).addMonths(-1);
}

QDate PeriodMonthSteps::next(QDate month) {
  return QDate(month.year(), month.month(), 1).addMonths(1);
}

}  // namespace quorvi
