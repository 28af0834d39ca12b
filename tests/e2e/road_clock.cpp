#include "road_clock.h"

#include <atomic>
#include <ctime>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

// The program defines the C library's wall-clock calls itself and exports
// them, so every library in the process (Qt, SQLite, ICU, the application)
// reads this clock. Monotonic and CPU clocks go to the kernel untouched.

namespace {

// Nanoseconds since the epoch; 0 when the clock follows the system.
std::atomic<long long> g_roadNanos{0};

bool isWallClock(clockid_t id) {
  return id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE;
}

int kernelClockGettime(clockid_t id, struct timespec* ts) {
  using Fn = int (*)(clockid_t, struct timespec*);
  static Fn next = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "clock_gettime"));
  if (next != nullptr) return next(id, ts);
  return static_cast<int>(syscall(SYS_clock_gettime, id, ts));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int clock_gettime(clockid_t id, struct timespec* ts) {
  const long long fixed = g_roadNanos.load(std::memory_order_relaxed);
  // glibc declares `ts` non-null, so it is not checked.
  if (fixed == 0 || !isWallClock(id)) return kernelClockGettime(id, ts);
  ts->tv_sec = static_cast<time_t>(fixed / 1000000000LL);
  ts->tv_nsec = static_cast<long>(fixed % 1000000000LL);
  return 0;
}

__attribute__((visibility("default"))) int gettimeofday(struct timeval* tv, void* tz) {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  // glibc declares `tv` non-null, so it is not checked.
  tv->tv_sec = ts.tv_sec;
  tv->tv_usec = static_cast<suseconds_t>(ts.tv_nsec / 1000);
  if (tz != nullptr) {
    auto* zone = static_cast<struct timezone*>(tz);
    zone->tz_minuteswest = 0;
    zone->tz_dsttime = 0;
  }
  return 0;
}

__attribute__((visibility("default"))) time_t time(time_t* out) {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  if (out != nullptr) *out = ts.tv_sec;
  return ts.tv_sec;
}

}  // extern "C"

namespace quorvi::e2e {

void RoadClock::set(const QDateTime& now) {
  g_roadNanos.store(static_cast<long long>(now.toMSecsSinceEpoch()) * 1000000LL);
}

void RoadClock::advanceSecs(qint64 secs) { g_roadNanos.fetch_add(static_cast<long long>(secs) * 1000000000LL); }

void RoadClock::release() { g_roadNanos.store(0); }

bool RoadClock::isSet() { return g_roadNanos.load() != 0; }

QDateTime RoadClock::now() { return QDateTime::currentDateTime(); }

}  // namespace quorvi::e2e
