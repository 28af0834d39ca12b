#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class AdditionalDueTypesCubit;
struct AdditionalDueType;

/// The saved due types: search by name, a show-inactive switch, one card
/// per type with its edit, toggle, delete and assign actions, and the add
/// button. It uses the state holder of the view around it.
class AdditionalDueTypesTab final : public QWidget {
  Q_OBJECT
public:
  explicit AdditionalDueTypesTab(AdditionalDueTypesCubit* cubit, QWidget* parent = nullptr);

  /// Search text as matched: trimmed, lower-cased.
  [[nodiscard]] QString searchText() const { return search_; }
  [[nodiscard]] bool showInactive() const { return showInactive_; }
  void setShowInactive(bool on);
  void rebuild();

private:
  void openCreateSheet();
  void openEditSheet(const AdditionalDueType& type);
  void toggleActive(const AdditionalDueType& type);
  void confirmDelete(const AdditionalDueType& type);
  void deleteType(const QString& id);
  QWidget* makeCard(const AdditionalDueType& type, QWidget* parent);

  AdditionalDueTypesCubit* cubit_;
  QLineEdit* searchField_ = nullptr;
  QCheckBox* inactiveSwitch_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  QString search_;
  bool showInactive_ = false;
};

}  // namespace quorvi
