// Every benchmark program runs in a home of its own, made before main() and
// so before its application object: its settings, Qt's own settings and the
// documents folder lie in a temporary folder that goes when it ends, with
// the temporary files it leaves, and so does its runtime folder, where no
// session bus listens. A run by hand or in the test run never touches the
// user's files or desktop.
#include "test_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

struct BenchHome {
  QTemporaryDir root;
  BenchHome() {
    // A phase of the main road's benchmark is this program started again by
    // its first run, in the road's home: it keeps that home.
    if (!qEnvironmentVariableIsEmpty("QUORVI_ROAD_PHASE")) return;
    if (!root.isValid()) {
      std::fprintf(stderr, "bench: no temporary folder for the benchmark's home: %s\n",
                   qPrintable(root.errorString()));
      std::exit(1);
    }
    qputenv("TMPDIR", QFile::encodeName(root.path()));
    quorvi::testing::useHomeIn(QDir(root.path()).filePath(QStringLiteral("home")));
    quorvi::testing::useRuntimeIn(QDir(root.path()).filePath(QStringLiteral("run")));
  }
};

const BenchHome benchHome;

}  // namespace
