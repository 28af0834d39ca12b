#pragma once

#include <QWidget>

#include <functional>

namespace quorvi {

class AppIconButton;
class AppSearchField;
class FilterTriggerButton;
class GroupsCubit;
class StudentsActiveFiltersBar;
class StudentsCubit;

/// The search field of the students list with the barcode lookup button at
/// its end; every edit goes to the state holder's search at once.
class StudentsSearchBar final : public QWidget {
  Q_OBJECT
public:
  StudentsSearchBar(StudentsCubit& cubit, std::function<void()> onLookup, QWidget* parent = nullptr);

  [[nodiscard]] AppSearchField* field() const { return field_; }
  [[nodiscard]] AppIconButton* lookupButton() const { return lookup_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  AppSearchField* field_ = nullptr;
  AppIconButton* lookup_ = nullptr;
};

/// The row of the search bar and the filter button, with the active filters
/// bar under it; shown only while the roster is loaded.
class StudentsToolbar final : public QWidget {
  Q_OBJECT
public:
  StudentsToolbar(StudentsCubit& cubit, GroupsCubit* groups, std::function<void()> onLookup,
                  QWidget* parent = nullptr);

  [[nodiscard]] StudentsSearchBar* searchBar() const { return search_; }
  [[nodiscard]] FilterTriggerButton* filterButton() const { return trigger_; }
  [[nodiscard]] StudentsActiveFiltersBar* activeFiltersBar() const { return bar_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  StudentsCubit& cubit_;
  GroupsCubit* groups_;
  StudentsSearchBar* search_ = nullptr;
  FilterTriggerButton* trigger_ = nullptr;
  StudentsActiveFiltersBar* bar_ = nullptr;
};

}  // namespace quorvi
