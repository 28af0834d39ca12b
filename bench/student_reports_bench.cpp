// The general student report on the house-size account (200 groups of 15
// students, two lessons a week over a year, every held lesson recorded, a
// monthly exam per group), opened through the app's own container:
//   - the all-time report of the student with the most lessons (the five
//     reads of the report holder, in order), target 40 ms median;
//   - the report's body built from that report and painted, 100 ms;
//   - the lessons sheet with 400 rows opened and painted, 100 ms.
// Prints each median against its target.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/reports/domain/report_params.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_body.h"
#include "features/reports/presentation/widgets/student_general/student_report_sheets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "median_reporter.h"
#include "year_of_lessons_account.h"

namespace {

using namespace quorvi;

const QString kReportUid = QStringLiteral("student-reports-bench");

// Waits for a future by running the event loop in turns of at most 5 ms, so that work which needs
// this thread can go on. Blocking straight away could wait for ever on such work. The closing
// waitForFinished() rethrows an exception stored in the future.
template <class T>
void reportAwait(QFuture<T> future) {
  while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  future.waitForFinished();
}

// Starts the container, opens a user scope on a temporary folder and fills it, once per process.
// The benchmarks share its student and its finished report; only the all-time benchmark goes back
// to the database, through build().
class StudentReportAccount {
public:
  static StudentReportAccount& instance() {
    static StudentReportAccount account;
    return account;
  }

  Student student;
  // Counted straight from the attendance table; main prints it next to the number of sessions in
  // the report for comparison.
  int lessons = 0;
  // Set once by the constructor and never null after it, so the body benchmark can use it without
  // a check.
  std::shared_ptr<const StudentDetailedReportLoaded> report;

  /// One all-time report through a fresh holder of the container.
  std::shared_ptr<const StudentDetailedReportLoaded> build() {
    // A new holder for each call, so no report is answered from the state of an earlier one.
    std::unique_ptr<StudentDetailedReportCubit> cubit = sl().create<StudentDetailedReportCubit>();
    reportAwait(cubit->generateReportForStudent(student, ReportParams::allTime()));
    // Points into the cubit's own state and is null when the load ended in another state. The copy
    // made on return has to happen before the cubit is destroyed.
    const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&cubit->state());
    cubit->close();
    if (!loaded) return nullptr;
    return std::make_shared<const StudentDetailedReportLoaded>(*loaded);
  }

private:
  // The order is fixed: platform services, then the backend, then the container, then the user
  // scope, and only then the database, which is asked of the container.
  StudentReportAccount() {
    PlatformServices services;
    services.backend = std::make_shared<HostedBackend>();
    installPlatformServices(services);
    // An empty URL and a callback whose future is ready at once with no value, so nothing has to
    // wait for an answer from it.
    hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    initDependencies(settings_);
    reportAwait(initializeUserScope(kReportUid));
    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    std::fprintf(stderr, "Filling the account...\n");
    // One transaction around the whole year of lessons, so the fill isn't committed row by row.
    c.transaction([&] { (void)bench::fillYearOfLessons(c, QDateTime::currentDateTime(), true); });
    c.execute("ANALYZE");
    // The student with the most lessons (all have about as many).
    const auto row = c.scalar(
        "SELECT a.student_id FROM group_session_attendance a GROUP BY a.student_id ORDER BY COUNT(*) DESC LIMIT 1");
    // Only the id comes from the database. The name and payment type are set by hand, and the
    // remaining fields keep their defaults.
    student.id = row->toText();
    student.name = QStringLiteral("طالب");
    student.paymentType = QStringLiteral("monthly");
    lessons = int(c.scalar("SELECT COUNT(*) FROM group_session_attendance WHERE student_id = ?", {student.id})->toInt64());
    // Needs the student filled in above. Building it here also proves the account usable: a failed
    // load throws before anything is measured.
    report = build();
    if (!report) throw std::runtime_error("the report did not load");
  }

  // Declared first because the documents path and the settings file both lie inside it; as
  // members, all three are ready before the constructor's body runs.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  QSettings settings_{dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
};

// Each pass goes through the container, the reads and the copy of the loaded state. A report
// without lessons is an error, since its time would say nothing about a full one.
void BM_StudentReportAllTime(benchmark::State& state) {
  StudentReportAccount& account = StudentReportAccount::instance();
  for (auto _ : state) {
    const auto report = account.build();
    if (!report || report->periodSessions.empty()) state.SkipWithError("the report has no lessons");
    benchmark::DoNotOptimize(report);
  }
}

void BM_StudentReportBodyBuiltAndPainted(benchmark::State& state) {
  StudentReportAccount& account = StudentReportAccount::instance();
  // The window is made anew each time, so a pass includes building the body, laying it out,
  // painting it and tearing it down.
  for (auto _ : state) {
    QWidget window;
    // Lets show() run its usual layout and polish without a window appearing.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(960, 1600);
    StudentGeneralReportValues values;
    values.report = account.report;
    // Fixed scores stand in for calculated ones, so the pass holds no performance calculation. The
    // report itself is shared, not copied.
    values.overallPerformance = StudentPerformanceResult{.overallScore = 74, .attendanceScore = 80, .hasEnoughData = true};
    values.periodPerformance = values.overallPerformance;
    values.currency = QStringLiteral("EGP");
    // Owned by the window, which deletes it at the end of the pass.
    auto* body = new StudentGeneralReportBody(std::move(values), &window);
    body->resize(900, 1600);
    window.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
  }
}

// Opens the sheet over one window that stays up for the whole run. The rows are made here, not
// read; the account is only touched so that the container exists.
void BM_StudentReportLessonsSheet400(benchmark::State& state) {
  StudentReportAccount& account = StudentReportAccount::instance();
  std::vector<SessionData> rows;
  const QDateTime start(QDate(2025, 1, 4), QTime(16, 0));
  for (int i = 0; i < 400; ++i) {
    SessionData s;
    s.id = QStringLiteral("l%1").arg(i);
    // Indexes divisible by three have no group, 134 of the 400 rows, so both kinds of row are
    // drawn.
    s.groupId = i % 3 ? std::optional<QString>(QStringLiteral("g1")) : std::nullopt;
    // One lesson a day going backwards, newest first: row 0 is on 4 January 2025 and row 399 on 2
    // December 2023.
    s.scheduledAt = start.addDays(-i);
    s.status = i % 5 == 0 ? QStringLiteral("absent") : QStringLiteral("attended");
    rows.push_back(s);
  }
  const QMap<QString, QString> names{{QStringLiteral("g1"), QStringLiteral("مجموعة الجبر")}};
  (void)account;
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(960, 900);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    // The builder holds rows and names by reference. Both are declared before the window and so
    // outlive it and any sheet on it.
    AppBottomSheet* sheet = showStudentReportSheet(
        [&rows, &names](QWidget* parent) -> QWidget* {
          return studentReportRowsView(StudentReportRowsModel::Kind::attendance, rows, names, parent);
        },
        &window, QStringLiteral("كل الحصص"));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
    // Closing isn't measured. The extra rounds of events let the dismissal finish before the next
    // sheet opens; otherwise sheets could pile up on the window and slow later passes.
    state.PauseTiming();
    if (sheet) sheet->dismiss();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// Drops debug and warning messages and sends critical and fatal ones to stderr, leaving stdout to
// the results.
void quietReportBench(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qInstallMessageHandler(quietReportBench);
  AppFonts::registerBundledFonts();
  // Switched on before any sheet opens, because the sheet benchmark grabs the window after a
  // single round of events.
  ReduceMotion::setEnabled(true);
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  // Fills the account now, outside any measurement, and after the application, fonts and theme are
  // set up.
  StudentReportAccount& account = StudentReportAccount::instance();
  std::printf("Student %s: %d lessons, %zu in the report\n", qPrintable(account.student.id), account.lessons,
              account.report->periodSessions.size());
  const int rc = quorvi::bench::runAgainstTarget(
      argc, argv, "General student report on the house account",
      {{"BM_StudentReportAllTime", &BM_StudentReportAllTime, 40.0},
       {"BM_StudentReportBodyBuiltAndPainted", &BM_StudentReportBodyBuiltAndPainted, 100.0},
       {"BM_StudentReportLessonsSheet400", &BM_StudentReportLessonsSheet400, 100.0}},
      100.0);
  // The user scope is closed while the application object still exists, since the wait runs its
  // event loop. The result of the run is kept in rc and returned afterwards.
  reportAwait(disposeUserScope());
  return rc;
}
