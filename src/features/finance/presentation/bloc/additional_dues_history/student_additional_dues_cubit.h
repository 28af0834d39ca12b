#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_state.h"

#include <map>
#include <memory>
#include <optional>

namespace quorvi {

class FinanceRevisionService;
class GetStudentAdditionalDues;

/// One student's additional dues for the student finance section. A new
/// instance per view, closed by that view. A finance change naming its
/// student or no student queues a silent reload on the event loop (never
/// inside the announcing write), so a paid or newly issued due shows at once.
class StudentAdditionalDuesCubit final : public SafeEmitMixin<Cubit<StudentAdditionalDuesState>> {
public:
  /// `revisions` may be null (no change feed followed).
  explicit StudentAdditionalDuesCubit(std::shared_ptr<GetStudentAdditionalDues> getDues,
                                      FinanceRevisionService* revisions = nullptr,
                                      DelayScheduler delays = qtDelayScheduler());
  ~StudentAdditionalDuesCubit() override;

  /// `silent` keeps the shown state until the result comes.
  void load(const QString& studentId, bool silent = false);
  /// Reads the loaded student again without the loading state (after the
  /// add sheet issued); nothing before the first load.
  void reload();

  [[nodiscard]] const std::optional<QString>& studentId() const { return studentId_; }

  /// Cancels the change feed subscription, then closes.
  void close() override;

private:
  std::shared_ptr<GetStudentAdditionalDues> getDues_;
  DelayScheduler delays_;
  std::optional<QString> studentId_;
  Subscription changes_;
  std::map<int, Subscription> queuedReloads_;
  int nextReload_ = 0;
};

}  // namespace quorvi
