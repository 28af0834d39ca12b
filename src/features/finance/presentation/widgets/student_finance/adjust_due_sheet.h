#pragma once

#include "core/error/result.h"
#include "features/finance/presentation/widgets/student_finance/finance_detail_item.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace quorvi {

class AppBottomSheet;
class AppButton;
class QuorviSegmentedTabBar;
class StyledText;

/// How the adjust sheet reads its number.
enum class AdjustDueMode { percentage, fixed, exempt };

/// The discount, amount or exemption of one due, saved through the balance
/// adjustment service under one operation id made when the sheet opened.
class AdjustDueSheet final : public QWidget {
  Q_OBJECT
public:
  /// Sets the due's amount; true when it changed, false when it already
  /// asked that amount; a failure for a refusal, an error or a gone due.
  using SetDueAmount = std::function<Result<bool>(qint64 amount, const QString& obligationId,
                                                  const QString& studentId, const QString& operationId)>;

  AdjustDueSheet(QString studentId, QString description, FinanceDetailItem item, SetDueAmount setDueAmount,
                 QWidget* parent = nullptr);

  [[nodiscard]] AdjustDueMode mode() const { return mode_; }
  void setMode(AdjustDueMode mode);
  [[nodiscard]] QLineEdit* field() const { return field_; }
  [[nodiscard]] QuorviSegmentedTabBar* modes() const { return modes_; }
  /// The "Required after discount" figure and the credit note as shown.
  [[nodiscard]] QString requiredText() const;
  [[nodiscard]] QString creditNoteText() const;
  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] AppButton* saveButton() const { return save_; }
  [[nodiscard]] const QString& operationId() const { return operationId_; }
  [[nodiscard]] qint64 original() const { return item_.obligation.originalAmount; }
  [[nodiscard]] qint64 newAmount() const;

  /// What the due asks after saving `text` in `mode` (whole numbers; the
  /// discount rounds down).
  [[nodiscard]] static qint64 newAmountFor(qint64 original, AdjustDueMode mode, const QString& text);

  /// As the Save button does.
  void save();

private:
  void refresh();

  QString studentId_;
  QString description_;
  FinanceDetailItem item_;
  SetDueAmount setDueAmount_;
  QString operationId_;
  AdjustDueMode mode_ = AdjustDueMode::percentage;
  bool saving_ = false;
  QuorviSegmentedTabBar* modes_ = nullptr;
  StyledText* fieldLabel_ = nullptr;
  QLineEdit* field_ = nullptr;
  StyledText* required_ = nullptr;
  StyledText* creditNote_ = nullptr;
  AppButton* save_ = nullptr;
};

/// Opens the adjust sheet of one statement item over the balance
/// adjustment service of the account scope.
AppBottomSheet* showAdjustDueSheet(QWidget* context, const FinanceDetailItem& item, const QString& studentId,
                                   const QString& description);
/// The same over the given write.
AppBottomSheet* showAdjustDueSheet(QWidget* context, const FinanceDetailItem& item, const QString& studentId,
                                   const QString& description, AdjustDueSheet::SetDueAmount setDueAmount);

}  // namespace quorvi
