/*
 * Floats a guide button over the app's pages, keeps it off the controls beneath it and opens the
 * guide for the screen in view. Signals about routes, pages, preferences and layout lead to
 * relayout(), which gathers obstacles with findPageObstacles(), asks corner() for the place, sets
 * the geometry and leaves scaling in and out to syncVisibility(). shownCorner_ is where the button
 * is drawn and corner() where it belongs; move_ glides from one to the other. Mouse input arrives
 * in eventFilter() and becomes a drag or a call of open(). A finished drag is saved as a side and
 * a relative height.
 */
#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"

#include "core/router/app_router.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/cards/quorvi_page_hero.h"
#include "core/widgets/cards/quorvi_stat_tile.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/buttons/floating_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/painted_items.h"
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/quorvi_guide_sheet.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEasingCurve>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTabBar>
#include <QEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>
#include <functional>

namespace quorvi {

namespace {

// Takes the warnings open() logs when showing the sheet throws.
Q_LOGGING_CATEGORY(lcGuideLauncher, "quorvi.guide.launcher")

constexpr int kLauncherMoveMs = 280;
constexpr int kLauncherScaleMs = 220;
// Pixels of horizontal plus vertical travel since the press: (3, 0) is still a tap, (2, 2) starts
// a drag.
constexpr int kLauncherDragThreshold = 4;
// The face widget keeps room around the disc for its shadow.
constexpr int kFaceMarginX = 6;
// relayout() and clearOfControls() both use these margins to get from the button's corner to the
// widget's, so they have to change together.
constexpr int kFaceMarginTop = 6;
// Room kept between the button and a page's own floating button.
constexpr int kFloatingClearance = 12;
// How far apart the places tried for the button are, along an edge.
constexpr double kClearStep = 8;

// Whether `w` reacts to a person at all: enabled, and not a picture that
// lets clicks through. The parts of a standard control count with it.
bool isReachable(const QWidget& w) {
  if (!w.isEnabled()) return false;
  // A widget that lets the mouse through may still be worked from the keyboard, so it drops out
  // only if it takes no focus either.
  if (w.testAttribute(Qt::WA_TransparentForMouseEvents) && w.focusPolicy() == Qt::NoFocus) return false;
  // Starts at the parent: a spin box itself counts, the line edit inside it does not, and one
  // control is not listed twice.
  for (const QWidget* p = w.parentWidget(); p != nullptr; p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QLineEdit*>(p))
      return false;
  return true;
}

// What a person works with on a page: buttons, fields, lists, tabs, the
// cards that open something and the custom controls that take focus.
bool isPageControl(const QWidget& w) {
  // The order of the tests matters. Item views and text editors are scroll areas too, so they have
  // to be settled before scroll areas are turned away as mere holders.
  if (!isReachable(w)) return false;
  if (qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
      qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
      qobject_cast<const QTabBar*>(&w) || qobject_cast<const QAbstractItemView*>(&w) ||
      qobject_cast<const QAbstractSlider*>(&w))
    return true;
  // Both editors expose readOnly as a Qt property, so one lookup serves the two classes. A
  // read-only editor is something to read, not a control.
  if (qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w))
    return !w.property("readOnly").toBool();
  if (qobject_cast<const QAbstractScrollArea*>(&w) || w.inherits("QTabWidget")) return false;
  // cursor() falls back to the parent's cursor when a widget has none of its own. WA_SetCursor
  // keeps the children of a clickable card from counting as controls too.
  if (w.testAttribute(Qt::WA_SetCursor) && w.cursor().shape() == Qt::PointingHandCursor) return true;
  // What is left has to be reachable by Tab. The meta-object test drops a bare QWidget, and also a
  // subclass without Q_OBJECT, which reports the meta-object of QWidget.
  if (!(w.focusPolicy() & Qt::TabFocus) || qobject_cast<const QLabel*>(&w) ||
      w.metaObject() == &QWidget::staticMetaObject)
    return false;
  // A page or panel that takes focus for its shortcuts holds the controls;
  // a segmented tab bar or a chip row is one.
  const std::function<bool(const QWidget&)> holdsControls = [&](const QWidget& holder) {
    for (const QObject* o : holder.children()) {
      const auto* child = qobject_cast<const QWidget*>(o);
      if (child == nullptr || child->isHidden()) continue;
      // One match at any depth is enough: a row with a single button in it is a holder, and that
      // button is counted by itself during the walk.
      if (qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QLineEdit*>(child) ||
          qobject_cast<const QAbstractItemView*>(child) || holdsControls(*child))
        return true;
    }
    return false;
  };
  return !holdsControls(w);
}

// What a person reads on a page: a card's surface, or a text or picture.
bool isPageContent(const QWidget& w) {
  if (qobject_cast<const AppCard*>(&w) || qobject_cast<const QuorviInkPanel*>(&w) ||
      qobject_cast<const QuorviPageHero*>(&w) || qobject_cast<const QuorviStatTile*>(&w))
    return true;
  // The exam statistics paint their result panel and its pills themselves;
  // known by name, as the guide builds on no screen of the groups.
  if (w.inherits("quorvi::ExamBrandPanel") || w.inherits("quorvi::ExamPanelPill")) return true;
  // A label with neither text nor picture shows nothing, so the button may rest on it.
  if (const auto* label = qobject_cast<const QLabel*>(&w))
    return !label->text().isEmpty() || !label->pixmap().isNull();
  if (const auto* text = qobject_cast<const StyledText*>(&w)) return !text->text().isEmpty();
  return false;
}

// Whether the button over `mine` hides the control at `control` by the
// looser measure, when no place clear of every control is left: a small one
// anywhere, a large one (a list, a wide card) at its middle or a quarter in.
bool coversControl(const QRectF& mine, const QRect& control) {
  // Tested before the slack below is added, so a control the button does not touch is never
  // reported as covered.
  if (!mine.intersects(QRectF(control))) return false;
  constexpr int kButton = QuorviGuideLauncher::kButtonSize;
  if (control.width() <= 3 * kButton && control.height() <= 3 * kButton) return true;
  // For a large control of 804 by 404 at (0, 0) the inset rectangle runs from 2 to 801 and from 2
  // to 401. The probes are then its center (401, 201), (202, 201) and (601, 201) across, and (401,
  // 102) and (401, 301) down. Edges and corners hold no probe, so the button may lie there.
  const QRect in = control.adjusted(2, 2, -2, -2);
  const QPoint points[] = {in.center(), QPoint(in.left() + in.width() / 4, in.center().y()),
                           QPoint(in.right() - in.width() / 4, in.center().y()),
                           QPoint(in.center().x(), in.top() + in.height() / 4),
                           QPoint(in.center().x(), in.bottom() - in.height() / 4)};
  // Four pixels of slack on each side, so that a probe just beside the button counts as hidden.
  const QRectF near = mine.adjusted(-4, -4, 4, 4);
  return std::any_of(std::begin(points), std::end(points), [&](QPoint pt) { return near.contains(pt); });
}

}  // namespace

QuorviGuideLauncher::QuorviGuideLauncher(AppRouter& router, QWidget* parent)
    : QuorviGuideLauncher(router, parent, Options{}) {}

// The order of construction matters: preferences and timers come before the code that reads or
// starts them, the face and callout before retranslate() sets their texts, and both animations
// before the first relayout(), which asks for their state.
QuorviGuideLauncher::QuorviGuideLauncher(AppRouter& router, QWidget* parent, Options options)
    : QWidget(parent), router_(&router), options_(std::move(options)) {
  setObjectName(QStringLiteral("QuorviGuideLauncher"));
  // Later code uses prefs_ without a null test, which this fallback to the shared instance allows.
  prefs_ = options_.preferences ? options_.preferences : &QuorviGuidePreferences::instance();
  if (!options_.timers) options_.timers = qtGuideTimers();
  // Starting a timer cancels its pending run, so page detection and the intro need one each; with
  // a shared timer a page change would cut the intro off.
  pageTimer_ = options_.timers();
  introTimer_ = options_.timers();
  if (!options_.openSheet) {
    // The default opener shows the sheet over the router's view, or over the parent while there is
    // no view. With the launcher as the context of the connection, the callback is dropped if the
    // launcher goes first.
    options_.openSheet = [this](GuidePage page, const QStringList& tabs, std::function<void()> closed) {
      AppRouter* r = router_.data();
      QWidget* context = (r && r->view()) ? r->view() : parentWidget();
      auto* sheet = showQuorviGuide(context, page, r, tabs);
      connect(sheet, &AppBottomSheet::finished, this, [closed] { closed(); });
    };
  }

  face_ = new GuideBubbleFace(this);
  face_->installEventFilter(this);
  face_->setAccessibleDescription(QStringLiteral("button"));
  callout_ = new GuideIntroCallout(QString(), this);
  callout_->hide();
  // Can run before move_ exists: it calls relayout() only while the callout is visible, and the
  // callout has just been hidden.
  retranslate();

  move_ = new QVariantAnimation(this);
  move_->setDuration(kLauncherMoveMs);
  move_->setEasingCurve(QEasingCurve::OutBack);
  // Each frame passes through relayout(false), so the callout travels with the button. relayout()
  // sees move_ running and keeps the shownCorner_ set here.
  connect(move_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    shownCorner_ = v.toPointF();
    relayout(false);
  });
  scale_ = new QVariantAnimation(this);
  scale_->setDuration(kLauncherScaleMs);
  connect(scale_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { face_->setScale(v.toDouble()); });

  if (parent != nullptr) parent->installEventFilter(this);
  connect(&router, &AppRouter::locationChanged, this, [this] {
    QPointer<QuorviGuideLauncher> self(this);
    // Waits one turn of the event loop, so the code that emitted the signal has returned before
    // the page is examined. relayoutSoon() is called even if onRoute() finds the path unchanged,
    // as when only the query differs.
    QTimer::singleShot(0, this, [self] {
      if (!self) return;
      self->watchContent();
      self->onRoute();
      self->relayoutSoon();
    });
  });
  connect(&router, &AppRouter::branchChanged, this, [this] {
    watchContent();
    relayoutSoon();
  });
  auto& observer = QuorviGuideNavigatorObserver::instance();
  observer.attach(&router);
  connect(&observer, &QuorviGuideNavigatorObserver::published, this, [this] { onPagesChanged(); });
  connect(prefs_, &QuorviGuidePreferences::enabledChanged, this, [this] { relayout(false); });
  connect(prefs_, &QuorviGuidePreferences::positionChanged, this, [this] { relayout(true); });

  path_ = currentPath();
  // Has to come before introSeen() and restingCorner(), which read the preferences.
  prefs_->load();
  if (!prefs_->introSeen()) startIntro();
  // A first place from the saved position alone, as the obstacle lists are still empty. The
  // relayout() below fills them and corrects it.
  shownCorner_ = restingCorner();
  face_->setScale(0.0);
  watchContent();
  relayout(false);
  detectScreen();
}

// The animations are child objects and are deleted only after this body has run. Their handlers
// use members of the launcher, so they are cut off here.
QuorviGuideLauncher::~QuorviGuideLauncher() {
  introTimer_->cancel();
  pageTimer_->cancel();
  move_->disconnect(this);
  scale_->disconnect(this);
}

// Uses one timer for two runs: the first waits before the callout appears, the second keeps it up
// for kIntroShowMs. open() can end the second early by cancelling the timer.
void QuorviGuideLauncher::startIntro() {
  QPointer<QuorviGuideLauncher> self(this);
  introTimer_->start(kIntroDelayMs, [self] {
    if (!self) return;
    self->showIntro_ = true;
    self->relayout(false);
    // Starting the timer from inside its own callback works because QtGuideTimer moves the
    // callback out before running it. Another GuideTimer has to allow the same.
    self->introTimer_->start(kIntroShowMs, [self] {
      if (!self) return;
      self->showIntro_ = false;
      self->relayout(false);
      // Comes at the end of the showing, so a launcher destroyed earlier does not mark the intro
      // as seen here.
      self->prefs_->markIntroSeen();
    });
  });
}

QString QuorviGuideLauncher::currentPath() const {
  if (!router_) return {};
  const QString location = router_->location();
  if (location.isEmpty()) return {};
  // Drops the query and fragment: /groups/7?tab=1 gives /groups/7. onRoute() therefore ignores
  // changes in those parts.
  return QUrl(location).path();
}

// Asks the parent, since the button's side belongs to the window's direction; the launcher's own
// direction counts only without a parent.
bool QuorviGuideLauncher::isRtl() const {
  const QWidget* p = parentWidget();
  return (p ? p->layoutDirection() : layoutDirection()) == Qt::RightToLeft;
}

QRect QuorviGuideLauncher::contentArea() const {
  const QWidget* p = parentWidget();
  if (p == nullptr) return {};
  const QRect window = p->rect().marginsRemoved(options_.insets);
  const QRect content = router_ ? router_->contentRect(p) : QRect();
  // No view yet (or a view that lies elsewhere): the whole window.
  const QRect inside = content.intersected(window);
  return inside.isEmpty() ? window : inside;
}

// Gives the range for the button's top-left corner, not the area it covers, so the button's size
// is already taken off right and bottom. For content of 400 by 800 at (0, 0), x runs from 10 to
// 390 - kButtonSize and y from 64 to 704 - kButtonSize. An empty result means the button does not
// fit, and isButtonShown() then hides it.
QRectF QuorviGuideLauncher::freeArea() const {
  const QRect c = contentArea();
  if (c.isEmpty()) return {};
  const double left = c.left() + 10;
  const double top = c.top() + 64;
  // Uses left plus width because QRect::right() is one pixel less than that.
  const double right = c.left() + c.width() - 10 - kButtonSize;
  const double bottom = c.top() + c.height() - 96 - kButtonSize;
  if (right - left <= 0 || bottom - top <= 0) return {};
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Sorts what lies under the button's possible places into five lists, in the parent's coordinates,
// for restingCorner() and clearOfControls(). It also renews the event filters on the widgets it
// walked, so that later changes in them place the button again.
void QuorviGuideLauncher::findPageObstacles() {
  floating_.clear();
  controls_.clear();
  items_.clear();
  loose_.clear();
  content_.clear();
  QSet<QObject*> walked;
  QList<QAbstractItemView*> itemViews;
  // A scope guard, so the early return below also releases the widgets of a page that is gone.
  // Only differences are touched: dropped widgets lose the filter and new ones gain it.
  auto rewatch = qScopeGuard([&] {
    for (QObject* o : std::as_const(watchedInPage_))
      if (!walked.contains(o)) o->removeEventFilter(this);
    for (QObject* o : std::as_const(walked))
      if (!watchedInPage_.contains(o)) {
        o->installEventFilter(this);
        // The sets hold plain pointers, so a destroyed widget has to leave them before its address
        // can be used again.
        connect(o, &QObject::destroyed, this, [this](QObject* gone) {
          watchedInPage_.remove(gone);
          itemWatch_.remove(gone);
        });
      }
    watchedInPage_ = walked;
    watchItemViews(itemViews);
  });
  QWidget* p = parentWidget();
  QWidget* page = router_ ? router_->topPage() : nullptr;
  if (p == nullptr || page == nullptr || !page->isVisible()) return;
  // Only the two strips the button can rest in are looked through: a page
  // of two thousand cards is not walked whole on every change.
  const QRectF area = freeArea();
  // The saved x counts from the side where reading starts: 0 is left in a left-to-right layout and
  // right in a right-to-left one.
  const double fraction = isRtl() ? 1.0 - prefs_->position().x() : prefs_->position().x();
  const double x = area.left() + area.width() * fraction;
  // Mirrors x within the area: with a range from 10 to 330, 330 becomes 10. clearOfControls()
  // tries the same two sides, so both strips have to be known.
  const double otherX = area.left() + area.right() - x;
  const int margin = kFloatingClearance;
  const QRect strips[] = {QRect(qRound(x) - margin, 0, kButtonSize + 2 * margin, p->height()),
                          QRect(qRound(otherX) - margin, 0, kButtonSize + 2 * margin, p->height())};
  // Carries the holder's top-left corner and its visible part down the tree. A widget outside both
  // strips is skipped with its whole subtree, which cannot reach further because Qt clips children
  // to their parent.
  std::function<void(QWidget*, QPoint, QRect)> walk = [&](QWidget* holder, QPoint at, QRect clip) {
    for (QObject* o : holder->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w == nullptr || w->isHidden() || w->isWindow()) continue;
      const QRect r(at + w->pos(), w->size());
      // Recorded whole, before clipping and the strip test, and not walked into. Its clearance is
      // handled apart from that of ordinary controls.
      if (isFloatingButton(w)) {
        floating_ << r;
        continue;
      }
      // Only the part its scrolling holders show.
      const QRect shown = r & clip;
      // The callout of the first seconds reaches towards the middle: then
      // the whole page is looked through.
      if (shown.isEmpty() || (!showIntro_ && !(shown.intersects(strips[0]) || shown.intersects(strips[1])))) continue;
      // A sliver thinner than four pixels is no obstacle, but its children are still walked.
      if (shown.width() >= 4 && shown.height() >= 4) {
        // A list that paints its rows or cards is as much a control as the
        // items it shows, and no more.
        if (paintsItems(*w) && isReachable(*w)) {
          if (isPageControl(*w)) loose_ << shown;
          // The painted items are asked for in the widget's own coordinates, so the visible part
          // is shifted there and each result shifted back.
          for (const QRect& item : paintedItemRects(*w, shown.translated(-r.topLeft())))
            items_ << item.translated(r.topLeft());
          if (auto* view = qobject_cast<QAbstractItemView*>(w)) itemViews << view;
        } else if (qobject_cast<QScrollBar*>(w)) {
          // A page's scroll bar runs down the edge the button rests by; the
          // wheel and the keys scroll as well.
          if (isPageControl(*w)) loose_ << shown;
        } else if (isPageControl(*w)) {
          controls_ << shown;
        } else if (isPageContent(*w)) {
          content_ << shown;
        }
      }
      // Plain holders are watched as well, since a layout change or a move in one of them shifts
      // the controls it holds.
      walked.insert(w);
      walk(w, r.topLeft(), shown);
    }
  };
  // mapTo() needs the launcher's parent to be an ancestor of the page. The page itself is not
  // classified, only what is inside it.
  const QPoint pageAt = page->mapTo(p, QPoint(0, 0));
  walk(page, pageAt, QRect(pageAt, page->size()));
}

// Looks for the nearest place to `at` that passes the strictest fit the page allows. It reads the
// lists left by the last findPageObstacles(), so stale lists give a stale place.
QPointF QuorviGuideLauncher::clearOfControls(QPointF at, const QRectF& area) const {
  // The whole widget the button (with its shadow) and, while it shows, its
  // callout take, as relayout() places them: clicks there reach neither.
  const bool callout = showIntro_;
  const QSize calloutSize = callout ? callout_->sizeHint() : QSize();
  // Best: nothing under the button but the page's ground. Then: no part of
  // any control or painted item (cards and texts may lie under it). Last,
  // when the page leaves no such place: large controls only at their
  // middle, lists and scroll bars as wholes among them.
  enum class Fit { bare, strict, loose };
  auto clear = [&](QPointF corner, Fit fit) {
    // On the left side the callout extends the taken area to the right, on the right side to the
    // left, always towards the middle.
    const bool left = corner.x() < area.center().x();
    const int extra = callout ? calloutSize.width() + 4 : 0;
    const int buttonX = qRound(corner.x());
    const QRectF taken(left ? buttonX - kFaceMarginX : buttonX - kFaceMarginX - extra,
                       qRound(corner.y()) - kFaceMarginTop, face_->width() + extra,
                       std::max(face_->height(), calloutSize.height()));
    const auto covers = [&](const QRect& c) {
      return fit == Fit::loose ? coversControl(taken, c) : taken.intersects(QRectF(c));
    };
    if (std::any_of(controls_.cbegin(), controls_.cend(), covers) ||
        std::any_of(items_.cbegin(), items_.cend(), covers))
      return false;
    // The two stricter fits pass over these. There the visible rows and cards count one by one
    // through items_, and a scroll bar may be covered.
    if (fit == Fit::loose && std::any_of(loose_.cbegin(), loose_.cend(), covers)) return false;
    if (fit == Fit::bare && std::any_of(content_.cbegin(), content_.cend(), covers)) return false;
    // Floating buttons block a place at every fit. They are measured against the button's square
    // alone, with the clearance around them.
    const QRectF mine(corner, QSizeF(kButtonSize, kButtonSize));
    for (const QRect& other : floating_)
      if (mine.intersects(QRectF(other).adjusted(-kFloatingClearance, -kFloatingClearance, kFloatingClearance,
                                                 kFloatingClearance)))
        return false;
    return true;
  };
  if (controls_.isEmpty() && items_.isEmpty() && loose_.isEmpty() && content_.isEmpty()) return at;
  // Along its own side first, then the other side at the same heights.
  const double otherX = area.left() + area.right() - at.x();
  // The fit is the outermost loop: a bare place on the other side wins over a strict one close by.
  for (const Fit fit : {Fit::bare, Fit::strict, Fit::loose}) {
    if (clear(at, fit)) return at;
    for (const double x : {at.x(), otherX}) {
      // Moves outwards in steps of 8, upwards first. From y = 300 the heights tried are 300, 292,
      // 308, 284, 316 and so on. Going as far as the full height reaches both ends from any start.
      for (double step = 0; step <= area.height(); step += kClearStep) {
        for (const double y : {at.y() - step, at.y() + step}) {
          if (y < area.top() || y > area.bottom()) continue;
          if (clear(QPointF(x, y), fit)) return QPointF(x, y);
        }
      }
    }
  }
  // No place passes even the loosest fit, so the button stays where it was asked to be and covers
  // something.
  return at;
}

void QuorviGuideLauncher::watchItemViews(const QList<QAbstractItemView*>& views) {
  // Rows scroll, arrive and go without the view moving: each change places
  // the button again.
  for (auto it = itemWatch_.begin(); it != itemWatch_.end();) {
    // The key is compared by address only. A view that was not met in this walk loses its
    // connections and its entry.
    if (views.contains(static_cast<QAbstractItemView*>(it.key()))) {
      ++it;
      continue;
    }
    for (const QMetaObject::Connection& c : std::as_const(it->links)) disconnect(c);
    it = itemWatch_.erase(it);
  }
  for (QAbstractItemView* view : views) {
    ItemWatch& watch = itemWatch_[view];
    // Skips a view that is already connected to its present model. A replaced model fails this
    // test, and the links are then made anew so that none stays on the old one.
    if (!watch.links.isEmpty() && watch.model == view->model()) continue;
    for (const QMetaObject::Connection& c : std::as_const(watch.links)) disconnect(c);
    watch.links.clear();
    watch.model = view->model();
    const auto again = [this] { relayoutSoon(); };
    watch.links << connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, again)
                << connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, again);
    // A view without a model is followed through its scroll bars alone.
    if (QAbstractItemModel* model = view->model()) {
      watch.links << connect(model, &QAbstractItemModel::modelReset, this, again)
                  << connect(model, &QAbstractItemModel::layoutChanged, this, again)
                  << connect(model, &QAbstractItemModel::rowsInserted, this, again)
                  << connect(model, &QAbstractItemModel::rowsRemoved, this, again)
                  << connect(model, &QAbstractItemModel::rowsMoved, this, again);
    }
  }
}

// Turns the saved fractions into a corner inside freeArea(), lifts it above floating buttons and
// lets clearOfControls() finish. The saved position is not changed, so the button returns to it
// once the obstacles are gone.
QPointF QuorviGuideLauncher::restingCorner() const {
  const QRectF area = freeArea();
  const QPointF pos = prefs_->position();
  const double fraction = isRtl() ? 1.0 - pos.x() : pos.x();
  QPointF at(area.left() + area.width() * fraction, area.top() + area.height() * pos.y());
  // Above a page's own floating button in the same corner, never on it.
  for (const QRect& other : floating_) {
    const QRectF keep = QRectF(other).adjusted(-kFloatingClearance, -kFloatingClearance, kFloatingClearance,
                                               kFloatingClearance);
    const QRectF mine(at, QSizeF(kButtonSize, kButtonSize));
    if (!keep.intersects(mine)) continue;
    // For a floating button with its top at 600, keep begins at 588 and the corner goes to 588 -
    // kButtonSize, which leaves the 12 pixels free. Rectangles that only touch do not intersect.
    at.setY(std::max(area.top(), keep.top() - kButtonSize));
  }
  return clearOfControls(at, area);
}

void QuorviGuideLauncher::watchContent() {
  QWidget* p = parentWidget();
  // The branch host while the shell shows, else the router's view.
  QWidget* host = router_ ? router_->branchStackHost() : nullptr;
  if (host == nullptr && router_) host = router_->view();
  QWidget* page = router_ ? router_->topPage() : nullptr;
  // Handled before the early return below, because a new page can appear under the same chain of
  // hosts.
  if (page != watchedPage_) {
    if (watchedPage_) watchedPage_->removeEventFilter(this);
    watchedPage_ = page;
    if (page != nullptr) page->installEventFilter(this);
  }
  QList<QPointer<QWidget>> chain;
  // Follows the host up to the launcher's parent, since a holder in between can move or resize
  // without an event reaching the host. The parent is left out; the constructor watches it.
  for (QWidget* w = host; w != nullptr && w != p; w = w->parentWidget()) chain << w;
  if (chain == watched_) return;
  for (const auto& w : std::as_const(watched_)) {
    if (w) w->removeEventFilter(this);
  }
  watched_ = chain;
  for (const auto& w : std::as_const(watched_)) w->installEventFilter(this);
}

// Joins a burst of layout events into one relayout on the next turn of the event loop.
void QuorviGuideLauncher::relayoutSoon() {
  if (relayoutPending_) return;
  relayoutPending_ = true;
  QPointer<QuorviGuideLauncher> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before the work, so a change set off by the relayout itself can ask for another
    // round.
    self->relayoutPending_ = false;
    if (self->drag_) return;
    // A running glide has to stop first: relayout() does not search for obstacles while one runs,
    // and would keep the old target.
    self->move_->stop();
    self->shownCorner_ = self->corner();
    self->relayout(false);
  });
}

QPointF QuorviGuideLauncher::corner() const { return drag_ ? *drag_ : restingCorner(); }

bool QuorviGuideLauncher::isOnLeftSide() const { return corner().x() < freeArea().center().x(); }

QRect QuorviGuideLauncher::buttonRect() const {
  return QRect(qRound(shownCorner_.x()), qRound(shownCorner_.y()), kButtonSize, kButtonSize);
}

// Answers whether the button has a place here at all; if not, relayout() hides the whole widget.
// isButtonVisible() adds the passing reasons, an open sheet or popup, for which the face is only
// scaled away.
bool QuorviGuideLauncher::isButtonShown() const {
  const bool hiddenHere = isGuideHiddenOn(path_) && screenPage_ != GuidePage::sessionHub;
  return !hiddenHere && prefs_->enabled() && !freeArea().isEmpty();
}

bool QuorviGuideLauncher::isButtonVisible() const {
  return isButtonShown() && !sheetOpen_ && QuorviGuideNavigatorObserver::instance().openPopups() == 0;
}

void QuorviGuideLauncher::syncVisibility() {
  const bool visible = isButtonVisible();
  // Takes effect at once, so a face that is still shrinking no longer takes clicks.
  face_->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
  // With nothing running and no change of target, the scale is set to its exact end value. While
  // an animation towards the same target runs, the next test leaves it alone.
  if (visible == visibleTarget_ && scale_->state() != QAbstractAnimation::Running) {
    face_->setScale(visible ? 1.0 : 0.0);
    return;
  }
  if (visible == visibleTarget_) return;
  visibleTarget_ = visible;
  scale_->stop();
  if (ReduceMotion::enabled()) {
    face_->setScale(visible ? 1.0 : 0.0);
    return;
  }
  scale_->setEasingCurve(visible ? QEasingCurve::OutBack : QEasingCurve::InCubic);
  // Starts from the present scale, so a reversal halfway does not jump.
  scale_->setStartValue(face_->scale());
  scale_->setEndValue(visible ? 1.0 : 0.0);
  scale_->start();
}

// Places everything for the present state. `animate` only allows a glide: during a drag, with
// reduced motion or while hidden the button jumps.
void QuorviGuideLauncher::relayout(bool animate) {
  QWidget* p = parentWidget();
  if (p == nullptr) return;
  if (!isButtonShown()) {
    hide();
    return;
  }
  // Skipped during a glide, where this method runs once per frame and a walk through the page each
  // time would be costly.
  if (move_->state() != QAbstractAnimation::Running) findPageObstacles();
  const QPointF target = corner();
  // Three cases: a drag wins over a glide, a new glide starts from where the button is drawn, and
  // otherwise the button jumps. A running glide matches none of them when `animate` is false, and
  // goes on.
  if (drag_) {
    move_->stop();
    shownCorner_ = target;
  } else if (animate && !ReduceMotion::enabled() && isVisible() && shownCorner_ != target) {
    move_->stop();
    move_->setStartValue(shownCorner_);
    move_->setEndValue(target);
    move_->start();
  } else if (move_->state() != QAbstractAnimation::Running) {
    shownCorner_ = target;
  }
  // The button by its outer edge on its side; the callout towards the middle.
  const bool left = isOnLeftSide();
  const bool callout = showIntro_ && isButtonVisible();
  const QSize calloutSize = callout ? callout_->sizeHint() : QSize();
  const int faceW = face_->width();
  const int w = faceW + (callout ? calloutSize.width() + 4 : 0);
  const int h = std::max(face_->height(), calloutSize.height());
  // On the right side the distance to the right edge is rounded instead of x. In a parent 400
  // wide, x = 299.5 gives 299, where rounding x itself would give 300.
  const int buttonX = left ? qRound(shownCorner_.x()) : p->width() - qRound(p->width() - shownCorner_.x() - kButtonSize) - kButtonSize;
  const int originX = left ? buttonX - kFaceMarginX : buttonX - kFaceMarginX - (callout ? calloutSize.width() + 4 : 0);
  // The widget takes only the room of the face and the callout, so the rest of the page keeps its
  // clicks.
  setGeometry(originX, qRound(shownCorner_.y()) - kFaceMarginTop, w, h);
  face_->move(left ? 0 : w - faceW, 0);
  callout_->setVisible(callout);
  if (callout) {
    callout_->resize(calloutSize);
    callout_->move(left ? faceW + 4 : 0, kFaceMarginTop + (kButtonSize - calloutSize.height()) / 2);
  }
  // Raised each time, as widgets added to the parent later would otherwise lie on top.
  show();
  raise();
  syncVisibility();
}

void QuorviGuideLauncher::onRoute() {
  const QString now = currentPath();
  if (now == path_) return;
  path_ = now;
  relayout(false);
}

void QuorviGuideLauncher::onPagesChanged() {
  detectScreen();
  QPointer<QuorviGuideLauncher> self(this);
  // Looks a second time after a delay, for content that reaches the page later. Further changes
  // restart the wait, so a quick series ends in one late look.
  pageTimer_->start(kRedetectMs, [self] {
    if (self) self->detectScreen();
  });
  // Needed even when the screen is the same, because the number of open popups may have changed.
  relayout(false);
}

void QuorviGuideLauncher::detectScreen() {
  const auto page = detectVisibleGuidePage();
  if (page == screenPage_) return;
  screenPage_ = page;
  relayout(false);
}

// Opens the guide once at a time: sheetOpen_ is set before anything else is called and turns a
// second tap away until `closed` runs.
void QuorviGuideLauncher::open() {
  if (!router_ || sheetOpen_) return;
  if (showIntro_) {
    showIntro_ = false;
    introTimer_->cancel();
    prefs_->markIntroSeen();
  }
  sheetOpen_ = true;
  relayout(false);
  const GuideScreenContext context = detectVisibleScreen();
  // The page found on screen comes first; the route decides only if none was recognized.
  const GuidePage page = context.page.value_or(guidePageForPath(path_));
  QPointer<QuorviGuideLauncher> self(this);
  // The sheet may outlive the launcher, hence the guarded pointer.
  const auto closed = [self] {
    if (!self) return;
    self->sheetOpen_ = false;
    self->relayout(false);
  };
  // This is reached from eventFilter(), and Qt does not support exceptions passing through its
  // event handling. Calling closed() brings the button back; otherwise sheetOpen_ would stay set
  // and block later taps.
  try {
    options_.openSheet(page, context.tabs, closed);
  } catch (const std::exception& e) {
    qCWarning(lcGuideLauncher) << "opening the guide failed:" << e.what();
    closed();
  } catch (...) {
    qCWarning(lcGuideLauncher) << "opening the guide failed";
    closed();
  }
}

// Once drag_ holds a value, corner() returns it instead of the resting place and relayoutSoon()
// holds back.
void QuorviGuideLauncher::beginDrag() {
  drag_ = corner();
}

void QuorviGuideLauncher::dragBy(QPointF delta) {
  if (!drag_) beginDrag();
  const QRectF area = freeArea();
  const QPointF moved = *drag_ + delta;
  // Movement beyond the edge is lost, not stored. With the right limit at 330, 325 plus 20 stops
  // at 330, and moving back by 5 gives 325 at once.
  drag_ = QPointF(std::clamp(moved.x(), area.left(), area.right()), std::clamp(moved.y(), area.top(), area.bottom()));
  relayout(false);
}

// Snaps to the nearer side and keeps the height as a fraction: with the area's top at 64 and a
// height of 500, y = 314 is saved as 0.5.
void QuorviGuideLauncher::endDrag() {
  const QRectF area = freeArea();
  const QPointF at = drag_.value_or(restingCorner());
  const bool left = at.x() < area.center().x();
  const double y = area.height() > 0 ? std::clamp((at.y() - area.top()) / area.height(), 0.0, 1.0) : 0.0;
  // Has to be cleared before the position is saved, so that a relayout caused by saving already
  // aims at the resting place.
  drag_.reset();
  const bool rtl = isRtl();
  // The reverse of the step in restingCorner(): the right side in a right-to-left layout is stored
  // as 0 and read back as 1 - 0.
  const double x = left ? (rtl ? 1.0 : 0.0) : (rtl ? 0.0 : 1.0);
  // The glide to the side starts where the button was let go.
  shownCorner_ = at;
  prefs_->setPosition(QPointF(x, y));
  relayout(true);
}

void QuorviGuideLauncher::retranslate() {
  // The screen's language (the page under the button may pin its own).
  const AppLocalizations& l = AppLocalizations::of(this);
  const QString ask = l.pick(u"اسأل مرشد كورفي", u"Ask Quorvi Guide");
  face_->setAccessibleName(ask);
  callout_->setText(ask);
  callout_->setLayoutDirection(l.layoutDirection());
  // A new text changes the callout's width, and with it the size and origin of the whole widget.
  if (callout_->isVisible()) relayout(false);
}

void QuorviGuideLauncher::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

bool QuorviGuideLauncher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)) {
    if (drag_) {
      // A drag keeps going inside what is left of the area.
      const QRectF area = freeArea();
      // The inner std::max keeps the upper bound from falling below the lower one, which
      // std::clamp requires.
      drag_ = QPointF(std::clamp(drag_->x(), area.left(), std::max(area.left(), area.right())),
                      std::clamp(drag_->y(), area.top(), std::max(area.top(), area.bottom())));
    }
    move_->stop();
    shownCorner_ = corner();
    relayout(false);
    // The filter runs before the parent handles its own event, so the page may not be laid out for
    // the new size yet. The placing is repeated on the next turn of the event loop.
    relayoutSoon();
  } else if ((watched == watchedPage_ || watchedInPage_.contains(watched)) &&
             (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildAdded ||
              event->type() == QEvent::ChildRemoved || event->type() == paintedItemsChangedEvent() ||
              // A scrolled page moves its content under the button.
              (event->type() == QEvent::Move && watched != watchedPage_))) {
    relayoutSoon();
  } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show ||
             event->type() == QEvent::Hide) {
    for (const auto& w : std::as_const(watched_)) {
      if (w == watched) {
        relayoutSoon();
        break;
      }
    }
  }
  if (watched == face_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        pressed_ = true;
        dragging_ = false;
        // Global coordinates, because the face moves with the drag and local ones would shift
        // under the pointer.
        pressPos_ = mouse->globalPosition();
        return true;
      }
      case QEvent::MouseMove: {
        if (!pressed_) break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF delta = mouse->globalPosition() - pressPos_;
        // pressPos_ stays put below the threshold, so small moves add up until they count as a
        // drag.
        if (!dragging_ && delta.manhattanLength() < kLauncherDragThreshold) return true;
        if (!dragging_) {
          dragging_ = true;
          beginDrag();
        }
        // Moved along after each step, since dragBy() expects the distance since the last one. The
        // first step includes the threshold distance, so the button does not trail the pointer.
        pressPos_ = mouse->globalPosition();
        dragBy(delta);
        return true;
      }
      case QEvent::MouseButtonRelease: {
        if (!pressed_) break;
        pressed_ = false;
        // A press that never became a drag is a tap and opens the guide.
        if (dragging_) {
          dragging_ = false;
          endDrag();
        } else {
          open();
        }
        return true;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quorvi
