/*
 * Builds the home page from replaceable factories and callbacks, and runs its loads and start
 * prompts. fromContainer fills these from what the container has registered, and the page skips
 * those left empty. The constructor first sets the bloc accessor, then builds the sections, then
 * the top bar, and only then subscribes and loads. The start prompts form a chain of backup
 * reminder, rating and promotion, which ends once the page is no longer shown. Callbacks that may
 * arrive late hold a QPointer to the page.
 */
#include "features/dashboard/presentation/pages/dashboard_screen.h"

#include "core/database/daos/notification_dao.h"
#include "core/di/service_locator.h"
#include "core/services/app_rating_service.h"
#include "core/services/backup_restore_service.h"
#include "core/services/nuvaris_promo_dialog.h"
#include "core/services/nuvaris_promo_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/scroll_foot_room.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"
#include "features/dashboard/presentation/pages/dashboard_top_bar.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_actions_widget.h"
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"
#include "features/dashboard/presentation/widgets/overdue/overdue_payments_alert_widget.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/settings/presentation/data_backup/backup_reminder_dialog.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/groups/domain/groups_repository.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <variant>

namespace quorvi {

DashboardScreen::Dependencies DashboardScreen::fromContainer(DashboardContext navigation) {
  ServiceLocator& l = sl();
  Dependencies deps;
  deps.context = std::move(navigation);
  // Each state holder found here is captured by shared pointer in its callbacks, which keeps it
  // alive as long as the page's dependencies.
  if (l.isRegistered<StudentsCubit>()) {
    auto students = l.getShared<StudentsCubit>();
    deps.context.students = students;
    // Only StudentsInitial counts as never loaded, so opening the page again starts no second load
    // once the state has moved on.
    deps.loads.studentsNeverLoaded = [students] { return std::holds_alternative<StudentsInitial>(students->state()); };
    deps.loads.loadStudents = [students](bool showLoading) { students->loadStudents(showLoading); };
  }
  if (l.isRegistered<GroupsCubit>()) {
    auto groups = l.getShared<GroupsCubit>();
    deps.context.groups = groups;
    deps.loads.groupsNeverLoaded = [groups] { return std::holds_alternative<GroupsInitial>(groups->state()); };
    deps.loads.loadGroups = [groups](bool showLoading) { groups->loadGroups(showLoading); };
  }
  std::shared_ptr<TodaySessionsCubit> today;
  if (l.isRegistered<TodaySessionsCubit>()) {
    today = l.getShared<TodaySessionsCubit>();
    deps.loads.loadToday = [today](bool force) { today->loadToday(force); };
  }
  std::shared_ptr<UnrecordedSessionsCubit> unrecorded;
  if (l.isRegistered<UnrecordedSessionsCubit>()) {
    unrecorded = l.getShared<UnrecordedSessionsCubit>();
    deps.loads.startUnrecorded = [unrecorded] { unrecorded->start(); };
    deps.loads.recheckUnrecorded = [unrecorded] { unrecorded->refresh(); };
  }
  if (l.isRegistered<SessionsBloc>()) deps.makeBloc = [] { return sl().create<SessionsBloc>(); };
  if (l.isRegistered<NotificationDao>()) {
    NotificationDao* dao = &l.get<NotificationDao>();
    // Errors of the count stream are dropped here, so the bell keeps the last number it was given.
    deps.watchUnread = [dao](std::function<void(qint64)> onCount) {
      return dao->watchUnreadHistoryCount().listen(std::move(onCount), [](std::exception_ptr) {});
    };
  }
  if (l.isRegistered<AppRatingService>()) deps.rating = &l.get<AppRatingService>();
  if (l.isRegistered<NuvarisPromoService>()) deps.promo = &l.get<NuvarisPromoService>();
  if (l.isRegistered<BackupRestoreService>()) {
    deps.backupReminder = [](QWidget* page) { return BackupReminderDialog::showIfNeeded(page); };
  }

  deps.overdue = [](DashboardContext& context, QWidget* parent) -> QWidget* {
    OverduePaymentsAlertWidget::Dependencies overdue = OverduePaymentsAlertWidget::fromContainer();
    // The card opens routes by location alone, so the extra and the result callback are passed
    // empty; without a push callback the request is ignored.
    overdue.push = [push = context.push](const QString& location) {
      if (push) push(location, {}, {});
    };
    return new OverduePaymentsAlertWidget(std::move(overdue), parent);
  };
  deps.quickActions = [](DashboardContext& context, QWidget* parent) -> QWidget* {
    QuickActionsWidget::Navigation nav;
    nav.push = [push = context.push](const QString& location) {
      if (push) push(location, {}, {});
    };
    nav.go = [go = context.go](const QString& location) {
      if (go) go(location, {});
    };
    return new QuickActionsWidget(std::move(nav), parent);
  };
  if (today) {
    // The section copies sessionsBloc out of the context when it is built, so the constructor must
    // have set that accessor before it calls this factory.
    deps.todaySessions = [today](DashboardContext& context, QWidget* parent) -> QWidget* {
      TodaySessionsWidget::Dependencies d;
      d.today = today;
      d.students = context.students;
      d.groups = context.groups;
      d.sessionsBloc = context.sessionsBloc;
      d.push = [push = context.push](const QString& location, std::any extra) {
        if (push) push(location, std::move(extra), {});
      };
      return new TodaySessionsWidget(std::move(d), parent);
    };
  }
  if (unrecorded) {
    std::shared_ptr<GroupsRepository> groupsRepository =
        l.isRegistered<GroupsRepository>() ? l.getShared<GroupsRepository>() : nullptr;
    deps.missedAlert = [unrecorded, groupsRepository](DashboardContext& context, QWidget* parent) -> QWidget* {
      MissedSessionsAlertWidget::Dependencies d;
      d.unrecorded = unrecorded;
      d.groups = context.groups;
      d.students = context.students;
      d.groupsRepository = groupsRepository;
      d.sessionsBloc = context.sessionsBloc;
      d.push = context.push;
      return new MissedSessionsAlertWidget(std::move(d), parent);
    };
  }
  return deps;
}

DashboardScreen::DashboardScreen(Dependencies deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("DashboardScreen"));
  setProperty("screen", QStringLiteral("DashboardScreen"));
  setFocusPolicy(Qt::StrongFocus);
  followLanguageDirection(this);
  QPointer<DashboardScreen> self(this);
  // Set before any section is built, replacing whatever the caller supplied, so the sections share
  // this page's one bloc; after the page is gone the accessor gives null.
  deps_.context.sessionsBloc = [self]() -> SessionsBloc* { return self ? self->ensureBloc() : nullptr; };

  const ScreenScaling& scale = ScreenScaling::instance();
  content_ = new QWidget();
  content_->setObjectName(QStringLiteral("dashboard-content"));
  auto* column = new QVBoxLayout(content_);
  column->setSpacing(0);
  // The scroll area runs under the top bar, so the column starts below the bar's height.
  column->setContentsMargins(0, DashboardTopBar::kHeight + int(scale.h(10)), 0, 0);
  if (deps_.overdue) {
    QWidget* overdue = deps_.overdue(deps_.context, content_);
    // The card keeps the page's side margins; it is hidden while nothing is late.
    auto* holder = new QWidget(content_);
    auto* row = new QVBoxLayout(holder);
    row->setContentsMargins(24, 0, 24, 0);
    overdue->setParent(holder);
    row->addWidget(overdue);
    column->addWidget(holder);
  }
  if (deps_.quickActions) {
    column->addSpacing(int(scale.h(12)));
    column->addWidget(deps_.quickActions(deps_.context, content_));
  }
  if (deps_.todaySessions) {
    column->addSpacing(int(scale.h(24)));
    // The section keeps the same side margins as the cards above it.
    auto* holder = new QWidget(content_);
    auto* row = new QVBoxLayout(holder);
    row->setContentsMargins(24, 0, 24, 0);
    row->addWidget(deps_.todaySessions(deps_.context, holder));
    column->addWidget(holder);
  }
  // Takes up the spare height of a tall window, so the sections stay together at the top.
  column->addStretch(1);

  scroll_ = transparentScrollArea(content_, this);
  scroll_->setObjectName(QStringLiteral("dashboard-scroll"));
  // The free space below the sections, for their last to scroll clear of
  // the window's foot, comes with them once they overflow.
  keepScrollFootRoom(*scroll_, *column, int(scale.h(120)));

  // Built inside the page: a parentless button that shows itself (lessons to
  // record) would open as a window of its own and take the keyboard.
  QWidget* missed = deps_.missedAlert ? deps_.missedAlert(deps_.context, this) : nullptr;
  DashboardTopBar::Actions actions;
  actions.openNotifications = [self] {
    if (self && self->deps_.context.push) self->deps_.context.push(QStringLiteral("/notifications"), {}, {});
  };
  actions.openBackup = [self] {
    if (self && self->deps_.context.push) self->deps_.context.push(QStringLiteral("/data-backup"), {}, {});
  };
  actions.refresh = [self] {
    if (self) self->refresh();
  };
  topBar_ = new DashboardTopBar(missed, std::move(actions), this);
  // The scroll area covers the whole page, so the bar has to lie above it to be seen and clicked.
  topBar_->raise();

  // Subscribed only once topBar_ exists, because the callback writes straight to its bell.
  if (deps_.watchUnread) {
    unreadSubscription_ = deps_.watchUnread([self](qint64 count) {
      if (self) self->topBar_->bell()->setCount(count);
    });
  }
  // F5 anywhere in the window while the page is shown, like a pull.
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this, this, [this] { refresh(); }, Qt::WindowShortcut);
  f5->setObjectName(QStringLiteral("dashboard-refresh-shortcut"));
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) { didChangeAppLifecycleState(state); });

  // The watch is started before the first load, which therefore asks for no re-check; students and
  // groups load here only if they never did.
  if (deps_.loads.startUnrecorded) deps_.loads.startUnrecorded();
  loadDashboardData(false, false);
}

DashboardScreen::~DashboardScreen() {
  // Guarded pointers to the page are still valid while this body runs, so this flag is what stops
  // ensureBloc from making a new bloc for a section being deleted.
  closing_ = true;
  unreadSubscription_.cancel();
  // The sections go before the bloc they send to.
  delete topBar_;
  delete scroll_;
  // The long-lived holders stay with the scope; only the page's bloc goes.
  if (bloc_) bloc_->close();
}

SessionsBloc* DashboardScreen::ensureBloc() {
  // While closing, an existing bloc is still returned but none is made. The result is null without
  // makeBloc, so callers have to allow for that.
  if (!bloc_ && deps_.makeBloc && !closing_) bloc_ = deps_.makeBloc();
  return bloc_.get();
}

void DashboardScreen::loadDashboardData(bool forceRefresh, bool recheckUnrecorded) {
  const Loads& loads = deps_.loads;
  if (loads.loadToday) loads.loadToday(forceRefresh);
  if (recheckUnrecorded && loads.recheckUnrecorded) loads.recheckUnrecorded();
  // A forced load passes false for showLoading and a first load passes true, so only the first
  // asks for a loading state. Without studentsNeverLoaded, only a forced load runs.
  if (loads.loadStudents && (forceRefresh || (loads.studentsNeverLoaded && loads.studentsNeverLoaded()))) {
    loads.loadStudents(!forceRefresh);
  }
  if (loads.loadGroups && (forceRefresh || (loads.groupsNeverLoaded && loads.groupsNeverLoaded()))) {
    loads.loadGroups(!forceRefresh);
  }
}

void DashboardScreen::didChangeAppLifecycleState(Qt::ApplicationState state) {
  // Only the change into the active state counts. appState_ starts as active, so a first report of
  // that state causes no second load; going inactive and back does.
  const bool resumed = state == Qt::ApplicationActive && appState_ != Qt::ApplicationActive;
  appState_ = state;
  // The defaults re-check the unrecorded lessons and ask for today without force, which
  // TodaySessionsCubit acts on only if the day has changed meanwhile.
  if (resumed) loadDashboardData();
}

void DashboardScreen::refresh() {
  topBar_->setRefreshing(true);
  loadDashboardData(true, true);
  topBar_->setRefreshing(false);
}

void DashboardScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
    refresh();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DashboardScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scroll_->setGeometry(rect());
  topBar_->setGeometry(0, 0, width(), DashboardTopBar::kHeight);
  // One centred column of at most 1200 pixels.
  const int side = std::max(0, (width() - kMaxContentWidth) / 2);
  // A width of 1600 gives sides of 200, and 1000 gives 0. Left and right are set together, so
  // comparing the left is enough, and leaving equal margins alone saves a layout pass. Top and
  // bottom keep the values they have.
  QMargins m = content_->layout()->contentsMargins();
  if (m.left() != side) {
    m.setLeft(side);
    m.setRight(side);
    content_->layout()->setContentsMargins(m);
  }
}

void DashboardScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

void DashboardScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A show event comes each time the page is shown again, while the prompts are due once.
  if (promptsScheduled_) return;
  promptsScheduled_ = true;
  // After the first frame, once per page.
  QPointer<DashboardScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->runStartPrompts();
  });
}

bool DashboardScreen::stillShown() const { return !closing_ && isVisible(); }

void DashboardScreen::runStartPrompts() {
  promptsStarted_ = true;
  // A page hidden before this runs does not get its prompts later, since promptsScheduled_ stays
  // set.
  if (!stillShown()) return;
  // The opening is recorded before the first prompt, so it counts even if the page is hidden by
  // the time the reminder ends.
  if (deps_.rating) deps_.rating->recordAppOpen();
  // The backup reminder first; the rating waits until it is done.
  if (!deps_.backupReminder) {
    runRating();
    return;
  }
  QPointer<DashboardScreen> self(this);
  // The continuation runs on the page's thread once the reminder is finished; a page hidden by
  // then ends the chain here, with neither rating nor promotion.
  deps_.backupReminder(this).then(this, [self] {
    if (self && self->stillShown()) self->runRating();
  });
}

void DashboardScreen::runRating() {
  QPointer<DashboardScreen> self(this);
  if (!deps_.rating) {
    runPromotion();
    return;
  }
  deps_.rating->tryShowRatingDialog(this).then(this, [self] {
    if (self && self->stillShown()) self->runPromotion();
  });
}

void DashboardScreen::runPromotion() {
  // Eligibility is asked once, before the wait begins; the gate below only asks whether the moment
  // is right.
  if (!deps_.promo || !deps_.promo->checkEligibility() || !stillShown()) return;
  // The invitation never takes the keyboard from a field in use: it waits
  // until no field has the focus, nothing was typed for a while and no
  // other dialog is open.
  UserIdleGate::Options idle = deps_.promoIdle;
  QPointer<DashboardScreen> self(this);
  // The condition already in the options is moved into the new one before being overwritten, so
  // both have to hold; an empty one counts as met.
  idle.ready = [self, also = std::move(idle.ready)] {
    return self && self->stillShown() && AppDialogOverlay::topmost(self) == nullptr && (!also || also());
  };
  new UserIdleGate(std::move(idle), [self] {
    // Marks the invitation as showing; however it closes, it counts as "later".
    if (self && self->deps_.promo) (void)NuvarisPromoDialog::showFor(self, *self->deps_.promo);
  }, this);
}

}  // namespace quorvi
