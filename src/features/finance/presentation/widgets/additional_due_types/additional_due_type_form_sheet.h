#pragma once

#include "features/finance/domain/entities/additional_due_entities.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quorvi {

class AdditionalDueTypesCubit;
class AppButton;

/// Creates a saved due type, or edits the one it is given.
class AdditionalDueTypeFormSheet final : public QWidget {
public:
  AdditionalDueTypeFormSheet(AdditionalDueTypesCubit* cubit, std::optional<AdditionalDueType> existing,
                             QWidget* parent = nullptr);

  /// The currency codes offered; a type's own code outside them is added.
  [[nodiscard]] static QStringList currencyChoices(const QString& current);

  [[nodiscard]] QString errorMessage() const { return error_; }
  [[nodiscard]] bool isEditing() const { return existing_.has_value(); }

  /// Validates and saves; the sheet closes with true when stored.
  void submit();

private:
  AdditionalDueTypesCubit* cubit_;
  std::optional<AdditionalDueType> existing_;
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
                                                            std::optional<AdditionalDueType> existing = {});

}  // namespace quorvi
