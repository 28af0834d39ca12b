// How long classifying a failure text takes: it runs on every error snack bar.
#include "core/error/app_error_kind.h"

#include <benchmark/benchmark.h>

static void BM_ClassifyTechnical(benchmark::State& state) {
  const QString text = QStringLiteral("SqliteException(2067): UNIQUE constraint failed: students.id");
  for (auto _ : state) benchmark::DoNotOptimize(quorvi::AppErrorClassifier::classify(text));
}
BENCHMARK(BM_ClassifyTechnical);

static void BM_ClassifyUserSentence(benchmark::State& state) {
  const QString text = QStringLiteral("Amount must be positive.");
  for (auto _ : state) benchmark::DoNotOptimize(quorvi::AppErrorClassifier::classify(text));
}
BENCHMARK(BM_ClassifyUserSentence);

BENCHMARK_MAIN();
