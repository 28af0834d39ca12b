#pragma once

#include "core/error/exceptions.h"
#include "core/error/failures.h"
#include "core/error/result.h"

#include <exception>
#include <type_traits>

namespace quorvi {

/// Runs a repository body inside one catch-all and turns whatever it throws
/// into the failure side, so exceptions never leave a repository:
/// - a Failure thrown from below is returned unchanged;
/// - an idempotency conflict becomes IdempotencyConflictFailure;
/// - a ServerException becomes a ServerFailure with its code;
/// - anything else becomes `defaultKind` with `contextPhrase` + the text.
/// The body returns either T or Result<T>.
template <class T, class Body>
[[nodiscard]] Result<T> guardRepository(FailureKind defaultKind, const QString& contextPhrase,
                                        Body&& body) {
  try {
    if constexpr (std::is_same_v<std::invoke_result_t<Body>, Result<T>>) {
      return std::forward<Body>(body)();
    } else {
      return Result<T>(std::forward<Body>(body)());
    }
  } catch (const Failure& f) {
    return std::unexpected(f);
  } catch (const IdempotencyConflictException&) {
    return std::unexpected(IdempotencyConflictFailure());
  } catch (const ServerException& e) {
    return std::unexpected(ServerFailure(e.code()));
  } catch (const std::exception& e) {
    return std::unexpected(Failure(defaultKind, contextPhrase + QString::fromUtf8(e.what())));
  } catch (...) {
    return std::unexpected(Failure(defaultKind, contextPhrase + QStringLiteral("unknown error")));
  }
}

}  // namespace quorvi
