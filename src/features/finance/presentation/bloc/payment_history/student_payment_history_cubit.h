#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/presentation/bloc/payment_history/student_payment_history_state.h"

#include <QString>

#include <memory>
#include <optional>

namespace quorvi {

class GetStudentPaymentHistory;

/// Every payment a student made, read once when the page opens (and on
/// Retry); it does not follow finance changes.
class StudentPaymentHistoryCubit final : public SafeEmitMixin<Cubit<StudentPaymentHistoryState>> {
public:
  explicit StudentPaymentHistoryCubit(std::shared_ptr<GetStudentPaymentHistory> getHistory);

  void load(const QString& studentId);
  /// Loads the remembered student again; nothing before the first load.
  void retry();
  /// Only while loaded and only for another filter; reads nothing.
  void selectFilter(StudentPaymentHistoryFilter filter);

  [[nodiscard]] const std::optional<QString>& studentId() const { return studentId_; }

private:
  std::shared_ptr<GetStudentPaymentHistory> getHistory_;
  std::optional<QString> studentId_;
};

}  // namespace quorvi
