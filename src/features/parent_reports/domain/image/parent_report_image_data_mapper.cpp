/*
 * Maps a report to the wording and figures of its image. The presence of a period aggregate
 * decides the path: with one, the values come from its totals, and without one from the facts of
 * the single lesson. Label overrides from the presentation apply on the daily path only. Section
 * visibility is applied after the homework, recitation and performance values are set, and the
 * sign-off is derived last from the teacher name found earlier.
 */
#include "features/parent_reports/domain/image/parent_report_image_data_mapper.h"

#include "core/utils/currency_formatter.h"
#include "features/parent_reports/domain/messages/parent_daily_report_text_renderer.h"
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"
#include "features/parent_reports/domain/messages/recitation_evaluation_text.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "l10n/app_localizations.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace image_mapper_detail {

// Treats blank text as absent, so that no empty line is drawn: "  " gives none and " Math " gives
// "Math".
std::optional<QString> orNull(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// Rounds to a whole percent, so 0.756 gives "76%". The ratio is not clamped; one above 1 gives
// more than 100%.
QString formatPercent(double ratio) { return QString::number(std::llround(ratio * 100.0)) + u'%'; }

// Whole values lose their decimals, 8.0 becoming "8", and others get exactly one, 7.5 becoming
// "7.5". 8.96 is not whole, so it prints as "9.0".
QString formatScore(double value) {
  if (value == std::floor(value)) return QString::number(qint64(value));
  return QString::number(value, 'f', 1);
}

// Without a maximum the score stands in for it: 7 with a maximum of 10 reads "7/10", 7 alone reads
// "7/7".
QString intScoreFraction(int score, std::optional<int> max) {
  return QString::number(score) + u'/' + QString::number(max.value_or(score));
}

// The switch has no default label, which lets a compiler warn when a new attendance value is not
// handled. The final return covers notRecorded.
ParentReportImageAttendanceStatus statusOf(ReportAttendance attendance) {
  switch (attendance) {
    case ReportAttendance::attended: return ParentReportImageAttendanceStatus::attended;
    case ReportAttendance::absent: return ParentReportImageAttendanceStatus::absent;
    case ReportAttendance::excused: return ParentReportImageAttendanceStatus::excused;
    case ReportAttendance::late: return ParentReportImageAttendanceStatus::late;
    case ReportAttendance::notRecorded: break;
  }
  return ParentReportImageAttendanceStatus::notRecorded;
}

}  // namespace image_mapper_detail

ParentReportImageData ParentReportImageDataMapper::fromCanonical(const AppLocalizations& l10n,
                                                                 QStringView languageCode,
                                                                 const ParentDailyReport& report) {
  using namespace image_mapper_detail;
  using S = ParentReportSection;
  const CanonicalFacts& facts = report.facts;
  const PresentationOverrides& presentation = report.presentation;
  const std::optional<ResolvedParentReportConfig>& config = report.resolvedConfig;
  const ParentReportPeriodAggregate* aggregate = facts.periodAggregate ? &*facts.periodAggregate : nullptr;
  // Computed once: the same list answers the visibility checks below and is stored at the end as
  // the card order.
  const std::vector<S> sections = report.visibleSections();
  const auto visible = [&sections](S section) { return std::ranges::find(sections, section) != sections.end(); };

  ParentReportImageData data;
  // Header and identity.
  if (aggregate && aggregate->type == ParentReportPeriodType::thisMonth) {
    data.periodKind = ParentReportImagePeriodKind::monthly;
  } else if (aggregate && aggregate->type == ParentReportPeriodType::thisWeek) {
    data.periodKind = ParentReportImagePeriodKind::weekly;
  }
  // A daily report begins and ends on its own report date.
  data.periodStart = aggregate ? aggregate->from : report.reportDate;
  data.periodEnd = aggregate ? aggregate->to : report.reportDate;
  data.studentName = facts.student.name;
  data.title = orNull(presentation.title);
  // When the configured name is blank, teacherName stays empty, and the sign-off at the end relies
  // on that to choose its default.
  if (config && !config->identity.name.trimmed().isEmpty()) {
    data.teacherName = ParentReportTemplateTokens::teacherDisplayName(report);
  }
  if (config) {
    // The phone needs the configuration's consent as well as a non-blank value; the center name
    // and subject need only the latter.
    if (config->includeTeacherPhone) data.teacherPhone = orNull(config->identity.phone);
    data.centerName = orNull(config->identity.centerName);
    data.subject = orNull(config->identity.subject);
  }
  if (facts.context.type == ParentReportContextType::group) data.groupName = orNull(facts.context.groupName);

  // Attendance.
  data.showAttendance = visible(S::attendance);
  if (aggregate) {
    data.presentCount = aggregate->presentCount;
    data.lateCount = aggregate->lateCount;
    // The image has a single absence figure, so 2 absent and 1 excused show as 3.
    data.absentCount = aggregate->absentCount + aggregate->excusedCount;
    data.sessionsCount = aggregate->sessionsCount;
  } else {
    data.attendanceStatus = statusOf(facts.attendance);
    data.presentCount = facts.attendance == ReportAttendance::attended ? 1 : 0;
    data.lateCount = facts.attendance == ReportAttendance::late ? 1 : 0;
    data.absentCount =
        facts.attendance == ReportAttendance::absent || facts.attendance == ReportAttendance::excused ? 1 : 0;
    if (facts.session) data.sessionTime = facts.session->scheduledAt;
  }

  // Homework.
  if (aggregate) {
    // With no evaluated homework the label stays empty instead of reading "0 of 0". Three done out
    // of four evaluated reads "3 of 4 done" in English.
    if (aggregate->homeworkEvaluatedCount > 0) {
      data.homeworkLabel = l10n.isEnglish()
                               ? QString::number(aggregate->homeworkDoneCount) + QStringLiteral(" of ") +
                                     QString::number(aggregate->homeworkEvaluatedCount) + QStringLiteral(" done")
                               : QStringLiteral("تم ") + QString::number(aggregate->homeworkDoneCount) +
                                     QStringLiteral(" من ") + QString::number(aggregate->homeworkEvaluatedCount);
    }
  } else {
    if (facts.homeworkCompleted) {
      data.homeworkLabel =
          *facts.homeworkCompleted ? l10n.pick(u"تم الحل", u"Completed") : l10n.pick(u"لم يتم الحل", u"Not completed");
    }
    // The flag, not the text, decides whether the override applies. An override with blank text
    // therefore removes the computed label.
    if (presentation.overrideHomeworkLabel) data.homeworkLabel = orNull(presentation.homeworkLabel);
  }
  // Has to follow the override, so that a hidden section wins over a label typed in by hand.
  if (!visible(S::homework)) data.homeworkLabel.reset();

  // Recitation.
  if (aggregate) {
    // A period shows the average as a percentage, 0.85 as "85%", while a single lesson shows score
    // and maximum.
    if (aggregate->recitationAverageRatio) data.recitationLabel = formatPercent(*aggregate->recitationAverageRatio);
  } else {
    if (facts.recitationScore) data.recitationLabel = intScoreFraction(*facts.recitationScore, facts.recitationMaxScore);
    if (presentation.overrideRecitationLabel) data.recitationLabel = orNull(presentation.recitationLabel);
  }
  if (!visible(S::recitation)) data.recitationLabel.reset();

  // Performance.
  const std::optional<int> rating =
      aggregate && aggregate->averagePerformanceScore ? aggregate->averagePerformanceScore : facts.performanceScore;
  // The rating is the period average when there is one and the lesson's own rating otherwise. Only
  // the rating is passed to the text builder; its last two arguments stay empty.
  if (rating) data.performanceLabel = RecitationEvaluationText::build(l10n, languageCode, rating, std::nullopt, std::nullopt);
  if (!aggregate && presentation.overridePerformanceLabel) data.performanceLabel = orNull(presentation.performanceLabel);
  // The score comes from the result that matches the kind of report. A period report without a
  // period result gets no score, even if a daily result is present.
  if (aggregate) {
    if (facts.periodPerformance) data.overallScore = facts.periodPerformance->overallScore;
  } else if (facts.dailyPerformance) {
    data.overallScore = facts.dailyPerformance->score;
  }
  // The performance section governs both the rating text and the overall score, so both are
  // cleared together.
  if (!visible(S::performance)) {
    data.performanceLabel.reset();
    data.overallScore.reset();
  }

  // Exams.
  if (visible(S::exams) || visible(S::grades)) {
    // Reached when either the exams or the grades section is visible.
    for (const PeriodExamEntry& entry : aggregate ? aggregate->examEntries : facts.examEntries) {
      ParentReportImageExamEntry exam;
      exam.name = entry.examName;
      // The notTaken mark takes precedence over a stored score. Such an entry is still listed, but
      // without progress.
      if (entry.notTaken || !entry.score) {
        exam.scoreText = l10n.pick(u"لم يؤدَ", u"Not taken");
      } else {
        exam.scoreText = formatScore(*entry.score) + u'/' + QString::number(entry.maxScore);
        // The check keeps a maximum of 0 out of the division. Clamping limits only the progress:
        // 12 out of 10 gives 1.0, while the text still says "12/10".
        if (entry.maxScore >= 1) exam.progress = std::clamp(*entry.score / entry.maxScore, 0.0, 1.0);
      }
      data.exams.push_back(exam);
    }
  }

  // Follow-up fields belong to no section.
  if (aggregate) {
    for (const PeriodCustomFieldSummary& summary : aggregate->customFieldSummaries) {
      if (summary.isSelect) {
        // A select field is summarized by how often each option was chosen, for example "Good (3)،
        // Weak (1)". With no counts the field is skipped, so no label appears without a value.
        if (summary.optionCounts.empty()) continue;
        QStringList parts;
        for (const auto& [option, count] : summary.optionCounts) {
          parts << option + QStringLiteral(" (") + QString::number(count) + u')';
        }
        data.customFields.push_back({summary.fieldLabel, parts.join(QStringLiteral("، "))});
      } else if (const std::optional<QString> value = orNull(summary.mostRecentValue)) {
        // Other fields cannot be counted that way, so their most recent value stands for the whole
        // period; a blank one is left out.
        data.customFields.push_back({summary.fieldLabel, *value});
      }
    }
  } else {
    for (const ResolvedCustomFieldEntry& entry : facts.customFieldEntries) {
      // Blank answers are dropped, so the image shows only fields that were filled in.
      if (!entry.value.trimmed().isEmpty()) data.customFields.push_back({entry.fieldLabel, entry.value.trimmed()});
    }
  }

  // Money.
  if (visible(S::finance) && facts.finance) {
    data.financeDueLine = ParentDailyReportTextRenderer::moneyLine(l10n, languageCode, report);
    // The overdue line appears only for a positive amount; the due line above does not depend on
    // it.
    if (facts.finance->arrearsAmount > 0) {
      data.financeArrearsLine =
          l10n.pick(u"متأخرات: ", u"Overdue: ") +
          CurrencyFormatter::formatWhole(facts.finance->arrearsAmount, facts.finance->currency, languageCode);
    }
  }

  // Summary strip of a period report.
  if (aggregate && visible(S::summary)) {
    data.summaryStats.push_back({l10n.pick(u"الحصص", u"Sessions"), QString::number(aggregate->sessionsCount)});
    // The rate is taken over the recorded attendances, not over sessionsCount. Late counts as
    // attending, and excused stays in the divisor: 6 present, 1 late, 2 absent and 1 excused give
    // 7 of 10, or 70%. The check below for a positive count prevents a division by zero.
    const int counted =
        aggregate->presentCount + aggregate->lateCount + aggregate->absentCount + aggregate->excusedCount;
    if (visible(S::attendance) && counted > 0) {
      data.summaryStats.push_back({l10n.pick(u"نسبة الحضور", u"Attendance rate"),
                                   formatPercent(double(aggregate->presentCount + aggregate->lateCount) / counted)});
    }
    if (visible(S::homework) && aggregate->homeworkEvaluatedCount > 0) {
      data.summaryStats.push_back(
          {l10n.pick(u"إنجاز الواجب", u"Homework done"),
           formatPercent(double(aggregate->homeworkDoneCount) / aggregate->homeworkEvaluatedCount)});
    }
  }

  // Notes and next lesson.
  if (visible(S::teacherNote)) data.teacherNote = orNull(presentation.teacherNote);
  // Runs after the visibility check and the blank check, so a hidden or empty note leaves no date
  // behind.
  if (data.teacherNote) {
    if (aggregate) {
      data.teacherNoteDate = aggregate->mostRecentNoteDate;
    } else {
      // A daily note is dated by its lesson, or by the report date when the report has no lesson.
      data.teacherNoteDate = facts.session ? facts.session->scheduledAt : report.reportDate;
    }
  }
  if (visible(S::parentNote)) data.parentNote = orNull(presentation.parentNote);
  if (visible(S::nextSession) && facts.nextSession) data.nextSessionAt = facts.nextSession->scheduledAt;

  // Footer and style.
  data.signOffName = data.teacherName.value_or(l10n.pick(u"تقرير Quorvi اليومي", u"Quorvi Daily Report"));
  data.sections = sections;
  // Without a configuration the defaults of ParentReportImageData stand: the cleanModern template,
  // branding shown, no accent color, footer or signature.
  if (config) {
    data.customFooter = orNull(config->customFooter);
    data.accentColorValue = config->accentColorValue;
    data.reportTemplate = config->reportTemplate;
    data.showBranding = config->showQuorviBranding;
    // The signature needs both the configuration's switch and a non-blank path.
    if (config->includeSignature) data.signaturePath = orNull(config->identity.signaturePath);
  }
  return data;
}

}  // namespace quorvi
