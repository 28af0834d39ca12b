// The students report page: the month's lines with their own currency, the
// paid count, base-currency sums apart from other currencies, and the PDF.
#include "features/reports/presentation/pages/students_report_screen.h"

#include "features/reports/presentation/widgets/common/report_collection_progress_card.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"

#include "report_pages_fixture.h"

#include <QTest>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using S = StudentsReportScreen;

// Builds one month line for a student whose id is the lower-cased name. Two calls with the same
// name and different currencies therefore give two lines of one student, as Badr has below.
// Remaining is derived from due and paid, while the status is taken as given and not compared with
// the amounts.
FinanceStudentRow studentsLine(const QString& name, qint64 due, qint64 paid, PaymentStatus status,
                       const QString& currency = u"EGP"_s) {
  FinanceStudentRow r;
  r.student.id = name.toLower();
  r.student.name = name;
  r.studentId = r.student.id;
  r.currency = currency;
  r.amount = due;
  r.paid = paid;
  r.remaining = due - paid;
  r.status = status;
  return r;
}

// Exercises the page's static helpers without building a widget: figures() turns a loaded month
// into ordered lines and sums, and row() turns one line into its texts.
TEST(StudentsReportScreenFiguresTest, PaidLinesSumsPerCurrencyAndTheRowTexts) {
  FinanceLoaded month;
  month.summary.baseCurrency = u"EGP"_s;
  month.selectedMonth = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
  month.studentRows = {studentsLine(u"Ali"_s, 500, 500, PaymentStatus::paid), studentsLine(u"Badr"_s, 300, 100, PaymentStatus::partial),
                       studentsLine(u"Badr"_s, 40, 0, PaymentStatus::pending, u"USD"_s),
                       studentsLine(u"Dina"_s, 0, 0, PaymentStatus::exempt), studentsLine(u"Eman"_s, 200, 0, PaymentStatus::overdue)};
  // The pound lines require 500 + 300 + 0 + 200 = 1000 and have collected 500 + 100 = 600. That
  // leaves 400 and a rate of 600 / 1000 = 60%. Badr's 40 USD must stay out of these sums.
  const S::Figures f = S::figures(month);
  ASSERT_EQ(f.lines.size(), 5u);
  // Remaining highest first, ties in the month's order.
  EXPECT_EQ(f.lines[0].student.name, u"Badr"_s);
  // Badr's pound line and Eman's line both have 200 remaining, so Badr comes first because his
  // line is earlier in the month. The 40 USD line is third, ahead of the two lines with nothing
  // left to pay.
  EXPECT_EQ(f.lines[0].currency, u"EGP"_s);
  EXPECT_EQ(f.lines[1].student.name, u"Eman"_s);
  EXPECT_EQ(f.lines[2].currency, u"USD"_s);
  // Ali's paid line and Dina's exempt one. Badr's partial line does not count, although 100 was
  // paid on it.
  EXPECT_EQ(f.paidCount, 2);
  EXPECT_EQ(f.collection.required, 1000);
  EXPECT_EQ(f.collection.collected, 600);
  EXPECT_EQ(f.collection.remaining, 400);
  EXPECT_DOUBLE_EQ(f.collection.rate, 60.0);
  // The whole vector is compared, so an entry for the base currency would fail the test as well.
  EXPECT_EQ(f.otherCurrencies, (std::vector<ReportCurrencySums>{{u"USD"_s, 40, 0, 40}}));

  struct Case {
    const char* what;
    FinanceStudentRow row;
    bool english;
    QString subtitle;
    QString value;
  };
  const Case cases[] = {
      {"paid, English", studentsLine(u"Ali"_s, 500, 500, PaymentStatus::paid), true, u"Paid for Mar"_s, u"0 EGP"_s},
      {"exempt counts as paid, Arabic", studentsLine(u"Dina"_s, 0, 0, PaymentStatus::exempt), false, u"تم السداد لشهر مارس"_s,
       u"٠ EGP"_s},
      {"a dollar line keeps its currency", studentsLine(u"Badr"_s, 40, 0, PaymentStatus::pending, u"USD"_s), true,
       u"Remaining: 40 USD"_s, u"40 USD"_s},
  };
  for (const Case& c : cases) {
    // The 3 is the month number and gives Mar or مارس in the subtitle. The value is what remains,
    // not what was due, so Ali's settled 500 reads 0 EGP.
    const ReportLine r = S::row(c.row, 3, c.english);
    EXPECT_EQ(r.subtitle, c.subtitle) << c.what;
    EXPECT_EQ(r.value, c.value) << c.what;
  }
  // QColor ignores the alpha byte of a plain QRgb value, so this compares the opaque colour of a
  // settled line.
  EXPECT_EQ(S::row(cases[0].row, 3, true).valueColor, QColor(0xFF1C9A66));

  // Without lines the required sum is 0. The rate must then be a plain 0, because 0 / 0 would give
  // NaN, which equals nothing and would fail the check.
  FinanceLoaded none;
  none.summary.baseCurrency = u"EGP"_s;
  EXPECT_EQ(S::figures(none).collection.rate, 0.0);
}

// Runs the page itself over stored March dues and payments. The tests fill the month first and
// open the page afterwards.
class StudentsReportScreenTest : public testing::ReportPagesFixture {
protected:
  // Ali owes 500 EGP and paid 200; Badr owes 20 USD and 300 EGP.
  void month() {
    marchDue(u"d1"_s, u"s1"_s, 500);
    // The payment names due d1, so 300 of Ali's 500 stay open.
    marchPayment(u"p1"_s, u"s1"_s, 200, u"d1"_s);
    marchDue(u"d2"_s, u"s2"_s, 20, u"USD"_s);
    marchDue(u"d3"_s, u"s2"_s, 300);
    overview({student(u"s1"_s, u"Ali"_s), student(u"s2"_s, u"Badr"_s)});
  }
  S* open(bool failingWriter = false) { return place(new S(deps(failingWriter))); }
};

TEST_F(StudentsReportScreenTest, TwoCurrenciesAreTwoLinesNeverOneSum) {
  month();
  S* page = open();
  // Three lines, not two students: Badr counts once per currency. Ali's 200 of 500 is only a part
  // payment, so his line is among the unpaid.
  EXPECT_EQ(cardText(page, "total-students"), u"3"_s);
  EXPECT_EQ(cardText(page, "paid"), u"0"_s);
  EXPECT_EQ(cardText(page, "unpaid"), u"3"_s);
  // 500 + 300 pounds, then the dollars after the bar. The base currency carries no code in this
  // text.
  EXPECT_EQ(cardText(page, "required"), u"800 | 20 USD"_s);
  ASSERT_NE(page->list(), nullptr);
  const auto& lines = page->list()->lines();
  ASSERT_EQ(lines.size(), 3u);
  // Ali's line and Badr's pound line tie at 300 remaining, which leaves the dollar line last. The
  // activation of row 2 further down relies on this order.
  EXPECT_EQ(lines[2].title, u"Badr"_s);
  EXPECT_EQ(lines[0].value, u"300 EGP"_s);
  EXPECT_EQ(lines[1].value, u"300 EGP"_s);
  EXPECT_EQ(lines[2].value, u"20 USD"_s);
  // The base card counts pounds only; the dollars have a card of their own.
  const auto cards = page->findChildren<ReportCollectionProgressCard*>();
  ASSERT_EQ(cards.size(), 2);
  // 200 / 800 = 25%. Adding Badr's 20 USD to the required sum would give 200 / 820, about 24%, so
  // this figure also shows that the currencies are kept apart.
  EXPECT_EQ(cards[0]->model().rateText, u"25%"_s);
  EXPECT_EQ(cards[0]->model().requiredText, u"800 EGP"_s);
  EXPECT_EQ(cards[1]->objectName(), u"collection-USD"_s);
  EXPECT_EQ(cards[1]->model().requiredText, u"20 USD"_s);
  QStringList titles;
  for (auto* t : cards[1]->findChildren<StyledText*>()) titles << t->text();
  EXPECT_TRUE(titles.contains(u"Collection Rate · USD"_s)) << titles.join(u'|').toStdString();
  // A line opens its student's report.
  page->list()->activate(2);
  EXPECT_EQ(pushed, QStringList{u"/reports/students/s2"_s});
  renderLooks(*page, u"students_report"_s);

  exportAndWait(*page);
  EXPECT_EQ(files(), QStringList{u"students_report.pdf"_s});
  const QString text = pdfText(u"students_report.pdf"_s);
  // The expected total is read from the loaded state instead of being typed in, so the PDF is held
  // to the figure the month summary has.
  const FinanceLoaded& loaded = *financeLoadedOf(financeCubit->state());
  // The KPIs are the month summary's.
  EXPECT_TRUE(text.contains(QString::number(loaded.summary.expectedTotal) + u" EGP"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"20 USD"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"Students Report"_s)) << text.toStdString();
  exportInBothLanguages(*page, u"students_report.pdf"_s, u"students_report"_s);
}

TEST_F(StudentsReportScreenTest, EachFigureCardHasItsOwnIcon) {
  month();
  S* page = open();
  const std::pair<const char*, const char*> cases[] = {
      {"total-students", "StudentsIcon"},
      {"paid", "CheckmarkCircle02Icon"},
      {"unpaid", "CancelCircleIcon"},
      {"required", "Invoice01Icon"},
  };
  for (const auto& [name, icon] : cases) {
    auto* card = page->findChild<ReportMetricCard*>(QString::fromLatin1(name));
    ASSERT_NE(card, nullptr) << name;
    // EXPECT_STREQ compares the characters of the two icon names, where EXPECT_EQ would compare
    // only their addresses.
    EXPECT_STREQ(card->icon().file, icon) << name;
  }
}

TEST_F(StudentsReportScreenTest, ALongMonthScrollsInsideASmallCard) {
  std::vector<Student> students;
  for (int i = 0; i < 300; ++i) {
    const QString id = u"x%1"_s.arg(i);
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)", {id, id});
    // Dues run from 100 to 399, and the students with i = 0, 3, 6 and so on have paid in full. So
    // 100 of the 300 lines have nothing remaining and gather at the end of the list.
    marchDue(u"d%1"_s.arg(i), id, 100 + i);
    if (i % 3 == 0) marchPayment(u"p%1"_s.arg(i), id, 100 + i, u"d%1"_s.arg(i));
    // Odd numbers get an English name and even ones an Arabic name, so both writing directions
    // meet in one list.
    students.push_back(student(id, (i % 2 ? u"Student %1"_s : u"طالب %1"_s).arg(i)));
  }
  overview(students);
  window->resize(520, 1700);
  S* page = open();
  ReportLineList* list = page->list();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->lines().size(), 300u);
  // 300 lines must not stretch the page: the list stops at twelve line heights and scrolls. The
  // card around it may add less than one more line height.
  EXPECT_EQ(list->height(), 12 * list->lineHeight());
  EXPECT_LT(list->parentWidget()->height(), 13 * list->lineHeight());
  // The last line is reached inside the card and still opens its student.
  list->scrollToBottom();
  testing::processEvents();
  // A point two pixels above the bottom edge falls inside the last row only once the scroll has
  // taken effect, hence the event processing before it.
  const QModelIndex last = list->indexAt(QPoint(list->viewport()->width() / 2, list->viewport()->height() - 2));
  ASSERT_TRUE(last.isValid());
  EXPECT_EQ(last.row(), 299);
  // A real mouse click goes through the viewport's event handling, unlike the direct activate()
  // call in the two-currency test.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
  EXPECT_EQ(pushed, QStringList{u"/reports/students/"_s + list->lines().back().key});
  list->scrollToTop();
  renderLooks(*page, u"students_report_long"_s);
}

TEST_F(StudentsReportScreenTest, AMonthWithoutDues) {
  // Ali is a known student, but no due is stored for him, so the month has no lines.
  overview({student(u"s1"_s, u"Ali"_s)});
  S* page = open();
  EXPECT_EQ(cardText(page, "total-students"), u"0"_s);
  // Ali has no dues this month, so he is not counted: the card says whom it counts.
  EXPECT_EQ(page->findChild<ReportMetricCard*>(u"total-students"_s)->labelText()->text(), u"Students with dues"_s);
  EXPECT_EQ(cardText(page, "required"), u"0"_s);
  // An empty month has no list at all, so list() is null and must be checked before use.
  EXPECT_EQ(page->list(), nullptr);
  ASSERT_NE(page->findChild<ReportEmptyState*>(), nullptr);
  EXPECT_EQ(page->findChild<ReportEmptyState*>()->messageText()->text(), u"Data not available"_s);
  // Exporting also works without lines: the PDF still carries the card's label and a zero in the
  // base currency.
  exportAndWait(*page);
  const QString text = pdfText(u"students_report.pdf"_s);
  EXPECT_TRUE(text.contains(u"Students with dues"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"0 EGP"_s)) << text.toStdString();
}

}  // namespace
}  // namespace quorvi
