/*
 * Rethrows the stored exception to get at its message, since an exception_ptr gives no direct
 * access to what it holds.
 */
#include "core/platform/future_support.h"

namespace quorvi {

QString describeException(const std::exception_ptr& error) {
  if (!error) return QStringLiteral("no error");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace quorvi
