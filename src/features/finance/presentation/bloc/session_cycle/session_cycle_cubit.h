#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "features/finance/domain/services/session_cycle_arrears_calculator.h"
#include "features/finance/presentation/bloc/session_cycle/session_cycle_state.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace quorvi {

class ActivateGroupSessionCycle;
class ActivatePrivateSessionCycle;
class GetGroupSessionCycleHistory;
class GetStudentSessionCycleHistory;

/// The cycles of a group's students or of one private student's plan, with
/// each student's arrears. Not in the container: the hosting view builds one
/// from the container's use cases, loads at once and closes it with itself.
class SessionCycleCubit final : public SafeEmitMixin<Cubit<SessionCycleViewState>> {
public:
  SessionCycleCubit(std::shared_ptr<GetGroupSessionCycleHistory> groupHistory,
                    std::shared_ptr<GetStudentSessionCycleHistory> studentHistory,
                    std::shared_ptr<ActivateGroupSessionCycle> activateGroup,
                    std::shared_ptr<ActivatePrivateSessionCycle> activatePrivate,
                    std::function<QDateTime()> clock = {});
  ~SessionCycleCubit() override;

  /// Every cycle of the group; the current ones become the cards.
  void loadGroup(const QString& groupId);
  /// One student's cycles of one plan ("group:<id>" or "private:<id>").
  void loadSource(const QString& sourceId, const QString& studentId);
  /// True when the plan was activated and the cycles reloaded.
  [[nodiscard]] bool activateGroup(const QString& groupId);
  [[nodiscard]] bool activatePrivate(const QString& studentId);
  /// Repeats the last load started; nothing before the first.
  void refresh();

private:
  [[nodiscard]] bool activate(const std::function<bool(const QDateTime&)>& run);

  std::shared_ptr<GetGroupSessionCycleHistory> groupHistory_;
  std::shared_ptr<GetStudentSessionCycleHistory> studentHistory_;
  std::shared_ptr<ActivateGroupSessionCycle> activateGroup_;
  std::shared_ptr<ActivatePrivateSessionCycle> activatePrivate_;
  std::function<QDateTime()> clock_;
  SessionCycleArrearsCalculator calculator_;
  std::function<void()> lastLoad_;
};

}  // namespace quorvi
