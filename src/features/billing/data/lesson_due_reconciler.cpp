/*
 * Keeps the dues that hang on a lesson in step with it, and works out in advance what a change
 * would do to them. A reconcile loads the lesson and its students, lets decide() settle each
 * student's case, then creates, restores, holds or cancels the due. The preview runs the same
 * decide() on the lesson as it would become and turns the answer into amounts without writing.
 * Both start by dropping the lookup caches, which serve a single call. Re-pricing updates a lesson
 * and its live due first, then reconciles that lesson. Change notices wait for the commit.
 */
#include "features/billing/data/lesson_due_reconciler.h"

#include "core/database/app_database.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/finance_release_review_dao.h"
#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/policies/attendance_status_values.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/billing/domain/obligation_materializer_support.h"
#include "features/billing/domain/private_billing_model_timeline.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

namespace quorvi {

namespace {

using namespace Qt::Literals::StringLiterals;

// A group lesson passes while still scheduled, because its students' results sit in their own
// attendance rows. A private lesson has only its own status, so scheduled is not enough there.
bool lessonDueIsHeld(const SessionData& session) {
  if (session.isDeleted) return false;
  const QString& s = session.status;
  if (session.groupId) return s == u"scheduled" || s == u"attended" || s == u"absent" || s == u"excused";
  return s == u"attended" || s == u"absent" || s == u"excused";
}

bool lessonDueCountsForMonth(const QString& status) {
  return status == u"attended" || status == u"absent" || status == u"excused" || status == u"late";
}

/// The lesson's month as a half-open range of local instants.
std::pair<QDateTime, QDateTime> lessonDueMonthRange(const QDateTime& scheduledAt) {
  // The day is taken in local time, as decide() does for the monthly due's id, so range and id
  // name the same month. A lesson on 31 December gives 1 December up to, but not including, 1
  // January.
  const QDate day = scheduledAt.toLocalTime().date();
  const QDate first(day.year(), day.month(), 1);
  return {first.startOfDay(), first.addMonths(1).startOfDay()};
}

const QString kLessonDueMonthEvidenceStatuses = u"('attended', 'absent', 'excused')"_s;

}  // namespace

// Folds this entry and its otherCurrencies into one line per currency, in order of first
// appearance. EGP 100 with others USD 20 and EGP 50 becomes EGP 150 and USD 20. Entries that carry
// nothing are left out, so the result can be empty.
std::vector<LessonBillingImpact> LessonBillingImpact::byCurrency() const {
  std::vector<LessonBillingImpact> lines;
  const auto take = [&lines](const LessonBillingImpact& entry) {
    if (!entry.carriesSomething()) return;
    for (LessonBillingImpact& same : lines) {
      if (same.currency != entry.currency) continue;
      same.droppedAmount += entry.droppedAmount;
      same.creditedAmount += entry.creditedAmount;
      same.monthlyFeeContinues = same.monthlyFeeContinues || entry.monthlyFeeContinues;
      return;
    }
    // Lines stay one level deep: the nested list is dropped from the copy, and take() does not
    // descend into it.
    LessonBillingImpact flat = entry;
    flat.otherCurrencies.clear();
    lines.push_back(std::move(flat));
  };
  take(*this);
  for (const LessonBillingImpact& entry : otherCurrencies) take(entry);
  return lines;
}

// Adds by lining up both sides' currencies in a scratch entry and letting byCurrency() merge them.
// The first line becomes the head of the sum and the rest its otherCurrencies.
LessonBillingImpact LessonBillingImpact::operator+(const LessonBillingImpact& other) const {
  std::vector<LessonBillingImpact> lines = byCurrency();
  LessonBillingImpact merged;
  merged.otherCurrencies = std::move(lines);
  for (const LessonBillingImpact& entry : other.byCurrency()) merged.otherCurrencies.push_back(entry);
  lines = merged.byCurrency();  // merges equal currencies
  // With nothing to carry on either side, the left operand's currency is kept instead of the
  // default one.
  if (lines.empty()) {
    LessonBillingImpact none;
    none.currency = currency;
    return none;
  }
  LessonBillingImpact sum = lines.front();
  sum.otherCurrencies.assign(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
  return sum;
}

LessonDueReconciler::LessonDueReconciler(Dependencies deps) : deps_(std::move(deps)) {
  // These five are dereferenced later without further checks, so construction stops when one is
  // null. The cycle step may be left empty.
  if (!deps_.db || !deps_.finance || !deps_.backup || !deps_.factory || !deps_.rules)
    throw std::invalid_argument("LessonDueReconciler needs its database, feed, backup, factory and rules");
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
}

// ----- reads -----

std::optional<SessionData> LessonDueReconciler::lesson(const QString& sessionId) {
  // Deleted lessons are returned too: a reconcile has to see them to cancel their dues. The
  // student lookups below do filter deleted rows.
  return deps_.db->connection().selectFirst(SessionsTable::instance(), "SELECT * FROM sessions WHERE id = ?",
                                            {sessionId});
}

std::optional<StudentData> LessonDueReconciler::student(const QString& studentId) {
  return deps_.db->connection().selectFirst(StudentsTable::instance(),
                                            "SELECT * FROM students WHERE id = ? AND is_deleted = 0", {studentId});
}

// Ids that are missing or deleted are simply absent from the result, and callers skip those
// attendees. An empty set returns before any query.
QHash<QString, StudentData> LessonDueReconciler::students(const QSet<QString>& ids) {
  QHash<QString, StudentData> out;
  if (ids.isEmpty()) return out;
  QStringList marks;
  SqlArgs args;
  for (const QString& id : ids) {
    marks << u"?"_s;
    args.push_back(id);
  }
  const QString sql = u"SELECT * FROM students WHERE is_deleted = 0 AND id IN ("_s + marks.join(u',') + u")"_s;
  for (auto& row : deps_.db->connection().select(StudentsTable::instance(), sql, args)) out.insert(row.id, row);
  return out;
}

std::vector<GroupAttendanceData> LessonDueReconciler::attendanceOf(const QString& sessionId) {
  return deps_.db->connection().select(GroupSessionAttendanceTable::instance(),
                                       "SELECT * FROM group_session_attendance WHERE session_id = ? ORDER BY rowid",
                                       {sessionId});
}

// A group that was not found is cached as an empty optional, so it is not queried again within the
// same call.
std::optional<StudentGroupData> LessonDueReconciler::groupOf(const QString& groupId) {
  const auto found = groups_.constFind(groupId);
  if (found != groups_.cend()) return *found;
  auto row = deps_.db->connection().selectFirst(StudentGroupsTable::instance(),
                                                "SELECT * FROM student_groups WHERE id = ?", {groupId});
  groups_.insert(groupId, row);
  return row;
}

// Must run before each reconcile or preview. The month and window caches are keyed by lesson id
// alone, so a lesson that has since moved to another date would otherwise get its old answer.
void LessonDueReconciler::forgetLoaded() {
  groups_.clear();
  groupMonths_.clear();
  groupWindows_.clear();
  resetMarkers_.reset();
}

// The lesson's own type wins, then its group's, then the student's. An empty string on the lesson
// counts as not set.
QString LessonDueReconciler::lessonBillingType(const StudentData& student, const SessionData& session) {
  if (session.billingType && !session.billingType->isEmpty()) return *session.billingType;
  if (session.groupId) {
    if (const auto group = groupOf(*session.groupId)) return group->paymentType;
  }
  return student.paymentType;
}

// A private lesson must belong to this very student and pass the billing start rule. A group
// lesson needs a live, active group and a place in its operational window.
bool LessonDueReconciler::ownerAllows(const StudentData& student, const SessionData& session) {
  if (!session.groupId) {
    return session.studentId == student.id && deps_.rules->privateBillingStartAllows(student, session);
  }
  const auto group = groupOf(*session.groupId);
  if (!group || group->isDeleted || !group->isActive) return false;
  // The window depends on the lesson and not on the student, so one check serves all attendees.
  const auto known = groupWindows_.constFind(session.id);
  if (known != groupWindows_.cend()) return *known;
  const bool inWindow = GroupOperationalSessionFilter(deps_.db->connection()).allowsGroupSession(session);
  groupWindows_.insert(session.id, inWindow);
  return inWindow;
}

bool LessonDueReconciler::resetSuppresses(const StudentData& student, const SessionData& session) {
  // The optional tells "not loaded yet" from "loaded, no markers", so an empty list is not read
  // again.
  if (!resetMarkers_) resetMarkers_ = deps_.db->financeResetMarkerDao().getAllMarkers();
  return FinanceResetMarkerDao::isSuppressedByMarkers(*resetMarkers_, session.scheduledAt, session.groupId,
                                                      student.id);
}

// Answers for the whole group in at most two queries instead of one per attendee. The lesson must
// have a group id, since it is dereferenced here. The returned reference points into the cache and
// must not be kept across another insert or forgetLoaded().
const LessonDueReconciler::GroupMonthEvidence& LessonDueReconciler::groupMonthEvidence(const SessionData& session) {
  const auto found = groupMonths_.constFind(session.id);
  if (found != groupMonths_.cend()) return *found;
  const auto [start, next] = lessonDueMonthRange(session.scheduledAt);
  DatabaseConnection& c = deps_.db->connection();
  GroupMonthEvidence evidence;
  const QString others =
      u"SELECT id FROM sessions WHERE id <> ? AND is_deleted = 0 AND billing_type = 'monthly' AND group_id = ? "
      "AND scheduled_at >= ? AND scheduled_at < ?"_s;
  // The order follows the placeholders in the subquery. The second query adds none of its own, so
  // the same arguments fit both.
  const SqlArgs args{session.id, *session.groupId, start, next};
  evidence.anyOtherLesson = c.scalar(u"SELECT EXISTS ("_s + others + u")"_s, args)->toInt64() != 0;
  if (evidence.anyOtherLesson) {
    const QString sql =
        u"SELECT DISTINCT student_id FROM group_session_attendance WHERE is_deleted = 0 AND status IN "_s +
        kLessonDueMonthEvidenceStatuses + u" AND session_id IN ("_s + others + u")"_s;
    for (const SqlRow& row : c.query(sql, args)) evidence.studentsWithEvidence.insert(row.at(0).toText());
  }
  return *groupMonths_.insert(session.id, evidence);
}

// Asks whether another monthly lesson in the same month still justifies the due; the lesson at
// hand is excluded by id. Groups are judged by attendance rows, private lessons by the lesson's
// own status.
bool LessonDueReconciler::hasOtherMonthlyEligibility(const QString& studentId, const SessionData& session) {
  if (session.groupId) {
    const GroupMonthEvidence& evidence = groupMonthEvidence(session);
    return evidence.anyOtherLesson && evidence.studentsWithEvidence.contains(studentId);
  }
  const auto [start, next] = lessonDueMonthRange(session.scheduledAt);
  const QString sql =
      u"SELECT EXISTS (SELECT 1 FROM sessions WHERE id <> ? AND is_deleted = 0 AND billing_type = 'monthly' "
      "AND student_id = ? AND group_id IS NULL AND scheduled_at >= ? AND scheduled_at < ? AND status IN "_s +
      kLessonDueMonthEvidenceStatuses + u")"_s;
  // EXISTS yields exactly one row holding 0 or 1, which is why the result is dereferenced
  // directly.
  return deps_.db->connection().scalar(sql, {session.id, studentId, start, next})->toInt64() != 0;
}

// ----- the decision -----

LessonDueDecision LessonDueReconciler::decide(const StudentData& student, const SessionData& session,
                                              const QString& status) {
  // Each early return of none leaves a stored due as it is; it is not a cancel. That covers a
  // deleted student, a disallowed owner, a finance reset and a lesson without a price.
  LessonDueDecision none;
  if (student.isDeleted || !ownerAllows(student, session)) return none;
  if (resetSuppresses(student, session)) return none;
  const BillingMode mode = fromStorage<BillingMode>(lessonBillingType(student, session));
  if (!session.sessionPrice) return none;
  const bool held = lessonDueIsHeld(session);
  if (mode == BillingMode::perSession) {
    // The id is built from student and lesson, so repeated reconciles reach the same due instead
    // of adding another.
    const QString id = billing_obligation_id::session(student.id, session.id);
    const bool keeps = held && AttendanceStatusValues::didAttend(status);
    return {keeps ? LessonDueDecision::Kind::ensure : LessonDueDecision::Kind::cancel, mode, id};
  }
  if (mode != BillingMode::monthly) return none;
  const QDate day = session.scheduledAt.toLocalTime().date();
  const QString id = session.groupId
                         ? billing_obligation_id::monthlyGroup(student.id, *session.groupId, day.year(), day.month())
                         : billing_obligation_id::monthlyPrivate(student.id, day.year(), day.month());
  // One counting lesson is enough for the month's due. If the lesson of 10 March is cancelled
  // while another on 3 March still gives evidence, the next check returns none and the due stays.
  // Only without such evidence can the month be cancelled.
  if (held && lessonDueCountsForMonth(status)) return {LessonDueDecision::Kind::ensure, mode, id};
  if (hasOtherMonthlyEligibility(student.id, session)) return none;
  // Asked for private lessons only. The reconcile treats this kind like none; it is kept apart so
  // the preview can say that the fee goes on.
  if (!session.groupId && deps_.rules->privateSubscriptionOwnsMonth(student, session))
    return {LessonDueDecision::Kind::keptByMonthlyPlan, mode, id};
  return {LessonDueDecision::Kind::cancel, mode, id};
}

// ----- the reconcile -----

void LessonDueReconciler::reconcileSession(const QString& sessionId, bool fromRemoteChange) {
  // The cycle engine goes first. When it reports the lesson as handled, nothing below may touch
  // its dues.
  if (deps_.reconcileCycleSession && deps_.reconcileCycleSession(sessionId)) return;
  forgetLoaded();
  const auto session = lesson(sessionId);
  if (!session) return;
  if (session->studentId) {
    // A lesson with a student id is private and ends here even when the student is missing or
    // deleted.
    if (const auto owner = student(*session->studentId))
      reconcileOne(*owner, *session, session->status, fromRemoteChange);
    return;
  }
  if (!session->groupId) return;
  const auto rows = attendanceOf(sessionId);
  QSet<QString> ids;
  for (const auto& row : rows) ids.insert(row.studentId);
  const auto found = students(ids);
  for (const auto& row : rows) {
    const auto attendee = found.constFind(row.studentId);
    if (attendee == found.cend()) continue;
    // A removed attendance row is passed on as cancelled rather than skipped, so that the
    // student's due is reconsidered and not left behind.
    reconcileOne(*attendee, *session, row.isDeleted ? u"cancelled"_s : row.status, fromRemoteChange);
  }
}

void LessonDueReconciler::reconcileOne(const StudentData& student, const SessionData& session, const QString& status,
                                       bool fromRemoteChange) {
  const LessonDueDecision decision = decide(student, session, status);
  switch (decision.kind) {
    case LessonDueDecision::Kind::none:
    case LessonDueDecision::Kind::keptByMonthlyPlan:
      return;
    case LessonDueDecision::Kind::cancel:
      cancelInvalidObligation(decision.dueId, student, session, fromRemoteChange);
      return;
    case LessonDueDecision::Kind::ensure:
      break;
  }
  // Checked after the cancel case, so a blocked model stops new dues without keeping an invalid
  // one alive.
  if (deps_.rules->privateModelBlocksNewDue(student, session, decision.mode, decision.dueId)) return;
  // The price is present here, because decide() returns ensure only after checking it.
  const qint64 amount = *session.sessionPrice;
  const auto due = decision.mode == BillingMode::perSession
                       ? attendedSessionDue(student, session, amount, session.currency, status, decision.dueId)
                       : deps_.rules->monthlyDue(student, session, amount, decision.dueId);
  if (due) put(*due);
}

std::optional<BillingObligationsCompanion> LessonDueReconciler::attendedSessionDue(
    const StudentData& student, const SessionData& session, qint64 amount, const QString& currency,
    const QString& status, const QString& dueId) const {
  AttendedSessionObligationInput input;
  input.adjustment = billingAdjustmentOfStudentRow(student);
  input.amount = amount;
  input.attendanceStatus = status;
  input.currency = currency;
  input.id = dueId;
  input.sessionId = session.id;
  input.studentId = student.id;
  input.dueDate = session.scheduledAt;
  input.groupId = session.groupId;
  const auto due = deps_.factory->attendedSession(input);
  if (!due) return std::nullopt;
  return BillingObligationDomainMapper::toCompanion(*due);
}

// Inserts a missing due and restores a deleted one, but leaves a live due's amounts alone: if it
// stands at 100 and the lesson now costs 120, it stays at 100. A pending review is cleared in each
// case, while a notice goes out only when a row changed.
void LessonDueReconciler::put(const BillingObligationsCompanion& due) {
  BillingDao& billing = deps_.db->billingDao();
  const QString id = due.id.value();
  const auto stored = billing.getObligationById(id);
  bool changed = false;
  if (!stored) changed = billing.insertObligation(due);
  else if (stored->isDeleted) changed = billing.restoreObligation(id);
  deps_.db->financeReleaseReviewDao().clearForValidDue(id);
  if (changed) publish(due.studentId.value(), due.groupId.value());
}

// A due already held for review is left untouched. A local change invalidates the due even when
// paid. A remote change to a live due with 150 allocated puts it on hold with that 150 instead.
void LessonDueReconciler::cancelInvalidObligation(const QString& dueId, const StudentData& student,
                                                  const SessionData& session, bool fromRemoteChange) {
  FinanceReleaseReviewDao& reviews = deps_.db->financeReleaseReviewDao();
  if (reviews.isHeld(dueId)) return;
  BillingDao& billing = deps_.db->billingDao();
  // The allocation matters only for remote changes; zero sends a local one straight to the
  // invalidation.
  const qint64 allocated = fromRemoteChange ? billing.allocatedAmount(dueId) : 0;
  const auto stored = allocated > 0 ? billing.getObligationById(dueId) : std::nullopt;
  if (stored && !stored->isDeleted) {
    reviews.hold(stored->currency, allocated, dueId, session.id, student.id);
  } else if (!billing.invalidateObligation(dueId)) {
    return;
  }
  publish(student.id, session.groupId);
}

// The callback copies the ids and the two service pointers instead of this, so it does not need
// the reconciler when it runs. Both services must still exist then.
void LessonDueReconciler::publish(const std::optional<QString>& studentId, const std::optional<QString>& groupId) {
  // A caller's open transaction may still roll the write back.
  deps_.db->connection().runAfterCommit([backup = deps_.backup, finance = deps_.finance, studentId, groupId] {
    backup->markDirty();
    finance->publish(studentId, groupId);
  });
}

// ----- the preview -----

LessonBillingImpact LessonDueReconciler::previewLessonChange(const QString& sessionId,
                                                             const std::optional<QString>& attendeeId,
                                                             bool deleteLesson,
                                                             const std::optional<QString>& newStatus,
                                                             bool fromRemoteChange) {
  forgetLoaded();
  const auto stored = lesson(sessionId);
  if (!stored || stored->isDeleted) return {};
  // Handles changes to the lesson as a whole: a private lesson, a group lesson with no attendee
  // named, or a deletion. One attendee's status is handled further down.
  if (!stored->groupId || !attendeeId || deleteLesson) {
    if (!deleteLesson && (!newStatus || *newStatus == stored->status)) return {};
    // The edit is made on a copy, so decide() sees the lesson as it would become while the stored
    // row stays as it is.
    SessionData changed = *stored;
    changed.status = newStatus.value_or(stored->status);
    changed.isDeleted = deleteLesson;
    if (changed.studentId) {
      const auto owner = student(*changed.studentId);
      return owner ? previewFor(*owner, changed, changed.status, fromRemoteChange) : LessonBillingImpact{};
    }
    if (!changed.groupId) return {};
    const auto rows = attendanceOf(sessionId);
    QSet<QString> ids;
    for (const auto& row : rows) ids.insert(row.studentId);
    const auto found = students(ids);
    LessonBillingImpact sum;
    for (const auto& row : rows) {
      const auto attendee = found.constFind(row.studentId);
      if (attendee == found.cend()) continue;
      // Each attendee keeps his own attendance status; only the lesson around it has changed.
      // Amounts in different currencies stay on separate lines.
      sum = sum + previewFor(*attendee, changed, row.isDeleted ? u"cancelled"_s : row.status, fromRemoteChange);
    }
    return sum;
  }
  if (!newStatus) return {};
  const auto rows = attendanceOf(sessionId);
  const auto row = std::ranges::find_if(rows, [&](const auto& r) { return r.studentId == *attendeeId; });
  // Only a live row that already has this status means no change. An attendee without a row, or
  // with a removed one, is still previewed.
  if (row != rows.end() && !row->isDeleted && row->status == *newStatus) return {};
  const auto attendee = student(*attendeeId);
  return attendee ? previewFor(*attendee, *stored, *newStatus, fromRemoteChange) : LessonBillingImpact{};
}

// The function captures this, so the reconciler must outlive it. It previews local changes only,
// since fromRemoteChange keeps its default.
LessonDueReconciler::PreviewLessonChange LessonDueReconciler::previewLessonChangeFunction() {
  return [this](const QString& sessionId, const std::optional<QString>& attendeeId, bool deleteLesson,
                const std::optional<QString>& newStatus) {
    return previewLessonChange(sessionId, attendeeId, deleteLesson, newStatus);
  };
}

LessonBillingImpact LessonDueReconciler::previewFor(const StudentData& student, const SessionData& session,
                                                    const QString& status, bool fromRemoteChange) {
  const LessonDueDecision decision = decide(student, session, status);
  switch (decision.kind) {
    case LessonDueDecision::Kind::none:
    case LessonDueDecision::Kind::ensure:
      return {};
    case LessonDueDecision::Kind::cancel:
      return impactOfInvalidating(decision.dueId, fromRemoteChange);
    case LessonDueDecision::Kind::keptByMonthlyPlan:
      break;
  }
  const auto due = deps_.db->billingDao().getObligationById(decision.dueId);
  const bool live = due && !due->isDeleted;
  LessonBillingImpact impact;
  // The note is raised only when the lesson is deleted or cancelled and the due is live, the case
  // where a user might expect the fee to stop.
  impact.monthlyFeeContinues = live && (session.isDeleted || session.status == u"cancelled");
  impact.currency = due ? due->currency : session.currency;
  return impact;
}

LessonBillingImpact LessonDueReconciler::impactOfInvalidating(const QString& dueId, bool fromRemoteChange) {
  BillingDao& billing = deps_.db->billingDao();
  const auto due = billing.getObligationById(dueId);
  if (!due || due->isDeleted) return {};
  // As the cancel does: a due a release review holds is left as it is, and
  // a paid due changed from another device goes to review, not away.
  if (deps_.db->financeReleaseReviewDao().isHeld(dueId)) return {};
  const qint64 allocated = billing.allocatedAmount(dueId);
  if (fromRemoteChange && allocated > 0) return {};
  LessonBillingImpact impact;
  // With 200 owed and 150 allocated, 50 is dropped and 150 credited; with 250 allocated, nothing
  // is dropped and 250 credited. Raising a negative amount to zero also keeps the clamp's bounds
  // in order.
  const qint64 owed = std::max<qint64>(due->adjustedAmount, 0);
  impact.droppedAmount = std::clamp<qint64>(owed - allocated, 0, owed);
  impact.creditedAmount = allocated;
  impact.currency = due->currency;
  return impact;
}

// ----- private re-pricing -----

PrivateLessonRepricePlan LessonDueReconciler::privateLessonRepricePlan(const QString& studentId) {
  // Lists the lessons that may take the student's current price without writing anything. A
  // student who is missing or not billed per session gets an empty plan.
  const auto owner = student(studentId);
  if (!owner || owner->paymentType != u"per_session") return {};
  PrivateLessonRepricePlan plan;
  plan.price = owner->sessionPrice;
  plan.currency = owner->currency;
  const auto lessons = deps_.db->connection().select(
      SessionsTable::instance(),
      "SELECT * FROM sessions WHERE student_id = ? AND group_id IS NULL AND is_deleted = 0 ORDER BY rowid",
      {studentId});
  BillingDao& billing = deps_.db->billingDao();
  for (const SessionData& s : lessons) {
    const QString& status = s.status;
    if (status != u"scheduled" && status != u"attended" && status != u"late" && status != u"absent" &&
        status != u"excused")
      continue;
    // Only lessons that state the per-session type themselves are skipped here. One with the right
    // price but no stored type stays in the plan, so that the type gets written.
    if (s.sessionPrice == std::optional(owner->sessionPrice) && s.billingType == u"per_session"_s) continue;
    const QString type = s.billingType && !s.billingType->isEmpty() ? *s.billingType : owner->paymentType;
    if (type != u"per_session") continue;
    // A lesson dated before the current billing settings took effect may belong to the earlier
    // model. If that model is not per-session, the lesson keeps its price.
    QString governing = owner->paymentType;
    if (owner->billingConfigEffectiveAt && s.scheduledAt < *owner->billingConfigEffectiveAt) {
      governing = PrivateBillingModelTimeline::pendingPreviousModel(owner->billingConfigEffectiveAt, s.scheduledAt,
                                                                    owner->paymentType)
                      .value_or(owner->paymentType);
    }
    if (governing != u"per_session") continue;
    // A due with financial history keeps the price it was settled under, so its lesson is left
    // out.
    if (billing.hasFinancialHistory(billing_obligation_id::session(studentId, s.id))) continue;
    plan.sessionIds << s.id;
  }
  return plan;
}

int LessonDueReconciler::applyPrivateLessonReprice(const QString& studentId) {
  // The plan is computed afresh, so lessons that stopped qualifying since a plan was last shown
  // are not re-priced.
  const PrivateLessonRepricePlan plan = privateLessonRepricePlan(studentId);
  if (plan.sessionIds.isEmpty()) return 0;
  const auto owner = student(studentId);
  if (!owner) return 0;
  const QDateTime now = deps_.clock();
  DatabaseConnection& c = deps_.db->connection();
  BillingDao& billing = deps_.db->billingDao();
  for (const QString& sessionId : plan.sessionIds) {
    const auto stored = lesson(sessionId);
    if (!stored) continue;
    // One transaction per lesson: its row and its due change together or not at all.
    c.transaction([&] {
      SessionsCompanion row;
      row.sessionPrice = owner->sessionPrice;
      row.currency = owner->currency;
      row.billingType = u"per_session"_s;
      row.updatedAt = now;
      row.isSynced = false;
      c.update(SessionsTable::instance(), row, "id = ?", {sessionId});
      const QString dueId = billing_obligation_id::session(studentId, sessionId);
      const auto due = billing.getObligationById(dueId);
      // This return leaves only the lambda, so the lesson's new price is still committed. The due
      // keeps its amounts when it has history or a manual discount.
      if (!due || due->isDeleted || billing.hasFinancialHistory(dueId) || due->discountTypeSnapshot == u"manual"_s)
        return;
      // The copy was read before the update, so the new price has to be set on it by hand.
      SessionData repriced = *stored;
      repriced.sessionPrice = owner->sessionPrice;
      repriced.currency = owner->currency;
      repriced.billingType = u"per_session"_s;
      // Attended is passed whatever the stored status, because only the amounts are being rebuilt.
      // Whether the due should exist is settled by the reconcile below.
      const auto rebuilt =
          attendedSessionDue(*owner, repriced, owner->sessionPrice, owner->currency, u"attended"_s, dueId);
      if (!rebuilt) return;
      BillingObligationsCompanion update;
      update.originalAmount = rebuilt->originalAmount;
      update.adjustedAmount = rebuilt->adjustedAmount;
      update.currency = rebuilt->currency;
      update.exemptionSnapshot = rebuilt->exemptionSnapshot;
      update.discountTypeSnapshot = rebuilt->discountTypeSnapshot;
      update.discountValueSnapshot = rebuilt->discountValueSnapshot;
      update.updatedAt = now;
      c.update(BillingObligationsTable::instance(), update, "id = ?", {dueId});
    });
    // Comes after the due's update because put() does not re-price a live due. It creates a
    // missing due at the new price or cancels one that lost its reason.
    reconcileSession(sessionId);
  }
  // The direct updates above send no notice themselves, so one is sent for the student at the end.
  publish(studentId, std::nullopt);
  return plan.count();
}

}  // namespace quorvi
