#pragma once

#include "core/error/result.h"
#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_view.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;

namespace quorvi {

class AppBottomSheet;
class DailyFollowUpCubit;

/// A group's daily follow-up inside its parent reports page: the group's
/// lessons of the last 30 days, the newest chosen, and the chosen lesson's
/// follow-up as on its own page. Each chosen lesson gets a body with a state
/// holder of its own, dropped when another lesson is chosen.
class DailyFollowUpGroupSessionPanel final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The group's lessons of the last 30 days, newest first.
    std::function<Result<std::vector<DailyFollowUpSessionSummary>>(const QString& groupId)> loadSessions;
    std::function<std::unique_ptr<DailyFollowUpCubit>()> makeCubit;
    DailyFollowUpSessionView::Dependencies session;
    [[nodiscard]] static Dependencies fromContainer(DailyFollowUpPush push);
  };

  DailyFollowUpGroupSessionPanel(QString groupId, Dependencies dependencies, QWidget* parent = nullptr);
  ~DailyFollowUpGroupSessionPanel() override;

  /// "loading", "failure", "empty" or "session".
  [[nodiscard]] QString shownPart() const;
  [[nodiscard]] const std::vector<DailyFollowUpSessionSummary>& sessions() const { return sessions_; }
  [[nodiscard]] std::optional<QString> selectedSessionId() const { return selected_; }
  /// The chosen lesson's label ("Today 5:00 PM").
  [[nodiscard]] QString selectorLabel() const;
  /// Whether the selector opens the lesson sheet (more than one lesson).
  [[nodiscard]] bool selectorOpensSheet() const { return sessions_.size() > 1; }
  [[nodiscard]] QWidget* selector() const { return selector_; }
  [[nodiscard]] DailyFollowUpSessionView* sessionView() const { return view_; }
  [[nodiscard]] AppBottomSheet* sessionSheet() const { return sheet_; }
  [[nodiscard]] QWidget* retryButton() const { return retry_; }

  /// Opens the lesson sheet (only with more than one lesson).
  void pickSession();
  /// Chooses a lesson, as a row of the sheet does.
  void selectSession(const DailyFollowUpSessionSummary& session);
  /// Reads the lessons again (the failure's Retry).
  void reload();

  [[nodiscard]] static QString sessionLabel(const DailyFollowUpSessionSummary& session, const QString& languageCode,
                                            const QDate& today = QDate::currentDate());

private:
  void loadSessions();
  void showSelected();

  QString groupId_;
  Dependencies deps_;
  bool loading_ = true;
  bool failed_ = false;
  std::vector<DailyFollowUpSessionSummary> sessions_;
  std::optional<QString> selected_;
  QStackedWidget* pages_ = nullptr;
  QWidget* loadingPane_ = nullptr;
  QWidget* failurePane_ = nullptr;
  QWidget* retry_ = nullptr;
  QWidget* emptyPane_ = nullptr;
  QWidget* sessionPane_ = nullptr;
  QWidget* selector_ = nullptr;
  QWidget* bodyHost_ = nullptr;
  DailyFollowUpSessionView* view_ = nullptr;
  std::shared_ptr<DailyFollowUpCubit> cubit_;
  AppBottomSheet* sheet_ = nullptr;
};

}  // namespace quorvi
