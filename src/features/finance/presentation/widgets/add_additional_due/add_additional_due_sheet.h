#pragma once

// Offered for reuse by other features.

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace quorvi {

class AddAdditionalDueCubit;
class AdditionalDueTypesCubit;
class AppButton;
struct AddAdditionalDueForm;

/// Who the add-due sheet is opened for; all empty opens it with its own
/// recipient choice.
struct AddAdditionalDueSheetInputs {
  std::optional<QString> preselectedGroupId;
  std::optional<QString> preselectedGroupName;
  std::optional<QString> preselectedStudentId;
  std::optional<QString> preselectedStudentName;
};

/// Opens the add-due sheet with a new state holder from the container.
/// Gives true after an issue, false after Cancel, nothing when dismissed.
QFuture<std::optional<bool>> showAddAdditionalDueSheet(QWidget* context, const AddAdditionalDueSheetInputs& inputs = {});

/// The student picker; gives the picked ids after Confirm, nothing when
/// dismissed.
QFuture<std::optional<QStringList>> showAdditionalDueStudentPickerSheet(QWidget* context, const QStringList& initial,
                                                                        bool singleSelection);
/// The group picker; gives the chosen group, nothing when dismissed or when
/// no group is chosen.
QFuture<std::optional<QString>> showAdditionalDueGroupPickerSheet(QWidget* context,
                                                                  const std::optional<QString>& currentGroupId);

/// The sheet's view over its state holder (which it does not own).
class AddAdditionalDueSheet final : public QWidget {
  Q_OBJECT
public:
  struct Pickers {
    std::function<QFuture<std::optional<QStringList>>(QWidget*, const QStringList&, bool)> students;
    std::function<QFuture<std::optional<QString>>(QWidget*, const std::optional<QString>&)> group;
  };

  /// `types` feeds the name suggestions while it holds loaded types; the
  /// sheet owns neither holder.
  AddAdditionalDueSheet(AddAdditionalDueCubit* cubit, AdditionalDueTypesCubit* types,
                        std::optional<QString> preselectedStudentName, std::optional<QString> preselectedGroupName,
                        Pickers pickers = {}, QWidget* parent = nullptr);
  ~AddAdditionalDueSheet() override;

  /// Saved names offered for `text`: contains the trimmed, lower-cased
  /// text and is not equal to it.
  [[nodiscard]] static QStringList suggestionsFor(const QStringList& names, const QString& text);
  /// "1 student selected" and the like.
  [[nodiscard]] static QString countText(int n, bool english);
  /// The success message for an issue to `n` students.
  [[nodiscard]] static QString successText(int n, bool english);

  /// The saved names offered under the name field now.
  [[nodiscard]] QStringList currentSuggestions() const;

  /// Called with true (issued) or false (Cancel).
  std::function<void(bool)> onDone;

private:
  void render();
  void takeTypeNames();
  void showSuggestions();
  void pickGroup();
  void pickStudents();

  AddAdditionalDueCubit* cubit_;
  AdditionalDueTypesCubit* types_;
  QStringList typeNames_;
  std::optional<QString> preselectedStudentName_;
  std::optional<QString> preselectedGroupName_;
  Pickers pickers_;
  QVBoxLayout* layout_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QListWidget* suggestions_ = nullptr;
  QWidget* recipients_ = nullptr;
  QWidget* recipientSegments_ = nullptr;
  AppButton* pickButton_ = nullptr;
  QLabel* resolving_ = nullptr;
  QWidget* confirmation_ = nullptr;
  AppButton* cancel_ = nullptr;
  AppButton* submit_ = nullptr;
  QLabel* studentCount_ = nullptr;
  QLabel* total_ = nullptr;
};

}  // namespace quorvi
