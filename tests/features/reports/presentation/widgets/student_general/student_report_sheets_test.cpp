// The general report's full lists in a bottom sheet, opened by the reader's
// clicks: the frame, the four sheets and their texts in both languages, the
// lessons sheet making rows only as they scroll in, the exam and payment
// lists reading the report's own holders, which outlive the sheet.
#include "features/reports/presentation/widgets/student_general/student_report_sheets.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/exams_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "core/access/workspace_session_service.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/reports/presentation/widgets/student_general/student_academic_performance_card.h"
#include "features/reports/presentation/widgets/student_general/student_financial_summary_card.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_body.h"
#include "features/reports/presentation/widgets/student_general/student_report_view_data.h"
#include "features/student_detail/presentation/widgets/exams/student_exams_list.h"
#include "features/student_detail/presentation/widgets/payments/student_payments_list.h"

#include "../../../../../core/database/daos/ledger_fixture.h"
#include "student_report_fixture.h"

#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

// The first three open from tabs of the academic card, the payments from a link on the finance
// card; openSheet() handles the difference.
enum class Sheet { sessions, homework, exams, payments };

// Mixes two sources: the report itself is fed by fakes, while the exam and payment holders read
// the ledger fixture's database. A sheet's content therefore shows which of the two it used.
class StudentReportSheetsTest : public LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    AppFonts::registerBundledFonts();
    // A global switch, like the theme below, so TearDown() sets both back for the tests that
    // follow.
    ReduceMotion::setEnabled(true);
    uikit::useTheme(false, false);
    // Made before the two repositories, which keep a plain pointer to it.
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    paymentsRepo = std::make_shared<PaymentRepositoryImpl>(PaymentRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .session = &session, .revisions = &feed});
    reads = std::make_shared<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get()});
    Student ali;
    ali.id = u"s1"_s;
    ali.name = u"Ali"_s;
    ali.paymentType = u"monthly"_s;
    students->students = {ali};
    window = new QWidget();
    // The window counts as shown to Qt without appearing on the desktop, so isVisible() and
    // painting work as usual.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(900, 1000);
    new QVBoxLayout(window);
    window->show();
  }
  void TearDown() override {
    // Widgets go first, because the page and its sheets use the holders closed below. Deleting the
    // window also deletes the page, its child.
    delete window;
    processEvents();
    // processEvents() does not carry out deleteLater() requests made outside an event loop, so
    // they are delivered by hand before the holders are closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& e : madeExams) e->close();
    for (const auto& p : madePayments) p->close();
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
    LedgerFixture::TearDown();
  }

  /// `recorded` lessons, newest first in the report; every other one with homework.
  void withLessons(int recorded) {
    lessons.clear();
    const QDateTime first(QDate(2025, 1, 1), QTime(16, 0));
    for (int i = 0; i < recorded; ++i) {
      SessionData s;
      s.id = u"l"_s + QString::number(i);
      s.scheduledAt = first.addDays(i);
      // Every fifth lesson is an absence: indexes 4 and 9 out of 12.
      s.status = i % 5 == 4 ? u"absent"_s : u"attended"_s;
      // Homework alternates between the two states: 0, 4 and 8 are done, 2, 6 and 10 are not. Odd
      // indexes get none and must stay out of the homework sheet.
      if (i % 2 == 0) s.homework = i % 4 == 0 ? u"done"_s : u"not_done"_s;
      s.notes = i % 3 == 0 ? std::optional<QString>(u"Surah Al-Mulk, verses 1–10"_s) : std::nullopt;
      lessons.push_back(s);
    }
  }
  // Writes the exam and the student's score as two rows, since the score refers to the exam by its
  // id. The exam is out of 20, so scores such as 17 and 19.5 fit.
  void addExamScore(const QString& id, const QString& name, int day, double score) {
    c().execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES (?, 'g1', ?, ?, 20)",
                {id, name, QDateTime(QDate(2026, 3, day), QTime(10, 0))});
    c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES (?, ?, 's1', ?, 0)",
                {id + u"-s1"_s, id, score});
  }
  void addPaymentRow(const QString& id, qint64 amount, int day) {
    auto row = paymentRow(id, u"s1"_s, amount);
    // Replaces the date that paymentRow() filled in, so the payment falls on a known day of March
    // 2026.
    row.paidAt = QDateTime(QDate(2026, 3, day), QTime(10, 30));
    c().insert(PaymentsTable::instance(), row);
  }

  StudentGeneralReportContent::Dependencies deps() {
    StudentGeneralReportContent::Dependencies d;
    d.makeReport = [this] {
      StudentReportSources sources{
          .attendanceReport = [](const ReportParams&) -> Result<AttendanceReportData> {
            return AttendanceReportData{.attendanceRate = 80};
          },
          .sessionsReport = [this](const ReportParams&) -> Result<SessionsReportData> {
            return SessionsReportData{.totalSessions = int(lessons.size())};
          },
          .paymentsByStudent = [](const QString&) -> Result<std::vector<Payment>> { return std::vector<Payment>{}; },
          // The report's own exam tab: four, so it offers "View all".
          .examResults = [](const QString&) {
            // These names differ from the database's "Midterm" and "Final", so an exams sheet that
            // showed the tab's list would fail the name check.
            return std::vector<StudentExamResult>{
                reportExamResult(u"Tab exam 1"_s, 1, 8, 10), reportExamResult(u"Tab exam 2"_s, 2, 7, 10),
                reportExamResult(u"Tab exam 3"_s, 3, 9, 10), reportExamResult(u"Tab exam 4"_s, 4, 6, 10)};
          },
          .periodSessions = [this](const QDateTime&, const QDateTime&, const QString&) { return lessons; },
      };
      return std::make_shared<StudentDetailedReportCubit>(
          StudentDetailedReportCubit::Dependencies{.getAllStudents = students, .sources = std::move(sources)});
    };
    d.makeExams = [this] {
      auto exams = std::make_shared<ExamsCubit>(ExamsCubit::Dependencies{.exams = &c().dao<ExamsDao>()});
      // The extra reference keeps the holder alive after the page lets go, so a test can ask
      // whether it was closed and TearDown() can close it.
      madeExams.push_back(exams);
      return exams;
    };
    d.makePayments = [this] {
      // All holders share this one revision feed, which the payment repository was also given.
      auto payments = std::make_shared<StudentPaymentsCubit>(reads, paymentsRepo, &feed);
      madePayments.push_back(payments);
      return payments;
    };
    d.performance.overall = [](const QDateTime&, const QString&, const QDateTime&) {
      return readyFuture(StudentPerformanceResult{.overallScore = 70, .hasEnoughData = true});
    };
    d.performance.month = [](const QDateTime&, const QString&) {
      return readyFuture(StudentPerformanceResult{.overallScore = 72, .hasEnoughData = true});
    };
    d.clock = [] { return QDateTime(QDate(2026, 3, 20), QTime(12, 0)); };
    return d;
  }

  StudentGeneralReportContent* open() {
    // At most one page exists at a time; on the first call the pointer is null and the delete does
    // nothing. Deleting the old page also takes it out of the window's layout.
    delete content;
    content = new StudentGeneralReportContent(u"s1"_s, false, deps(), window);
    window->layout()->addWidget(content);
    EXPECT_TRUE(waitForFuture(content->loaded(), std::chrono::seconds(5)));
    processEvents();
    return content;
  }

  static void click(QWidget* w) {
    // A failed assertion leaves just this helper, not the test that called it, so callers still
    // check the outcome themselves.
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    processEvents();
  }

  /// Opens one sheet as the reader does: the tab, then its "View all" (or
  /// the finance card's link for the payments).
  AppBottomSheet* openSheet(Sheet sheet) {
    StudentGeneralReportBody* body = content->body();
    if (sheet == Sheet::payments) {
      click(body->financeCard()->findChild<QWidget*>(u"viewAllLink"_s));
    } else {
      StudentAcademicPerformanceCard* card = body->academicCard();
      // Homework is the remaining case here, since payments were handled in the branch above.
      const StudentAcademicTab tab = sheet == Sheet::sessions ? StudentAcademicTab::attendance
                                     : sheet == Sheet::exams  ? StudentAcademicTab::exams
                                                              : StudentAcademicTab::homework;
      const auto& items = card->tabs()->items();
      for (int i = 0; i < int(items.size()); ++i) {
        // The tab is found by its value and clicked where segmentRect() places it, so neither the
        // tab order nor a right-to-left layout matters.
        if (items[std::size_t(i)].tab == tab)
          QTest::mouseClick(card->tabs(), Qt::LeftButton, {}, card->tabs()->segmentRect(i).center());
      }
      // The switch has to be handled before activeView() is asked, or the button would be looked
      // up in the previous tab.
      processEvents();
      EXPECT_EQ(card->activeTab(), tab);
      click(card->activeView()->findChild<QWidget*>(u"previewAction"_s));
    }
    uikit::waitUntil([&] { return shownSheet() != nullptr; });
    return shownSheet();
  }
  AppBottomSheet* shownSheet() const {
    // Hidden sheets are passed over, because a closed one can remain a child of the window until
    // its deferred deletion runs.
    for (AppBottomSheet* s : window->findChildren<AppBottomSheet*>())
      if (s->isVisible()) return s;
    return nullptr;
  }
  static QString titleOf(AppBottomSheet* sheet) {
    auto* t = sheet->findChild<StyledText*>(u"sheetTitle"_s);
    // A missing title gives an empty string, which fails the comparison in the test instead of
    // crashing.
    return t ? t->text() : QString();
  }

  // Members are destroyed in reverse order, so the repositories below go before the rates, session
  // and feed they point to. Keep them declared in this order.
  FinanceRevisionService feed;
  WorkspaceSessionService session;
  std::unique_ptr<ExchangeRateService> rates;
  std::shared_ptr<PaymentRepositoryImpl> paymentsRepo;
  std::shared_ptr<FinanceReadRepositoryImpl> reads;
  std::shared_ptr<ReportStudents> students = std::make_shared<ReportStudents>();
  std::vector<SessionData> lessons;
  std::vector<std::shared_ptr<ExamsCubit>> madeExams;
  std::vector<std::shared_ptr<StudentPaymentsCubit>> madePayments;
  QWidget* window = nullptr;
  StudentGeneralReportContent* content = nullptr;
};

// Runs 16 openings: four sheets in two languages and two themes, with a new page for each
// combination of language and theme.
TEST_F(StudentReportSheetsTest, TheFourSheetsOpenFromTheReportAndCloseLeavingItsHolders) {
  withLessons(12);
  addExamScore(u"e1"_s, u"Midterm"_s, 5, 17);
  addExamScore(u"e2"_s, u"Final"_s, 12, 19.5);
  addPaymentRow(u"p1"_s, 300, 3);
  struct Case {
    Sheet sheet;
    QString arabic;
    QString english;
    const char* shot;
  };
  const Case cases[] = {{Sheet::sessions, u"كل الحصص"_s, u"All sessions"_s, "sessions"},
                        {Sheet::homework, u"كل الواجبات"_s, u"All homework"_s, "homework"},
                        {Sheet::exams, u"كل الاختبارات"_s, u"All exams"_s, "exams"},
                        {Sheet::payments, u"سجل المدفوعات"_s, u"Payments record"_s, "payments"}};
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      open();
      ASSERT_EQ(content->mode(), u"loaded"_s);
      for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        AppBottomSheet* sheet = openSheet(c.sheet);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(titleOf(sheet), english ? c.english : c.arabic);
        // Three quarters of the window high, whatever its content.
        EXPECT_NEAR(sheet->height(), 0.75 * window->height(), 2.0);
        switch (c.sheet) {
          case Sheet::sessions:
          case Sheet::homework: {
            auto* list = sheet->findChild<QListView*>();
            ASSERT_NE(list, nullptr);
            // Every recorded lesson, or every lesson with homework.
            EXPECT_EQ(list->model()->rowCount(), c.sheet == Sheet::sessions ? 12 : 6);
            break;
          }
          case Sheet::exams: {
            // The account's scores from the report's exams holder, not its tab's list.
            auto* list = sheet->findChild<StudentExamsList*>();
            ASSERT_NE(list, nullptr);
            // The cards appear once the holder has read the database, so the mode is waited for
            // before they are counted.
            ASSERT_TRUE(uikit::waitUntil([&] { return list->mode() == u"cards"; }));
            QStringList names;
            for (StudentExamCard* card : list->cards()) names << card->result().exam.name;
            // Sorted first, as this check is about which exams are listed and not about their
            // order.
            names.sort();
            EXPECT_EQ(names, (QStringList{u"Final"_s, u"Midterm"_s}));
            // A taller sheet does not stretch the cards.
            for (StudentExamCard* card : list->cards()) EXPECT_LE(card->height(), card->sizeHint().height() + 40);
            EXPECT_NE(sheet->findChild<QScrollArea*>(), nullptr);
            break;
          }
          case Sheet::payments: {
            auto* list = sheet->findChild<StudentPaymentsList*>();
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(uikit::waitUntil([&] { return list->mode() == u"cards"; }));
            ASSERT_EQ(list->cards().size(), 1u);
            EXPECT_LE(list->cards()[0]->height(), list->cards()[0]->sizeHint().height() + 40);
            break;
          }
        }
        processEvents();
        // Gives each picture its own name, for example student_report_sheet_exams_en_dark.png, so
        // no pass overwrites another's.
        const QString tag = QString(english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
        renderToPng(*window, screenshotPath(u"student_report_sheet_"_s + QString::fromLatin1(c.shot) + u"_"_s + tag +
                                            u".png"_s));
        click(sheet->findChild<QToolButton*>(u"sheetClose"_s));
        ASSERT_TRUE(uikit::waitUntil([&] { return shownSheet() == nullptr; }));
        processEvents();
        // Removes the closed sheet for good before the next one opens, so later searches start
        // from a window without it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
      // The sheets borrowed the report's holders; closing them closed nothing.
      EXPECT_EQ(content->mode(), u"loaded"_s);
      // open() makes a new page in each pass, so the last entry is the holder made most recently,
      // not one left from an earlier theme.
      EXPECT_FALSE(madeExams.back()->isClosed());
      EXPECT_FALSE(madePayments.back()->isClosed());
    }
  }
}

TEST_F(StudentReportSheetsTest, TwoHundredLessonsAreMadeOnlyAsTheyScrollIntoView) {
  withLessons(200);
  uikit::useTheme(true, false);
  open();
  AppBottomSheet* sheet = openSheet(Sheet::sessions);
  ASSERT_NE(sheet, nullptr);
  auto* list = sheet->findChild<QListView*>(u"allSessionsList"_s);
  ASSERT_NE(list, nullptr);
  processEvents();
  auto* model = qobject_cast<StudentReportRowsModel*>(list->model());
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->rowCount(), 200);
  // Rows that fit the view, plus two for those cut off at the edges. If the view were 600 pixels
  // and a row 60, this would be 12 and the limit below 14.
  const int shown = list->viewport()->height() / StudentReportRowDelegate::kRowHeight + 2;
  // Without this check, a list that painted nothing would pass the upper limit.
  EXPECT_GT(model->madeCount(), 0);
  EXPECT_LE(model->madeCount(), shown + 2);
  // Newest first.
  EXPECT_EQ(model->contentAt(0).subtitle, StudentReportViewData::formatDate(u"en"_s, lessons.back().scheduledAt));
  // Jumps straight to the end, so the rows in between are not brought into view one after another.
  list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
  processEvents();
  // repaint() draws immediately, so the rows at the end are made before they are counted.
  list->viewport()->repaint();
  // Room for about two screenfuls, the top and the bottom. With 12 rows shown the count must stay
  // below 28, far from the 200 that making every row would give.
  EXPECT_LT(model->madeCount(), 2 * shown + 4);
  // The row near the bottom edge must be 190 or later, out of a last index of 199. If no row is
  // there, indexAt() gives -1, which fails the check as well.
  EXPECT_FALSE(list->indexAt(QPoint(10, list->viewport()->height() - 10)).row() < 190);
}

// No payment is inserted here, so the holder reads an empty table; the three lessons just give the
// report something to load.
TEST_F(StudentReportSheetsTest, APaymentsRecordWithoutPaymentsShowsTheListsOwnEmptyText) {
  withLessons(3);
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    open();
    AppBottomSheet* sheet = openSheet(Sheet::payments);
    ASSERT_NE(sheet, nullptr);
    auto* list = sheet->findChild<StudentPaymentsList*>();
    ASSERT_NE(list, nullptr);
    // The empty text belongs to the finished read, so the test waits for this mode before it
    // collects the labels.
    ASSERT_TRUE(uikit::waitUntil([&] { return list->mode() == u"empty"; }));
    QStringList texts;
    for (StyledText* t : list->findChildren<StyledText*>()) texts << t->text();
    EXPECT_TRUE(texts.contains(english ? u"No payments recorded yet"_s : u"لا توجد مدفوعات مسجلة حتى الآن"_s))
        << texts.join(u" | "_s).toStdString();
    renderToPng(*window, screenshotPath(u"student_report_sheet_payments_empty_"_s + (english ? u"en"_s : u"ar"_s) +
                                        u".png"_s));
    // Closes by keyboard, where the test of the four sheets uses the close button. The sheet must
    // be gone before open() replaces the page for the next language.
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(uikit::waitUntil([&] { return shownSheet() == nullptr; }));
  }
}

}  // namespace
}  // namespace quorvi::testing
