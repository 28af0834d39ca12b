#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"

#include <functional>
#include <utility>

namespace quorvi {

/// A stream of results that starts when it is listened to: each listener
/// gets its own run of the source, until its subscription ends. A source
/// that fails delivers one failure and then nothing more.
template <class T>
class ResultStream {
public:
  using Sink = std::function<void(const Result<T>&)>;
  using Source = std::function<Subscription(Sink)>;

  ResultStream() = default;
  explicit ResultStream(Source source) : source_(std::move(source)) {}

  [[nodiscard]] Subscription listen(Sink sink) const {
    if (!source_) return {};
    return source_(std::move(sink));
  }

private:
  Source source_;
};

}  // namespace quorvi
