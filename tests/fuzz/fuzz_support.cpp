/*
 * Prepares the process a fuzz target reads in, and turns a broken promise into an abort.
 * ensureApplication moves the process to its own folders before it builds the application, so that
 * Qt starts with them in place. The setup sits in function-local statics, so calling it again for
 * the next input does not repeat it.
 */
#include "fuzz_support.h"

#include "test_home.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace quorvi::fuzz {

void useOwnMachine() {
  static const auto root = [] {
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
      std::fprintf(stderr, "fuzz: no temporary folder for the home: %s\n", qPrintable(dir->errorString()));
      std::abort();
    }
    // Set once the folder exists, so temporary folders made later, such as scratchFolder's, lie
    // inside it.
    qputenv("TMPDIR", QFile::encodeName(dir->path()));
    quorvi::testing::useHomeIn(QDir(dir->path()).filePath(QStringLiteral("home")));
    quorvi::testing::useRuntimeIn(QDir(dir->path()).filePath(QStringLiteral("run")));
    return dir;
  }();
  (void)root;
}

void ensureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // Qt picks its platform plugin while the application is constructed, so this has to come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The readers log what they refuse; millions of inputs would drown a
  // finding's report (QUORVI_FUZZ_LOG=1 keeps the log).
  if (qEnvironmentVariableIsEmpty("QUORVI_FUZZ_LOG")) {
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
  }
  // The readers' settings and documents never reach the user's.
  useOwnMachine();
  // QGuiApplication keeps referring to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);  // lives as long as the process
  (void)app;
}

QString scratchFolder() {
  static const auto dir = std::make_unique<QTemporaryDir>();
  return dir->path();
}

QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString text(const uint8_t* data, size_t size) { return QString::fromUtf8(bytes(data, size)); }

void require(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
  // Unlike an exception, an abort cannot be swallowed by a target's handler for std::exception.
  std::abort();
}

}  // namespace quorvi::fuzz
