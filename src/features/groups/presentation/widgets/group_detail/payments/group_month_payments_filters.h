#pragma once

#include "features/groups/presentation/bloc/group_payments_view_cubit.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLineEdit;

namespace quorvi {

class AppSearchField;
class FilterChoiceChip;

/// The search field, the four filter chips with their counts and, for the
/// additional dues, the scope switch.
class GroupMonthPaymentsFilters final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    QString searchQuery;
    QString selectedFilter = QStringLiteral("all");
    std::function<void(const QString&)> onSearchChanged;
    std::function<void(const QString&)> onFilterChanged;
    bool showAllAdditionalDues = false;
    std::function<void(bool)> onShowAllAdditionalDuesChanged;
    GroupPaymentCounts counts;
  };

  explicit GroupMonthPaymentsFilters(Inputs inputs, QWidget* parent = nullptr);
  /// New values; the field's text is kept (it is the source of the query).
  void update(Inputs inputs);

  [[nodiscard]] AppSearchField* searchField() const { return field_; }
  [[nodiscard]] QLineEdit* searchEdit() const;
  /// The chip of a filter value.
  [[nodiscard]] FilterChoiceChip* chip(const QString& value) const;
  /// The scope switch; hidden unless the filter is "additional".
  [[nodiscard]] QWidget* scopeSwitch() const { return scope_; }

  static const QStringList& filterValues();

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  void nameChips();

  Inputs inputs_;
  AppSearchField* field_ = nullptr;
  QList<FilterChoiceChip*> chips_;
  QWidget* scope_ = nullptr;
  QAbstractButton* scopeRemaining_ = nullptr;
  QAbstractButton* scopeAll_ = nullptr;
};

}  // namespace quorvi
