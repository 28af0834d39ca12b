/*
 * Gathers one student's groups, lessons, payments, exams, scores and finances and assembles them
 * into a single JSON object. build first reads and computes everything, then fills the full
 * document, and only at the end blanks the sections the grants withhold. The helpers above it
 * fetch rows or shape single entries, while lessons are mapped by mapSessionForParentPortal from a
 * shared set of inputs. The clock is read once, so lessons, month and performance refer to the
 * same moment.
 */
#include "features/students/data/services/parent_portal_document_builder.h"

#include "core/database/app_database.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/exams_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/parent_reports/domain/finance_summary.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/performance/domain/student_monthly_performance.h"
#include "features/performance/domain/performance_trend.h"
#include "features/students/data/services/parent_portal_session_summary.h"
#include "features/students/data/services/portal_sync_exception.h"

#include <QHash>

#include <algorithm>
#include <QtGlobal>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

using parent_portal_session::textOrNull;
using parent_portal_session::valueOrNull;

// Only open memberships count: a group the student has left has left_at set and drops out, along
// with its exams. DISTINCT keeps a group from appearing twice when it has more than one open
// membership row.
QStringList currentGroupIds(DatabaseConnection& db, const QString& studentId) {
  QStringList ids;
  db.forEachRow("SELECT DISTINCT group_id FROM group_members WHERE student_id = ? AND left_at IS NULL", {studentId},
                [&](const RowReader& row) { ids << row.get<QString>(0); });
  return ids;
}

SqlArgs portalDocIdArgs(const QStringList& ids) {
  SqlArgs args;
  appendTextArgs(args, ids);
  return args;
}

// The placeholder count and the bound arguments both come from ids, so they match. Without ids the
// function returns early rather than build an empty IN list.
std::vector<StudentGroupData> currentGroups(DatabaseConnection& db, const QStringList& ids) {
  if (ids.isEmpty()) return {};
  return db.select(StudentGroupsTable::instance(),
                   u"SELECT * FROM student_groups WHERE id IN ("_s + sqlPlaceholders(ids.size()) +
                       u") AND is_deleted = 0 ORDER BY rowid"_s,
                   portalDocIdArgs(ids));
}

// A deleted exam is gone for the parent too: neither listed nor matched to a lesson.
std::vector<ExamData> currentGroupExams(DatabaseConnection& db, const QStringList& ids) {
  // A student without a current group has no group exams, so the query is skipped.
  if (ids.isEmpty()) return {};
  return db.select(ExamsTable::instance(),
                   u"SELECT * FROM exams WHERE group_id IN ("_s + sqlPlaceholders(ids.size()) +
                       u") AND is_deleted = 0 ORDER BY rowid"_s,
                   portalDocIdArgs(ids));
}

// The reference key is filled from the payment's notes, and optional texts that are unset become
// null.
BackendJson paymentEntry(const Payment& payment) {
  BackendJson out = BackendJson::object();
  out["id"] = payment.id.toStdString();
  out["amount"] = payment.amount;
  out["currency"] = payment.currency.toStdString();
  out["paidAt"] = parent_portal_session::dateText(payment.paidAt);
  out["method"] = textOrNull(payment.method);
  out["category"] = payment.category.toStdString();
  out["reference"] = textOrNull(payment.notes);
  // Tells the reader whether the payment carries a finance ledger version or predates allocation
  // to dues.
  out["allocationState"] = payment.financeLedgerVersion ? "canonical" : "legacy_unallocated";
  return out;
}

// Three cases are told apart: no score row means the teacher has recorded nothing yet, an absent
// row means the student missed the exam, and otherwise the student counts as present. The first
// two give a null score next to their status text, so the reader can tell them apart only by that
// text.
BackendJson examEntry(const ExamData& exam, const QHash<QString, ExamScoreData>& scores) {
  const auto it = scores.constFind(exam.id);
  // Points into the hash, so it is valid only while scores is left unchanged.
  const ExamScoreData* score = it != scores.constEnd() ? &*it : nullptr;
  QString status = u"حاضر"_s;
  if (!score)
    status = u"لم يتم الرصد من قبل المعلم"_s;
  else if (score->isAbsent)
    status = u"غائب"_s;
  BackendJson out = BackendJson::object();
  out["name"] = exam.name.toStdString();
  out["score"] = parent_portal_session::examScore(score);
  out["status"] = status.toStdString();
  out["maxScore"] = exam.maxScore;
  out["date"] = parent_portal_session::dateText(exam.date);
  return out;
}

// Scores that could not be computed are written as null, not zero, so that missing data does not
// read as a bad result. The period comes from the resolved month, not from the result.
BackendJson performanceSummary(const StudentPerformanceResult& result, const ParentReportPeriod& month) {
  BackendJson out = BackendJson::object();
  out["overallScore"] = valueOrNull(result.overallScore);
  out["category"] = parent_portal_session::categoryName(result.overallScore);
  out["attendanceScore"] = valueOrNull(result.attendanceScore);
  out["dailyPerformanceScore"] = valueOrNull(result.dailyPerformanceScore);
  out["examScore"] = valueOrNull(result.examScore);
  out["homeworkScore"] = valueOrNull(result.homeworkScore);
  out["recitationScore"] = valueOrNull(result.recitationScore);
  out["evaluatedSessionsCount"] = result.evaluatedSessionsCount;
  out["examsCount"] = result.examsCount;
  out["dataCompleteness"] = result.dataCompleteness;
  out["hasEnoughData"] = result.hasEnoughData;
  if (result.trend) {
    BackendJson trend = BackendJson::object();
    trend["percentageChange"] = result.trend->percentageChange;
    trend["direction"] = performanceTrendDirectionName(result.trend->direction).toStdString();
    out["trend"] = std::move(trend);
  } else {
    // The key is written even without a trend, so the object has the same shape in both cases.
    out["trend"] = nullptr;
  }
  out["periodFrom"] = parent_portal_session::dateText(month.periodFrom);
  out["periodTo"] = parent_portal_session::dateText(month.periodTo);
  return out;
}

// Empties what the link does not grant; every key stays, as the reader expects.
void withholdUngrantedSections(BackendJson& doc, const ParentPortalGrants& grants) {
  // Amounts become null rather than 0, since a zero balance would tell the guardian that nothing
  // is owed.
  if (!grants.payments) {
    for (const char* key : {"totalDue", "totalPaid", "balance", "currentTuitionDue", "outstandingCharges",
                            "availableCredit", "legacyUnallocated"})
      doc[key] = nullptr;
    doc["paymentHistory"] = BackendJson::array();
  }
  if (!grants.attendance) {
    doc["totalAbsences"] = nullptr;
    doc["totalSessions"] = nullptr;
    doc["recentSessions"] = BackendJson::array();
  }
  if (!grants.grades) {
    doc["performanceSummary"] = nullptr;
    doc["exams"] = BackendJson::array();
  }
  if (!grants.notes) doc["notes"] = nullptr;
  // Trims the lessons that are left, in place through the reference. When attendance is withheld
  // the list is already empty and the loop does nothing; with attendance but no grades, a lesson
  // keeps its date and status while its scores and exam fields become null.
  for (BackendJson& lesson : doc["recentSessions"]) {
    if (!grants.notes) lesson["notes"] = nullptr;
    if (!grants.grades) {
      for (const char* key : {"performance", "recitationScore", "recitationMaxScore", "examName", "examScore",
                              "examMaxScore", "dailyPerformanceScore", "dailyPerformanceCategory"})
        lesson[key] = nullptr;
    }
  }
}

}  // namespace

// Keys are matched exactly, case included. A missing key leaves its grant false and an unknown one
// has no effect, so an empty list grants nothing.
ParentPortalGrants ParentPortalGrants::fromKeys(const QStringList& keys) {
  return ParentPortalGrants{.attendance = keys.contains(u"attendance"_s),
                            .grades = keys.contains(u"grades"_s),
                            .schedule = keys.contains(u"schedule"_s),
                            .payments = keys.contains(u"payments"_s),
                            .notes = keys.contains(u"notes"_s)};
}

ParentPortalGrants ParentPortalGrants::all() {
  return ParentPortalGrants{.attendance = true, .grades = true, .schedule = true, .payments = true, .notes = true};
}

ParentPortalDocumentBuilder::ParentPortalDocumentBuilder(Dependencies deps) : deps_(std::move(deps)) {}

// Lessons and exams are mapped from inputs, so its scores, current group exams and build time must
// be set before the mapping loops further down.
BackendJson ParentPortalDocumentBuilder::build(const StudentData& student, const TeacherData& teacher,
                                               const ParentPortalGrants& grants) const {
  // The pointers have no usable default and must be supplied by the caller; the assertion checks
  // this in debug builds only.
  Q_ASSERT(deps_.database && deps_.finance && deps_.performance && deps_.clock);
  DatabaseConnection& db = deps_.database->connection();

  const QStringList groupIds = currentGroupIds(db, student.id);
  const auto groups = currentGroups(db, groupIds);
  const auto sessions = db.dao<ReportsDao>().getAllSessionsWithAttendance(student.id);
  const auto payments = db.dao<PaymentDao>().getPaymentsByStudent(student.id);

  PortalSessionInputs inputs;
  inputs.studentId = student.id;
  // Keyed by exam id so that both the lesson mapping and the exam list can look a score up. Should
  // two rows share an exam, the later one replaces the earlier.
  for (auto& result : db.dao<ExamsDao>().getStudentScoresWithExams(student.id))
    inputs.scoresByExamId.insert(result.exam.id, std::move(result.score));

  auto finance = deps_.finance->call(student.id, GetStudentFinance::Options{.includeUnpaidArrears = true});
  // A finance failure ends the build, so no document with missing or zero amounts is produced.
  if (!finance) throw PortalSyncException(finance.error().message());
  const auto totals = FinanceSummary::fromCanonical(finance->balance, student.currency, finance->obligations);

  inputs.currentGroupExams = currentGroupExams(db, groupIds);
  // Taken once and reused for the month, the performance and the upcoming test, so a build that
  // runs across midnight cannot mix two days.
  inputs.buildTime = deps_.clock();
  const auto month = ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisMonth, inputs.buildTime);
  const auto performance = StudentMonthlyPerformance::forMonth(*deps_.performance, inputs.buildTime, student.id);

  // Obligations and their open amounts arrive as separate lists, joined here by obligation id.
  QHash<QString, qint64> remainingByDue;
  for (const auto& entry : finance->balance.balances) remainingByDue.insert(entry.obligationId, entry.remaining);
  qint64 tuitionDue = 0;
  for (const auto& due : finance->obligations) {
    // A due without a balance entry adds 0. For tuition dues with 120 and 50 remaining and a third
    // with no entry, the sum is 170.
    if (due.category == FinanceCategory::tuition) tuitionDue += remainingByDue.value(due.id, 0);
  }
  // The finance snapshot holds only the tuition of its period, so the other
  // open dues (books, exams, other charges) are read from the ledger: every
  // live, owed, non-exempt one in the document's currency.
  qint64 otherCharges = 0;
  BillingDao& ledger = db.dao<BillingDao>();
  for (const auto& due : ledger.getObligationsByStudent(student.id)) {
    // Tuition is left out because tuitionDue already covers it; counting it here as well would
    // show it under two keys.
    if (fromStorage<FinanceCategory>(due.category) == FinanceCategory::tuition || due.exemptionSnapshot) continue;
    // The currency filter applies only when the student has a currency; with an empty one, dues of
    // all currencies are added together.
    if (!student.currency.isEmpty() && due.currency != student.currency) continue;
    // Clamped for each due, so an overpaid one cannot hide another. Dues of 100 with 130 allocated
    // and 80 with 30 allocated give 0 + 50 = 50, not 20.
    otherCharges += std::max<qint64>(0, due.adjustedAmount - ledger.allocatedAmount(due.id));
  }

  int absences = 0;
  BackendJson recentSessions = BackendJson::array();
  for (const auto& entry : sessions) {
    if (parent_portal_session::effectiveStatus(entry) == u"absent"_s) ++absences;
    // The lesson's own status decides here, not the effective one: an attendance row marked
    // attended would otherwise hide that the lesson was cancelled or postponed.
    const QString& stored = entry.session.status;
    if (stored == u"cancelled"_s || stored == u"postponed"_s) continue;
    recentSessions.push_back(mapSessionForParentPortal(entry, inputs));
  }

  QStringList groupNames;
  for (const auto& group : groups) groupNames << group.name;
  BackendJson groupNameList = BackendJson::array();
  for (const auto& name : groupNames) groupNameList.push_back(name.toStdString());

  BackendJson paymentHistory = BackendJson::array();
  for (const auto& payment : payments) paymentHistory.push_back(paymentEntry(payment));
  BackendJson exams = BackendJson::array();
  // Lists all exams of the current groups, also those without a score, which examEntry marks as
  // not recorded.
  for (const auto& exam : inputs.currentGroupExams) exams.push_back(examEntry(exam, inputs.scoresByExamId));

  BackendJson doc = BackendJson::object();
  doc["studentName"] = student.name.toStdString();
  doc["grade"] = textOrNull(student.grade);
  // Joined into one text, such as "A, B", with null when there is no current group; groupNames
  // carries the same names as an array.
  doc["groupName"] = groupNames.isEmpty() ? BackendJson(nullptr) : BackendJson(groupNames.join(u", "_s).toStdString());
  doc["groupNames"] = std::move(groupNameList);
  doc["teacherName"] = teacher.name.toStdString();
  doc["teacherPhone"] = textOrNull(teacher.phone);
  doc["totalAbsences"] = absences;
  doc["totalSessions"] = sessions.size();
  doc["totalDue"] = totals.totalDue;
  doc["totalPaid"] = totals.totalPaid;
  // Positive while money is owed: 500 due and 350 paid gives 150.
  doc["balance"] = totals.totalDue - totals.totalPaid;
  doc["currentTuitionDue"] = tuitionDue;
  doc["outstandingCharges"] = otherCharges;
  doc["availableCredit"] = finance->balance.credit;
  doc["legacyUnallocated"] = finance->balance.legacyUnallocated;
  doc["studentCode"] = textOrNull(student.code);
  doc["studentPhone"] = textOrNull(student.phone);
  doc["parentName"] = textOrNull(student.parentName);
  doc["parentPhone"] = textOrNull(student.parentPhone);
  doc["educationType"] = student.educationType.toStdString();
  doc["platform"] = textOrNull(student.platform);
  doc["address"] = textOrNull(student.address);
  doc["status"] = student.status.toStdString();
  doc["paymentType"] = student.paymentType.toStdString();
  doc["sessionPrice"] = student.sessionPrice;
  doc["sessionsPerBillingCycle"] = valueOrNull(student.sessionsPerBillingCycle);
  doc["currency"] = student.currency.toStdString();
  doc["enrollmentType"] = student.enrollmentType.toStdString();
  doc["notes"] = textOrNull(student.notes);
  doc["performanceSummary"] = performanceSummary(performance, month);
  doc["recentSessions"] = std::move(recentSessions);
  doc["paymentHistory"] = std::move(paymentHistory);
  doc["exams"] = std::move(exams);
  // Must stay after the last section is filled, because a key assigned later would bring withheld
  // data back into the document.
  withholdUngrantedSections(doc, grants);
  return doc;
}

}  // namespace quorvi
