#include "engine_host_window.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// The arguments after the program path, as UTF-8. Read before QApplication
// takes its own options out of argv.
QList<QByteArray> commandLineArgumentsUtf8(int argc, char** argv) {
  QList<QByteArray> args;
  for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]).toUtf8());
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  const QList<QByteArray> arguments = commandLineArgumentsUtf8(argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvi"));
  QApplication::setOrganizationName(QStringLiteral("Quorvi"));

  auto project = quorvi::runner::EngineProject::fromFolder(
      QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
  project.entryArguments = arguments;

  quorvi::runner::EngineHostWindow window(project);
  if (!window.create(QStringLiteral("Quorvi"), QPoint(10, 10), QSize(1280, 720))) {
    std::fprintf(stderr, "tavrin: %s\n", qPrintable(window.error()));
    return 1;
  }

  // Development aid: TAVRIN_SCREENSHOT=<file.png> saves the first shown frame
  // of the window and closes it.
  const QString screenshot = qEnvironmentVariable("TAVRIN_SCREENSHOT");
  if (!screenshot.isEmpty()) {
    QObject::connect(&window, &quorvi::runner::EngineHostWindow::firstFrameShown, &window,
                     [&window, screenshot] {
                       QTimer::singleShot(200, &window, [&window, screenshot] {
                         if (!window.grab().save(screenshot)) {
                           std::fprintf(stderr, "tavrin: could not write %s\n", qPrintable(screenshot));
                         }
                         window.close();
                       });
                     });
  }
  return app.exec() == 0 ? 0 : 1;
}
