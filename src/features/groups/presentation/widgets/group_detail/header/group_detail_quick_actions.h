#pragma once

#include "features/groups/domain/group_membership_batch_result.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/add_student/group_add_student_sheets.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/domain/student.h"
#include "core/widgets/illustrations/quorvi_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;

namespace quorvi {

class AppLocalizations;
class GroupsCubit;
class QuickActionCard;
class StudentsCubit;
struct CertificateComposerArgs;

/// The "Quick Actions" row of the group page: eight tiles that start the
/// group's everyday tasks with the group preselected, and refresh the page
/// when a task may have changed what it shows.
class GroupDetailQuickActions final : public QWidget {
  Q_OBJECT
public:
  using OnResult = std::function<void(const std::any& result)>;

  /// What the tiles open. Each completes once through its callback.
  struct Services {
    /// Pushes a route with its extra; `onResult` gets the page's result.
    std::function<void(const QString& to, std::any extra, OnResult onResult)> push;
    /// The quick attendance sheet for the group and its students.
    std::function<void(QWidget* context, const StudentGroup& group, std::vector<Student> students,
                       std::function<void()> closed)>
        openQuickAttendance;
    /// The add-additional-due sheet for the group: true after an issue.
    std::function<void(QWidget* context, const StudentGroup& group, std::function<void(std::optional<bool>)> done)>
        openAdditionalDue;
    /// The add-student choice sheet: none when dismissed.
    std::function<void(QWidget* context, const StudentGroup& group,
                       std::function<void(std::optional<GroupAddStudentAction>)> done)>
        chooseAddStudent;
    /// The add-existing-students sheet: none when closed without a result.
    std::function<void(QWidget* context, const StudentGroup& group,
                       std::function<void(std::optional<GroupMembershipBatchResult>)> done)>
        addExistingStudents;
    /// The certificate composer with these arguments.
    std::function<void(const CertificateComposerArgs& args)> openCertificateComposer;
  };

  GroupDetailQuickActions(StudentGroup group, std::vector<Student> students, std::function<void()> onChanged,
                          std::function<void()> onRecordPayment, std::shared_ptr<StudentsCubit> studentsCubit,
                          std::shared_ptr<GroupsCubit> groupsCubit, Services services, QWidget* parent = nullptr);

  /// The tiles in their order.
  [[nodiscard]] const std::vector<QuickActionCard*>& tiles() const { return tiles_; }
  /// The tiles' labels in their order.
  [[nodiscard]] QStringList labels() const;

  /// The notice of a batch: "<total> processed: ..."; `already` names the
  /// second count "already in group" instead of "skipped".
  [[nodiscard]] static QString batchSummary(const AppLocalizations& l10n, int added, int second, int failed,
                                            bool already);

  /// Runs the add-student flow of the third tile.
  void startAddStudent();

  /// The group and its members as they are now. The row is updated in
  /// place, so a task it has open (a sheet, a pushed page) still reports
  /// back when the lists change meanwhile.
  void setContent(StudentGroup group, std::vector<Student> students);

private:
  void addTile(const QColor& accent, QuorviGlyph glyph, const QString& label, std::function<void()> onTap);
  void pushThenChanged(const QString& path);
  void showBatchOutcome(int added, int second, int failed, bool already);
  void reloadThenChanged();
  [[nodiscard]] QString base() const;

  StudentGroup group_;
  std::vector<Student> students_;
  std::function<void()> onChanged_;
  std::function<void()> onRecordPayment_;
  std::shared_ptr<StudentsCubit> studentsCubit_;
  std::shared_ptr<GroupsCubit> groupsCubit_;
  Services services_;
  std::vector<QuickActionCard*> tiles_;
  QHBoxLayout* row_ = nullptr;
};

}  // namespace quorvi
