#pragma once

#include "core/bloc/cubit.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_date_time_step.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class AppLocalizations;
class SessionDao;
class SessionStepper;
class SessionsBloc;
class SessionsRepository;

/// What "/sessions/add" was opened with; at most one of the first three
/// applies (a map may carry both the date and the make-up origin).
struct AddEditSessionInputs {
  /// Edit mode.
  std::optional<Session> session;
  /// A lesson for this one student.
  std::optional<Student> student;
  std::optional<QDateTime> initialDate;
  /// A make-up of this lesson.
  std::optional<QString> makeupForSessionId;
};

/// The stepper that adds one regular, emergency or make-up lesson, or edits
/// the time, length, price, homework and notes of one. It holds every value;
/// each step only shows them and reports choices. The lesson it builds goes
/// to the screen's `SessionsBloc`, which checks conflicts and writes it.
class AddEditSessionForm final : public QWidget {
  Q_OBJECT
public:
  enum class Step { type, target, makeupOrigin, dateTime, details };

  struct Dependencies {
    /// The screen's own state holder (not owned here).
    SessionsBloc* bloc = nullptr;
    Cubit<GroupsState>* groups = nullptr;
    Cubit<StudentsState>* students = nullptr;
    SessionsRepository* sessions = nullptr;
    SessionDao* sessionDao = nullptr;
    /// Leaves the screen (true after a save).
    std::function<void(bool saved)> close;
    /// Leaves the screen and opens it again to edit `session`.
    std::function<void(const Session& session)> openForEdit;
    /// The success message, where it outlives the screen.
    std::function<void(const QString&)> showSuccess;
    SessionDatePicker pickDate;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// The id a new lesson is written under; asked once per form.
    std::function<QString()> newSessionId;
  };

  AddEditSessionForm(AddEditSessionInputs inputs, Dependencies deps, QWidget* parent = nullptr);
  ~AddEditSessionForm() override;

  [[nodiscard]] QList<Step> visibleSteps() const;
  [[nodiscard]] Step currentStep() const;
  [[nodiscard]] bool showsTypeAndTargetSteps() const;
  /// The current step's widget.
  [[nodiscard]] QWidget* stepView() const { return stepView_; }
  [[nodiscard]] SessionStepper* stepper() const { return stepper_; }
  [[nodiscard]] QLineEdit* priceField() const { return price_; }
  [[nodiscard]] QPlainTextEdit* notesField() const { return notes_; }
  [[nodiscard]] QPlainTextEdit* homeworkField() const { return homework_; }
  [[nodiscard]] int durationMinutes() const { return durationMinutes_; }
  [[nodiscard]] const std::optional<SessionData>& makeupOrigin() const { return makeupOrigin_; }

  /// The back button: one step back in the full stepper, else out.
  void goBack();
  /// Applies a price chip's delta.
  void adjustPrice(int delta);
  /// The save button.
  void saveSession();

  [[nodiscard]] static QString stepLabel(const AppLocalizations& texts, Step step);

private:
  void rebuild();
  void detachControllers();
  QWidget* buildStepView(Step step);
  [[nodiscard]] std::optional<QString> stepSelection(Step step) const;
  [[nodiscard]] int indexOf(Step step) const;
  void moveTo(Step step);
  void loadSessionsForDate();
  void loadEligibleOriginals();
  void loadOriginForShortcut(const QString& id, bool resetPrice);
  [[nodiscard]] QString resolveTargetName(const std::optional<QString>& studentId,
                                          const std::optional<QString>& groupId) const;
  [[nodiscard]] std::optional<QString> targetName() const;
  void onBlocState();
  void showDuplicateMakeupDialog(const SessionData& existing);
  void send(const Session& session, bool skipConflictCheck, bool isUpdate);
  [[nodiscard]] bool isBusy() const;

  AddEditSessionInputs inputs_;
  Dependencies deps_;
  QString newSessionId_;

  int currentStep_ = 0;
  bool isGroupSession_ = true;
  QString sessionType_ = SessionType::regular;
  std::optional<Student> selectedStudent_;
  std::optional<StudentGroup> selectedGroup_;
  std::optional<SessionData> makeupOrigin_;
  std::vector<SessionData> eligibleOriginals_;
  bool isLoadingOriginals_ = false;
  QDateTime selectedDate_;
  std::optional<QTime> selectedTime_;
  int durationMinutes_ = 60;
  QString searchQuery_;
  std::vector<Session> daySessions_;
  bool isLoadingDaySessions_ = true;

  QLineEdit* price_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QPlainTextEdit* homework_ = nullptr;
  SessionStepper* stepper_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* stepColumn_ = nullptr;
  QPointer<QWidget> stepView_;
};

}  // namespace quorvi
