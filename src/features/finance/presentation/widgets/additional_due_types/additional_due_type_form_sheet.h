#pragma once

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quorvi {

class AdditionalDueTypesCubit;
class AppButton;
struct AdditionalDueType;

/// Creates a saved due type, or edits the one it is given.
class AdditionalDueTypeFormSheet final : public QWidget {
  Q_OBJECT
public:
  /// Edits a copy of `existing` when given, else creates a type.
  AdditionalDueTypeFormSheet(AdditionalDueTypesCubit* cubit, const AdditionalDueType* existing,
                             QWidget* parent = nullptr);
  ~AdditionalDueTypeFormSheet() override;

  /// The currency codes offered; a type's own code outside them is added.
  [[nodiscard]] static QStringList currencyChoices(const QString& current);

  [[nodiscard]] QString errorMessage() const { return error_; }
  [[nodiscard]] bool isEditing() const { return existing_ != nullptr; }

  /// Validates and saves; the sheet closes with true when stored.
  void submit();

private:
  AdditionalDueTypesCubit* cubit_;
  std::unique_ptr<AdditionalDueType> existing_;
  QLineEdit* name_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* notes_ = nullptr;
  QComboBox* currency_ = nullptr;
  QCheckBox* active_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QWidget* errorRow_ = nullptr;
  AppButton* save_ = nullptr;
  QString error_;
  bool submitting_ = false;

  void setError(const QString& message);
};

/// Opens the form sheet over `context`'s window with the opener's state
/// holder. Result: true when saved, false from the close button, nothing
/// (an invalid value) when dismissed otherwise.
QFuture<std::optional<bool>> showAdditionalDueTypeFormSheet(QWidget* context, AdditionalDueTypesCubit* cubit,
                                                            const AdditionalDueType* existing = nullptr);

}  // namespace quorvi
