#pragma once

#include <QDateTime>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

class QVBoxLayout;

namespace quorvi {

class ExchangeRateCubit;
class FinanceAppBarActions;
class FinanceCubit;
class FinanceFullPage;
class GroupsCubit;
class PaymentsManagementCubit;
class PaymentsManagementScreen;
class StudentsCubit;

/// The finance tab: a bar with the exports, the payment history and the
/// finance reset, over the payments workspace of the month the overview
/// shows. The overview outlives the page; the payments workspace holder
/// the route made goes with it.
class FinancePage final : public QWidget {
  Q_OBJECT
public:
  struct Holders {
    std::shared_ptr<FinanceCubit> finance;
    PaymentsManagementCubit* payments = nullptr;
    StudentsCubit* students = nullptr;
    GroupsCubit* groups = nullptr;
    ExchangeRateCubit* rates = nullptr;
    std::function<void(const QString& location, std::any extra)> push;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Opens the finance reset screen; none: its stand-in page.
    std::function<FinanceFullPage*(QWidget* context)> openFinanceReset;
  };

  explicit FinancePage(QWidget* parent = nullptr);
  ~FinancePage() override;

  /// Binds the page to its holders and shows the overview's state.
  void start(Holders holders);

  [[nodiscard]] FinanceAppBarActions* actions() const { return actions_; }
  /// Null while no month is loaded.
  [[nodiscard]] PaymentsManagementScreen* workspace() const { return workspace_; }
  [[nodiscard]] bool isExporting() const { return exporting_; }
  /// "loading", "error" or "workspace".
  [[nodiscard]] QString mode() const { return mode_; }

  void openFinanceReset();

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void onOverview();
  void setExporting(bool exporting);

  Holders holders_;
  FinanceAppBarActions* actions_ = nullptr;
  QWidget* title_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QWidget* content_ = nullptr;
  PaymentsManagementScreen* workspace_ = nullptr;
  bool exporting_ = false;
  /// A state arrived while the page was hidden; shown on its next show.
  bool stale_ = false;
  QString mode_ = QStringLiteral("loading");
};

}  // namespace quorvi
