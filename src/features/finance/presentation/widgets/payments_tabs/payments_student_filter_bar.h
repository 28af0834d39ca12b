#pragma once

#include <QMetaType>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

struct StudentGroup;
class ActiveFiltersBar;
class FilterTriggerButton;

/// The group type options of the student filter (value, label).
[[nodiscard]] std::vector<std::pair<QString, QString>> paymentsGroupTypeOptions(bool english);

/// The count text of a filter sheet's header ("1 active filter",
/// "فلتران مفعّلان"...), empty for 0. Western digits.
[[nodiscard]] QString paymentsActiveFilterCountText(int count, bool english);

/// Above the dues page's student tabs: a search pill that opens the student
/// search, a "Filters" button for the group type and group, and the active
/// filters as removable pills. It holds no filter: it shows what it is given
/// and reports changes through its two handlers.
class PaymentsStudentFilterBar final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    std::function<void()> onSearch;
    std::vector<StudentGroup> groups;
    std::optional<QString> groupId;
    std::function<void(const std::optional<QString>&)> onGroupChanged;
    QString groupType = QStringLiteral("all");
    std::function<void(const QString&)> onGroupTypeChanged;
  };

  /// The sheet's result: group id (absent: all groups) and group type.
  struct Selection {
    std::optional<QString> groupId;
    QString groupType = QStringLiteral("all");
    friend bool operator==(const Selection&, const Selection&) = default;
  };

  explicit PaymentsStudentFilterBar(Config config, QWidget* parent = nullptr);
  ~PaymentsStudentFilterBar() override;

  /// New groups and filter values (handlers kept).
  void setValues(std::vector<StudentGroup> groups, std::optional<QString> groupId, QString groupType);

  /// The selected group when one of the groups has that id, else absent.
  [[nodiscard]] std::optional<QString> selectedGroupId() const;
  [[nodiscard]] int activeCount() const;
  [[nodiscard]] FilterTriggerButton* filterButton() const { return filterButton_; }
  [[nodiscard]] ActiveFiltersBar* activeFiltersBar() const { return active_; }
  [[nodiscard]] QWidget* searchPill() const { return pill_; }

  /// Opens the group type and group sheet and applies its result.
  void openSheet();
  /// Applies a sheet result: the group type first, then the group, each only when changed.
  void applySelection(const Selection& selection);
  /// The sheet's content, for the shared filter dialog (closes it with a Selection).
  [[nodiscard]] static QWidget* buildSheet(const std::vector<StudentGroup>& groups, Selection initial);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  Config config_;
  QWidget* pill_ = nullptr;
  FilterTriggerButton* filterButton_ = nullptr;
  ActiveFiltersBar* active_ = nullptr;
};

}  // namespace quorvi

Q_DECLARE_METATYPE(quorvi::PaymentsStudentFilterBar::Selection)
