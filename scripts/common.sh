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

# quorvi_cmake_configure <build dir> [cmake args...]
quorvi_cmake_configure() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

quorvi_configure_and_build() {
  "$ROOT/scripts/setup"
  local extra=()
  if [ "${CI:-}" = "true" ]; then extra+=(-DCMAKE_UNITY_BUILD=OFF); fi
  quorvi_cmake_configure "$BUILD_DIR" "${extra[@]}" >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$JOBS" "$@"
}
