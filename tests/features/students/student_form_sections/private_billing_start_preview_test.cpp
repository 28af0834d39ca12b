/*
 * Covers how the billing start of a private student is chosen and explained. The preview turns a
 * start, a plan, a price and a currency into at most two lines of text, tested first as a plain
 * function with the language passed in and then through the widget. The editor turns a preset or a
 * picked date into a startChosen report, and goes on showing the start it was given until setStart
 * brings a new one.
 */
#include "features/students/presentation/widgets/form/private_billing_start_editor.h"

#include "student_form_sections_test_support.h"

#include <QComboBox>

namespace quorvi {
namespace {

using PrivateBillingStartPreviewTest = testing::StudentFormSectionsTest;
using PrivateBillingStartEditorTest = testing::StudentFormSectionsTest;

TEST_F(PrivateBillingStartPreviewTest, FirstMonthLinesInBothLanguages) {
  struct Case {
    const char* what;
    QDate start;
    QString plan;
    qint64 price;
    QStringList en;
    QStringList ar;
  };
  // A monthly plan's first month costs price × days left ÷ days in the month, counting the start
  // day, rounded to a whole amount. From 16 June 15 of 30 days are left, so 600 becomes 300; on 31
  // March 1 of 31 is left, so 100 becomes 3; from 20 December 12 of 31 make 3100 into 1200. A
  // start on the 1st pays the full price, and the line about the next month is dropped.
  const Case cases[] = {
      {"the 16th of a 30-day month", QDate(2026, 6, 16), QStringLiteral("monthly"), 600,
       {QStringLiteral("First month: 300 EGP"), QStringLiteral("From July: 600 EGP /month")},
       {QString::fromUtf8("أول شهر: 300 EGP"), QString::fromUtf8("من يوليو: 600 EGP شهريًا")}},
      {"the 31st of a 31-day month", QDate(2026, 3, 31), QStringLiteral("monthly"), 100,
       {QStringLiteral("First month: 3 EGP"), QStringLiteral("From April: 100 EGP /month")},
       {QString::fromUtf8("أول شهر: 3 EGP"), QString::fromUtf8("من أبريل: 100 EGP شهريًا")}},
      {"the first of a month", QDate(2026, 3, 1), QStringLiteral("monthly"), 500,
       {QStringLiteral("First month: 500 EGP")},
       {QString::fromUtf8("أول شهر: 500 EGP")}},
      // 1 × 15 ÷ 30 is a half: rounded up.
      {"a half", QDate(2026, 6, 16), QStringLiteral("monthly"), 1,
       {QStringLiteral("First month: 1 EGP"), QStringLiteral("From July: 1 EGP /month")},
       {QString::fromUtf8("أول شهر: 1 EGP"), QString::fromUtf8("من يوليو: 1 EGP شهريًا")}},
      {"December names January", QDate(2026, 12, 20), QStringLiteral("monthly"), 3100,
       {QStringLiteral("First month: 1200 EGP"), QStringLiteral("From January: 3100 EGP /month")},
       {QString::fromUtf8("أول شهر: 1200 EGP"), QString::fromUtf8("من يناير: 3100 EGP شهريًا")}},
      {"per lesson", QDate(2026, 3, 5), QStringLiteral("per_session"), 250,
       {QStringLiteral("Sessions will be counted starting Mar 5, 2026")},
       {QString::fromUtf8("سيتم احتساب الحصص من ٥ مارس ٢٠٢٦")}},
      {"a cycle plan", QDate(2026, 3, 5), QStringLiteral("specific_sessions"), 900, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrivateBillingStartPreview::Values values{c.start, c.plan, c.price, QStringLiteral("EGP")};
    // Whole lists are compared, so a surplus line fails too. The per-lesson plan names a date
    // instead of an amount, and the cycle plan has no lines at all. In Arabic that date uses
    // Arabic-Indic digits while the amounts keep Western ones.
    EXPECT_EQ(PrivateBillingStartPreview::lines(u"en", values), c.en);
    EXPECT_EQ(PrivateBillingStartPreview::lines(u"ar", values), c.ar);
  }
}

TEST_F(PrivateBillingStartPreviewTest, ShowsTheLinesOfTheCurrentLanguageAndFollowsNewValues) {
  PrivateBillingStartPreview preview({QDate(2026, 6, 16), QStringLiteral("monthly"), 600, QStringLiteral("USD")});
  EXPECT_EQ(preview.shownLines(),
            (QStringList{QStringLiteral("First month: 300 USD"), QStringLiteral("From July: 600 USD /month")}));
  // Moving the start to the 1st makes the first month a full one: the amount goes from 300 to 600
  // and the second line disappears.
  preview.setValues({QDate(2026, 6, 1), QStringLiteral("monthly"), 600, QStringLiteral("USD")});
  EXPECT_EQ(preview.shownLines(), QStringList{QStringLiteral("First month: 600 USD")});
  preview.setValues({QDate(2026, 6, 1), QStringLiteral("specific_sessions"), 600, QStringLiteral("USD")});
  EXPECT_TRUE(preview.shownLines().isEmpty());
}

TEST_F(PrivateBillingStartEditorTest, PresetShownForAStart) {
  const QDate today(2026, 3, 18);
  EXPECT_EQ(PrivateBillingStartEditor::presetFor(today, today), PrivateBillingStartPreset::today);
  EXPECT_EQ(PrivateBillingStartEditor::presetFor(QDate(2026, 3, 1), today), PrivateBillingStartPreset::monthStart);
  // The first day of a month counts as the month-start preset only for the current month; 1
  // February seen from March is custom.
  EXPECT_EQ(PrivateBillingStartEditor::presetFor(QDate(2026, 2, 1), today), PrivateBillingStartPreset::custom);
  // On the first of a month "Today" wins.
  EXPECT_EQ(PrivateBillingStartEditor::presetFor(QDate(2026, 3, 1), QDate(2026, 3, 1)),
            PrivateBillingStartPreset::today);
}

TEST_F(PrivateBillingStartEditorTest, ChoicesReportTheirDateAndAClosedPickerNothing) {
  testing::FixedClock clock(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
  struct PickerCall {
    QDate initial, first, last;
  };
  // Each opening of the picker is recorded with its range, so the test can also tell which presets
  // open it. While answer is empty the picker counts as closed without a date.
  std::vector<PickerCall> calls;
  std::optional<QDate> answer;
  PrivateBillingStartEditor editor(
      QDate(2026, 5, 2), clock.fn(),
      [&](QWidget*, const QDate& initial, const QDate& first, const QDate& last, auto done) {
        calls.push_back({initial, first, last});
        done(answer);
      });
  EXPECT_EQ(editor.presetBox()->currentIndex(), int(PrivateBillingStartPreset::custom));
  EXPECT_EQ(editor.startText(), QStringLiteral("May 2, 2026"));
  std::vector<QDate> reported;
  QObject::connect(&editor, &PrivateBillingStartEditor::startChosen, [&](const QDate& d) { reported.push_back(d); });

  // Today and month start are worked out from the clock, 18 March, and reported at once. Only the
  // custom preset goes through the picker.
  editor.presetBox()->activated(int(PrivateBillingStartPreset::today));
  editor.presetBox()->activated(int(PrivateBillingStartPreset::monthStart));
  editor.presetBox()->activated(int(PrivateBillingStartPreset::custom));  // closed: nothing
  answer = QDate(2025, 11, 9);
  editor.presetBox()->activated(int(PrivateBillingStartPreset::custom));
  EXPECT_EQ(reported, (std::vector<QDate>{QDate(2026, 3, 18), QDate(2026, 3, 1), QDate(2025, 11, 9)}));
  // A start after today opens the picker on today; the last date is next 1 January.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].initial, QDate(2026, 3, 18));
  EXPECT_EQ(calls[0].first, QDate(1900, 1, 1));
  EXPECT_EQ(calls[0].last, QDate(2027, 1, 1));
  // The screen's value is what shows.
  EXPECT_EQ(editor.presetBox()->currentIndex(), int(PrivateBillingStartPreset::custom));
  editor.setStart(QDate(2026, 3, 1));
  EXPECT_EQ(editor.presetBox()->currentIndex(), int(PrivateBillingStartPreset::monthStart));
}

}  // namespace
}  // namespace quorvi
