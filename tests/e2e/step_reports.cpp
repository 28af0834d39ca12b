// Month step 4: the reports of the month. The reports hub's performance
// report of December, its financial report (the month's money as the first
// weeks recorded it) and the daily tally of the first Monday, each exported
// to PDF and read back; then a student's report, reached from the financial
// report's top students, exported too; then the detailed report of the
// first student over the first weeks, opened by its address, exported with
// a title of the teacher's. The reports only read: nothing of the account
// changes.
#include "month_steps.h"
#include "road.h"
#include "road_dialogs.h"
#include "road_forms.h"
#include "road_pdf.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"

#include "core/router/app_router.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/pickers/date_range_picker.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/pages/student_detailed_report_screen.h"
#include "features/reports/presentation/widgets/common/kpi_card.h"
#include "features/reports/presentation/widgets/student_detailed/student_search_autocomplete.h"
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
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QMessageBox>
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
QString exportThroughButton(Road& road, OpenedFiles& opened, QWidget* button, const QString& expectedStem,
                            const QString& copyName) {
  const qsizetype before = opened.paths().size();
  // The bar's export place holds the PDF mark (or a spinner while busy):
  // the mark is what the pointer presses.
  QWidget* target = button;
  if (button != nullptr && qobject_cast<QAbstractButton*>(button) == nullptr)
    for (QAbstractButton* b : button->findChildren<QAbstractButton*>())
      if (b->isVisible()) target = b;
  // Saved where the teacher picks in the save dialog, then opened.
  const QString saveAs = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) + copyName);
  QFile::remove(saveAs);
  DialogAnswers answers(road);
  answers.saveAs(saveAs).press(QMessageBox::Yes);
  answers.start();
  EXPECT_TRUE(road.click(target)) << describe(road);
  EXPECT_TRUE(answers.waitDone()) << "unanswered: " << answers.pending().toStdString() << "\n" << describe(road);
  EXPECT_TRUE(road.waitUntil([&] { return opened.paths().size() > before; }, 30000))
      << "no document was opened; " << describe(road);
  if (opened.paths().size() <= before) return {};
  const QString written = opened.last();
  EXPECT_EQ(QFileInfo(written).absoluteFilePath(), QFileInfo(saveAs).absoluteFilePath());
  // Nothing of it is left loose beside the account's file.
  const QDir accountFolder = QFileInfo(road.databasePath()).absoluteDir();
  EXPECT_TRUE(accountFolder.entryList({QFileInfo(expectedStem).completeBaseName() + QStringLiteral("*")}, QDir::Files).isEmpty())
      << accountFolder.absolutePath().toStdString();
  return written;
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
  road.settle();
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
                                road.text(QStringLiteral(u"الطلاب الذين لديهم حصص في الفترة"), QStringLiteral("Students with lessons in the period")),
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
  // mistake. The newcomer of the parent reports step, when it ran before,
  // owes her part of the month.
  const qint64 newcomerDue =
      studentIdNamed(road, plan::newcomerName(road.arabic())).isEmpty() ? 0 : plan::kNewcomerDecemberDue;
  EXPECT_EQ(expected, plan::kGroupAMonthly * plan::kStudentCount + newcomerDue);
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
  EXPECT_EQ(cardValue(road, road.text(QStringLiteral(u"صافي الربح (المقبوض − المصروفات)"), QStringLiteral("Net profit (cash in − expenses)"))), netCash);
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
  road.settle();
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
  road.settle();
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
  road.settle();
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

// ---- The detailed report -------------------------------------------------------

/// The value shown by the detailed report's card with this title.
QString kpiValue(Road& road, const QString& title) {
  for (KpiCard* card : road.allShown<KpiCard>())
    if (card->titleText() && card->titleText()->text() == title && card->valueText()) return card->valueText()->text();
  return QStringLiteral("<no card>");
}

/// The visible item of the open menu with this text, clicked.
bool clickMenuItem(Road& road, const QString& text) {
  QMenu* menu = nullptr;
  road.waitUntil([&] { return (menu = road.shown<QMenu>()) != nullptr; });
  if (menu == nullptr) return false;
  road.settle();
  for (QAction* a : menu->actions())
    if (a->text() == text) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
      return true;
    }
  return false;
}

void detailedReport(Road& road, OpenedFiles& opened) {
  const bool ar = road.arabic();
  const QString name = plan::studentName(0, ar);
  const QString studentId = studentIdNamed(road, name);
  // No control of the app leads to the page: its address does.
  ASSERT_NE(road.router(), nullptr);
  road.router()->go(QStringLiteral("/reports/student-detailed"));
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/reports/student-detailed"))) << describe(road);
  auto* page = road.waitShown<StudentDetailedReportScreen>();
  ASSERT_NE(page, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !page->cubit().studentList().empty(); })) << describe(road);
  EXPECT_EQ(page->areaMode(), QStringLiteral("initial"));
  EXPECT_EQ(page->exportButton(), nullptr);
  EXPECT_NE(road.shownWithText(QStringLiteral(u"يرجى البحث عن طالب واختياره لعرض التقرير")), nullptr) << describe(road);
  road.settle();
  road.shot(QStringLiteral("m04j_detailed_report"));

  // His name typed key by key: one suggestion, picked with the pointer.
  QLineEdit* field = page->search()->field();
  road.type(field, name);
  QAbstractItemView* popup = page->search()->completer()->popup();
  ASSERT_TRUE(road.waitUntil([&] { return popup->isVisible() && popup->model()->rowCount() == 1; }))
      << describe(road);
  EXPECT_EQ(popup->model()->index(0, 0).data().toString(), name);
  road.settle();
  road.shot(QStringLiteral("m04k_detailed_suggestion"));
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(0, 0)).center());
  ASSERT_TRUE(road.waitUntil([&] {
    return page->selectedStudent() && page->selectedStudent()->id == studentId && page->areaMode() == u"loaded";
  }, 20000)) << describe(road);
  EXPECT_EQ(field->text(), name);
  // The suggestions stay closed over the report.
  road.settle();
  EXPECT_FALSE(popup->isVisible()) << describe(road);
  // The month is the page's first period.
  EXPECT_EQ(page->period().startDate(), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  EXPECT_EQ(page->periodSelector()->shownText(), page->periodSelector()->itemTexts().value(1));

  // The period: the road's first week, 7 to 13 December, from the
  // selector's custom range.
  const QDate from(2026, 12, 7), to(2026, 12, 13);
  ASSERT_TRUE(road.click(page->periodSelector()->dropDown())) << describe(road);
  const QString custom = page->periodSelector()->itemTexts().value(4);
  ASSERT_TRUE(clickMenuItem(road, custom)) << describe(road);
  auto* picker = road.waitShown<DateRangePicker>();
  ASSERT_NE(picker, nullptr) << describe(road);
  road.settle();
  QCalendarWidget* december = nullptr;
  for (QCalendarWidget* c : picker->findChildren<QCalendarWidget*>())
    if (c->isVisible() && c->yearShown() == 2026 && c->monthShown() == 12) december = c;
  ASSERT_NE(december, nullptr) << describe(road);
  for (const QDate day : {from, to}) {
    forms::clickDay(road, december, day);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(picker->range(), (DateRange{from, to}));
  road.shot(QStringLiteral("m04l_detailed_range"));
  ASSERT_TRUE(road.clickText(road.text(QStringLiteral(u"حفظ"), QStringLiteral("Save")))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] {
    return road.shown<DateRangePicker>() == nullptr && page->period().startDate() == from.startOfDay() &&
           page->areaMode() == u"loaded";
  }, 20000)) << describe(road);
  EXPECT_EQ(page->period().endDate(), QDateTime(to, QTime(23, 59, 59)));
  EXPECT_EQ(page->periodSelector()->shownText(), custom);
  EXPECT_FALSE(popup->isVisible()) << describe(road);
  const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&page->cubit().state());
  ASSERT_NE(loaded, nullptr);

  // What the first weeks recorded of him then: Monday 7 December's lesson
  // (he passed his card under the reader), 90 minutes; his payment of 800
  // that evening; no exam.
  const QDateTime monday(QDate(2026, 12, 7), plan::groupATime());
  const std::optional<RoadLesson> lesson = groupLessonAt(road, groupIdNamed(road, plan::groupA(ar)), monday);
  ASSERT_TRUE(lesson.has_value());
  EXPECT_EQ(attendanceStatus(road, lesson->id, studentId), QStringLiteral("attended"));
  EXPECT_EQ(loaded->student.id, studentId);
  QStringList lessons;
  for (const SessionData& s : loaded->periodSessions)
    lessons << s.scheduledAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + u' ' + s.status;
  EXPECT_EQ(lessons, QStringList{QStringLiteral("2026-12-07 17:00 attended")}) << lessons.join(u'\n').toStdString();
  ASSERT_EQ(loaded->periodPayments.size(), 1u);
  EXPECT_EQ(loaded->periodPayments[0].amount, 800);
  EXPECT_TRUE(loaded->examResults.empty());
  // The cards speak Arabic in both languages.
  EXPECT_EQ(kpiValue(road, QStringLiteral(u"إجمالي الحصص")), QStringLiteral("1"));
  EXPECT_EQ(kpiValue(road, QStringLiteral(u"الساعات المكتملة")), QStringLiteral("1.5"));
  EXPECT_EQ(kpiValue(road, QStringLiteral(u"نسبة الحضور")), QStringLiteral("100.0%"));
  EXPECT_EQ(kpiValue(road, QStringLiteral(u"نسبة الغياب")), QStringLiteral("0.0%"));
  const QString texts = road.visibleTexts();
  for (const QString& shown : {road.text(QStringLiteral(u"السجل المالي"), QStringLiteral("Financial Record")),
                               QStringLiteral("800 EGP"),
                               road.text(QStringLiteral(u"تفاصيل الحضور"), QStringLiteral("Attendance Details")),
                               road.text(QStringLiteral(u"تم الحضور"), QStringLiteral("Attended")), QStringLiteral("2026-12-07")})
    EXPECT_TRUE(texts.contains(shown)) << shown.toStdString() << " not shown:\n" << texts.toStdString();
  EXPECT_FALSE(texts.contains(road.text(QStringLiteral(u"نتائج الامتحانات"), QStringLiteral("Exam Results"))));
  road.settle();
  road.shot(QStringLiteral("m04m_detailed_loaded"));

  // Exported with the teacher's centre as its title.
  QAbstractButton* exportPdf = page->exportButton();
  ASSERT_TRUE(exportPdf != nullptr && exportPdf->isVisible()) << describe(road);
  EXPECT_EQ(exportPdf->toolTip(), QStringLiteral(u"تصدير PDF"));
  ASSERT_TRUE(road.click(exportPdf)) << describe(road);
  auto* title = road.waitShown<QLineEdit>(QStringLiteral("exportTitleField"));
  ASSERT_NE(title, nullptr) << describe(road);
  EXPECT_EQ(title->placeholderText(), QStringLiteral(u"اسم المدرسة/المركز (اختياري)"));
  const QString centre = road.text(QStringLiteral(u"مركز النور التعليمي"), QStringLiteral("Al Nour Learning Centre"));
  road.type(title, centre);
  road.settle();
  road.shot(QStringLiteral("m04n_detailed_export_dialog"));
  const qsizetype before = opened.paths().size();
  ASSERT_TRUE(road.click(road.waitShown<AppButton>(QStringLiteral("exportConfirm")))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return opened.paths().size() > before && !page->isExporting(); }, 30000))
      << "no document was opened; " << describe(road);
  EXPECT_EQ(page->titleText(), centre);
  // Written in the documents folder under his name and the moment.
  const QString written = opened.last();
  EXPECT_EQ(QFileInfo(written).fileName(),
            QStringLiteral("Report_") + QString(name).replace(u' ', u'_') + u'_' +
                QString::number(road.now().toMSecsSinceEpoch()) + QStringLiteral(".pdf"));
  // In the exports folder, never beside the account's file.
  EXPECT_EQ(QFileInfo(written).absoluteDir().dirName(), QStringLiteral("Quorvi")) << written.toStdString();
  EXPECT_NE(QFileInfo(written).absolutePath(), QFileInfo(road.databasePath()).absolutePath());
  const QString pdf = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) +
                                      QStringLiteral("student_detailed_report.pdf"));
  QFile::remove(pdf);
  ASSERT_TRUE(QFile::copy(written, pdf)) << written.toStdString();
  EXPECT_GE(roadRenderPdfPages(road, pdf, QStringLiteral("m04o_detailed_pdf")), 1);
  const QString text = roadPdfText(pdf);
  for (const QString& phrase :
       {centre, name, road.text(QStringLiteral(u"معلومات الطالب"), QStringLiteral("Student Information")),
        road.text(QStringLiteral(u"السجل المالي"), QStringLiteral("Financial Record")),
        road.text(QStringLiteral(u"تفاصيل الحضور"), QStringLiteral("Attendance Details")),
        road.text(QStringLiteral(u"تم الحضور"), QStringLiteral("Attended")), QStringLiteral("100.0%"), QStringLiteral("1.5"),
        QStringLiteral("2026-12-07"), QStringLiteral("2026-12-07 17:00"), QStringLiteral("800")})
    EXPECT_TRUE(roadPdfHas(text, phrase)) << phrase.toStdString() << " not in:\n" << text.toStdString();
  EXPECT_TRUE(roadPdfHasNumber(text, plan::kEditedPhone)) << text.toStdString();
  EXPECT_FALSE(roadPdfHas(text, road.text(QStringLiteral(u"نتائج الامتحانات"), QStringLiteral("Exam Results"))))
      << text.toStdString();
  // Back to the reports screen.
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("detailedBack")))) << describe(road);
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
  reports_step::detailedReport(road, opened);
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
