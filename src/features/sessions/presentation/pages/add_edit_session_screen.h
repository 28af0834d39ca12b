#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_form.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace quorvi {

class SessionsBloc;
class StyledText;

/// The page of "/sessions/add": the top bar (title, back, help) over the
/// stepper form. It owns a `SessionsBloc` of its own and closes it with
/// itself; the shared groups and students state holders are only asked to
/// load.
class AddEditSessionScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::unique_ptr<SessionsBloc> bloc;
    Cubit<GroupsState>* groups = nullptr;
    Cubit<StudentsState>* students = nullptr;
    std::function<void()> loadGroups;
    std::function<void()> loadStudents;
    SessionsRepository* sessions = nullptr;
    SessionDao* sessionDao = nullptr;
    std::function<void(bool saved)> close;
    std::function<void(const Session&)> openForEdit;
    std::function<void(const QString&)> showSuccess;
    SessionDatePicker pickDate;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    std::function<QString()> newSessionId;
  };

  AddEditSessionScreen(AddEditSessionInputs inputs, Dependencies deps, QWidget* parent = nullptr);
  ~AddEditSessionScreen() override;

  [[nodiscard]] AddEditSessionForm* form() const { return form_; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QWidget* backButton() const { return back_; }
  [[nodiscard]] SessionsBloc* bloc() const { return bloc_.get(); }

private:
  std::unique_ptr<SessionsBloc> bloc_;
  AddEditSessionForm* form_ = nullptr;
  StyledText* title_ = nullptr;
  QWidget* back_ = nullptr;
};

}  // namespace quorvi
