#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;

namespace quorvi {

class AppDialogOverlay;
class CreditBalancesCubit;
struct StudentCreditSummary;
struct StudentGroup;

/// The credit balances tab of the payment history browser: a summary of the
/// visible credit (one total per currency), a search field, a filter and sort
/// sheet and one row per student and currency, grouped by currency.
class CreditBalancesTab final : public QWidget {
  Q_OBJECT
public:
  using OpenHandler = std::function<void(const StudentCreditSummary&)>;

  CreditBalancesTab(CreditBalancesCubit& cubit, std::vector<StudentGroup> groups, OpenHandler onOpen,
                    QWidget* parent = nullptr);
  ~CreditBalancesTab() override;

  void setGroups(std::vector<StudentGroup> groups);

  [[nodiscard]] QLineEdit* searchField() const;
  /// What the tab shows: "loading", "error", "empty", "noResults" or "list".
  [[nodiscard]] QString mode() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  struct Impl;
  void rebuild();
  Impl* impl_ = nullptr;
};

/// Opens the filter and sort sheet over the tab's state holder (not closed with it).
AppDialogOverlay* showCreditBalancesFilterSheet(QWidget* context, CreditBalancesCubit& cubit,
                                                const std::vector<StudentGroup>& groups);

/// "1 payment has money left", "دفعتان بهما رصيد متبقٍ"...
[[nodiscard]] QString creditPaymentCountText(int count, bool english);

/// The summary texts of the header: student count text and one
/// (currency, total) per currency in first-seen order.
struct CreditBalancesSummary {
  QString studentCountText;
  std::vector<std::pair<QString, qint64>> totals;
};
[[nodiscard]] CreditBalancesSummary creditBalancesSummary(const std::vector<StudentCreditSummary>& visible,
                                                          bool english);

}  // namespace quorvi
