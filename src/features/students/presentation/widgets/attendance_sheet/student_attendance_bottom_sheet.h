#pragma once

// Offered for reuse by other features.

#include "core/error/result.h"
#include "core/utils/session_time_window.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;

namespace quorvi {

class AppBottomSheet;
class SessionTransitionBuilder;

/// What the attendance sheet calls. `fromContainer()` takes the account
/// scope's use case, the dues confirmation and the wall clock.
struct StudentAttendanceSheetServices {
  /// The write (the update-session-status use case).
  std::function<Result<Unit>(const UpdateStatusParams& params)> updateStatus;
  /// Whether the new status may go ahead given its effect on dues.
  std::function<QFuture<bool>(QWidget* context, const QString& newStatus, const QString& sessionId)> confirm;
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

  [[nodiscard]] static StudentAttendanceSheetServices fromContainer();
};

/// Opens the attendance sheet of one private lesson.
class StudentAttendanceBottomSheet final {
public:
  StudentAttendanceBottomSheet() = delete;

  /// Told once when the sheet closes: true after a successful save, nothing
  /// when it was dismissed.
  using OnClosed = std::function<void(std::optional<bool> saved)>;

  static AppBottomSheet* show(QWidget* context, const Session& session, const Student& student,
                              OnClosed onClosed = {});
  static AppBottomSheet* show(QWidget* context, const Session& session, const Student& student, OnClosed onClosed,
                              StudentAttendanceSheetServices services);
};

/// The sheet's body: the student's details, the attendance, homework,
/// rating and notes of the lesson, and the save. Read-only until the lesson
/// starts; it unlocks by itself at the start.
class StudentAttendanceBottomSheetView final : public QWidget {
  Q_OBJECT
public:
  StudentAttendanceBottomSheetView(Session session, Student student, StudentAttendanceSheetServices services,
                                   QWidget* parent = nullptr);
  ~StudentAttendanceBottomSheetView() override;

  [[nodiscard]] const QString& selectedStatus() const { return status_; }
  [[nodiscard]] std::optional<int> rating() const { return rating_; }
  [[nodiscard]] std::optional<bool> homeworkDone() const { return homeworkDone_; }
  [[nodiscard]] QString notesText() const;
  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] const SessionTimeWindow& timeWindow() const { return window_; }
  /// Whether the lesson had started at the last redraw.
  [[nodiscard]] bool isStarted() const { return started_; }
  [[nodiscard]] SessionTransitionBuilder* transitions() const { return transitions_; }

  /// The rows of the information box as shown: (label, value).
  [[nodiscard]] std::vector<std::pair<QString, QString>> infoRows() const;

  void setStatus(const QString& status);
  void setHomeworkDone(std::optional<bool> done);
  void setRating(int stars);
  void setNotes(const QString& text);
  /// The Save button.
  void submitAttendance();

  [[nodiscard]] QAbstractButton* saveButton() const;
  [[nodiscard]] QPlainTextEdit* notesField() const;

  /// The status the sheet starts with for a lesson's stored status.
  [[nodiscard]] static QString initialStatus(const QString& stored);
  /// The homework choice for a lesson's stored homework.
  [[nodiscard]] static std::optional<bool> initialHomework(const std::optional<QString>& stored);

Q_SIGNALS:
  /// A save succeeded; the enclosing sheet closes with true.
  void saved();

private:
  QWidget* buildContent(const QDateTime& now);
  void refreshControls();

  Session session_;
  Student student_;
  StudentAttendanceSheetServices services_;
  SessionTimeWindow window_;
  QString status_;
  std::optional<int> rating_;
  std::optional<bool> homeworkDone_;
  QString notesText_;
  bool saving_ = false;
  bool started_ = false;
  SessionTransitionBuilder* transitions_ = nullptr;
  QPointer<QAbstractButton> save_;
  QPointer<QPlainTextEdit> notes_;
};

}  // namespace quorvi
