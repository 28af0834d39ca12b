# Shared by scripts/run, scripts/test and scripts/build-cost: where the build
# lives and how to configure and build it.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUORVI_BUILD_DIR:-$ROOT/build}"
JOBS="${QUORVI_JOBS:-$(nproc)}"

# The compiler cache's settings go with every compile through the build's
# launcher (cmake/compiler_cache.sh.in), so the scripts set none.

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
