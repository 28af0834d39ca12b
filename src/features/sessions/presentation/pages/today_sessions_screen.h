#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/widgets/session_transition_builder.h"
#include "features/sessions/presentation/widgets/session_card_widget.h"

#include <QDateTime>
#include <QMargins>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStackedLayout;
class QScrollArea;

namespace quorvi {

class AppButton;
class AppEmptyState;
class AppIconButton;
class CircularSpinner;
class GroupsCubit;
class KitFlowLayout;
class SessionsBloc;
class StudentsCubit;
class TodaySessionsCubit;
struct TodaySessionsState;

/// Where today's lessons are shown: their own page, or the dashboard's
/// section (one compact placeholder card, the compact empty message).
enum class TodaySessionsForm { page, section };

/// The placeholder of today's list while its first result is on the way.
class TodaySessionsSkeleton final : public QWidget {
  Q_OBJECT
public:
  explicit TodaySessionsSkeleton(QWidget* parent = nullptr);
  TodaySessionsSkeleton(TodaySessionsForm form, QWidget* parent);

  /// The section's placeholder card height.
  static constexpr int kSectionCardHeight = 110;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TodaySessionsForm form_ = TodaySessionsForm::page;
};

/// The message of a day without lessons.
class EmptyTodaySessions final : public QWidget {
  Q_OBJECT
public:
  explicit EmptyTodaySessions(QWidget* parent = nullptr);
  EmptyTodaySessions(TodaySessionsForm form, QWidget* parent);

  [[nodiscard]] QString title() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QString titleText() const;

  TodaySessionsForm form_;
  AppEmptyState* state_ = nullptr;
};

/// The lessons of the day as cards that follow the clock: a list below the
/// wrap width, rows of fixed-width cards from it on.
class ResponsiveSessionList final : public QWidget {
  Q_OBJECT
public:
  using StatusChanged = std::function<void(const Session& session, const QString& status)>;

  static constexpr int kGridThreshold = 600;
  static constexpr int kGridCardWidth = 380;

  /// The page's layout by default: a scrolling list up to 600 pixels, a grid
  /// of 380-pixel cards beyond.
  struct Geometry {
    /// Cards flow in rows from this width on.
    int wrapFromWidth = kGridThreshold + 1;
    int cardWidth = kGridCardWidth;
    int gridGap = 16;
    int listGap = 12;
    QMargins margins{16, 16, 16, 88};
    /// False: the cards take their full height and the owner scrolls.
    bool scrolls = true;
  };

  ResponsiveSessionList(SessionCardEnvironment environment, StatusChanged onStatusChanged,
                        SessionTransitionBuilder::Clock clock, QWidget* parent = nullptr);
  ResponsiveSessionList(Geometry geometry, SessionCardEnvironment environment, StatusChanged onStatusChanged,
                        SessionTransitionBuilder::Clock clock, QWidget* parent = nullptr);

  /// Cards made in one event-loop turn: a long day shows its first screen
  /// at once and the rest follows, a batch per turn, in order.
  static constexpr int kCardsPerTurn = 9;

  /// New lessons: cards of lessons still listed are kept and updated.
  void setSessions(const std::vector<Session>& sessions);
  /// Whether cards of the lessons set are still to be made.
  [[nodiscard]] bool isBuilding() const { return !pending_.empty(); }
  void refreshLookups();
  /// Refreshes the cards' names whenever the students or groups change.
  void followLookups(const std::shared_ptr<StudentsCubit>& students, const std::shared_ptr<GroupsCubit>& groups);
  [[nodiscard]] bool isGrid() const { return grid_; }
  [[nodiscard]] const std::vector<SessionCardWidget*>& cards() const { return cards_; }
  [[nodiscard]] SessionCardWidget* cardOf(const QString& sessionId) const;
  [[nodiscard]] SessionTransitionBuilder* transitions() const { return transitions_; }
  /// What the clock's rebuild does: every card gets `now`.
  QWidget* rebuildAt(const QDateTime& now);

  /// Sends a status picked on a card to `bloc` and shows what came of it
  /// over `context`: the failure in a snack bar, or the card told of the
  /// write (a postponement then offers its make-up).
  void sendStatus(SessionsBloc& bloc, QWidget* context, const Session& session, const QString& status,
                  const std::function<void(const QString&, std::any)>& push);

  /// The cards' environment over the shared holders: names from the loaded
  /// students and groups, links through `push`, a private lesson recorded
  /// in its sheet over `host` (a save then calls `onRecorded`). Parts
  /// already set in `environment` are kept.
  [[nodiscard]] static SessionCardEnvironment sharedHolderEnvironment(
      SessionCardEnvironment environment, const std::shared_ptr<StudentsCubit>& students,
      const std::shared_ptr<GroupsCubit>& groups, std::function<void(const QString&, std::any)> push, QWidget* host,
      std::function<void()> onRecorded);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void relayout();
  [[nodiscard]] SessionCardWidget* makeCard(const Session& session, const QDateTime& now);
  void buildMore(int generation);

  Geometry geometry_;
  SessionCardEnvironment env_;
  Subscription studentsSub_;
  Subscription groupsSub_;
  StatusChanged onStatusChanged_;
  std::vector<SessionCardWidget*> cards_;
  // The lessons whose cards come on later turns, and the cards kept for
  // some of them from an earlier list (hidden until their turn).
  std::vector<Session> pending_;
  std::vector<SessionCardWidget*> spare_;
  int buildGeneration_ = 0;
  QWidget* host_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  SessionTransitionBuilder* transitions_ = nullptr;
  bool grid_ = false;
  bool laidOut_ = false;
};

/// The page of "/sessions/today": today's lessons as cards, a refresh
/// action and the add button. A status chosen on a card is written through
/// the page's own `SessionsBloc`; a failed write is shown, and a written
/// postponement offers its make-up.
class TodaySessionsScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::shared_ptr<TodaySessionsCubit> today;
    /// Shared holders of names; loaded when still initial. May be null.
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<GroupsCubit> groups;
    /// Makes the page's own bloc on first use.
    std::function<std::unique_ptr<SessionsBloc>()> makeBloc;
    /// Opens a route on top of the page.
    std::function<void(const QString& location, std::any extra)> push;
    SessionTransitionBuilder::Clock clock;
    /// Empty: the container's.
    SessionCardEnvironment card;
  };

  explicit TodaySessionsScreen(Dependencies deps, QWidget* parent = nullptr);
  ~TodaySessionsScreen() override;

  [[nodiscard]] AppIconButton* refreshButton() const { return refresh_; }
  [[nodiscard]] bool refreshShowsProgress() const;
  [[nodiscard]] QWidget* addButton() const { return add_; }
  [[nodiscard]] AppButton* retryButton() const { return retry_; }
  [[nodiscard]] QWidget* currentBody() const;
  [[nodiscard]] TodaySessionsSkeleton* skeleton() const { return skeleton_; }
  [[nodiscard]] EmptyTodaySessions* emptyView() const { return empty_; }
  [[nodiscard]] ResponsiveSessionList* list() const { return list_; }
  [[nodiscard]] SessionsBloc* bloc() const { return bloc_.get(); }

  /// Sends a status to the page's bloc and shows what came of it.
  void changeStatus(const Session& session, const QString& status);

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeAddButton();
  void showState(const TodaySessionsState& state);
  SessionsBloc& ensureBloc();

  Dependencies deps_;
  std::unique_ptr<SessionsBloc> bloc_;
  Subscription todaySub_;
  QStackedLayout* stack_ = nullptr;
  TodaySessionsSkeleton* skeleton_ = nullptr;
  EmptyTodaySessions* empty_ = nullptr;
  QWidget* error_ = nullptr;
  AppButton* retry_ = nullptr;
  ResponsiveSessionList* list_ = nullptr;
  AppIconButton* refresh_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
  QWidget* add_ = nullptr;
};

}  // namespace quorvi
