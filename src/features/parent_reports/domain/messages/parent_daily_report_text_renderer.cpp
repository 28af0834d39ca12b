/*
 * Turns one daily report into the built-in parent message, in a full or a compact form. The render
 * method picks the form from the layout preference, and both forms start from piecesOf, which
 * settles wording and visibility once so that they can't disagree on them. Each form then only
 * arranges the pieces as lines and hands them to finish, which joins them and converts the digits.
 * The money wording is a public method because other outputs use the same line.
 */
#include "features/parent_reports/domain/messages/parent_daily_report_text_renderer.h"

#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"
#include "features/parent_reports/domain/messages/recitation_evaluation_text.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "l10n/app_localizations.h"

#include <QStringList>

#include <algorithm>

namespace quorvi {

namespace daily_text_detail {

bool has(const std::vector<ParentReportSection>& sections, ParentReportSection section) {
  return std::ranges::find(sections, section) != sections.end();
}

// Absent and whitespace-only text both come out empty, so callers need a single isEmpty test to
// decide whether a line appears. Only the ends are trimmed; line breaks inside the text stay.
QString cleaned(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// What both message forms say, worked out once.
struct Pieces {
  // The title and date go into both forms without a test, so piecesOf has to fill them for every
  // report.
  QString title;
  QString reportDate;
  QString teacherLine;
  QString attendanceWord;
  // Attendance, evaluation and homework carry a flag because their text may be filled in while
  // their section is hidden. Test the flag, not the text, before writing them.
  bool showAttendance = false;
  bool showEvaluation = false;
  QString evaluation;
  bool showHomework = false;
  QString homework;
  // From here on an empty string is itself the signal to leave the piece out.
  QString money;
  QString nextSession;
  QString teacherNote;
  QString parentNote;
  QString intro;
  QString outro;
  QString footer;
};

// Combines three sources: the visible sections decide what may appear, the facts supply recorded
// values, and the presentation supplies typed text that can replace them. Nothing is joined into
// lines here, so a change to wording or visibility reaches both message forms.
Pieces piecesOf(const AppLocalizations& l10n, QStringView languageCode, const ParentDailyReport& report) {
  const std::vector<ParentReportSection> sections = report.visibleSections();
  const CanonicalFacts& facts = report.facts;
  const PresentationOverrides& presentation = report.presentation;
  using S = ParentReportSection;
  Pieces p;
  p.title = cleaned(presentation.title);
  if (p.title.isEmpty()) p.title = l10n.pick(u"تقرير Quorvi اليومي", u"Quorvi Daily Report");
  p.reportDate = ParentReportTemplateTokens::mediumDate(languageCode, report.reportDate);
  // The configured name only decides whether the line exists; the text after the label comes from
  // teacherDisplayName. A missing configuration or a blank name leaves the line out.
  if (report.resolvedConfig && !report.resolvedConfig->identity.name.trimmed().isEmpty()) {
    p.teacherLine = l10n.pick(u"المدرس", u"Teacher") + QStringLiteral(": ") +
                    ParentReportTemplateTokens::teacherDisplayName(report);
  }
  // The word is chosen even when the section is hidden, since showAttendance is what the forms
  // check. There is no default case, so a new attendance value needs its own case here or its word
  // stays empty.
  switch (facts.attendance) {
    case ReportAttendance::attended: p.attendanceWord = l10n.pick(u"حضر", u"Attended"); break;
    case ReportAttendance::absent: p.attendanceWord = l10n.pick(u"غائب", u"Absent"); break;
    case ReportAttendance::excused: p.attendanceWord = l10n.pick(u"غياب بعذر", u"Excused"); break;
    case ReportAttendance::late: p.attendanceWord = l10n.pick(u"متأخر", u"Late"); break;
    case ReportAttendance::notRecorded: p.attendanceWord = l10n.pick(u"لم يُسجَّل", u"Not recorded"); break;
  }
  p.showAttendance = has(sections, S::attendance);

  const bool performance = has(sections, S::performance);
  const bool recitation = has(sections, S::recitation);
  const bool overrideOn = presentation.overridePerformanceLabel || presentation.overrideRecitationLabel;
  // The section must be visible and have something to say: a score of a visible section, or an
  // override. For example, a recitation score alone does not open the block when only the
  // performance section is visible.
  p.showEvaluation = (performance || recitation) &&
                     (overrideOn || (performance && facts.performanceScore) || (recitation && facts.recitationScore));
  // Either override switches the whole evaluation to typed labels, and no recorded score is mixed
  // in.
  if (overrideOn) {
    QStringList labels;
    // A label counts only when its own flag is set, and a blank one is dropped before joining, so
    // no stray bullet appears. "Good" and "Fluent" give "Good • Fluent"; "Good" and a blank give
    // just "Good".
    if (presentation.overridePerformanceLabel) {
      if (const QString label = cleaned(presentation.performanceLabel); !label.isEmpty()) labels << label;
    }
    if (presentation.overrideRecitationLabel) {
      if (const QString label = cleaned(presentation.recitationLabel); !label.isEmpty()) labels << label;
    }
    p.evaluation = labels.join(QStringLiteral(" • "));
  } else {
    // A hidden section's score is passed as nullopt so that it can't slip into the text through
    // the section that is visible.
    p.evaluation = RecitationEvaluationText::build(l10n, languageCode,
                                                   performance ? facts.performanceScore : std::nullopt,
                                                   facts.recitationMaxScore,
                                                   recitation ? facts.recitationScore : std::nullopt)
                       .value_or(QString());
  }

  // The test is whether homework was recorded, not whether it was done: a stored false still shows
  // the block, as "Not completed", while an unset value without an override hides it.
  p.showHomework = has(sections, S::homework) && (presentation.overrideHomeworkLabel || facts.homeworkCompleted);
  if (presentation.overrideHomeworkLabel) {
    p.homework = cleaned(presentation.homeworkLabel);
  } else if (facts.homeworkCompleted) {
    p.homework = *facts.homeworkCompleted ? l10n.pick(u"تم الحل", u"Completed") : l10n.pick(u"لم يتم الحل", u"Not completed");
  }
  // Stays empty when the section is hidden or there is no finance snapshot. fullMessage relies on
  // this before it reads the snapshot.
  if (has(sections, S::finance)) p.money = ParentDailyReportTextRenderer::moneyLine(l10n, languageCode, report);
  if (has(sections, S::nextSession) && facts.nextSession) {
    p.nextSession = ParentReportTemplateTokens::dateAndTime(languageCode, facts.nextSession->scheduledAt);
  }
  if (has(sections, S::teacherNote)) p.teacherNote = cleaned(presentation.teacherNote);
  if (has(sections, S::parentNote)) p.parentNote = cleaned(presentation.parentNote);
  // The intro, outro and footer belong to no section, so hiding sections does not remove them;
  // only blank text does.
  p.intro = cleaned(presentation.intro);
  p.outro = cleaned(presentation.outro);
  if (report.resolvedConfig) p.footer = cleaned(report.resolvedConfig->customFooter);
  return p;
}

// Digits are converted after joining, so those in names and typed notes change along with dates
// and amounts. The trim removes blank lines at either end of the message.
QString finish(const QStringList& lines, QStringView languageCode) {
  return ArabicNumerals::localize(lines.join(u'\n').trimmed(), languageCode);
}

// Each block begins with an empty string in the list, which becomes a blank line once joined.
// Headings and their text are added under the same condition, so a skipped block leaves neither a
// heading nor a gap.
QString fullMessage(const AppLocalizations& l10n, QStringView languageCode, const ParentDailyReport& report) {
  const Pieces p = piecesOf(l10n, languageCode, report);
  const CanonicalFacts& facts = report.facts;
  QStringList lines{p.title, p.reportDate};
  if (!p.teacherLine.isEmpty()) lines << p.teacherLine;
  if (report.resolvedConfig) {
    if (const QString subject = cleaned(report.resolvedConfig->identity.subject); !subject.isEmpty()) {
      lines << l10n.pick(u"المادة", u"Subject") + QStringLiteral(": ") + subject;
    }
  }
  lines << QString() << l10n.pick(u"الطالب", u"Student") + QStringLiteral(": ") + facts.student.name.trimmed();
  // Names come as typed; a blank or line break around one would break the
  // line it is joined into.
  if (const QString group = cleaned(facts.context.groupName);
      facts.context.type == ParentReportContextType::group && !group.isEmpty()) {
    lines << l10n.pick(u"المجموعة", u"Group") + QStringLiteral(": ") + group;
  }
  if (!p.intro.isEmpty()) lines << p.intro;
  if (p.showAttendance) {
    lines << QString() << l10n.pick(u"حصة اليوم", u"Today's Session") << p.attendanceWord;
    // The session time is an extra: attendance is still reported when no session is attached.
    if (facts.session) lines << ParentReportTemplateTokens::dateAndTime(languageCode, facts.session->scheduledAt);
  }
  if (p.showEvaluation) lines << QString() << l10n.pick(u"التسميع", u"Recitation") << p.evaluation;
  if (p.showHomework) lines << QString() << l10n.pick(u"الواجب", u"Homework") << p.homework;
  if (!p.teacherNote.isEmpty()) lines << QString() << l10n.pick(u"ملاحظة المدرس", u"Teacher's Note") << p.teacherNote;
  if (!p.money.isEmpty()) {
    lines << QString() << l10n.pick(u"الحساب المالي", u"Account") << p.money;
    // Reading the snapshot without a check relies on the enclosing test, because moneyLine returns
    // text only when a snapshot exists. Keep this inside that block. Zero arrears add no line.
    if (facts.finance->arrearsAmount > 0) {
      lines << l10n.pick(u"متأخرات: ", u"Overdue: ") +
                   CurrencyFormatter::formatWhole(facts.finance->arrearsAmount, facts.finance->currency, languageCode);
    }
  }
  if (!p.nextSession.isEmpty()) lines << QString() << l10n.pick(u"الحصة القادمة", u"Next Session") << p.nextSession;
  if (!p.parentNote.isEmpty()) lines << QString() << p.parentNote;
  if (!p.outro.isEmpty()) lines << QString() << p.outro;
  if (!p.footer.isEmpty()) lines << QString() << p.footer;
  return finish(lines, languageCode);
}

// Uses the same pieces without blank lines between them, with the label and value on one line. It
// leaves out the subject, group, session time and overdue amount that the full form can show, and
// puts the notes after the next session.
QString compactMessage(const AppLocalizations& l10n, QStringView languageCode, const ParentDailyReport& report) {
  const Pieces p = piecesOf(l10n, languageCode, report);
  QStringList lines{p.title, report.facts.student.name.trimmed() + QStringLiteral(" • ") + p.reportDate};
  if (!p.teacherLine.isEmpty()) lines << p.teacherLine;
  if (!p.intro.isEmpty()) lines << p.intro;
  if (p.showAttendance) lines << l10n.pick(u"حصة اليوم", u"Today's Session") + QStringLiteral(": ") + p.attendanceWord;
  if (p.showEvaluation) lines << l10n.pick(u"التسميع", u"Recitation") + QStringLiteral(": ") + p.evaluation;
  if (p.showHomework) lines << l10n.pick(u"الواجب", u"Homework") + QStringLiteral(": ") + p.homework;
  if (!p.money.isEmpty()) lines << p.money;
  if (!p.nextSession.isEmpty()) {
    lines << l10n.pick(u"الحصة القادمة", u"Next Session") + QStringLiteral(": ") + p.nextSession;
  }
  if (!p.teacherNote.isEmpty()) lines << p.teacherNote;
  if (!p.parentNote.isEmpty()) lines << p.parentNote;
  if (!p.outro.isEmpty()) lines << p.outro;
  if (!p.footer.isEmpty()) lines << p.footer;
  return finish(lines, languageCode);
}

}  // namespace daily_text_detail

// Checks only for the snapshot, not for whether the finance section is visible; that check is the
// caller's, as in piecesOf.
QString ParentDailyReportTextRenderer::moneyLine(const AppLocalizations& l10n, QStringView languageCode,
                                                 const ParentDailyReport& report) {
  if (!report.facts.finance) return {};
  const ParentReportFinanceSnapshot& finance = *report.facts.finance;
  const QString amount =
      CurrencyFormatter::formatWhole(ParentReportTemplateTokens::dueNowAmount(finance), finance.currency, languageCode);
  // cycleIndex changes only the wording. The amount comes from dueNowAmount in both cases.
  return (finance.cycleIndex ? l10n.pick(u"القادم (الدورة التالية): ", u"Upcoming (next cycle): ")
                             : l10n.pick(u"المستحق الآن: ", u"Due now: ")) +
         amount;
}

QString ParentDailyReportTextRenderer::render(const AppLocalizations& localizations, QStringView languageCode,
                                              const ParentDailyReport& report) {
  using namespace daily_text_detail;
  // Any preference other than compact gets the full form.
  return report.presentation.layoutPreference == ParentReportLayoutPreference::compact
             ? compactMessage(localizations, languageCode, report)
             : fullMessage(localizations, languageCode, report);
}

}  // namespace quorvi
