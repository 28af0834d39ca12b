#pragma once

#include "core/error/failures.h"

#include <QString>

#include <exception>

namespace quorvi {

/// The text of the exception being handled; call it inside a catch block.
[[nodiscard]] inline QString currentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (const Failure& f) {
    return f.message();
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace quorvi
