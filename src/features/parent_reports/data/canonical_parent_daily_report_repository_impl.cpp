/*
 * Builds parent reports and takes them from draft through reviewed to published, handing every
 * outcome back as a Result. Apart from the two plain reads, reopenDraft and history, each
 * operation first asks refusal for permission. The bodies then run inside parentReportMutate or
 * parentReportRead, which turn exceptions into failures, so the code within may simply throw. A
 * built report is a draft that exists only in memory until saveDraft; review, publish and
 * updatePresentation load the stored report, check its lifecycle, change it and write it back.
 */
#include "features/parent_reports/data/canonical_parent_daily_report_repository_impl.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/parent_daily_reports_dao.h"
#include "core/error/current_exception_text.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/parent_reports/data/canonical_report_support.h"
#include "features/parent_reports/data/parent_daily_report_local_data_source.h"
#include "features/parent_reports/data/report_failure.h"
#include "features/parent_reports/domain/parent_report_field_visibility.h"
#include "features/parent_reports/data/parent_report_finance_facts.h"

#include <QDebug>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Logs the operation and the kind of failure but not its message, which can contain a report's id.
void logParentReportFailure(const char* operation, const Failure& failure) {
  qDebug().noquote().nospace() << "[PARENT_REPORTS] event=failed operation=" << operation
                               << " kind=" << failureKindName(failure.kind());
}

/// A change: a carried failure comes back as it is, any other error as a
/// DatabaseFailure with its text.
template <class T, class Body>
Result<T> parentReportMutate(const char* operation, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const ReportFailure& carried) {
    // The failure keeps its kind, so a caller can tell a broken rule, such as publishing a draft,
    // from a database error.
    logParentReportFailure(operation, carried.failure);
    return failed<T>(carried.failure);
  } catch (const Failure& thrown) {
    logParentReportFailure(operation, thrown);
    return failed<T>(thrown);
  } catch (...) {
    // The text has to be taken inside the handler, while the exception is still the current one. A
    // std::logic_error thrown by a body also ends up here and keeps only its text.
    DatabaseFailure failure(currentExceptionText());
    logParentReportFailure(operation, failure);
    return failed<T>(failure);
  }
}

/// A read: every error becomes a DatabaseFailure with its text.
template <class T, class Body>
Result<T> parentReportRead(const char* operation, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const ReportFailure& carried) {
    // Only the message survives; the original kind is replaced, unlike in parentReportMutate.
    DatabaseFailure failure(carried.failure.message());
    logParentReportFailure(operation, failure);
    return failed<T>(failure);
  } catch (...) {
    DatabaseFailure failure(currentExceptionText());
    logParentReportFailure(operation, failure);
    return failed<T>(failure);
  }
}

}  // namespace

CanonicalParentDailyReportRepositoryImpl::CanonicalParentDailyReportRepositoryImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {
  // Filled in once here, so the rest of the class can call the clock and the id source without
  // testing them.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.newId) deps_.newId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
}

// An empty result means the member may go on; otherwise it holds the failure to return. The public
// methods ask before entering the wrapper, so a refusal is not logged as a failed operation.
std::optional<Failure> CanonicalParentDailyReportRepositoryImpl::refusal(WorkspacePermission permission) const {
  // No session service: the membership is unknown, so nothing is allowed.
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(permission);
}

Result<ParentDailyReport> CanonicalParentDailyReportRepositoryImpl::build(const ParentDailyReportBuildRequest& request) {
  if (std::optional<Failure> refused = refusal(WorkspacePermission::manageParentReports)) return failed<ParentDailyReport>(*refused);
  return parentReportMutate<ParentDailyReport>("build", [&] { return buildReport(request); });
}

// Reports problems by throwing and relies on build to wrap the call. Nothing is written to the
// report store here.
ParentDailyReport CanonicalParentDailyReportRepositoryImpl::buildReport(const ParentDailyReportBuildRequest& request) {
  CanonicalReportSupport support(*deps_.database, deps_.followUp ? deps_.followUp() : nullptr, deps_.clock);
  const StudentData student = support.requireStudent(request.studentId);
  // An empty group stands for a private lesson; the next session lookup and the context below both
  // branch on it.
  const std::optional<StudentGroupData> group = support.validateContext(request, student);
  ReportFactsCore core = support.buildFactsCore(request, group);

  // Money only where the report shows it and the member may see it; a
  // report without money never touches the dues.
  std::optional<ParentReportFinanceSnapshot> finance;
  // A request without a config counts as one that does not show money.
  const bool showsFinance = request.config && request.config->includes(ParentReportSection::finance);
  // A member without the finance permission still gets the report, just without money. A missing
  // finance source, in contrast, fails the build, but only once money is really wanted.
  if (showsFinance && !refusal(WorkspacePermission::viewFinance)) {
    if (!deps_.finance) throw std::logic_error("No finance facts for parent reports");
    Result<std::optional<ParentReportFinanceSnapshot>> money =
        deps_.finance->finance(student, group, request.reportDate);
    // Thrown as a ReportFailure so that parentReportMutate returns the finance error with its own
    // kind.
    if (!money) throw ReportFailure{money.error()};
    finance = std::move(*money);
  }

  std::optional<ParentReportNextSessionSnapshot> next =
      support.nextSession(request.studentId, group ? std::optional<QString>(group->id) : std::nullopt,
                          request.reportDate);

  ParentDailyReport report;
  // Both ids are new on every build, so building twice for the same student and day gives two
  // separate reports, not an update of the first.
  report.logicalReportId = deps_.newId();
  report.id = deps_.newId();
  // One reading serves both timestamps, so a fresh draft has equal creation and update times.
  const QDateTime now = deps_.clock().toUTC();

  CanonicalFacts& facts = report.facts;
  // The student's details are copied into the report, which therefore keeps the name and phone as
  // they were when it was built.
  facts.student = ParentReportStudentSnapshot{student.id,      student.name,  student.code,
                                              student.parentName, student.grade, student.parentPhone};
  if (group) {
    facts.context = ParentReportContextSnapshot{ParentReportContextType::group,
                                                ParentReportContextSnapshot::groupSourceId(group->id), group->id,
                                                group->name};
  } else {
    // With no group, the source id is made from the student's id, and the group id and name stay
    // empty.
    facts.context = ParentReportContextSnapshot{ParentReportContextType::privateLesson,
                                                ParentReportContextSnapshot::privateSourceId(student.id),
                                                std::nullopt, std::nullopt};
  }
  // From here on core is emptied piece by piece; its moved fields must not be read again further
  // down.
  facts.session = std::move(core.session);
  facts.attendance = core.attendance;
  facts.performanceScore = core.performanceScore;
  facts.homeworkCompleted = core.homeworkCompleted;
  facts.recitationScore = core.recitationScore;
  facts.recitationMaxScore = core.recitationMaxScore;
  facts.sessionNote = std::move(core.sessionNote);
  facts.finance = std::move(finance);
  facts.nextSession = std::move(next);
  facts.dailyPerformance = std::move(core.dailyPerformance);
  facts.periodPerformance = std::move(core.periodPerformance);
  facts.periodAggregate = std::move(core.periodAggregate);
  facts.examEntries = std::move(core.examEntries);
  facts.customFieldEntries = std::move(core.customFieldEntries);
  facts.hiddenSections = ParentReportFieldVisibility::hiddenSections(support.activeFields());

  report.reportDate = request.reportDate;
  report.revision = 1;
  report.presentation = request.presentation;
  report.lifecycle = ParentDailyReportLifecycle::draft;
  report.createdAt = now;
  report.updatedAt = now;
  // The config travels with the report, so the choice of sections that decided on the money facts
  // can still be read from it later.
  report.resolvedConfig = request.config;
  return report;
}

// The common gate for changing a stored report: it must exist and must not be published. Callers
// add their own lifecycle check where they need a stricter one.
ParentDailyReport CanonicalParentDailyReportRepositoryImpl::requireMutableReport(const QString& id) {
  std::optional<ParentDailyReport> report = deps_.local->getById(id);
  // The check counts on invalid throwing and not returning, since the next statement reads the
  // report without another test.
  if (!report) ReportFailure::invalid(u"Parent daily report not found: "_s + id);
  if (report->lifecycle == ParentDailyReportLifecycle::published)
    ReportFailure::invalid(u"Published parent reports are immutable"_s);
  return std::move(*report);
}

Result<ParentDailyReport> CanonicalParentDailyReportRepositoryImpl::saveDraft(const ParentDailyReport& report) {
  if (std::optional<Failure> refused = refusal(WorkspacePermission::manageParentReports)) return failed<ParentDailyReport>(*refused);
  return parentReportMutate<ParentDailyReport>("saveDraft", [&] {
    // Looks at the caller's copy only. The stored row may have moved on since that copy was
    // loaded, which is why it is checked separately inside the transaction.
    if (report.lifecycle != ParentDailyReportLifecycle::draft)
      ReportFailure::invalid(u"Only draft reports can be saved as drafts"_s);
    ParentDailyReport saved = report;
    saved.updatedAt = deps_.clock().toUTC();
    // Reading the stored lifecycle and replacing the row belong in one transaction; otherwise a
    // review could land between the two and be overwritten.
    deps_.database->transaction([&] {
      // A reviewed row stays reviewed: a stale draft must not undo the review.
      const std::optional<ParentDailyReportSnapshotRow> stored =
          deps_.database->parentDailyReportsDao().getSnapshot(saved.id);
      if (stored && stored->lifecycle == parentDailyReportLifecycleName(ParentDailyReportLifecycle::reviewed))
        ReportFailure::invalid(u"Only draft reports can be saved as drafts"_s);
      deps_.local->replaceMutable(saved);
    });
    // Returns the copy with the new update time, so the caller should go on with this one and not
    // with the report it passed in.
    return saved;
  });
}

Result<std::optional<ParentDailyReport>> CanonicalParentDailyReportRepositoryImpl::reopenDraft(const QString& id) {
  // Having no draft is not an error: the result is then a success that holds an empty optional.
  return parentReportRead<std::optional<ParentDailyReport>>("reopenDraft", [&] { return deps_.local->getDraft(id); });
}

Result<ParentDailyReport> CanonicalParentDailyReportRepositoryImpl::review(const QString& id) {
  if (std::optional<Failure> refused = refusal(WorkspacePermission::manageParentReports)) return failed<ParentDailyReport>(*refused);
  return parentReportMutate<ParentDailyReport>("review", [&] {
    ParentDailyReport report = requireMutableReport(id);
    // A second review is refused, so the first review time is not overwritten.
    if (report.lifecycle != ParentDailyReportLifecycle::draft)
      ReportFailure::invalid(u"Only draft reports can be reviewed"_s);
    const QDateTime now = deps_.clock().toUTC();
    report.lifecycle = ParentDailyReportLifecycle::reviewed;
    report.updatedAt = now;
    report.reviewedAt = now;
    deps_.local->replaceMutable(report);
    return report;
  });
}

Result<ParentDailyReport> CanonicalParentDailyReportRepositoryImpl::publish(const QString& id) {
  if (std::optional<Failure> refused = refusal(WorkspacePermission::manageParentReports)) return failed<ParentDailyReport>(*refused);
  return parentReportMutate<ParentDailyReport>("publish", [&] {
    ParentDailyReport report = requireMutableReport(id);
    // A draft cannot skip the review, and a published report was already turned away by
    // requireMutableReport.
    if (report.lifecycle != ParentDailyReportLifecycle::reviewed)
      ReportFailure::invalid(u"Only reviewed reports can be published"_s);
    const QDateTime now = deps_.clock().toUTC();
    report.lifecycle = ParentDailyReportLifecycle::published;
    report.updatedAt = now;
    report.publishedAt = now;
    // Once this is stored, requireMutableReport refuses the report, so later calls to review,
    // publish or updatePresentation fail.
    deps_.local->replaceMutable(report);
    return report;
  });
}

Result<ParentReportDeliveryAttempt> CanonicalParentDailyReportRepositoryImpl::recordDeliveryAttempt(
    const ParentReportDeliveryAttempt& attempt) {
  if (std::optional<Failure> refused = refusal(WorkspacePermission::manageParentReports))
    return failed<ParentReportDeliveryAttempt>(*refused);
  // Runs in the read wrapper although it writes, so every error arrives as a DatabaseFailure,
  // whatever kind was thrown.
  return parentReportRead<ParentReportDeliveryAttempt>("recordDeliveryAttempt", [&] {
    ParentReportDeliveryAttempt recorded = attempt;
    // An id given by the caller is kept; only an empty one is filled in. The returned copy carries
    // the id that was stored.
    if (recorded.id.isEmpty()) recorded.id = deps_.newId();
    deps_.local->recordDeliveryAttempt(recorded);
    return recorded;
  });
}

Result<std::vector<ParentDailyReport>> CanonicalParentDailyReportRepositoryImpl::history() {
  return parentReportRead<std::vector<ParentDailyReport>>("history", [&] { return deps_.local->getRecent(); });
}

Result<ParentDailyReport> CanonicalParentDailyReportRepositoryImpl::updatePresentation(
    const QString& id, const PresentationOverrides& presentation) {
  if (std::optional<Failure> refused = refusal(WorkspacePermission::manageParentReports)) return failed<ParentDailyReport>(*refused);
  return parentReportMutate<ParentDailyReport>("updatePresentation", [&] {
    // Drafts and reviewed reports are both accepted, and the lifecycle is left alone: a reviewed
    // report stays reviewed with its new presentation.
    ParentDailyReport report = requireMutableReport(id);
    // Replaces the overrides as a whole, so a caller who wants to change one of them has to pass
    // the others along too.
    report.presentation = presentation;
    report.updatedAt = deps_.clock().toUTC();
    deps_.local->replaceMutable(report);
    return report;
  });
}

}  // namespace quorvi
