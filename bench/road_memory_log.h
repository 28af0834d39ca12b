#pragma once

// Where the road's memory goes (QUORVI_ROAD_MEMORY=1): a thread samples the
// process's resident size every 10 ms, and after each phase a line gives the
// phase's peak, the resident size now (anonymous and file-backed), what
// glibc holds in use and free in its arenas, and what SQLite holds.
#include <malloc.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace quorvi::bench {

class RoadMemoryLog {
public:
  RoadMemoryLog() : enabled_(qEnvironmentVariableIsSet("QUORVI_ROAD_MEMORY")) {
    if (!enabled_) return;
    sampler_ = std::thread([this] {
      while (!stop_.load()) {
        const long rss = residentKb();
        long seen = phasePeak_.load();
        while (rss > seen && !phasePeak_.compare_exchange_weak(seen, rss)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    std::printf("%-36s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "memory after (MB)", "peak", "rss", "anon", "file",
                "inuse", "free", "mmapped", "sqlite", "slices");
  }
  ~RoadMemoryLog() {
    if (!enabled_) return;
    stop_.store(true);
    sampler_.join();
  }
  RoadMemoryLog(const RoadMemoryLog&) = delete;
  RoadMemoryLog& operator=(const RoadMemoryLog&) = delete;

  /// What the account's kept slices hold, once the account is open.
  std::function<size_t()> keptBytes;

  /// One line for the phase that ends now; the next phase's peak starts here.
  void phase(const std::string& name) {
    if (!enabled_) return;
    const long peak = std::max(phasePeak_.exchange(residentKb()), residentKb());
    long anon = 0, file = 0;
    statusKb(&anon, &file);
    const struct mallinfo2 m = mallinfo2();
    std::printf("%-36s %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f\n", name.c_str(), peak / 1024.0,
                residentKb() / 1024.0, anon / 1024.0, file / 1024.0, double(m.uordblks + m.hblkhd) / 1048576.0,
                double(m.fordblks) / 1048576.0, double(m.hblkhd) / 1048576.0,
                double(sqlite3_memory_used()) / 1048576.0, keptBytes ? double(keptBytes()) / 1048576.0 : 0.0);
    // What of it glibc can give back (QUORVI_ROAD_MEMORY=trim): freed memory kept in arenas.
    if (qEnvironmentVariable("QUORVI_ROAD_MEMORY") == u"trim") {
      malloc_trim(0);
      std::printf("%-36s %8s %8.0f\n", "  after malloc_trim", "", residentKb() / 1024.0);
    }
    std::fflush(stdout);
  }

private:
  static long residentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    long size = 0, resident = 0;
    if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * 4;
  }
  static void statusKb(long* anon, long* file) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::strncmp(line, "RssAnon:", 8) == 0) *anon = std::atol(line + 8);
      if (std::strncmp(line, "RssFile:", 8) == 0) *file = std::atol(line + 8);
    }
    std::fclose(f);
  }

  bool enabled_;
  std::atomic<bool> stop_{false};
  std::atomic<long> phasePeak_{0};
  std::thread sampler_;
};

}  // namespace quorvi::bench
