#pragma once

#include "features/groups/presentation/bloc/groups_state.h"
#include "core/error/result.h"
#include "features/private_students/presentation/pages/private_student_workspace.h"
#include "features/sessions/presentation/bloc/sessions_state.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;
class GroupsCubit;
class SessionsBloc;
class StudentsCubit;

/// Waits for the student, the groups and the lessons, then shows the
/// private student's workspace: the loading page, an error page (a failed
/// students or lessons read, an unknown student, one who is not private),
/// or the workspace, which stays while the data changes. Passing through a
/// loading or error page starts the workspace again on its first tab.
///
/// Given a read worker and a one-student read, the student is read by id
/// there (again whenever the students state holder changes, or on
/// reloadStudent()), not looked up in the account's roster.
class PrivateStudentLoader final : public QWidget {
  Q_OBJECT
public:
  enum class Shows { loading, error, workspace };

  struct Holders {
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<GroupsCubit> groups;
    /// The page's own; outlives the loader.
    SessionsBloc* sessions = nullptr;
    /// Where the student is read, and the read itself (made on this thread
    /// for each read, run on the worker's).
    std::shared_ptr<DatabaseReadWorker> readWorker;
    std::function<std::function<Result<std::optional<Student>>(DatabaseConnection&)>()> studentRead;
  };

  /// `makeWorkspace` builds the workspace for the first data, inside
  /// `parent` (the loader) from the start, so its many widgets are not
  /// restyled by a move.
  using MakeWorkspace =
      std::function<PrivateStudentWorkspace*(const PrivateStudentWorkspaceData& data, QWidget* parent)>;

  PrivateStudentLoader(QString studentId, Holders holders, MakeWorkspace makeWorkspace, std::function<void()> back,
                       QWidget* parent = nullptr);
  ~PrivateStudentLoader() override;

  /// True when the student is read by id rather than found in the roster.
  [[nodiscard]] bool readsTheStudent() const { return studentChannel_ != nullptr; }
  /// Reads the student again (by id); the page shows what it has meanwhile.
  /// Nothing without the one-student read.
  void reloadStudent();
  /// True while a read of the student is in flight (tests wait on it).
  [[nodiscard]] bool isReadingStudent() const { return readingStudent_; }

  [[nodiscard]] Shows shows() const { return shows_; }
  /// The error page's message; empty unless it shows.
  [[nodiscard]] const QString& errorMessage() const { return errorMessage_; }
  /// Null unless it shows.
  [[nodiscard]] PrivateStudentWorkspace* workspace() const { return workspace_; }

  /// The workspace's data from the three states; none when the student is
  /// not there to show. The student's groups keep the loaded list's order.
  [[nodiscard]] static PrivateStudentWorkspaceData collect(const Student& student, const GroupsState& groups,
                                                           const SessionsState& sessions);

  static inline const QString kNotFoundEnglish = QStringLiteral("Student not found");
  static inline const QString kNotFoundArabic = QStringLiteral("الطالب غير موجود");

private:
  void refresh();
  void showLoading();
  void showError(const QString& message);
  void showOnly(Shows shows, QWidget* content);
  [[nodiscard]] QWidget* withBack(QWidget* content);

  QString studentId_;
  Holders holders_;
  std::unique_ptr<DatabaseReadChannel> studentChannel_;
  // The last landed read of the student; none before the first lands.
  std::optional<Result<std::optional<Student>>> readStudent_;
  bool readingStudent_ = false;
  MakeWorkspace makeWorkspace_;
  std::function<void()> back_;
  Shows shows_ = Shows::loading;
  bool shownOnce_ = false;
  QVBoxLayout* column_ = nullptr;
  QPointer<PrivateStudentWorkspace> workspace_;
  QString errorMessage_;
};

}  // namespace quorvi
