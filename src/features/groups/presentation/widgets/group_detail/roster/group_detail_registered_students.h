#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/group_detail/group_parent_portal_actions.h"
#include "features/students/domain/student.h"

#include <QFuture>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace quorvi {

class AppSearchField;
class GroupsCubit;
class GroupRegisteredStudentsHeader;
class GroupRegisteredStudentsListView;
class StudentsCubit;

/// The per-member menu's choices, in the order shown.
enum class GroupStudentAction { transfer, remove };

/// The Students page of the group page: the roster card, then the group's
/// current members with a search by name, phone, parent phone or code.
/// Both state holders are borrowed from the scope and never closed here.
class GroupDetailRegisteredStudents final : public QWidget {
  Q_OBJECT
public:
  /// Opens a member dialog over `context`; true when it changed something.
  using MemberDialog = std::function<QFuture<bool>(QWidget* context, const Student&, const StudentGroup&)>;

  struct Options {
    /// Only for a group with a WhatsApp group link: shows "Parent Reports".
    std::function<void()> onParentReports;
    /// A member's tap (the page pushes "/students/<id>").
    std::function<void(const Student&)> onOpenStudent;
    /// A member dialog changed something: the page reloads silently.
    std::function<void()> onChanged;
    /// The transfer and remove dialogs; the real ones by default.
    MemberDialog openTransfer;
    MemberDialog openRemove;
    /// Uploads one student's portal data; the account's sync service, taken
    /// at each use, by default.
    std::function<QFuture<void>(const QString& studentId)> syncPortalData;
    /// The group's bulk link creation; the account's service by default.
    GroupParentPortalServices portal;
  };

  GroupDetailRegisteredStudents(StudentGroup group, std::shared_ptr<StudentsCubit> students,
                                std::shared_ptr<GroupsCubit> groups, Options options, QWidget* parent = nullptr);
  ~GroupDetailRegisteredStudents() override;

  /// Follows the group the page shows (a reload may change its name).
  void setGroup(const StudentGroup& group);
  [[nodiscard]] const StudentGroup& group() const { return group_; }

  /// Lower case, the alef forms as bare alef, ta marbuta as ha, alef maqsura
  /// as ya, trimmed.
  [[nodiscard]] static QString normalize(const QString& text);
  /// True for an empty query, or when the name, phone, parent phone or code
  /// contains it once both are normalised. `query` is already normalised.
  [[nodiscard]] static bool matches(const Student& student, const QString& query);
  /// The loaded students that are current members of `groupId`, in the
  /// holder's order.
  [[nodiscard]] static std::vector<Student> membersOf(const std::vector<Student>& students, const QString& groupId);

  /// Stores the normalised query and refilters, as the field does.
  void setSearchText(const QString& text);
  /// Runs the menu choice for a member.
  void onStudentAction(GroupStudentAction action, const Student& student);
  /// Uploads the portal data of every id at once, then says how many were
  /// updated; does nothing for no ids or while an update runs.
  QFuture<void> syncAllLinks(const QStringList& studentIds);
  [[nodiscard]] bool isSyncingLinks() const { return syncingLinks_; }

  /// Pops up a member's menu at `globalPos`; it deletes itself when closed.
  QMenu* openMemberMenu(const Student& student, QPoint globalPos);

  [[nodiscard]] GroupRegisteredStudentsHeader* header() const { return header_; }
  [[nodiscard]] GroupRegisteredStudentsListView* listView() const { return list_; }
  /// Hidden unless members are listed.
  [[nodiscard]] QLineEdit* searchField() const { return search_; }
  /// The body shown: "loading", "nothing", "empty", "noMatch" or "list".
  [[nodiscard]] QString bodyName() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void render();
  void refilter();
  void retranslate();

  StudentGroup group_;
  std::shared_ptr<StudentsCubit> students_;
  std::shared_ptr<GroupsCubit> groups_;
  Options options_;
  Subscription subscription_;
  std::vector<Student> members_;
  QString query_;
  bool syncingLinks_ = false;

  GroupRegisteredStudentsHeader* header_ = nullptr;
  QLineEdit* search_ = nullptr;
  AppSearchField* searchBox_ = nullptr;
  QStackedWidget* body_ = nullptr;
  GroupRegisteredStudentsListView* list_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* nothing_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* noMatch_ = nullptr;
  QWidget* listPage_ = nullptr;
};

}  // namespace quorvi
