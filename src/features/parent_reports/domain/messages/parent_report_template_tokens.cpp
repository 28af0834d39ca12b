/*
 * Turns one report into a map of display texts for the message templates. Whether the facts hold a
 * period aggregate decides nearly every branch: with one, texts come from its counts and averages,
 * otherwise from the single lesson's facts. The small helpers format dates, numbers, rating words
 * and exam lines, and build calls them while filling the map. It sets every key first and blanks
 * hidden sections last, so the blanking has to stay after the filling.
 */
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"

#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "l10n/app_localizations.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorvi {

namespace template_tokens_detail {

// Absent and whitespace-only text both come back empty, so callers need a single isEmpty test.
QString trimmedOrEmpty(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

QString number(qint64 value, QStringView languageCode) {
  return ArabicNumerals::localize(QString::number(value), languageCode);
}

bool contains(const std::vector<ParentReportSection>& sections, ParentReportSection section) {
  return std::ranges::find(sections, section) != sections.end();
}

// A score in its shortest decimal form, always with a fractional part.
QString examScoreText(double score) {
  // A whole score goes through qint64 so that 8 prints as "8.0", while 7.25 falls through and
  // prints as "7.25". The 1e15 bound keeps the cast within range, and isfinite keeps infinities
  // and NaN away from it.
  if (std::isfinite(score) && score == std::floor(score) && std::abs(score) < 1e15) {
    return QString::number(qint64(score)) + QStringLiteral(".0");
  }
  return QString::number(score, 'g', QLocale::FloatingPointShortest);
}

// Writes one line per entry in the order given, such as "Quiz: 8.5/10" for a score of 8.5 out of
// 10 in English. No entries give an empty text.
QString examLines(QStringView languageCode, const std::vector<PeriodExamEntry>& entries) {
  QStringList lines;
  for (const PeriodExamEntry& entry : entries) {
    // A missing score reads as not taken: there is nothing else to write.
    if (entry.notTaken || !entry.score) {
      // This wording is Arabic in both languages.
      lines << entry.examName + QStringLiteral(": لم يؤدِ الامتحان");
    } else {
      lines << entry.examName + QStringLiteral(": ") +
                   ArabicNumerals::localize(examScoreText(*entry.score), languageCode) +
                   QStringLiteral("/") + number(entry.maxScore, languageCode);
    }
  }
  return lines.join(u'\n');
}

// Lists the options in the order of optionCounts, for example "A (3)، B (1)" for three answers A
// and one B.
QString optionCountsText(const PeriodCustomFieldSummary& summary) {
  QStringList parts;
  for (const auto& [option, count] : summary.optionCounts) {
    parts << option + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")");
  }
  return parts.join(QStringLiteral("، "));
}

// llround sends halves away from zero whatever the current rounding mode, so 62.5 becomes 63.
qint64 roundHalfAwayFromZero(double value) { return qint64(std::llround(value)); }

struct TokenSection {
  const char16_t* token;
  ParentReportSection section;
};

// Pairs a token with the section whose hiding by the field settings blanks it; several tokens may
// share one section. The names must match the keys build sets, character for character:
// ParentReportTokenMap::set appends a key it does not know, so a misspelt row would add an entry
// and leave the real text showing.
constexpr TokenSection kTokenSections[] = {
    {u"attendance_label", ParentReportSection::attendance},
    {u"attendance_rate", ParentReportSection::attendance},
    {u"homework_label", ParentReportSection::homework},
    {u"recitation_label", ParentReportSection::recitation},
    {u"recitation_score", ParentReportSection::recitation},
    {u"recitation_max_score", ParentReportSection::recitation},
    {u"performance_label", ParentReportSection::performance},
    {u"exams_label", ParentReportSection::exams},
    {u"notes_label", ParentReportSection::teacherNote},
    {u"teacher_note", ParentReportSection::teacherNote},
};

}  // namespace template_tokens_detail

QString ParentReportTemplateTokens::mediumDate(QStringView languageCode, const QDateTime& value) {
  return AppDateFormatter::mediumDate(languageCode, value);
}

QString ParentReportTemplateTokens::dateAndTime(QStringView languageCode, const QDateTime& value) {
  return AppDateFormatter::mediumDate(languageCode, value) + u' ' + AppDateFormatter::time(languageCode, value);
}

QString ParentReportTemplateTokens::periodLabel(QStringView languageCode,
                                                const ParentReportPeriodAggregate& aggregate) {
  // A month is named from its start alone and aggregate.to is not read. Other types show both
  // ends, the start in the short month-day form and the end as a medium date.
  if (aggregate.type == ParentReportPeriodType::thisMonth) {
    return AppDateFormatter::monthYear(languageCode, aggregate.from);
  }
  return AppDateFormatter::shortMonthDay(languageCode, aggregate.from) + QStringLiteral(" – ") +
         AppDateFormatter::mediumDate(languageCode, aggregate.to);
}

QString ParentReportTemplateTokens::teacherDisplayName(const ParentDailyReport& report) {
  using namespace template_tokens_detail;
  // The identity lives inside the configuration, so this test must come before the dereference
  // below.
  if (!report.resolvedConfig) return {};
  const ParentReportTeacherIdentity& identity = report.resolvedConfig->identity;
  // Collecting only the non-blank parts before joining avoids a stray space when the prefix or the
  // name is missing.
  QStringList parts;
  if (const QString prefix = trimmedOrEmpty(identity.prefix); !prefix.isEmpty()) parts << prefix;
  if (const QString name = identity.name.trimmed(); !name.isEmpty()) parts << name;
  return parts.join(u' ');
}

qint64 ParentReportTemplateTokens::dueNowAmount(const ParentReportFinanceSnapshot& finance) {
  // A set cycleIndex marks the session-cycle source, whose open amount is in dueAmount; otherwise
  // remainingAmount is used.
  return finance.cycleIndex ? finance.dueAmount : finance.remainingAmount;
}

std::optional<QString> ParentReportTemplateTokens::ratingWord(const AppLocalizations& l10n,
                                                              std::optional<int> score) {
  if (!score) return std::nullopt;
  // There is no range check: 5 and anything higher read as "Excellent", while 2, 1, 0 and negative
  // scores end up as "Weak".
  if (*score >= 4) return l10n.pick(u"ممتاز", u"Excellent");
  if (*score == 3) return l10n.pick(u"متوسط", u"Average");
  return l10n.pick(u"ضعيف", u"Weak");
}

std::optional<QString> ParentReportTemplateTokens::ratioWord(const AppLocalizations& l10n,
                                                             std::optional<double> ratio) {
  if (!ratio) return std::nullopt;
  // Both limits are inclusive: 8 of 10 gives 0.8 and "Excellent", 5 of 10 gives "Average" and 4 of
  // 10 "Weak". A ratio above 1 is also "Excellent".
  if (*ratio >= 0.8) return l10n.pick(u"ممتاز", u"Excellent");
  if (*ratio >= 0.5) return l10n.pick(u"متوسط", u"Average");
  return l10n.pick(u"ضعيف", u"Weak");
}

// Each key is set on every path, with an empty text where it does not apply, so a template never
// meets a missing key. A new token needs the same treatment in both the period and the daily
// branch.
ParentReportTokenMap ParentReportTemplateTokens::build(const AppLocalizations& l10n, QStringView languageCode,
                                                       const ParentDailyReport& report) {
  using namespace template_tokens_detail;
  const CanonicalFacts& facts = report.facts;
  const PresentationOverrides& presentation = report.presentation;
  const std::optional<ResolvedParentReportConfig>& config = report.resolvedConfig;
  // Null means a daily report. The pointer refers into the report's own facts, so it is valid for
  // the whole call.
  const ParentReportPeriodAggregate* aggregate = facts.periodAggregate ? &*facts.periodAggregate : nullptr;
  const QString notRecited = l10n.pick(u"لم يتم التسميع", u"Not recited yet");
  const QString notRecorded = l10n.pick(u"غير مسجل", u"Not recorded");
  const QString homeworkNotEvaluated = l10n.pick(u"لم يتم تقييم الواجب", u"Homework not evaluated yet");

  ParentReportTokenMap tokens;
  // Without a configuration the brand name is shown; only a configuration that turns branding off
  // empties it.
  tokens.set(QStringLiteral("app_name"),
             !config || config->showQuorviBranding ? QStringLiteral("Quorvi") : QString());
  const QString teacherName = teacherDisplayName(report);
  tokens.set(QStringLiteral("teacher_name"), teacherName);
  tokens.set(QStringLiteral("center_name"), config ? trimmedOrEmpty(config->identity.centerName) : QString());
  tokens.set(QStringLiteral("subject_name"), config ? trimmedOrEmpty(config->identity.subject) : QString());
  tokens.set(QStringLiteral("student_name"), facts.student.name);
  // The context type decides, so a groupName stored with another type of context is not shown.
  tokens.set(QStringLiteral("group_name"), facts.context.type == ParentReportContextType::group
                                               ? trimmedOrEmpty(facts.context.groupName)
                                               : QString());
  const QString reportDay = mediumDate(languageCode, report.reportDate);
  // In a period report this token carries the whole period, while "date" keeps the report's own
  // day. In a daily report both hold the same day, as do the period's start and end.
  tokens.set(QStringLiteral("report_date"), aggregate ? periodLabel(languageCode, *aggregate) : reportDay);
  tokens.set(QStringLiteral("date"), reportDay);
  tokens.set(QStringLiteral("period_start"), aggregate ? mediumDate(languageCode, aggregate->from) : reportDay);
  tokens.set(QStringLiteral("period_end"), aggregate ? mediumDate(languageCode, aggregate->to) : reportDay);

  // Attendance.
  if (aggregate) {
    tokens.set(QStringLiteral("attendance_label"),
               l10n.pick(u"حاضر", u"Present") + QStringLiteral(": ") + number(aggregate->presentCount, languageCode) +
                   u'\n' + l10n.pick(u"متأخر", u"Late") + QStringLiteral(": ") +
                   number(aggregate->lateCount, languageCode) + u'\n' + l10n.pick(u"غائب", u"Absent") +
                   QStringLiteral(": ") + number(aggregate->absentCount, languageCode));
  } else {
    // The switch has no default: an attendance value without a case would leave the word, and so
    // the token, empty.
    QString word;
    switch (facts.attendance) {
      case ReportAttendance::attended: word = l10n.pick(u"حاضر في الموعد", u"Present on time"); break;
      case ReportAttendance::absent: word = l10n.pick(u"غائب", u"Absent"); break;
      case ReportAttendance::excused: word = l10n.pick(u"غياب بعذر", u"Excused absence"); break;
      case ReportAttendance::late: word = l10n.pick(u"متأخر", u"Late"); break;
      case ReportAttendance::notRecorded: word = l10n.pick(u"لم يتم التسجيل", u"Not recorded"); break;
    }
    tokens.set(QStringLiteral("attendance_label"), word);
  }

  // Homework.
  if (aggregate) {
    // The zero test makes a period with nothing evaluated say so instead of "Done: 0 of 0". With 3
    // done out of 5 evaluated, the English text is "Done: 3 of 5".
    tokens.set(QStringLiteral("homework_label"),
               aggregate->homeworkEvaluatedCount == 0
                   ? homeworkNotEvaluated
                   : l10n.pick(u"تم", u"Done") + QStringLiteral(": ") +
                         number(aggregate->homeworkDoneCount, languageCode) + u' ' + l10n.pick(u"من", u"of") + u' ' +
                         number(aggregate->homeworkEvaluatedCount, languageCode));
  } else if (presentation.overrideHomeworkLabel) {
    // The flag alone makes the override count, so a set flag with no label blanks the text on
    // purpose of the override and the stored homework fact is not consulted.
    tokens.set(QStringLiteral("homework_label"), trimmedOrEmpty(presentation.homeworkLabel));
  } else if (!facts.homeworkCompleted) {
    tokens.set(QStringLiteral("homework_label"), homeworkNotEvaluated);
  } else {
    tokens.set(QStringLiteral("homework_label"), *facts.homeworkCompleted
                                                     ? l10n.pick(u"تم حل الواجب بالكامل", u"Homework fully completed")
                                                     : l10n.pick(u"لم يتم حل الواجب", u"Homework not completed"));
  }

  // Recitation.
  if (aggregate) {
    // The aggregate is tested before the overrides here, and likewise for homework and
    // performance, so label overrides affect daily reports only.
    tokens.set(QStringLiteral("recitation_label"),
               ratioWord(l10n, aggregate->recitationAverageRatio).value_or(notRecited));
  } else if (presentation.overrideRecitationLabel) {
    // Unlike the homework override, a missing label falls back to the "not recited" wording; a
    // label of blanks alone still gives an empty text.
    tokens.set(QStringLiteral("recitation_label"),
               presentation.recitationLabel ? presentation.recitationLabel->trimmed() : notRecited);
  } else {
    // A scored recitation is worded by its own score over its maximum, so a
    // score never stands beside "not recited"; without one the lesson's
    // rating speaks for it.
    std::optional<QString> word;
    if (facts.recitationScore) {
      // Without a maximum the score is measured against itself, so 7 alone gives 7/7 and
      // "Excellent", whereas 7 of 10 gives 0.7 and "Average". A maximum of 0 would divide by zero,
      // so it is skipped and the lesson's rating is used instead.
      const int maximum = facts.recitationMaxScore.value_or(*facts.recitationScore);
      if (maximum > 0) word = ratioWord(l10n, double(*facts.recitationScore) / double(maximum));
    }
    if (!word) word = ratingWord(l10n, facts.performanceScore);
    tokens.set(QStringLiteral("recitation_label"), word.value_or(notRecited));
  }
  // Individual scores have no meaning across several lessons, so a period report leaves both
  // tokens empty.
  if (!aggregate && facts.recitationScore) {
    tokens.set(QStringLiteral("recitation_score"), number(*facts.recitationScore, languageCode));
    tokens.set(QStringLiteral("recitation_max_score"),
               number(facts.recitationMaxScore.value_or(*facts.recitationScore), languageCode));
  } else {
    tokens.set(QStringLiteral("recitation_score"), QString());
    tokens.set(QStringLiteral("recitation_max_score"), QString());
  }

  // Performance.
  if (aggregate) {
    tokens.set(QStringLiteral("performance_label"),
               ratingWord(l10n, aggregate->averagePerformanceScore).value_or(notRecorded));
  } else if (presentation.overridePerformanceLabel) {
    tokens.set(QStringLiteral("performance_label"),
               presentation.performanceLabel ? presentation.performanceLabel->trimmed() : notRecorded);
  } else {
    tokens.set(QStringLiteral("performance_label"), ratingWord(l10n, facts.performanceScore).value_or(notRecorded));
  }

  tokens.set(QStringLiteral("exams_label"),
             examLines(languageCode, aggregate ? aggregate->examEntries : facts.examEntries));
  // Filled for a period only, and only when both the note and its date are known, since the line
  // starts with the date. A daily report leaves it empty; its note travels in "teacher_note".
  tokens.set(QStringLiteral("notes_label"),
             aggregate && aggregate->mostRecentNote && aggregate->mostRecentNoteDate
                 ? mediumDate(languageCode, *aggregate->mostRecentNoteDate) + QStringLiteral(": ") +
                       *aggregate->mostRecentNote
                 : QString());

  QStringList customLines;
  if (aggregate) {
    for (const PeriodCustomFieldSummary& summary : aggregate->customFieldSummaries) {
      // A select field shows how often each option was chosen, any other field its latest value. A
      // field without a value still gets its "label: " line.
      customLines << summary.fieldLabel + QStringLiteral(": ") +
                         (summary.isSelect ? optionCountsText(summary) : summary.mostRecentValue.value_or(QString()));
    }
  } else {
    for (const ResolvedCustomFieldEntry& entry : facts.customFieldEntries) {
      customLines << entry.fieldLabel + QStringLiteral(": ") + entry.value;
    }
  }
  tokens.set(QStringLiteral("custom_fields_label"), customLines.join(u'\n'));
  tokens.set(QStringLiteral("teacher_note"), trimmedOrEmpty(presentation.teacherNote));
  tokens.set(QStringLiteral("parent_note"), trimmedOrEmpty(presentation.parentNote));
  tokens.set(QStringLiteral("signature_name"), teacherName);
  // The amounts are filled whenever finance facts exist; whether they may be shown is settled by
  // the blanking at the end.
  if (facts.finance) {
    tokens.set(QStringLiteral("monthly_due"),
               CurrencyFormatter::formatWhole(dueNowAmount(*facts.finance), facts.finance->currency, languageCode));
    tokens.set(QStringLiteral("arrears_amount"),
               CurrencyFormatter::formatWhole(facts.finance->arrearsAmount, facts.finance->currency, languageCode));
  } else {
    tokens.set(QStringLiteral("monthly_due"), QString());
    tokens.set(QStringLiteral("arrears_amount"), QString());
  }
  tokens.set(QStringLiteral("next_session_label"),
             facts.nextSession ? dateAndTime(languageCode, facts.nextSession->scheduledAt) : QString());
  QString rate;
  if (aggregate) {
    // Being late counts as attending. With 7 present, 1 late and 4 absent, 8 of 12 is 66.67 and
    // reads "67%". The 100.0 keeps the division in floating point, and a zero divisor leaves the
    // rate empty rather than dividing.
    const int attended = aggregate->presentCount + aggregate->lateCount;
    const int divisor = attended + aggregate->absentCount;
    if (divisor > 0) {
      rate = number(roundHalfAwayFromZero(100.0 * attended / divisor), languageCode) + u'%';
    }
  }
  tokens.set(QStringLiteral("attendance_rate"), rate);
  tokens.set(QStringLiteral("sessions_count"), aggregate ? number(aggregate->sessionsCount, languageCode) : QString());

  // Blanking: the field settings first, then the presentation's sections.
  for (const TokenSection& row : kTokenSections) {
    // Replaces texts already set above. These tokens follow the field settings only: a section
    // merely left out of the presentation does not blank them.
    if (report.isHiddenByFieldSettings(row.section)) tokens.set(QString::fromUtf16(row.token), QString());
  }
  // This list already lacks the sections hidden by the field settings, so finance, next session
  // and parent note are blanked both when hidden there and when the presentation leaves them out.
  const std::vector<ParentReportSection> visible = report.visibleSections();
  if (!contains(visible, ParentReportSection::finance)) {
    tokens.set(QStringLiteral("monthly_due"), QString());
    tokens.set(QStringLiteral("arrears_amount"), QString());
  }
  if (!contains(visible, ParentReportSection::nextSession)) tokens.set(QStringLiteral("next_session_label"), QString());
  if (!contains(visible, ParentReportSection::parentNote)) tokens.set(QStringLiteral("parent_note"), QString());
  return tokens;
}

}  // namespace quorvi
