#pragma once

// A use case that answers through a function, for the benchmarks' state
// holders.
#include "core/usecases/usecase.h"

#include <functional>
#include <utility>

namespace quorvi::bench {

template <class T, class P>
class FunctionUseCase final : public UseCase<T, P> {
public:
  explicit FunctionUseCase(std::function<Result<T>(const P&)> answer) : answer_(std::move(answer)) {}
  Result<T> call(const P& params) override { return answer_(params); }

private:
  std::function<Result<T>(const P&)> answer_;
};

}  // namespace quorvi::bench
