#pragma once

#include "core/error/result.h"

namespace quorvi {

/// Parameters of a use case that takes none. All instances are equal.
struct NoParams {
  friend bool operator==(const NoParams&, const NoParams&) = default;
};

/// One operation. Repositories are synchronous here (database work runs in
/// order on the UI thread), so `call` returns the result directly; remote
/// use cases return it through their own asynchronous interface.
template <class Type, class Params>
class UseCase {
public:
  virtual ~UseCase() = default;
  virtual Result<Type> call(const Params& params) = 0;
};

}  // namespace quorvi
