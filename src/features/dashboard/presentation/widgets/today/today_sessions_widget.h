#pragma once

#include "core/bloc/cubit.h"
#include "core/widgets/session_transition_builder.h"
#include "features/sessions/presentation/widgets/session_card_widget.h"

#include <QWidget>

#include <any>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;

namespace quorvi {

class CircularSpinner;
class EmptyTodaySessions;
class GroupsCubit;
class KitIcon;
class ResponsiveSessionList;
class SessionsBloc;
class StudentsCubit;
class TodaySessionsCubit;
class TodaySessionsSkeleton;
struct TodaySessionsState;

/// The dashboard's "Today's Sessions" section: a header with the title, a
/// refresh indicator or warning and "View All", above the placeholder, the
/// empty message, a retry button or the lesson cards. The cards follow the
/// clock; a status picked on one goes to the dashboard's SessionsBloc and
/// the list changes only through the watched day.
class TodaySessionsWidget final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The account's shared holder; the section never closes it.
    std::shared_ptr<TodaySessionsCubit> today;
    /// Names on the cards; may be null.
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<GroupsCubit> groups;
    /// The dashboard's bloc, made by the dashboard on first use.
    std::function<SessionsBloc*()> sessionsBloc;
    /// Opens a route on top of the dashboard ("View All", the cards' links).
    std::function<void(const QString& location, std::any extra)> push;
    SessionTransitionBuilder::Clock clock;
    /// Empty parts: the container's.
    SessionCardEnvironment card;
  };

  explicit TodaySessionsWidget(Dependencies deps, QWidget* parent = nullptr);
  ~TodaySessionsWidget() override;

  /// From this width on the cards flow in rows; below it they stack.
  static constexpr int kWrapFromWidth = 650;

  [[nodiscard]] QLabel* title() const { return title_; }
  [[nodiscard]] QAbstractButton* viewAllButton() const { return viewAll_; }
  /// Shown while a load runs over a cached list.
  [[nodiscard]] CircularSpinner* refreshIndicator() const { return spinner_; }
  /// Shown when a reload failed while lessons stay on screen.
  [[nodiscard]] QWidget* warningIcon() const { return warning_; }
  [[nodiscard]] QWidget* currentBody() const;
  [[nodiscard]] TodaySessionsSkeleton* skeleton() const { return skeleton_; }
  [[nodiscard]] EmptyTodaySessions* emptyView() const { return empty_; }
  [[nodiscard]] QAbstractButton* retryButton() const { return retry_; }
  [[nodiscard]] ResponsiveSessionList* list() const { return list_; }

  /// Sends a picked status to the dashboard's bloc.
  void changeStatus(const Session& session, const QString& status);

protected:
  void changeEvent(QEvent* event) override;

private:
  void showState(const TodaySessionsState& state);
  void retranslate();

  Dependencies deps_;
  Subscription todaySub_;
  Subscription studentsSub_;
  Subscription groupsSub_;
  QLabel* title_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
  QWidget* warning_ = nullptr;
  QAbstractButton* viewAll_ = nullptr;
  TodaySessionsSkeleton* skeleton_ = nullptr;
  EmptyTodaySessions* empty_ = nullptr;
  QWidget* error_ = nullptr;
  QAbstractButton* retry_ = nullptr;
  ResponsiveSessionList* list_ = nullptr;
};

}  // namespace quorvi
