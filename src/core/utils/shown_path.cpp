/*
 * Wraps a non-empty path in a left-to-right isolate for display.
 */
#include "core/utils/shown_path.h"

namespace quorvi {

QString shownPath(const QString& path) {
  if (path.isEmpty()) return path;
  return QChar(0x2066) + path + QChar(0x2069);
}

}  // namespace quorvi
