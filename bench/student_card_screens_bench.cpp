// How quickly the card screens answer: the first paint of a 400-student
// preview once its context has loaded, the switch to the backs, and one
// settled keystroke on the settings page (new context and preview repaint).
#include "core/platform/settings_store.h"
#include "features/settings/presentation/card_settings/card_settings_tabs.h"
#include "features/student_id_card/data/student_card_context_loader_impl.h"
#include "features/student_id_card/presentation/student_card_preview_screen.h"

#include "median_reporter.h"

#include <QApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace quorvi;

// The students keep paths into this folder, so it lives as long as their static list.
QTemporaryDir& screensBenchFolder() {
  static QTemporaryDir dir;
  return dir;
}

// Built on the first call and shared afterwards. main makes that call before the run, so no
// benchmark pays for drawing the photos.
QList<Student>& screensBenchStudents() {
  static QList<Student> students = [] {
    QList<Student> out;
    QRandomGenerator random(11);
    // A handful of 360-px photos shared by the 400 students.
    QStringList photos;
    for (int i = 0; i < 8; ++i) {
      QImage photo(360, 480, QImage::Format_RGB32);
      QPainter p(&photo);
      p.fillRect(photo.rect(), QColor::fromHsv(int(random.bounded(360)), 80, 220));
      for (int k = 0; k < 120; ++k) {
        p.setBrush(QColor::fromHsv(int(random.bounded(360)), 160, 180));
        p.setPen(Qt::NoPen);
        // Radii run from 5 to 44 pixels, in keeping with the smaller picture.
        p.drawEllipse(QPointF(random.bounded(360), random.bounded(480)), random.bounded(40) + 5.0,
                      random.bounded(40) + 5.0);
      }
      // Painting must end before the image is written to disk.
      p.end();
      const QString path = screensBenchFolder().filePath(QStringLiteral("photo_%1.jpg").arg(i));
      photo.save(path, "JPEG", 90);
      photos << path;
    }
    for (int i = 0; i < 400; ++i) {
      Student s;
      s.id = QStringLiteral("student-%1").arg(i);
      s.code = QStringLiteral("ST-%1").arg(1000 + i);
      s.name = QStringLiteral("سارة أحمد محمود %1").arg(i);
      s.grade = QStringLiteral("الصف الثالث");
      // Photos are dealt out in turn: student 9 gets photo_1, and each of the eight files serves
      // 50 students.
      s.avatarPath = photos[i % photos.size()];
      out << s;
    }
    return out;
  }();
  return students;
}

// Loads a context and blocks until it is ready, while events keep running. The teacher is left
// out, so the context rests on the students passed in and the settings, which main has cleared.
StudentCardContext screensBenchContext(const QList<Student>& students) {
  StudentCardContextArgs args;
  args.students = students;
  args.loadTeacher = false;
  // The loader is a temporary that is gone after this statement, so the work behind the future
  // must not depend on it.
  QFuture<StudentCardContext> future = StudentCardContextLoaderImpl().load(args);
  QEventLoop loop;
  QFutureWatcher<StudentCardContext> watcher;
  QObject::connect(&watcher, &QFutureWatcher<StudentCardContext>::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  // Entered only while the load is still running; the watcher's signal arrives as an event and
  // ends the loop even if the load finishes just before exec().
  if (!future.isFinished()) loop.exec();
  return future.result();
}

// The context is loaded outside the loop. Each pass builds a new grid, so construction, sizing and
// the first paint are all counted, and nothing drawn by an earlier pass can be reused.
void BM_PreviewFirstPaintOf400(benchmark::State& state) {
  const QList<Student>& students = screensBenchStudents();
  const StudentCardContext context = screensBenchContext(students);
  for (auto _ : state) {
    StudentCardTileGrid grid(context, students, QStringLiteral("مجموعة السبت"));
    grid.resize(1200, 800);
    QImage frame(grid.size(), QImage::Format_ARGB32_Premultiplied);
    // render() paints straight into the image, so the grid need not be shown and the pass ends
    // with the cards drawn.
    grid.render(&frame);
    benchmark::DoNotOptimize(grid.drawnScenes());
  }
}

void BM_PreviewBackSwitchOf400(benchmark::State& state) {
  const QList<Student>& students = screensBenchStudents();
  const StudentCardContext context = screensBenchContext(students);
  for (auto _ : state) {
    // A fresh grid showing fronts; only the first switch to the backs is timed.
    state.PauseTiming();
    auto grid = std::make_unique<StudentCardTileGrid>(context, students, QStringLiteral("مجموعة السبت"));
    grid->resize(1200, 800);
    QImage frame(grid->size(), QImage::Format_ARGB32_Premultiplied);
    // Paints the fronts before the clock runs, so the timed paint carries only the work of the
    // switch.
    grid->render(&frame);
    // The counter is cumulative; subtracting this value leaves the scenes drawn for the backs.
    const int before = grid->drawnScenes();
    state.ResumeTiming();
    grid->setShowBack(true);
    grid->render(&frame);
    benchmark::DoNotOptimize(grid->drawnScenes() - before);
  }
}

// One preview is kept for the whole run, as on an open settings page. The context has no students,
// so the cost is that of the settings preview itself.
void BM_SettledKeystroke(benchmark::State& state) {
  StudentCardContext context = screensBenchContext({});
  CardSettingsPreview preview(false, {});
  preview.resize(560, 700);
  // Gives the preview a state before the loop, so the passes measure a change and not the first
  // fill.
  preview.setState(context, false);
  QImage frame(preview.size(), QImage::Format_ARGB32_Premultiplied);
  int n = 0;
  for (auto _ : state) {
    CardSettings next = context.settings;
    // The counter makes each name differ from the last ("… 1", then "… 2"), so no pass hands the
    // preview settings it already shows.
    next.brandName = QStringLiteral("سنتر النخبة %1").arg(++n);
    // The new context replaces the old one, and the next keystroke starts from it.
    context = context.withSettings(next);
    preview.setState(context, false);
    preview.render(&frame);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication reads it, and only as a default, so another platform can be chosen
  // from outside.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Must come before the first settingsStore() call, so that the cards are drawn from empty
  // settings kept in the bench folder.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, screensBenchFolder().path());
  settingsStore().clear();
  (void)screensBenchStudents();
  return quorvi::bench::runAgainstTarget(argc, argv, "Student card screens",
                                         {{"BM_PreviewFirstPaintOf400", BM_PreviewFirstPaintOf400, 100},
                                          {"BM_PreviewBackSwitchOf400", BM_PreviewBackSwitchOf400, 100},
                                          {"BM_SettledKeystroke", BM_SettledKeystroke, 16}},
                                         0);
}
