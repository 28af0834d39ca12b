# Shared by scripts/run and scripts/test: where the build lives and how to
# configure and build it.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QUORVI_BUILD_DIR:-$ROOT/build}"
JOBS="${QUORVI_JOBS:-$(nproc)}"

quorvi_configure_and_build() {
  "$ROOT/scripts/setup"
  local extra=()
  if [ "${CI:-}" = "true" ]; then extra+=(-DCMAKE_UNITY_BUILD=OFF); fi
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$JOBS" "$@"
}
