/*
 * Gathers router, overlay and top-page child events into one deferred publication, and works out
 * which guide page and open tabs a widget tree shows. Each event ends in schedulePublish(), whose
 * zero timer runs publish(); that moves the event filter to the current top page, refreshes the
 * counters and emits the signal. Detection is separate and runs on demand: it walks the widgets
 * below the top page and matches class names against a fixed table. The two halves share just the
 * router held by the observer.
 */
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"

#include "core/router/app_router.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/app_dialog_overlay_counter.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_tab_marker.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <vector>

namespace quorvi {

namespace {

constexpr int kGuideMaxLevels = 90;
constexpr std::size_t kGuideMaxLevelWidth = 1500;

// One table row. The name is compared as a whole string, so it must carry the namespace just as
// the meta-object reports it.
struct GuideScreenRow {
  const char* className;
  GuidePage page;
};

// Screens opened without a route of their own, or whose route does not tell.
constexpr GuideScreenRow kGuideScreenTable[] = {
    {"quorvi::AdditionalDueDetailScreen", GuidePage::additionalDues},
    {"quorvi::AdditionalDueTypesManagementScreen", GuidePage::additionalDues},
    {"quorvi::AdditionalDuesHistoryScreen", GuidePage::additionalDues},
    {"quorvi::AssignAdditionalDueScreen", GuidePage::additionalDues},
    {"quorvi::CreditAuditScreen", GuidePage::creditBalance},
    {"quorvi::CreditBalanceDetailsScreen", GuidePage::creditBalance},
    {"quorvi::FinanceReleaseReviewScreen", GuidePage::financeReview},
    {"quorvi::FinanceResetScreen", GuidePage::financeReset},
    {"quorvi::PasswordSettingsScreen", GuidePage::password},
    {"quorvi::ForgotPasswordScreen", GuidePage::password},
    {"quorvi::PaymentsStudentSearchScreen", GuidePage::paymentsSearch},
    {"quorvi::PerformanceStudentListPage", GuidePage::performanceStudents},
    {"quorvi::StudentLessonHistoryScreen", GuidePage::lessonHistory},
    {"quorvi::StudentSessionHubScreen", GuidePage::sessionHub},
    {"quorvi::StudentCardPreviewScreen", GuidePage::idCard},
    {"quorvi::CertificateFullScreenPreview", GuidePage::certificates},
    {"quorvi::CertificateSignaturePad", GuidePage::certificates},
    {"quorvi::GroupAttendanceScreen", GuidePage::takeAttendance},
};

}  // namespace

// The object is created on first use and not deleted, so the returned reference stays valid until
// the process ends.
QuorviGuideNavigatorObserver& QuorviGuideNavigatorObserver::instance() {
  static auto* observer = [] {
    auto* o = new QuorviGuideNavigatorObserver();
    // The count sent with the signal is dropped because publish() reads the current one, which may
    // have changed again by then.
    QObject::connect(&AppDialogOverlayCounter::instance(), &AppDialogOverlayCounter::openCountChanged, o,
                     [o](int) { o->schedulePublish(); });
    return o;
  }();
  return *observer;
}

// Passing null stops following the old router and still publishes, so listeners learn of the
// change. Attaching the router already held does nothing.
void QuorviGuideNavigatorObserver::attach(AppRouter* router) {
  if (router_ == router) return;
  disconnect(locationConnection_);
  disconnect(routeConnection_);
  disconnect(branchConnection_);
  router_ = router;
  if (router != nullptr) {
    locationConnection_ = connect(router, &AppRouter::locationChanged, this, [this] { schedulePublish(); });
    routeConnection_ = connect(router, &AppRouter::routeShown, this, [this] { schedulePublish(); });
    branchConnection_ = connect(router, &AppRouter::branchChanged, this, [this] { schedulePublish(); });
  }
  schedulePublish();
}

AppRouter* QuorviGuideNavigatorObserver::router() const { return router_.data(); }

// The flag merges requests: a location change, a shown route and a new overlay in one turn start
// one timer and raise the revision by 1, not 3.
void QuorviGuideNavigatorObserver::schedulePublish() {
  if (publishScheduled_) return;
  publishScheduled_ = true;
  QTimer::singleShot(0, this, [this] { publish(); });
}

void QuorviGuideNavigatorObserver::publish() {
  // Cleared before the signal goes out, so a slot that asks again gets a new publication instead
  // of being ignored.
  publishScheduled_ = false;
  watchTopPage();
  openPopups_ = AppDialogOverlayCounter::instance().openCount();
  ++pageRevision_;
  Q_EMIT published(pageRevision_, openPopups_);
}

// Keeps the filter on one page at a time. The pointer turns null when the page is destroyed, so no
// filter is removed from a dead widget.
void QuorviGuideNavigatorObserver::watchTopPage() {
  QWidget* top = router_ ? router_->topPage() : nullptr;
  if (top == watchedPage_.data()) return;
  if (watchedPage_) watchedPage_->removeEventFilter(this);
  watchedPage_ = top;
  if (top != nullptr) top->installEventFilter(this);
}

// Sees direct children of the top page; changes deeper in the tree do not arrive here. The event
// is passed on, so the page still handles it.
bool QuorviGuideNavigatorObserver::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedPage_.data() &&
      (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
    const auto* childEvent = static_cast<QChildEvent*>(event);
    // A screen shown inside its page without a route counts like a push. A
    // removed child may be half destroyed already: any removal counts.
    if (event->type() == QEvent::ChildRemoved || (childEvent->child() && childEvent->child()->isWidgetType()))
      schedulePublish();
  }
  return QObject::eventFilter(watched, event);
}

std::optional<GuidePage> guidePageForScreenClass(const char* className) {
  if (className == nullptr) return std::nullopt;
  for (const GuideScreenRow& row : kGuideScreenTable) {
    if (std::strcmp(row.className, className) == 0) return row.page;
  }
  return std::nullopt;
}

QList<QByteArray> guideScreenClassNames() {
  QList<QByteArray> names;
  for (const GuideScreenRow& row : kGuideScreenTable) names << QByteArray(row.className);
  return names;
}

// isVisible() stays true for a widget scrolled out of its viewport; the empty visible region rules
// that case out.
bool isGuideWidgetOnScreen(const QWidget* widget) {
  return widget != nullptr && widget->isVisible() && !widget->visibleRegion().isEmpty();
}

std::optional<QString> guideOpenTabLabel(const QWidget* widget) {
  if (const auto* marker = qobject_cast<const QuorviGuideTabMarker*>(widget)) return marker->label();
  if (const auto* bar = qobject_cast<const QuorviSegmentedTabBar*>(widget)) {
    const int index = bar->currentIndex();
    // The range check covers a bar without a current tab, or one whose index lies beyond its
    // labels; both give no label.
    if (index >= 0 && index < bar->labels().size()) return bar->labels().at(index);
  }
  return std::nullopt;
}

// Walks one level at a time, so a listed screen at depth 2 wins over one at depth 3, and the first
// child wins within a level. Tab labels are collected from all levels visited, even after the page
// is found.
GuideScreenContext detectVisibleScreenIn(QWidget* topPage) {
  GuideScreenContext context;
  if (topPage == nullptr || !topPage->isVisible()) return context;
  std::vector<QWidget*> level{topPage};
  for (int depth = 0; depth < kGuideMaxLevels && !level.empty(); ++depth) {
    std::vector<QWidget*> next;
    for (QWidget* widget : level) {
      if (!context.page) context.page = guidePageForScreenClass(widget->metaObject()->className());
      if (const auto label = guideOpenTabLabel(widget); label && isGuideWidgetOnScreen(widget)) {
        context.tabs.push_back(*label);
      }
      for (QObject* child : widget->children()) {
        if (child->isWidgetType()) next.push_back(static_cast<QWidget*>(child));
      }
    }
    // A level of 1,500 widgets is still visited; with 1,501 the walk ends and returns what it has
    // found so far.
    if (next.size() > kGuideMaxLevelWidth) break;
    level = std::move(next);
  }
  return context;
}

GuideScreenContext detectVisibleScreen() {
  AppRouter* router = QuorviGuideNavigatorObserver::instance().router();
  // Covers detection before a router was attached, or after the attached one was destroyed.
  if (router == nullptr) router = appRouter();
  return detectVisibleScreenIn(router ? router->topPage() : nullptr);
}

std::optional<GuidePage> detectVisibleGuidePage() { return detectVisibleScreen().page; }

}  // namespace quorvi
