#pragma once

// Crash safety of writes that span several steps: the write runs in a child
// process (this test program again, running one disabled test) that kills
// itself with SIGKILL at a chosen step of its SQLite work; the parent then
// opens what is left. A step is one virtual-machine instruction of any
// statement on the armed connection, so the kills fall inside statements,
// between them and inside commits alike.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi::testing {

inline constexpr const char* kCrashKillAtVariable = "QUORVI_CRASH_KILL_AT";
inline constexpr const char* kCrashDirVariable = "QUORVI_CRASH_DIR";

/// In a crash child: the step at which it dies; none in an ordinary run.
inline std::optional<long long> crashChildKillAt() {
  bool ok = false;
  const long long at = qEnvironmentVariable(kCrashKillAtVariable).toLongLong(&ok);
  return ok && at > 0 ? std::optional(at) : std::nullopt;
}

/// In a crash child: the folder of its copy of the account.
inline QString crashChildDir() { return qEnvironmentVariable(kCrashDirVariable); }

namespace crash_harness_detail {

struct StepCounter {
  long long steps = 0;
  long long killAt = 0;  // 0: only count
};

inline int onCrashStep(void* context) {
  auto* counter = static_cast<StepCounter*>(context);
  if (++counter->steps == counter->killAt) std::raise(SIGKILL);
  return 0;
}

}  // namespace crash_harness_detail

/// Counts the steps of `work` on `db` (nothing is killed).
inline long long countCrashSteps(sqlite3* db, const std::function<void()>& work) {
  crash_harness_detail::StepCounter counter;
  sqlite3_progress_handler(db, 1, &crash_harness_detail::onCrashStep, &counter);
  work();
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  return counter.steps;
}

/// Kills this process at the `killAt`-th step on `db` from now on. The
/// counter lives as long as the process.
inline void armCrashKill(sqlite3* db, long long killAt) {
  static crash_harness_detail::StepCounter counter;
  counter = {0, killAt};
  sqlite3_progress_handler(db, 1, &crash_harness_detail::onCrashStep, &counter);
}

/// One child's run: its folder, the step it was to die at, and how it ended.
struct CrashChildRun {
  QString dir;
  long long killAt = 0;
  bool killed = false;
  QString output;
};

/// Runs `childTest` (a disabled test of this program) once per kill point,
/// each in its own copy of the files of `pristineDir`, a few at a time; the
/// kill points are `kills` steps drawn from 1..`steps` with `seed`.
inline std::vector<CrashChildRun> runCrashChildren(const QString& childTest, const QString& pristineDir,
                                                   const QString& workDir, long long steps, int kills, quint32 seed,
                                                   int atOnce = 8) {
  std::vector<CrashChildRun> runs;
  QRandomGenerator random(seed);
  for (int i = 0; i < kills; ++i) {
    CrashChildRun run;
    // The last step may not come round in a child; every other one does.
    run.killAt = 1 + static_cast<long long>(random.bounded(static_cast<quint64>(std::max(1LL, steps - 1))));
    run.dir = QDir(workDir).filePath(QStringLiteral("kill_%1").arg(i));
    QDir().mkpath(run.dir);
    for (const QString& name : QDir(pristineDir).entryList(QDir::Files))
      QFile::copy(QDir(pristineDir).filePath(name), QDir(run.dir).filePath(name));
    runs.push_back(run);
  }
  for (std::size_t first = 0; first < runs.size(); first += static_cast<std::size_t>(atOnce)) {
    std::vector<std::unique_ptr<QProcess>> children;
    const std::size_t end = std::min(runs.size(), first + static_cast<std::size_t>(atOnce));
    for (std::size_t i = first; i < end; ++i) {
      auto child = std::make_unique<QProcess>();
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QString::fromLatin1(kCrashKillAtVariable), QString::number(runs[i].killAt));
      env.insert(QString::fromLatin1(kCrashDirVariable), runs[i].dir);
      child->setProcessEnvironment(env);
      child->setProcessChannelMode(QProcess::MergedChannels);
      child->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=") + childTest, QStringLiteral("--gtest_also_run_disabled_tests")});
      children.push_back(std::move(child));
    }
    for (std::size_t i = first; i < end; ++i) {
      QProcess& child = *children[i - first];
      if (!child.waitForFinished(60'000)) child.kill();
      child.waitForFinished(5'000);
      runs[i].killed = child.exitStatus() == QProcess::CrashExit;
      runs[i].output = QString::fromLocal8Bit(child.readAll()).right(2000);
    }
  }
  return runs;
}

/// The child's end when the write finished before its kill point: the
/// parent sees a normal exit and fails the run.
[[noreturn]] inline void crashChildNotKilled() { std::_Exit(3); }

}  // namespace quorvi::testing
