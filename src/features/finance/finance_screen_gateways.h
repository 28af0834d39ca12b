#pragma once

#include <memory>

namespace quorvi {

class FinanceReleaseReviewService;
class FinanceResetService;
struct FinanceReleaseReviewGateway;
struct FinanceResetGateway;

// The finance screens' views of two data services.

[[nodiscard]] std::shared_ptr<FinanceResetGateway> financeResetGateway(std::shared_ptr<FinanceResetService> service);
[[nodiscard]] std::shared_ptr<FinanceReleaseReviewGateway> financeReleaseReviewGateway(
    std::shared_ptr<FinanceReleaseReviewService> service);

/// The reviews over a new FinanceReleaseReviewService on the open account's
/// database, with the change feed and the cloud backup when each is
/// registered; none while no account is open.
[[nodiscard]] std::shared_ptr<FinanceReleaseReviewGateway> registeredFinanceReleaseReviewService();

}  // namespace quorvi
