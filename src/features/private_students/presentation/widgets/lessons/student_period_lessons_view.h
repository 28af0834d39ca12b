#pragma once

// Offered for reuse by other features.

#include "features/private_students/domain/month_lessons_ahead.h"
#include "features/private_students/presentation/lesson_actions.h"
#include "features/private_students/presentation/widgets/lesson_payment_states.h"
#include "features/private_students/presentation/widgets/lessons/private_month_lessons.h"
#include "features/private_students/presentation/widgets/lessons/student_lesson_history_screen.h"
#include "features/students/domain/student.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class AppButton;
class FinanceRevisionService;
class LessonDayList;
class LessonPeriodSummary;
class PeriodMonthNavigator;
class StyledText;

/// A student's lessons one calendar month at a time: the month navigator,
/// the month's summary and its lessons by day, then "All history" and an
/// optional footer. The host's list serves the months it was loaded for;
/// other months are read on demand and kept until the host hands over a
/// new list. Tapping a lesson opens its follow-up sheet.
class StudentPeriodLessonsView final : public QWidget {
public:
  using WidgetFactory = std::function<QWidget*(QWidget* parent)>;

  struct Options {
    /// Months outside the window also read the student's group lessons.
    bool includeGroupLessons = false;
    QHash<QString, QString> groupNames;
    /// Opens the lesson's attendance and follow-up editor (from the sheet).
    LessonEditAction onEditLesson;
    /// Shown under the empty-month message.
    WidgetFactory emptyAction;
    /// Shown at the very bottom.
    WidgetFactory footer;
    /// The bounds the host's list was loaded for (`SessionsLoaded.from/to`).
    std::optional<LessonWindow> lessonsWindow;
  };

  struct Dependencies {
    /// The follow-up sheet of one lesson.
    LessonDetailsAction showLessonDetails;
    /// The on-demand read of a month (over `GetStudentSessions`).
    StudentLessonsRead readLessons;
    /// The group lessons still ahead that the lesson list leaves out; with
    /// group lessons included, the month's summary counts them as upcoming.
    MonthLessonsAhead::Read groupLessonsAhead;
    LessonPaymentStates::Reader paymentReader;
    FinanceRevisionService* financeChanges = nullptr;
    std::function<QDateTime()> now;
    /// Opens the lesson history; the default pushes StudentLessonHistoryScreen.
    std::function<void(QWidget* context, const Student& student, bool includeGroupLessons,
                       const QHash<QString, QString>& groupNames, StudentLessonHistoryScreen::OpenLesson onOpen)>
        openHistory;

    [[nodiscard]] static Dependencies fromContainer();
    /// The account's read of the group lessons still ahead; none without
    /// the account's lessons.
    [[nodiscard]] static MonthLessonsAhead::Read groupLessonsAheadFromContainer();
    /// Without a sheet: a tap goes straight to the lesson's editor.
    [[nodiscard]] static LessonDetailsAction editorWithoutSheet();
    /// Without billing reads the lessons show no payment states.
    [[nodiscard]] static LessonPaymentStates::Reader noPaymentReads();
    /// `read` run on the event loop's next turn, as the container's reads run.
    [[nodiscard]] static StudentLessonsRead eventLoopRead(std::function<Result<std::vector<Session>>(
                                                              const GetStudentSessionsParams&)> read);
  };

  StudentPeriodLessonsView(const Student& student, QList<Session> lessons, Options options, Dependencies deps,
                           QWidget* parent = nullptr);

  /// A new host list, with the bounds it was loaded for.
  void setLessons(QList<Session> lessons, std::optional<LessonWindow> window = std::nullopt);
  void setStudent(const Student& student);
  /// New labels, empty action or footer; the month and its cache stay.
  void setOptions(Options options);

  [[nodiscard]] const Options& options() const { return options_; }
  [[nodiscard]] QDate month() const { return month_; }
  [[nodiscard]] PrivateMonthLessons* loader() const { return loader_; }
  [[nodiscard]] int reloadCounter() const { return reloadCounter_; }
  /// Null while the month failed to load.
  [[nodiscard]] PeriodMonthNavigator* navigator() const;
  [[nodiscard]] AppButton* historyButton() const;
  /// The message of an empty or failed month; empty otherwise.
  [[nodiscard]] QString messageText() const;
  /// The Retry of a failed month; null otherwise.
  [[nodiscard]] AppButton* retryButton() const;
  [[nodiscard]] bool isLoadingMonth() const { return loading_; }
  [[nodiscard]] LessonPeriodSummary* summary() const;
  [[nodiscard]] LessonDayList* dayList() const;
  [[nodiscard]] LessonPaymentStates* paymentStates() const;
  [[nodiscard]] QWidget* footerWidget() const { return footer_; }
  [[nodiscard]] QWidget* emptyActionWidget() const { return emptyAction_; }

  /// Shows the month of `date`.
  void select(QDate date);
  /// Opens the lesson's sheet and reloads the month when it reports a change.
  void open(const Session& lesson);
  /// The follow-up sheet of the lesson; `done` gets its answer.
  void showDetails(QWidget* context, const Session& lesson, std::function<void(bool)> done);

protected:
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] PrivateMonthLessons::Inputs loaderInputs() const;
  void makeLoader();
  void rebuildNavigator();
  void rebuildChrome();
  void showLoading();
  void showMessage(const QString& text, bool failure, std::function<void()> retry);
  /// The month's lessons the summary counts: `lessons` with, when group
  /// lessons are included, the month's group lessons still ahead.
  [[nodiscard]] QList<Session> countedLessons(const QList<Session>& lessons) const;
  /// `lessons` in the day list, `counted` in the summary.
  void showLessons(const QList<Session>& lessons, const QList<Session>& counted);
  void clearBody();

  Student student_;
  QList<Session> lessons_;
  std::optional<LessonWindow> window_;
  Options options_;
  Dependencies deps_;
  QDate month_;
  int reloadCounter_ = 0;
  PrivateMonthLessons* loader_ = nullptr;
  bool failed_ = false;
  bool loading_ = false;

  QVBoxLayout* column_ = nullptr;
  QVBoxLayout* navHost_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QVBoxLayout* footerHost_ = nullptr;
  QPointer<PeriodMonthNavigator> navigator_;
  QPointer<AppButton> history_;
  QPointer<AppButton> retry_;
  QPointer<StyledText> message_;
  QPointer<QWidget> emptyAction_;
  QPointer<QWidget> footer_;
  QPointer<QWidget> monthContent_;
  QPointer<LessonPeriodSummary> summary_;
  QPointer<LessonPaymentStates> paymentStates_;
  QPointer<LessonDayList> dayList_;
  // The lessons the day list draws; the payment states' builder reads them.
  std::shared_ptr<QList<Session>> shownLessons_ = std::make_shared<QList<Session>>();
};

}  // namespace quorvi
