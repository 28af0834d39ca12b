#pragma once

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

/// A range of two calendar days, both included.
struct PaymentDateRange {
  QDate start;
  QDate end;
  friend bool operator==(const PaymentDateRange&, const PaymentDateRange&) = default;
};

/// The date range picker: two month calendars side by side, the first tap
/// picks the start, the second the end (swapped when earlier).
class PaymentDateRangePicker final : public QWidget {
  Q_OBJECT
public:
  PaymentDateRangePicker(QDate first, QDate last, std::optional<PaymentDateRange> initial,
                         QWidget* parent = nullptr);
  ~PaymentDateRangePicker() override;

  /// Opens the picker in a dialog; `done` gets the confirmed range, or nothing when dismissed.
  static void pick(QWidget* context, QDate first, QDate last, std::optional<PaymentDateRange> initial,
                   std::function<void(std::optional<PaymentDateRange>)> done);

  [[nodiscard]] std::optional<PaymentDateRange> range() const;
  /// Taps one day (as the user would).
  void chooseDay(QDate day);
  /// Confirms (closes the enclosing dialog with the range, when complete).
  void confirm();

private:
  struct Impl;
  Impl* impl_ = nullptr;
};

}  // namespace quorvi

Q_DECLARE_METATYPE(quorvi::PaymentDateRange)
