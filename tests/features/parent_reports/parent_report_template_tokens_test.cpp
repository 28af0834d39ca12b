/*
 * Builds token maps from sample parent reports and compares the text stored under given keys with
 * literal expected strings. A test takes a daily or weekly report from the fixtures, changes a few
 * facts or presentation settings on its own copy, passes it to ParentReportTemplateTokens::build
 * and reads the results by key. The daily and weekly/monthly tests go through a helper that builds
 * the same report in English and Arabic; the others build in English only. An expected QString()
 * means the token must come out blank, which is how hidden, missing and inapplicable data is
 * checked throughout.
 */
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"

#include "core/utils/app_date_formatter.h"
#include "parent_report_delivery_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace template_tokens_test {

using namespace delivery_fixtures;
using S = ParentReportSection;

// The list comparison is sensitive to order and length, so adding, removing or moving a key fails
// here. The other tests look values up by key and would not notice a change of order.
TEST(ParentReportTemplateTokensTest, HoldsTheTwentySevenKeysInOrder) {
  const ParentReportTokenMap tokens = ParentReportTemplateTokens::build(english(), u"en", dailyReport());
  QStringList keys;
  for (const auto& [key, value] : tokens.entries()) keys << key;
  EXPECT_EQ(keys, QStringList({u"app_name"_s, u"teacher_name"_s, u"center_name"_s, u"subject_name"_s,
                               u"student_name"_s, u"group_name"_s, u"report_date"_s, u"date"_s, u"period_start"_s,
                               u"period_end"_s, u"attendance_label"_s, u"homework_label"_s, u"recitation_label"_s,
                               u"recitation_score"_s, u"recitation_max_score"_s, u"performance_label"_s,
                               u"exams_label"_s, u"notes_label"_s, u"custom_fields_label"_s, u"teacher_note"_s,
                               u"parent_note"_s, u"signature_name"_s, u"monthly_due"_s, u"arrears_amount"_s,
                               u"next_session_label"_s, u"attendance_rate"_s, u"sessions_count"_s}));
}

// One key with its wording in both languages. A case list may name only the keys a test cares
// about; keys left out are not checked.
struct TokenCase {
  const char* key;
  QString english;
  QString arabic;
};

// Builds the report once per language, with the first argument and the language code kept as a
// matching pair. EXPECT_EQ does not stop the loop, so one run reports every mismatch; the streamed
// key and language tell the rows apart, since all failures point to the same two lines.
void expectTokens(const ParentDailyReport& report, const std::vector<TokenCase>& cases) {
  const ParentReportTokenMap en = ParentReportTemplateTokens::build(english(), u"en", report);
  const ParentReportTokenMap ar = ParentReportTemplateTokens::build(arabic(), u"ar", report);
  for (const TokenCase& c : cases) {
    EXPECT_EQ(en.value(QString::fromUtf8(c.key)), c.english) << c.key << " (en)";
    EXPECT_EQ(ar.value(QString::fromUtf8(c.key)), c.arabic) << c.key << " (ar)";
  }
}

// A daily report covers a single day, so date, period_start and period_end all equal report_date.
// Arabic switches the digits but keeps the point and slash, as in ١٧.٥/٢٠, and stored text such as
// names and notes is left untranslated. The next session's expected text is put together with the
// same date and time formatters, so that row checks the joining of date, space and time rather
// than their format. The rate and session count stay blank here because they belong to period
// reports.
TEST(ParentReportTemplateTokensTest, DailyReportInBothLanguages) {
  expectTokens(dailyReport(),
               {
                   {"app_name", u"Quorvi"_s, u"Quorvi"_s},
                   {"teacher_name", u"Mr. Samir Adel"_s, u"Mr. Samir Adel"_s},
                   {"signature_name", u"Mr. Samir Adel"_s, u"Mr. Samir Adel"_s},
                   {"center_name", u"Nile Center"_s, u"Nile Center"_s},
                   {"subject_name", u"Math"_s, u"Math"_s},
                   // The student's name exactly as stored; the group's trimmed.
                   {"student_name", u" Omar Hassan "_s, u" Omar Hassan "_s},
                   {"group_name", u"Dawn Group"_s, u"Dawn Group"_s},
                   {"report_date", u"Mar 4, 2026"_s, u"٤ مارس ٢٠٢٦"_s},
                   {"date", u"Mar 4, 2026"_s, u"٤ مارس ٢٠٢٦"_s},
                   {"period_start", u"Mar 4, 2026"_s, u"٤ مارس ٢٠٢٦"_s},
                   {"period_end", u"Mar 4, 2026"_s, u"٤ مارس ٢٠٢٦"_s},
                   {"attendance_label", u"Present on time"_s, u"حاضر في الموعد"_s},
                   {"homework_label", u"Homework fully completed"_s, u"تم حل الواجب بالكامل"_s},
                   // 8 of 10 is a ratio of 0.8.
                   {"recitation_label", u"Excellent"_s, u"ممتاز"_s},
                   {"recitation_score", u"8"_s, u"٨"_s},
                   {"recitation_max_score", u"10"_s, u"١٠"_s},
                   {"performance_label", u"Excellent"_s, u"ممتاز"_s},
                   {"exams_label", u"Quiz 1: 17.5/20"_s, u"Quiz 1: ١٧.٥/٢٠"_s},
                   {"notes_label", QString(), QString()},
                   {"custom_fields_label", u"Behaviour: Calm"_s, u"Behaviour: Calm"_s},
                   {"teacher_note", u"Keep it up"_s, u"Keep it up"_s},
                   {"parent_note", u"Please revise lesson 2"_s, u"Please revise lesson 2"_s},
                   // What is still open (300 of 500), and a zero arrears amount written out.
                   {"monthly_due", u"300 EGP"_s, u"٣٠٠ ج.م"_s},
                   {"arrears_amount", u"0 EGP"_s, u"٠ ج.م"_s},
                   {"next_session_label",
                    ParentReportTemplateTokens::mediumDate(u"en", at(2026, 3, 6)) + u' ' +
                        AppDateFormatter::time(u"en", at(2026, 3, 6, 17, 30)),
                    ParentReportTemplateTokens::mediumDate(u"ar", at(2026, 3, 6)) + u' ' +
                        AppDateFormatter::time(u"ar", at(2026, 3, 6, 17, 30))},
                   {"attendance_rate", QString(), QString()},
                   {"sessions_count", QString(), QString()},
               });
}

// In a weekly report the date token is the last day of the period, and report_date gives the range
// with the year written once. The rate counts late as attended: (3 present + 1 late) / (3 + 1 + 1
// absent) = 80%. The session count of 7 is a separate figure, not that divisor of 5.
TEST(ParentReportTemplateTokensTest, WeeklyAndMonthlyReportsInBothLanguages) {
  ParentDailyReport weekly = weeklyReport();
  expectTokens(weekly, {
                           {"report_date", u"Mar 2 – Mar 8, 2026"_s, u"٢ مارس – ٨ مارس ٢٠٢٦"_s},
                           {"date", u"Mar 8, 2026"_s, u"٨ مارس ٢٠٢٦"_s},
                           {"period_start", u"Mar 2, 2026"_s, u"٢ مارس ٢٠٢٦"_s},
                           {"period_end", u"Mar 8, 2026"_s, u"٨ مارس ٢٠٢٦"_s},
                           {"attendance_label", u"Present: 3\nLate: 1\nAbsent: 1"_s,
                            u"حاضر: ٣\nمتأخر: ١\nغائب: ١"_s},
                           {"attendance_rate", u"80%"_s, u"٨٠%"_s},
                           {"sessions_count", u"7"_s, u"٧"_s},
                           {"homework_label", u"Done: 3 of 4"_s, u"تم: ٣ من ٤"_s},
                           {"recitation_label", u"Excellent"_s, u"ممتاز"_s},
                           {"recitation_score", QString(), QString()},
                           {"performance_label", u"Excellent"_s, u"ممتاز"_s},
                           // Not taken is worded in Arabic in both languages.
                           {"exams_label", u"Quiz 2: 8.0/10\nOral: لم يؤدِ الامتحان"_s,
                            u"Quiz 2: ٨.٠/١٠\nOral: لم يؤدِ الامتحان"_s},
                           {"notes_label", u"Mar 5, 2026: Good week"_s, u"٥ مارس ٢٠٢٦: Good week"_s},
                           // Counts stay in Western digits.
                           {"custom_fields_label", u"Behaviour: ممتاز (3)، جيد (1)\nRemark: Focused"_s,
                            u"Behaviour: ممتاز (3)، جيد (1)\nRemark: Focused"_s},
                       });

  ParentDailyReport monthly = weeklyReport();
  // The period type selects the month wording. The end date stays at Mar 8 from the weekly
  // fixture, yet the label is the whole month's name.
  monthly.facts.periodAggregate->type = ParentReportPeriodType::thisMonth;
  monthly.facts.periodAggregate->from = at(2026, 3, 1);
  expectTokens(monthly, {{"report_date", u"March 2026"_s, u"مارس ٢٠٢٦"_s}});

  // Only excused absences: no rate.
  ParentDailyReport excusedOnly = weeklyReport();
  // With all three counts at zero the rate's divisor is 0, so the token must be blank rather than
  // 0%.
  excusedOnly.facts.periodAggregate->presentCount = 0;
  excusedOnly.facts.periodAggregate->lateCount = 0;
  excusedOnly.facts.periodAggregate->absentCount = 0;
  expectTokens(excusedOnly, {{"attendance_rate", QString(), QString()}});
}

TEST(ParentReportTemplateTokensTest, RatingWordsAndTheirFallbacks) {
  struct Case {
    const char* name;
    std::optional<int> performance;
    std::optional<int> recitation;
    std::optional<int> recitationMax;
    QString performanceLabel;
    QString recitationLabel;
    QString recitationMaxToken;
  };
  const std::vector<Case> cases = {
      {"rating 3, no recitation", 3, std::nullopt, std::nullopt, u"Average"_s, u"Average"_s, QString()},
      {"rating 2, no recitation", 2, std::nullopt, std::nullopt, u"Weak"_s, u"Weak"_s, QString()},
      {"nothing", std::nullopt, std::nullopt, std::nullopt, u"Not recorded"_s, u"Not recited yet"_s, QString()},
      // A score without a rating is worded by its ratio, never "not recited".
      {"score 9 of 10, no rating", std::nullopt, 9, 10, u"Not recorded"_s, u"Excellent"_s, u"10"_s},
      {"score 6 of 10, rating 5", 5, 6, 10, u"Excellent"_s, u"Average"_s, u"10"_s},
      {"score 4 of 10", std::nullopt, 4, 10, u"Not recorded"_s, u"Weak"_s, u"10"_s},
      // No stored maximum: the score stands for it.
      {"score 7, no maximum", std::nullopt, 7, std::nullopt, u"Not recorded"_s, u"Excellent"_s, u"7"_s},
  };
  for (const Case& c : cases) {
    // A fresh report per row keeps values from leaking between cases. All three fields are
    // assigned, so a nullopt also clears what the fixture had filled in.
    ParentDailyReport r = dailyReport();
    r.facts.performanceScore = c.performance;
    r.facts.recitationScore = c.recitation;
    r.facts.recitationMaxScore = c.recitationMax;
    const ParentReportTokenMap tokens = ParentReportTemplateTokens::build(english(), u"en", r);
    EXPECT_EQ(tokens.value(u"performance_label"), c.performanceLabel) << c.name;
    EXPECT_EQ(tokens.value(u"recitation_label"), c.recitationLabel) << c.name;
    EXPECT_EQ(tokens.value(u"recitation_max_score"), c.recitationMaxToken) << c.name;
  }
}

// Override text is trimmed before use. The flag alone decides that the override applies: a blank
// label empties the token instead of bringing back the computed wording.
TEST(ParentReportTemplateTokensTest, OverridesOfADailyReport) {
  ParentDailyReport r = dailyReport();
  r.presentation.overrideHomeworkLabel = true;
  r.presentation.homeworkLabel = u"  Half done "_s;
  r.presentation.overrideRecitationLabel = true;
  r.presentation.recitationLabel = u"   "_s;
  r.presentation.overridePerformanceLabel = true;
  ParentReportTokenMap tokens = ParentReportTemplateTokens::build(english(), u"en", r);
  EXPECT_EQ(tokens.value(u"homework_label"), u"Half done"_s);
  EXPECT_EQ(tokens.value(u"recitation_label"), QString());  // a blank override
  EXPECT_EQ(tokens.value(u"performance_label"), u"Not recorded"_s);  // an override without a label
  // Period reports ignore the overrides.
  ParentDailyReport weekly = weeklyReport();
  // Copies the same overrides onto a weekly report, whose homework text must still come from its
  // own counts.
  weekly.presentation = r.presentation;
  tokens = ParentReportTemplateTokens::build(english(), u"en", weekly);
  EXPECT_EQ(tokens.value(u"homework_label"), u"Done: 3 of 4"_s);
}

// The last finance value, the cycle number, decides how the due amount is read. Without it the
// paid part is subtracted, 1500 - 400 = 1100; with cycle 3 the 250 is shown as it stands, and
// taking off the 50 paid would wrongly give 200.
TEST(ParentReportTemplateTokensTest, MoneyShowsWhatIsOpenOrTheCurrentCycle) {
  struct Case {
    const char* name;
    ParentReportFinanceSnapshot finance;
    QString due;
    QString arrears;
  };
  const std::vector<Case> cases = {
      // Monthly dues of 1,500 with 400 paid: 1,100 are owed now.
      {"monthly", {u"EGP"_s, 1500, 400, 1100, 700, u"group:g1"_s, std::nullopt}, u"1,100 EGP"_s, u"700 EGP"_s},
      // A cycle's dueAmount is already its outstanding amount.
      {"session cycle", {u"EGP"_s, 250, 50, 900, 650, u"group:g1"_s, 3}, u"250 EGP"_s, u"650 EGP"_s},
  };
  for (const Case& c : cases) {
    ParentDailyReport r = dailyReport();
    r.facts.finance = c.finance;
    const ParentReportTokenMap tokens = ParentReportTemplateTokens::build(english(), u"en", r);
    EXPECT_EQ(tokens.value(u"monthly_due"), c.due) << c.name;
    EXPECT_EQ(tokens.value(u"arrears_amount"), c.arrears) << c.name;
  }
}

TEST(ParentReportTemplateTokensTest, BlankingRules) {
  // Field settings blank their tokens, whatever the presentation shows.
  ParentDailyReport hidden = dailyReport();
  hidden.facts.hiddenSections = {S::attendance, S::recitation, S::teacherNote};
  ParentReportTokenMap tokens = ParentReportTemplateTokens::build(english(), u"en", hidden);
  // Hiding one section can blank several tokens: recitation covers label, score and maximum, and
  // teacherNote also covers notes_label.
  for (const char16_t* key : {u"attendance_label", u"recitation_label", u"recitation_score", u"recitation_max_score",
                              u"teacher_note", u"notes_label"}) {
    EXPECT_EQ(tokens.value(key), QString()) << QString::fromUtf16(key).toStdString();
  }
  // Homework was not hidden, so its text shows that the blanking is limited to the listed
  // sections.
  EXPECT_EQ(tokens.value(u"homework_label"), u"Homework fully completed"_s);

  // The presentation's choice blanks only money, next lesson and parent note.
  ParentDailyReport chosen = dailyReport();
  // Only homework is left visible, yet attendance and the teacher note below keep their text,
  // unlike under hiddenSections.
  chosen.presentation.visibleSections = {S::homework};
  tokens = ParentReportTemplateTokens::build(english(), u"en", chosen);
  EXPECT_EQ(tokens.value(u"monthly_due"), QString());
  EXPECT_EQ(tokens.value(u"arrears_amount"), QString());
  EXPECT_EQ(tokens.value(u"next_session_label"), QString());
  EXPECT_EQ(tokens.value(u"parent_note"), QString());
  EXPECT_EQ(tokens.value(u"attendance_label"), u"Present on time"_s);
  EXPECT_EQ(tokens.value(u"teacher_note"), u"Keep it up"_s);
}

TEST(ParentReportTemplateTokensTest, WithoutConfigurationOrBranding) {
  ParentDailyReport r = dailyReport();
  // Teacher, center and subject come from the resolved configuration and go blank without it,
  // while the app name is still shown.
  r.resolvedConfig.reset();
  ParentReportTokenMap tokens = ParentReportTemplateTokens::build(english(), u"en", r);
  EXPECT_EQ(tokens.value(u"app_name"), u"Quorvi"_s);
  for (const char16_t* key : {u"teacher_name", u"signature_name", u"center_name", u"subject_name"}) {
    EXPECT_EQ(tokens.value(key), QString());
  }
  // Start again from the fixture, because the configuration was reset above and the next line
  // dereferences it.
  r = dailyReport();
  r.resolvedConfig->showQuorviBranding = false;
  // Only the context type changes, so a private lesson must blank the group name even though the
  // report still carries one.
  r.facts.context.type = ParentReportContextType::privateLesson;
  tokens = ParentReportTemplateTokens::build(english(), u"en", r);
  EXPECT_EQ(tokens.value(u"app_name"), QString());
  EXPECT_EQ(tokens.value(u"group_name"), QString());
}

}  // namespace template_tokens_test
}  // namespace quorvi
