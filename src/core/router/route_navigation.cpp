/*
 * Connects pages with the router: markers and guards are attached to the widgets themselves, and
 * navigation is handed out as callables. The callables hold the router through a `QPointer`, which
 * turns null when it is destroyed, so a late click does nothing.
 */
#include "core/router/route_navigation.h"

#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace quorvi {

namespace {

constexpr char kPopGuardName[] = "quorviPopGuard";

// Found by its name among the page's direct children (it has no meta-object of its own).
class PagePopGuard final : public QObject {
public:
  PagePopGuard(std::function<bool()> allow, QObject* page) : QObject(page), allow(std::move(allow)) {
    setObjectName(QString::fromLatin1(kPopGuardName));
  }
  std::function<bool()> allow;
};

PagePopGuard* popGuardOf(QWidget* page) {
  for (QObject* child : page->children()) {
    if (child->objectName() == QLatin1String(kPopGuardName)) {
      // The cast confirms the type, since another child could carry the same object name.
      if (auto* guard = dynamic_cast<PagePopGuard*>(child)) return guard;
    }
  }
  return nullptr;
}

}  // namespace

void setPopGuard(QWidget* page, std::function<bool()> allowPop) {
  if (!page) return;
  // The old guard goes first, so a page has at most one. An empty `allowPop` therefore just
  // removes the guard.
  delete popGuardOf(page);
  if (allowPop) new PagePopGuard(std::move(allowPop), page);
}

bool popAllowed(QWidget* page) {
  if (!page) return true;
  PagePopGuard* guard = popGuardOf(page);
  // The guard's function runs on each call and may itself act on the request, so ask once per
  // attempt to close.
  return !guard || !guard->allow || guard->allow();
}

void setPageBackButton(QAbstractButton* button) {
  if (!button) return;
  button->setProperty(kPageBackProperty, true);
  // An arrow alone says nothing to a screen reader or in a tooltip.
  if (button->text().isEmpty() && button->toolTip().isEmpty())
    button->setToolTip(AppLocalizations::current().pick(u"رجوع", u"Back"));
  // Runs after the tooltip is set, so an arrow button without a text or tooltip is also announced
  // by the name just given. A name the page chose itself is kept.
  if (button->accessibleName().isEmpty())
    button->setAccessibleName(button->text().isEmpty() ? button->toolTip() : button->text());
}

std::function<void()> popOrGo(AppRouter& router, QString home) {
  QPointer<AppRouter> guard(&router);
  return [guard, home = std::move(home)] {
    if (!guard) return;
    // `pop` also answers true when a pop guard took the request, so a page that is still asking is
    // not replaced by `home`. Only when there is nothing to close does `go` run.
    if (!guard->pop()) guard->go(home);
  };
}

std::function<void(const QString&)> goThrough(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard](const QString& to) {
    if (guard) guard->go(to);
  };
}

std::function<void(const QString&, std::any, std::function<void(const std::any&)>)> pushThrough(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
    // If the router is gone, the extra is dropped and `onResult` is not called.
    if (guard) guard->push(to, std::move(extra), std::move(onResult));
  };
}

PageBuilder placeholderPage(bool withBack) {
  return [withBack](AppRouter& router, const RouteState& state, QWidget* parent) -> QWidget* {
    // The page gets the route's pattern, such as "/groups/:id", not the concrete location. An
    // empty function stands for no way back.
    return new RoutePlaceholderPage(state.pattern, withBack ? popOrGo(router) : std::function<void()>{}, parent);
  };
}

}  // namespace quorvi
