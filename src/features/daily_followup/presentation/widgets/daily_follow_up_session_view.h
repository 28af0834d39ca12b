#pragma once

#include "core/error/result.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/groups/domain/student_group.h"

#include <QWidget>

#include <any>
#include <array>
#include <functional>
#include <memory>

class QStackedWidget;

namespace quorvi {

class AppButton;
class AppSearchField;
class DailyFollowUpCubit;
class DailyFollowUpEmptyOrErrorState;
class DailyFollowUpStudentList;
class DailyParentReportLauncher;
struct DailyFollowUpState;

/// Puts a page on top and is told when it closes.
using DailyFollowUpPush = std::function<void(const QString& location, std::any extra,
                                             std::function<void(const std::any&)> onClosed)>;

/// What the edit action of a row needs.
struct DailyFollowUpEditorNavigation {
  std::function<Result<StudentGroup>(const QString& groupId)> getGroupById;
  DailyFollowUpPush push;
};

/// A row's edit action: a private lesson opens the student's page, a group
/// lesson the group attendance editor on that lesson and student (a failed
/// group read, or a view gone meanwhile, ends it silently). When the page
/// closes and `context` is still there, the lesson is loaded again.
void openDailyFollowUpEditor(QWidget* context, const std::shared_ptr<DailyFollowUpCubit>& cubit,
                             const DailyStudentReportData& student, const QString& sessionId,
                             const DailyFollowUpEditorNavigation& navigation);

/// The lesson's summary: recorded students over all students, a bar and one
/// count per attendance value present.
class DailyFollowUpSessionSummaryCard final : public QWidget {
  Q_OBJECT
public:
  explicit DailyFollowUpSessionSummaryCard(QWidget* parent = nullptr);

  void setStudents(const std::vector<DailyStudentReportData>& students);
  [[nodiscard]] int recorded() const { return recorded_; }
  [[nodiscard]] int total() const { return total_; }
  [[nodiscard]] bool allRecorded() const { return total_ > 0 && recorded_ == total_; }
  /// Shown texts: the large figure, " / total" and one "label count" per chip, localised.
  [[nodiscard]] QString recordedText() const;
  [[nodiscard]] QString totalText() const;
  [[nodiscard]] QStringList chipTexts() const;
  [[nodiscard]] QColor figureColor() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  int recorded_ = 0;
  int total_ = 0;
  std::array<int, 5> counts_{};
};

/// The body of a lesson's follow-up: the summary, the search (7 students or
/// more), one row per student and, for a group lesson, the group send bar.
/// It reads the state holder its page or panel gives it.
class DailyFollowUpSessionView final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// Null when no launcher is registered.
    std::function<DailyParentReportLauncher*()> launcher;
    DailyFollowUpEditorNavigation navigation;

    [[nodiscard]] static Dependencies fromContainer(DailyFollowUpPush push);
  };

  DailyFollowUpSessionView(QString sessionId, std::shared_ptr<DailyFollowUpCubit> cubit, Dependencies dependencies,
                           QWidget* parent = nullptr);
  ~DailyFollowUpSessionView() override;

  [[nodiscard]] const QString& sessionId() const { return sessionId_; }
  /// "loading", "error", "empty" or "list".
  [[nodiscard]] QString shownPart() const;
  [[nodiscard]] DailyFollowUpSessionSummaryCard* summaryCard() const { return summary_; }
  /// Hidden for 6 students or fewer.
  [[nodiscard]] AppSearchField* searchField() const { return search_; }
  [[nodiscard]] DailyFollowUpStudentList* studentList() const { return list_; }
  /// Hidden without a group report.
  [[nodiscard]] AppButton* groupSendBar() const { return groupSend_; }
  /// Null unless the empty or error part is shown.
  [[nodiscard]] DailyFollowUpEmptyOrErrorState* emptyOrError() const { return placeholder_; }

  /// "No parent WhatsApp number on file" in the language of `english`.
  [[nodiscard]] static QString noPhoneText(bool english);

protected:
  void changeEvent(QEvent* event) override;

private:
  void showState(const DailyFollowUpState& state);
  void sendStudent(const DailyStudentReportData& student);
  void sendGroup();
  void showNoPhone(const DailyStudentReportData& student);
  void retranslate();

  QString sessionId_;
  std::shared_ptr<DailyFollowUpCubit> cubit_;
  Dependencies deps_;
  QStackedWidget* pages_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* placeholderHost_ = nullptr;
  DailyFollowUpEmptyOrErrorState* placeholder_ = nullptr;
  QWidget* content_ = nullptr;
  DailyFollowUpSessionSummaryCard* summary_ = nullptr;
  AppSearchField* search_ = nullptr;
  DailyFollowUpStudentList* list_ = nullptr;
  AppButton* groupSend_ = nullptr;
  // What the placeholder shows, so a state change rebuilds it only when needed.
  int placeholderKind_ = 0;
};

}  // namespace quorvi
