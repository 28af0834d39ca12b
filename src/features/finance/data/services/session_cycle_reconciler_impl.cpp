/*
 * Keeps session billing cycles in step with attendance. A cycle is a billing_obligations row found
 * by student, source and index; counted sessions are consumption rows under it, and it is complete
 * when their units reach its stored size. A postpaid cycle opens with a counted session and falls
 * due when full, while a prepaid one is due from its opening and can open its successor when full.
 * Sessions are normally placed one at a time; the recount lays out a member's whole history again
 * for postpaid groups. Changes run inside inEntry, which queues notices and hands them over for
 * after the commit.
 */
#include "features/finance/data/services/session_cycle_reconciler_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_errors.h"
#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/billing_obligation_ids.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// These mode and type texts are compared with stored columns, so changing one would stop it
// matching the rows already written.
const QString kCycleReconcilerPostpaidMode = u"postpaid_session_cycle"_s;
const QString kCycleReconcilerPrepaidMode = u"prepaid_session_package"_s;
const QString kCycleReconcilerPaymentType = u"specific_sessions"_s;
// The reasons are stored with the anomaly and also go into its id, so a changed text would record
// a known case again as a new one.
const QString kCycleAnomalyBothCountable = u"original_and_makeup_both_countable"_s;
const QString kCycleAnomalyAfterSuccessor = u"historical_correction_after_successor_started"_s;
const QString kCycleAnomalyAfterPayment = u"historical_due_cycle_corrected_after_payment"_s;

// For a group, an absent or excused member uses up a session just as one who came. Private lessons
// below count only when attended or late.
bool cycleCountsGroupAttendance(const QString& status) {
  return status == u"attended" || status == u"late" || status == u"absent" || status == u"excused";
}

bool cycleCountsPrivateAttendance(const QString& status) { return status == u"attended" || status == u"late"; }

}  // namespace

SessionCycleReconcilerImpl::SessionCycleReconcilerImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}

QDateTime SessionCycleReconcilerImpl::now() const {
  return deps_.now ? deps_.now() : QDateTime::currentDateTime();
}

// ----- entry and side effects -----

template <class F>
decltype(auto) SessionCycleReconcilerImpl::inEntry(F&& body) {
  // A nested entry (an activation inside a reconcile) leaves the flush to
  // the outer one.
  const bool outermostEntry = !entryOpen_;
  // Set before the transaction starts, so an entry opened from inside the body sees itself as
  // nested.
  entryOpen_ = true;
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
      db().transaction(body);
      if (outermostEntry) {
        // The entry is closed before the flush, because the queued notices may run at once and
        // could start an entry of their own, which must then count as outermost.
        entryOpen_ = false;
        flushPublications();
      }
    } else {
      auto result = db().transaction(body);
      if (outermostEntry) {
        entryOpen_ = false;
        flushPublications();
      }
      return result;
    }
  } catch (...) {
    // The outermost entry drops the whole queue, since its notices describe work that failed. A
    // nested entry just rethrows and leaves the queue to the outer one.
    if (outermostEntry) {
      entryOpen_ = false;
      pending_.clear();
    }
    throw;
  }
}

void SessionCycleReconcilerImpl::flushPublications() {
  // Nothing queued means nothing changed, so the backup is not marked either.
  if (pending_.empty()) return;
  // After the outermost commit (at once when the entry's own transaction was
  // the outermost); a caller's rollback drops them.
  db().runAfterCommit([queued = std::exchange(pending_, {}), backup = deps_.cloudBackup, feed = deps_.revisions] {
    // Marked once for the whole queue, whatever it holds. The callback owns the queue and its
    // copies of the two pointers, so it does not depend on this object's pending list, which the
    // exchange has already emptied.
    if (backup) backup->markDirty();
    for (const Publication& p : queued)
      if (!p.backupOnly && feed) feed->publish(p.studentId, p.groupId);
  });
}

// Queues a notice that marks the backup without telling the revision feed, for changes such as a
// recorded anomaly. A second one in the same entry adds nothing.
void SessionCycleReconcilerImpl::markBackupDirty() {
  const Publication mark{.backupOnly = true};
  if (std::find(pending_.begin(), pending_.end(), mark) == pending_.end()) pending_.push_back(mark);
}

// The same student and group are queued once per entry, however many of their cycles change. A
// queued change also marks the backup when it is flushed.
void SessionCycleReconcilerImpl::publish(const QString& studentId, const std::optional<QString>& groupId) {
  const Publication change{.backupOnly = false, .studentId = studentId, .groupId = groupId};
  if (std::find(pending_.begin(), pending_.end(), change) == pending_.end()) pending_.push_back(change);
}

// ----- storage and lifecycle -----

std::optional<SessionCycleReconcilerImpl::CycleConfig> SessionCycleReconcilerImpl::config(
    const QString& studentId, const std::optional<QString>& groupId) {
  // The student is read for group plans too, because discount and exemption belong to the student
  // while size, price and timing come from the group. A deleted or unknown student has no plan.
  const auto student = db().selectFirst(StudentsTable::instance(),
                                        "SELECT * FROM students WHERE id = ? AND is_deleted = 0", {studentId});
  if (!student) return std::nullopt;
  CycleConfig c;
  c.discountType = student->discountType;
  c.discountValue = student->discountValue;
  c.exempt = student->billingAdjustment == u"exempt";
  // Without a group the student's own row is the whole plan. It must be billed by sessions and
  // have a cycle size, otherwise there is no configuration.
  if (!groupId) {
    if (student->paymentType != kCycleReconcilerPaymentType || !student->sessionsPerBillingCycle) return std::nullopt;
    c.sourceId = u"private:"_s + studentId;
    c.sessionsPerBillingCycle = *student->sessionsPerBillingCycle;
    c.cycleAmount = student->sessionPrice;
    c.currency = student->currency;
    c.collectionTiming = session_cycle_collection_timing::fromStorage(student->sessionCycleCollectionTiming.value_or(QString()));
    c.billingConfigEffectiveAt = student->billingConfigEffectiveAt;
    c.autoRenewSessionCycle = student->autoRenewSessionCycle;
    return c;
  }
  // A group must be active as well as not deleted. The recount loads its group without that
  // condition, so an inactive group can still have its existing cycles recounted although no plan
  // is found here.
  const auto group = db().selectFirst(StudentGroupsTable::instance(),
                                      "SELECT * FROM student_groups WHERE id = ? AND is_deleted = 0 AND is_active = 1",
                                      {*groupId});
  if (!group || group->paymentType != kCycleReconcilerPaymentType || !group->sessionsPerBillingCycle) return std::nullopt;
  c.sourceId = u"group:"_s + *groupId;
  c.groupId = groupId;
  c.sessionsPerBillingCycle = *group->sessionsPerBillingCycle;
  c.cycleAmount = group->sessionPrice;
  c.currency = group->currency;
  c.collectionTiming = session_cycle_collection_timing::fromStorage(group->sessionCycleCollectionTiming.value_or(QString()));
  c.billingConfigEffectiveAt = group->billingConfigEffectiveAt;
  c.autoRenewSessionCycle = group->autoRenewSessionCycle;
  return c;
}

// The plan if it collects before the sessions, otherwise none. Activation, renewal and the opening
// of a successor go through this check, so they do nothing for, or refuse, a postpaid plan.
std::optional<SessionCycleReconcilerImpl::CycleConfig> SessionCycleReconcilerImpl::prepaidConfig(
    const QString& studentId, const std::optional<QString>& groupId) {
  auto c = config(studentId, groupId);
  if (c && c->collectionTiming != SessionCycleCollectionTiming::before) return std::nullopt;
  return c;
}

// Must build the same text as config(), since cycles are stored under the one and looked up under
// the other. A lesson with a group belongs to the group's source.
QString SessionCycleReconcilerImpl::sourceId(const SessionData& lesson) {
  if (lesson.groupId) return u"group:"_s + *lesson.groupId;
  return u"private:"_s + lesson.studentId.value_or(QString());
}

// Whole-number division drops the fraction: 10% of 255 takes off 25 and leaves 230. A fixed
// discount of 300 on 200 ends at 0, and a negative discount cannot raise the price. An unknown
// discount type takes nothing off.
qint64 SessionCycleReconcilerImpl::adjustedAmount(const CycleConfig& config) {
  if (config.exempt) return 0;
  qint64 discount = 0;
  if (config.discountType == u"percentage")
    discount = config.cycleAmount * config.discountValue / 100;
  else if (config.discountType == u"fixed")
    discount = config.discountValue;
  // The upper bound is held at 0 or more because std::clamp needs its bounds in order, which a
  // negative price would break.
  return std::clamp<qint64>(config.cycleAmount - discount, 0, std::max<qint64>(config.cycleAmount, 0));
}

qint64 SessionCycleReconcilerImpl::nextIndex(const QString& studentId, const QString& sourceId) {
  // Deleted and cancelled cycles are counted too, so their index is not given out again; the
  // cycle's id is built from it. The aggregate yields a row even without cycles, which makes the
  // first index 1.
  return db().scalar("SELECT COALESCE(MAX(billing_cycle_index), 0) FROM billing_obligations"
                     " WHERE student_id = ? AND source_id = ?",
                     {studentId, sourceId})
             ->toInt64() +
         1;
}

// Copies the plan's size, price, currency, discount and exemption into the row, so later changes
// to the plan leave this cycle as it was opened. Answers what insertObligation reports.
bool SessionCycleReconcilerImpl::insertCycle(const CycleConfig& config, qint64 index, const QString& lifecycle,
                                             const QDateTime& start, const QString& studentId,
                                             const std::optional<QDateTime>& becameDueAt) {
  const bool prepaid = config.collectionTiming == SessionCycleCollectionTiming::before;
  auto row = BillingObligationsCompanion::insert(
      studentId, u"tuition"_s, prepaid ? u"package"_s : u"cycle"_s,
      prepaid ? u"finance.sessionPackage"_s : u"finance.sessionCycle"_s, config.cycleAmount, adjustedAmount(config));
  // The id follows from source, student and index, so the same cycle gets the same id whenever it
  // is created.
  row.id = billing_obligation_id::sessionCycle(config.sourceId, studentId, index);
  row.groupId = config.groupId;
  row.billingCycleIndex = std::optional<qint64>(index);
  row.billingMode = std::optional<QString>(prepaid ? kCycleReconcilerPrepaidMode : kCycleReconcilerPostpaidMode);
  row.sourceId = std::optional<QString>(config.sourceId);
  row.unitCountSnapshot = std::optional<qint64>(config.sessionsPerBillingCycle);
  row.currency = config.currency;
  row.discountTypeSnapshot = config.discountType;
  row.discountValueSnapshot = std::optional<qint64>(config.discountValue);
  row.exemptionSnapshot = config.exempt;
  row.lifecycle = lifecycle;
  row.startedAt = std::optional<QDateTime>(start);
  // A prepaid cycle is given its due time on opening; a postpaid one has none until it fills up.
  row.becameDueAt = becameDueAt;
  row.dueDate = becameDueAt;
  row.createdAt = now();
  row.updatedAt = now();
  return db().dao<BillingDao>().insertObligation(row);
}

// Finds the row in whatever state it is, deleted and cancelled included. Callers that ask whether
// an index was ever used rely on that.
std::optional<BillingObligationRow> SessionCycleReconcilerImpl::cycle(const QString& studentId,
                                                                       const QString& sourceId, qint64 index) {
  return db().selectFirst(BillingObligationsTable::instance(),
                          "SELECT * FROM billing_obligations WHERE student_id = ? AND source_id = ?"
                          " AND billing_cycle_index = ?",
                          {studentId, sourceId, index});
}

// Open means not completed, whatever has been paid: a prepaid cycle with lifecycle 'due' is open
// while it has sessions left. If several are open, the highest index is taken.
std::optional<BillingObligationRow> SessionCycleReconcilerImpl::openCycle(const QString& studentId,
                                                                           const QString& sourceId) {
  return db().selectFirst(BillingObligationsTable::instance(),
                          "SELECT * FROM billing_obligations WHERE student_id = ? AND source_id = ?"
                          " AND billing_cycle_index IS NOT NULL AND completed_at IS NULL"
                          " AND lifecycle <> 'cancelled' AND is_deleted = 0"
                          " ORDER BY billing_cycle_index DESC LIMIT 1",
                          {studentId, sourceId});
}

qint64 SessionCycleReconcilerImpl::progress(const QString& cycleId) {
  // Sums units instead of counting rows, and leaves out withdrawn consumptions. A cycle without
  // any gives 0.
  return db().scalar("SELECT COALESCE(SUM(units), 0) FROM obligation_consumptions"
                     " WHERE obligation_id = ? AND is_deleted = 0",
                     {cycleId})
      ->toInt64();
}

// True when a later cycle of the same student and source already holds a session. One that is
// merely open and still empty does not count here.
bool SessionCycleReconcilerImpl::hasSuccessorConsumption(const BillingObligationRow& cycle) {
  if (!cycle.sourceId) throw LedgerStateError(u"The cycle has no source id."_s);
  return db().scalar("SELECT 1 FROM billing_obligations o JOIN obligation_consumptions c ON c.obligation_id = o.id"
                     " WHERE o.student_id = ? AND o.source_id = ? AND o.id <> ? AND o.billing_cycle_index > ?"
                     " AND o.is_deleted = 0 AND c.is_deleted = 0 LIMIT 1",
                     {cycle.studentId, *cycle.sourceId, cycle.id, cycle.billingCycleIndex.value_or(0)})
      .has_value();
}

void SessionCycleReconcilerImpl::recordAnomaly(const BillingObligationRow& cycle, const QString& reason,
                                               const std::optional<QString>& sessionId) {
  if (!cycle.sourceId) throw LedgerStateError(u"The cycle has no source id."_s);
  // The id is made from cycle, reason and session, so the same case met again leads to the same
  // anomaly. The backup is marked only when the call reports a new record.
  auto row = SessionCycleAnomaliesCompanion::insert(
      BillingDao::sessionCycleAnomalyId(cycle.id, reason, sessionId.value_or(QString())), cycle.id, cycle.studentId,
      *cycle.sourceId, reason);
  row.sessionId = sessionId;
  row.createdAt = now();
  if (db().dao<BillingDao>().recordSessionCycleAnomaly(row)) markBackupDirty();
}

// Brings the cycle's state in line with its consumptions, which the caller must have changed
// already. The row passed in supplies the state before the change, and the units are read afresh
// from the database.
SessionCycleReconcileResult SessionCycleReconcilerImpl::reconcileProgress(const BillingObligationRow& cycle,
                                                                          bool consumptionChanged,
                                                                          const QDateTime& evidenceAt,
                                                                          const QString& sessionId) {
  if (!cycle.unitCountSnapshot) throw LedgerStateError(u"The cycle has no size."_s);
  const qint64 consumed = progress(cycle.id);
  const qint64 size = *cycle.unitCountSnapshot;
  const bool postpaid = cycle.billingMode == kCycleReconcilerPostpaidMode;
  bool stateChanged = false;
  // With a size of 8, the eighth session makes the units 8 and completes the cycle; one that is
  // already completed is not completed again. Completion carries the time of the session and not
  // the time of this run.
  if (consumed >= size && !cycle.completedAt) {
    // A postpaid cycle falls due at this moment and gets its due dates. A prepaid one has had them
    // since it was opened, so they are left alone.
    if (postpaid)
      db().execute("UPDATE billing_obligations SET lifecycle = 'due', completed_at = ?, became_due_at = ?,"
                   " due_date = ?, updated_at = ? WHERE id = ?",
                   {evidenceAt, evidenceAt, evidenceAt, now(), cycle.id});
    else
      db().execute("UPDATE billing_obligations SET lifecycle = 'due', completed_at = ?, updated_at = ? WHERE id = ?",
                   {evidenceAt, now(), cycle.id});
    // Depends on the plan as it is now and not on the mode of the filled cycle: it opens something
    // only when the current plan collects before the sessions.
    openBeforeSuccessor(cycle, evidenceAt);
    stateChanged = true;
  } else if (consumed < size && cycle.completedAt) {
    // A completed cycle that lost a session is reopened only if nothing follows it. For a postpaid
    // cycle a successor counts once it holds a session; for a prepaid one its mere existence is
    // enough, since reopening would leave two packages open.
    const bool successorStarted =
        hasSuccessorConsumption(cycle) ||
        (!postpaid && cycle.sourceId &&
         this->cycle(cycle.studentId, *cycle.sourceId, cycle.billingCycleIndex.value_or(0) + 1).has_value());
    if (successorStarted) {
      // The cycle stays completed although it now holds too few sessions, and the mismatch is
      // recorded instead.
      recordAnomaly(cycle, kCycleAnomalyAfterSuccessor, sessionId);
    } else {
      // An unpaid postpaid cycle goes back to 'upcoming' and loses its due dates. Once money is
      // allocated to it, it stays 'due' with its dates, so the payment keeps a due to stand on,
      // and the case is recorded as an anomaly.
      const bool paidCycle = postpaid && db().dao<BillingDao>().allocatedAmount(cycle.id) > 0;
      if (postpaid && !paidCycle)
        db().execute("UPDATE billing_obligations SET completed_at = NULL, updated_at = ?, lifecycle = 'upcoming',"
                     " became_due_at = NULL, due_date = NULL WHERE id = ?",
                     {now(), cycle.id});
      else
        db().execute("UPDATE billing_obligations SET completed_at = NULL, updated_at = ?, lifecycle = 'due'"
                     " WHERE id = ?",
                     {now(), cycle.id});
      if (paidCycle) recordAnomaly(cycle, kCycleAnomalyAfterPayment, sessionId);
      stateChanged = true;
    }
  }
  // An anomaly by itself is no change here. Student and group are announced when a session was
  // added, withdrawn or restored, or when the cycle's state moved.
  if (consumptionChanged || stateChanged) publish(cycle.studentId, cycle.groupId);
  return {.handled = true, .changed = consumptionChanged || stateChanged, .cycleId = cycle.id,
          .consumedUnits = consumed};
}

// Opens the next package when a cycle is full, due at the time of the session that filled it.
// Without automatic renewal nothing happens here and the next package waits for
// openNextPrepaidPackages.
void SessionCycleReconcilerImpl::openBeforeSuccessor(const BillingObligationRow& completed,
                                                     const QDateTime& evidenceAt) {
  const auto c = prepaidConfig(completed.studentId, completed.groupId);
  if (!c || !c->autoRenewSessionCycle) return;
  insertCycle(*c, nextIndex(completed.studentId, c->sourceId), u"due"_s, evidenceAt, completed.studentId,
              evidenceAt);
}

// ----- evidence -----

SessionCycleReconcileResult SessionCycleReconcilerImpl::reconcileSession(const QString& sessionId) {
  return inEntry([&]() -> SessionCycleReconcileResult {
    const auto lesson =
        db().selectFirst(SessionsTable::instance(), "SELECT * FROM sessions WHERE id = ?", {sessionId});
    if (!lesson) return {};
    // A private lesson has no attendance row of its own, so the lesson's status stands in for the
    // student's.
    if (lesson->studentId) return reconcileStudent(*lesson->studentId, *lesson, lesson->status);
    if (!lesson->groupId) return {};
    const auto rows = db().select(GroupSessionAttendanceTable::instance(),
                                  "SELECT * FROM group_session_attendance WHERE session_id = ?", {sessionId});
    SessionCycleReconcileResult answer;
    for (const auto& row : rows) {
      // Deleted attendance rows are read as well and treated as cancelled, because a session
      // counted earlier has to be withdrawn from the member's cycle.
      const auto one = reconcileStudent(row.studentId, *lesson, row.isDeleted ? u"cancelled"_s : row.status);
      // The two flags are combined over all members, while the cycle and its units are those of
      // the last member handled.
      answer.handled = answer.handled || one.handled;
      answer.changed = answer.changed || one.changed;
      answer.cycleId = one.cycleId;
      answer.consumedUnits = one.consumedUnits;
    }
    return answer;
  });
}

// Settles one student's share of a lesson in a fixed order: withdraw, keep, restore, report a
// make-up pair, recount, and last add to a cycle. The steps for adding rely on the earlier ones
// having ruled out that the lesson is already counted.
SessionCycleReconcileResult SessionCycleReconcilerImpl::reconcileStudent(const QString& studentId,
                                                                         const SessionData& lesson,
                                                                         const QString& status) {
  const QString source = sourceId(lesson);
  const QDateTime evidence = evidenceAt(lesson);
  const auto live = consumptionForEvidence(studentId, source, lesson.id);
  const auto open = openCycle(studentId, source);
  // A lesson with another billing type is none of this class's concern, unless it was counted
  // before or a cycle is open for its source.
  if (!live && !open && lesson.billingType != kCycleReconcilerPaymentType) return {};
  if (!isCountable(lesson, studentId, status)) {
    if (!live) return {.handled = true};
    // The consumption is marked deleted and not removed, so the same row can be brought back if
    // the lesson counts again.
    db().dao<BillingDao>().setConsumptionDeleted(live->consumption.id, true);
    return reconcileProgress(live->cycle, true, evidence, lesson.id);
  }
  // Already counted, so nothing is added, but the progress is checked again in case the cycle's
  // state lags behind its sessions.
  if (live) return reconcileProgress(live->cycle, false, evidence, lesson.id);

  // No live consumption exists at this point, so whatever is found is a withdrawn one. It returns
  // to the cycle it was in, even if a newer one is open.
  if (const auto removed = consumptionForEvidence(studentId, source, lesson.id, true)) {
    db().dao<BillingDao>().setConsumptionDeleted(removed->consumption.id, false);
    return reconcileProgress(removed->cycle, true, evidence, lesson.id);
  }
  // An original and its make-up lesson use up one session together. When the other one is already
  // counted, this one is not added and the pair is recorded.
  if (const auto paired = pairedConsumption(studentId, source, lesson)) {
    recordAnomaly(*paired, kCycleAnomalyBothCountable, lesson.id);
    return {.handled = true, .changed = true, .cycleId = paired->id, .consumedUnits = progress(paired->id)};
  }
  // A lesson from before the latest cycle's start would land in the wrong cycle if it were
  // appended, so the member's history is laid out again. If the recount does not apply or changes
  // nothing, the steps below go on as for any lesson.
  if (lesson.groupId && predatesLatestCycle(studentId, source, lesson) &&
      recountStudentInGroup(*lesson.groupId, studentId)) {
    // The recount decides which cycle the lesson belongs to, so it is looked up afterwards. It may
    // have no place, for example when no plan was found for further cycles.
    if (const auto placed = consumptionForEvidence(studentId, source, lesson.id))
      return {.handled = true, .changed = true, .cycleId = placed->cycle.id,
              .consumedUnits = progress(placed->cycle.id)};
    return {.handled = true, .changed = true};
  }

  std::optional<BillingObligationRow> target = open;
  if (!target) {
    const auto c = config(studentId, lesson.groupId);
    // Without an open cycle only a postpaid plan may start one here; a prepaid package has to be
    // opened by activation or renewal. Lessons scheduled before the plan took effect are left
    // uncounted.
    if (!c || c->collectionTiming != SessionCycleCollectionTiming::after || !c->billingConfigEffectiveAt)
      return {.handled = true};
    if (lesson.scheduledAt < *c->billingConfigEffectiveAt) return {.handled = true};
    const qint64 index = nextIndex(studentId, source);
    insertCycle(snapshotForEvidence(*c, lesson), index, u"upcoming"_s, evidence, studentId);
    target = cycle(studentId, source, index);
    // The row is read back instead of trusting the insert's answer, since the steps below need the
    // stored cycle itself.
    if (!target) throw LedgerStateError(u"Cycle creation failed."_s);
  }
  if (!target->startedAt) throw LedgerStateError(u"The open cycle has no start."_s);
  // A lesson from before the open cycle began does not use it up. If the cycle started on day 10,
  // a lesson of day 3 is reported as handled with the units unchanged. A cycle created just above
  // starts at this very lesson, so it passes.
  if (evidence < *target->startedAt)
    return {.handled = true, .cycleId = target->id, .consumedUnits = progress(target->id)};
  const bool added =
      db().dao<BillingDao>().insertConsumption(ObligationConsumptionsCompanion::insert(target->id, lesson.id, evidence));
  // When the insert reports nothing new, the progress is still checked but the call counts as no
  // change by itself.
  return reconcileProgress(*target, added, evidence, lesson.id);
}

// The lesson itself must be held, not deleted and not in the future, whatever the student's own
// status says. A group lesson must carry no student, and a private one must belong to this
// student.
bool SessionCycleReconcilerImpl::isCountable(const SessionData& lesson, const QString& studentId,
                                             const QString& status) {
  if (lesson.isDeleted || lesson.scheduledAt > now() || lesson.status != u"attended") return false;
  if (!lesson.groupId) return lesson.studentId == studentId && cycleCountsPrivateAttendance(status);
  return !lesson.studentId && cycleCountsGroupAttendance(status);
}

// The moment a lesson counts from: its end, else its start, else its schedule. Cycle starts,
// completions and due dates are taken from this time.
QDateTime SessionCycleReconcilerImpl::evidenceAt(const SessionData& lesson) {
  if (lesson.endedAt) return *lesson.endedAt;
  if (lesson.startedAt) return *lesson.startedAt;
  return lesson.scheduledAt;
}

// Size and price agreed on the lesson win over the plan's present ones, and the currency is the
// lesson's. A lesson with a target of 4 opens a cycle of 4 even if the plan now says 8. Discount
// and exemption still come from the current plan.
SessionCycleReconcilerImpl::CycleConfig SessionCycleReconcilerImpl::snapshotForEvidence(const CycleConfig& config,
                                                                                      const SessionData& lesson) {
  CycleConfig copy = config;
  copy.sessionsPerBillingCycle = lesson.billingCycleTargetSessions.value_or(config.sessionsPerBillingCycle);
  copy.cycleAmount = lesson.sessionPrice.value_or(config.cycleAmount);
  copy.currency = lesson.currency;
  copy.autoRenewSessionCycle = true;
  return copy;
}

// Compares with the latest cycle, completed or not, that is neither deleted nor cancelled. Without
// such a cycle, or for a lesson at exactly its start, the answer is false.
bool SessionCycleReconcilerImpl::predatesLatestCycle(const QString& studentId, const QString& sourceId,
                                                     const SessionData& lesson) {
  const auto latest = db().selectFirst(BillingObligationsTable::instance(),
                                       "SELECT * FROM billing_obligations WHERE student_id = ? AND source_id = ?"
                                       " AND billing_cycle_index IS NOT NULL AND is_deleted = 0"
                                       " AND lifecycle <> 'cancelled' ORDER BY billing_cycle_index DESC LIMIT 1",
                                       {studentId, sourceId});
  if (!latest || !latest->startedAt) return false;
  return evidenceAt(lesson) < *latest->startedAt;
}

std::optional<SessionCycleReconcilerImpl::Consumed> SessionCycleReconcilerImpl::consumptionForEvidence(
    const QString& studentId, const QString& sourceId, const QString& sessionId, bool includeDeleted) {
  // The match is limited to this student and source, because one group session is consumed by many
  // members. With withdrawn rows included, a live one still comes first through the sorting.
  const auto consumption = db().selectFirst(
      ObligationConsumptionsTable::instance(),
      "SELECT c.* FROM obligation_consumptions c JOIN billing_obligations o ON o.id = c.obligation_id"
      " WHERE c.session_id = ? AND (c.is_deleted = 0 OR ? = 1) AND o.student_id = ? AND o.source_id = ?"
      " AND o.is_deleted = 0 ORDER BY c.is_deleted ASC LIMIT 1",
      {sessionId, includeDeleted, studentId, sourceId});
  if (!consumption) return std::nullopt;
  auto owner = db().dao<BillingDao>().getObligationById(consumption->obligationId);
  if (!owner) return std::nullopt;
  return Consumed{.consumption = *consumption, .cycle = std::move(*owner)};
}

// Looks both ways: at the lesson this one makes up for, and at lessons that make up for this one.
// A lesson without an origin binds null, which equals nothing in SQL, so then only the second way
// can match.
std::optional<BillingObligationRow> SessionCycleReconcilerImpl::pairedConsumption(const QString& studentId,
                                                                                   const QString& sourceId,
                                                                                   const SessionData& lesson) {
  return db().selectFirst(BillingObligationsTable::instance(),
                          "SELECT o.* FROM obligation_consumptions c JOIN billing_obligations o"
                          " ON o.id = c.obligation_id WHERE c.is_deleted = 0 AND o.student_id = ?"
                          " AND o.source_id = ? AND o.is_deleted = 0 AND (c.session_id = ?"
                          " OR c.session_id IN (SELECT id FROM sessions WHERE origin_session_id = ?)) LIMIT 1",
                          {studentId, sourceId, lesson.originSessionId, lesson.id});
}

// ----- activation -----

QStringList SessionCycleReconcilerImpl::currentMembers(const QString& groupId) {
  QStringList members;
  db().forEachRow("SELECT student_id FROM group_members WHERE group_id = ? AND left_at IS NULL", {groupId},
                  [&](const RowReader& r) { members << r.get<QString>(0); });
  return members;
}

// Opens the first package, due from its start. Any existing first cycle stops it, even a deleted
// or cancelled one, so activating again does not bill a second time.
bool SessionCycleReconcilerImpl::activateStudent(const QString& studentId, const CycleConfig& config,
                                                 const QDateTime& start) {
  if (cycle(studentId, config.sourceId, 1)) return false;
  const bool inserted = insertCycle(config, 1, u"due"_s, start, studentId, start);
  if (inserted) publish(studentId, config.groupId);
  return inserted;
}

// Activates the current members in one transaction. A single member without a prepaid plan throws,
// for instance because the student was deleted, and then no member's activation is announced. A
// group without members passes with nothing done.
SessionCycleActivationResult SessionCycleReconcilerImpl::activateGroupPlan(const QDateTime& activatedAt,
                                                                           const QString& groupId) {
  return inEntry([&] {
    for (const QString& member : currentMembers(groupId)) {
      const auto c = prepaidConfig(member, groupId);
      if (!c) throw LedgerStateError(u"An active group Before cycle plan is required."_s);
      activateStudent(member, *c, activatedAt);
    }
    return SessionCycleActivationResult{};
  });
}

SessionCycleActivationResult SessionCycleReconcilerImpl::activatePrivatePlan(const QDateTime& activatedAt,
                                                                             const QString& studentId) {
  return inEntry([&] {
    // The missing group selects the student's own plan, and the package is stored under the
    // private source.
    const auto c = prepaidConfig(studentId, std::nullopt);
    if (!c) throw LedgerStateError(u"An active private Before cycle plan is required."_s);
    activateStudent(studentId, *c, activatedAt);
    return SessionCycleActivationResult{};
  });
}

bool SessionCycleReconcilerImpl::activateJoinedGroupMemberIfPlanActive(const QString& groupId,
                                                                       const QString& studentId) {
  return inEntry([&] {
    // The plan counts as activated once any member has a prepaid cycle in this group. Before that,
    // a joining member waits for the activation of the whole group.
    const bool planActive = db().scalar("SELECT 1 FROM billing_obligations WHERE group_id = ? AND billing_mode = ?"
                                        " AND billing_cycle_index IS NOT NULL AND is_deleted = 0 LIMIT 1",
                                        {groupId, kCycleReconcilerPrepaidMode})
                                .has_value();
    if (!planActive) return false;
    // The package starts at the latest joining time, not at the time of this call. The time is
    // stored in seconds since the Unix epoch.
    const auto joinedAt = db().scalar("SELECT joined_at FROM group_members WHERE group_id = ? AND student_id = ?"
                                      " AND left_at IS NULL ORDER BY joined_at DESC LIMIT 1",
                                      {groupId, studentId});
    const auto c = prepaidConfig(studentId, groupId);
    if (!joinedAt || joinedAt->isNull() || !c) return false;
    return activateStudent(studentId, *c, fromUnixSeconds(joinedAt->toInt64()));
  });
}

int SessionCycleReconcilerImpl::openNextPrepaidPackages(const QDateTime& at, const std::optional<QString>& groupId,
                                                        const std::optional<QString>& studentId) {
  return inEntry([&] {
    QStringList students;
    // A group takes precedence when both are given. With a student alone, the group stays unset
    // below and so the private plan is used.
    if (groupId)
      students = currentMembers(*groupId);
    else if (studentId)
      students << *studentId;
    else
      throw LedgerStateError(u"A renewal needs a group or a student."_s);
    int opened = 0;
    for (const QString& student : students) {
      const auto c = prepaidConfig(student, groupId);
      if (!c) continue;
      // Skips students who were never activated and those whose package still has sessions left.
      // In a group of 5 with prepaid plans, of whom one was never activated and two have an open
      // package, 2 packages are opened.
      if (!cycle(student, c->sourceId, 1) || openCycle(student, c->sourceId)) continue;
      // A cycle that was not inserted is neither announced nor counted, so the result is the
      // number of packages really opened.
      if (!insertCycle(*c, nextIndex(student, c->sourceId), u"due"_s, at, student, at)) continue;
      markBackupDirty();
      publish(student, groupId);
      ++opened;
    }
    return opened;
  });
}

// ----- recount -----

int SessionCycleReconcilerImpl::recountGroupCycles(const QString& groupId) {
  return inEntry([&] { return recountGroup(groupId); });
}

int SessionCycleReconcilerImpl::recountAllGroupCycles() {
  // The ids are collected before any recount, so no query over the groups is still running while
  // rows are written. Groups in a workspace are left out, as recountableGroup would refuse them
  // anyway.
  QStringList groups;
  db().forEachRow("SELECT id FROM student_groups WHERE payment_type = ? AND is_deleted = 0 AND workspace_id IS NULL",
                  {kCycleReconcilerPaymentType}, [&](const RowReader& r) { groups << r.get<QString>(0); });
  int total = 0;
  // Without an outer entry, every group is an entry of its own, and a later group that fails does
  // not take back the ones before it.
  for (const QString& group : groups) total += recountGroupCycles(group);
  if (total > 0 && deps_.cloudBackup) db().runAfterCommit([backup = deps_.cloudBackup] { backup->markDirty(); });
  return total;
}

// Only a postpaid plan can be recounted, outside a workspace and with a cycle size and a start of
// validity. Prepaid packages are opened by activation or renewal, so their sequence cannot be
// derived from the lessons alone.
std::optional<StudentGroupData> SessionCycleReconcilerImpl::recountableGroup(const QString& groupId) {
  auto group = db().selectFirst(StudentGroupsTable::instance(),
                                "SELECT * FROM student_groups WHERE id = ? AND is_deleted = 0", {groupId});
  if (!group || group->workspaceId || group->paymentType != kCycleReconcilerPaymentType || !group->sessionsPerBillingCycle ||
      !group->billingConfigEffectiveAt ||
      session_cycle_collection_timing::fromStorage(group->sessionCycleCollectionTiming.value_or(QString())) !=
          SessionCycleCollectionTiming::after)
    return std::nullopt;
  return group;
}

std::vector<SessionData> SessionCycleReconcilerImpl::heldGroupLessons(const StudentGroupData& group) {
  // Ordering by schedule and then by id gives lessons at the same time a fixed order, so repeated
  // recounts cut the cycles at the same places.
  auto lessons = db().select(SessionsTable::instance(),
                             "SELECT * FROM sessions WHERE group_id = ? AND student_id IS NULL AND is_deleted = 0"
                             " AND status = 'attended' AND scheduled_at >= ? AND scheduled_at <= ?"
                             " ORDER BY scheduled_at ASC, id ASC",
                             {group.id, group.billingConfigEffectiveAt, now()});
  QSet<QString> ids;
  for (const auto& lesson : lessons) ids.insert(lesson.id);
  // If an original lesson is in the list, its make-up is dropped, so the pair uses up one session.
  // A make-up whose original was not held stays. A lesson that names itself as its origin is kept,
  // as it would otherwise remove itself.
  std::erase_if(lessons, [&](const SessionData& lesson) {
    return lesson.originSessionId && *lesson.originSessionId != lesson.id && ids.contains(*lesson.originSessionId);
  });
  return lessons;
}

std::vector<GroupAttendanceData> SessionCycleReconcilerImpl::liveAttendance(const std::vector<SessionData>& lessons,
                                                                           const std::optional<QString>& studentId) {
  // Without lessons there are no ids to put in the query's list, and the answer is empty anyway.
  if (lessons.empty()) return {};
  QStringList ids;
  for (const auto& lesson : lessons) ids << lesson.id;
  std::string sql = "SELECT * FROM group_session_attendance WHERE is_deleted = 0 AND session_id IN (" +
                    sqlPlaceholders(ids.size()).toStdString() + ")";
  SqlArgs args;
  // The arguments must follow the order of the placeholders: the lesson ids first, then the
  // student.
  appendTextArgs(args, ids);
  if (studentId) {
    sql += " AND student_id = ?";
    args.emplace_back(*studentId);
  }
  return db().select(GroupSessionAttendanceTable::instance(), sql, args);
}

// Lessons are sorted by schedule, but their evidence may be the end or the start time, so the
// first in the list need not be the earliest. An empty list gives an invalid date; the runs passed
// in hold at least one lesson.
QDateTime SessionCycleReconcilerImpl::earliestEvidence(const std::vector<const SessionData*>& lessons) {
  QDateTime earliest;
  for (const SessionData* lesson : lessons) {
    const QDateTime at = evidenceAt(*lesson);
    if (!earliest.isValid() || at < earliest) earliest = at;
  }
  return earliest;
}

// Any allocation row counts, without a look at its amount or at reversals, and so does an
// additional due attached to the cycle. Such a cycle must not be deleted, since those rows point
// to it.
bool SessionCycleReconcilerImpl::hasMoneyOrDues(const QString& cycleId) {
  return db().scalar("SELECT 1 FROM payment_allocations WHERE obligation_id = ? LIMIT 1", {cycleId}).has_value() ||
         db().scalar("SELECT 1 FROM additional_due_assignments WHERE obligation_id = ? LIMIT 1", {cycleId})
             .has_value();
}

void SessionCycleReconcilerImpl::writeRecountedState(const BillingObligationRow& cycle,
                                                     const std::optional<QDateTime>& completion,
                                                     const QDateTime& start) {
  // A given completion makes the cycle due at that time. Without one it goes back to 'upcoming' if
  // no money is allocated; with money it stays 'due' and its due dates are left as they were.
  if (completion)
    db().execute("UPDATE billing_obligations SET lifecycle = 'due', started_at = ?, completed_at = ?,"
                 " became_due_at = ?, due_date = ?, updated_at = ? WHERE id = ?",
                 {start, *completion, *completion, *completion, now(), cycle.id});
  else if (db().dao<BillingDao>().allocatedAmount(cycle.id) < 1)
    db().execute("UPDATE billing_obligations SET lifecycle = 'upcoming', started_at = ?, completed_at = NULL,"
                 " became_due_at = NULL, due_date = NULL, updated_at = ? WHERE id = ?",
                 {start, now(), cycle.id});
  else
    db().execute("UPDATE billing_obligations SET lifecycle = 'due', started_at = ?, completed_at = NULL,"
                 " updated_at = ? WHERE id = ?",
                 {start, now(), cycle.id});
}

// Tells whether the stored cycles already say what the plan says, so that a recount without
// differences writes and announces nothing. The cycles must come sorted by index, because they are
// compared with the runs by position.
bool SessionCycleReconcilerImpl::matchesPlan(const std::vector<BillingObligationRow>& cycles,
                                             const std::vector<RecountRun>& plan) {
  // Cycles past the plan match only in the state a recount leaves them:
  // kept for their money or dues, open and without lessons. Otherwise a kept
  // cycle would be rewritten (and published) by every later recount.
  if (cycles.size() < plan.size()) return false;
  QStringList ids;
  for (const auto& c : cycles) ids << c.id;
  QHash<QString, QSet<QString>> consumed;
  // The rows are counted apart from the set, which would hide a session stored twice in one cycle.
  // Equal counts together with every planned lesson being present mean that both sides hold the
  // same sessions.
  QHash<QString, int> consumedCount;
  for (const auto& row : db().dao<BillingDao>().getSessionCycleConsumptions(ids)) {
    consumed[row.obligationId].insert(row.sessionId);
    ++consumedCount[row.obligationId];
  }
  for (size_t i = plan.size(); i < cycles.size(); ++i) {
    const auto& c = cycles[i];
    // The same choice writeRecountedState makes for a cycle without completion; the two must
    // agree, or a kept cycle would be rewritten by every recount.
    const QString settled = db().dao<BillingDao>().allocatedAmount(c.id) < 1 ? u"upcoming"_s : u"due"_s;
    if (consumedCount.value(c.id) != 0 || c.completedAt || c.lifecycle != settled || !hasMoneyOrDues(c.id))
      return false;
  }
  for (size_t i = 0; i < plan.size(); ++i) {
    const auto& c = cycles[i];
    const auto& run = plan[i];
    if (!c.unitCountSnapshot) throw LedgerStateError(u"The cycle has no size."_s);
    // A gap in the stored indexes shows here: with cycles 1 and 3 against runs 1 and 2, the second
    // pair differs and the member is recounted.
    if (c.billingCycleIndex.value_or(0) != run.index) return false;
    if (consumedCount.value(c.id) != static_cast<int>(run.lessons.size())) return false;
    const QSet<QString> lessons = consumed.value(c.id);
    for (const SessionData* lesson : run.lessons)
      if (!lessons.contains(lesson->id)) return false;
    const bool full = static_cast<qint64>(run.lessons.size()) >= *c.unitCountSnapshot;
    if (c.completedAt.has_value() != full) return false;
  }
  return true;
}

// Lays out one member's counted lessons anew over cycles 1, 2, 3 and so on, and answers whether
// anything was rewritten. It first plans in memory, compares, and touches the database only if the
// plan differs.
bool SessionCycleReconcilerImpl::recountStudent(const StudentGroupData& group, const std::vector<SessionData>& lessons,
                                                const std::vector<GroupAttendanceData>& attendance,
                                                const QString& studentId) {
  const QString source = u"group:"_s + group.id;
  const auto cycles = db().select(BillingObligationsTable::instance(),
                                  "SELECT * FROM billing_obligations WHERE student_id = ? AND source_id = ?"
                                  " AND billing_cycle_index IS NOT NULL AND is_deleted = 0"
                                  " ORDER BY billing_cycle_index ASC",
                                  {studentId, source});
  // A single prepaid or workspace cycle leaves the whole member alone, because a mixed sequence
  // cannot be rebuilt from the lessons.
  for (const auto& c : cycles)
    if (c.workspaceId || c.billingMode != kCycleReconcilerPostpaidMode) return false;

  QSet<QString> attendedLessons;
  for (const auto& row : attendance)
    if (row.studentId == studentId && cycleCountsGroupAttendance(row.status)) attendedLessons.insert(row.sessionId);
  // Holds pointers into the lessons passed in, as the runs do later, so that list must stay
  // unchanged until this call ends.
  std::vector<const SessionData*> counted;
  for (const auto& lesson : lessons)
    if (attendedLessons.contains(lesson.id)) counted.push_back(&lesson);

  // The plan can be missing for an inactive group or a deleted student. Cycles already there are
  // still recounted then, but no further ones are planned.
  const auto planConfig = config(studentId, group.id);
  if (!planConfig && cycles.empty()) return false;

  std::vector<RecountRun> plan;
  size_t position = 0;
  // Cuts the lessons into consecutive runs. With 10 counted lessons and a size of 4 the runs hold
  // 4, 4 and 2, and the last one stays open.
  for (qint64 index = 1; position < counted.size(); ++index) {
    const auto existing = std::find_if(cycles.begin(), cycles.end(),
                                       [&](const BillingObligationRow& c) { return c.billingCycleIndex == index; });
    RecountRun run{.index = index};
    qint64 size = 0;
    if (existing != cycles.end()) {
      if (!existing->unitCountSnapshot) throw LedgerStateError(u"The cycle has no size."_s);
      // A stored cycle keeps the size it was opened with, so a plan changed since then does not
      // shift its borders.
      size = *existing->unitCountSnapshot;
    } else {
      if (!planConfig) break;
      // A new cycle takes size and price from the first lesson that falls into it, as it would
      // have if the lessons had arrived in order.
      run.config = snapshotForEvidence(*planConfig, *counted[position]);
      size = run.config->sessionsPerBillingCycle;
    }
    // A size below 1 would take no lessons, and the loop would go on without end.
    if (size < 1) break;
    const size_t end = std::min(counted.size(), position + static_cast<size_t>(size));
    run.lessons.assign(counted.begin() + static_cast<std::ptrdiff_t>(position),
                       counted.begin() + static_cast<std::ptrdiff_t>(end));
    plan.push_back(std::move(run));
    position = end;
  }
  if (matchesPlan(cycles, plan)) return false;

  // New cycles first, so the rebuilt consumptions can name them.
  std::vector<std::pair<BillingObligationRow, const RecountRun*>> placed;
  for (const auto& run : plan) {
    auto existing = std::find_if(cycles.begin(), cycles.end(),
                                 [&](const BillingObligationRow& c) { return c.billingCycleIndex == run.index; });
    if (existing != cycles.end()) {
      // The pairs point into the plan, which must not grow or be reordered from here on.
      placed.emplace_back(*existing, &run);
      continue;
    }
    // The configuration is set exactly for the runs without a stored cycle, which are the ones
    // that get here.
    insertCycle(*run.config, run.index, u"upcoming"_s, earliestEvidence(run.lessons), studentId);
    auto created = cycle(studentId, source, run.index);
    if (!created) throw LedgerStateError(u"Cycle creation failed."_s);
    placed.emplace_back(std::move(*created), &run);
  }
  // Covers all former cycles, also those the plan no longer uses, so that their sessions are free
  // for the new layout.
  QStringList oldIds;
  for (const auto& c : cycles) oldIds << c.id;
  std::vector<ObligationConsumptionsCompanion> consumptions;
  for (const auto& [c, run] : placed)
    for (const SessionData* lesson : run->lessons)
      consumptions.push_back(ObligationConsumptionsCompanion::insert(c.id, lesson->id, evidenceAt(*lesson)));
  db().dao<BillingDao>().rebuildCycleConsumptions(oldIds, consumptions);

  for (const auto& [c, run] : placed) {
    const bool full = static_cast<qint64>(run->lessons.size()) >= c.unitCountSnapshot.value_or(0);
    // A full cycle is completed by the last lesson of its run in schedule order, and starts at the
    // earliest evidence among its lessons.
    writeRecountedState(c, full ? std::optional<QDateTime>(evidenceAt(*run->lessons.back())) : std::nullopt,
                        earliestEvidence(run->lessons));
  }
  // Handles the cycles left over when fewer lessons count than before. This comes after the
  // consumptions were rebuilt, so a cycle that is deleted holds no sessions any more.
  for (const auto& c : cycles) {
    const bool used = std::any_of(plan.begin(), plan.end(),
                                  [&](const RecountRun& run) { return c.billingCycleIndex == run.index; });
    if (used) continue;
    // A leftover cycle with money or an attached due is kept, open and empty, with its former
    // start; the others are deleted for good.
    if (hasMoneyOrDues(c.id))
      writeRecountedState(c, std::nullopt, c.startedAt.value_or(now()));
    else
      db().execute("DELETE FROM billing_obligations WHERE id = ?", {c.id});
  }
  publish(studentId, group.id);
  return true;
}

// Loads the attendance of this one member only, but the full list of lessons, since their order
// decides the layout. False means that the group cannot be recounted or that nothing had to
// change.
bool SessionCycleReconcilerImpl::recountStudentInGroup(const QString& groupId, const QString& studentId) {
  const auto group = recountableGroup(groupId);
  if (!group) return false;
  const auto lessons = heldGroupLessons(*group);
  return recountStudent(*group, lessons, liveAttendance(lessons, studentId), studentId);
}

int SessionCycleReconcilerImpl::recountGroup(const QString& groupId) {
  const auto group = recountableGroup(groupId);
  if (!group) return 0;
  const auto lessons = heldGroupLessons(*group);
  QStringList members;
  QHash<QString, std::vector<GroupAttendanceData>> attendanceByMember;
  for (auto& row : liveAttendance(lessons, std::nullopt)) {
    auto& own = attendanceByMember[row.studentId];
    // The first row of a member puts the id in the list, so members stay unique and in the order
    // they are met.
    if (own.empty()) members << row.studentId;
    own.push_back(std::move(row));
  }
  // Adds students who have cycles but no attendance left in these lessons. Without them, cycles
  // whose sessions have all been withdrawn would not be corrected.
  db().forEachRow("SELECT DISTINCT student_id FROM billing_obligations WHERE source_id = ?"
                  " AND billing_cycle_index IS NOT NULL AND is_deleted = 0",
                  {u"group:"_s + groupId}, [&](const RowReader& r) {
                    const QString student = r.get<QString>(0);
                    if (!attendanceByMember.contains(student) && !members.contains(student)) members << student;
                  });
  int recounted = 0;
  const std::vector<GroupAttendanceData> none;
  for (const QString& member : members) {
    const auto own = attendanceByMember.constFind(member);
    // A member without attendance is recounted against an empty list. The result counts the
    // members whose cycles were rewritten, not those looked at.
    if (recountStudent(*group, lessons, own == attendanceByMember.cend() ? none : *own, member)) ++recounted;
  }
  return recounted;
}

}  // namespace quorvi
