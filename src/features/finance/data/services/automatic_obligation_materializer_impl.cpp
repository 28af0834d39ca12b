/*
 * Works out which monthly dues a calendar month needs for group members and private students, and
 * writes new and restored ones in one batch. Both runs share a shape: select the owners, drop
 * those whose live due exists unless recalculating, read supporting rows for the rest in bulk,
 * then decide each owner in memory. A decision ends in a skip, a restore, a recalculation or a new
 * row, and one closing step writes the batch and announces the change. Separate methods price the
 * due of a single lesson's month with the same calculator. Group runs that changed nothing are
 * remembered until the database content changes.
 */
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/utils/group_operational_boundary.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/billing/domain/first_month_charge_calculator.h"
#include "features/billing/domain/obligation_materializer_support.h"
#include "features/billing/domain/private_billing_changes.h"
#include "features/billing/domain/private_billing_model_timeline.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/groups/domain/student_group.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quorvi {
namespace {

// One calendar month in local time.
struct MaterializerMonth {
  int year = 0;
  int month = 0;
  // The month runs from `periodStart` inclusive to `nextMonthStart` exclusive, so an instant at
  // exactly the first moment of June belongs to June and no moment falls in two months.
  QDateTime periodStart;
  QDateTime nextMonthStart;
  // The last day at 23:59:59, the due date of a month without lessons.
  QDateTime lastMoment;

  [[nodiscard]] bool contains(const QDateTime& d) const { return !(d < periodStart) && d < nextMonthStart; }
  // Goes by calendar day alone, for join days and billing starts, where the time of day must not
  // matter.
  [[nodiscard]] bool containsDay(const QDate& day) const { return day.year() == year && day.month() == month; }
  // Whether the month of `d` comes after this month.
  [[nodiscard]] bool isBeforeMonthOf(const QDate& d) const {
    // The comparison is strict. For December 2024 it holds for 5 January 2025 but not for 20
    // December 2024, so something that starts within the month still counts for that month.
    return year < d.year() || (year == d.year() && month < d.month());
  }
};

// For year 2024 and month 2 the bounds are 1 February and 1 March, and the last moment is 29
// February at 23:59:59. Both monthly runs call this before they read any rows, so a month outside
// 1..12 throws before anything is written.
MaterializerMonth materializerMonthOf(int year, int month) {
  if (month < 1 || month > 12) throw std::invalid_argument("month must lie in 1..12");
  const QDate first(year, month, 1);
  if (!first.isValid()) throw std::invalid_argument("year out of range");
  return MaterializerMonth{.year = year,
                           .month = month,
                           .periodStart = first.startOfDay(),
                           .nextMonthStart = first.addMonths(1).startOfDay(),
                           .lastMoment = QDateTime(QDate(year, month, first.daysInMonth()), QTime(23, 59, 59))};
}

// The separator keeps pairs apart: without it, "a1" with "2" and "a" with "12" would give the same
// key.
QString materializerMemberKey(const QString& studentId, const QString& groupId) { return studentId + u'|' + groupId; }

// A bound IN list over distinct ids.
QString materializerIdList(const QStringList& ids, SqlArgs& args) {
  // Values and placeholders are produced together, so a statement must call this in the order its
  // lists appear in the SQL text and append its other values where their question marks stand.
  // Callers keep empty lists out by returning early or leaving the clause out.
  appendTextArgs(args, ids);
  return sqlPlaceholders(ids.size());
}

// The live and the withdrawn monthly due of one key; a later row of the
// same kind replaces an earlier one.
struct MaterializerExistingDues {
  std::optional<BillingObligationRow> live;
  std::optional<BillingObligationRow> deleted;
};

template <class KeyOf>
QHash<QString, MaterializerExistingDues> materializerDuesByKey(const std::vector<BillingObligationRow>& rows,
                                                               KeyOf keyOf) {
  QHash<QString, MaterializerExistingDues> byKey;
  // Rows are taken in the order given. Live dues are read by rowid, so when a key has two of them
  // the one stored last wins.
  for (const BillingObligationRow& row : rows) {
    MaterializerExistingDues& slot = byKey[keyOf(row)];
    (row.isDeleted ? slot.deleted : slot.live) = row;
  }
  return byKey;
}

void logMaterializerSkip(const char* what) {
  qDebug().noquote().nospace() << "[Dues] event=step_skipped reason=not_registered step=" << what;
}

// The eligible lessons of the month per group: held, and on or after the
// group's start (its creation without one).
QHash<QString, std::vector<SessionData>> materializerEligibleGroupLessons(
    DatabaseConnection& db, const QStringList& groupIds, const QHash<QString, StudentGroupData>& groups,
    const MaterializerMonth& m) {
  SqlArgs args;
  const QString in = materializerIdList(groupIds, args);
  args.emplace_back(m.periodStart);
  args.emplace_back(m.nextMonthStart);
  QHash<QString, std::vector<SessionData>> byGroup;
  // A lesson still scheduled counts the same as one attended, so a due made early in the month
  // already includes lessons to come. Absent and excused lessons count too; a status outside the
  // list does not.
  for (SessionData& s : db.select(SessionsTable::instance(),
                                  QStringLiteral("SELECT * FROM sessions WHERE group_id IN (") + in +
                                      QStringLiteral(") AND is_deleted = 0 AND scheduled_at >= ? AND scheduled_at < ? "
                                                     "AND status IN ('scheduled', 'attended', 'absent', 'excused')"),
                                  args)) {
    // `groups` must hold an entry for each id in `groupIds`, because the start or creation date
    // that bounds the lessons comes from it.
    const StudentGroupData& g = groups[*s.groupId];
    if (!GroupOperationalBoundary::allowsGroupDate(s.scheduledAt, g.groupStartDate.value_or(g.createdAt))) continue;
    byGroup[*s.groupId].push_back(std::move(s));
  }
  return byGroup;
}

// The students among `ids` with an open private session-cycle due.
QSet<QString> materializerOpenPrivateCycleStudents(DatabaseConnection& db, const QStringList& ids) {
  SqlArgs args;
  QSet<QString> open;
  // Open means neither completed nor cancelled nor deleted. The monthly runs apply the same three
  // conditions in their combined read, and the two should change together.
  db.forEachRow(QStringLiteral("SELECT student_id FROM billing_obligations WHERE student_id IN (") +
                    materializerIdList(ids, args) +
                    QStringLiteral(") AND group_id IS NULL AND billing_cycle_index IS NOT NULL "
                                   "AND completed_at IS NULL AND lifecycle <> 'cancelled' AND is_deleted = 0"),
                args, [&](const RowReader& r) { open.insert(r.value(0).toText()); });
  return open;
}

// The month's live monthly dues of the owners `ownerFilter` names, in the
// order stored.
std::vector<BillingObligationRow> materializerLiveMonthDues(DatabaseConnection& db, const QString& ownerFilter,
                                                            SqlArgs args, const MaterializerMonth& m) {
  // `args` arrives with the values of `ownerFilter`, whose placeholders come first in the SQL, so
  // year and month have to follow in exactly this order.
  args.emplace_back(m.year);
  args.emplace_back(m.month);
  return db.select(BillingObligationsTable::instance(),
                   QStringLiteral("SELECT * FROM billing_obligations WHERE ") + ownerFilter +
                       QStringLiteral(" AND billing_mode = 'monthly' AND target_year = ? AND target_month = ? "
                                      "AND is_deleted = 0 ORDER BY rowid"),
                   args);
}

// The owners of the month's live monthly dues under `ownerFilter`, keyed as
// `keyOf(student_id, group_id)`: all a run that leaves existing dues alone
// needs of them, without reading each row whole.
template <class KeyOf>
QSet<QString> materializerLiveMonthDueKeys(DatabaseConnection& db, const QString& ownerFilter, SqlArgs args,
                                           const MaterializerMonth& m, KeyOf keyOf) {
  args.emplace_back(m.year);
  args.emplace_back(m.month);
  QSet<QString> keys;
  db.forEachRow(QStringLiteral("SELECT student_id, group_id FROM billing_obligations WHERE ") + ownerFilter +
                    QStringLiteral(" AND billing_mode = 'monthly' AND target_year = ? AND target_month = ? "
                                   "AND is_deleted = 0"),
                args, [&](const RowReader& r) {
                  // A private due has a null group, which is handed on as an empty string so that
                  // `keyOf` needs no special case. No ordering is asked for, since the keys end up
                  // in a set.
                  keys.insert(keyOf(r.value(0).toText(), r.isNull(1) ? QString() : r.value(1).toText()));
                });
  return keys;
}

// In one read: the withdrawn monthly dues of the month among `withdrawnIds`
// (the rows with is_deleted set) and the open session-cycle dues of the
// owners `cycleOwnerFilter` names (the others).
std::vector<BillingObligationRow> materializerWithdrawnDuesAndOpenCycles(DatabaseConnection& db,
                                                                         const QStringList& withdrawnIds,
                                                                         const MaterializerMonth& m,
                                                                         const QString& cycleOwnerFilter,
                                                                         const SqlArgs& cycleArgs) {
  SqlArgs args;
  QString sql;
  // Without withdrawn ids the first half is left out, which avoids an empty IN list. This happens
  // in a recalculating run where each candidate already has a live due.
  if (!withdrawnIds.isEmpty()) {
    sql = QStringLiteral("SELECT * FROM billing_obligations WHERE id IN (") + materializerIdList(withdrawnIds, args) +
          QStringLiteral(") AND is_deleted = 1 AND billing_mode = 'monthly' AND target_year = ? "
                         "AND target_month = ? UNION ALL ");
    args.emplace_back(m.year);
    args.emplace_back(m.month);
  }
  // The halves cannot share a row, as one asks for is_deleted = 1 and the other for 0. UNION ALL
  // therefore repeats nothing, and `isDeleted` tells the caller which half a row came from.
  sql += QStringLiteral("SELECT * FROM billing_obligations WHERE ") + cycleOwnerFilter +
         QStringLiteral(" AND billing_cycle_index IS NOT NULL AND completed_at IS NULL "
                        "AND lifecycle <> 'cancelled' AND is_deleted = 0");
  // The cycle owner's values go in last because their half closes the statement: withdrawn ids,
  // year, month, then these.
  args.insert(args.end(), cycleArgs.begin(), cycleArgs.end());
  return db.select(BillingObligationsTable::instance(), sql, args);
}

// The group's first-month mode in a member's first month, else full month;
// none for a custom amount the group lacks: the group form never saves that
// mode without one, and one bad group must not stop other dues.
std::optional<FirstMonthBillingMode> materializerFirstMonthMode(const StudentGroupData& group, bool firstMonth,
                                                                const QString& studentId, int year, int month) {
  // The group's stored mode matters only in the join month. A missing custom amount therefore
  // holds back that one month, and later months are billed in full as usual.
  const FirstMonthBillingMode mode = firstMonth ? first_month_billing_mode::fromStorage(group.firstMonthBillingMode)
                                                : FirstMonthBillingMode::fullMonth;
  if (mode == FirstMonthBillingMode::customAmount && !group.customFirstMonthAmount) {
    qWarning().noquote().nospace() << "[Dues] event=membership_skipped reason=custom_amount_missing group="
                                   << group.id << " student=" << studentId << " month=" << year << '-' << month;
    return std::nullopt;
  }
  return mode;
}

void logPrivateChangesNotWired(const char* step, const QString& id) {
  qDebug().noquote().nospace() << "[Dues] event=step_skipped reason=not_wired step=" << step << " id=" << id;
}

MaterializerMonth materializerMonthOfDate(const QDateTime& when) {
  // The month is that of the local day. An instant of 31 January 23:30 UTC falls in February for a
  // user at UTC+2, and its due belongs there.
  const QDate day = when.toLocalTime().date();
  return materializerMonthOf(day.year(), day.month());
}

}  // namespace

AutomaticObligationMaterializerImpl::AutomaticObligationMaterializerImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {
  // Tested once here; the methods dereference the database pointer without asking again.
  if (!deps_.database) throw std::invalid_argument("AutomaticObligationMaterializerImpl needs a database");
  if (deps_.factory) {
    // `factory_` is the pointer in use, whichever way it came. A factory passed in is not owned
    // and must outlive this object; a self-made one is kept alive by `ownFactory_`.
    factory_ = deps_.factory;
  } else {
    ownFactory_ = std::make_unique<BillingObligationFactory>();
    factory_ = ownFactory_.get();
  }
}

AutomaticObligationMaterializerImpl::~AutomaticObligationMaterializerImpl() = default;

void AutomaticObligationMaterializerImpl::reconcileSession(const QString& sessionId, bool fromRemoteChange) {
  // The reconciling itself is an injected callback. Without one the call is logged and dropped, so
  // a setup that lacks it keeps running but this call changes no dues.
  if (!deps_.reconcileSession) {
    qDebug().noquote().nospace() << "[Dues] event=step_skipped reason=not_wired step=reconcile_session session="
                                 << sessionId;
    return;
  }
  deps_.reconcileSession(sessionId, fromRemoteChange);
}

bool AutomaticObligationMaterializerImpl::applyPendingSwitchBilling(const QString& sessionId) {
  // The three private-change calls share this guard. Without the collaborator they log the step
  // and return whatever stands for nothing done: false here, 0 where a number is returned.
  if (!deps_.privateChanges) {
    logPrivateChangesNotWired("apply_pending_switch", sessionId);
    return false;
  }
  return deps_.privateChanges->applyPendingSwitchBilling(sessionId);
}

void AutomaticObligationMaterializerImpl::reconcilePrivateBillingStartChange(const QDateTime& newStart,
                                                                             const QDateTime& previousStart,
                                                                             const QString& studentId) {
  if (!deps_.privateChanges) {
    logPrivateChangesNotWired("billing_start_change", studentId);
    return;
  }
  deps_.privateChanges->reconcilePrivateBillingStartChange(newStart, previousStart, studentId);
}

int AutomaticObligationMaterializerImpl::reapplyBillingAdjustment(const QString& studentId) {
  if (!deps_.privateChanges) {
    logPrivateChangesNotWired("reapply_adjustment", studentId);
    return 0;
  }
  return deps_.privateChanges->reapplyBillingAdjustment(studentId);
}

// A student transferred into a group may be billed there only from the month in which the transfer
// takes financial effect. The transfer that counts leads to this group on the join day, and among
// several the most recently created one. With a join on 20 January and an effective date of 10
// March, January and February are refused and March is allowed. A membership without such a
// transfer is not limited.
bool AutomaticObligationMaterializerImpl::membershipFinanciallyEligible(
    const GroupMemberData& member, const QDateTime& periodStart,
    const std::vector<StudentGroupTransferRow>& transfers) {
  const QDate joinDay = member.joinedAt.date();
  const StudentGroupTransferRow* latest = nullptr;
  for (const StudentGroupTransferRow& t : transfers) {
    if (t.studentId != member.studentId || t.toGroupId != member.groupId) continue;
    if (t.membershipTransferDate.date() != joinDay) continue;
    if (!latest || latest->createdAt < t.createdAt) latest = &t;
  }
  if (!latest) return true;
  const QDate effective = latest->financialEffectiveDate.date();
  // The effective day is pulled back to the 1st because period starts lie on the 1st; compared
  // with 10 March itself, the March period would be refused.
  return !(periodStart.date() < QDate(effective.year(), effective.month(), 1));
}

// Answers for one membership what the in-memory check answers for a batch, with the database
// choosing the transfer: newest creation first, one row. Both must keep the same rule, or a single
// lesson's due and the monthly run would disagree about the same month.
bool AutomaticObligationMaterializerImpl::membershipAllowsFinancialPeriod(const GroupMemberData& member,
                                                                          const QDateTime& periodStart) {
  // The join day is searched as a range of instants, since the stored column holds a time and a
  // plain equality would miss a transfer recorded later that day.
  const QDateTime joinMidnight = member.joinedAt.date().startOfDay();
  const std::vector<StudentGroupTransferRow> latest = deps_.database->select(
      StudentGroupTransfersTable::instance(),
      "SELECT * FROM student_group_transfers WHERE student_id = ? AND to_group_id = ? "
      "AND membership_transfer_date >= ? AND membership_transfer_date < ? ORDER BY created_at DESC LIMIT 1",
      {member.studentId, member.groupId, joinMidnight, joinMidnight.addSecs(86'400)});
  if (latest.empty()) return true;
  const QDate effective = latest.front().financialEffectiveDate.date();
  return !(periodStart.date() < QDate(effective.year(), effective.month(), 1));
}

// Takes the price of the month's earliest lesson that is billed monthly and has a price. Lessons
// at 5000 on 3 May and 6000 on 10 May give 5000 for May. Without such a lesson there is no answer,
// and each caller brings its own fallback.
std::optional<qint64> AutomaticObligationMaterializerImpl::privateMonthlyRateFromLessons(
    const std::vector<SessionData>& sessions, const QDateTime& periodStart) {
  const QDate first = periodStart.date();
  const QDateTime nextMonthStart = QDate(first.year(), first.month(), 1).addMonths(1).startOfDay();
  const SessionData* chosen = nullptr;
  for (const SessionData& s : sessions) {
    if (s.billingType != QStringLiteral("monthly") || !s.sessionPrice) continue;
    if (s.scheduledAt < periodStart || !(s.scheduledAt < nextMonthStart)) continue;
    // Two lessons at the same instant are settled by the smaller id, so the rate does not depend
    // on the order in which the rows were read.
    if (!chosen || s.scheduledAt < chosen->scheduledAt || (s.scheduledAt == chosen->scheduledAt && s.id < chosen->id))
      chosen = &s;
  }
  if (!chosen) return std::nullopt;
  return chosen->sessionPrice;
}

// Both monthly runs and the single-lesson due go through here, so each new monthly row gets its
// stored form from the same factory and mapper.
BillingObligationsCompanion AutomaticObligationMaterializerImpl::monthlyDueRow(
    const MonthlyObligationInput& input) const {
  return BillingObligationDomainMapper::toCompanion(factory_->monthly(input));
}

bool AutomaticObligationMaterializerImpl::recalculateMonthlyDue(const BillingObligationRow& due, qint64 charge,
                                                                qint64 rate, const std::optional<qint64>& totalSessions,
                                                                const std::optional<qint64>& studentSessions,
                                                                const std::optional<QDateTime>& enrollmentDate,
                                                                const std::optional<QString>& prorationMode) {
  BillingDao& billing = deps_.database->dao<BillingDao>();
  // A due with financial history keeps its figures. The false result also keeps it out of the
  // run's count.
  if (billing.hasFinancialHistory(due.id)) return false;
  // The adjustment comes from the snapshot on the due, not from the student's present settings, so
  // a discount changed since then does not alter an older month. The plain charge and the adjusted
  // one are both passed on for storing.
  const qint64 adjusted =
      BillingAdjustmentSnapshot::fromObligation(BillingObligationRowMapper::toDomain(due)).apply(charge);
  return deps_.database->transaction([&] {
    return billing.updateMonthlyObligationCalculation(due.id, charge, adjusted, rate, totalSessions, studentSessions,
                                                      enrollmentDate, prorationMode);
  });
}

int AutomaticObligationMaterializerImpl::finishMonthlyRun(const MonthlyRunWrites& writes,
                                                          const std::optional<QString>& studentId,
                                                          const std::optional<QString>& groupId) {
  // Recalculated dues were already written, each in its own transaction, and enter here only as a
  // number; restores and new rows are still to be written. With 2 changed, 1 restored and 3 new
  // the result is 6. A count of zero ends without a transaction or any notice.
  const int count = writes.changed + static_cast<int>(writes.restores.size()) + static_cast<int>(writes.newDues.size());
  if (count == 0) return 0;
  BillingDao& billing = deps_.database->dao<BillingDao>();
  // The transaction is opened even when only recalculated dues exist, because the notices below
  // have to hang on a commit.
  deps_.database->transaction([&] {
    if (!writes.newDues.empty()) billing.insertObligationsBulk(writes.newDues);
    if (!writes.restores.isEmpty()) billing.restoreObligationsBulk(writes.restores);
    // After the outermost commit: a caller's rollback takes them away too.
    deps_.database->runAfterCommit([this, studentId, groupId] {
      // The two notices are independent: a missing service is logged and the other still gets its
      // call. The lambda holds copies of the ids, since the caller's references may be gone by the
      // time an outer transaction commits; this object itself must still exist then.
      if (deps_.cloudBackup)
        deps_.cloudBackup->markDirty();
      else
        logMaterializerSkip("cloud_backup_mark");
      if (deps_.revisions)
        deps_.revisions->publish(studentId, groupId);
      else
        logMaterializerSkip("finance_change");
    });
  });
  return count;
}

int AutomaticObligationMaterializerImpl::ensureMonthlyGroupObligations(int year, int month,
                                                                       const std::optional<QString>& groupId,
                                                                       const std::optional<QString>& studentId,
                                                                       bool recalculateExisting,
                                                                       bool repriceToGroupRate) {
  // A group run reads only the file and the month (no clock), so its answer
  // changes only with the content. Recalculating runs always run.
  std::optional<DatabaseConnection::ContentStamp> before;
  if (!recalculateExisting) before = deps_.database->contentStamp();
  // No stamp means nothing can be remembered. A recalculating run leaves it unset, and a
  // connection that yields none makes the run go ahead each time.
  if (!before) return runMonthlyGroupObligations(year, month, groupId, studentId, recalculateExisting, repriceToGroupRate);
  // A different stamp means the content has moved on, which voids the remembered answers. The set
  // thus belongs to one stamp at a time.
  if (before != quietStamp_) {
    quietStamp_ = before;
    quietGroupRuns_.clear();
  }
  // For May 2024 and group g1 without a student the key is `2024-5|g1|`. `repriceToGroupRate` is
  // not part of it, because it only affects the rate of a live due, and without recalculation live
  // dues are passed over.
  const QString run = QStringLiteral("%1-%2|%3|%4")
                          .arg(year)
                          .arg(month)
                          .arg(groupId.value_or(QString()), studentId.value_or(QString()));
  if (quietGroupRuns_.contains(run)) return 0;
  const int made = runMonthlyGroupObligations(year, month, groupId, studentId, false, repriceToGroupRate);
  // The answer is kept only if the run made nothing and the content is still that of the start.
  // Otherwise a change that arrived during the run could stay hidden behind the stored key.
  if (made == 0 && deps_.database->contentStamp() == quietStamp_) quietGroupRuns_.insert(run);
  return made;
}

// Narrows the work step by step and returns how many dues were created, restored or changed.
// Without `recalculateExisting` a membership with a live due goes no further, so a month that is
// already complete ends after three reads: groups, memberships and due keys.
int AutomaticObligationMaterializerImpl::runMonthlyGroupObligations(int year, int month,
                                                                    const std::optional<QString>& groupId,
                                                                    const std::optional<QString>& studentId,
                                                                    bool recalculateExisting,
                                                                    bool repriceToGroupRate) {
  const MaterializerMonth m = materializerMonthOf(year, month);
  DatabaseConnection& db = *deps_.database;

  // 1. The monthly groups running by this month.
  SqlArgs groupArgs;
  std::string groupSql =
      "SELECT * FROM student_groups WHERE is_deleted = 0 AND is_active = 1 "
      "AND payment_type = 'monthly'";
  if (groupId) {
    groupSql += " AND id = ?";
    groupArgs.emplace_back(*groupId);
  }
  QHash<QString, StudentGroupData> groups;
  QStringList groupIds;
  for (StudentGroupData& g : db.select(StudentGroupsTable::instance(), groupSql, groupArgs)) {
    // A group that starts on 15 May is billed for May but not for April. One without a start date
    // is not held back here.
    if (g.groupStartDate && m.isBeforeMonthOf(g.groupStartDate->date())) continue;
    groupIds << g.id;
    groups.insert(g.id, std::move(g));
  }
  if (groupIds.isEmpty()) return 0;

  // 2. The memberships, and the month's live dues of those groups: only a
  // membership without one (any, when recalculating) reads further.
  SqlArgs memberArgs;
  // This is an overlap test: joined before the month ends and not gone by its start. Someone who
  // joined on the last day is in, and someone who left at exactly the first moment of the month is
  // out.
  QString memberSql = QStringLiteral("SELECT * FROM group_members WHERE group_id IN (") +
                      materializerIdList(groupIds, memberArgs) +
                      QStringLiteral(") AND joined_at < ? AND (left_at IS NULL OR left_at > ?)");
  memberArgs.emplace_back(m.nextMonthStart);
  memberArgs.emplace_back(m.periodStart);
  if (studentId) {
    memberSql += QStringLiteral(" AND student_id = ?");
    memberArgs.emplace_back(*studentId);
  }
  memberSql += QStringLiteral(" ORDER BY rowid");
  const std::vector<GroupMemberData> members = db.select(GroupMembersTable::instance(), memberSql, memberArgs);
  if (members.empty()) return 0;

  // From here on only groups with a member matter, and the set reduces repeated ids to one
  // placeholder each.
  QSet<QString> memberGroupSet;
  for (const GroupMemberData& member : members) memberGroupSet.insert(member.groupId);
  const QStringList memberGroupIds(memberGroupSet.cbegin(), memberGroupSet.cend());
  SqlArgs liveArgs;
  const QString liveOwner =
      QStringLiteral("group_id IN (") + materializerIdList(memberGroupIds, liveArgs) + QStringLiteral(")");
  // Without recalculating, a live due only rules its membership out.
  QHash<QString, MaterializerExistingDues> dues;
  QSet<QString> liveKeys;
  // Recalculation needs the stored rate and adjustment of each live due, hence whole rows.
  // Otherwise the key alone decides, and `dues` later receives withdrawn rows only.
  if (recalculateExisting) {
    dues = materializerDuesByKey(materializerLiveMonthDues(db, liveOwner, std::move(liveArgs), m),
                                 [](const BillingObligationRow& row) {
                                   return materializerMemberKey(row.studentId, row.groupId.value_or(QString()));
                                 });
  } else {
    liveKeys = materializerLiveMonthDueKeys(db, liveOwner, std::move(liveArgs), m, materializerMemberKey);
  }

  std::vector<const GroupMemberData*> candidates;
  QSet<QString> candidateStudentSet;
  QSet<QString> candidateGroupSet;
  QStringList withdrawnIds;
  for (const GroupMemberData& member : members) {
    const QString memberKey = materializerMemberKey(member.studentId, member.groupId);
    const bool hasLive = recalculateExisting ? dues.value(memberKey).live.has_value() : liveKeys.contains(memberKey);
    if (hasLive && !recalculateExisting) continue;
    candidates.push_back(&member);
    candidateStudentSet.insert(member.studentId);
    candidateGroupSet.insert(member.groupId);
    // The id is derived from student, group and month, so a withdrawn due can be fetched by id. A
    // membership with a live due needs no such lookup.
    if (!hasLive) withdrawnIds << billing_obligation_id::monthlyGroup(member.studentId, member.groupId, year, month);
  }
  if (candidates.empty()) return 0;
  const QStringList studentIds(candidateStudentSet.cbegin(), candidateStudentSet.cend());
  const QStringList candidateGroupIds(candidateGroupSet.cbegin(), candidateGroupSet.cend());

  // 3. For those: the withdrawn dues and open cycles, transfers, students,
  // the markers and the month's eligible lessons per group.
  // The cycles by group alone: the group's index reads them faster than
  // one probe per student.
  SqlArgs cycleArgs;
  const QString cycleOwner =
      QStringLiteral("group_id IN (") + materializerIdList(candidateGroupIds, cycleArgs) + QStringLiteral(")");
  QSet<QString> openCycleKeys;
  // A withdrawn row joins the slot of its key. Of an open cycle only the key is kept, since its
  // existence is enough to rule out the monthly due.
  for (const BillingObligationRow& row :
       materializerWithdrawnDuesAndOpenCycles(db, withdrawnIds, m, cycleOwner, cycleArgs)) {
    const QString key = materializerMemberKey(row.studentId, row.groupId.value_or(QString()));
    if (row.isDeleted)
      dues[key].deleted = row;
    else
      openCycleKeys.insert(key);
  }

  SqlArgs transferArgs;
  const QString transferStudents = materializerIdList(studentIds, transferArgs);
  const QString transferGroups = materializerIdList(candidateGroupIds, transferArgs);
  // The two lists admit any pairing of these students and groups, so transfers of pairs that are
  // no membership may come back. The eligibility check compares both ids again for that reason.
  const std::vector<StudentGroupTransferRow> transfers =
      db.select(StudentGroupTransfersTable::instance(),
                QStringLiteral("SELECT * FROM student_group_transfers WHERE student_id IN (") + transferStudents +
                    QStringLiteral(") AND to_group_id IN (") + transferGroups + QStringLiteral(")"),
                transferArgs);

  // Of a student row only what a due keeps of it.
  SqlArgs studentArgs;
  QHash<QString, BillingAdjustmentSnapshot> adjustments;
  // Deleted students do not get into this map, and the loop below skips their memberships because
  // no entry is found.
  db.forEachRow(QStringLiteral("SELECT id, billing_adjustment, discount_type, discount_value FROM students "
                               "WHERE is_deleted = 0 AND id IN (") +
                    materializerIdList(studentIds, studentArgs) + QStringLiteral(")"),
                studentArgs, [&](const RowReader& r) {
                  adjustments.insert(r.value(0).toText(),
                                     billingAdjustmentOfStudentColumns(r.value(1).toText(),
                                                                       r.get<std::optional<QString>>(u"discount_type"),
                                                                       r.value(3).toInt64()));
                });
  // Read once for the whole run and tested in memory, which spares a query per membership.
  const std::vector<FinanceResetMarkerRow> markers = db.dao<FinanceResetMarkerDao>().getAllMarkers();
  QHash<QString, std::vector<SessionData>> lessonsByGroup =
      materializerEligibleGroupLessons(db, candidateGroupIds, groups, m);
  // The lessons counted for a member depend only on his group and join day.
  struct CountedLessons {
    qint64 count = 0;
    std::optional<QDateTime> earliest;
  };
  // Members who joined the same group on the same day share one entry, so the group's lessons are
  // filtered once for them.
  QHash<QString, CountedLessons> countedByJoin;

  // 4.–7. Each membership in the order read.
  MonthlyRunWrites writes;
  for (const GroupMemberData* candidate : candidates) {
    const GroupMemberData& member = *candidate;
    if (!membershipFinanciallyEligible(member, m.periodStart, transfers)) continue;
    const auto adjustmentIt = adjustments.constFind(member.studentId);
    const auto groupIt = groups.constFind(member.groupId);
    if (adjustmentIt == adjustments.cend() || groupIt == groups.cend()) continue;
    const QString key = materializerMemberKey(member.studentId, member.groupId);
    // An open session cycle in this group already bills the student, and a monthly due beside it
    // could charge the same lessons twice.
    if (openCycleKeys.contains(key)) continue;
    const MaterializerExistingDues existing = dues.value(key);
    // This has to come before the restore below, so that a withdrawn due in a period under a reset
    // marker stays withdrawn.
    if (FinanceResetMarkerDao::isSuppressedByMarkers(markers, m.periodStart, member.groupId, member.studentId))
      continue;
    // Someone who leaves during the month gets neither a new due nor a recalculation from this
    // run. Leaving on 20 May rules May out; leaving at exactly 1 June 00:00 does not, as the
    // membership covered the whole month.
    if (member.leftAt && *member.leftAt < m.nextMonthStart) continue;
    // A withdrawn due comes back as it stands, without a new price. A new row would take the very
    // same id, so restoring also avoids a second due for the key.
    if (!existing.live && existing.deleted) {
      writes.restores.insert(existing.deleted->id);
      continue;
    }

    const StudentGroupData& group = *groupIt;
    const QDate joinDay = member.joinedAt.date();
    const bool firstMonth = m.containsDay(joinDay);
    const std::optional<FirstMonthBillingMode> usableMode =
        materializerFirstMonthMode(group, firstMonth, member.studentId, year, month);
    if (!usableMode) continue;
    const FirstMonthBillingMode mode = *usableMode;
    // A live due keeps the rate it was made with unless repricing is asked for. Made at 100 while
    // the group now charges 120, it is recalculated from 100, or from 120 with
    // `repriceToGroupRate`. A new due takes the group's price.
    const qint64 rate = !repriceToGroupRate && existing.live && existing.live->billingRateSnapshot
                            ? *existing.live->billingRateSnapshot
                            : group.sessionPrice;
    const std::vector<SessionData>& monthLessons = lessonsByGroup[group.id];
    const QString joinKey = group.id + u'|' + joinDay.toString(Qt::ISODate);
    // With lessons on the 1st, 8th, 15th and 22nd and a join on the 10th, the entry holds a count
    // of 2 and the 15th as earliest, against 4 for the group. In later months the join day lies
    // before the whole month, so the two counts are equal.
    auto countedIt = countedByJoin.constFind(joinKey);
    if (countedIt == countedByJoin.cend()) {
      std::vector<SessionData> counted;
      for (const SessionData& s : monthLessons)
        if (!(s.scheduledAt.date() < joinDay)) counted.push_back(s);
      countedIt = countedByJoin.insert(joinKey, CountedLessons{.count = static_cast<qint64>(counted.size()),
                                                               .earliest = earliestLessonDate(counted)});
    }
    const QDateTime enrollmentDate = joinDay.startOfDay();
    // The member's count and the group's full count both go in, along with the custom amount. No
    // result means no due for this membership, and the run goes on with the next.
    const std::optional<FirstMonthChargeResult> charge =
        FirstMonthChargeCalculator::calculate(enrollmentDate, mode, rate, m.periodStart, countedIt->count,
                                              static_cast<qint64>(monthLessons.size()), group.customFirstMonthAmount);
    if (!charge) continue;
    // The join day and the mode are stored in the first month alone; a later month leaves both
    // empty.
    const std::optional<QDateTime> firstMonthDate = firstMonth ? std::optional(enrollmentDate) : std::nullopt;
    const std::optional<QString> prorationMode =
        firstMonth ? std::optional(first_month_billing_mode::storedText(mode)) : std::nullopt;

    if (existing.live) {
      // Written at once rather than collected, so the run keeps a plain counter for it. A due left
      // alone because of its financial history is not counted.
      if (recalculateMonthlyDue(*existing.live, charge->amount, rate, charge->totalSessions, charge->remainingSessions,
                                firstMonthDate, prorationMode))
        ++writes.changed;
      continue;
    }
    // There is no live due at this point, so `rate` equals the group's price stored here as the
    // billing rate. The due date is the first lesson counted for this member, or the month's last
    // moment if there is none.
    writes.newDues.push_back(monthlyDueRow(
        MonthlyObligationInput{.adjustment = *adjustmentIt,
                               .amount = charge->amount,
                               .billingRate = group.sessionPrice,
                               .currency = group.currency,
                               .dueDate = countedIt->earliest.value_or(m.lastMoment),
                               .enrollmentDate = firstMonthDate,
                               .id = billing_obligation_id::monthlyGroup(member.studentId, group.id, year, month),
                               .month = month,
                               .year = year,
                               .prorationMode = prorationMode,
                               .studentEligibleSessions = charge->remainingSessions,
                               .totalEligibleSessions = charge->totalSessions,
                               .studentId = member.studentId,
                               .groupId = group.id}));
  }

  // 8. One batch, then the side effects.
  return finishMonthlyRun(writes, groupId ? std::nullopt : studentId, groupId);
}

// The private counterpart of the group run, keyed by student id alone. The month's lessons serve
// to find the rate and the due date, not to be counted, because a private first month is prorated
// by days.
int AutomaticObligationMaterializerImpl::ensurePrivateMonthlyObligations(int year, int month,
                                                                         const std::optional<QString>& studentId,
                                                                         bool recalculateExisting) {
  const MaterializerMonth m = materializerMonthOf(year, month);
  DatabaseConnection& db = *deps_.database;

  // 1. Private students on the monthly plan.
  SqlArgs studentArgs;
  std::string studentSql =
      "SELECT * FROM students WHERE is_deleted = 0 AND payment_type = 'monthly' "
      "AND enrollment_type = 'individual'";
  if (studentId) {
    studentSql += " AND id = ?";
    studentArgs.emplace_back(*studentId);
  }
  const std::vector<StudentData> students = db.select(StudentsTable::instance(), studentSql, studentArgs);
  if (students.empty()) return 0;
  QSet<QString> idSet;
  for (const StudentData& s : students) idSet.insert(s.id);
  const QStringList ids(idSet.cbegin(), idSet.cend());

  // 2. The month's live dues: only a student without one (any, when
  // recalculating) whose plan runs this month reads further.
  SqlArgs liveArgs;
  // A null group marks a private due, so a group due of the same student does not stand in the way
  // of the private one.
  const QString liveOwner = QStringLiteral("student_id IN (") + materializerIdList(ids, liveArgs) +
                            QStringLiteral(") AND group_id IS NULL");
  QHash<QString, MaterializerExistingDues> dues;
  QSet<QString> liveKeys;
  if (recalculateExisting) {
    dues = materializerDuesByKey(materializerLiveMonthDues(db, liveOwner, std::move(liveArgs), m),
                                 [](const BillingObligationRow& row) { return row.studentId; });
  } else {
    liveKeys = materializerLiveMonthDueKeys(db, liveOwner, std::move(liveArgs), m,
                                            [](const QString& student, const QString&) { return student; });
  }
  std::vector<const StudentData*> candidates;
  QStringList candidateIds;
  QStringList withdrawnIds;
  for (const StudentData& student : students) {
    // A plan that takes effect on 10 June gets its first due for June, and May is skipped. Without
    // an effective date no month is ruled out here.
    if (student.billingConfigEffectiveAt && m.isBeforeMonthOf(student.billingConfigEffectiveAt->date())) continue;
    const bool hasLive =
        recalculateExisting ? dues.value(student.id).live.has_value() : liveKeys.contains(student.id);
    if (hasLive && !recalculateExisting) continue;
    candidates.push_back(&student);
    candidateIds << student.id;
    if (!hasLive) withdrawnIds << billing_obligation_id::monthlyPrivate(student.id, year, month);
  }
  if (candidates.empty()) return 0;

  // 3. For those: the withdrawn dues and open private cycles, markers,
  // schedules, the month's lessons and, where only lessons can say when
  // billing starts, the first lesson.
  SqlArgs cycleArgs;
  const QString cycleOwner = QStringLiteral("student_id IN (") + materializerIdList(candidateIds, cycleArgs) +
                             QStringLiteral(") AND group_id IS NULL");
  QSet<QString> openCycleStudents;
  for (const BillingObligationRow& row :
       materializerWithdrawnDuesAndOpenCycles(db, withdrawnIds, m, cycleOwner, cycleArgs)) {
    if (row.isDeleted)
      dues[row.studentId].deleted = row;
    else
      openCycleStudents.insert(row.studentId);
  }
  const std::vector<FinanceResetMarkerRow> markers = db.dao<FinanceResetMarkerDao>().getAllMarkers();

  SqlArgs scheduleArgs;
  QHash<QString, std::vector<QDateTime>> scheduleStarts;
  db.forEachRow(QStringLiteral("SELECT student_id, starts_on FROM recurring_schedules WHERE student_id IN (") +
                    materializerIdList(candidateIds, scheduleArgs) +
                    QStringLiteral(") AND group_id IS NULL AND is_deleted = 0"),
                scheduleArgs, [&](const RowReader& r) {
                  // This reader hands out the raw column in Unix seconds, so the date is converted
                  // by hand.
                  scheduleStarts[r.value(0).toText()].push_back(fromUnixSeconds(r.value(1).toInt64()));
                });
  SqlArgs lessonArgs;
  QString lessonSql = QStringLiteral("SELECT * FROM sessions WHERE student_id IN (") +
                      materializerIdList(candidateIds, lessonArgs) +
                      QStringLiteral(") AND group_id IS NULL AND is_deleted = 0 AND scheduled_at >= ? "
                                     "AND scheduled_at < ?");
  lessonArgs.emplace_back(m.periodStart);
  lessonArgs.emplace_back(m.nextMonthStart);
  QHash<QString, std::vector<SessionData>> lessons;
  for (SessionData& s : db.select(SessionsTable::instance(), lessonSql, lessonArgs))
    lessons[*s.studentId].push_back(std::move(s));
  QStringList startFromLessons;
  // The first-lesson query covers only students with neither a start date nor a schedule, because
  // it looks at lessons of all months rather than just this one.
  for (const StudentData* student : candidates)
    if (!student->startDate && !scheduleStarts.contains(student->id)) startFromLessons << student->id;
  QHash<QString, QDateTime> firstLessonAt;
  if (!startFromLessons.isEmpty()) {
    SqlArgs firstArgs;
    db.forEachRow(QStringLiteral("SELECT student_id, MIN(scheduled_at) FROM sessions WHERE student_id IN (") +
                      materializerIdList(startFromLessons, firstArgs) +
                      QStringLiteral(") AND group_id IS NULL AND is_deleted = 0 GROUP BY student_id"),
                  firstArgs, [&](const RowReader& r) {
                    firstLessonAt.insert(r.value(0).toText(), fromUnixSeconds(r.value(1).toInt64()));
                  });
  }

  // 4.–8. Each student.
  MonthlyRunWrites writes;
  for (const StudentData* candidate : candidates) {
    const StudentData& student = *candidate;
    // An open private cycle already bills the student, so no monthly due is made or recalculated
    // beside it.
    if (openCycleStudents.contains(student.id)) continue;
    // A student without lessons this month gets an empty list, which leads to the student's own
    // price and, for a new due, to the month's last moment as due date.
    const std::vector<SessionData>& own = lessons[student.id];
    std::vector<QDateTime> lessonDates;
    if (const auto first = firstLessonAt.constFind(student.id); first != firstLessonAt.cend())
      lessonDates.push_back(*first);
    const std::optional<QDateTime> start =
        billingStart_.resolve(student.startDate, scheduleStarts.value(student.id), lessonDates);
    // An unknown start gives no due, and neither does one in a later month. A start within the
    // month gives one and makes it the first month.
    if (!start || m.isBeforeMonthOf(start->date())) continue;
    const MaterializerExistingDues existing = dues.value(student.id);
    // As in the group run, the marker is tested before the restore, so a suppressed period does
    // not get its withdrawn due back.
    if (FinanceResetMarkerDao::isSuppressedByMarkers(markers, m.periodStart, std::nullopt, student.id)) continue;
    if (!existing.live && existing.deleted) {
      writes.restores.insert(existing.deleted->id);
      continue;
    }

    const bool firstMonth = m.containsDay(start->date());
    // The live due's own rate comes first, then the rate found in the month's lessons, then the
    // student's price. With a price of 100, a monthly lesson at 90 and no live due the rate is 90;
    // a live due made at 80 stays at 80.
    qint64 rate = student.sessionPrice;
    if (existing.live && existing.live->billingRateSnapshot)
      rate = *existing.live->billingRateSnapshot;
    else if (const std::optional<qint64> fromLessons = privateMonthlyRateFromLessons(own, m.periodStart))
      rate = *fromLessons;
    // The calculator refuses a negative rate ("monthlyAmount"); day
    // proration with a start date always gives a charge.
    const qint64 charge = firstMonth
                              ? FirstMonthChargeCalculator::calculate(*start, FirstMonthBillingMode::proratedByDays,
                                                                      rate, m.periodStart, 0, 0, std::nullopt)
                                    ->amount
                              : rate;
    const std::optional<QDateTime> enrollmentDate = firstMonth ? start : std::nullopt;
    const std::optional<QString> prorationMode =
        firstMonth ? std::optional(QStringLiteral("prorated_days")) : std::nullopt;

    if (existing.live) {
      if (recalculateMonthlyDue(*existing.live, charge, rate, 0, 0, enrollmentDate, prorationMode)) ++writes.changed;
      continue;
    }
    // A new due has no snapshot yet, so its adjustment is taken from the student's present row. A
    // prorated first month stores the zero lesson counts it was calculated with, while a full
    // month stores none.
    writes.newDues.push_back(monthlyDueRow(
        MonthlyObligationInput{.adjustment = billingAdjustmentOfStudentRow(student),
                               .amount = charge,
                               .billingRate = rate,
                               .currency = student.currency,
                               .dueDate = earliestLessonDate(own).value_or(m.lastMoment),
                               .enrollmentDate = enrollmentDate,
                               .id = billing_obligation_id::monthlyPrivate(student.id, year, month),
                               .month = month,
                               .year = year,
                               .prorationMode = prorationMode,
                               .studentEligibleSessions = firstMonth ? std::optional<qint64>(0) : std::nullopt,
                               .totalEligibleSessions = firstMonth ? std::optional<qint64>(0) : std::nullopt,
                               .studentId = student.id,
                               .groupId = std::nullopt}));
  }

  // No group belongs to a private change. The notice carries the student's id, or neither id when
  // the run was not limited to one student.
  return finishMonthlyRun(writes, studentId, std::nullopt);
}

// An injected clock replaces the system time, which makes the billing-model rules below repeatable
// for a chosen moment.
QDateTime AutomaticObligationMaterializerImpl::now() const {
  return deps_.clock ? deps_.clock() : QDateTime::currentDateTime();
}

// Not limited to a month, because the billing start is resolved from the dates of the student's
// whole lesson history. A caller that needs one month filters the result.
std::vector<SessionData> AutomaticObligationMaterializerImpl::privateLessonsOf(const QString& studentId) {
  return deps_.database->select(SessionsTable::instance(),
                                "SELECT * FROM sessions WHERE student_id = ? AND group_id IS NULL AND is_deleted = 0",
                                {studentId});
}

// Gives the monthly run's resolver the same three sources for one student. The dates of all
// private lessons go in here, whereas the run passes just the earliest one, and only for students
// without a start date or schedule.
std::optional<QDateTime> AutomaticObligationMaterializerImpl::privateBillingStart(const StudentData& student) {
  std::vector<QDateTime> scheduleStarts;
  deps_.database->forEachRow(
      QStringLiteral("SELECT starts_on FROM recurring_schedules WHERE student_id = ? AND group_id IS NULL "
                     "AND is_deleted = 0"),
      {student.id}, [&](const RowReader& r) { scheduleStarts.push_back(fromUnixSeconds(r.value(0).toInt64())); });
  std::vector<QDateTime> lessonDates;
  for (const SessionData& s : privateLessonsOf(student.id)) lessonDates.push_back(s.scheduledAt);
  return billingStart_.resolve(student.startDate, scheduleStarts, lessonDates);
}

bool AutomaticObligationMaterializerImpl::privateBillingStartAllows(const StudentData& student,
                                                                    const SessionData& session) {
  return billingStart_.allows(session.scheduledAt, privateBillingStart(student));
}

bool AutomaticObligationMaterializerImpl::privateModelBlocksNewDue(const StudentData& student,
                                                                   const SessionData& session, BillingMode mode,
                                                                   const QString& dueId) {
  // The rule concerns private lessons of students whose plan has an effective date; anything else
  // is not blocked.
  if (session.groupId || !student.billingConfigEffectiveAt) return false;
  const std::optional<QString> governing = PrivateBillingModelTimeline::governingModel(
      session.scheduledAt, student.billingConfigEffectiveAt, now(), student.paymentType);
  // A new due is held back when its mode differs from the model governing the lesson's time. If no
  // model governs that time, nothing is blocked.
  if (!governing || *governing == toStorage(mode)) return false;
  // A due that already exists follows its own rules.
  return !deps_.database->dao<BillingDao>().getObligationById(dueId);
}

// Tells whether a monthly subscription covers the lesson's month. It takes a student who is not
// deleted and enrolled individually, the monthly model, no reset marker and no open private cycle;
// a single miss gives false.
bool AutomaticObligationMaterializerImpl::privateSubscriptionOwnsMonth(const StudentData& student,
                                                                       const SessionData& session) {
  if (student.isDeleted || student.enrollmentType != u"individual") return false;
  const MaterializerMonth m = materializerMonthOfDate(session.scheduledAt);
  // The model is asked for the month's start, not the lesson's own date, so a lesson on the 3rd
  // and one on the 20th get the same answer. An empty result is unequal to the text and thus ends
  // in false too.
  if (PrivateBillingModelTimeline::governingModel(m.periodStart, student.billingConfigEffectiveAt, now(),
                                                  student.paymentType) != QStringLiteral("monthly"))
    return false;
  if (deps_.database->dao<FinanceResetMarkerDao>().isSuppressed(m.periodStart, std::nullopt, student.id))
    return false;
  return materializerOpenPrivateCycleStudents(*deps_.database, {student.id}).isEmpty();
}

// Prices a group lesson's month for one student, like one pass of the monthly run but at a rate
// the caller supplies. A student without a membership overlapping the month is still priced, in
// full-month mode and with each eligible lesson counted. Nothing comes back for a lesson without a
// group, a group not found, a month before a transfer takes effect, a missing custom amount or a
// calculator without a result.
std::optional<AutomaticObligationMaterializerImpl::GroupLessonMonthCharge>
AutomaticObligationMaterializerImpl::monthlyGroupCharge(qint64 rate, const SessionData& session,
                                                        const QString& studentId) {
  if (!session.groupId) return std::nullopt;
  const MaterializerMonth m = materializerMonthOfDate(session.scheduledAt);
  DatabaseConnection& db = *deps_.database;
  std::vector<StudentGroupData> groupRows =
      db.select(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?", {*session.groupId});
  if (groupRows.empty()) return std::nullopt;
  // A student who left and came back within the month has two overlapping memberships; the later
  // join decides.
  const std::vector<GroupMemberData> memberships =
      db.select(GroupMembersTable::instance(),
                "SELECT * FROM group_members WHERE student_id = ? AND group_id = ? AND joined_at < ? "
                "AND (left_at IS NULL OR left_at > ?) ORDER BY joined_at DESC LIMIT 1",
                {studentId, *session.groupId, m.nextMonthStart, m.periodStart});
  const GroupMemberData* member = memberships.empty() ? nullptr : &memberships.front();
  if (member && !membershipAllowsFinancialPeriod(*member, m.periodStart)) return std::nullopt;

  const StudentGroupData& group = groupRows.front();
  // Without a membership this is false, which leads to the full-month mode.
  const bool firstMonth = member && m.containsDay(member->joinedAt.date());
  const std::optional<FirstMonthBillingMode> mode =
      materializerFirstMonthMode(group, firstMonth, studentId, m.year, m.month);
  if (!mode) return std::nullopt;
  // The lesson helper looks up start dates by group id, so the single group is wrapped in a map of
  // one.
  const QHash<QString, StudentGroupData> groups{{group.id, group}};
  const std::vector<SessionData> monthLessons =
      materializerEligibleGroupLessons(db, {group.id}, groups, m).value(group.id);
  // Lessons before the join day are left out of the list, not just of the number, because its
  // earliest entry is reported as the first lesson date.
  std::vector<SessionData> counted;
  for (const SessionData& s : monthLessons)
    if (!member || !(s.scheduledAt.date() < member->joinedAt.date())) counted.push_back(s);
  const std::optional<QDateTime> joinDay =
      member ? std::optional(member->joinedAt.date().startOfDay()) : std::nullopt;
  const std::optional<FirstMonthChargeResult> charge = FirstMonthChargeCalculator::calculate(
      joinDay, *mode, rate, m.periodStart, static_cast<qint64>(counted.size()),
      static_cast<qint64>(monthLessons.size()), group.customFirstMonthAmount);
  if (!charge) return std::nullopt;
  // The join day is reported in the first month alone, although the calculator received it
  // whenever there is a membership.
  return GroupLessonMonthCharge{
      .enrollmentDate = firstMonth ? joinDay : std::nullopt,
      .firstLessonDate = earliestLessonDate(counted),
      .prorationMode = firstMonth ? std::optional(first_month_billing_mode::storedText(*mode)) : std::nullopt,
      .result = *charge};
}

// Builds the monthly due that a single lesson calls for and returns the row without writing it.
// The group branch prices through the membership, the private branch through the student's lessons
// and billing start. Only the group branch can end without a row.
std::optional<BillingObligationsCompanion> AutomaticObligationMaterializerImpl::monthlyDue(
    const StudentData& student, const SessionData& session, qint64 amount, const QString& dueId) {
  const MaterializerMonth m = materializerMonthOfDate(session.scheduledAt);
  MonthlyObligationInput input{.adjustment = billingAdjustmentOfStudentRow(student),
                               .currency = session.currency,
                               .dueDate = session.scheduledAt,
                               .id = dueId,
                               .month = m.month,
                               .year = m.year,
                               .studentId = student.id,
                               .groupId = session.groupId};
  std::optional<FirstMonthChargeResult> result;
  if (session.groupId) {
    const std::optional<GroupLessonMonthCharge> charge = monthlyGroupCharge(amount, session, student.id);
    if (!charge) return std::nullopt;
    result = charge->result;
    // The due date moves to the first lesson counted for the student, so it does not depend on
    // which of the month's lessons led here. The given lesson's own date is the fallback.
    input.dueDate = charge->firstLessonDate.value_or(session.scheduledAt);
    input.enrollmentDate = charge->enrollmentDate;
    input.prorationMode = charge->prorationMode;
  } else {
    const std::vector<SessionData> own = privateLessonsOf(student.id);
    // The month's earliest monthly-priced lesson sets the rate, as in the private run; `amount`
    // serves only when there is none.
    const qint64 rate = privateMonthlyRateFromLessons(own, m.periodStart).value_or(amount);
    // This is the charge for a full month. In the first month of private billing the prorated
    // figure replaces it below.
    input.amount = rate;
    // The first month of private billing is prorated by days.
    const std::optional<QDateTime> start = privateBillingStart(student);
    if (start && m.containsDay(start->date())) {
      result = FirstMonthChargeCalculator::calculate(*start, FirstMonthBillingMode::proratedByDays, rate,
                                                     m.periodStart, 0, 0, std::nullopt);
      input.enrollmentDate = start;
      input.prorationMode = QStringLiteral("prorated_days");
    }
    // Each private lesson of the month can set the due date, whatever its billing type, while the
    // rate above looks at monthly-priced ones alone.
    std::vector<SessionData> monthLessons;
    for (const SessionData& s : own)
      if (m.contains(s.scheduledAt)) monthLessons.push_back(s);
    input.dueDate = earliestLessonDate(monthLessons).value_or(session.scheduledAt);
  }
  // A group due has a calculator result at this point; a private one has it only in its first
  // month. Charge and rate are kept apart, since a prorated month may cost less than the full
  // monthly amount.
  if (result) {
    input.amount = result->amount;
    input.billingRate = result->monthlyAmount;
    input.studentEligibleSessions = result->remainingSessions;
    input.totalEligibleSessions = result->totalSessions;
  }
  return monthlyDueRow(input);
}

}  // namespace quorvi
