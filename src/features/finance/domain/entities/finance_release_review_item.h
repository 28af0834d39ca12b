#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// One waiting release review as the banner lists it.
struct FinanceReleaseReviewItem {
  QString reviewId;
  /// Empty when the student row is gone.
  QString studentName;
  /// The lesson whose change caused the hold; none without one.
  std::optional<QDateTime> sessionAt;
  qint64 heldAmount = 0;
  QString currency;
  friend bool operator==(const FinanceReleaseReviewItem&, const FinanceReleaseReviewItem&) = default;
};

}  // namespace quorvi
