// How quickly the certificate screens answer on the house account (200
// groups, 3,000 students, a year of exams) with 2,000 issued certificates:
// the history's first paint and a search keystroke (restarted watch and
// repaint), the composer's first paint after its load and a student-search
// keystroke, and selecting a 60-student group with a year of exams.
#include "screen_bench_main.h"

#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/platform/app_directories.h"
#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"
#include "features/certificates/data/services/certificate_autofill_service.h"
#include "features/certificates/presentation/pages/certificate_composer_page.h"
#include "features/certificates/presentation/pages/certificates_home_page.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>

using namespace Qt::StringLiterals;

namespace {

using namespace quorvi;

constexpr int kGroups = 200;
constexpr int kStudents = 3000;
constexpr int kCertificates = 2000;
// Used both to fill group 0 and to check what the composer loads from it, as is the exam count
// below, so a changed value stays consistent in both places.
constexpr int kBigGroupSize = 60;
constexpr int kExamsInAYear = 40;

/// Replies run when the benchmark drains them; the preview timer never
/// fires, so no render is timed with the page.
class BenchComposerScheduler final : public CertificateComposerScheduler {
public:
  void startPreviewTimer(int, std::function<void()>) override {}
  void cancelPreviewTimer() override {}
  void post(std::function<void()> task) override { posts.push_back(std::move(task)); }
  // Runs replies until the queue is empty, including those posted by the replies themselves. The
  // task is moved out and popped before it is called, so a task that posts more can change the
  // queue freely.
  void drain() {
    while (!posts.empty()) {
      auto task = std::move(posts.front());
      posts.pop_front();
      task();
    }
  }
  std::deque<std::function<void()>> posts;
};

// Built once for the process. The repositories hold pointers into the database, so they are
// declared after it and released before it. Pages and cubits live inside the benchmark functions
// and are gone by then.
struct CertificateScreensHouse {
  QTemporaryDir dir;
  std::unique_ptr<ScopedDocumentsPath> documents;
  std::unique_ptr<AppDatabase> db;
  std::shared_ptr<CertificatesRepositoryImpl> certs;
  std::shared_ptr<CertificateSettingsRepositoryImpl> settings;
  std::shared_ptr<CertificateAutofillService> autofill;
  std::shared_ptr<CertificateExportService> exports;

  static CertificateScreensHouse& instance() {
    static CertificateScreensHouse house;
    return house;
  }

private:
  CertificateScreensHouse() {
    documents = std::make_unique<ScopedDocumentsPath>(dir.path());
    db = std::make_unique<AppDatabase>(u"certScreensBench"_s, AppDatabaseOptions{});
    DatabaseConnection& c = db->connection();
    c.ensureOpen();
    std::fprintf(stderr, "Filling the account...\n");
    c.transaction([&] {
      for (int s = 0; s < 10; ++s) {
        c.execute("INSERT INTO subjects (id, teacher_id, name) VALUES (?, '1', ?)",
                  {u"sub%1"_s.arg(s), u"المادة %1"_s.arg(s)});
      }
      for (int g = 0; g < kGroups; ++g) {
        c.execute("INSERT INTO student_groups (id, teacher_id, name, subject_id, grade) VALUES (?, '1', ?, ?, ?)",
                  {u"g%1"_s.arg(g), u"المجموعة %1"_s.arg(g), u"sub%1"_s.arg(g % 10), u"الصف %1"_s.arg(g % 6)});
      }
      // Group 0 is the big one: 60 students; the rest share the others.
      for (int s = 0; s < kStudents; ++s) {
        // The first 60 students fill group 0, and the others are dealt out in turn to groups 1 to
        // 199: student 60 goes to g1, 258 to g199 and 259 to g1 again. The 2,940 students do not
        // divide evenly, so groups 1 to 154 get 15 and the rest 14.
        const int g = s < kBigGroupSize ? 0 : 1 + (s - kBigGroupSize) % (kGroups - 1);
        c.execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES (?, '1', ?, ?)",
                  {u"st%1"_s.arg(s), u"سارة أحمد %1"_s.arg(s), u"g%1"_s.arg(g)});
        c.execute("INSERT INTO group_members (group_id, student_id) VALUES (?, ?)", {u"g%1"_s.arg(g), u"st%1"_s.arg(s)});
      }
      // A year of exams in every group, each with its scores.
      for (int g = 0; g < kGroups; ++g) {
        // 15 is the upper limit for the smaller groups; the break below handles those with 14.
        const int size = g == 0 ? kBigGroupSize : 15;
        for (int e = 0; e < kExamsInAYear; ++e) {
          const QString exam = u"e%1_%2"_s.arg(g).arg(e);
          // Dates advance by 9 * 86400, nine days in seconds, so the 40 exams of a group span 351
          // days. The largest value, 1,766,016,000, still fits a 32-bit int.
          c.execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES (?, ?, ?, ?, 20)",
                    {exam, u"g%1"_s.arg(g), u"اختبار %1"_s.arg(e), 1735689600 + e * 9 * 86400});
          for (int k = 0; k < size; ++k) {
            // The inverse of the dealing above: it finds the k-th member of group g. For g1 and k
            // = 1 it gives 60 + 0 + 199 = 259. Change both formulas together, or scores go to
            // students outside the group.
            const int s = g == 0 ? k : kBigGroupSize + (g - 1) + k * (kGroups - 1);
            // Reached by the groups of 14: for g199 and k = 14 the formula gives 3044, past the
            // last student.
            if (s >= kStudents) break;
            // Scores run from 8 to 20 and so never pass the exam's maximum: student 0 gets 8 in
            // exam 0, and student 1 gets 8 + 12 = 20 in exam 5. The id joins exam and student,
            // which keeps it unique over the 120,000 rows.
            c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES (?, ?, ?, ?, 0)",
                      {exam + u"_"_s + QString::number(s), exam, u"st%1"_s.arg(s), 8 + (s * 7 + e) % 13});
          }
        }
      }
    });
    // The repository is given the address of the database's own DAO, so the database must outlive
    // it.
    certs = std::make_shared<CertificatesRepositoryImpl>(
        CertificatesRepositoryImpl::Dependencies{.dao = &db->certificatesDao()});
    auto assets = std::make_shared<CertificateAssetStore>();
    settings = std::make_shared<CertificateSettingsRepositoryImpl>(CertificateSettingsRepositoryImpl::Dependencies{
        .dao = &db->certificatesDao(), .assets = assets, .ownDatabaseFileName = u"tavrin_certScreensBench.sqlite"_s});
    // 2,000 issued certificates, a batch of 20 at a time.
    for (int b = 0; b < kCertificates / 20; ++b) {
      CertificateDraft draft;
      draft.config.templateId = u"quorvi_modern_v1"_s;
      draft.reason.text = u"تقديرًا لتفوقه في اختبار الشهر"_s;
      draft.issueDate = QDateTime(QDate(2025, 1, 1).addDays(b * 3), QTime(10, 0));
      for (int i = 0; i < 20; ++i) {
        // Batch 0 takes students 0 to 19 and batch 99 takes 1980 to 1999, so with these constants
        // nobody receives two certificates. The modulo matters only with more than 3,000
        // certificates.
        const int s = (b * 20 + i) % kStudents;
        draft.recipients.push_back({u"st%1"_s.arg(s), u"سارة أحمد %1"_s.arg(s), std::nullopt, {}});
      }
      // A failed batch would leave fewer rows than the benchmarks are meant to read, so the
      // process stops.
      if (!certs->issue(u"1 يناير"_s, draft, true, {})) std::abort();
    }
    // Comes last among the writes, so the planner statistics cover the certificates as well.
    c.execute("ANALYZE");
    autofill = std::make_shared<CertificateAutofillService>(*db);
    exports = std::make_shared<CertificateExportService>();
  }
};

// Through QWidget: the pages' own render(state) hides the widget's.
void paintFrame(QWidget& widget, QImage& frame) { widget.render(&frame); }

// Runs the event loop until the condition holds or 10 seconds have passed. The condition is tested
// first, so one that is already true costs nothing. There is no result: the caller goes on in
// either case.
void spinUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Opens a page with its own cubit over the shared repository and returns it when the first list is
// ready. The size is set before the wait, so callers can take their frame size from the page.
std::unique_ptr<CertificatesHomePage> openHistory() {
  CertificateScreensHouse& house = CertificateScreensHouse::instance();
  auto page = std::make_unique<CertificatesHomePage>(std::make_shared<CertificatesHomeCubit>(house.certs),
                                                     CertificatesHomePage::Navigation{});
  page->resize(1200, 800);
  spinUntil([&] { return page->cubit().state().status == CertificatesHomeStatus::ready; });
  return page;
}

// An iteration covers building the page, loading the list, painting and destroying the page. The
// database stays open throughout, so this is not a cold start of the account.
void BM_HistoryFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    auto page = openHistory();
    QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);
    paintFrame(*page, frame);
    benchmark::DoNotOptimize(page->cubit().state().certificates.size());
  }
}

void BM_HistorySearchKeystroke(benchmark::State& state) {
  auto page = openHistory();
  QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);
  paintFrame(*page, frame);
  // Neighbouring queries differ, also where the fourth wraps round to the first, so each search()
  // call changes the filter.
  const QString queries[] = {u"سارة"_s, u"سارة أحمد 1"_s, u"سارة أحمد 12"_s, u"سارة أحمد"_s};
  int n = 0;
  for (auto _ : state) {
    const QString query = queries[n++ % 4];
    page->cubit().search(query);
    // Ready alone could still describe the query before, so the filter must carry the new text and
    // the first row's name must contain it. An empty list is accepted too.
    spinUntil([&] {
      const auto& s = page->cubit().state();
      return s.status == CertificatesHomeStatus::ready && s.filter.query == query &&
             (s.certificates.empty() || s.certificates.front().studentNameSnapshot.contains(query));
    });
    paintFrame(*page, frame);
  }
}

// Keeps the scheduler within reach of the benchmark, which has to drain it by hand.
struct OpenComposer {
  std::shared_ptr<BenchComposerScheduler> scheduler = std::make_shared<BenchComposerScheduler>();
  std::unique_ptr<CertificateComposerPage> page;
};

// Builds the composer over the shared repositories and drains the scheduler, so the replies posted
// while it loads have run before the caller paints.
OpenComposer openComposer() {
  CertificateScreensHouse& house = CertificateScreensHouse::instance();
  OpenComposer open;
  // The cubit must get the very scheduler kept in the result; with another one, drain() would work
  // on a queue that the cubit does not post to.
  CertificateComposerCubit::Dependencies deps{
      .certificates = house.certs, .settings = house.settings,
      .autofill = CertificateComposerSources::from(house.autofill), .exports = house.exports,
      .formatDate = [](const QDateTime& d) { return d.date().toString(u"ddd, MMM d"_s); }, .isArabic = true,
      .args = {}, .scheduler = open.scheduler};
  open.page = std::make_unique<CertificateComposerPage>(std::make_shared<CertificateComposerCubit>(std::move(deps)),
                                                         nullptr, false, CertificateComposerPage::Navigation{});
  open.page->resize(1280, 900);
  open.scheduler->drain();
  return open;
}

// openComposer() is called inside the loop, so building the page and running its load replies
// count along with the paint.
void BM_ComposerFirstPaintAfterLoad(benchmark::State& state) {
  for (auto _ : state) {
    OpenComposer open = openComposer();
    QImage frame(open.page->size(), QImage::Format_ARGB32_Premultiplied);
    paintFrame(*open.page, frame);
    benchmark::DoNotOptimize(open.page->cubit().state().students.size());
  }
}

// The composer is opened and painted once beforehand, so the loop holds just the search and the
// repaint. The scheduler is not drained in between: the frame shows what search() has changed by
// the time it returns.
void BM_ComposerStudentSearchKeystroke(benchmark::State& state) {
  OpenComposer open = openComposer();
  QImage frame(open.page->size(), QImage::Format_ARGB32_Premultiplied);
  paintFrame(*open.page, frame);
  const QString queries[] = {u"سارة"_s, u"سارة أحمد 1"_s, u"سارة أحمد 12"_s, u""_s};
  int n = 0;
  for (auto _ : state) {
    open.page->cubit().search(queries[n++ % 4]);
    paintFrame(*open.page, frame);
  }
}

void BM_SelectGroupOf60WithAYearOfExams(benchmark::State& state) {
  OpenComposer open = openComposer();
  QImage frame(open.page->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Going back to students mode and running its replies is preparation, done with the clock
    // stopped. The measured part is the selection of g0, its replies and one paint.
    state.PauseTiming();
    open.page->cubit().setRecipientMode(CertificateRecipientMode::students);
    open.scheduler->drain();
    state.ResumeTiming();
    open.page->cubit().selectGroup(u"g0"_s);
    open.scheduler->drain();
    paintFrame(*open.page, frame);
    // Guards the figure: unless exactly 60 recipients and 40 exams are in the state, the fast time
    // of an incomplete load would pass for a good result.
    if (open.page->cubit().state().draft.recipientCount() != kBigGroupSize ||
        open.page->cubit().state().exams.size() != size_t(kExamsInAYear)) {
      state.SkipWithError("the group did not load");
      break;
    }
  }
}

void quietCertificateScreensBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, whose constructor picks the platform plugin. Offscreen lets
  // the pages render without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  qInstallMessageHandler(quietCertificateScreensBench);
  (void)CertificateScreensHouse::instance();
  // The account was filled just above, so its setup does not fall into the first benchmark.
  return quorvi::bench::runAgainstTarget(argc, argv, "Certificate screens",
                                         {{"BM_HistoryFirstPaint", BM_HistoryFirstPaint, 100},
                                          {"BM_HistorySearchKeystroke", BM_HistorySearchKeystroke, 16},
                                          {"BM_ComposerFirstPaintAfterLoad", BM_ComposerFirstPaintAfterLoad, 100},
                                          {"BM_ComposerStudentSearchKeystroke", BM_ComposerStudentSearchKeystroke, 16},
                                          {"BM_SelectGroupOf60WithAYearOfExams", BM_SelectGroupOf60WithAYearOfExams, 50}},
                                         100);
}
