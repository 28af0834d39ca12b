#pragma once

#include <QString>

namespace quorvi::e2e {

/// The build's data folder, where the library the runner loads lies.
[[nodiscard]] QString appDataDir();
/// The source tree, for a road program started without QUORVI_SOURCE_DIR.
[[nodiscard]] const char* sourceDirDefault();

}  // namespace quorvi::e2e
