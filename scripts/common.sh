# Shared by scripts/run, scripts/test and scripts/build-cost: where the build
# lives and how to configure and build it.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUORVI_BUILD_DIR:-$ROOT/build}"
JOBS="${QUORVI_JOBS:-$(nproc)}"

# One compiler cache for every checkout on this machine: paths under the
# checkout are hashed relative to it and the folder itself is not hashed
# (the unity sources include by relative path, see QuorviHelpers.cmake), so
# a clone at another path reuses the compiles. Precompiled headers need the
# two pch sloppinesses to be cached at all.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"

export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

# quorvi_cmake_configure <build dir> [cmake args...]
# Developers and CI build the same Release (-O2, no debug info; see the top
# CMakeLists.txt), so one fills the compiler cache for the other. A folder
# with debug info: QUORVI_BUILD_TYPE=RelWithDebInfo QUORVI_BUILD_DIR=build-debug.
quorvi_cmake_configure() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${QUORVI_BUILD_TYPE:-Release}" "$@"
}

quorvi_configure_and_build() {
  "$ROOT/scripts/setup"
  quorvi_cmake_configure "$BUILD_DIR" >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$JOBS" "$@"
}
