/*
 * Shows one student's report by loading it, choosing the page that fits the current state and
 * handing the values to the report body. The constructor starts the loads and subscribes to the
 * report, finance and group holders; their changes, and each finished score, lead to rebuild(),
 * which reads the shared members and swaps the page or updates the body in place. load() chains
 * the student list, the report and the all-time score, then starts the month's score. Export and
 * share each hold a busy flag while they run, and asynchronous answers check alive_ before they
 * touch the view.
 */
#include "features/reports/presentation/widgets/student_general/student_general_report_content.h"

#include "core/platform/share_service.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/parent_reports/presentation/services/parent_report_fast_send.h"
#include "features/reports/domain/report_params.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_body.h"
#include "features/reports/presentation/widgets/student_general/student_report_sheets.h"
#include "features/student_detail/presentation/widgets/exams/student_exams_list.h"
#include "features/student_detail/presentation/widgets/notes/student_notes_tab.h"
#include "features/student_detail/presentation/widgets/payments/student_payments_list.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace student_general_report_detail {

// A sheet's widget list in a scroll view of its own.
QWidget* scrolled(QWidget* content, QWidget* parent) {
  // Ownership passes down a chain: addWidget makes the content a child of the page, setWidget
  // makes the page a child of the scroll area, and the scroll area belongs to the parent. Deleting
  // the parent therefore frees them all.
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  // The list keeps its own height: a taller sheet leaves the space below
  // empty instead of stretching the cards.
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content);
  column->addStretch(1);
  scroll->setWidget(page);
  return scroll;
}

}  // namespace student_general_report_detail

// A holder or reader that is not registered leaves its field empty, and the view checks for that
// before use, so it can run with part of the services. The factories call sl() when they run, so
// the report, payments and exams holders are created per view, while students, groups and finance
// are the shared instances.
StudentGeneralReportContent::Dependencies StudentGeneralReportContent::Dependencies::fromServiceLocator() {
  Dependencies deps;
  ServiceLocator& l = sl();
  if (l.isRegistered<StudentDetailedReportCubit>()) deps.makeReport = [] { return std::shared_ptr<StudentDetailedReportCubit>(sl().create<StudentDetailedReportCubit>()); };
  if (l.isRegistered<StudentPaymentsCubit>()) deps.makePayments = [] { return std::shared_ptr<StudentPaymentsCubit>(sl().create<StudentPaymentsCubit>()); };
  if (l.isRegistered<ExamsCubit>()) deps.makeExams = [] { return std::shared_ptr<ExamsCubit>(sl().create<ExamsCubit>()); };
  if (l.isRegistered<StudentsCubit>()) deps.students = l.getShared<StudentsCubit>();
  if (l.isRegistered<GroupsCubit>()) deps.groups = l.getShared<GroupsCubit>();
  if (l.isRegistered<FinanceCubit>()) deps.finance = l.getShared<FinanceCubit>();
  if (l.isRegistered<StudentReportPerformanceReads>()) deps.performance = l.get<StudentReportPerformanceReads>();
  // Made here rather than looked up, so each Dependencies from this function has a document
  // service of its own, shared with the exports that are running.
  deps.pdf = std::make_shared<ReportPdfService>();
  deps.documentsFolder = [] { return AppDirectories::exportsPath(); };
  // Today's parent report of the student, without a group.
  deps.share = [](QWidget* context, const Student& student) { return openParentReportFastSend(context, student); };
  if (l.isRegistered<PaymentsManagementCubit>())
    deps.newPaymentsManagement = [] { return sl().create<PaymentsManagementCubit>(); };
  // The captured pointer makes the notes tab work on the same students holder as the rest of these
  // dependencies, replacing the one its own lookup returned. Without a students holder the tab
  // keeps its own lookup.
  deps.notesEditor = [students = deps.students](const Student& student, QWidget* parent) -> QWidget* {
    StudentNotesTab::Dependencies notes = StudentNotesTab::Dependencies::fromServiceLocator();
    if (students) notes.students = students;
    return new StudentNotesTab(std::move(notes), student, report_ui::scheme().primary, parent);
  };
  return deps;
}

// The order matters: the clock is filled in before currentMonth() calls it, the stack exists
// before the first rebuild() adds a page, and the subscriptions are in place before load() can
// change the report's state.
StudentGeneralReportContent::StudentGeneralReportContent(QString studentId, bool embedded, Dependencies deps,
                                                         QWidget* parent)
    : QWidget(parent), studentId_(std::move(studentId)), embedded_(embedded), deps_(std::move(deps)) {
  setObjectName(u"studentGeneralReportContent"_s);
  // Callers may pass an empty function in place of the default; currentMonth() and the export call
  // the clock without a check.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);

  // The order the loads start in; none waits for another.
  if (deps_.makeReport) cubit_ = deps_.makeReport();
  if (deps_.makePayments) {
    payments_ = deps_.makePayments();
    // Started now although the payments appear only in a sheet: showPayments() hands this same
    // holder to the list, so the data may already be there when the sheet opens. The exam scores
    // below follow the same plan.
    payments_->loadPayments(studentId_);
  }
  if (deps_.makeExams) {
    exams_ = deps_.makeExams();
    exams_->loadScoresForStudent(studentId_);
  }
  if (deps_.groups) deps_.groups->loadGroupsOnWorker();
  // Embedded in the student's page, the report shows no finance card: the
  // account's month (a line for every student) is neither read nor followed.
  if (deps_.finance && !embedded_) deps_.finance->loadCurrentMonth();
  selectedMonth_ = currentMonth();

  if (cubit_) reportChanges_ = cubit_->listen([this](const StudentDetailedReportState&) { rebuild(); });
  // Finance and group changes matter only to the loaded page. On the loading, error and not-found
  // pages they are ignored, and nothing is lost, because rebuild() reads both holders afresh when
  // the report arrives.
  if (deps_.finance && !embedded_) {
    financeChanges_ = deps_.finance->listen([this](const FinanceState&) {
      if (mode_ == u"loaded") rebuild();
    });
  }
  if (deps_.groups) {
    groupsChanges_ = deps_.groups->listen([this](const GroupsState&) {
      if (mode_ == u"loaded") rebuild();
    });
  }
  // Puts a page in the stack before any load has answered. load() comes last because without a
  // report holder it rebuilds at once into the not-found page.
  rebuild();
  loaded_ = load();
}

StudentGeneralReportContent::~StudentGeneralReportContent() {
  *alive_ = false;
  // The subscriptions end before the holders are closed, so a state sent out during closing cannot
  // call rebuild() on a view that is being destroyed. alive_ is cleared earlier still, which
  // covers the futures that cannot be cancelled here.
  reportChanges_.cancel();
  financeChanges_.cancel();
  groupsChanges_.cancel();
  // Only the holders this view made; the account's own stay open.
  if (cubit_) cubit_->close();
  if (payments_) payments_->close();
  if (exams_) exams_->close();
}

// The start of the first day of the clock's month: the 17th of March at 14:30 gives the start of
// the 1st of March.
QDateTime StudentGeneralReportContent::currentMonth() const {
  const QDate today = deps_.clock().date();
  return QDate(today.year(), today.month(), 1).startOfDay();
}

// Runs three steps in turn, each started in the continuation of the one before: the student list,
// the student's report, the all-time score. The returned future does not cover the month's score,
// which loadPeriodPerformance() follows by itself.
QFuture<void> StudentGeneralReportContent::load() {
  if (!cubit_) {
    notFound_ = true;
    rebuild();
    return readyFuture();
  }
  // The destructor sets this shared bool to false, and the continuations hold the bool itself, so
  // they can still read it when the view is gone. Each must test it before using any member.
  const std::shared_ptr<bool> alive = alive_;
  const std::shared_ptr<StudentDetailedReportCubit> cubit = cubit_;
  const QString id = studentId_;
  const auto clock = deps_.clock;
  const StudentReportPerformanceReads reads = deps_.performance;
  return thenOnAppThread(cubit->loadStudents(), [this, alive, cubit, id, clock, reads](const QFuture<void>&) {
    if (!*alive) return readyFuture();
    const Student* student = nullptr;
    for (const Student& s : cubit->studentList()) {
      if (s.id == id) {
        student = &s;
        break;
      }
    }
    if (!student) {
      // No report will come: say so instead of waiting.
      notFound_ = true;
      rebuild();
      return readyFuture();
    }
    // One all-time period serves both the report and the overall score, so the two cover the same
    // range.
    const ReportParams period = ReportParams::allTime(clock);
    return thenOnAppThread(
        cubit->generateReportForStudent(*student, period), [this, alive, id, period, reads](const QFuture<void>&) {
          // Without an overall reader the chain ends here: overall_ stays empty, the month's score
          // is not requested, and the report shows without the performance card.
          if (!*alive || !reads.overall) return readyFuture();
          QFuture<StudentPerformanceResult> scores;
          try {
            // The reader can fail in two ways: by throwing right here, before there is a future,
            // or later through the future. The catch handles the first and futureError() the
            // second; both only log and leave the report standing.
            scores = reads.overall(period.startDate(), id, period.endDate());
          } catch (const std::exception& e) {
            qWarning().noquote() << "[StudentGeneralReport] overall score failed:" << e.what();
            return readyFuture();
          }
          return thenOnAppThread(scores, [this, alive](const QFuture<StudentPerformanceResult>& done) {
            if (!*alive) return;
            if (std::exception_ptr error = futureError(done)) {
              // The card stays hidden; the rest of the report shows.
              try {
                std::rethrow_exception(error);
              } catch (const std::exception& e) {
                qWarning().noquote() << "[StudentGeneralReport] overall score failed:" << e.what();
              } catch (...) {
              }
              return;
            }
            overall_ = done.result();
            rebuild();
            // Asked for only now because the performance card waits for the all-time score. The
            // month is the current one unless another was chosen meanwhile.
            loadPeriodPerformance(selectedMonth_);
          });
        });
  });
}

// Every call takes a new request number, even one without a month, so an earlier answer still
// under way can no longer land. With a month, the old score is cleared and the page rebuilt before
// the read starts, so the previous month's score never stands under the new month's name.
void StudentGeneralReportContent::loadPeriodPerformance(std::optional<QDateTime> month) {
  const int request = ++periodRequestId_;
  selectedMonth_ = month;
  // No month means all time, which is already in overall_, so the choice shows at once without a
  // read.
  period_ = month ? std::nullopt : overall_;
  periodFailed_ = false;
  rebuild();
  if (!month) return;
  QFuture<StudentPerformanceResult> score;
  try {
    // Thrown inside the try so that a missing reader takes the same path as a reader that fails:
    // logged, marked as failed and shown as unavailable.
    if (!deps_.performance.month) throw std::runtime_error("no month score reader");
    score = deps_.performance.month(*month, studentId_);
  } catch (const std::exception& e) {
    qWarning().noquote() << "[StudentGeneralReport] month score failed:" << e.what();
    periodFailed_ = true;
    rebuild();
    return;
  }
  const std::shared_ptr<bool> alive = alive_;
  whenFinished(score, [this, alive, request](const QFuture<StudentPerformanceResult>& done) {
    // A newer choice, or a closed view, drops the answer.
    if (!*alive || periodRequestId_ != request) return;
    if (futureError(done)) {
      qWarning().noquote() << "[StudentGeneralReport] month score failed";
      periodFailed_ = true;
    } else {
      period_ = done.result();
    }
    rebuild();
  });
}

// Gives back a copy, so the result stays valid after the finance state changes. Empty both when
// the overview is not loaded and when the student has no row in it; with several rows for the
// student, the first one counts.
std::optional<StudentFinanceReportRow> StudentGeneralReportContent::financeLineOf(const FinanceState& state,
                                                                                 const QString& studentId) {
  const auto* loaded = std::get_if<FinanceLoaded>(&state);
  if (!loaded) return std::nullopt;
  for (const FinanceStudentRow& row : loaded->studentRows) {
    if (row.student.id == studentId) return static_cast<const StudentFinanceReportRow&>(row);
  }
  return std::nullopt;
}

QString StudentGeneralReportContent::currencyOf(const FinanceState& state,
                                                const std::optional<StudentFinanceReportRow>& line) {
  // The line's amounts are in its own currency; the month's code only labels "no line".
  if (line && !line->currency.isEmpty()) return line->currency;
  if (const auto* loaded = std::get_if<FinanceLoaded>(&state); loaded && !loaded->summary.baseCurrency.isEmpty())
    return loaded->summary.baseCurrency;
  return u"EGP"_s;
}

std::optional<StudentFinanceReportRow> StudentGeneralReportContent::financeLine() const {
  return deps_.finance ? financeLineOf(deps_.finance->state(), studentId_) : std::nullopt;
}

QString StudentGeneralReportContent::currencyCode() const {
  // Without a finance holder a default state goes through the same fallback order, so the result
  // is never an empty code.
  return currencyOf(deps_.finance ? deps_.finance->state() : FinanceState{}, financeLine());
}

// Empty until the groups are loaded; the groups subscription then rebuilds the page with the
// names.
QMap<QString, QString> StudentGeneralReportContent::groupNames() const {
  QMap<QString, QString> names;
  if (!deps_.groups) return names;
  if (const GroupsLoaded* loaded = loadedGroupsOf(deps_.groups->state())) {
    for (const StudentGroup& g : loaded->groups) names.insert(g.id, g.name);
  }
  return names;
}

// Swaps the visible page and records its mode together, since rebuild() relies on mode_ to tell
// which page is on screen. The stack takes ownership of the new page.
void StudentGeneralReportContent::setPage(QWidget* page, const QString& mode) {
  if (page_) {
    stack_->removeWidget(page_);
    // A page taken out of the layout is still a child of this widget and would stay visible, so it
    // is hidden. deleteLater() puts off the deletion until control returns to the event loop, so a
    // swap started from a widget inside the old page does not destroy that widget during its own
    // call.
    page_->hide();
    page_->deleteLater();
  }
  page_ = page;
  mode_ = mode;
  stack_->addWidget(page);
  stack_->setCurrentWidget(page);
}

// An error state is handled first, then any state that is not loaded, and last the loaded report.
// A page of the right kind already on screen is kept, so repeated calls while loading do not
// restart the indicator.
void StudentGeneralReportContent::rebuild() {
  const bool en = report_ui::isEnglish(this);
  const StudentDetailedReportState state = cubit_ ? cubit_->state() : StudentDetailedReportState{};
  if (const auto* error = std::get_if<StudentDetailedReportError>(&state)) {
    if (mode_ != u"error") setPage(new AppErrorState(error->message), u"error"_s);
    // Both are plain pointers into the page that was just scheduled for deletion, so they must be
    // cleared before anything reads them through body() or the next rebuild().
    body_ = nullptr;
    scroll_ = nullptr;
    return;
  }
  const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&state);
  if (!loaded) {
    // notFound_ counts only while there is no loaded or failed report: it separates a student who
    // will not come from one still on the way.
    if (notFound_) {
      if (mode_ != u"notFound")
        setPage(new ReportEmptyState(en ? u"Student not found"_s : u"لم يتم العثور على الطالب"_s), u"notFound"_s);
    } else if (mode_ != u"loading") {
      setPage(new AppLoadingIndicator(), u"loading"_s);
    }
    body_ = nullptr;
    scroll_ = nullptr;
    return;
  }

  StudentGeneralReportValues v;
  // The report is copied only when its content differs from what the body holds. A rebuild caused
  // by a score, a group name or a busy flag passes on the same shared object.
  if (!body_ || !body_->values().report || !(*body_->values().report == *loaded))
    v.report = std::make_shared<const StudentDetailedReportLoaded>(*loaded);
  else
    v.report = body_->values().report;
  v.overallPerformance = overall_;
  v.periodPerformance = period_;
  v.periodUnavailable = periodFailed_;
  v.selectedMonth = selectedMonth_;
  // The callbacks capture this without an alive check, because the body that holds them is a
  // descendant of this view and is destroyed with it.
  v.onMonthChanged = [this](std::optional<QDateTime> month) { loadPeriodPerformance(month); };
  v.financeRow = financeLine();
  v.currency = currencyCode();
  v.groupNames = groupNames();
  v.isExporting = isExporting_;
  v.isSharing = isSharing_;
  v.embedded = embedded_;
  v.onExport = [this] { (void)exportReport(); };
  v.onShare = [this] { (void)shareReport(); };
  const QString name = loaded->student.name;
  v.onViewPayments = [this, name] { showPayments(name); };
  v.onViewAllSessions = [this](const std::vector<SessionData>& rows, const QMap<QString, QString>& names) {
    showAllSessions(rows, names);
  };
  v.onViewAllHomework = [this](const std::vector<SessionData>& rows, const QMap<QString, QString>& names) {
    showAllHomework(rows, names);
  };
  v.onViewAllExams = [this] { showAllExams(); };
  v.notesEditor = deps_.notesEditor;
  v.clock = deps_.clock;

  // Updating in place keeps the scroll area and the body's widgets. The mode is tested as well as
  // the pointer, because changeEvent() clears the mode to force a new page while the old body
  // still exists.
  if (mode_ == u"loaded" && body_) {
    body_->setValues(std::move(v));
    return;
  }
  auto* scroll = new QScrollArea();
  scroll->setObjectName(u"studentGeneralReportScroll"_s);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  // Centred, at most 900 wide.
  auto* centre = new QWidget();
  centre->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(centre);
  row->setContentsMargins(0, 0, 0, 0);
  body_ = new StudentGeneralReportBody(std::move(v), centre);
  // Centred: the sides take what is left beyond the body's 900.
  row->addStretch(1);
  // The stretch of 1000 against 1 on each side gives the body nearly the whole width until it
  // reaches its maximum: about 798 of 800, but 900 of 1500, with 300 left on each side.
  row->addWidget(body_, 1000);
  row->addStretch(1);
  scroll->setWidget(centre);
  scroll_ = scroll;
  // Comes after the values are gathered, because the old body may still have supplied the shared
  // report above; from here on it is on its way out.
  setPage(scroll, u"loaded"_s);
}

// Clearing the mode makes rebuild() skip the in-place update and create a new scroll area and body
// in the new language. body_ is left set, so the unchanged report is taken over without a copy.
void StudentGeneralReportContent::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && mode_ == u"loaded") {
    mode_.clear();
    rebuild();
  }
}

// ---- export and share -------------------------------------------------

ReportPdfRequest StudentGeneralReportContent::exportRequest(const StudentDetailedReportLoaded& report,
                                                            const std::optional<StudentFinanceReportRow>& financeRow,
                                                            const QString& currency, bool en, const QDateTime& now) {
  const QString lang = en ? u"en"_s : u"ar"_s;
  ReportPdfRequest r;
  r.isArabic = !en;
  r.title = (en ? u"Student General Report"_s : u"التقرير العام للطالب"_s) + u" - "_s + report.student.name;
  r.periodLabel = en ? u"Period"_s : u"الفترة"_s;
  // The figures cover all time; the label names the month of the export.
  r.periodValue = AppDateFormatter::monthYear(lang, now);
  r.generatedLabel = en ? u"Generated on"_s : u"تاريخ الإنشاء"_s;
  r.generatedValue = AppDateFormatter::mediumDate(lang, now);
  r.kpis = {
      {en ? u"Attended"_s : u"حضور"_s, QString::number(report.sessionsReport.attendedCount)},
      {en ? u"Absence"_s : u"غياب"_s, QString::number(report.sessionsReport.absentCount)},
      {en ? u"Attendance Rate"_s : u"نسبة الحضور"_s,
       QString::number(qint64(std::llround(report.attendanceReport.attendanceRate))) + u"%"_s},
  };
  if (financeRow) {
    // Paid and exempt both count as settled and show a word instead of an amount. Any other status
    // shows what is still owed, so 150 remaining in EGP reads "150 EGP". Without a finance line
    // the figure is left out altogether.
    const bool settled = financeRow->status == PaymentStatus::paid || financeRow->status == PaymentStatus::exempt;
    r.kpis.push_back({en ? u"Collection Status"_s : u"حالة التحصيل"_s,
                      settled ? (en ? u"Paid"_s : u"تم السداد"_s)
                              : QString::number(financeRow->remaining) + u' ' + currency});
  }
  PdfTable table;
  // The table lists payments and exam results only (the screen also shows
  // lessons): its title says so.
  table.title = en ? u"Recent Activities: payments and exams"_s : u"آخر الأنشطة: المدفوعات والامتحانات"_s;
  table.headers = {en ? u"Period"_s : u"الفترة"_s, en ? u"Activity Summary"_s : u"ملخص النشاط"_s};
  const QString paidFor = en ? u"Paid fees for"_s : u"تم سداد رسوم شهر"_s;
  // The limit of 100 applies to payments and to exams separately, so the table has at most 200
  // rows. All payments come first and then the exams, each in the order the report gives; the two
  // are not merged by date.
  for (std::size_t i = 0; i < report.periodPayments.size() && i < 100; ++i) {
    const QDateTime& at = report.periodPayments[i].paidAt;
    table.rows.push_back({AppDateFormatter::mediumDate(lang, at), paidFor + u' ' + QString::number(at.date().month()) +
                                                                      u'/' + QString::number(at.date().year())});
  }
  const QString examFor = en ? u"Exam result:"_s : u"نتيجة امتحان"_s;
  for (std::size_t i = 0; i < report.examResults.size() && i < 100; ++i) {
    const ExamData& exam = report.examResults[i].exam;
    table.rows.push_back({AppDateFormatter::mediumDate(lang, exam.date), examFor + u' ' + exam.name});
  }
  r.tables.push_back(std::move(table));
  return r;
}

// Only the last extension is split off: with "a.b.pdf" taken, the stem is "a.b" and the next try
// is "a.b_2.pdf". A name without an extension gets the number at its end.
QString StudentGeneralReportContent::nextFreeName(const QString& folder, const QString& fileName) {
  const QDir dir(folder);
  if (!QFileInfo::exists(dir.filePath(fileName))) return fileName;
  const QFileInfo info(fileName);
  const QString stem = info.completeBaseName();
  const QString suffix = info.suffix().isEmpty() ? QString() : u"."_s + info.suffix();
  for (int n = 2;; ++n) {
    const QString candidate = stem + u'_' + QString::number(n) + suffix;
    if (!QFileInfo::exists(dir.filePath(candidate))) return candidate;
  }
}

// Builds the document in the background, then saves it back on the app thread. Failures become a
// log line and a message on screen, after which the buttons are released. A call without a loaded
// report, or during a running export, returns a finished future and does nothing.
QFuture<void> StudentGeneralReportContent::exportReport() {
  // Points into the holder's own state, so it is used only within this call; the continuation gets
  // copies of the name and title instead.
  const auto* loaded = cubit_ ? std::get_if<StudentDetailedReportLoaded>(&cubit_->state()) : nullptr;
  if (!loaded || isExporting_) return readyFuture();
  const bool en = report_ui::isEnglish(this);
  const QString failed = en ? u"An error occurred during export"_s : u"حدث خطأ أثناء التصدير"_s;
  // Set before the work starts, so that a second press is turned away and the rebuild can show the
  // export as busy. Each way out on a living view must clear it again.
  isExporting_ = true;
  rebuild();
  const std::shared_ptr<const ReportPdfService> pdf = deps_.pdf;
  const std::shared_ptr<bool> alive = alive_;
  // The shared ending of success and failure: an empty error means success. It is captured by
  // value in the continuation and tests alive itself, so it can be called after the view has gone.
  auto finish = [this, alive, failed](const QString& error, const QString& path) {
    if (!*alive) return;
    if (!error.isEmpty()) {
      qWarning().noquote() << "[StudentGeneralReport] export failed:" << error;
      AppSnackBar::showError(this, failed);
    } else {
      // Sent while isExporting_ is still true; the flag is cleared and the page rebuilt after the
      // listeners have run.
      Q_EMIT exportFinished(path);
    }
    isExporting_ = false;
    rebuild();
  };
  if (!pdf) {
    finish(u"no document service"_s, {});
    return readyFuture();
  }
  // The figures, currency and language are fixed here, before the background work, so a finance or
  // report change during the build does not alter the document.
  const ReportPdfRequest request = exportRequest(*loaded, financeLine(), currencyCode(), en, deps_.clock());
  // Each student's report under a name of its own: whose it is and when.
  const QString name = ShareService::descriptiveFileName(
      {u"student-report"_s, loaded->student.name, deps_.clock().date().toString(u"yyyy-MM-dd"_s)}, u".pdf"_s);
  const QString title = request.title;
  return thenOnAppThread(pdf->buildReportPdfInBackground(request),
                         [this, alive, pdf, name, title, finish](const QFuture<std::expected<QByteArray, QString>>& done) {
                           (void)pdf;  // kept alive until the document is built
                           // Left meanwhile: nothing is written or opened.
                           if (!*alive) return;
                           if (futureError(done)) return finish(u"the document could not be built"_s, {});
                           const std::expected<QByteArray, QString> bytes = done.result();
                           if (!bytes) return finish(bytes.error(), {});
                           // The result has two layers: the outer one carries an error, the inner
                           // one is empty when the user cancels. Only when both are filled does
                           // **saved give the path.
                           const auto saved = ReportPdfService::shareNew(this, *bytes, name, title);
                           if (!saved) return finish(saved.error(), {});
                           if (!*saved) {
                             // Cancelled: nothing kept, nothing wrong.
                             if (!*alive) return;
                             // Cancelling skips finish(), which would show a message or announce a
                             // path, so the flag is cleared and the page rebuilt by hand.
                             isExporting_ = false;
                             rebuild();
                             return;
                           }
                           finish({}, **saved);
                         });
}

// Has its own busy flag, so sharing and exporting do not block each other, only a second run of
// themselves.
QFuture<void> StudentGeneralReportContent::shareReport() {
  const auto* loaded = cubit_ ? std::get_if<StudentDetailedReportLoaded>(&cubit_->state()) : nullptr;
  if (!loaded || isSharing_) return readyFuture();
  const bool en = report_ui::isEnglish(this);
  const QString failed = en ? u"An error occurred while sharing"_s : u"حدث خطأ أثناء المشاركة"_s;
  isSharing_ = true;
  rebuild();
  const std::shared_ptr<bool> alive = alive_;
  auto finish = [this, alive, failed](bool ok) {
    if (!*alive) return;
    if (!ok) AppSnackBar::showError(this, failed);
    isSharing_ = false;
    rebuild();
  };
  QFuture<void> sent;
  try {
    // Thrown inside the try so that a missing share function ends like one that throws at once:
    // the message is shown and isSharing_ is released.
    if (!deps_.share) throw std::runtime_error("sharing is not available");
    sent = deps_.share(this, loaded->student);
  } catch (const std::exception& e) {
    qWarning().noquote() << "[StudentGeneralReport] share failed:" << e.what();
    finish(false);
    return readyFuture();
  }
  return thenOnAppThread(sent, [finish](const QFuture<void>& done) { finish(futureError(done) == nullptr); });
}

// ---- sheets -----------------------------------------------------------

void StudentGeneralReportContent::showAllSessions(const std::vector<SessionData>& rows,
                                                  const QMap<QString, QString>& groupNames) {
  const bool en = report_ui::isEnglish(this);
  // The rows and names are captured by value, so the sheet's builder does not depend on this view
  // or on the report staying as it is.
  showStudentReportSheet(
      [rows, groupNames](QWidget* parent) -> QWidget* {
        return studentReportRowsView(StudentReportRowsModel::Kind::attendance, rows, groupNames, parent);
      },
      this, en ? u"All sessions"_s : u"كل الحصص"_s);
}

void StudentGeneralReportContent::showAllHomework(const std::vector<SessionData>& rows,
                                                  const QMap<QString, QString>& groupNames) {
  const bool en = report_ui::isEnglish(this);
  showStudentReportSheet(
      [rows, groupNames](QWidget* parent) -> QWidget* {
        return studentReportRowsView(StudentReportRowsModel::Kind::homework, rows, groupNames, parent);
      },
      this, en ? u"All homework"_s : u"كل الواجبات"_s);
}

void StudentGeneralReportContent::showAllExams() {
  const auto* loaded = cubit_ ? std::get_if<StudentDetailedReportLoaded>(&cubit_->state()) : nullptr;
  if (!loaded) return;
  const bool en = report_ui::isEnglish(this);
  // A copy, because the loaded report may be replaced in the holder while the sheet is in use.
  const Student student = loaded->student;
  const std::shared_ptr<ExamsCubit> exams = exams_;
  showStudentReportSheet(
      [student, exams](QWidget* parent) -> QWidget* {
        // The report's own exams holder, borrowed: the list never closes it.
        StudentExamsList::Dependencies deps;
        deps.exams = exams;
        auto* list = new StudentExamsList(student, report_ui::scheme().primary, std::move(deps));
        return student_general_report_detail::scrolled(list, parent);
      },
      this, en ? u"All exams"_s : u"كل الاختبارات"_s);
}

// Needs no loaded report, only the id and name. The management holder is passed on as a factory,
// so opening the sheet does not create one here.
void StudentGeneralReportContent::showPayments(const QString& studentName) {
  const bool en = report_ui::isEnglish(this);
  const std::shared_ptr<StudentPaymentsCubit> payments = payments_;
  const std::shared_ptr<GroupsCubit> groups = deps_.groups;
  const auto newManagement = deps_.newPaymentsManagement;
  const QString id = studentId_;
  showStudentReportSheet(
      [payments, groups, newManagement, id, studentName](QWidget* parent) -> QWidget* {
        StudentPaymentsList::Dependencies deps;
        deps.payments = payments;
        deps.groups = groups;
        deps.newPaymentsManagement = newManagement;
        auto* list = new StudentPaymentsList(id, studentName, report_ui::scheme().primary, std::move(deps));
        return student_general_report_detail::scrolled(list, parent);
      },
      this, en ? u"Payments record"_s : u"سجل المدفوعات"_s);
}

}  // namespace quorvi
