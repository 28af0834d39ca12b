#pragma once

#include "core/database/daos/lesson_errors.h"
#include "core/error/current_exception_text.h"
#include "core/error/failures.h"
#include "core/error/result.h"

#include <QString>

namespace quorvi {

/// Runs a follow-up read or write and turns its exceptions into the failure
/// the caller shows: the lesson layer's state and argument errors keep their
/// text as validation failures; anything else is a database failure.
template <class T, class F>
Result<T> followUpCall(F&& body) {
  try {
    return body();
  } catch (const LessonStateError& e) {
    return failed<T>(ValidationFailure(QString::fromUtf8(e.what())));
  } catch (const LessonArgumentError& e) {
    return failed<T>(ValidationFailure(QString::fromUtf8(e.what())));
  } catch (...) {
    return failed<T>(DatabaseFailure(currentExceptionText()));
  }
}

}  // namespace quorvi
