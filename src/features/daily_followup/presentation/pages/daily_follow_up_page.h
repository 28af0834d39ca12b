#pragma once

#include "features/daily_followup/presentation/widgets/daily_follow_up_session_view.h"

#include <QDate>
#include <QLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace quorvi {

class DailyFollowUpCubit;
class StyledText;

/// The bar of a routed follow-up page: the way back, the title and, under
/// it, an optional second line (hidden while empty). Added to `column`.
struct DailyFollowUpAppBar {
  StyledText* title = nullptr;
  StyledText* subtitle = nullptr;
};
[[nodiscard]] DailyFollowUpAppBar addDailyFollowUpAppBar(QWidget* page, QLayout* column, std::function<void()> onBack);

/// The routed follow-up page of one lesson: loads its state holder at once
/// and shows the lesson's title over the session view.
class DailyFollowUpPage final : public QWidget {
  Q_OBJECT
public:
  DailyFollowUpPage(QString sessionId, std::shared_ptr<DailyFollowUpCubit> cubit,
                    DailyFollowUpSessionView::Dependencies dependencies, std::function<void()> onBack,
                    QWidget* parent = nullptr);
  ~DailyFollowUpPage() override;

  /// The title line: the group's name for a group lesson, else the first
  /// student's, else "Session Follow-up".
  [[nodiscard]] static QString titleFor(const DailyFollowUpState& state, bool english);
  /// "Today • 5:00 PM" and the like; empty without a lesson time.
  [[nodiscard]] static QString subtitleFor(const DailyFollowUpState& state, const QString& languageCode,
                                           const QDate& today = QDate::currentDate());

  [[nodiscard]] DailyFollowUpSessionView* view() const { return view_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] StyledText* subtitleText() const { return subtitle_; }

private:
  void showTitle(const DailyFollowUpState& state);

  std::shared_ptr<DailyFollowUpCubit> cubit_;
  DailyFollowUpSessionView* view_ = nullptr;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
};

}  // namespace quorvi
