#pragma once

#include "features/groups/domain/entities/student_group_transfer.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace quorvi {

class StyledText;

/// One choice of what happens to the current month: a card with a
/// primary-coloured border and a ticked circle when selected, a plain
/// outline and an empty circle otherwise. Taps select its mode unless the
/// card is not interactive (a transfer runs).
class TransferStudentModeCard final : public QAbstractButton {
  Q_OBJECT
public:
  TransferStudentModeCard(StudentGroupTransferFinancialMode mode, StudentGroupTransferFinancialMode selectedMode,
                          const QString& title, const QString& description, bool recommended,
                          std::function<void(StudentGroupTransferFinancialMode)> onSelect, QWidget* parent = nullptr);

  void setSelectedMode(StudentGroupTransferFinancialMode selectedMode);
  void setInteractive(bool interactive) { interactive_ = interactive; }

  [[nodiscard]] StudentGroupTransferFinancialMode mode() const { return mode_; }
  [[nodiscard]] bool isSelected() const { return mode_ == selectedMode_; }
  [[nodiscard]] bool isRecommended() const { return recommendedChip_ != nullptr; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null unless recommended.
  [[nodiscard]] QWidget* recommendedChip() const { return recommendedChip_; }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StudentGroupTransferFinancialMode mode_;
  StudentGroupTransferFinancialMode selectedMode_;
  std::function<void(StudentGroupTransferFinancialMode)> onSelect_;
  bool interactive_ = true;
  StyledText* title_ = nullptr;
  QWidget* recommendedChip_ = nullptr;
};

/// The question of how to handle the current billing month and its two
/// mode cards (the later month is recommended).
class TransferStudentFinancialModes final : public QWidget {
  Q_OBJECT
public:
  TransferStudentFinancialModes(StudentGroupTransferFinancialMode selectedMode,
                                std::function<void(StudentGroupTransferFinancialMode)> onSelect,
                                QWidget* parent = nullptr);

  void setSelectedMode(StudentGroupTransferFinancialMode selectedMode);
  void setInteractive(bool interactive);

  [[nodiscard]] const QList<TransferStudentModeCard*>& cards() const { return cards_; }
  [[nodiscard]] TransferStudentModeCard* card(StudentGroupTransferFinancialMode mode) const;

private:
  QList<TransferStudentModeCard*> cards_;
};

}  // namespace quorvi
