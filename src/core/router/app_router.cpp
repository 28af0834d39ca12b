#include "core/router/app_router.h"
#include "core/widgets/tab_order_follows_layout.h"

#include "core/router/route_navigation.h"

#include "core/theme/app_theme.h"
#include "core/utils/log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

namespace quorvi {

namespace {

// Redirects that keep sending a location on end here.
constexpr int kRedirectLimit = 10;

// The error page: an empty page with a centred circular progress mark.
class RouteErrorPage final : public QWidget {
public:
  explicit RouteErrorPage(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("RouteErrorPage")); }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), theme.scheme.surface);
    QPen pen(theme.scheme.primary, 4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QRectF ring(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
    p.drawArc(ring, 90 * 16, -270 * 16);
  }
};

QStringList pathSegments(const QString& path) { return path.split(u'/', Qt::SkipEmptyParts); }

bool isPlainEscape(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

QUrlQuery queryOf(const QString& location) {
  const qsizetype at = location.indexOf(u'?');
  if (at < 0) return {};
  QString query = location.mid(at + 1);
  const qsizetype hash = query.indexOf(u'#');
  if (hash >= 0) query.truncate(hash);
  return QUrlQuery(query);
}

}  // namespace

// The widget that shows the router's pages; every page covers all of it.
class RouterView final : public QWidget {
public:
  RouterView(AppRouter& router, QWidget* parent) : QWidget(parent), router_(&router) {
    setObjectName(QStringLiteral("RouterView"));
    watchWindow();
  }
  ~RouterView() override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // An Escape that no widget takes (or that arrives while nothing has the
  // keyboard) ends at the window: the top page gets it from there.
  void watchWindow() {
    QWidget* now = window() != this ? window() : nullptr;
    if (now == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = now;
    if (window_) window_->installEventFilter(this);
  }

  QPointer<AppRouter> router_;
  QPointer<QWidget> window_;
  bool forwarding_ = false;
};

struct StackEntry {
  RouteState state;
  const RouteEntry* route = nullptr;
  QPointer<QWidget> page;
  QString variant;
  AppRouter::ResultHandler onResult;
  // Built in a language no longer shown: built again when next shown.
  bool stale = false;
};

struct AppRouter::Impl {
  explicit Impl(AppRouter& router) : q(router) {}

  AppRouter& q;
  RouteTable table;
  RedirectEnvironment env;
  ShellBuilder shellBuilder;
  QPointer<RouterView> view;
  QPointer<QWidget> shell;
  QPointer<QStackedWidget> host;
  std::array<std::vector<StackEntry>, branchCount> branches;
  int branch = -1;
  std::vector<StackEntry> overlay;
  bool hasPending = false;
  QString pendingLocation;
  std::any pendingExtra;
  RouteState current;
  QPointer<QWidget> shownTop;
  int shownBranch = -1;

  // ---- Pages -------------------------------------------------------------

  RouteState stateFor(const RouteMatch& m, std::size_t level, const QString& location, const std::any& extra) const {
    RouteState state;
    const bool leaf = level + 1 == m.chain.size();
    state.pattern = m.patterns[level];
    state.pathParameters = m.pathParameters;
    if (leaf) {
      state.location = location;
      state.path = locationPath(location);
      state.query = queryOf(location);
      state.extra = extra;
    } else {
      const QStringList all = pathSegments(locationPath(location));
      const qsizetype count = pathSegments(state.pattern).size();
      state.path = u'/' + all.mid(0, count).join(u'/');
      state.location = state.path;
    }
    return state;
  }

  QWidget* buildPage(StackEntry& entry, QWidget* parent) {
    if (entry.route->pageVariant) entry.variant = entry.route->pageVariant(q, entry.state);
    QWidget* page = entry.route->page ? entry.route->page(q, entry.state, parent) : new QWidget(parent);
    page->setProperty("routePattern", entry.state.pattern);
    TabOrderFollowsLayout::attach(page);
    return page;
  }

  // Builds the entry's page again in place of the one it shows, keeping
  // its route, state and result handler. `root` says it lives in the host.
  void rebuildPage(StackEntry& entry, bool root) {
    QWidget* old = entry.page;
    entry.page = buildPage(entry, root ? static_cast<QWidget*>(host.data()) : view.data());
    if (root) {
      host->addWidget(entry.page);
      host->removeWidget(old);
    }
    old->hide();
    old->deleteLater();
  }

  // Every page kept in a stack, the hidden branches' too, is built again in
  // the language now shown: the one on top at once, the others when they
  // are next shown, each with what lies around it then. Pages without a
  // route of their own (pushed without a location) follow by themselves.
  void rebuildForLanguage() {
    if (!view) return;
    for (auto& stack : branches)
      for (StackEntry& e : stack) e.stale = e.page && e.route && e.route->page;
    for (StackEntry& e : overlay) e.stale = e.page && e.route && e.route->page;
    afterChange();
  }

  // Builds the page about to show again if it was built in another language.
  void rebuildShownIfStale(std::vector<StackEntry*>& visible) {
    if (visible.empty() || !visible.back()->stale) return;
    StackEntry& top = *visible.back();
    top.stale = false;
    const bool root = shell && branch >= 0 && !branches[branch].empty() && &top == &branches[branch].front();
    const bool wasShown = shownTop == top.page;
    rebuildPage(top, root);
    // The same route stays on top: no new screen view.
    if (wasShown) shownTop = top.page;
  }

  static void destroy(StackEntry& entry) {
    if (!entry.page) return;
    entry.page->hide();
    entry.page->deleteLater();  // the page may be the caller
    entry.page = nullptr;
  }

  static void destroyAll(std::vector<StackEntry>& stack, std::size_t from = 0) {
    for (std::size_t i = from; i < stack.size(); ++i) destroy(stack[i]);
    stack.resize(std::min(from, stack.size()));
  }

  // Whether `existing` already shows `wanted` (same route, same location,
  // no extra handed over now): such a page is kept with its state.
  static bool samePage(const StackEntry& existing, const RouteEntry* route, const RouteState& wanted) {
    return existing.page && existing.route == route && existing.state.location == wanted.location &&
           !wanted.extra.has_value();
  }

  // Makes `stack` show the match's chain from `first` on, keeping the pages
  // that stay the same. The branch root (level 0 of a branch) lives in the host.
  void replaceStack(std::vector<StackEntry>& stack, const RouteMatch& m, const QString& location, const std::any& extra,
                    bool inBranch) {
    std::size_t keep = 0;
    while (keep < stack.size() && keep < m.chain.size() &&
           samePage(stack[keep], m.chain[keep], stateFor(m, keep, location, extra))) {
      ++keep;
    }
    destroyAll(stack, keep);
    for (std::size_t level = keep; level < m.chain.size(); ++level) {
      StackEntry entry;
      entry.route = m.chain[level];
      entry.state = stateFor(m, level, location, extra);
      const bool root = inBranch && level == 0;
      entry.page = buildPage(entry, root ? static_cast<QWidget*>(host.data()) : view.data());
      if (root) host->addWidget(entry.page);
      stack.push_back(std::move(entry));
    }
  }

  // ---- Shell -------------------------------------------------------------

  void ensureShell() {
    if (shell) return;
    host = new QStackedWidget(view);
    host->setObjectName(QStringLiteral("BranchStackHost"));
    if (shellBuilder) {
      shell = shellBuilder(q, host, view);
    } else {
      auto* frame = new QWidget(view);
      frame->setObjectName(QStringLiteral("PlainShell"));
      auto* layout = new QHBoxLayout(frame);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(host);
      shell = frame;
    }
    if (shell->parentWidget() != view) shell->setParent(view);
  }

  void destroyShell() {
    for (auto& stack : branches) destroyAll(stack);
    branch = -1;
    if (shell) {
      shell->hide();
      shell->deleteLater();
    }
    shell = nullptr;
    host = nullptr;
  }

  // ---- Showing -----------------------------------------------------------

  // The stacks on screen, bottom first.
  std::vector<StackEntry*> visibleEntries() {
    std::vector<StackEntry*> out;
    if (shell && branch >= 0) {
      for (StackEntry& e : branches[branch]) out.push_back(&e);
    }
    for (StackEntry& e : overlay) out.push_back(&e);
    return out;
  }

  void layoutPages() {
    if (!view) return;
    const QRect area = view->rect();
    std::vector<StackEntry*> visible = visibleEntries();
    // Full-window pages: all but the branch root; only the top one shows.
    QWidget* topWindow = nullptr;
    for (StackEntry* e : visible) {
      const bool root = shell && branch >= 0 && !branches[branch].empty() && e == &branches[branch].front();
      if (!root && e->page) topWindow = e->page;
    }
    for (int b = 0; b < branchCount; ++b) {
      for (std::size_t i = 1; i < branches[b].size(); ++i) {
        QWidget* page = branches[b][i].page;
        if (page && page != topWindow) page->hide();
      }
    }
    for (StackEntry& e : overlay) {
      if (e.page && e.page != topWindow) e.page->hide();
    }
    if (shell) {
      shell->setGeometry(area);
      if (branch >= 0 && !branches[branch].empty() && branches[branch].front().page) {
        host->setCurrentWidget(branches[branch].front().page);
      }
      shell->setVisible(topWindow == nullptr);
    }
    if (topWindow) {
      topWindow->setGeometry(area);
      topWindow->show();
      topWindow->raise();
    }
  }

  void afterChange() {
    std::vector<StackEntry*> visible = visibleEntries();
    rebuildShownIfStale(visible);
    layoutPages();
    StackEntry* top = visible.empty() ? nullptr : visible.back();
    const QString before = current.location;
    current = top ? top->state : RouteState{};
    const int nowBranch = shell ? branch : -1;
    if (nowBranch != shownBranch) {
      shownBranch = nowBranch;
      Q_EMIT q.branchChanged(nowBranch);
    }
    if (current.location != before) Q_EMIT q.locationChanged(current.location);
    QWidget* topPage = top ? top->page.data() : nullptr;
    if (topPage != shownTop) {
      shownTop = topPage;
      if (top) Q_EMIT q.routeShown(current);
    }
    // A page that closed or was hidden took the keyboard with it; the page
    // shown takes it, so the window's shortcuts keep acting.
    focusShownPage();
  }

  // The page shown takes the keyboard when nothing shown has it.
  void focusShownPage() {
    QWidget* topPage = shownTop.data();
    if (!topPage || !topPage->isVisible()) return;
    const QWidget* focused = topPage->window()->focusWidget();
    if (!focused || !focused->isVisible()) topPage->setFocus(Qt::OtherFocusReason);
  }

  void showError(const QString& location) {
    logEvent(u"Router", {{u"event", QStringLiteral("noRoute")}, {u"path", locationPath(location)}});
    destroyShell();
    destroyAll(overlay);
    StackEntry entry;
    static const RouteEntry errorRoute{};
    entry.route = &errorRoute;
    entry.state.location = location;
    entry.state.path = locationPath(location);
    auto* page = new RouteErrorPage(view);
    entry.page = page;
    overlay.push_back(std::move(entry));
    afterChange();
    // Right after its first frame, a still-shown error page goes home.
    QPointer<QWidget> guard(page);
    QTimer::singleShot(0, page, [this, guard] {
      if (guard && shownTop == guard) q.go(QStringLiteral("/dashboard"));
    });
  }

  // ---- Escape ------------------------------------------------------------

  // Whether the top page is what the window shows at its centre: not under
  // a dialog, a sheet or a page laid over the window by a feature.
  bool topPageUncovered() const {
    if (!view || !shownTop || !shownTop->isVisible()) return false;
    QWidget* window = view->window();
    QWidget* at = window->childAt(view->mapTo(window, view->rect().center()));
    return at != nullptr && (at == shownTop || shownTop->isAncestorOf(at));
  }

  // What Escape does on the top page: what its back button does, or else
  // closing it. Branch roots have nothing to go back to.
  bool escape() {
    if (!q.canPop() || !topPageUncovered()) return false;
    for (QAbstractButton* button : shownTop->findChildren<QAbstractButton*>()) {
      if (!button->property(kPageBackProperty).toBool() || !button->isVisible() || !button->isEnabled()) continue;
      // Only a way back on top: not one of a part laid over by the page.
      const QWidget* at = shownTop->childAt(button->mapTo(shownTop.data(), button->rect().center()));
      if (at != button && !button->isAncestorOf(at)) continue;
      button->click();
      return true;
    }
    q.pop();
    return true;
  }

  void clearAll() {
    destroyShell();
    destroyAll(overlay);
    shownTop = nullptr;
  }
};

RouterView::~RouterView() {
  // The pages are children of this view and go with it.
  if (!router_) return;
  AppRouter::Impl& d = *router_->d_;
  for (auto& stack : d.branches) stack.clear();
  d.overlay.clear();
  d.branch = -1;
  d.shell = nullptr;
  d.host = nullptr;
  d.shownTop = nullptr;
}

bool RouterView::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) watchWindow();
  // Pages built before the window first showed could not take the keyboard
  // then; without it the window's shortcuts wait for a click.
  if (event->type() == QEvent::Show && router_) router_->d_->focusShownPage();
  return QWidget::event(event);
}

void RouterView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (router_) router_->d_->layoutPages();
}

void RouterView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && router_) router_->d_->rebuildForLanguage();
}

void RouterView::keyPressEvent(QKeyEvent* event) {
  if (isPlainEscape(event) && router_ && router_->d_->escape()) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool RouterView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && !forwarding_ && isPlainEscape(event) && router_) {
    AppRouter::Impl& d = *router_->d_;
    if (d.shownTop && d.topPageUncovered()) {
      // The page sees the key first (some handle Escape themselves); what
      // it leaves comes up to this view.
      QKeyEvent copy(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      forwarding_ = true;
      QApplication::sendEvent(d.shownTop, &copy);
      forwarding_ = false;
      if (copy.isAccepted()) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- AppRouter ----------------------------------------------------------------

AppRouter::AppRouter(RouteTable table, QString initialLocation, RedirectEnvironment environment, QObject* parent)
    : QObject(parent), d_(std::make_unique<Impl>(*this)), initialLocation_(std::move(initialLocation)) {
  d_->table = std::move(table);
  d_->env = std::move(environment);
}

AppRouter::~AppRouter() {
  if (d_->view) {
    d_->clearAll();
    delete d_->view.data();
  }
}

QWidget* AppRouter::createView(QWidget* parent) {
  QString location = initialLocation_;
  std::any extra;
  if (d_->hasPending) {
    location = d_->pendingLocation;
    extra = std::exchange(d_->pendingExtra, {});
    d_->hasPending = false;
  } else if (!d_->current.location.isEmpty()) {
    location = d_->current.location;
    extra = d_->current.extra;
  }
  if (d_->view) {
    d_->clearAll();
    delete d_->view.data();
  }
  d_->view = new RouterView(*this, parent);
  d_->current = RouteState{};
  go(location, std::move(extra));
  return d_->view;
}

QWidget* AppRouter::view() const { return d_->view; }

void AppRouter::setShellBuilder(ShellBuilder builder) { d_->shellBuilder = std::move(builder); }

const RedirectEnvironment& AppRouter::environment() const { return d_->env; }

std::optional<QString> AppRouter::resolveLocation(const QString& location, const std::any& extra) const {
  QString at = normalizedLocation(location);
  bool carriesStudent = d_->table.carriesStudent && d_->table.carriesStudent(extra);
  for (int step = 0; step < kRedirectLimit; ++step) {
    RedirectInput input;
    input.path = locationPath(at);
    input.signedIn = d_->env.isSignedIn && d_->env.isSignedIn();
    if (d_->env.workspaceContext) input.context = d_->env.workspaceContext();
    input.carriesStudent = carriesStudent;
    if (std::optional<QString> to = appRedirect(input, d_->env.can)) {
      at = normalizedLocation(*to);
      carriesStudent = false;
      continue;
    }
    const std::optional<RouteMatch> m = matchRoute(d_->table, input.path);
    if (m && m->chain.back()->redirect) {
      at = normalizedLocation(m->chain.back()->redirect(d_->stateFor(*m, m->chain.size() - 1, at, {})));
      carriesStudent = false;
      continue;
    }
    return at;
  }
  logEvent(u"Router", {{u"event", QStringLiteral("redirectLoop")}, {u"path", locationPath(location)}});
  return std::nullopt;
}

std::optional<std::pair<QString, RouteMatch>> AppRouter::navigationTarget(const QString& location, std::any& extra) {
  const std::optional<QString> resolved = resolveLocation(location, extra);
  if (!resolved) {
    d_->showError(location);
    return std::nullopt;
  }
  // An extra belongs to the location it was given for.
  if (*resolved != normalizedLocation(location)) extra.reset();
  std::optional<RouteMatch> m = matchRoute(d_->table, locationPath(*resolved));
  if (!m) {
    d_->showError(*resolved);
    return std::nullopt;
  }
  return std::pair{*resolved, std::move(*m)};
}

void AppRouter::go(const QString& location, std::any extra) {
  if (!d_->view) {
    d_->hasPending = true;
    d_->pendingLocation = location;
    d_->pendingExtra = std::move(extra);
    return;
  }
  auto target = navigationTarget(location, extra);
  if (!target) return;
  const QString& resolved = target->first;
  const RouteMatch* m = &target->second;
  if (m->branch >= 0) {
    Impl::destroyAll(d_->overlay);
    d_->ensureShell();
    d_->replaceStack(d_->branches[m->branch], *m, resolved, extra, true);
    d_->branch = m->branch;
  } else {
    d_->destroyShell();
    d_->replaceStack(d_->overlay, *m, resolved, extra, false);
  }
  d_->afterChange();
}

void AppRouter::push(const QString& location, std::any extra, ResultHandler onResult) {
  if (!d_->view) {
    go(location, std::move(extra));
    return;
  }
  auto target = navigationTarget(location, extra);
  if (!target) return;
  const QString& resolved = target->first;
  const RouteMatch* m = &target->second;
  // A branch root is not stacked: it selects its branch.
  if (m->branch >= 0 && m->chain.size() == 1) {
    go(resolved, std::move(extra));
    return;
  }
  StackEntry entry;
  entry.route = m->chain.back();
  entry.state = d_->stateFor(*m, m->chain.size() - 1, resolved, extra);
  entry.onResult = std::move(onResult);
  entry.page = d_->buildPage(entry, d_->view);
  const bool ontoBranch = d_->shell && d_->overlay.empty() && m->branch >= 0 && m->branch == d_->branch;
  (ontoBranch ? d_->branches[d_->branch] : d_->overlay).push_back(std::move(entry));
  d_->afterChange();
}

void AppRouter::pushPage(const PageWithoutLocation& build) {
  if (!d_->view || !build) return;
  static const RouteEntry noRoute{};
  StackEntry entry;
  entry.route = &noRoute;
  // No location of its own: the location stays the one beneath.
  entry.state = d_->current;
  entry.page = build(d_->view);
  if (!entry.page) return;
  const bool ontoBranch = d_->shell && d_->overlay.empty() && d_->branch >= 0;
  (ontoBranch ? d_->branches[d_->branch] : d_->overlay).push_back(std::move(entry));
  d_->afterChange();
}

bool AppRouter::canPop() const {
  if (!d_->overlay.empty()) return d_->overlay.size() > 1 || d_->shell;
  return d_->shell && d_->branch >= 0 && d_->branches[d_->branch].size() > 1;
}

bool AppRouter::pop(std::any result) {
  if (!canPop()) return false;
  std::vector<StackEntry>& stack = d_->overlay.empty() ? d_->branches[d_->branch] : d_->overlay;
  // A page that guards its pop may keep itself (it asks first, then closes).
  if (!popAllowed(stack.back().page)) return true;
  StackEntry popped = std::move(stack.back());
  stack.pop_back();
  Impl::destroy(popped);
  d_->afterChange();
  if (popped.onResult) popped.onResult(result);
  return true;
}

void AppRouter::refresh() {
  if (!d_->view || d_->current.location.isEmpty()) return;
  const RouteState top = d_->current;
  const std::optional<QString> resolved = resolveLocation(top.location, top.extra);
  if (!resolved || *resolved != top.location) {
    go(resolved.value_or(top.location));
    return;
  }
  // Pages that pick their content by state are built again when it changed.
  for (StackEntry* e : d_->visibleEntries()) {
    if (!e->route || !e->route->pageVariant || !e->page) continue;
    if (e->route->pageVariant(*this, e->state) == e->variant) continue;
    const bool root = d_->shell && d_->branch >= 0 && e == &d_->branches[d_->branch].front();
    d_->rebuildPage(*e, root);
  }
  d_->afterChange();
}

int AppRouter::currentBranchIndex() const { return d_->shell ? d_->branch : -1; }

bool AppRouter::isShellShown() const { return d_->shell && d_->branch >= 0; }

QWidget* AppRouter::branchStackHost() const { return d_->host; }

QRect AppRouter::contentRect(const QWidget* in) const {
  QWidget* view = d_->view.data();
  if (view == nullptr || in == nullptr) return {};
  const QWidget* area = view;
  QWidget* host = d_->host.data();
  if (d_->shell && d_->shell->isVisibleTo(view) && host != nullptr && host->isVisibleTo(view)) area = host;
  const QPoint origin = in->mapFromGlobal(area->mapToGlobal(QPoint(0, 0)));
  return {origin, area->size()};
}

QString AppRouter::branchInitialLocation(int index) const {
  if (index < 0 || index >= branchCount || d_->table.branches[index].routes.empty()) return {};
  return d_->table.branches[index].routes.front().pattern;
}

void AppRouter::goBranch(int index, bool initialLocation) {
  if (index < 0 || index >= branchCount) return;
  std::vector<StackEntry>& stack = d_->branches[index];
  if (!d_->view || !d_->shell || initialLocation || stack.empty()) {
    go(branchInitialLocation(index));
    return;
  }
  Impl::destroyAll(d_->overlay);
  d_->branch = index;
  // The branch comes back as it was left, if its page may still be shown.
  const RouteState& top = stack.back().state;
  const std::optional<QString> resolved = resolveLocation(top.location, top.extra);
  if (!resolved || *resolved != top.location) {
    go(resolved.value_or(top.location));
    return;
  }
  d_->afterChange();
}

QString AppRouter::location() const { return d_->current.location; }

const RouteState& AppRouter::currentRoute() const { return d_->current; }

QWidget* AppRouter::topPage() const { return d_->shownTop; }

std::vector<QWidget*> AppRouter::visiblePages() const {
  std::vector<QWidget*> out;
  for (StackEntry* e : d_->visibleEntries()) out.push_back(e->page);
  return out;
}

// ---- The application's router -------------------------------------------------

namespace {
QPointer<AppRouter>& routerSlot() {
  static QPointer<AppRouter> router;
  return router;
}
}  // namespace

void setAppRouter(AppRouter* router) { routerSlot() = router; }

AppRouter* appRouter() { return routerSlot(); }

}  // namespace quorvi
