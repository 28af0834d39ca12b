#pragma once

#include <QFuture>

#include <stdexcept>

namespace quorvi {

struct ParentDailyReport;

/// A publish that was refused before any request: a report that is not
/// published, a student without an active portal link, or no publisher of
/// this account signed in.
class ParentReportPortalException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// Puts a published report on the parents' portal, next to the student's
/// live portal data.
class ParentReportPortalPublisher {
public:
  virtual ~ParentReportPortalPublisher() = default;

  /// Finishes when the backend row is written; fails with
  /// ParentReportPortalException or the request's own error.
  [[nodiscard]] virtual QFuture<void> publishSnapshot(const ParentDailyReport& report) = 0;
};

}  // namespace quorvi
