#include "core/router/route_navigation.h"

#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"

#include <QAbstractButton>
#include <QPointer>

namespace quorvi {

void setPageBackButton(QAbstractButton* button) {
  if (button) button->setProperty(kPageBackProperty, true);
}

std::function<void()> popOrGo(AppRouter& router, QString home) {
  QPointer<AppRouter> guard(&router);
  return [guard, home = std::move(home)] {
    if (!guard) return;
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
    if (guard) guard->push(to, std::move(extra), std::move(onResult));
  };
}

PageBuilder placeholderPage(bool withBack) {
  return [withBack](AppRouter& router, const RouteState& state, QWidget* parent) -> QWidget* {
    return new RoutePlaceholderPage(state.pattern, withBack ? popOrGo(router) : std::function<void()>{}, parent);
  };
}

}  // namespace quorvi
