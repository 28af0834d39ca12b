#pragma once

#include "core/bloc/cubit.h"
#include "core/services/user_idle_gate.h"

#include <QFuture>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class AppRatingService;
class DashboardTopBar;
class GroupsCubit;
class NuvarisPromoService;
class SessionsBloc;
class StudentsCubit;

/// What the dashboard hands to the sections it hosts: the scope's shared
/// state holders (never owned by the page) and the page's one SessionsBloc.
struct DashboardContext {
  std::shared_ptr<StudentsCubit> students;
  std::shared_ptr<GroupsCubit> groups;
  /// The page's bloc, made on first use and closed with the page; every
  /// status change on the page goes through it. Null without a scope.
  std::function<SessionsBloc*()> sessionsBloc;
  /// Opens a route on top; `closed` (may be empty) hears the page's result.
  std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)> closed)> push;
  /// Replaces the current location.
  std::function<void(const QString& location, std::any extra)> go;
};

/// The teacher's home page: the overdue card, the quick actions and today's
/// lessons in one centred column under a top bar with the unrecorded-lessons
/// alert, the notifications bell, the data-and-backup button, refresh and
/// the page help. It keeps the scope's long-lived state holders current when
/// opened, when the app becomes active again and on refresh (F5), and runs
/// the start prompts once after its first frame.
class DashboardScreen final : public QWidget {
  Q_OBJECT
public:
  using SectionFactory = std::function<QWidget*(DashboardContext& context, QWidget* parent)>;

  /// The loads the page starts; each may be empty.
  struct Loads {
    std::function<void(bool forceRefresh)> loadToday;
    /// Starts the unrecorded watch (a no-op when it runs already).
    std::function<void()> startUnrecorded;
    std::function<void()> recheckUnrecorded;
    std::function<bool()> studentsNeverLoaded;
    std::function<void(bool showLoading)> loadStudents;
    std::function<bool()> groupsNeverLoaded;
    std::function<void(bool showLoading)> loadGroups;
  };

  struct Dependencies {
    DashboardContext context;
    std::function<std::unique_ptr<SessionsBloc>()> makeBloc;
    Loads loads;
    /// The live unread count of the notification history.
    std::function<Subscription(std::function<void(qint64)> onCount)> watchUnread;
    /// The start prompts; each may be null. The backup reminder comes
    /// first and completes when it is done.
    std::function<QFuture<void>(QWidget* page)> backupReminder;
    AppRatingService* rating = nullptr;
    NuvarisPromoService* promo = nullptr;
    /// When the invitation may come up: once nobody is typing.
    UserIdleGate::Options promoIdle;
    /// Sections in their order on the page; empty ones are left out.
    SectionFactory overdue;
    SectionFactory quickActions;
    SectionFactory todaySessions;
    /// The top bar's unrecorded-lessons alert.
    SectionFactory missedAlert;
  };

  /// What the open account scope registers; the navigation of `context`
  /// opens routes.
  [[nodiscard]] static Dependencies fromContainer(DashboardContext navigation);

  explicit DashboardScreen(Dependencies deps, QWidget* parent = nullptr);
  ~DashboardScreen() override;

  /// Starts the loads of the page: today's lessons, the unrecorded re-check
  /// when asked, and the students and groups when forced or never loaded.
  void loadDashboardData(bool forceRefresh = false, bool recheckUnrecorded = true);
  /// The app's lifecycle: becoming active again reloads with the defaults.
  void didChangeAppLifecycleState(Qt::ApplicationState state);
  /// Pull-to-refresh: everything again, without loading states.
  void refresh();

  [[nodiscard]] DashboardTopBar* topBar() const { return topBar_; }
  [[nodiscard]] QScrollArea* scrollArea() const { return scroll_; }
  [[nodiscard]] QWidget* content() const { return content_; }
  [[nodiscard]] SessionsBloc* sessionsBloc() const { return bloc_.get(); }
  [[nodiscard]] bool startPromptsRan() const { return promptsStarted_; }

  static constexpr int kMaxContentWidth = 1200;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  SessionsBloc* ensureBloc();
  void runStartPrompts();
  void runRating();
  void runPromotion();
  [[nodiscard]] bool stillShown() const;

  Dependencies deps_;
  std::unique_ptr<SessionsBloc> bloc_;
  Subscription unreadSubscription_;
  DashboardTopBar* topBar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  Qt::ApplicationState appState_ = Qt::ApplicationActive;
  bool promptsScheduled_ = false;
  bool promptsStarted_ = false;
  bool closing_ = false;
};

}  // namespace quorvi
