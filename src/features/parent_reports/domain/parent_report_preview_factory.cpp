/*
 * Builds a made-up report so that a preset and settings can be previewed without real student
 * data. The resolver first merges settings and preset into one configuration, and its sections
 * decide which optional sample facts and notes are filled in. The period type then selects either
 * a single lesson or a period aggregate. The ids and figures are fixed, and the dates derive from
 * one reading of the clock, so a fixed clock gives repeatable dates.
 */
#include "features/parent_reports/domain/parent_report_preview_factory.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Shared by the facts that refer to the same lesson or group, so the sample's references agree
// with each other.
const QString kPreviewSampleSession = u"preview-sample-session"_s;
const QString kPreviewSampleGroup = u"preview-sample-group"_s;

}  // namespace

ParentReportPreviewFactory::ParentReportPreviewFactory(std::function<QDateTime()> clock) : clock_(std::move(clock)) {
  // Calling an empty std::function throws std::bad_function_call, so a missing clock is replaced
  // by the system one here and buildSample can call it unchecked.
  if (!clock_) clock_ = [] { return QDateTime::currentDateTime(); };
}

ParentDailyReport ParentReportPreviewFactory::buildSample(const ParentReportPreset& preset,
                                                          const ParentReportSettings& settings,
                                                          ParentReportPeriodType periodType) const {
  using S = ParentReportSection;
  const ResolvedParentReportConfig config = resolver_.resolve(settings, preset);
  // Asks the resolved configuration rather than the preset, so the settings have their say as
  // well.
  const auto included = [&](S section) { return config.includes(section); };
  // Read once, so that the lesson, range and report dates in one sample cannot differ by a few
  // milliseconds.
  const QDateTime now = clock_();

  std::vector<PeriodExamEntry> exams;
  // Either section is enough to need the sample exam, a score of 18 out of 20.
  if (included(S::exams) || included(S::grades))
    exams.push_back({kPreviewSampleSession, now, u"اختبار الوحدة الأولى"_s, 20, 18.0, false});

  CanonicalFacts facts;
  // Only today shows a single lesson; every other type, lastSession included, gets an aggregate
  // and leaves attendance unrecorded at the lesson level.
  if (periodType == ParentReportPeriodType::today) {
    facts.session = ParentReportSessionSnapshot{kPreviewSampleSession, now, u"completed"_s, std::nullopt};
    facts.attendance = ReportAttendance::attended;
    if (included(S::performance)) facts.performanceScore = 5;
    if (included(S::homework)) facts.homeworkCompleted = true;
    if (included(S::recitation)) {
      facts.recitationScore = 9;
      facts.recitationMaxScore = 10;
    }
    facts.examEntries = exams;
  } else {
    facts.attendance = ReportAttendance::notRecorded;
    ParentReportPeriodAggregate aggregate;
    aggregate.type = periodType;
    // The range is set by hand, not by ParentReportPeriodResolver. With now at 15 May, thisMonth
    // starts on 1 May at the start of the day and the other types on 9 May at the clock's time.
    aggregate.from = periodType == ParentReportPeriodType::thisMonth
                         ? QDate(now.date().year(), now.date().month(), 1).startOfDay()
                         : now.addDays(-6);
    aggregate.to = now;
    // Keep these figures consistent when editing them: 3 present and 1 late make the 4 lessons,
    // and homework done cannot exceed homework evaluated.
    aggregate.sessionsCount = 4;
    aggregate.presentCount = 3;
    aggregate.lateCount = 1;
    aggregate.absentCount = 0;
    aggregate.excusedCount = 0;
    aggregate.homeworkDoneCount = 3;
    aggregate.homeworkEvaluatedCount = 4;
    if (included(S::performance)) aggregate.averagePerformanceScore = 5;
    aggregate.recitationAverageRatio = 0.9;
    aggregate.examEntries = exams;
    aggregate.notesCount = 0;
    facts.periodAggregate = std::move(aggregate);
  }

  facts.student.id = u"preview-sample-student"_s;
  facts.student.name = u"أحمد محمد"_s;
  facts.context = ParentReportContextSnapshot{ParentReportContextType::group, kPreviewSampleGroup, kPreviewSampleGroup,
                                              u"الصف الثالث الثانوي"_s};
  if (included(S::finance)) facts.finance = ParentReportFinanceSnapshot{u"EGP"_s, 500, 0, 500, 0, kPreviewSampleGroup, {}};
  if (included(S::nextSession))
    facts.nextSession = ParentReportNextSessionSnapshot{u"preview-sample-next-session"_s, now.addDays(7)};

  PresentationOverrides presentation;
  if (included(S::teacherNote)) presentation.teacherNote = u"أداء ممتاز اليوم، استمر على هذا المستوى."_s;
  if (included(S::parentNote)) presentation.parentNote = u"برجاء متابعة مراجعة الدرس في البيت."_s;
  // Copied, not moved, because config is stored in the report further down.
  presentation.visibleSections = config.sections;
  presentation.layoutPreference = settings.whatsappCompactByDefault ? ParentReportLayoutPreference::compact
                                                                    : ParentReportLayoutPreference::full;

  ParentDailyReport report;
  report.id = u"preview-sample-report"_s;
  report.logicalReportId = u"preview-sample-logical"_s;
  report.reportDate = now;
  // Revision 1, draft state and equal creation and update times give the sample the look of a
  // newly created report.
  report.revision = 1;
  report.facts = std::move(facts);
  report.presentation = std::move(presentation);
  report.lifecycle = ParentDailyReportLifecycle::draft;
  report.createdAt = now;
  report.updatedAt = now;
  report.resolvedConfig = config;
  return report;
}

}  // namespace quorvi
