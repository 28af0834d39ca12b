#pragma once

#include "core/bloc/cubit.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "features/groups/domain/entities/student_group_transfer.h"
#include "features/groups/domain/student_group.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class AppButton;
class CircularSpinner;
class GroupsCubit;
class StudentGroupTransferCubit;
class StudentsCubit;
class TransferStudentDetailsSection;
class TransferStudentFinancialModes;
class TransferStudentFinancialPreview;

/// Moves one student of `group` to another group: the destination, the
/// date and the handling of the current month, with a live preview of the
/// money. Every preview and the transfer carry the one operation id made
/// when the dialog opens, so a retry after a failure never transfers twice.
/// It owns its transfer state holder; the groups and students state holders
/// are the opener's and stay open.
class TransferStudentDialog final : public AppDialog {
  Q_OBJECT
public:
  struct Options {
    /// The transfer state holder; the container's factory by default.
    std::function<std::unique_ptr<StudentGroupTransferCubit>()> makeCubit;
    /// The app's calendar by default.
    StudentFormDatePicker pickDate;
    std::function<QDateTime()> clock;
    /// A random UUID by default.
    std::function<QString()> newOperationId;
  };

  TransferStudentDialog(Student student, StudentGroup group, std::shared_ptr<GroupsCubit> groups,
                        std::shared_ptr<StudentsCubit> students, Options options = {}, QWidget* parent = nullptr);
  ~TransferStudentDialog() override;

  [[nodiscard]] const QString& operationId() const { return operationId_; }
  [[nodiscard]] const std::optional<StudentGroup>& selectedGroup() const { return selectedGroup_; }
  [[nodiscard]] const QDateTime& transferDate() const { return transferDate_; }
  [[nodiscard]] StudentGroupTransferFinancialMode financialMode() const { return financialMode_; }
  /// The request the current inputs make; needs a destination.
  [[nodiscard]] StudentGroupTransferRequest request() const;

  [[nodiscard]] StudentGroupTransferCubit& cubit() const { return *cubit_; }
  [[nodiscard]] TransferStudentDetailsSection* detailsSection() const { return details_; }
  [[nodiscard]] TransferStudentFinancialModes* modesSection() const { return modes_; }
  [[nodiscard]] TransferStudentFinancialPreview* previewSection() const { return preview_; }
  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }
  [[nodiscard]] AppButton* confirmButton() const { return confirm_; }
  [[nodiscard]] bool isConfirmBusy() const;

  void selectGroup(const StudentGroup& group);
  void selectMode(StudentGroupTransferFinancialMode mode);
  /// Opens the date picker from the enrolment start (1 January 2000 without
  /// one) to today.
  void pickDate();
  void confirm();

  /// The destinations: the loaded groups without the source group.
  [[nodiscard]] static std::vector<StudentGroup> destinationChoices(const GroupsCubit& groups,
                                                                    const QString& sourceGroupId);

  static QString successText(bool english);
  static QString failureText(bool english);

private:
  void refreshPreview();
  void render();
  void onState();

  Student student_;
  StudentGroup group_;
  std::shared_ptr<GroupsCubit> groups_;
  std::shared_ptr<StudentsCubit> students_;
  Options options_;
  std::unique_ptr<StudentGroupTransferCubit> cubit_;
  Subscription subscription_;

  QString operationId_;
  std::optional<StudentGroup> selectedGroup_;
  QDateTime transferDate_;
  StudentGroupTransferFinancialMode financialMode_ = StudentGroupTransferFinancialMode::startNextPeriod;

  TransferStudentDetailsSection* details_ = nullptr;
  TransferStudentFinancialModes* modes_ = nullptr;
  TransferStudentFinancialPreview* preview_ = nullptr;
  AppButton* cancel_ = nullptr;
  AppButton* confirm_ = nullptr;
  CircularSpinner* confirmSpinner_ = nullptr;
};

/// Opens the transfer dialog over `context`'s window. True after a transfer;
/// false when cancelled or dismissed.
QFuture<bool> showTransferStudentDialog(QWidget* context, const Student& student, const StudentGroup& group,
                                        std::shared_ptr<GroupsCubit> groups, std::shared_ptr<StudentsCubit> students,
                                        TransferStudentDialog::Options options = {});

}  // namespace quorvi
