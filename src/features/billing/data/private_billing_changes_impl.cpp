/*
 * Brings a private student's stored dues and lessons in line with a changed billing start,
 * adjustment or pending model switch. The public methods reread the rows they need and do nothing
 * when a row is gone, so the change has to be stored before the call. Recalculating dues is left
 * to the injected callbacks, while removal, re-pricing and the lesson rewrite go through the
 * database here. A missing optional collaborator is logged and skipped.
 */
#include "features/billing/data/private_billing_changes_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/billing/domain/obligation_materializer_support.h"
#include "features/billing/domain/private_billing_model_timeline.h"
#include "features/billing/domain/private_billing_start_authority.h"

#include <QDate>
#include <QDebug>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quorvi {
namespace {

void logPrivateBillingStepSkipped(const char* step, const QString& id) {
  qDebug().noquote().nospace() << "[Dues] event=step_skipped reason=not_registered step=" << step << " id=" << id;
}

// First day of the month in local time, so months compare as plain dates. In UTC+2, 31 March 22:30
// UTC counts as April.
QDate privateBillingMonthOf(const QDateTime& when) {
  const QDate day = when.toLocalTime().date();
  return QDate(day.year(), day.month(), 1);
}

}  // namespace

PrivateBillingChangesImpl::PrivateBillingChangesImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {
  if (!deps_.database) throw std::invalid_argument("PrivateBillingChangesImpl needs a database");
}

QDateTime PrivateBillingChangesImpl::now() const { return deps_.clock ? deps_.clock() : QDateTime::currentDateTime(); }

// Recalculation runs before removal, so a due that a run leaves in place before the stored start
// is still considered for removal afterwards.
void PrivateBillingChangesImpl::reconcilePrivateBillingStartChange(const QDateTime& newStart,
                                                                   const QDateTime& previousStart,
                                                                   const QString& studentId) {
  DatabaseConnection& db = *deps_.database;
  const std::optional<StudentData> student = db.selectFirst(
      StudentsTable::instance(), "SELECT * FROM students WHERE id = ? AND is_deleted = 0", {studentId});
  if (!student) return;
  // The earlier date covers a move in either direction. With a start moved from 10 March to 5 May
  // and June as the current month, March to June are recalculated, then the dues of March and
  // April go to removal.
  const QDate fromDay = std::min(newStart, previousStart).toLocalTime().date();
  const QDate firstMonth(fromDay.year(), fromDay.month(), 1);
  const QDate currentMonth = privateBillingMonthOf(now());
  // The stored start alone: the caller has just written it.
  const std::optional<QDateTime> billingStart = PrivateBillingStartAuthority{}.resolve(student->startDate);

  // Runs zero times when both starts lie in a future month.
  for (QDate month = firstMonth; month <= currentMonth; month = month.addMonths(1)) {
    if (deps_.recalculatePrivateMonth)
      deps_.recalculatePrivateMonth(month.year(), month.month(), studentId);
    else
      logPrivateBillingStepSkipped("private_monthly_dues", studentId);
  }
  if (billingStart) {
    const QDate startMonth = privateBillingMonthOf(*billingStart);
    // The start's own month is kept because part of it may be billable. The second bound stops at
    // the current month when the new start is in the future.
    for (QDate month = firstMonth; month < startMonth && month <= currentMonth; month = month.addMonths(1))
      removeDueWithoutHistory(billing_obligation_id::monthlyPrivate(studentId, month.year(), month.month()));
  }

  // Reads from local midnight, not from the start's clock time, so earlier lessons on that same
  // day are included.
  const std::vector<SessionData> lessons = db.select(
      SessionsTable::instance(),
      "SELECT * FROM sessions WHERE student_id = ? AND group_id IS NULL AND is_deleted = 0 AND scheduled_at >= ? "
      "ORDER BY scheduled_at, id",
      {studentId, fromDay.startOfDay()});
  for (const SessionData& lesson : lessons) {
    if (deps_.reconcileSession)
      deps_.reconcileSession(lesson.id);
    else
      logPrivateBillingStepSkipped("lesson_dues", lesson.id);
  }
  if (!billingStart) return;
  const QDate startDay = billingStart->toLocalTime().date();
  // Compares days, not times: with a start stamped 15:00, a 09:00 lesson on that day keeps its
  // due.
  for (const SessionData& lesson : lessons) {
    if (lesson.scheduledAt.toLocalTime().date() < startDay)
      removeDueWithoutHistory(billing_obligation_id::session(studentId, lesson.id));
  }
}

void PrivateBillingChangesImpl::removeDueWithoutHistory(const QString& dueId) {
  BillingDao& billing = deps_.database->dao<BillingDao>();
  // The check and the removal commit together.
  deps_.database->transaction([&] {
    // The id is computed rather than looked up, so it may match no row; the outcome is
    // deliberately ignored.
    if (!billing.hasFinancialHistory(dueId)) (void)billing.softDeleteUnallocatedObligation(dueId);
  });
}

int PrivateBillingChangesImpl::reapplyBillingAdjustment(const QString& studentId) {
  DatabaseConnection& db = *deps_.database;
  const std::optional<StudentData> student = db.selectFirst(
      StudentsTable::instance(), "SELECT * FROM students WHERE id = ? AND is_deleted = 0", {studentId});
  if (!student) return 0;
  const BillingAdjustmentSnapshot adjustment = billingAdjustmentOfStudentRow(*student);
  const int changed = db.dao<BillingDao>().reapplyBillingAdjustment(
      adjustment.discountTypeText(), adjustment.discountValue, adjustment.exempt, studentId);
  if (changed == 0) return 0;
  // Deferred so that nothing is marked or published for changes that are not yet committed. The
  // callback captures this, so the object must still exist when it runs.
  db.runAfterCommit([this, studentId] {
    if (deps_.cloudBackup)
      deps_.cloudBackup->markDirty();
    else
      logPrivateBillingStepSkipped("cloud_backup_mark", studentId);
    if (deps_.revisions)
      deps_.revisions->publish(studentId);
    else
      logPrivateBillingStepSkipped("finance_change", studentId);
  });
  return changed;
}

bool PrivateBillingChangesImpl::applyPendingSwitchBilling(const QString& sessionId) {
  DatabaseConnection& db = *deps_.database;
  const std::optional<SessionData> lesson =
      db.selectFirst(SessionsTable::instance(), "SELECT * FROM sessions WHERE id = ?", {sessionId});
  if (!lesson || !lesson->studentId || lesson->groupId) return false;
  const std::optional<StudentData> student = db.selectFirst(
      StudentsTable::instance(), "SELECT * FROM students WHERE id = ? AND is_deleted = 0", {*lesson->studentId});
  if (!student || !student->billingConfigEffectiveAt) return false;
  const QDateTime effectiveAt = *student->billingConfigEffectiveAt;
  const std::optional<QString> previous =
      PrivateBillingModelTimeline::pendingPreviousModel(effectiveAt, now(), student->paymentType);
  // The comparison is strict: a lesson exactly at the effective moment already belongs to the new
  // model.
  if (!previous || !(lesson->scheduledAt < effectiveAt)) return false;
  // Makes a repeated call a no-op; the price is then left alone too.
  if (lesson->billingType == previous) return false;

  // A lesson that carries the new plan's rate takes the last price of the
  // previous plan; without one it keeps its own, so it is still billed.
  std::optional<qint64> price = lesson->sessionPrice;
  // Equality with the student's current price is the sign of the new rate. If that price is 200
  // and the last earlier lesson cost 150, a lesson at 200 becomes 150, while one priced
  // individually at 180 stays at 180.
  if (!price || *price == student->sessionPrice) {
    if (const std::optional<qint64> earlier =
            db.dao<SessionDao>().lastPrivateLessonPrice(student->id, effectiveAt, *previous))
      price = earlier;
  }
  SessionsCompanion row;
  row.billingType = previous;
  row.sessionPrice = price;
  db.update(SessionsTable::instance(), row, "id = ?", {sessionId});
  return true;
}

}  // namespace quorvi
