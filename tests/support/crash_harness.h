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

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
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

inline constexpr const char* kCrashMeasureVariable = "QUORVI_CRASH_MEASURE";
inline constexpr const char* kCrashWorkMarker = "QUORVI_CRASH_WORK_US=";

/// Kills this process `after` from now, from a thread of its own, whatever
/// it is doing then: file writes, renames and syncs as much as SQLite steps.
inline void armCrashKillAfter(std::chrono::microseconds after) {
  std::thread([after] {
    std::this_thread::sleep_for(after);
    std::raise(SIGKILL);
  }).detach();
}

/// In a timed crash child: runs `work` and is killed `crashChildKillAt()`
/// microseconds after it starts; a write that finished first waits for its
/// kill (the parent then finds it whole). Run by measureCrashChild, it
/// prints how long the work took instead and exits.
[[noreturn]] inline void runTimedCrashChild(long long killAt, const std::function<void()>& work) {
  if (qEnvironmentVariableIsSet(kCrashMeasureVariable)) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto took =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("\n%s%lld\n", kCrashWorkMarker, static_cast<long long>(took));
    std::fflush(stdout);
    std::_Exit(0);
  }
  armCrashKillAfter(std::chrono::microseconds(killAt));
  work();
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

/// One child's run: its folder, the step it was to die at, and how it ended.
struct CrashChildRun {
  QString dir;
  long long killAt = 0;
  bool killed = false;
  QString output;
};

namespace crash_harness_detail {

inline std::unique_ptr<QProcess> startCrashChild(const QString& childTest, const QString& dir, long long killAt,
                                                 bool measure) {
  auto child = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kCrashKillAtVariable), QString::number(killAt));
  env.insert(QString::fromLatin1(kCrashDirVariable), dir);
  if (measure) env.insert(QString::fromLatin1(kCrashMeasureVariable), QStringLiteral("1"));
  child->setProcessEnvironment(env);
  child->setProcessChannelMode(QProcess::MergedChannels);
  child->start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=") + childTest, QStringLiteral("--gtest_also_run_disabled_tests")});
  return child;
}

inline void copyCrashFiles(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QString& name : QDir(from).entryList(QDir::Files))
    QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

}  // namespace crash_harness_detail

/// How many microseconds the work of a timed child (runTimedCrashChild)
/// takes in a child of its own, on a copy of `pristineDir`; 0 when it
/// could not be measured.
inline long long measureCrashChild(const QString& childTest, const QString& pristineDir, const QString& workDir) {
  const QString dir = QDir(workDir).filePath(QStringLiteral("measure"));
  crash_harness_detail::copyCrashFiles(pristineDir, dir);
  std::unique_ptr<QProcess> child = crash_harness_detail::startCrashChild(childTest, dir, 1, true);
  if (!child->waitForFinished(60'000)) child->kill();
  child->waitForFinished(5'000);
  const QString output = QString::fromLocal8Bit(child->readAll());
  const qsizetype at = output.lastIndexOf(QLatin1String(kCrashWorkMarker));
  if (at < 0) return 0;
  return output.mid(at + qsizetype(qstrlen(kCrashWorkMarker))).section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong();
}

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
    crash_harness_detail::copyCrashFiles(pristineDir, run.dir);
    runs.push_back(run);
  }
  for (std::size_t first = 0; first < runs.size(); first += static_cast<std::size_t>(atOnce)) {
    std::vector<std::unique_ptr<QProcess>> children;
    const std::size_t end = std::min(runs.size(), first + static_cast<std::size_t>(atOnce));
    for (std::size_t i = first; i < end; ++i)
      children.push_back(crash_harness_detail::startCrashChild(childTest, runs[i].dir, runs[i].killAt, false));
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
