#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/finance_release_review_item.h"

#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

/// The release reviews as the banner and the review screen use them.
struct FinanceReleaseReviewGateway {
  /// The waiting reviews, oldest first: delivered through the event loop at
  /// once and again after every change, until the subscription ends.
  std::function<Subscription(std::function<void(const std::vector<FinanceReleaseReviewItem>&)> onList)>
      watchWaiting;
  /// True when the review was waiting and is now decided.
  std::function<Result<bool>(const QString& reviewId)> keep;
  std::function<Result<bool>(const QString& reviewId)> release;
};

}  // namespace quorvi
