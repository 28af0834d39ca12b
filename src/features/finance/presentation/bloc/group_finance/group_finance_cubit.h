#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_state.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace quorvi {

class AutomaticObligationMaterializer;
class FinanceReadRepository;
class FinanceRevisionService;

/// One group's finance for one month. Reloads (queued on the event loop)
/// whenever a finance change names the group or no group.
class GroupFinanceCubit final : public SafeEmitMixin<Cubit<GroupFinanceState>> {
public:
  struct Options {
    std::function<QDate()> today;
    DelayScheduler delays;
  };

  GroupFinanceCubit(QString groupId, AutomaticObligationMaterializer* materializer,
                    std::shared_ptr<FinanceReadRepository> reads, FinanceRevisionService* revisions,
                    Options options = {});
  ~GroupFinanceCubit() override;

  [[nodiscard]] const QString& groupId() const { return groupId_; }
  /// The first day of the month selected now.
  [[nodiscard]] const QDate& selectedMonth() const { return month_; }

  /// Selects the month of `day`, makes sure its dues exist, then reads it.
  void load(const QDate& day);
  /// Reads the selected month again, without a loading state.
  void reload();

  void close() override;

private:
  QString groupId_;
  AutomaticObligationMaterializer* materializer_ = nullptr;
  std::shared_ptr<FinanceReadRepository> reads_;
  DelayScheduler delays_;
  QDate month_;
  Subscription changes_;
  Subscription queuedReload_;
  // Raised by every load and read: an answer under an older one is dropped.
  int readToken_ = 0;
};

}  // namespace quorvi
