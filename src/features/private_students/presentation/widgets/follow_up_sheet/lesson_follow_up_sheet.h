#pragma once

// Offered for reuse by other features.

#include "core/error/result.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/private_students/presentation/lesson_actions.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class AppBottomSheet;
class AppButton;
class DailyParentReportLauncher;

/// What the follow-up sheet shows of one student in one lesson.
struct LessonFollowUpData {
  DailyStudentReportData report;
  StudentSessionFollowUpProjection projection;
};

/// The follow-up of one lesson for one student: the lesson's header, what
/// was recorded (attendance, facts, exams, note) and the ways to edit it or
/// to send the day's report to the parent. It reads through the report
/// service and writes nothing itself.
class LessonFollowUpSheet final : public QWidget {
  Q_OBJECT
public:
  using LoadDone = std::function<void(Result<LessonFollowUpData>)>;
  using Loader = std::function<void(const QString& sessionId, const QString& studentId, LoadDone done)>;
  using LessonReloader = std::function<void(const Session& lesson, std::function<void(std::optional<Session>)> done)>;
  /// The sheet's edit callback: opens the editor of the lesson; `answer`
  /// gets true when something may have changed.
  using EditLesson = std::function<void(const Session& lesson, std::function<void(bool)> answer)>;

  struct Dependencies {
    Loader loader;
    LessonReloader lessonReloader;
    /// Null when no launcher is registered.
    std::function<DailyParentReportLauncher*()> launcher;
    /// Puts a route on top ("Fix number"); `closed` runs when it is left.
    std::function<void(const QString& location, std::function<void()> closed)> push;
    std::function<QDateTime()> now;

    /// The default loader and lesson reloader, the container's launcher
    /// and the application's router.
    [[nodiscard]] static Dependencies fromContainer();
  };

  LessonFollowUpSheet(Student student, Session lesson, std::optional<QString> groupName, EditLesson onEditLesson,
                      std::function<void()> onChanged, Dependencies dependencies, QWidget* parent = nullptr);
  ~LessonFollowUpSheet() override;

  /// Opens the sheet over `context`; `done` gets, once it is closed, true
  /// when an edit went through meanwhile (the caller reloads), else false.
  /// `onEditLesson` is called with the caller's own context.
  static void show(QWidget* context, const Student& student, const Session& lesson,
                   const std::optional<QString>& groupName, LessonEditAction onEditLesson,
                   std::function<void(bool)> done);
  /// show() with other services; returns the sheet's frame.
  static AppBottomSheet* showWith(Dependencies dependencies, QWidget* context, const Student& student,
                                  const Session& lesson, const std::optional<QString>& groupName,
                                  LessonEditAction onEditLesson, std::function<void(bool)> done);

  /// The report and the projection of the student in the lesson, read on
  /// the next turn of the event loop through the container's report service.
  static void defaultLoader(const QString& sessionId, const QString& studentId, LoadDone done);
  /// The read of defaultLoader over `reports`: fails when either part
  /// fails or the student is not part of the lesson.
  [[nodiscard]] static Result<LessonFollowUpData> loadFrom(DailyFollowUpReportService& reports,
                                                           const QString& sessionId, const QString& studentId);
  /// The lesson read again on its day (GetStudentSessions); none when it
  /// cannot be read or is gone.
  static void defaultLessonReloader(const Session& lesson, std::function<void(std::optional<Session>)> done);

  /// Whether `data` holds anything recorded for the lesson (monthly dues do not count).
  [[nodiscard]] static bool hasAnyRecord(const LessonFollowUpData& data);

  /// "loading", "failure", "body" or "empty".
  [[nodiscard]] QString shownPart() const { return part_; }
  [[nodiscard]] const Session& lesson() const { return lesson_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  /// Of the last load that succeeded (false after a failed one).
  [[nodiscard]] bool hasRecord() const { return lastLoaded_ && hasAnyRecord(*lastLoaded_); }
  [[nodiscard]] AppButton* mainButton() const { return main_; }
  /// Hidden without a record.
  [[nodiscard]] AppButton* sendButton() const { return send_; }
  /// The body part's widget (the follow-up, a message or the indicator).
  [[nodiscard]] QWidget* bodyPart() const { return bodyPart_; }
  [[nodiscard]] QWidget* header() const { return header_; }

  /// The edit flow: the editor, then on a yes the lesson and its data again.
  void edit();
  /// The send flow for the last loaded data.
  void sendToParent();
  /// Starts the load again (Retry).
  void reload();

protected:
  void changeEvent(QEvent* event) override;

private:
  void startLoad();
  void showLoaded();
  void setBody(QWidget* part, const QString& name);
  void rebuildHeader();
  void refreshActions();
  void setBusy(bool busy);
  /// Hides the sheet while a page covers the window; the returned call
  /// shows it again.
  [[nodiscard]] std::function<void()> stepAside();

  Student student_;
  Session lesson_;
  std::optional<QString> groupName_;
  EditLesson onEditLesson_;
  std::function<void()> onChanged_;
  Dependencies deps_;
  std::optional<LessonFollowUpData> lastLoaded_;
  std::optional<Failure> failure_;
  bool loading_ = false;
  bool busy_ = false;
  int loadToken_ = 0;
  QString part_;

  QVBoxLayout* headerHost_ = nullptr;
  QVBoxLayout* bodyHost_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* bodyPart_ = nullptr;
  QWidget* actions_ = nullptr;
  AppButton* main_ = nullptr;
  AppButton* send_ = nullptr;
};

}  // namespace quorvi
