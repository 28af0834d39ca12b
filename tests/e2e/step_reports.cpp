// Month step 4: the reports of the month. The reports hub's performance
// report of December, its financial report (the month's money as the first
// weeks recorded it) and the daily tally of the first Monday, each exported
// to PDF and read back; then a student's report, reached from the financial
// report's top students, exported too. The reports only read: nothing of the
// account changes.
#include "month_steps.h"
#include "road.h"
#include "road_dialogs.h"
#include "road_pdf.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"

#include "core/widgets/cards/styled_text.h"
#include "features/reports/presentation/pages/reports_screen.h"
#include "features/reports/presentation/pages/student_general_report_screen.h"
#include "features/reports/presentation/widgets/common/report_day_navigator.h"
#include "features/reports/presentation/widgets/common/report_list_row.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"
#include "features/reports/presentation/widgets/common/report_page_header.h"
#include "features/reports/presentation/widgets/performance_report/performance_dashboard_view.h"
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"
#include "features/reports/presentation/widgets/reports_main/financial_report_tab.h"
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"
#include "features/reports/presentation/widgets/student_general/student_report_header_card.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <functional>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace reports_step {

// The whole number a shown text holds, whatever its digits ("٧٧٠ ج.م",
// "1,280"); none without digits.
std::optional<qint64> numberIn(const QString& shown) {
  QString digits;
  bool negative = false;
  for (const QChar c : roadPdfNormalized(shown)) {
    if (c >= u'0' && c <= u'9') digits += c;
    else if ((c == u'-' || c == u'\u2212') && digits.isEmpty()) negative = true;
  }
  if (digits.isEmpty()) return std::nullopt;
  return negative ? -digits.toLongLong() : digits.toLongLong();
}

// Whether the document's text shows the amount in the base currency; a
// right-to-left line may put the code first.
bool hasMoney(const QString& text, qint64 amount) {
  const QString n = QString::number(amount);
  return text.contains(n + QStringLiteral(" EGP")) || text.contains(QStringLiteral("EGP ") + n);
}

qint64 epochOf(QDate day, QTime time = QTime(0, 0)) {
  return QDateTime(day, time, QTimeZone(plan::kTimeZone)).toSecsSinceEpoch();
}

// The value of the first compact card whose label passes `match`, as
// shown; none when no such card shows.
std::optional<qint64> cardValueWhere(Road& road, const std::function<bool(const QString&)>& match) {
  for (ReportMetricCard* card : road.allShown<ReportMetricCard>())
    if (card->labelText() && match(card->labelText()->text()) && card->valueText())
      return numberIn(card->valueText()->text());
  return std::nullopt;
}

std::optional<qint64> cardValue(Road& road, const QString& label) {
  return cardValueWhere(road, [&](const QString& shown) { return shown == label; });
}

/// Clicks the export button and waits for the document the app hands to
/// the desktop's viewer; copies it into the road's output as `copyName`
/// (the app writes the next export of the same name over it).
QString exportThroughButton(Road& road, OpenedFiles& opened, QWidget* button, const QString& expectedName,
                            const QString& copyName) {
  const qsizetype before = opened.paths().size();
  // The bar's export place holds the PDF mark (or a spinner while busy):
  // the mark is what the pointer presses.
  QWidget* target = button;
  if (button != nullptr && qobject_cast<QAbstractButton*>(button) == nullptr)
    for (QAbstractButton* b : button->findChildren<QAbstractButton*>())
      if (b->isVisible()) target = b;
  EXPECT_TRUE(road.click(target)) << describe(road);
  EXPECT_TRUE(road.waitUntil([&] { return opened.paths().size() > before; }, 30000))
      << "no document was opened; " << describe(road);
  if (opened.paths().size() <= before) return {};
  const QString written = opened.last();
  // Written under its fixed name in the documents folder.
  EXPECT_EQ(QFileInfo(written).fileName(), expectedName);
  EXPECT_EQ(QFileInfo(written).absoluteDir().dirName(), QFileInfo(road.databasePath()).absoluteDir().dirName())
      << written.toStdString() << " is not beside " << road.databasePath().toStdString();
  const QString copy = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) + copyName);
  QFile::remove(copy);
  EXPECT_TRUE(QFile::copy(written, copy)) << written.toStdString();
  return copy;
}

/// The pill of the reports screen with this title.
QAbstractButton* pill(ReportsScreen* screen, const QString& title) {
  if (screen->pillRow() == nullptr) return nullptr;
  for (QAbstractButton* b : screen->pillRow()->findChildren<QAbstractButton*>())
    if (b->text() == title && b->isVisible()) return b;
  return nullptr;
}

// One live payment of the month as the ledger holds it.
struct MonthPayment {
  QString student;
  qint64 amount = 0;
  qint64 paidAt = 0;
  qint64 reversed = 0;
};

QList<MonthPayment> paymentsWhere(const Road& road, const QString& where, const QVariantList& args) {
  QList<MonthPayment> out;
  for (const QVariantList& r : road.rows(
           QStringLiteral("SELECT s.name, p.amount_in_base_currency, p.paid_at, "
                          "(SELECT COALESCE(SUM(v.amount), 0) FROM payment_reversals v WHERE v.payment_id = p.id AND v.is_deleted = 0) "
                          "FROM payments p JOIN students s ON s.id = p.student_id WHERE p.is_deleted = 0 AND ") +
               where + QStringLiteral(" ORDER BY p.paid_at DESC"),
           args))
    out.append({r[0].toString(), r[1].toLongLong(), r[2].toLongLong(), r[3].toLongLong()});
  return out;
}

void performanceReport(Road& road, ReportsScreen* screen, OpenedFiles& opened) {
  const bool ar = road.arabic();
  PerformanceReportTab* tab = screen->performanceTab();
  ASSERT_NE(tab, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return tab->shownLayout() == PerformanceReportTab::Layout::dashboard; }, 20000))
      << describe(road);
  road.settle(500);
  PerformanceDashboardView* view = tab->dashboardView();
  ASSERT_NE(view, nullptr);
  // The month is the report's period: the whole of December.
  EXPECT_EQ(tab->selectedPeriod().key(), PerformanceReportPeriod::month(road.now()).key());
  road.shot(QStringLiteral("m04a_performance"));

  const QString pdf = exportThroughButton(road, opened, screen->exportButton(), QStringLiteral("performance-report.pdf"),
                                          QStringLiteral("performance-report.pdf"));
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_GE(roadRenderPdfPages(road, pdf, QStringLiteral("m04b_performance_pdf")), 1);
  const QString text = roadPdfText(pdf);
  for (const QString& phrase : {road.text(QStringLiteral(u"تقرير الأداء"), QStringLiteral("Performance Report")),
                                road.text(QStringLiteral(u"مقارنة المجموعات"), QStringLiteral("Group comparison")),
                                road.text(QStringLiteral(u"جميع الطلاب"), QStringLiteral("All students")),
                                road.text(QStringLiteral(u"متوسط الأداء"), QStringLiteral("Average performance")),
                                plan::groupA(ar), plan::groupB(ar)})
    EXPECT_TRUE(roadPdfHas(text, phrase)) << phrase.toStdString() << " not in:\n" << text.toStdString();
  // Every student of group A had December's lessons; each has a line.
  for (int i = 0; i < plan::kGroupAStudents; ++i)
    EXPECT_TRUE(roadPdfHas(text, plan::studentName(i, ar)))
        << plan::studentName(i, ar).toStdString() << " not in:\n" << text.toStdString();
  // The lessons held in December so far, as the lessons card counts them:
  // the first Monday's lessons and those since, none cancelled.
  const qint64 held = road.count(
      QStringLiteral("SELECT COUNT(*) FROM sessions WHERE is_deleted = 0 AND scheduled_at >= ? AND scheduled_at <= ? "
                     "AND status NOT IN ('cancelled', 'postponed')"),
      {epochOf(QDate(2026, 12, 1)), road.now().toSecsSinceEpoch()});
  EXPECT_GT(held, 0);
  // The cards: the attendance rate and every student; then the lessons held.
  // The rate and the counts beside the lessons follow what the month's other
  // steps recorded before this one, so only their shape is checked.
  const qint64 students = road.count(QStringLiteral("SELECT COUNT(*) FROM students WHERE is_deleted = 0"));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b\\d{1,3}% %1 ").arg(students))))
      << "a rate and " << students << " students not in:\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(" %1 \\d+ \\d+ ").arg(held))))
      << held << " lessons not in:\n" << text.toStdString();
}

void financialReport(Road& road, ReportsScreen* screen, OpenedFiles& opened) {
  const QString title = QStringLiteral(u"التقرير المالي");
  ASSERT_TRUE(road.click(pill(screen, title))) << describe(road);
  EXPECT_EQ(screen->activeTab(), ReportsMainTab::financial);
  FinancialReportTab* tab = nullptr;
  ASSERT_TRUE(road.waitUntil([&] { return (tab = road.shown<FinancialReportTab>()) != nullptr; }, 20000))
      << describe(road);
  ASSERT_NE(screen->monthNavigator(), nullptr);
  EXPECT_EQ(screen->monthNavigator()->month().date().month(), 12);

  // What the ledger holds of December: the dues of the month, what was paid
  // towards them, the month's cash less what went back.
  const qint64 monthStart = epochOf(QDate(2026, 12, 1)), monthEnd = epochOf(QDate(2027, 1, 1));
  const qint64 expected = road.count(QStringLiteral(
      "SELECT COALESCE(SUM(adjusted_amount), 0) FROM billing_obligations WHERE is_deleted = 0 AND target_year = 2026 "
      "AND target_month = 12"));
  const qint64 collected = road.count(QStringLiteral(
      "SELECT COALESCE(SUM(a.amount), 0) - COALESCE((SELECT SUM(r.amount) FROM payment_allocation_reversals r "
      "JOIN payment_allocations x ON x.id = r.payment_allocation_id JOIN billing_obligations y ON y.id = x.obligation_id "
      "WHERE r.is_deleted = 0 AND x.is_deleted = 0 AND y.target_year = 2026 AND y.target_month = 12), 0) "
      "FROM payment_allocations a JOIN payments p ON p.id = a.payment_id JOIN billing_obligations o ON o.id = a.obligation_id "
      "WHERE a.is_deleted = 0 AND p.is_deleted = 0 AND o.is_deleted = 0 AND o.target_year = 2026 AND o.target_month = 12"));
  const QList<MonthPayment> cash = paymentsWhere(road, QStringLiteral("p.paid_at >= ? AND p.paid_at < ?"), {monthStart, monthEnd});
  qint64 netCash = 0;
  for (const MonthPayment& p : cash) netCash += p.amount - p.reversed;
  // The first weeks' money: six students owe 300 for December; Sara paid
  // 100 and then 120, Ahmed 800 of which 100 went back and 150 was a
  // mistake.
  EXPECT_EQ(expected, plan::kGroupAMonthly * plan::kStudentCount);
  EXPECT_EQ(netCash, 100 + 120 + 800 - 100 - 150);

  const auto shown = [&](const QString& objectName) -> std::optional<qint64> {
    auto* t = road.shown<StyledText>(objectName);
    return t ? numberIn(t->text()) : std::nullopt;
  };
  QString heroTexts;
  EXPECT_TRUE(road.waitUntil([&] {
    QWidget* hero = tab->collectionHero();
    if (hero == nullptr) return false;
    QStringList texts;
    for (StyledText* t : hero->findChildren<StyledText*>()) texts << roadPdfNormalized(t->text());
    heroTexts = texts.join(u'|');
    return texts.size() >= 3 && numberIn(texts[1]) == collected;
  }, 10000)) << "collected " << collected << ", hero: " << heroTexts.toStdString();
  const qint64 rate = expected > 0 ? (collected * 100 * 2 + expected) / (2 * expected) : 0;
  EXPECT_EQ(shown(QStringLiteral("financial-collection-rate")), rate);
  const qint64 outstanding = expected - collected;
  // The month's own card: "مستحق ديسمبر ٢٠٢٦" / "December 2026 due".
  EXPECT_EQ(cardValueWhere(road, [&](const QString& label) {
              return road.arabic() ? label.startsWith(QStringLiteral(u"مستحق ")) : label.endsWith(QStringLiteral(" due"));
            }),
            outstanding);
  EXPECT_EQ(cardValue(road, road.text(QStringLiteral(u"صافي الربح"), QStringLiteral("Net Profit"))), netCash);
  EXPECT_EQ(cardValue(road, road.text(QStringLiteral(u"إجمالي المصروفات"), QStringLiteral("Total Expenses"))), 0);
  // The top students are those who paid in the month, most first, each with
  // the cash he handed over (what went back is the month's, not his).
  const FinancialReportTab::Figures& figures = tab->shownFigures();
  QMap<QString, qint64> paidBy;
  for (const MonthPayment& p : cash) paidBy[p.student] += p.amount;
  ASSERT_FALSE(figures.topStudents.empty()) << describe(road);
  for (const FinanceStudentRow& row : figures.topStudents)
    if (paidBy.contains(row.student.name)) {
      EXPECT_EQ(row.cash, paidBy.value(row.student.name)) << row.student.name.toStdString();
    }
  EXPECT_EQ(figures.topStudents.front().student.name, plan::studentName(0, road.arabic()));
  road.shot(QStringLiteral("m04c_financial"));

  // The payments the document lists are those billed to December.
  const QList<QVariantList> billed = road.rows(QStringLiteral(
      "SELECT amount FROM payments WHERE is_deleted = 0 AND target_year = 2026 AND target_month = 12"));
  ASSERT_TRUE(road.waitUntil([&] { return screen->payments().size() == std::size_t(billed.size()); }, 10000))
      << screen->payments().size() << " payments shown, " << billed.size() << " billed to December";
  const QString pdf = exportThroughButton(road, opened, screen->exportButton(), QStringLiteral("report.pdf"),
                                          QStringLiteral("financial-report.pdf"));
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_GE(roadRenderPdfPages(road, pdf, QStringLiteral("m04d_financial_pdf")), 1);
  const QString text = roadPdfText(pdf);
  EXPECT_TRUE(roadPdfHas(text, title)) << text.toStdString();
  EXPECT_TRUE(roadPdfHas(text, road.text(QStringLiteral(u"أحدث المعاملات"), QStringLiteral("Recent Transactions"))))
      << text.toStdString();
  // Money in plain digits and the base currency.
  EXPECT_TRUE(hasMoney(text, expected)) << expected << " in:\n" << text.toStdString();
  EXPECT_TRUE(hasMoney(text, netCash)) << netCash << " in:\n" << text.toStdString();
  for (const QVariantList& p : billed)
    EXPECT_TRUE(hasMoney(text, p[0].toLongLong())) << p[0].toString().toStdString() << " in:\n" << text.toStdString();
}

void dailyTally(Road& road, ReportsScreen* screen, OpenedFiles& opened) {
  const bool ar = road.arabic();
  ASSERT_TRUE(road.click(pill(screen, road.text(QStringLiteral(u"الحصر اليومي"), QStringLiteral("Daily Tally")))))
      << describe(road);
  EXPECT_EQ(screen->activeTab(), ReportsMainTab::daily);
  ReportDayNavigator* days = road.waitShown<ReportDayNavigator>();
  ASSERT_NE(days, nullptr) << describe(road);
  EXPECT_EQ(days->date().date(), road.now().date());
  ASSERT_TRUE(road.waitUntil([&] { return screen->paymentsTally().has_value(); }, 15000)) << describe(road);
  road.settle(300);
  road.shot(QStringLiteral("m04e_daily_today"));

  // A week back with the stepper: the first Monday, the money step's day.
  const QDate monday(2026, 12, 7);
  for (int i = 0; i < 14 && days->date().date() > monday; ++i) {
    ASSERT_TRUE(road.click(days->previousButton())) << describe(road);
  }
  ASSERT_EQ(days->date().date(), monday) << describe(road);
  const QList<MonthPayment> payments =
      paymentsWhere(road, QStringLiteral("p.paid_at >= ? AND p.paid_at < ?"), {epochOf(monday), epochOf(monday.addDays(1))});
  ASSERT_EQ(payments.size(), 2);
  qint64 gross = 0, reversed = 0;
  for (const MonthPayment& p : payments) {
    gross += p.amount;
    reversed += std::min(p.reversed, p.amount);
  }
  ASSERT_TRUE(road.waitUntil([&] {
    return screen->paymentsTally() && screen->paymentsTally()->day.date() == monday && screen->attendanceTally();
  }, 15000)) << describe(road);
  const DailyPaymentsTally& tally = *screen->paymentsTally();
  EXPECT_EQ(tally.paymentCount, 2);
  EXPECT_EQ(tally.payerCount, 2);
  EXPECT_EQ(tally.grossTotal, gross);
  EXPECT_EQ(tally.reversedTotal, reversed);
  road.settle(300);
  EXPECT_EQ(cardValue(road, road.text(QStringLiteral(u"إجمالي المحصّل"), QStringLiteral("Total collected"))), gross - reversed);
  EXPECT_EQ(cardValue(road, road.text(QStringLiteral(u"مرتجع"), QStringLiteral("Reversed"))), reversed);
  // Monday's group A lesson: four present, one absent.
  const DailyAttendanceTally& attendance = *screen->attendanceTally();
  EXPECT_EQ(attendance.attended + attendance.late, plan::kGroupAStudents - 1);
  EXPECT_EQ(attendance.absent, 1);
  ASSERT_EQ(attendance.absentees.size(), 1u);
  EXPECT_EQ(attendance.absentees.front().studentName, plan::studentName(4, ar));
  EXPECT_EQ(attendance.absentees.front().groupName.value_or(QString()), plan::groupA(ar));
  EXPECT_EQ(cardValue(road, road.text(QStringLiteral(u"غائب"), QStringLiteral("Absent"))), 1);
  road.shot(QStringLiteral("m04f_daily_first_monday"));

  const QString pdf = exportThroughButton(road, opened, screen->exportButton(), QStringLiteral("daily-tally-2026-12-07.pdf"),
                                          QStringLiteral("daily-tally.pdf"));
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_GE(roadRenderPdfPages(road, pdf, QStringLiteral("m04g_daily_pdf")), 1);
  const QString text = roadPdfText(pdf);
  for (const QString& phrase : {road.text(QStringLiteral(u"الحصر اليومي"), QStringLiteral("Daily Tally")),
                                road.text(QStringLiteral(u"الغائبون"), QStringLiteral("Absent students")),
                                road.text(QStringLiteral(u"عمليات الدفع"), QStringLiteral("Payments")),
                                plan::studentName(4, ar), plan::groupA(ar)})
    EXPECT_TRUE(roadPdfHas(text, phrase)) << phrase.toStdString() << " not in:\n" << text.toStdString();
  for (const MonthPayment& p : payments) {
    EXPECT_TRUE(roadPdfHas(text, p.student)) << p.student.toStdString() << " not in:\n" << text.toStdString();
    // Each payment with what is left of it after the reversals.
    EXPECT_TRUE(hasMoney(text, p.amount - std::min(p.reversed, p.amount))) << p.amount - p.reversed << " not in:\n"
                                                                          << text.toStdString();
  }
  EXPECT_TRUE(hasMoney(text, gross - reversed)) << text.toStdString();
}

void studentReport(Road& road, ReportsScreen* screen, OpenedFiles& opened) {
  const bool ar = road.arabic();
  // From the financial report's top students: the first student's report.
  ASSERT_TRUE(road.click(pill(screen, QStringLiteral(u"التقرير المالي")))) << describe(road);
  FinancialReportTab* tab = nullptr;
  ASSERT_TRUE(road.waitUntil([&] { return (tab = road.shown<FinancialReportTab>()) && !tab->studentRows().empty(); }))
      << describe(road);
  const QString name = plan::studentName(0, ar);
  const QString studentId = studentIdNamed(road, name);
  ReportListRow* row = nullptr;
  for (ReportListRow* r : tab->studentRows())
    if (r->titleText() && r->titleText()->text() == name) row = r;
  ASSERT_NE(row, nullptr) << describe(road);
  ASSERT_TRUE(road.click(row)) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/reports/students/") + studentId)) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<StudentReportHeaderCard>() != nullptr; }, 20000)) << describe(road);
  road.settle(500);
  road.shot(QStringLiteral("m04h_student_report"));
  // The report is built again as its parts arrive: its header is taken
  // anew right before the click.
  QAbstractButton* exportPdf = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    auto* header = road.shown<StudentReportHeaderCard>();
    exportPdf = header ? header->exportButton() : nullptr;
    return exportPdf && exportPdf->isVisible() && exportPdf->isEnabled();
  })) << describe(road);
  const QString pdf = exportThroughButton(road, opened, exportPdf, QStringLiteral("student_report.pdf"),
                                          QStringLiteral("student_report.pdf"));
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_GE(roadRenderPdfPages(road, pdf, QStringLiteral("m04i_student_report_pdf")), 1);
  const QString text = roadPdfText(pdf);
  EXPECT_TRUE(roadPdfHas(text, name)) << text.toStdString();
  EXPECT_TRUE(roadPdfHas(text, road.text(QStringLiteral(u"التقرير العام للطالب"), QStringLiteral("Student General Report"))))
      << text.toStdString();
  // His one payment, made in December, is his one line of fees.
  const qint64 paid = road.count(QStringLiteral("SELECT COUNT(*) FROM payments WHERE student_id = ? AND is_deleted = 0"),
                                 {studentId});
  EXPECT_EQ(paid, 1);
  const QString fees = road.text(QStringLiteral(u"تم سداد رسوم شهر 12/2026"), QStringLiteral("Paid fees for 12/2026"));
  EXPECT_TRUE(roadPdfHas(text, fees)) << fees.toStdString() << " not in:\n" << text.toStdString();
  // Back to the reports screen.
  ASSERT_TRUE(road.click(road.shown<StudentGeneralReportScreen>()->header()->backButton())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/reports"))) << describe(road);
}

}  // namespace reports_step

void stepMonthReports(Road& road) {
  const QMap<QString, TableChange> kept = keptByTheAppsTimers();
  const DatabaseSnapshot before = road.snapshot();
  // Reading a group lesson's marks for the performance report first fills
  // its roster with the group's members; those are the only writes.
  const QString heldRoster = QStringLiteral(
      "SELECT COUNT(*) FROM group_session_roster r JOIN sessions s ON s.id = r.session_id "
      "WHERE s.scheduled_at >= ? AND s.scheduled_at <= ?");
  const QVariantList compared{reports_step::epochOf(QDate(2026, 11, 1)), road.now().toSecsSinceEpoch()};
  const qint64 rosterBefore = road.count(QStringLiteral("SELECT COUNT(*) FROM group_session_roster"));
  const qint64 heldRosterBefore = road.count(heldRoster, compared);
  OpenedFiles opened;
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"التقارير"), QStringLiteral("Reports")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/reports"))) << describe(road);
  auto* screen = road.waitShown<ReportsScreen>();
  ASSERT_NE(screen, nullptr) << describe(road);
  EXPECT_EQ(screen->activeTab(), ReportsMainTab::general);

  reports_step::performanceReport(road, screen, opened);
  if (::testing::Test::HasFatalFailure()) return;
  reports_step::financialReport(road, screen, opened);
  if (::testing::Test::HasFatalFailure()) return;
  reports_step::dailyTally(road, screen, opened);
  if (::testing::Test::HasFatalFailure()) return;
  reports_step::studentReport(road, screen, opened);
  if (::testing::Test::HasFatalFailure()) return;

  QMap<QString, TableChange> allowed = kept;
  allowed.insert(QStringLiteral("group_session_roster"), {});
  const QStringList changed = road.unexpectedChanges(before, allowed);
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  // Only the rosters of lessons of the two months compared, already held.
  const qint64 added = road.count(QStringLiteral("SELECT COUNT(*) FROM group_session_roster")) - rosterBefore;
  EXPECT_EQ(road.count(heldRoster, compared) - heldRosterBefore, added);
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
}

}  // namespace quorvi::e2e
