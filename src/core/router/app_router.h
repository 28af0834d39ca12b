#pragma once

#include "core/router/route_redirect.h"
#include "core/router/route_state.h"
#include "core/router/route_table.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QStackedWidget;
class QWidget;

namespace quorvi {

class RouterView;

/// The one router of the application, over stacked widgets. It maps a
/// location (path, query, extra) to pages, runs the redirect before every
/// navigation and again on every refresh, and keeps the five main areas as
/// branches of one shell, each with its own page stack:
///
/// - a branch root is shown inside the shell, in the branch-stack host;
/// - a page below a branch root, and every page outside the shell, covers
///   the whole window; closing it shows what was below, and the keyboard
///   goes to the page shown;
/// - a language change builds every kept page again in the new language,
///   the one on top at once and the others when next shown, keeping the
///   stacks, locations and result handlers.
///
/// `go` replaces the current location (inside the shell it selects the
/// branch that holds the path and leaves the other branches as they are);
/// `push` puts a page on top of the current one and can hand a result back
/// when it is closed. UI thread only.
class AppRouter final : public QObject {
  Q_OBJECT
public:
  static constexpr int branchCount = 5;

  /// Builds the shell around `branchStackHost` (which the shell places and
  /// the router fills with the selected branch's root page).
  using ShellBuilder = std::function<QWidget*(AppRouter& router, QWidget* branchStackHost, QWidget* parent)>;
  /// Told the value a closed page hands back (empty when none).
  using ResultHandler = std::function<void(const std::any& result)>;

  /// A router over `table`, starting at `initialLocation`; the redirect
  /// reads the sign-in state and workspace context from `environment`.
  AppRouter(RouteTable table, QString initialLocation, RedirectEnvironment environment, QObject* parent = nullptr);
  ~AppRouter() override;

  // ---- View ------------------------------------------------------------------

  /// Makes the widget that shows the router's pages, owned by `parent`, and
  /// shows the current location in it. One view at a time: a second call
  /// replaces the first.
  [[nodiscard]] QWidget* createView(QWidget* parent);
  [[nodiscard]] QWidget* view() const;
  /// Replaces the shell's builder (by default a bare frame around the host).
  void setShellBuilder(ShellBuilder builder);

  // ---- Navigation ------------------------------------------------------------

  void go(const QString& location, std::any extra = {});
  void push(const QString& location, std::any extra = {}, ResultHandler onResult = {});
  /// Closes the top full-window page (or the top page of the selected
  /// branch above its root) and hands `result` to whoever pushed it.
  /// False when there is nothing to close; true when the page closed or its
  /// pop guard took the request (see setPopGuard).
  bool pop(std::any result = {});
  using PageWithoutLocation = std::function<QWidget*(QWidget* parent)>;
  /// Pushes a full-window page that has no location (it cannot be linked
  /// to); back closes it like any pushed page.
  void pushPage(const PageWithoutLocation& build);
  [[nodiscard]] bool canPop() const;

  /// Re-runs the redirect for the current location and refreshes its pages.
  void refresh();

  // ---- Shell -----------------------------------------------------------------

  /// The selected branch (0 to 4); -1 while the shell is not shown.
  [[nodiscard]] int currentBranchIndex() const;
  /// Selects branch `index`, showing its page stack as it was left (its
  /// initial location the first time). With `initialLocation` (the sidebar
  /// reselecting the selected destination) the branch goes back to its
  /// initial location. Full-window pages over the shell are closed.
  void goBranch(int index, bool initialLocation = false);
  /// Whether the shell is in the current match (its branches are shown).
  [[nodiscard]] bool isShellShown() const;
  /// The widget hosting the selected branch's root page; null while there
  /// is no shell.
  [[nodiscard]] QWidget* branchStackHost() const;
  /// Where the current pages' content lies, in `in`'s coordinates: the
  /// branch-stack host's area (beside the shell's sidebar) while the shell
  /// shows, the whole view while a full-window page covers it; empty
  /// without a view. Floating helpers keep inside it.
  [[nodiscard]] QRect contentRect(const QWidget* in) const;
  /// The initial location of branch `index` ("/dashboard", "/groups", ...).
  [[nodiscard]] QString branchInitialLocation(int index) const;

  // ---- Current match ---------------------------------------------------------

  /// The current location as shown (after redirects), with its query.
  [[nodiscard]] QString location() const;
  /// The current route (pattern, parameters, extra).
  [[nodiscard]] const RouteState& currentRoute() const;
  /// The page on top (what the user sees), or null.
  [[nodiscard]] QWidget* topPage() const;
  /// Pages of the current match, bottom first: the selected branch's
  /// stack (root first) or the full-window pages, then pushed pages.
  [[nodiscard]] std::vector<QWidget*> visiblePages() const;
  [[nodiscard]] const QString& initialLocation() const { return initialLocation_; }
  /// What the redirect reads (sign-in state, workspace context).
  [[nodiscard]] const RedirectEnvironment& environment() const;

  /// The redirect of one location, with its route-level redirects and
  /// every follow-up check: the location finally shown, or none when the
  /// redirects loop.
  [[nodiscard]] std::optional<QString> resolveLocation(const QString& location, const std::any& extra) const;

Q_SIGNALS:
  /// The current location changed (after redirects).
  void locationChanged(const QString& location);
  /// The page of `route` became the top page (screen views report its
  /// pattern, never the concrete location).
  void routeShown(const quorvi::RouteState& route);
  /// The selected branch changed.
  void branchChanged(int index);

private:
  /// Where a navigation to `location` lands (after redirects) and its
  /// route; shows the error page and gives none when there is no route. An
  /// extra given for a location that was redirected away is dropped.
  std::optional<std::pair<QString, RouteMatch>> navigationTarget(const QString& location, std::any& extra);

  friend class RouterView;
  struct Impl;
  std::unique_ptr<Impl> d_;
  QString initialLocation_;
};

// ---- The application's router ----------------------------------------------

/// Makes `router` the application's router (start-up does, once).
void setAppRouter(AppRouter* router);
/// The application's router; null until one was set.
[[nodiscard]] AppRouter* appRouter();

}  // namespace quorvi
