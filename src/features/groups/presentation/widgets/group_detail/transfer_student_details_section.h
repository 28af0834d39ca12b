#pragma once

#include "features/groups/domain/student_group.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QComboBox;

namespace quorvi {

class StyledText;

/// The top of the transfer dialog: who moves from where, the destination
/// drop-down and the transfer date row. While not enabled (a transfer
/// runs) neither the drop-down nor the date row takes input.
class TransferStudentDetailsSection final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString studentName;
    QString fromGroupName;
    std::vector<StudentGroup> groups;
    std::optional<QString> selectedGroupId;
    QDateTime transferDate;
    bool enabled = true;
    std::function<void(const StudentGroup&)> onGroupChanged;
    std::function<void()> onPickDate;
  };

  explicit TransferStudentDetailsSection(Config config, QWidget* parent = nullptr);

  /// Changes what is shown; never calls the callbacks.
  void setSelectedGroupId(const std::optional<QString>& groupId);
  void setTransferDate(const QDateTime& date);
  void setInputsEnabled(bool enabled);

  [[nodiscard]] QComboBox* groupPicker() const { return picker_; }
  [[nodiscard]] QAbstractButton* dateRow() const { return dateRow_; }
  [[nodiscard]] QString dateText() const;
  [[nodiscard]] const std::vector<StudentGroup>& groups() const { return config_.groups; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void showDate();

  Config config_;
  QComboBox* picker_ = nullptr;
  QAbstractButton* dateRow_ = nullptr;
  StyledText* dateSubtitle_ = nullptr;
};

}  // namespace quorvi
