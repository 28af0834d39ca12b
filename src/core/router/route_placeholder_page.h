#pragma once

#include "core/widgets/empty_states/app_empty_state.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace quorvi {



/// The page of a route whose screen is not built yet: it names the route
/// and says that the screen is not available yet, with a way back when
/// there is a page to go back to.
class RoutePlaceholderPage final : public QWidget {
  Q_OBJECT
public:
  /// `route` names the route (its pattern); `onBack`, when given, closes
  /// the page.
  RoutePlaceholderPage(QString route, std::function<void()> onBack, QWidget* parent = nullptr);

  [[nodiscard]] const QString& route() const { return route_; }
  [[nodiscard]] AppEmptyState* content() const { return content_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  QString route_;
  std::function<void()> onBack_;
  QPointer<AppEmptyState> content_;
};

}  // namespace quorvi
