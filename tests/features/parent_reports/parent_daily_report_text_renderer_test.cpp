/*
 * Renders fixture reports to WhatsApp-style plain text and compares it, whole or in part, with the
 * expected lines. Each case takes a fresh report from plainDaily or weeklyReport, changes a few
 * facts or presentation fields, and passes it with a localization and a language code to the
 * renderer. The single-report cases cover the full and compact layouts, label overrides, trimming
 * and Arabic digits. The later cases cover the combined message for a group and the helper that
 * words a recitation rating and score.
 */
#include "features/parent_reports/domain/messages/parent_daily_report_text_renderer.h"

#include "features/parent_reports/domain/messages/parent_report_group_text_renderer.h"
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"
#include "features/parent_reports/domain/messages/recitation_evaluation_text.h"
#include "parent_report_delivery_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace daily_text_renderer_test {

using namespace delivery_fixtures;
using S = ParentReportSection;

// Swaps in names without outer blanks, since the fixture's own are " Omar Hassan " and " Dawn
// Group ". The teacher's prefix, name and subject keep their blanks, so the expected lines still
// depend on the renderer trimming those.
ParentDailyReport plainDaily() {
  ParentDailyReport r = dailyReport();
  r.facts.student.name = u"Omar Hassan"_s;
  r.facts.context.groupName = u"Dawn Group"_s;
  return r;
}

// Formats expected times through the production token helper, so these tests check where a date
// and time stands in the message, not how it is spelled.
QString dateTimeEn(const QDateTime& value) { return ParentReportTemplateTokens::dateAndTime(u"en", value); }

TEST(ParentDailyReportTextRendererTest, FullMessage) {
  const ParentDailyReport r = plainDaily();
  // An empty entry becomes a blank line once joined with line breaks. The comparison is exact, so
  // it also proves what is absent: the fixture's exam and custom field get no line in this layout,
  // although exams is a visible section.
  const QStringList expected = {
      u"Quorvi Daily Report"_s,
      u"Mar 4, 2026"_s,
      u"Teacher: Mr. Samir Adel"_s,
      u"Subject: Math"_s,
      QString(),
      u"Student: Omar Hassan"_s,
      u"Group: Dawn Group"_s,
      QString(),
      u"Today's Session"_s,
      u"Attended"_s,
      dateTimeEn(at(2026, 3, 4, 17, 30)),
      QString(),
      u"Recitation"_s,
      u"Very good — 8/10"_s,
      QString(),
      u"Homework"_s,
      u"Completed"_s,
      QString(),
      u"Teacher's Note"_s,
      u"Keep it up"_s,
      QString(),
      u"Account"_s,
      // What is still open; no arrears line for 0.
      u"Due now: 300 EGP"_s,
      QString(),
      u"Next Session"_s,
      dateTimeEn(at(2026, 3, 6, 17, 30)),
      QString(),
      u"Please revise lesson 2"_s,
  };
  EXPECT_EQ(ParentDailyReportTextRenderer::render(english(), u"en", r), expected.join(u'\n'));
}

// Compact folds each section onto one line, joins student and date with a bullet, and drops the
// subject and group lines.
TEST(ParentDailyReportTextRendererTest, CompactMessageAndItsEmptyForm) {
  ParentDailyReport r = plainDaily();
  r.presentation.layoutPreference = ParentReportLayoutPreference::compact;
  // A cycle index turns the money line from the 300 still open into the 500 of the next cycle. The
  // arrears of 50 are set to show that they stay out of this form.
  r.facts.finance->cycleIndex = 2;
  r.facts.finance->arrearsAmount = 50;
  const QStringList expected = {
      u"Quorvi Daily Report"_s,
      u"Omar Hassan • Mar 4, 2026"_s,
      u"Teacher: Mr. Samir Adel"_s,
      u"Today's Session: Attended"_s,
      u"Recitation: Very good — 8/10"_s,
      u"Homework: Completed"_s,
      // A session cycle states its own outstanding amount; never an arrears line here.
      u"Upcoming (next cycle): 500 EGP"_s,
      u"Next Session: "_s + dateTimeEn(at(2026, 3, 6, 17, 30)),
      u"Keep it up"_s,
      u"Please revise lesson 2"_s,
  };
  EXPECT_EQ(ParentDailyReportTextRenderer::render(english(), u"en", r), expected.join(u'\n'));

  // With no visible sections only the title, the student and date line and the teacher line
  // remain. Both notes go as well, because they are sections; intro, outro and the custom footer
  // are not, so they still print, with the intro trimmed.
  r.presentation.visibleSections.clear();
  r.presentation.intro = u" Hello "_s;
  r.presentation.outro = u"Bye"_s;
  r.resolvedConfig->customFooter = u"Footer"_s;
  EXPECT_EQ(ParentDailyReportTextRenderer::render(english(), u"en", r),
            u"Quorvi Daily Report\nOmar Hassan • Mar 4, 2026\nTeacher: Mr. Samir Adel\nHello\nBye\nFooter"_s);
}

TEST(ParentDailyReportTextRendererTest, OverridesArrearsAndFinalDigits) {
  ParentDailyReport r = plainDaily();
  r.presentation.overrideRecitationLabel = true;
  r.presentation.overridePerformanceLabel = true;
  // Only the recitation label gets a value, a single blank; the performance label keeps its
  // initial one. With both overrides on, the stored rating 4 and score 8/10 must not show through.
  r.presentation.recitationLabel = u" "_s;
  r.facts.finance->arrearsAmount = 1200;
  QString full = ParentDailyReportTextRenderer::render(english(), u"en", r);
  // Both override labels blank: the heading over an empty line.
  EXPECT_TRUE(full.contains(u"\n\nRecitation\n\n\nHomework\n"_s)) << full.toStdString();
  // Arrears above zero add a second line below the amount due, with a thousands separator: 1200
  // becomes 1,200.
  EXPECT_TRUE(full.contains(u"Due now: 300 EGP\nOverdue: 1,200 EGP"_s)) << full.toStdString();
  r.presentation.layoutPreference = ParentReportLayoutPreference::compact;
  EXPECT_TRUE(ParentDailyReportTextRenderer::render(english(), u"en", r).contains(u"\nRecitation: \n"_s));

  // A period report still dates the message by its report day.
  ParentDailyReport weekly = weeklyReport();
  // The week runs from 2 to 8 March and its report date is the end of the period, hence Mar 8.
  EXPECT_TRUE(ParentDailyReportTextRenderer::render(english(), u"en", weekly).startsWith(u"Quorvi Daily Report\nMar 8, 2026\n"_s));

  // Arabic: every digit of the message is Eastern, names and notes included.
  ParentDailyReport arabicReport = plainDaily();
  // The 2 in the name and the 12 in the note are typed as Western digits, so converting only the
  // renderer's own numbers would not be enough.
  arabicReport.facts.student.name = u"عمر 2"_s;
  arabicReport.presentation.teacherNote = u"راجع صفحة 12"_s;
  const QString ar = ParentDailyReportTextRenderer::render(arabic(), u"ar", arabicReport);
  EXPECT_TRUE(ar.startsWith(u"تقرير Quorvi اليومي\n٤ مارس ٢٠٢٦\nالمدرس: Mr. Samir Adel\nالمادة: Math\n\nالطالب: عمر ٢\n"_s))
      << ar.toStdString();
  EXPECT_TRUE(ar.contains(u"\nراجع صفحة ١٢\n"_s));
  EXPECT_TRUE(ar.contains(u"\nجيد جدًا — ٨/١٠\n"_s));
  EXPECT_TRUE(ar.contains(u"\nالمستحق الآن: ٣٠٠ ج.م\n"_s));
  for (const QChar c : ar) EXPECT_FALSE(c >= u'0' && c <= u'9') << ar.toStdString();
}

// A line break left inside a name would split its line in two, so trimming has to remove line
// breaks as well as spaces.
TEST(ParentDailyReportTextRendererTest, NamesAreTrimmedWhereTheyJoinALine) {
  // Names as typed, with blanks and a line break around them.
  ParentDailyReport r = plainDaily();
  r.facts.student.name = u"  عمر علي \n"_s;
  r.facts.context.groupName = u"\n  مجموعة الفجر  "_s;
  const QString ar = ParentDailyReportTextRenderer::render(arabic(), u"ar", r);
  EXPECT_TRUE(ar.contains(u"\n\nالطالب: عمر علي\nالمجموعة: مجموعة الفجر\n"_s)) << ar.toStdString();

  // A name made only of blanks counts as no name: the group line is left out, label included.
  r.facts.context.groupName = u"   "_s;
  EXPECT_FALSE(ParentDailyReportTextRenderer::render(arabic(), u"ar", r).contains(u"المجموعة"_s));

  r.presentation.layoutPreference = ParentReportLayoutPreference::compact;
  EXPECT_TRUE(ParentDailyReportTextRenderer::render(arabic(), u"ar", r).contains(u"\nعمر علي • "_s));
}

TEST(ParentDailyReportTextRendererTest, GroupMessage) {
  ParentDailyReport first = plainDaily();
  ParentDailyReport second = plainDaily();
  second.facts.student.name = u"Laila"_s;
  // Summary and grades add no line of their own here, so Laila's block holds just exams and
  // account.
  second.presentation.visibleSections = {S::summary, S::exams, S::grades, S::finance};
  const QString next = dateTimeEn(at(2026, 3, 6, 17, 30));
  // The heading takes the group name passed to render, "Dawn", not the "Dawn Group" in the
  // reports. Shared facts stand once at the top, and the ruled line comes between students, not
  // after the last.
  const QStringList expected = {
      u"*Combined group report*"_s,
      u"Group: Dawn"_s,
      u"Date: Mar 4, 2026"_s,
      u"Teacher: Mr. Samir Adel"_s,
      u"Subject: Math"_s,
      QString(),
      u"*Student: Omar Hassan*"_s,
      u"*Attendance:*\nPresent on time"_s,
      u"*Homework:* Homework fully completed"_s,
      u"*Recitation:* Excellent"_s,
      u"*Exams:* Quiz 1: 17.5/20"_s,
      u"*Evaluation:* Excellent"_s,
      u"*Next Session:* "_s + next,
      u"*Teacher's Note:* Keep it up"_s,
      u"*Parent note:* Please revise lesson 2"_s,
      u"*Account:*\nMonthly dues: 300 EGP"_s,
      // A zero arrears amount is still a value.
      u"Arrears: 0 EGP"_s,
      QString(),
      u"━━━━━━━━━━━━━━"_s,
      u"*Student: Laila*"_s,
      u"*Exams:* Quiz 1: 17.5/20"_s,
      u"*Account:*\nMonthly dues: 300 EGP"_s,
      u"Arrears: 0 EGP"_s,
  };
  EXPECT_EQ(ParentReportGroupTextRenderer::render(u"Dawn"_s, english(), u"en", {first, second}),
            expected.join(u'\n'));
  // No reports give an empty text, not a lone heading.
  EXPECT_EQ(ParentReportGroupTextRenderer::render(u"Dawn"_s, english(), u"en", {}), QString());
}

// The three values are the rating, the maximum and the score, in that order. Rating 4 has a word,
// while 7 has none and prints as a number in the language's digits. A score of 6 without a maximum
// is its own maximum, 6/6; a maximum alone gives no text at all.
TEST(RecitationEvaluationTextTest, WordsAndScores) {
  EXPECT_EQ(RecitationEvaluationText::build(english(), u"en", 7, std::nullopt, std::nullopt), u"7"_s);
  EXPECT_EQ(RecitationEvaluationText::build(arabic(), u"ar", 7, std::nullopt, std::nullopt), u"٧"_s);
  EXPECT_EQ(RecitationEvaluationText::build(english(), u"en", 4, std::nullopt, std::nullopt), u"Very good"_s);
  EXPECT_EQ(RecitationEvaluationText::build(arabic(), u"ar", 4, std::nullopt, std::nullopt), u"جيد جدًا"_s);
  EXPECT_EQ(RecitationEvaluationText::build(english(), u"en", 3, 10, 8), u"Good — 8/10"_s);
  EXPECT_EQ(RecitationEvaluationText::build(english(), u"en", std::nullopt, std::nullopt, 6), u"6/6"_s);
  EXPECT_EQ(RecitationEvaluationText::build(english(), u"en", std::nullopt, 10, std::nullopt), std::nullopt);
}

}  // namespace daily_text_renderer_test
}  // namespace quorvi
