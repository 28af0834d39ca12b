#pragma once

#include "core/error/failures.h"

#include <QString>

namespace quorvi {

/// Carries a failure out of a step of the parent report repository; its
/// wrappers turn it back into that failure.
struct ReportFailure {
  Failure failure;

  /// Ends the operation with a ValidationFailure of the sentence.
  [[noreturn]] static void invalid(const QString& message) { throw ReportFailure{ValidationFailure(message)}; }
};

}  // namespace quorvi
