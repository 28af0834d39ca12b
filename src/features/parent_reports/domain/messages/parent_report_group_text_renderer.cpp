/*
 * Builds a single message from several students' reports: a shared heading, then one part per
 * student with a ruled line between parts. Values come from the same token map that fills message
 * templates, built once for the heading and again for each report. Each report's visible sections
 * then decide which tokens are written and in what order, and digits are converted once at the
 * end.
 */
#include "features/parent_reports/domain/messages/parent_report_group_text_renderer.h"

#include "core/utils/arabic_numerals.h"
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "l10n/app_localizations.h"

#include <QStringList>

namespace quorvi {

QString ParentReportGroupTextRenderer::render(const QString& groupName, const AppLocalizations& l10n,
                                              QStringView languageCode,
                                              const std::vector<ParentDailyReport>& reports) {
  // Must come before the heading is built, since calling front() on an empty vector is undefined.
  if (reports.empty()) return {};
  using S = ParentReportSection;
  // The date, teacher and subject are read from the first report only, so the caller should pass
  // reports that share them. Later reports are not compared with it.
  const ParentReportTokenMap heading = ParentReportTemplateTokens::build(l10n, languageCode, reports.front());
  QStringList lines;
  lines << u'*' + l10n.pick(u"تقرير المجموعة المجمّع", u"Combined group report") + u'*';
  lines << l10n.pick(u"المجموعة", u"Group") + QStringLiteral(": ") + groupName;
  lines << l10n.pick(u"التاريخ", u"Date") + QStringLiteral(": ") + heading.value(u"report_date");
  if (const QString teacher = heading.value(u"teacher_name"); !teacher.isEmpty()) {
    lines << l10n.pick(u"المدرس", u"Teacher") + QStringLiteral(": ") + teacher;
  }
  if (const QString subject = heading.value(u"subject_name"); !subject.isEmpty()) {
    lines << l10n.pick(u"المادة", u"Subject") + QStringLiteral(": ") + subject;
  }
  bool first = true;
  for (const ParentDailyReport& report : reports) {
    const ParentReportTokenMap tokens = ParentReportTemplateTokens::build(l10n, languageCode, report);
    // Whitespace counts as no value, so a blank note does not leave a bare heading behind.
    const auto filled = [&tokens](QStringView key) { return !tokens.value(key).trimmed().isEmpty(); };
    // Writes heading and value on one line, such as "*Homework:* Completed", or nothing when the
    // value is blank. Both lambdas capture this report's tokens by reference and are used only
    // within this pass of the loop.
    const auto headed = [&](QStringView arabic, QStringView english, QStringView key) {
      if (filled(key)) lines << u'*' + l10n.pick(arabic, english) + QStringLiteral(":* ") + tokens.value(key);
    };
    lines << QString();
    // The rule goes before every student except the first, so three reports get two rules and none
    // trails at the end.
    if (!first) lines << QStringLiteral("━━━━━━━━━━━━━━");
    first = false;
    lines << u'*' + l10n.pick(u"الطالب", u"Student") + QStringLiteral(": ") + tokens.value(u"student_name") + u'*';
    // Exams and grades are separate sections that share the exams_label token. The flag lets
    // whichever comes first write it, so a report showing both gets one Exams line. It is declared
    // inside the loop so that it starts afresh for each student.
    bool examsWritten = false;
    for (const ParentReportSection section : report.visibleSections()) {
      switch (section) {
        // The summary has no line of its own in this message.
        case S::summary: break;
        case S::attendance:
          if (!tokens.value(u"attendance_label").isEmpty()) {
            lines << u'*' + l10n.pick(u"الحضور", u"Attendance") + QStringLiteral(":*\n") +
                         tokens.value(u"attendance_label");
          }
          break;
        case S::homework: headed(u"الواجب", u"Homework", u"homework_label"); break;
        case S::recitation: headed(u"التسميع", u"Recitation", u"recitation_label"); break;
        case S::exams:
        case S::grades:
          if (!examsWritten) headed(u"الامتحانات", u"Exams", u"exams_label");
          examsWritten = true;
          break;
        case S::performance: headed(u"التقييم", u"Evaluation", u"performance_label"); break;
        case S::finance:
          // Dues and arrears are tested separately because either token may be empty without the
          // other.
          if (!tokens.value(u"monthly_due").isEmpty()) {
            lines << u'*' + l10n.pick(u"الحساب المالي", u"Account") + QStringLiteral(":*\n") +
                         l10n.pick(u"المستحقات الشهرية", u"Monthly dues") + QStringLiteral(": ") +
                         tokens.value(u"monthly_due");
          }
          if (!tokens.value(u"arrears_amount").isEmpty()) {
            lines << l10n.pick(u"المتأخرات", u"Arrears") + QStringLiteral(": ") + tokens.value(u"arrears_amount");
          }
          break;
        case S::nextSession: headed(u"الحصة القادمة", u"Next Session", u"next_session_label"); break;
        case S::teacherNote: headed(u"ملاحظة المدرس", u"Teacher's Note", u"teacher_note"); break;
        case S::parentNote: headed(u"ملاحظة لولي الأمر", u"Parent note", u"parent_note"); break;
      }
    }
  }
  // Converting here, after joining, also covers digits in the group name and in typed notes.
  return ArabicNumerals::localize(lines.join(u'\n').trimmed(), languageCode);
}

}  // namespace quorvi
