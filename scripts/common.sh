# Shared by scripts/run, scripts/test and scripts/build-cost: where the build
# lives and how to configure and build it.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUORVI_BUILD_DIR:-$ROOT/build}"
JOBS="${QUORVI_JOBS:-$(nproc)}"

# One compiler cache for every checkout on this machine: paths under the
# checkout are hashed relative to it and the folder itself is not hashed, so a
# second clone (CI's) reuses what the first one compiled. Precompiled headers
# need the two pch sloppinesses to be cached at all.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"

export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

# quorvi_cmake_configure <build dir> [cmake args...]
# Developers build RelWithDebInfo. CI (CI=true) keeps the optimisation but
# writes no debug info, which is most of what the compiler and linker write.
quorvi_cmake_configure() {
  local dir="$1"; shift
  local args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [ "${CI:-}" = "true" ]; then args+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g0 -DNDEBUG"); fi
  cmake -S "$ROOT" -B "$dir" "${args[@]}" "$@"
}

quorvi_configure_and_build() {
  "$ROOT/scripts/setup"
  quorvi_cmake_configure "$BUILD_DIR" >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$JOBS" "$@"
}
