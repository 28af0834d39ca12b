#pragma once

#include "features/quorvi_guide/domain/guide_page.h"
#include "features/quorvi_guide/presentation/guide_timer.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QAbstractItemView;
class QVariantAnimation;

namespace quorvi {

class AppRouter;
class GuideBubbleFace;
class GuideIntroCallout;
class QuorviGuidePreferences;

/// The floating guide button over the routed application's pages: it rests
/// at a stored place on a side edge, can be dragged and snaps to the nearer
/// side, and opens the guide sheet for the page and tab on screen. It stays
/// away from the hidden paths, while switched off, and while a dialog, a
/// sheet or the guide itself is open. The first start shows a callout
/// beside it after 2 s for 6 s.
class QuorviGuideLauncher final : public QWidget {
  Q_OBJECT
public:
  /// Opens the sheet for `page` and `tabs`; calls `closed` once it closed.
  /// May throw: a failure is logged and the button comes back.
  using SheetOpener = std::function<void(GuidePage page, const QStringList& tabs, std::function<void()> closed)>;

  struct Options {
    QuorviGuidePreferences* preferences = nullptr;
    GuideTimerFactory timers;
    SheetOpener openSheet;
    /// The window's system insets (none on the desktop).
    QMargins insets;
  };

  static constexpr int kButtonSize = 58;
  static constexpr int kIntroDelayMs = 2000;
  static constexpr int kIntroShowMs = 6000;
  static constexpr int kRedetectMs = 450;

  QuorviGuideLauncher(AppRouter& router, QWidget* parent);
  QuorviGuideLauncher(AppRouter& router, QWidget* parent, Options options);
  ~QuorviGuideLauncher() override;

  /// The part of the parent where pages show their content (beside the
  /// shell's sidebar), in the parent's coordinates.
  [[nodiscard]] QRect contentArea() const;
  /// The rectangle the button's top-left corner may take in the parent,
  /// inside the content area; empty when that is too small for the button.
  [[nodiscard]] QRectF freeArea() const;
  /// The button's top-left corner at rest (or while dragged).
  [[nodiscard]] QPointF corner() const;
  /// The button's rectangle in the parent's coordinates.
  [[nodiscard]] QRect buttonRect() const;
  [[nodiscard]] bool isOnLeftSide() const;

  /// Whether the button exists here: not on a hidden path (a scanned
  /// student's sessions excepted), switched on, and room for it.
  [[nodiscard]] bool isButtonShown() const;
  /// Whether it is also visible and tappable (no sheet, no popup).
  [[nodiscard]] bool isButtonVisible() const;
  [[nodiscard]] bool isIntroShowing() const { return showIntro_; }
  [[nodiscard]] bool isSheetOpen() const { return sheetOpen_; }
  [[nodiscard]] const QString& path() const { return path_; }
  [[nodiscard]] std::optional<GuidePage> screenPage() const { return screenPage_; }
  [[nodiscard]] GuideBubbleFace* face() const { return face_; }
  [[nodiscard]] GuideIntroCallout* callout() const { return callout_; }

  /// A tap: opens the guide sheet for what is on screen.
  void open();
  void beginDrag();
  void dragBy(QPointF delta);
  void endDrag();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void onRoute();
  /// The button's and the callout's texts in the language of the screen.
  void retranslate();
  void onPagesChanged();
  void detectScreen();
  void relayout(bool animate);
  void syncVisibility();
  void startIntro();
  [[nodiscard]] QString currentPath() const;
  [[nodiscard]] QPointF restingCorner() const;
  /// Looks up the page's own floating buttons and the controls it shows,
  /// in the parent's coordinates.
  void findPageObstacles();
  /// The nearest place to `at` along the content area's edges where the
  /// button covers none of the page's controls; `at` when there is none.
  [[nodiscard]] QPointF clearOfControls(QPointF at, const QRectF& area) const;
  /// Follows the scrolling and the rows of the item views looked through.
  void watchItemViews(const QList<QAbstractItemView*>& views);
  /// Watches the content area's widgets, so the button follows the sidebar.
  void watchContent();
  /// One relayout after the pending events (the page places its own
  /// floating buttons after its host was resized).
  void relayoutSoon();
  [[nodiscard]] bool isRtl() const;

  QPointer<AppRouter> router_;
  Options options_;
  QuorviGuidePreferences* prefs_;
  QString path_;
  std::optional<GuidePage> screenPage_;
  std::optional<QPointF> drag_;
  bool showIntro_ = false;
  bool sheetOpen_ = false;
  std::unique_ptr<GuideTimer> pageTimer_;
  std::unique_ptr<GuideTimer> introTimer_;
  GuideBubbleFace* face_ = nullptr;
  GuideIntroCallout* callout_ = nullptr;
  QVariantAnimation* move_ = nullptr;
  QVariantAnimation* scale_ = nullptr;
  QPointF shownCorner_;
  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressPos_;
  bool visibleTarget_ = false;
  bool relayoutPending_ = false;
  QList<QPointer<QWidget>> watched_;
  // The page shown and its widgets in the strips the button rests in,
  // watched so the button moves off the controls a page adds there.
  QPointer<QWidget> watchedPage_;
  QSet<QObject*> watchedInPage_;
  // The page's floating buttons and controls as last looked up: walking
  // the page's widgets on every frame of a move would cost more than the
  // move.
  QList<QRect> floating_;
  QList<QRect> controls_;
  // The rows and cards that lists paint; the lists themselves and the
  // scroll bars count only where nothing else is left.
  QList<QRect> items_;
  QList<QRect> loose_;
  // Cards and texts: covered only where the strips hold nothing else.
  QList<QRect> content_;
  struct ItemWatch {
    QPointer<QAbstractItemModel> model;
    QList<QMetaObject::Connection> links;
  };
  QHash<QObject*, ItemWatch> itemWatch_;
};

}  // namespace quorvi
