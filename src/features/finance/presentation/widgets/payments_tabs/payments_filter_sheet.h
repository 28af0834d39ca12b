#pragma once

#include "core/widgets/pickers/date_range_picker.h"

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class AppDialogOverlay;
class GroupsCubit;
class PaymentsManagementCubit;
struct PaymentRow;

/// One choice of a filter row.
template <class T>
struct PaymentFilterOption {
  T value;
  QString label;
};

/// The fixed option lists of the payments filter sheet. For the text filters
/// the first option's empty value stands for no filter.
struct PaymentsFilterOptions {
  [[nodiscard]] static std::vector<PaymentFilterOption<QString>> methods(bool english);
  [[nodiscard]] static std::vector<PaymentFilterOption<QString>> studentTypes(bool english);
  [[nodiscard]] static std::vector<PaymentFilterOption<QString>> categories(bool english);
  [[nodiscard]] static std::vector<PaymentFilterOption<QString>> billingModes(bool english);
  /// Values are the `PaymentStatusFilter` positions (all, paid, partial, pending, overdue).
  [[nodiscard]] static std::vector<PaymentFilterOption<int>> statuses(bool english);
};

/// The advanced filter sheet of the payment history: a live view of the
/// payments state; every chip calls one filter operation at once and the
/// button shows how many of the month's rows now pass. Nothing to apply: the
/// button closes the sheet.
class PaymentsFilterSheet final : public QWidget {
  Q_OBJECT
public:
  /// Section ids, in their order on the sheet.
  enum class Section { status, billingType, purpose, studentType, group, period, method, paymentDate, currency };

  /// `rows` are the month's payment rows (all of them: the count follows the
  /// filters both ways); `groups` may be null (no group list).
  PaymentsFilterSheet(std::vector<PaymentRow> rows, PaymentsManagementCubit& cubit, GroupsCubit* groups,
                      QWidget* parent = nullptr);
  ~PaymentsFilterSheet() override;

  /// Opens the sheet in the shared filter dialog; the state holders stay the caller's.
  static AppDialogOverlay* open(QWidget* context, std::vector<PaymentRow> rows, PaymentsManagementCubit& cubit,
                                GroupsCubit* groups, std::function<void()> onClosed = {});

  [[nodiscard]] std::vector<Section> visibleSections() const;
  [[nodiscard]] QString headerText() const;
  [[nodiscard]] QString buttonText() const;
  [[nodiscard]] int resultCount() const;
  /// The distinct currencies of the rows, ascending.
  [[nodiscard]] QStringList currencies() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  struct Impl;
  void rebuild();
  Impl* impl_ = nullptr;
};

/// The payments filter's range and picker: the shared ones.
using PaymentDateRange = DateRange;
using PaymentDateRangePicker = DateRangePicker;

}  // namespace quorvi

