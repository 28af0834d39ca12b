#pragma once

#include "core/router/app_router.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>

namespace quorvi {

class CloudChangeNotice;
class QuorviGuideLauncher;

/// The application behind the router: every page of the system, shown by
/// the application's router in the desktop shell or full-window over it.
class RoutedApplication final : public QWidget {
  Q_OBJECT
public:
  /// Builds the application's router at `initialLocation` (a router built
  /// earlier stays) and shows `initialLocation`.
  explicit RoutedApplication(const QString& initialLocation, QWidget* parent = nullptr);

  /// Replaces the current location and its page.
  void go(const QString& location, std::any extra = {});

  [[nodiscard]] QString location() const;
  /// The page on top, or null.
  [[nodiscard]] QWidget* page() const;
  [[nodiscard]] AppRouter& router() const { return *router_; }
  /// The guide's floating button over the pages.
  [[nodiscard]] QuorviGuideLauncher* guideLauncher() const;

Q_SIGNALS:
  void locationChanged(const QString& location);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QPointer<AppRouter> router_;
  QPointer<QWidget> view_;
  QPointer<CloudChangeNotice> notice_;
  QPointer<QuorviGuideLauncher> guide_;
};

}  // namespace quorvi
