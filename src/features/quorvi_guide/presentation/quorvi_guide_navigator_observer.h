#pragma once

#include "features/quorvi_guide/domain/guide_page.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace quorvi {

class AppRouter;

/// Follows what the app shows for the guide: one object for the process over
/// the app's router. After a location change, a newly shown route or branch,
/// an overlay (dialog or sheet) opening or finishing, or a child added to or
/// removed from the router's top page, it publishes once per event-loop
/// turn: `openPopups` takes the number of open overlays and `pageRevision`
/// grows by 1. UI thread only.
class QuorviGuideNavigatorObserver final : public QObject {
  Q_OBJECT
public:
  [[nodiscard]] static QuorviGuideNavigatorObserver& instance();

  /// Follows `router` (a later call moves to another router).
  void attach(AppRouter* router);
  [[nodiscard]] AppRouter* router() const;

  [[nodiscard]] int pageRevision() const { return pageRevision_; }
  [[nodiscard]] int openPopups() const { return openPopups_; }
  [[nodiscard]] bool isPublishScheduled() const { return publishScheduled_; }

  /// Asks for a publication at the end of this event-loop turn; several asks
  /// in one turn give one.
  void schedulePublish();

Q_SIGNALS:
  /// Once per publication, after `openPopups` was set.
  void published(int pageRevision, int openPopups);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QuorviGuideNavigatorObserver() = default;
  void publish();
  void watchTopPage();

  QPointer<AppRouter> router_;
  QPointer<QWidget> watchedPage_;
  QMetaObject::Connection locationConnection_;
  QMetaObject::Connection routeConnection_;
  QMetaObject::Connection branchConnection_;
  int pageRevision_ = 0;
  int openPopups_ = 0;
  bool publishScheduled_ = false;
};

/// What is on screen under `topPage`: the page of the shallowest screen of
/// the guide's screen table (breadth first, in child order, at most 90
/// levels and 1,500 widgets a level) and the labels of the open tabs that
/// are visible, in the order found.
[[nodiscard]] GuideScreenContext detectVisibleScreenIn(QWidget* topPage);
/// The same under the app's router's top page; page none without a router.
[[nodiscard]] GuideScreenContext detectVisibleScreen();
[[nodiscard]] std::optional<GuidePage> detectVisibleGuidePage();

/// The page of a screen type (by its exact class name), or none.
[[nodiscard]] std::optional<GuidePage> guidePageForScreenClass(const char* className);
/// The class names of the guide's screen table, in its order.
[[nodiscard]] QList<QByteArray> guideScreenClassNames();

/// The open-tab label a widget offers (a tab marker's label, a segmented
/// tab bar's current label), or none.
[[nodiscard]] std::optional<QString> guideOpenTabLabel(const QWidget* widget);

/// Whether `widget` is shown with some part not covered or clipped away.
[[nodiscard]] bool isGuideWidgetOnScreen(const QWidget* widget);

}  // namespace quorvi
