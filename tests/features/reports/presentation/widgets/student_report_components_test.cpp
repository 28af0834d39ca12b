// The student report kit and the finance overview card, offscreen.
#include "features/reports/presentation/widgets/student_general/student_financial_summary_card.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"

#include "core/widgets/cards/styled_text.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/finance/presentation/widgets/common/payment_status_badge.h"

#include "../../../../core/widgets/motion/ui_kit_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Gathers the text of the StyledText descendants named objectName, in the order findChildren
// yields them, so comparing the result with a list checks the wording and the order of the figures
// together.
QStringList kitTexts(QWidget* root, const QString& objectName) {
  QStringList out;
  for (StyledText* t : root->findChildren<StyledText*>(objectName)) out << t->text();
  return out;
}

class StudentReportComponentsTest : public uikit::UiKitTest {};

TEST_F(StudentReportComponentsTest, RingClampsAndHeadersLinkOnlyWithBoth) {
  uikit::useTheme(true, false);
  struct Case {
    double value;
    double shown;
    QString text;
  };
  // A value outside 0 to 100 is pulled to the nearer bound, so 130 reads 100%. Inside the range
  // value() keeps its fraction: 42.4 stays 42.4 while the text rounds to 42%.
  for (const Case& c : {Case{130, 100, u"100%"_s}, Case{-5, 0, u"0%"_s}, Case{42.4, 42.4, u"42%"_s}}) {
    auto* ring = place(new StudentReportRing(c.value, u"Attendance"_s, Qt::green, Qt::lightGray, 96));
    EXPECT_EQ(ring->value(), c.shown);
    EXPECT_EQ(ring->percentText(), c.text);
  }
  // Here the callback is empty, and in the next case the label is. Either gap alone removes the
  // action.
  EXPECT_FALSE(place(new StudentReportPreviewHeader(u"Lessons"_s, u"View all"_s, {}))->hasAction());
  EXPECT_FALSE(place(new StudentReportPreviewHeader(u"Lessons"_s, {}, [] {}))->hasAction());
  int taps = 0;
  auto* header = place(new StudentReportPreviewHeader(u"Lessons"_s, u"View all"_s, [&] { ++taps; }));
  EXPECT_TRUE(header->hasAction());
  // An empty list builds no miniStat child, and an empty subtitle below builds no rowSubtitle
  // label, so neither leaves a blank widget behind.
  EXPECT_TRUE(place(new StudentReportMiniStats({}))->findChildren<QWidget*>(u"miniStat"_s).isEmpty());
  auto* row = place(new StudentReportItemRow(u"Mona"_s, QString(), nullptr));
  EXPECT_TRUE(row->findChildren<StyledText*>(u"rowSubtitle"_s).isEmpty());
}

TEST_F(StudentReportComponentsTest, FinanceOverviewFigures) {
  // With nothing due there is no ratio to form, so the result is 0 even though 500 was paid.
  EXPECT_EQ(StudentFinancialSummaryCard::paidPercent(500, 0), 0);
  EXPECT_EQ(StudentFinancialSummaryCard::barFill(500, 0), 0);
  // Overpayment is capped: 1500 of 1000 would be 150, yet the percent stops at 100 and the bar,
  // which runs from 0 to 1, stops at 1.
  EXPECT_EQ(StudentFinancialSummaryCard::paidPercent(1500, 1000), 100);
  EXPECT_EQ(StudentFinancialSummaryCard::barFill(1500, 1000), 1);
  EXPECT_EQ(StudentFinancialSummaryCard::paidPercent(250, 1000), 25);

  uikit::useTheme(true, false);
  using Figures = StudentFinancialSummaryCard::Figures;
  auto* overdue = place(new StudentFinancialSummaryCard(
      Figures{.hasData = true, .totalPaid = 1500, .totalDue = 1000, .remaining = -500, .currency = u"USD"_s,
              .status = PaymentStatus::overdue},
      [] {}));
  // The arrangement of the figures follows the width, so the size is set and the layout settled
  // before figuresInOneRow is read.
  overdue->resize(520, 220);
  settle();
  EXPECT_TRUE(overdue->figuresInOneRow());
  EXPECT_EQ(kitTexts(overdue, u"figureValue"_s), (QStringList{u"1,500"_s, u"1,000"_s, u"-500"_s, u"100%"_s}));
  // Four values but three currencies, because the percentage carries none.
  EXPECT_EQ(kitTexts(overdue, u"figureCurrency"_s), (QStringList{u"USD"_s, u"USD"_s, u"USD"_s}));
  EXPECT_EQ(kitTexts(overdue, u"paidLine"_s), QStringList{u"Paid 1,500 of 1,000 USD"_s});
  const auto values = overdue->findChildren<StyledText*>(u"figureValue"_s);
  // Index 2 is the remaining amount, the third figure in the list above.
  EXPECT_EQ(values[2]->currentColor(), AppTheme::current().scheme.error);
  EXPECT_NE(values[0]->currentColor(), AppTheme::current().scheme.error);
  EXPECT_EQ(overdue->findChildren<PaymentStatusBadge*>().size(), 1);
  testing::renderToPng(*overdue, testing::screenshotPath(u"student_finance_card_en.png"_s));

  uikit::useTheme(false, true);
  auto* narrow = place(new StudentFinancialSummaryCard(
      Figures{.hasData = true, .totalPaid = 300, .totalDue = 1200, .remaining = 900, .currency = u"EGP"_s}, [] {}));
  narrow->setFixedWidth(260);
  settle();
  EXPECT_FALSE(narrow->figuresInOneRow());
  EXPECT_TRUE(narrow->findChildren<PaymentStatusBadge*>().isEmpty());
  // With 900 still to pay and no status, the remaining amount keeps a colour other than the error
  // one used on the overdue card.
  EXPECT_NE(narrow->findChildren<StyledText*>(u"figureValue"_s)[2]->currentColor(), AppTheme::current().scheme.error);
  testing::renderToPng(*narrow, testing::screenshotPath(u"student_finance_card_ar_narrow.png"_s));

  // Default Figures must give the no-data notice, in Arabic because the last useTheme call is
  // still in force, and the link to the details stays.
  auto* empty = place(new StudentFinancialSummaryCard(Figures{}, [] {}));
  EXPECT_EQ(kitTexts(empty, u"noFinanceData"_s), QStringList{u"بيانات غير متوفرة"_s});
  EXPECT_NE(empty->findChild<QWidget*>(u"viewAllLink"_s), nullptr);
}

}  // namespace
}  // namespace quorvi
