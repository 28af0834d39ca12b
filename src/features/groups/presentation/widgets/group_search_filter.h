#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/groups_state.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class ActiveFiltersBar;
class AppDialogOverlay;
class AppLocalizations;
class AppSearchField;
class FilterTriggerButton;
class GroupsCubit;

/// The label of a group type filter value ("center" for anything unknown).
[[nodiscard]] QString groupTypeFilterLabel(const AppLocalizations& l10n, const QString& value);
/// The label of a payment type filter value ("monthly" for anything unknown).
[[nodiscard]] QString groupPaymentFilterLabel(const AppLocalizations& l10n, const QString& value);
/// Active filters of a loaded list: payment type, group type, grade (0..3);
/// the search text does not count.
[[nodiscard]] int groupActiveFilterCount(const GroupsLoaded& loaded);

/// The search field, the filter button and the active filter pills of the
/// groups page; every control writes straight into the state holder. Shows
/// nothing while the list is not loaded.
class GroupSearchFilter final : public QWidget {
  Q_OBJECT
public:
  explicit GroupSearchFilter(GroupsCubit& cubit, QWidget* parent = nullptr);

  [[nodiscard]] AppSearchField* searchField() const { return search_; }
  [[nodiscard]] FilterTriggerButton* filterButton() const { return trigger_; }
  [[nodiscard]] ActiveFiltersBar* filtersBar() const { return bar_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void onState(const GroupsState& next);
  void refresh();
  void clearFilters();

  GroupsCubit& cubit_;
  // Whether the last state was loaded, and its query.
  bool lastLoaded_ = false;
  std::optional<QString> lastQuery_;
  AppSearchField* search_ = nullptr;
  FilterTriggerButton* trigger_ = nullptr;
  ActiveFiltersBar* bar_ = nullptr;
};

/// The groups filter sheet: billing type, session type and grade chips
/// over the state holder, rebuilt on each of its states.
class GroupFilterSheet final : public QWidget {
  Q_OBJECT
public:
  explicit GroupFilterSheet(GroupsCubit& cubit, QWidget* parent = nullptr);

  /// The grades of all groups, trimmed, by count (highest first; ties in
  /// order of first occurrence).
  [[nodiscard]] static std::vector<std::pair<QString, int>> gradeCounts(const std::vector<StudentGroup>& groups);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  GroupsCubit& cubit_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

/// Opens the filter sheet over the window of `context`; `onClosed` runs
/// when it closes.
AppDialogOverlay* showGroupFilterSheet(QWidget* context, GroupsCubit& cubit, std::function<void()> onClosed = {});

}  // namespace quorvi
