# Shared by scripts/run, scripts/test and scripts/build-cost: where the build
# lives and how to configure and build it.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUORVI_BUILD_DIR:-$ROOT/build}"
JOBS="${QUORVI_JOBS:-$(nproc)}"

# quorvi_memory_jobs <MiB per job> <most>: how many jobs of that size fit in
# the memory free now (MemAvailable), keeping 2 GiB for everything else;
# at least one, at most <most>.
quorvi_memory_jobs() {
  local per="$1" most="$2" avail n
  avail="$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || true)"
  [[ -n "$avail" ]] || { echo "$most"; return; }
  n=$(( (avail - 2048) / per ))
  (( n < 1 )) && n=1
  (( n > most )) && n="$most"
  echo "$n"
}

# A unity batch of the library peaks at about 2.6 GiB in Release (measured
# with /usr/bin/time over a cold build; the test units stay under 1.5 GiB),
# so a compile is given 3 GiB. mold links the library in about 1.5 GiB.
# QUORVI_COMPILE_JOBS / QUORVI_LINK_JOBS override the figures.
COMPILE_MIB="${QUORVI_COMPILE_MIB:-3072}"
COMPILE_JOBS="${QUORVI_COMPILE_JOBS:-$(quorvi_memory_jobs "$COMPILE_MIB" "$JOBS")}"
LINK_JOBS="${QUORVI_LINK_JOBS:-$(quorvi_memory_jobs 2048 2)}"

# The compiler cache's settings go with every compile through the build's
# launcher (cmake/compiler_cache.sh.in), so the scripts set none.

# quorvi_cmake_configure <build dir> [cmake args...]
# Developers and CI build the same Release (-O2, no debug info; see the top
# CMakeLists.txt), so one fills the compiler cache for the other. A folder
# with debug info: QUORVI_BUILD_TYPE=RelWithDebInfo QUORVI_BUILD_DIR=build-debug.
quorvi_cmake_configure() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${QUORVI_BUILD_TYPE:-Release}" \
    -DQUORVI_COMPILE_JOBS="$COMPILE_JOBS" -DQUORVI_LINK_JOBS="$LINK_JOBS" "$@"
}

quorvi_configure_and_build() {
  "$ROOT/scripts/setup"
  quorvi_cmake_configure "$BUILD_DIR" >/dev/null
  echo "[build] $JOBS jobs, at most $COMPILE_JOBS compiles and $LINK_JOBS links at once (memory)"
  cmake --build "$BUILD_DIR" --parallel "$JOBS" "$@"
}

# quorvi_tell_failures <build dir>: after a red run, what each failed test
# said of its failure, printed last, where a log read from its end shows it
# (CTest prints a test's output when it ends, amid the others).
quorvi_tell_failures() {
  local log="$1/Testing/Temporary/LastTest.log"
  [[ -f "$log" ]] || return 0
  echo "[test] what the failed tests said:"
  awk '
    / Testing: / { name = $3; out = 0; n = 0; next }
    /^Output:$/ { out = 1; next }
    /^<end of output>$/ { out = 0; next }
    out { lines[++n] = $0 }
    /^Test Failed\.$/ && told < 3 {
      ++told; print "--- " name
      for (i = 1; i <= n && lines[i] !~ /Failure$/; ++i) {}
      # No failure told (a crash, a time-out): how its output ended.
      if (i > n) i = n > 20 ? n - 19 : 1
      # Short: a reader of the log may see only its last lines.
      for (shown = 0; i <= n && shown < 25; ++i) {
        if (lines[i] ~ /^(Value of:|  Actual:|Expected:|-+$)/) continue
        print substr(lines[i], 1, 240); ++shown
      }
    }
  ' "$log"
}
