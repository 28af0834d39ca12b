#pragma once

#include "features/students/data/services/portal_sync_exception.h"

#include <QString>

#include <exception>

namespace quorvi {

/// The text of a portal upload error for logs and failure lists: the
/// message of a PortalSyncException, else what() of the error.
[[nodiscard]] inline QString portalSyncErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const PortalSyncException& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace quorvi
