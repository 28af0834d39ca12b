#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/finance_workspace_snapshot.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAbstractButton;

namespace quorvi {

class AppBottomSheet;
class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;
class FinanceReadRepository;
class FinanceRevisionService;
class StyledText;

/// Student names by id.
using OverdueStudentNames = std::map<QString, QString>;

/// The late balances and the names of their students, as one read gives them.
struct OverdueBalancesRead {
  std::vector<OverdueStudentBalance> balances;
  OverdueStudentNames names;
};

/// Whole days from `oldestDue` to `now`, fractions dropped, never below 0.
[[nodiscard]] qint64 overdueDaysLate(const QDateTime& oldestDue, const QDateTime& now);

/// The dashboard card of students whose dues are overdue: how many balances
/// are late and the total of each currency (never added across currencies).
/// It follows every finance change and takes no space while nothing is late.
/// Every balance of the account is read: on the read worker when there is
/// one (the card shows once the read lands; a newer read drops an older).
class OverduePaymentsAlertWidget final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// None: the card stays empty and listens to nothing.
    std::shared_ptr<FinanceReadRepository> reads;
    FinanceRevisionService* revisions = nullptr;
    /// The students among `ids` that are not deleted, with their names.
    std::function<Result<OverdueStudentNames>(const QStringList& ids)> studentNames;
    std::function<QDateTime()> clock;
    /// Opens a route on top of the dashboard.
    std::function<void(const QString& location)> push;
    /// Where the balances are read, and the read for a moment (made on this
    /// thread, run on the worker's); either missing reads through `reads`
    /// and `studentNames` on this thread.
    std::shared_ptr<DatabaseReadWorker> readWorker;
    std::function<std::function<Result<OverdueBalancesRead>(DatabaseConnection&)>(const QDateTime& asOf)> overdueRead;
  };

  /// What the open account scope registers (nothing outside one).
  [[nodiscard]] static Dependencies fromContainer();

  explicit OverduePaymentsAlertWidget(Dependencies deps, QWidget* parent = nullptr);
  ~OverduePaymentsAlertWidget() override;

  /// The balances shown, largest amount first.
  [[nodiscard]] const std::vector<OverdueStudentBalance>& overdue() const { return overdue_; }
  [[nodiscard]] const OverdueStudentNames& studentNames() const { return names_; }
  [[nodiscard]] QAbstractButton* card() const { return card_; }
  [[nodiscard]] QString countText() const;
  [[nodiscard]] QString totalText() const;

  /// Opens the sheet of late balances; null when nothing is late.
  AppBottomSheet* showList();
  [[nodiscard]] AppBottomSheet* openSheet() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void load();
  void showBalances(OverdueBalancesRead read);
  void retranslate();

  Dependencies deps_;
  std::unique_ptr<DatabaseReadChannel> channel_;
  std::vector<OverdueStudentBalance> overdue_;
  OverdueStudentNames names_;
  Subscription financeSubscription_;
  bool reloadQueued_ = false;
  QAbstractButton* card_ = nullptr;
  StyledText* count_ = nullptr;
  StyledText* total_ = nullptr;
  QPointer<AppBottomSheet> sheet_;
};

}  // namespace quorvi
