#pragma once

#include "core/bloc/cubit.h"
#include "features/billing/domain/lesson_billing_impact.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/bloc/group_attendance_editor_state.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_follow_up.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>

class QLabel;

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class AppButton;
class AppErrorState;
class AppIconButton;
class GroupAttendanceContent;
class GroupAttendanceEditorCubit;
class StyledText;

/// The bottom bar of the attendance page: "Cancel editing" while a saved
/// record is edited, and the primary Save / Edit / Save changes button.
class GroupAttendanceActionBar final : public QWidget {
  Q_OBJECT
public:
  GroupAttendanceActionBar(std::function<void()> onPrimary, std::function<void()> onCancel,
                           QWidget* parent = nullptr);
  /// `holdPresses`: a wait of the page (the billing question) is running.
  void setInputs(const GroupAttendanceEditorState& state, bool canWrite, bool holdPresses);
  [[nodiscard]] AppButton* primaryButton() const { return primary_; }
  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::function<void()> onPrimary_;
  std::function<void()> onCancel_;
  AppButton* cancel_ = nullptr;
  AppButton* primary_ = nullptr;
};

/// The attendance editor page of one lesson, of a group or of a private
/// student: it owns a fresh editor state holder, loads the lesson at once,
/// shows the content, saves after the billing-impact question and asks
/// before leaving with unsaved changes.
class GroupAttendanceScreen final : public QWidget {
  Q_OBJECT
public:
  using Push = std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)>)>;

  struct Dependencies {
    /// The page's own state holder; closed with the page.
    std::unique_ptr<GroupAttendanceEditorCubit> editor;
    GroupAttendanceFollowUpServices followUp;
    /// Opens a page on top (the scanner, a student's page).
    Push push;
    /// Closes the page.
    std::function<void()> close;
    std::function<QDateTime()> now;
    /// Empty: the billing preview of the account.
    LessonChangePreview billingPreview;

    /// The editor from the account scope's factory, the follow-up services
    /// registered there, and the clock.
    [[nodiscard]] static Dependencies fromContainer(Push push, std::function<void()> close);
  };

  GroupAttendanceScreen(std::optional<StudentGroup> group, std::optional<QString> sessionId, std::optional<QString> title,
                        std::optional<QString> studentId, Dependencies deps, QWidget* parent = nullptr);
  ~GroupAttendanceScreen() override;

  [[nodiscard]] GroupAttendanceEditorCubit& editor() const { return *editor_; }
  /// Whether the lesson may be written now (evaluated at each redraw).
  [[nodiscard]] bool canWrite() const;
  [[nodiscard]] const QString& headerTitle() const { return title_; }
  /// Null until the lesson is loaded.
  [[nodiscard]] GroupAttendanceContent* content() const { return content_; }
  [[nodiscard]] GroupAttendanceActionBar* actionBar() const { return actionBar_; }
  [[nodiscard]] QWidget* loadingView() const { return loading_; }
  /// Null unless the load failed.
  [[nodiscard]] AppErrorState* loadFailure() const { return failure_; }

  /// Back: closes at once or after the unsaved-changes question.
  void requestBack();
  /// Whether leaving is allowed; asks when the draft has unsaved changes.
  [[nodiscard]] QFuture<bool> confirmExit();
  /// The primary button's save: the billing question with the changed
  /// students, then the save.
  void confirmThenSave();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void reactTo(const GroupAttendanceEditorState& previous, const GroupAttendanceEditorState& state);
  void redraw();
  void reload();
  void primaryPressed();

  std::optional<StudentGroup> group_;
  std::optional<QString> sessionId_;
  std::optional<QString> studentId_;
  QString title_;
  Dependencies deps_;
  GroupAttendanceEditorCubit* editor_ = nullptr;
  std::unique_ptr<GroupAttendanceFollowUp> followUp_;
  Subscription subscription_;
  GroupAttendanceEditorState last_;
  bool confirming_ = false;
  bool leaving_ = false;

  QLabel* barTitle_ = nullptr;
  AppIconButton* back_ = nullptr;
  QWidget* bodyHost_ = nullptr;
  QWidget* loading_ = nullptr;
  AppErrorState* failure_ = nullptr;
  GroupAttendanceContent* content_ = nullptr;
  GroupAttendanceActionBar* actionBar_ = nullptr;
};

}  // namespace quorvi
