// How long the student cards take: a sheet PDF of a large group, each
// student with a camera-sized photo, and one card side painted for the
// screen (the settings preview repaints on every change).
#include "core/di/async_support.h"
#include "core/platform/settings_store.h"
#include "features/student_id_card/data/student_card_pdf_service.h"
#include "features/student_id_card/engine/card_design.h"
#include "features/student_id_card/engine/card_scene_painter.h"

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

// Holds the photos and the settings file. It is a static, so the paths stored in the students stay
// valid until the program exits.
QTemporaryDir& benchFolder() {
  static QTemporaryDir dir;
  return dir;
}

// Made once, with a fixed seed so that runs draw from the same random sequence. main calls this
// before the benchmarks, which keeps the drawing and JPEG writing out of the measured time.
QList<Student>& benchStudents() {
  static QList<Student> students = [] {
    QList<Student> out;
    QRandomGenerator random(7);
    for (int i = 0; i < 60; ++i) {
      // A photo with detail, so the JPEG decoder has real work.
      QImage photo(1200, 1600, QImage::Format_RGB32);
      QPainter p(&photo);
      p.fillRect(photo.rect(), QColor::fromHsv(int(random.bounded(360)), 80, 220));
      // 400 ellipses with radii from 5 to 84 pixels, laid over one another in random colours.
      for (int k = 0; k < 400; ++k) {
        p.setBrush(QColor::fromHsv(int(random.bounded(360)), 160, 180));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(random.bounded(1200), random.bounded(1600)), random.bounded(80) + 5.0,
                      random.bounded(80) + 5.0);
      }
      // The painter has to let go of the image before it is saved.
      p.end();
      const QString path = benchFolder().filePath(QStringLiteral("photo_%1.jpg").arg(i));
      photo.save(path, "JPEG", 90);
      Student s;
      s.id = QStringLiteral("student-%1").arg(i);
      s.code = QStringLiteral("ST-%1").arg(1000 + i);
      s.name = QStringLiteral("سارة أحمد محمود %1").arg(i);
      s.grade = QStringLiteral("الصف الثالث");
      s.phone = QStringLiteral("0101234%1").arg(5000 + i);
      s.avatarPath = path;
      s.enrollmentType = student_values::kGroup;
      out << s;
    }
    return out;
  }();
  return students;
}

// Measures from the render call until the PDF bytes are there, including the wait in the event
// loop.
void BM_SheetPdfOf60Students(benchmark::State& state) {
  const QList<Student>& students = benchStudents();
  for (auto _ : state) {
    QFuture<QByteArray> future = StudentCardPdfService::render(students, QStringLiteral("مجموعة السبت"),
                                                               CardPrintLayout::a4Sheet);
    QEventLoop loop;
    QFutureWatcher<QByteArray> watcher;
    // Connected before setFuture so that the finished signal can't be missed.
    QObject::connect(&watcher, &QFutureWatcher<QByteArray>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    // A future that is already done skips the loop. One that finishes between this test and exec()
    // still ends it, because the watcher delivers its signal through this thread's events.
    if (!future.isFinished()) loop.exec();
    benchmark::DoNotOptimize(future.result().size());
  }
}

// The scene is laid out once, before the loop, so a pass covers clearing the image and painting,
// not the design step.
void BM_HorizonSideAt440Px(benchmark::State& state) {
  // Comes before the scene is built, so that the layout and the painting find the font registered.
  CardFont::ensureRegistered();
  CardContent content;
  content.name = QStringLiteral("سارة أحمد محمود");
  content.initials = QStringLiteral("س");
  content.grade = QStringLiteral("الصف الثالث الثانوي");
  content.groupLabel = QStringLiteral("مجموعة السبت");
  content.code = QStringLiteral("ST-1042");
  content.barcodeData = content.code;
  // The leading U+200E is a left-to-right mark, which keeps the digit groups in order beside
  // right-to-left text.
  content.phone = QStringLiteral("\u200E010 1234 5678");
  content.brandName = QStringLiteral("مركز النور التعليمي");
  content.subject = QStringLiteral("رياضيات");
  content.note = QStringLiteral("هذا الكارت خاص بالطالب\nيرجى عدم إعارته للآخرين");
  const CardStyle style;
  const CardScene scene = CardDesign(CardDesign::horizon).front(content, style);
  // The height follows from the width by the ratio 85.6 to 53.98: 440 / 85.6 * 53.98 is 277.47,
  // cut to 277.
  QImage image(440, int(440 / 85.6 * 53.98), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Without the clear, translucent edges would build up from pass to pass.
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintCardScene(p, scene, QRectF(0, 0, image.width(), image.height()), CardFont::cairo, {});
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Has to precede QApplication, which picks its platform plugin when constructed. A value already
  // in the environment wins, so the bench can also run on a real screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Points user-scope INI settings at the temporary folder before the store is first used, so the
  // clear that follows works on the bench's own file.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, benchFolder().path());
  settingsStore().clear();
  (void)benchStudents();
  return quorvi::bench::runAgainstTarget(argc, argv, "Student cards",
                                         {{"BM_SheetPdfOf60Students", BM_SheetPdfOf60Students, 3000},
                                          {"BM_HorizonSideAt440Px", BM_HorizonSideAt440Px, 5}},
                                         0);
}
