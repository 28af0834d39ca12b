#pragma once

#include <QString>

namespace quorvi {

/// A file path as it is shown inside a sentence: isolated left to right
/// (U+2066 … U+2069), so that in Arabic text its separators and its leading
/// "/" stay where the path has them. For texts on screen only: a path
/// written to a file, the clipboard or the log stays as it is.
[[nodiscard]] QString shownPath(const QString& path);

}  // namespace quorvi
