#pragma once

#include "core/error/result.h"
#include "features/private_students/presentation/pages/private_student_workspace.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadWorker;
class GroupsCubit;
class PrivateStudentLoader;
class SessionsBloc;
class StudentScheduleSetupCubit;
class StudentsCubit;

/// The page of one private student ("/students/<id>/private"). It borrows
/// the account's students and groups state holders (never closing them)
/// and asks them to reload each time it is opened or shown again; it makes
/// its own lessons and schedule set-up state holders and closes them when
/// it goes. Given a read worker and a one-student read, it reads its
/// student by id there instead of reloading the whole roster.
class PrivateStudentDetailsScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<GroupsCubit> groups;
    std::function<std::unique_ptr<SessionsBloc>()> makeSessions;
    std::function<std::unique_ptr<StudentScheduleSetupCubit>()> makeScheduleSetup;
    /// Where the student is read by id, and the read (made on this thread
    /// for each read); either missing: the student is found in the roster.
    std::shared_ptr<DatabaseReadWorker> readWorker;
    std::function<std::function<Result<std::optional<Student>>(DatabaseConnection&)>(const QString& studentId)>
        studentRead;
    /// The workspace's collaborators; the page fills in its reloads and
    /// its schedule set-up.
    PrivateStudentWorkspace::Dependencies workspace;
  };

  PrivateStudentDetailsScreen(QString studentId, Dependencies deps, QWidget* parent = nullptr);
  ~PrivateStudentDetailsScreen() override;

  [[nodiscard]] const QString& studentId() const { return studentId_; }
  [[nodiscard]] PrivateStudentLoader* loader() const { return loader_; }
  [[nodiscard]] SessionsBloc* sessions() const { return sessions_.get(); }
  [[nodiscard]] StudentScheduleSetupCubit* scheduleSetup() const { return setup_.get(); }

  /// Loads the lessons again over the window of this month.
  void reloadLessons();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  [[nodiscard]] bool readsOneStudent() const;
  void reloadShared();

  QString studentId_;
  Dependencies deps_;
  std::unique_ptr<SessionsBloc> sessions_;
  std::unique_ptr<StudentScheduleSetupCubit> setup_;
  PrivateStudentLoader* loader_ = nullptr;
  bool shownOnce_ = false;
  bool hiddenSinceShown_ = false;
};

}  // namespace quorvi
