#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class ScheduleEngine;
class SessionCycleReconciler;
class SessionCycleRoundService;

/// The finance screens' renewal of a used-up session-cycle round: a new
/// round, its lessons materialised, the next prepaid packages opened. The
/// steps run in order and are not one transaction.
class SessionCycleRenewalService {
public:
  struct Dependencies {
    SessionCycleRoundService* rounds = nullptr;
    ScheduleEngine* engine = nullptr;
    /// None until the billing engine lands: no package is opened.
    SessionCycleReconciler* reconciler = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };
  explicit SessionCycleRenewalService(Dependencies deps);

  void renew(const std::optional<QString>& groupId, const std::optional<QString>& studentId);

private:
  Dependencies deps_;
};

}  // namespace quorvi
