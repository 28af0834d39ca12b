/*
 * Builds the guide's bottom sheet: a speaking header, a tab bar and one scrolled body, which is a
 * page explanation, a task list, a question box or a step-by-step walkthrough. Actions change a
 * few state fields (tab, open task, step, finished, query) and then call rebuild(), typing after a
 * short pause. rebuild() throws the old body away, builds the one the state asks for and refreshes
 * the bar and the header's speech. Since bodies don't persist, object names serve as keys: old and
 * new names are compared to choose a transition. Leaving closes the sheet before it navigates.
 */
#include "features/quorvi_guide/presentation/quorvi_guide_sheet.h"

#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "core/theme/fixed_color.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/quorvi_guide/presentation/guide_tabs.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/widgets/guide_phone_hint.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "l10n/app_localizations.h"
#include "l10n/icu_plural_rules.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// ARGB values, read with the alpha byte included. buildTimelineItem() picks one with index % 5, so
// the literal 5 there must change together with the length of this table: step 6 (index 5) starts
// again at the first colour.
constexpr quint32 kGuideStepAccents[] = {0xFF2251C7, 0xFF1FAE96, 0xFFF59E4C, 0xFF7C5CE0, 0xFFE5534B};
// Offered as chips on the ask tab while no question has been entered, in this order.
constexpr GuideHowTo kGuidePopularHowTos[] = {GuideHowTo::recordPayment, GuideHowTo::recordAttendance,
                                              GuideHowTo::addStudent, GuideHowTo::parentReport, GuideHowTo::backup};

// The enumerator's value is the index into the table, so the ten names must keep the order of
// GuideHowTo, and a new enumerator needs its name here or the read runs past the end. The names go
// into object names, among them the "walk-" key by which rebuild() recognises that the same task
// is still open.
QString guideHowToName(GuideHowTo howTo) {
  static const char* names[] = {"addStudent", "addGroup", "recordAttendance", "quickAttendance", "recordPayment",
                                "addSession", "weeklySchedule", "parentReport", "exportReport", "backup"};
  return QString::fromLatin1(names[static_cast<int>(howTo)]);
}

/// A card that calls `onTap` when clicked anywhere.
class GuideTapCard final : public QWidget {
public:
  // The styled-background attribute is needed because a plain QWidget subclass doesn't paint the
  // background and border of its style sheet by itself.
  GuideTapCard(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
  }
  void tap() {
    if (onTap_) onTap_();
  }
  // Lets a card get its action after it was built, for an action that needs a widget created
  // later; buildPageAnswerCard() does this with its list of steps.
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

protected:
  // Acts on release and tests the position, so a press that is dragged off the card before letting
  // go does nothing. Labels inside the card pass their mouse events up to it, which is how a click
  // on the text counts as a click on the card.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
  }

private:
  std::function<void()> onTap_;
};

// A `fixed` colour stays the same through a light or dark switch.
QLabel* guideLabel(const QString& text, int px, int weight, const QColor& color, QWidget* parent, bool fixed = false) {
  // Size and weight go through the font while the colour goes through a style sheet. A caller that
  // later sets its own style sheet on the label replaces this one, so it has to state the text
  // colour again. The colour is written as HexArgb to keep its alpha, which the 80 % subtitles of
  // the contact cards depend on.
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  QFont f = label->font();
  f.setPixelSize(px);
  f.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(f);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                           .arg(fixed ? fixedColorCss(color, QColor::HexArgb) : color.name(QColor::HexArgb)));
  return label;
}

// Replaces the colour's own alpha with `alpha`; guideAlpha() below multiplies instead.
QString guideRgba(QColor c, double alpha) {
  c.setAlphaF(static_cast<float>(alpha));
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// Finds the walkthrough's step card by the marker property that buildWalkthrough() sets, since the
// card's object name changes with the step. The result is null for a null body, for the tab bodies
// and for the finished screen, and rebuild() takes null as "no card to cross-fade".
QWidget* guideStepCardIn(QWidget* body) {
  if (body == nullptr) return nullptr;
  for (QWidget* w : body->findChildren<QWidget*>()) {
    if (w->property("guideStepCard").toBool()) return w;
  }
  return nullptr;
}

// Linear mix of each channel, alpha included: t = 0 gives `from`, t = 1 gives `to`. Callers keep t
// between 0 and 1, because fromRgbF needs its channels in that range.
QColor guideMix(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                          float(from.greenF() + (to.greenF() - from.greenF()) * t),
                          float(from.blueF() + (to.blueF() - from.blueF()) * t),
                          float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// Scales the alpha the colour already has: a colour at 0.5 with `alpha` 0.5 ends at 0.25, and an
// opaque one simply gets `alpha`.
QColor guideAlpha(QColor c, double alpha) {
  c.setAlphaF(float(c.alphaF() * alpha));
  return c;
}

QColor guideSecondaryText() {
  const auto& scheme = AppTheme::current().scheme;
  return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

// A 0-to-1 level that follows a target over `ms` and repaints `owner`;
// it jumps while motion is reduced.
class GuideLevel final : public QObject {
public:
  // The level and the target both begin at `start`, so a first setTarget() with the same value is
  // a no-op and a freshly built widget shows its state without animating. The level object is a
  // child of the widget it repaints and goes away with it.
  GuideLevel(int ms, double start, QWidget* owner) : QObject(owner), owner_(owner), level_(start), target_(start) {
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(ms);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { apply(v.toDouble()); });
    owner_->setProperty("guideLevel", level_);
  }
  // A change of direction halfway starts from the level on screen, not from the old end: a cell at
  // 0.4 on its way to 1 that is deselected runs from 0.4 back to 0, over the full duration. The
  // animation is stopped before the reduced-motion jump, otherwise its next tick would overwrite
  // the value just applied.
  void setTarget(double target) {
    if (target == target_) return;
    target_ = target;
    animation_->stop();
    if (ReduceMotion::enabled()) {
      apply(target);
      return;
    }
    animation_->setStartValue(level_);
    animation_->setEndValue(target);
    animation_->start();
  }
  [[nodiscard]] double level() const { return level_; }
  [[nodiscard]] bool running() const { return animation_->state() == QAbstractAnimation::Running; }

private:
  // The level is mirrored in a dynamic property of the owner, so it can be read from outside
  // without knowing the owner's class. Keep the property and the field in step by changing the
  // level here.
  void apply(double level) {
    level_ = level;
    owner_->setProperty("guideLevel", level);
    owner_->update();
  }
  QWidget* owner_;
  QVariantAnimation* animation_ = nullptr;
  double level_;
  double target_;
};

// One cell of the tab bar: icon and label; the selected one on the primary
// colour, the change over 200 ms.
class GuideTabCell final : public QToolButton {
public:
  // The starting level comes from `selected`, so the tab that is selected when the bar is first
  // built appears filled at once. Later changes go through setSelected() and animate.
  GuideTabCell(MaterialIcon icon, const QString& label, bool selected, QWidget* parent)
      : QToolButton(parent), icon_(icon), selection_(new GuideLevel(200, selected ? 1.0 : 0.0, this)) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(40);
    QFont f = font();
    f.setPixelSize(qRound(AppTheme::current().textTheme.labelLarge.size));
    f.setBold(true);
    setFont(f);
  }
  void setSelected(bool selected) { selection_->setTarget(selected ? 1.0 : 0.0); }
  [[nodiscard]] double level() const { return selection_->level(); }
  [[nodiscard]] QSize sizeHint() const override { return {120, 40}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {48, 40}; }

protected:
  // One level drives both the fill's opacity and the ink, so text and background change together.
  // At level 0 the fill is fully transparent and the ink is the secondary text colour.
  void paintEvent(QPaintEvent*) override {
    const auto& scheme = AppTheme::current().scheme;
    const double t = selection_->level();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(guideAlpha(scheme.primary, t));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    const QColor ink = guideMix(guideSecondaryText(), scheme.onPrimary, t);
    const QFontMetrics fm(font());
    const int gap = 6;
    // What is left for the label after 16 px of side padding, the 18 px icon and the gap: a 120 px
    // cell leaves 80 px. In a cell narrower than 40 px this goes negative, so the next line raises
    // it to 0 before eliding.
    const int room = width() - 16 - 18 - gap;
    const QString label = fm.elidedText(text(), Qt::ElideRight, std::max(0, room));
    const int contentW = 18 + gap + fm.horizontalAdvance(label);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Icon and label are centred as one block, and the icon sits on the start side. With a width
    // of 120 and a 50 px label the block is 74 px wide and starts at 23. Left to right, the icon
    // is at 23 and the text at 47; right to left, the text is at 23 and the icon at 79.
    const double left = (width() - contentW) / 2.0;
    const QRectF iconRect(rtl ? left + contentW - 18 : left, (height() - 18) / 2.0, 18, 18);
    MaterialIconPainter::paint(p, iconRect, icon_, ink, layoutDirection());
    p.setPen(ink);
    p.setFont(font());
    // The extra pixel leaves room for rounding, so that the last glyph isn't cut off.
    const QRectF textRect(rtl ? left : left + 18 + gap, 0, fm.horizontalAdvance(label) + 1, height());
    p.drawText(textRect, Qt::AlignCenter, label);
  }

private:
  MaterialIcon icon_;
  GuideLevel* selection_;
};

// One segment of the walkthrough's progress bar; its colour changes over 250 ms.
class GuideSegment final : public QToolButton {
public:
  // `wasDone` is the state shown before this rebuild, not the one wanted now. buildWalkthrough()
  // calls setDone() right after construction, and the difference between the two is what animates.
  GuideSegment(bool wasDone, QWidget* parent) : QToolButton(parent), done_(new GuideLevel(250, wasDone ? 1.0 : 0.0, this)) {
    // The app's style sheet gives tool buttons a height of their own.
    setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; margin: 0px; min-height: 6px; max-height: 6px; }"));
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
  }
  void setDone(bool done) { done_->setTarget(done ? 1.0 : 0.0); }
  // An unfilled segment is the outline colour at half its alpha, and a filled one is the primary
  // colour. Where the scheme has no outline variant, the surface's text colour takes its place.
  [[nodiscard]] QColor colour() const {
    const auto& scheme = AppTheme::current().scheme;
    const QColor rest = scheme.outlineVariant.isValid() ? scheme.outlineVariant : scheme.onSurface;
    return guideMix(guideAlpha(rest, 0.5), scheme.primary, done_->level());
  }
  [[nodiscard]] QSize sizeHint() const override { return {40, 6}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {8, 6}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour());
    p.drawRoundedRect(QRectF(rect()), 3, 3);
  }

private:
  GuideLevel* done_;
};

// The hide action: a closed eye and the label, both in the secondary text colour.
class GuideHideButton final : public QPushButton {
public:
  GuideHideButton(const QString& label, QWidget* parent = nullptr) : QPushButton(label, parent) {
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    QFont f = font();
    f.setPixelSize(qRound(AppTheme::current().textTheme.labelLarge.size));
    f.setWeight(QFont::DemiBold);
    setFont(f);
  }
  // Text width plus an 18 px icon, an 8 px gap and 16 px of padding on each side. paintEvent()
  // uses the same 18 and 8, so the two must change together or the content stops fitting the
  // button.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 18 + 8 + 32, 40};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(guideAlpha(guideSecondaryText(), 0.08));
      // The radius is half of the hinted height of 40, which gives the hover fill round ends.
      p.drawRoundedRect(QRectF(rect()), 20, 20);
    }
    const QColor ink = guideSecondaryText();
    const QFontMetrics fm(font());
    const int contentW = 18 + 8 + fm.horizontalAdvance(text());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double left = (width() - contentW) / 2.0;
    MaterialIconPainter::paint(p, QRectF(rtl ? left + contentW - 18 : left, (height() - 18) / 2.0, 18, 18),
                               MaterialIcons::visibilityOffRounded, ink, layoutDirection());
    p.setPen(ink);
    p.setFont(font());
    // 26 is the icon's 18 px plus the 8 px gap. Right to left, the text starts at the left edge of
    // the block and the icon ends it.
    p.drawText(QRectF(rtl ? left : left + 26, 0, fm.horizontalAdvance(text()) + 1, height()), Qt::AlignCenter, text());
  }
};

// Draws its widget faded, moved down and scaled about its centre: the
// entrances and transitions of the sheet's parts.
class GuideMotionEffect final : public QGraphicsEffect {
public:
  // `maxDrop` is the largest drop that set() will be given. It fixes the bounding rectangle for
  // the effect's whole life, so a larger drop would be clipped at the bottom.
  GuideMotionEffect(double maxDrop, QObject* parent) : QGraphicsEffect(parent), maxDrop_(maxDrop) {}
  void set(double opacity, double drop, double scale) {
    opacity_ = opacity;
    drop_ = drop;
    scale_ = scale;
    update();
  }
  // Extra room is needed below only: the drop moves the picture down, and the scales in use do not
  // exceed 1, so it never grows beyond its own rectangle.
  [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override { return rect.adjusted(0, 0, 0, maxDrop_); }

protected:
  void draw(QPainter* painter) override {
    QPoint offset;
    // The pixmap is in device pixels while the offset is in logical ones, so its size is divided
    // by the pixel ratio before the centre is worked out. A 200 × 100 pixmap at ratio 2 covers 100
    // × 50 logical pixels, and its centre lies 50 and 25 from the offset.
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) return;
    const QSizeF size = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    const QPointF centre = QPointF(offset) + QPointF(size.width() / 2, size.height() / 2);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Multiplied rather than set, so that an opacity already on the painter still counts.
    painter->setOpacity(painter->opacity() * opacity_);
    // Painter transforms apply to the picture in reverse order: the centre is moved to the origin,
    // the scale is applied there, and the result is moved back and lowered by the drop. Scaling
    // without the two moves would also shift the widget towards the painter's origin.
    painter->translate(centre + QPointF(0, drop_));
    painter->scale(scale_, scale_);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
  }

private:
  double maxDrop_;
  double opacity_ = 1;
  double drop_ = 0;
  double scale_ = 1;
};

// Runs `widget`'s entrance over `ms` (ease-out cubic): it fades in while it
// rises `drop` pixels and grows from `fromScale`. Nothing with reduce motion.
QVariantAnimation* guideEntrance(QWidget* widget, int ms, double drop, double fromScale) {
  // Callers must expect null here: it means that motion is reduced and the widget is simply shown
  // in its final state.
  if (ReduceMotion::enabled()) return nullptr;
  auto* effect = new GuideMotionEffect(drop, widget);
  // The starting values are set before the effect is installed, so the widget can't appear once at
  // full opacity before the first tick.
  effect->set(0, drop, fromScale);
  widget->setGraphicsEffect(effect);
  auto* animation = new QVariantAnimation(widget);
  animation->setDuration(ms);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  // A widget has one graphics effect at a time, and installing another deletes the former. The
  // guarded pointer keeps a tick or the end of this animation from touching an effect that was
  // replaced meanwhile.
  QPointer<GuideMotionEffect> guard(effect);
  QObject::connect(animation, &QVariantAnimation::valueChanged, effect, [guard, drop, fromScale](const QVariant& v) {
    // The value is already eased. Halfway through the time the ease-out cubic gives t = 0.875, so
    // a drop of 14 is down to 1.75 px and a scale from 0.96 has reached 0.995.
    const double t = v.toDouble();
    if (guard) guard->set(t, drop * (1 - t), fromScale + (1 - fromScale) * t);
  });
  QObject::connect(animation, &QVariantAnimation::finished, widget, [widget, guard] {
    // Taking the effect off at the end returns the widget to direct painting instead of going
    // through a pixmap on each repaint. The comparison leaves alone an effect that was put on
    // later.
    if (guard && widget->graphicsEffect() == guard) widget->setGraphicsEffect(nullptr);
  });
  // The animation deletes itself once stopped, so the returned pointer is good only until then.
  // GuideTransition watches its destroyed signal for this reason.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  return animation;
}

// The last frame of what was shown, fading out over what replaces it while
// that one makes its entrance. Gone when done.
class GuideTransition final : public QWidget {
public:
  // `oldAt` is in the coordinates of `parent`, because the overlay covers the parent's whole
  // rectangle as it is at this moment. `incoming` must be laid out already, as its entrance begins
  // here.
  GuideTransition(QWidget* parent, QPixmap old, QPoint oldAt, QWidget* incoming, int ms, double drop, double fromScale)
      : QWidget(parent), old_(std::move(old)), oldAt_(oldAt), incoming_(incoming) {
    // The fading picture lies above the new content, so without this it would swallow clicks meant
    // for the new buttons until the fade ended.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
    entrance_ = guideEntrance(incoming, ms, drop, fromScale);
    // With reduced motion there is no entrance to follow, so the overlay is never shown and
    // removes itself.
    if (entrance_ == nullptr) {
      deleteLater();
      return;
    }
    // Uses the same eased value as the entrance: when the new content is at 0.875 opacity, the old
    // picture is at 0.125.
    connect(entrance_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      t_ = v.toDouble();
      update();
    });
    // The animation is a child of the incoming widget, so this signal comes both after a normal
    // end and when that widget is deleted halfway. In either case the overlay hides at once and is
    // deleted later, and it can't stay behind over the content.
    connect(entrance_, &QObject::destroyed, this, [this] {
      entrance_ = nullptr;
      hide();
      deleteLater();
    });
    show();
    // The overlay shares its parent with the new body, so it has to be put on top to be seen over
    // it.
    raise();
  }
  [[nodiscard]] bool running() const { return entrance_ != nullptr && isVisible(); }
  // Jumps to the end (another change comes before this one has settled).
  void finish() {
    // Reaching the end time stops the animation. Its last value makes the old picture fully
    // transparent, and its finished handler takes the effect off the new content, so a picture
    // grabbed right afterwards shows the settled state.
    if (entrance_ != nullptr) entrance_->setCurrentTime(entrance_->duration());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setOpacity(1 - t_);
    p.drawPixmap(QPointF(oldAt_), old_);
  }

private:
  QPixmap old_;
  QPoint oldAt_;
  QPointer<QWidget> incoming_;
  QVariantAnimation* entrance_ = nullptr;
  double t_ = 0;
};

}  // namespace

// Follows the ICU plural categories. English has two forms: "1 step" and "0 steps" or "4 steps".
// In Arabic, 1 and 2 are written as words without a digit, 3 to 10 take the "few" form, and 0, 11
// and 100 fall to the default. The rules are static, so each language's set is built on first use
// and then reused.
QString guideStepCountText(const AppLocalizations& l, int count) {
  const QString n = QString::number(count);
  if (l.isEnglish()) {
    static const IcuPluralRules rules("en");
    return rules.select(count) == PluralCategory::one ? QStringLiteral("1 step") : n + QStringLiteral(" steps");
  }
  static const IcuPluralRules rules("ar");
  switch (rules.select(count)) {
    case PluralCategory::one: return QStringLiteral("خطوة واحدة");
    case PluralCategory::two: return QStringLiteral("خطوتين");
    case PluralCategory::few: return n + QStringLiteral(" خطوات");
    default: return n + QStringLiteral(" خطوة");
  }
}

// The page's own tasks come first in their own order, followed by the others in the order of
// allGuideHowTos(), with no task twice. A page whose one task is the backup therefore shows backup
// first and then the rest. The list is a copy, so the catalogue keeps its own.
std::vector<GuideHowTo> guideHowToList(GuidePage page) {
  std::vector<GuideHowTo> list = guidePageCatalog(page).howTos;
  for (const GuideHowTo howTo : allGuideHowTos()) {
    if (std::find(list.begin(), list.end(), howTo) == list.end()) list.push_back(howTo);
  }
  return list;
}

// The order in the body matters: the header, tab bar, question field and scroll area must all
// exist before the closing rebuild(), which uses each of them. On the general page the sheet opens
// on the task list, on other pages on the explanation of the page.
QuorviGuideSheet::QuorviGuideSheet(GuidePage page, AppRouter* router, QStringList tabs, Options options,
                                   QWidget* parent)
    : QWidget(parent), page_(page), router_(router), tabs_(std::move(tabs)), options_(std::move(options)),
      tab_(page == GuidePage::general ? Tab::howTo : Tab::page) {
  setObjectName(QStringLiteral("QuorviGuideSheet"));
  // The caller may supply its own source of timers; without one the Qt timers are used. The
  // debounce timer is made before the question field is connected, because onQuery() starts it
  // without a null check.
  if (!options_.timers) options_.timers = qtGuideTimers();
  debounce_ = options_.timers();
  setAttribute(Qt::WA_StyledBackground);
  const auto& theme = AppTheme::current();
  setStyleSheet(QStringLiteral("#QuorviGuideSheet { background: %1; border-top-left-radius: 28px; border-top-right-radius: 28px; }")
                    .arg(theme.scheme.surface.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new GuideHeader([this] { closeSheet(); }, this);
  column->addWidget(header_);

  tabBar_ = new QWidget(this);
  tabBar_->setObjectName(QStringLiteral("guide-tabs"));
  column->addWidget(tabBar_);

  // One field lives as long as the sheet and is moved into each new ask tab, so the typed text and
  // the cursor survive rebuilds. It has no parent while another body is shown, and then the sheet
  // itself is responsible for deleting it.
  question_ = new QLineEdit();
  question_->setObjectName(QStringLiteral("guide-ask-field"));
  question_->setPlaceholderText(l10n().pick(u"اكتب سؤالك… مثلاً: إزاي أسجل دفع؟",
                                            u"Type your question… e.g. How do I record a payment?"));
  question_->setClearButtonEnabled(true);
  question_->setMinimumHeight(48);
  question_->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-radius: 16px; padding: 0 12px; background: %1; color: %2; }")
                               .arg(theme.scheme.surfaceContainerHighest.name(), theme.scheme.onSurface.name()));
  connect(question_, &QLineEdit::textChanged, this, [this](const QString& text) { onQuery(text); });

  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"));
  column->addWidget(scroll_, 1);
  rebuild();
}

QuorviGuideSheet::~QuorviGuideSheet() {
  // Setting the flag and cancelling the timer keep a pending question from rebuilding a sheet that
  // is being destroyed. The field is deleted by hand only while it has no parent; inside an ask
  // tab it goes with the widget tree, and deleting it here too would be wrong.
  closed_ = true;
  if (debounce_) debounce_->cancel();
  if (question_ && question_->parent() == nullptr) delete question_;
}

const AppLocalizations& QuorviGuideSheet::l10n() const { return AppLocalizations::of(this); }

// step_ is stored as requested and brought into range here on reading. With four steps, a step_ of
// 9 shows index 3 and a step_ of -1 shows index 0; an empty list of steps gives 0. Code that needs
// the step on screen should ask this method instead of reading step_.
int QuorviGuideSheet::shownStep() const {
  if (!howTo_) return 0;
  const auto count = static_cast<int>(guideHowToText(l10n(), *howTo_).steps.size());
  return std::clamp(step_, 0, std::max(0, count - 1));
}

// Works out the header's words and mood from the state alone. The tests run from the most specific
// to the most general: an open task outranks the tab, because tab_ keeps its value underneath a
// walkthrough. Whoever changes the state has to call refreshHeader(), directly or through
// rebuild().
std::pair<QString, GuideMood> QuorviGuideSheet::speech() const {
  const AppLocalizations& l = l10n();
  if (howTo_) {
    if (finished_)
      return {l.pick(u"كده إنت عارف تعملها. تحب تروح تجربها دلوقتي؟", u"Now you know how. Want to try it right now?"),
              GuideMood::cheer};
    return {guideHowToText(l, *howTo_).intro, GuideMood::talk};
  }
  if (tab_ == Tab::ask) {
    // Tested before the query, which still holds the previous question while the user types;
    // otherwise the header would go on announcing results for the old text.
    if (searching_) return {l.pick(u"بدوّرلك…", u"Looking…"), GuideMood::think};
    if (query_.isEmpty())
      return {l.pick(u"اكتب سؤالك… مثلاً: إزاي أسجل دفع؟", u"Type your question… e.g. How do I record a payment?"),
              GuideMood::idle};
    // Runs the same search over the same query as buildAskTab(), so the header says it found
    // something exactly when the body has answers to list.
    if (!answerGuideQuestion(l, query_).empty()) return {l.pick(u"لقيتلك دول", u"Here's what I found"), GuideMood::talk};
    return {l.pick(u"مش لاقي إجابة جاهزة للسؤال ده. جرّب تكتبه بكلمة تانية، أو اسأل المساعد الذكي.",
                   u"I don't have a ready answer for that. Try other words, or ask the smart assistant."),
            GuideMood::think};
  }
  if (tab_ == Tab::howTo) {
    if (page_ == GuidePage::general)
      return {l.pick(u"أهلاً بيك! أنا مرشد كورفي، معاك في أي صفحة. اختار حاجة تحب تتعلمها أو اكتبلي سؤالك.",
                     u"Hi there! I'm Quorvi Guide, with you on every page. Pick something to learn, or type your question."),
              GuideMood::wave};
    return {l.pick(u"اختار اللي عايز تتعلمه وأنا أوريك خطوة بخطوة", u"Pick a task and I'll show you step by step"),
            GuideMood::talk};
  }
  const auto text = guidePageText(l, page_);
  const QString title = text ? text->title : QString();
  if (!tabs_.isEmpty()) {
    // Joins the open tabs from outer to inner, for example "A › B" for two nested tabs.
    const QString chain = tabs_.join(QStringLiteral(" › "));
    return {l.isEnglish() ? QStringLiteral("Hi! You're on «") + title + QStringLiteral("», in the «") + chain +
                                QStringLiteral("» tab. It's explained first below.")
                          : QStringLiteral("أهلاً! إنت في «") + title + QStringLiteral("»، تبويب «") + chain +
                                QStringLiteral("». شرحه أول حاجة تحت."),
            GuideMood::wave};
  }
  return {l.isEnglish() ? QStringLiteral("Hi! You're on «") + title +
                              QStringLiteral("». Want me to walk you through this page, or do you have a question?")
                        : QStringLiteral("أهلاً! إنت دلوقتي في «") + title + QStringLiteral("». تحب أشرحلك الصفحة دي، ولا عندك سؤال؟"),
          GuideMood::wave};
}

// Adds up the parts for their container. isVisibleTo() is used because isVisible() is false for
// the parts of a sheet that hasn't been shown yet, and the tab bar would then be missing from the
// first height. The width equals the maxWidth given in showQuorviGuide().
QSize QuorviGuideSheet::sizeHint() const {
  int h = header_->sizeHint().height();
  if (tabBar_->isVisibleTo(this)) h += tabBar_->sizeHint().height();
  if (body_ != nullptr) h += body_->sizeHint().height() + 2;
  return QSize(640, h);
}

void QuorviGuideSheet::refreshHeader() {
  const auto [text, mood] = speech();
  header_->setSpeech(text, mood);
}

void QuorviGuideSheet::refreshTabBar() {
  // A walkthrough has its own back button, so the tabs are out of the way until it is closed.
  tabBar_->setVisible(!howTo_);
  // An existing layout means the cells were built by an earlier call. They are kept and only told
  // which one is selected, since new cells would start at their final level and the 200 ms colour
  // change would be lost.
  if (tabBar_->layout() != nullptr) {
    for (QToolButton* button : tabBar_->findChildren<QToolButton*>()) {
      // GuideTabCell has no Q_OBJECT macro, so qobject_cast couldn't tell it from a plain tool
      // button.
      auto* cell = dynamic_cast<GuideTabCell*>(button);
      if (cell == nullptr) continue;
      const QString key = cell->objectName();
      // Maps the object name back to its tab, with the ask tab as the fallback. A further tab
      // needs a case here as well as an entry in the list below.
      const Tab tab = key == u"guide-tab-page" ? Tab::page : key == u"guide-tab-howto" ? Tab::howTo : Tab::ask;
      cell->setSelected(tab == tab_);
    }
    return;
  }
  const auto& scheme = AppTheme::current().scheme;
  auto* outer = new QHBoxLayout(tabBar_);
  outer->setContentsMargins(16, 8, 16, 4);
  auto* band = new QWidget(tabBar_);
  band->setObjectName(QStringLiteral("guide-tab-band"));
  band->setAttribute(Qt::WA_StyledBackground);
  const QColor bandColour = scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface;
  band->setStyleSheet(QStringLiteral("#guide-tab-band { background: %1; border-radius: 16px; }").arg(guideRgba(bandColour, 0.6)));
  outer->addWidget(band);
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  const AppLocalizations& l = l10n();
  struct TabInfo {
    Tab tab;
    QString label;
    const char* key;
    MaterialIcon icon;
  };
  std::vector<TabInfo> shown;
  if (hasPageHelp())
    shown.push_back({Tab::page, l.pick(u"الصفحة دي", u"This page"), "guide-tab-page", MaterialIcons::menuBookRounded});
  shown.push_back({Tab::howTo, l.pick(u"أعمل إزاي؟", u"How do I…"), "guide-tab-howto", MaterialIcons::routeRounded});
  shown.push_back({Tab::ask, l.pick(u"اسألني", u"Ask me"), "guide-tab-ask", MaterialIcons::contactSupportRounded});
  for (const TabInfo& info : shown) {
    auto* cell = new GuideTabCell(info.icon, info.label, info.tab == tab_, band);
    cell->setObjectName(QString::fromLatin1(info.key));
    // Copied for the click handler, because the list of entries is gone when this method returns.
    const Tab tab = info.tab;
    connect(cell, &QToolButton::clicked, this, [this, tab] { selectTab(tab); });
    row->addWidget(cell, 1);
  }
}

// The single way from a state change to the screen. The old state is captured first, then the old
// body is removed, the new one is built and installed, the bar and header follow, and a transition
// starts last. Fields such as howTo_ and step_ already hold the new state on entry; the old one is
// known only through the old body's names and lastShown_.
void QuorviGuideSheet::rebuild() {
  // What was shown, for the transition to what comes.
  const bool animate = !ReduceMotion::enabled() && body_ != nullptr && scroll_->isVisible();
  const QString oldKey = body_ != nullptr ? body_->objectName() : QString();
  QWidget* oldCard = guideStepCardIn(body_);
  const QString oldCardKey = oldCard != nullptr ? oldCard->objectName() : QString();
  QPixmap oldBody;
  QPixmap oldCardShot;
  QPoint oldCardAt;
  if (animate) {
    // Transitions still running are brought to their end before the picture is taken, otherwise
    // the grab would freeze a half-faded frame and fade that out again.
    for (QObject* child : scroll_->viewport()->children()) {
      if (auto* running = dynamic_cast<GuideTransition*>(child)) running->finish();
    }
    oldBody = scroll_->viewport()->grab();
    if (oldCard != nullptr) {
      oldCardShot = oldCard->grab();
      // In viewport coordinates, because the overlay covers the viewport and not the scrolled
      // body: a card that is partly scrolled away gets its true position, even a negative one.
      oldCardAt = oldCard->mapTo(scroll_->viewport(), QPoint(0, 0));
    }
  }
  // The step shown before, but only if the same task was on screen; otherwise -1, which tells
  // buildWalkthrough() to start the progress bar settled. Moving from the second step to the third
  // gives 1 here, so two segments start filled and the third one fills.
  shownBefore_ = howTo_ && oldKey.startsWith(u"walk-") && oldKey == QStringLiteral("walk-") + guideHowToName(*howTo_)
                     ? lastShown_
                     : -1;
  // Must come before the old body is discarded: as its child, the question field would be deleted
  // with it, and question_ is used again on the next ask tab.
  if (question_->parent() != nullptr) question_->setParent(nullptr);
  if (body_ != nullptr) {
    // Out of the tree at once (a click inside it may be running now), gone
    // after this turn.
    QWidget* old = scroll_->takeWidget();
    if (old == nullptr) old = body_;
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
    body_ = nullptr;
  }
  QWidget* next = nullptr;
  // An open task wins over the selected tab, which is only covered and comes back when the task is
  // closed.
  if (howTo_) next = buildWalkthrough();
  else if (tab_ == Tab::ask) next = buildAskTab();
  else if (tab_ == Tab::howTo) next = buildHowToTab();
  else next = buildPageTab();
  body_ = next;
  scroll_->setWidget(next);
  // Recorded after the build, because buildWalkthrough() still works with the step before this one
  // through shownBefore_.
  lastShown_ = howTo_ ? shownStep() : -1;
  refreshTabBar();
  refreshHeader();
  updateGeometry();
  if (!animate) return;
  // Lays the new body out now instead of on a later event. The transition reads the body's height
  // for the drop and grows the card about its centre, so both need real geometry at this point.
  if (next->layout() != nullptr) next->layout()->activate();
  QWidget* card = guideStepCardIn(next);
  // Same name means same kind of body. New answers on the ask tab replace the old ones without a
  // fade, and moving between steps fades just the card. The finished screen has no card, so going
  // to it or back from it changes at once.
  if (next->objectName() != oldKey) {
    // A new body: cross-fade over 260 ms, the new one rising from 4 % of its height below.
    new GuideTransition(scroll_->viewport(), oldBody, QPoint(0, 0), next, kBodyTransitionMs, 0.04 * next->height(), 1.0);
  } else if (card != nullptr && !oldCardShot.isNull() && card->objectName() != oldCardKey) {
    // Another step: the cards cross-fade over 280 ms, the new one growing from 96 %.
    new GuideTransition(scroll_->viewport(), oldCardShot, oldCardAt, card, kStepTransitionMs, 0, 0.96);
  }
}

QWidget* QuorviGuideSheet::buildSectionLabel(const QString& text) {
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* bar = new QWidget(row);
  bar->setFixedSize(4, 18);
  bar->setAttribute(Qt::WA_StyledBackground);
  // The colour is a literal, so the bar looks the same in light and dark.
  bar->setStyleSheet(QStringLiteral("background: #F59E4C; border-radius: 2px;"));
  layout->addWidget(bar, 0, Qt::AlignTop);
  layout->addWidget(guideLabel(text, 16, 800, AppTheme::current().scheme.onSurface, row), 1);
  return row;
}

// One numbered step with a rail at the side. The 12 px gap to the next step is inside the row,
// under the text box, so that the rail's line runs through the gap and the steps look connected.
// The last step gets a stretch in place of the line, which keeps its circle at the top.
QWidget* QuorviGuideSheet::buildTimelineItem(int index, const QString& text, bool last) {
  const QColor accent = QColor::fromRgba(kGuideStepAccents[index % 5]);
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("guide-step-%1").arg(index));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  auto* rail = new QWidget(row);
  // The 30 px circle plus the 2 px margins on both sides of the rail.
  rail->setFixedWidth(34);
  auto* railColumn = new QVBoxLayout(rail);
  railColumn->setContentsMargins(2, 0, 2, 0);
  railColumn->setSpacing(4);
  // The number shown counts from 1, while the object name keeps the index from 0.
  auto* circle = guideLabel(QString::number(index + 1), 14, 800, Qt::white, rail);
  circle->setAlignment(Qt::AlignCenter);
  circle->setFixedSize(30, 30);
  // The step colours are a fixed cycle, the same in light and dark.
  circle->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 15px;").arg(fixedColorCss(accent), fixedColorCss(Qt::white)));
  railColumn->addWidget(circle, 0, Qt::AlignHCenter);
  if (!last) {
    auto* line = new QWidget(rail);
    line->setObjectName(QStringLiteral("guide-step-line"));
    line->setFixedWidth(2);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::current().scheme.outlineVariant.name()));
    railColumn->addWidget(line, 1, Qt::AlignHCenter);
    railColumn->addSpacing(4);
  } else {
    railColumn->addStretch(1);
  }
  layout->addWidget(rail);
  auto* boxColumn = new QVBoxLayout();
  boxColumn->setContentsMargins(0, 0, 0, 12);
  auto* box = guideLabel(text, 14, 400, AppTheme::current().scheme.onSurface, row);
  box->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 14px; padding: 12px; }")
                         .arg(AppTheme::current().scheme.onSurface.name(),
                              fixedColorCss(AppColorScheme::withOpacity(accent, 0.07), QColor::HexArgb),
                              fixedColorCss(AppColorScheme::withOpacity(accent, 0.18), QColor::HexArgb)));
  boxColumn->addWidget(box);
  layout->addLayout(boxColumn, 1);
  // The steps settle one after another from the top.
  guideEntrance(row, 320 + 90 * index, 14, 1.0);
  return row;
}

QWidget* QuorviGuideSheet::buildHideButton() {
  auto* button = new GuideHideButton(l10n().pick(u"إخفاء زرار المرشد", u"Hide the guide button"));
  button->setObjectName(QStringLiteral("guide-hide"));
  connect(button, &QPushButton::clicked, this, [this] { hideGuide(); });
  return button;
}

QWidget* QuorviGuideSheet::buildHowToCard(GuideHowTo howTo) {
  const AppLocalizations& l = l10n();
  const auto& scheme = AppTheme::current().scheme;
  const GuideHowToText text = guideHowToText(l, howTo);
  // The task is captured by value, since the card is tapped long after this method has returned.
  auto* card = new GuideTapCard([this, howTo] { openHowTo(howTo); });
  card->setObjectName(QStringLiteral("guide-howto-") + guideHowToName(howTo));
  card->setAccessibleName(text.title);
  // The rule is bound to the card's object name. Without that selector the border and background
  // would spread to the labels and the tile inside it.
  card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 18px; }")
                          .arg(card->objectName(), scheme.surfaceContainerLow.name(), scheme.outlineVariant.name()));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  auto* tile = new QWidget(card);
  tile->setFixedSize(52, 52);
  tile->setAttribute(Qt::WA_StyledBackground);
  tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;").arg(guideRgba(scheme.primaryContainer, 0.5)));
  auto* icon = new QuorviIcon(guideHowToCatalog(howTo).glyph, 34, std::nullopt, {}, tile);
  // Centres the 34 px icon in the 52 px tile: (52 - 34) / 2 = 9.
  icon->move(9, 9);
  row->addWidget(tile, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  column->addWidget(guideLabel(text.title, 15, 700, scheme.onSurface, card));
  auto* intro = guideLabel(text.intro, 13, 400, scheme.onSurfaceVariant, card);
  // Limits the introduction to two lines of its font; longer text is cut off at that height.
  intro->setMaximumHeight(intro->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(intro);
  auto* chip = guideLabel(guideStepCountText(l, static_cast<int>(text.steps.size())), 12, 600, QColor::fromRgba(0xFFB8641C), card);
  chip->setObjectName(QStringLiteral("guide-step-count"));
  chip->setWordWrap(false);
  chip->setStyleSheet(QStringLiteral("QLabel { color: #B8641C; background: rgba(245,158,76,0.15); border-radius: 8px; padding: 2px 8px; }"));
  column->addWidget(chip, 0, Qt::AlignLeading);
  row->addLayout(column, 1);
  auto* chevron = guideLabel(forwardChevronText(l.layoutDirection()), 20, 400, scheme.onSurfaceVariant, card);
  chevron->setWordWrap(false);
  row->addWidget(chevron, 0, Qt::AlignVCenter);
  return card;
}

// Expects at least one open tab, which buildPageTab() checks before calling. It shows the chain of
// open tabs and, below it, the explanation of those the guide has a text for.
QWidget* QuorviGuideSheet::buildOpenTabCard() {
  const AppLocalizations& l = l10n();
  const auto& scheme = AppTheme::current().scheme;
  auto* card = new QWidget();
  card->setObjectName(QStringLiteral("guide-open-tab"));
  card->setAttribute(Qt::WA_StyledBackground);
  card->setStyleSheet(QStringLiteral("#guide-open-tab { background: rgba(245,158,76,0.10); border: 1.4px solid rgba(245,158,76,0.55); border-radius: 20px; }"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(0);
  const QColor brown = QColor::fromRgba(0xFFB8641C);
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(8);
  auto* pointer = new QLabel(card);
  pointer->setFixedSize(20, 20);
  {
    // Drawn at the screen's pixel ratio so that the icon stays sharp: at ratio 2 the pixmap has 40
    // × 40 pixels and still takes up 20 × 20 in the layout. The painter is ended before the pixmap
    // is handed over, as it must not be painting on it then.
    QPixmap icon(QSize(20, 20) * card->devicePixelRatioF());
    icon.setDevicePixelRatio(card->devicePixelRatioF());
    icon.fill(Qt::transparent);
    QPainter ip(&icon);
    MaterialIconPainter::paint(ip, QRectF(0, 0, 20, 20), MaterialIcons::touchAppRounded, brown, layoutDirection());
    ip.end();
    pointer->setPixmap(icon);
  }
  titleRow->addWidget(pointer, 0, Qt::AlignVCenter);
  auto* title = guideLabel(l.pick(u"التبويب اللي إنت فاتحه", u"The tab you have open"), 14, 800, brown, card);
  title->setObjectName(QStringLiteral("guide-open-tab-title"));
  titleRow->addWidget(title, 1);
  column->addLayout(titleRow);
  column->addSpacing(10);
  // The chain wraps onto further lines, each line's items on one middle line.
  auto* chainBox = new QWidget(card);
  chainBox->setObjectName(QStringLiteral("guide-open-tab-chain"));
  auto* chain = new KitFlowLayout(6, 6, chainBox);
  chain->setContentsMargins(0, 0, 0, 0);
  for (qsizetype i = 0; i < tabs_.size(); ++i) {
    if (i > 0) {
      // Separators are left without an object name on purpose: the height pass below recognises
      // them by the empty name, so another unnamed label in this box would be treated as one.
      // Adding a label to the flow layout also moves it into chainBox, where that pass searches.
      auto* sep = guideLabel(QStringLiteral("›"), 14, 400, guideSecondaryText(), card);
      sep->setWordWrap(false);
      sep->setAlignment(Qt::AlignCenter);
      chain->addWidget(sep);
    }
    const bool innermost = i == tabs_.size() - 1;
    auto* chip = guideLabel(tabs_.at(i), 14, 700, innermost ? scheme.onPrimary : scheme.onSurface, card);
    chip->setObjectName(QStringLiteral("guide-open-tab-chip"));
    chip->setWordWrap(false);
    chip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; padding: 5px 12px; }")
                            .arg(innermost ? scheme.primary.name() : scheme.surface.name(),
                                 innermost ? scheme.onPrimary.name() : scheme.onSurface.name()));
    chain->addWidget(chip);
  }
  // The tallest chip sets the height of the separators. With equal heights and centred text, the
  // arrows sit level with the chips on each wrapped line.
  int chipHeight = 0;
  for (QLabel* chip : chainBox->findChildren<QLabel*>(QStringLiteral("guide-open-tab-chip")))
    chipHeight = std::max(chipHeight, chip->sizeHint().height());
  for (QLabel* item : chainBox->findChildren<QLabel*>()) {
    if (item->objectName().isEmpty()) item->setFixedHeight(chipHeight);  // the separators
  }
  column->addWidget(chainBox);
  std::vector<std::pair<QString, QString>> explained;
  for (const QString& label : tabs_) {
    // Tabs without a text of their own are left out of the explanations but stay in the chain
    // above.
    if (const auto entry = guideTabFor(l, page_, label)) explained.emplace_back(label, entry->text(l));
  }
  for (const auto& [label, text] : explained) {
    column->addSpacing(12);
    // Headings appear only when there are several texts to tell apart. With three open tabs of
    // which two have a text, both get a heading; a single text stands alone.
    if (explained.size() >= 2) {
      auto* heading = guideLabel(label, 14, 800, scheme.onSurface, card);
      heading->setObjectName(QStringLiteral("guide-open-tab-heading"));
      column->addWidget(heading);
    }
    auto* hint = guideLabel(text, 15, 400, scheme.onSurface, card);
    hint->setObjectName(QStringLiteral("guide-open-tab-text"));
    column->addWidget(hint);
  }
  return card;
}

// The open tab's explanation goes first when there is one, as the header's greeting promises. The
// page text is optional: without it the title and purpose are empty and no steps are listed, but
// the body is still built.
QWidget* QuorviGuideSheet::buildPageTab() {
  const AppLocalizations& l = l10n();
  const auto& scheme = AppTheme::current().scheme;
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("tab-page"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(0);
  if (!tabs_.isEmpty()) {
    column->addWidget(buildOpenTabCard());
    column->addSpacing(16);
  }
  const GuidePageInfo& row = guidePageCatalog(page_);
  const auto text = guidePageText(l, page_);
  auto* panel = new QWidget(body);
  panel->setObjectName(QStringLiteral("guide-page-panel"));
  panel->setAttribute(Qt::WA_StyledBackground);
  panel->setStyleSheet(QStringLiteral("#guide-page-panel { background: %1; border-radius: 22px; }").arg(guideRgba(scheme.primaryContainer, 0.35)));
  auto* panelColumn = new QVBoxLayout(panel);
  panelColumn->setContentsMargins(16, 8, 16, 16);
  panelColumn->addWidget(new QuorviIllustration(row.scene, 190, panel), 0, Qt::AlignHCenter);
  auto* title = guideLabel(text ? text->title : QString(), 22, 800, scheme.onSurface, panel);
  title->setAlignment(Qt::AlignCenter);
  panelColumn->addWidget(title);
  column->addWidget(panel);
  column->addSpacing(18);
  column->addWidget(buildSectionLabel(l.pick(u"الصفحة دي بتعمل إيه؟", u"What is this page for?")));
  column->addSpacing(6);
  column->addWidget(guideLabel(text ? text->purpose : QString(), 15, 400, scheme.onSurface, body));
  column->addSpacing(18);
  column->addWidget(buildSectionLabel(l.pick(u"خطوة بخطوة", u"Step by step")));
  column->addSpacing(10);
  const QStringList steps = text ? text->steps : QStringList{};
  for (qsizetype i = 0; i < steps.size(); ++i)
    column->addWidget(buildTimelineItem(static_cast<int>(i), steps.at(i), i == steps.size() - 1));
  // The section label is skipped together with the list, so a page without tasks shows no empty
  // heading.
  if (!row.howTos.empty()) {
    column->addSpacing(14);
    column->addWidget(buildSectionLabel(l.pick(u"حاجات ممكن تحتاجها هنا", u"Things you may need here")));
    column->addSpacing(10);
    for (const GuideHowTo howTo : row.howTos) {
      column->addWidget(buildHowToCard(howTo));
      column->addSpacing(8);
    }
  }
  column->addSpacing(8);
  column->addWidget(buildHideButton(), 0, Qt::AlignHCenter);
  column->addStretch(1);
  return body;
}

QWidget* QuorviGuideSheet::buildHowToTab() {
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("tab-howto"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(8);
  // Uses the full list, with this page's tasks at the top, whereas the page tab offers just the
  // page's own.
  for (const GuideHowTo howTo : guideHowToList(page_)) column->addWidget(buildHowToCard(howTo));
  column->addWidget(buildHideButton(), 0, Qt::AlignHCenter);
  column->addStretch(1);
  return body;
}

QWidget* QuorviGuideSheet::buildPageAnswerCard(GuidePage page) {
  const AppLocalizations& l = l10n();
  const auto& scheme = AppTheme::current().scheme;
  const auto text = guidePageText(l, page);
  auto* card = new QWidget();
  card->setObjectName(QStringLiteral("guide-page-answer-") + guidePageName(page));
  card->setAttribute(Qt::WA_StyledBackground);
  card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 18px; }")
                          .arg(card->objectName(), scheme.surfaceContainerLow.name(), guideRgba(scheme.outlineVariant, 0.6)));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  // Created without an action, because the steps it opens don't exist yet; the action is set at
  // the end.
  auto* head = new GuideTapCard({}, card);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(12, 10, 12, 10);
  headRow->addWidget(new QuorviIllustration(guidePageCatalog(page).scene, 52, head));
  auto* titles = new QVBoxLayout();
  const QString title = text ? text->title : QString();
  // This sentence is both the accessible name and the visible title, so the two can't drift apart.
  head->setAccessibleName(l.isEnglish() ? QStringLiteral("About the «") + title + QStringLiteral("» page")
                                        : QStringLiteral("شرح صفحة «") + title + QStringLiteral("»"));
  titles->addWidget(guideLabel(head->accessibleName(), 14, 800, scheme.onSurface, head));
  auto* purpose = guideLabel(text ? text->purpose : QString(), 13, 400, scheme.onSurfaceVariant, head);
  purpose->setWordWrap(false);
  titles->addWidget(purpose);
  headRow->addLayout(titles, 1);
  column->addWidget(head);
  auto* steps = new QWidget(card);
  steps->setObjectName(QStringLiteral("guide-page-answer-steps"));
  auto* stepsColumn = new QVBoxLayout(steps);
  stepsColumn->setContentsMargins(12, 0, 12, 12);
  const QStringList lines = text ? text->steps : QStringList{};
  for (qsizetype i = 0; i < lines.size(); ++i)
    stepsColumn->addWidget(buildTimelineItem(static_cast<int>(i), lines.at(i), i == lines.size() - 1));
  // Starts closed, which keeps several page answers short enough to scan.
  steps->hide();
  column->addWidget(steps);
  // The header opens and closes the steps in place; it never navigates.
  head->setOnTap([steps] { steps->setVisible(!steps->isVisible()); });
  return card;
}

QWidget* QuorviGuideSheet::buildAskTab() {
  const AppLocalizations& l = l10n();
  const auto& scheme = AppTheme::current().scheme;
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("tab-ask"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(0);
  // Giving a widget a new parent hides it, hence the explicit show() after it is in the layout.
  question_->setParent(body);
  column->addWidget(question_);
  question_->show();
  column->addSpacing(16);
  // Looks at query_, the question as it was after the last pause, and not at the text now in the
  // field. While the user is still typing, the previous answers stay in place.
  if (!query_.isEmpty()) {
    const auto answers = answerGuideQuestion(l, query_);
    if (answers.empty()) {
      auto* none = new QuorviIllustration(QuorviScene::search, 170, body);
      none->setObjectName(QStringLiteral("guide-no-answer"));
      column->addWidget(none, 0, Qt::AlignHCenter);
    }
    for (const GuideAnswer& answer : answers) {
      // An answer is either a task or a page. If a third kind is added to the variant, the else
      // branch would throw on it, so it needs its own case here.
      if (const auto* howTo = std::get_if<GuideHowToAnswer>(&answer)) column->addWidget(buildHowToCard(howTo->howTo));
      else column->addWidget(buildPageAnswerCard(std::get<GuidePageAnswer>(answer).page));
      column->addSpacing(10);
    }
  } else {
    column->addWidget(buildSectionLabel(l.pick(u"أسئلة بتتسأل كتير", u"Popular questions")));
    column->addSpacing(10);
    auto* chips = new QWidget(body);
    auto* chipColumn = new QVBoxLayout(chips);
    chipColumn->setContentsMargins(0, 0, 0, 0);
    chipColumn->setSpacing(8);
    for (const GuideHowTo howTo : kGuidePopularHowTos) {
      auto* chip = new GuideTapCard([this, howTo] { openHowTo(howTo); }, chips);
      chip->setObjectName(QStringLiteral("guide-popular-") + guideHowToName(howTo));
      chip->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                              .arg(chip->objectName(), scheme.surfaceContainerLow.name(), scheme.outlineVariant.name()));
      auto* row = new QHBoxLayout(chip);
      row->setContentsMargins(10, 6, 12, 6);
      row->setSpacing(6);
      // The icon and label share the chip's tap action, and the stretch after them keeps both at
      // the start side.
      row->addWidget(new QuorviIcon(guideHowToCatalog(howTo).glyph, 20, std::nullopt, {}, chip));
      chip->setAccessibleName(guideHowToText(l, howTo).title);
      auto* label = guideLabel(chip->accessibleName(), 13, 600, scheme.onSurface, chip);
      label->setWordWrap(false);
      row->addWidget(label);
      row->addStretch(1);
      chipColumn->addWidget(chip);
    }
    column->addWidget(chips);
  }
  // Builds one contact card. It captures the locals by reference, so it may be used only inside
  // this method; `onTap`, which runs later, captures nothing but `this`.
  const auto contact = [&](QuorviGlyph glyph, const QString& title, const QString& subtitle, bool highlight,
                           std::function<void()> onTap, const char* key) {
    auto* card = new GuideTapCard(std::move(onTap), body);
    card->setObjectName(QString::fromLatin1(key));
    card->setAccessibleName(title);
    // The highlighted card is the same blue with a white tile and text in
    // light and dark.
    card->setStyleSheet(highlight ? QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); border-radius: 18px; }")
                                        .arg(card->objectName(), fixedColorCss(QColor::fromRgb(0x2251C7)), fixedColorCss(QColor::fromRgb(0x5B83F0)))
                                  : QStringLiteral("#%1 { background: %2; border-radius: 18px; }").arg(card->objectName(), scheme.surfaceContainerLow.name()));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    auto* tile = new QWidget(card);
    tile->setObjectName(card->objectName() + QStringLiteral("-tile"));
    tile->setFixedSize(42, 42);
    tile->setAttribute(Qt::WA_StyledBackground);
    // Only the tile: its icon takes no colour from it.
    tile->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }")
                            .arg(tile->objectName(), highlight ? fixedColorCss(QColor(255, 255, 255, 230), QColor::HexArgb)
                                                               : guideRgba(scheme.primaryContainer, 0.5)));
    (new QuorviIcon(glyph, 30, std::nullopt, {}, tile))->move(6, 6);
    row->addWidget(tile);
    auto* texts = new QVBoxLayout();
    const QColor ink = highlight ? QColor(Qt::white) : scheme.onSurface;
    texts->addWidget(guideLabel(title, 14, 800, ink, card, highlight));
    // The subtitle is the title's ink at 80 % opacity, so it fits both the blue card and the plain
    // one.
    QColor soft = ink;
    soft.setAlphaF(0.8f);
    texts->addWidget(guideLabel(subtitle, 12, 400, soft, card, highlight));
    row->addLayout(texts, 1);
    return card;
  };
  column->addSpacing(18);
  column->addWidget(contact(QuorviGlyph::ai, l.pick(u"اسأل المساعد الذكي", u"Ask the smart assistant"),
                            l.pick(u"بيرد على أي سؤال وبيقرا أرقامك", u"Answers anything using your own data"), true,
                            [this] { askAi(); }, "guide-ask-ai"));
  column->addSpacing(10);
  column->addWidget(contact(QuorviGlyph::help, l.pick(u"مركز المساعدة والتواصل", u"Help center & contact"),
                            l.pick(u"كلمنا لو محتاج مساعدة من حد من الفريق", u"Reach our team if you need a person"), false,
                            [this] { openHelpCenter(); }, "guide-help-center"));
  column->addStretch(1);
  return body;
}

// Requires howTo_ to be set; rebuild() is the caller and checks it. The task is copied out of the
// optional because the button handlers use it later, when howTo_ may have changed.
QWidget* QuorviGuideSheet::buildWalkthrough() {
  const AppLocalizations& l = l10n();
  const auto& scheme = AppTheme::current().scheme;
  const GuideHowTo howTo = *howTo_;
  const GuideHowToText text = guideHowToText(l, howTo);
  const GuideHowToInfo& info = guideHowToCatalog(howTo);
  const int count = static_cast<int>(text.steps.size());
  const int s = shownStep();
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("walk-") + guideHowToName(howTo));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(12);

  auto* headRow = new QHBoxLayout();
  auto* back = new AppBackButton([this] { closeHowTo(); }, body);
  back->setObjectName(QStringLiteral("guide-walk-back"));
  headRow->addWidget(back);
  headRow->addWidget(guideLabel(text.title, 17, 700, scheme.onSurface, body), 1);
  headRow->addWidget(new QuorviIcon(info.glyph, 30, std::nullopt, {}, body));
  column->addLayout(headRow);

  const auto goButton = [&](AppButtonVariant variant, const char* key) {
    auto* go = new AppButton(QStringLiteral("➤ ") + l.pick(u"خدني هناك", u"Take me there"), variant);
    go->setObjectName(QString::fromLatin1(key));
    go->setFullWidth(variant == AppButtonVariant::primary);
    // The catalogue entry is looked up when the button is pressed, so the handler carries only the
    // task.
    go->setOnPressed([this, howTo] { goTo(guideHowToCatalog(howTo)); });
    return go;
  };

  // The finished screen leaves out the progress bar and the step card. It keeps the body's "walk-"
  // name, so rebuild() sees the same body and starts no cross-fade.
  if (finished_) {
    auto* finish = new QWidget(body);
    finish->setObjectName(QStringLiteral("guide-finished"));
    auto* fc = new QVBoxLayout(finish);
    fc->addWidget(new QuorviIllustration(QuorviScene::success, 200, finish), 0, Qt::AlignHCenter);
    auto* well = guideLabel(l.pick(u"برافو عليك!", u"Well done!"), 24, 800, scheme.onSurface, finish);
    well->setAlignment(Qt::AlignCenter);
    fc->addWidget(well);
    fc->addWidget(goButton(AppButtonVariant::primary, "guide-go"));
    auto* again = new AppButton(l.pick(u"شوف الخطوات تاني", u"See the steps again"), AppButtonVariant::text);
    again->setObjectName(QStringLiteral("guide-again"));
    again->setOnPressed([this] { walkAgain(); });
    fc->addWidget(again, 0, Qt::AlignHCenter);
    column->addWidget(finish);
    column->addStretch(1);
    return body;
  }

  auto* progress = new QHBoxLayout();
  progress->setSpacing(4);
  // The segments start as the last step left them and move to this one.
  const int before = shownBefore_ >= 0 ? shownBefore_ : s;
  for (int i = 0; i < count; ++i) {
    auto* segment = new GuideSegment(i <= before, body);
    segment->setObjectName(QStringLiteral("guide-segment-%1").arg(i));
    segment->setDone(i <= s);
    // A segment jumps straight to its step, forwards or backwards.
    connect(segment, &QToolButton::clicked, this, [this, i] { setStep(i); });
    progress->addWidget(segment, 1);
  }
  column->addLayout(progress);

  auto* card = new QWidget(body);
  // The name carries the step, and rebuild() compares it with the old card's name to see that the
  // step has changed. The property on the next line is what lets it find the card at all.
  card->setObjectName(QStringLiteral("step-%1").arg(s));
  card->setProperty("guideStepCard", true);
  card->setAttribute(Qt::WA_StyledBackground);
  card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 20px; }").arg(card->objectName(), guideRgba(scheme.primaryContainer, 0.28)));
  auto* cardRow = new QHBoxLayout(card);
  cardRow->setContentsMargins(12, 12, 12, 12);
  cardRow->setSpacing(12);
  // A task may have fewer hints than steps; the steps beyond them fall back to a plain list item.
  const GuideHintVisual hint = s < static_cast<int>(info.hints.size()) ? info.hints[static_cast<std::size_t>(s)]
                                                                      : GuideHintVisual{GuideHint::listItem, 0};
  cardRow->addWidget(new GuidePhoneHint(hint, card), 0, Qt::AlignTop);
  auto* stepColumn = new QVBoxLayout();
  auto* badge = guideLabel(l.isEnglish() ? QStringLiteral("Step %1 of %2").arg(s + 1).arg(count)
                                         : QStringLiteral("خطوة %1 من %2").arg(s + 1).arg(count),
                           12, 700, scheme.onPrimary, card);
  badge->setObjectName(QStringLiteral("guide-step-badge"));
  badge->setWordWrap(false);
  badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 3px 10px; }")
                           .arg(scheme.primary.name(), scheme.onPrimary.name()));
  stepColumn->addWidget(badge, 0, Qt::AlignLeading);
  auto* stepText = guideLabel(text.steps.value(s), 16, 500, scheme.onSurface, card);
  stepText->setObjectName(QStringLiteral("guide-step-text"));
  stepColumn->addWidget(stepText);
  stepColumn->addStretch(1);
  cardRow->addLayout(stepColumn, 1);
  column->addWidget(card);

  auto* buttons = new QHBoxLayout();
  // The first step has no way back, so the next button then takes the whole row. Otherwise the
  // widths are shared one to two.
  if (s > 0) {
    auto* previous = new AppButton(l.pick(u"السابق", u"Back"), AppButtonVariant::outlined);
    previous->setObjectName(QStringLiteral("guide-previous"));
    previous->setOnPressed([this, s] { setStep(s - 1); });
    previous->setFullWidth(true);
    buttons->addWidget(previous, 1);
  }
  const bool lastStep = s == count - 1;
  auto* next = new AppButton(lastStep ? l.pick(u"تمام، فهمت", u"Got it") : l.pick(u"التالي", u"Next"));
  next->setObjectName(QStringLiteral("guide-next"));
  // Step and last-step flag are fixed when the button is built. Each step change builds new
  // buttons, so the captured values always belong to the step on screen.
  next->setOnPressed([this, s, lastStep] {
    if (lastStep) finishWalkthrough();
    else setStep(s + 1);
  });
  next->setFullWidth(true);
  buttons->addWidget(next, 2);
  column->addLayout(buttons);
  column->addWidget(goButton(AppButtonVariant::text, "guide-take-me-there"), 0, Qt::AlignHCenter);
  column->addStretch(1);
  return body;
}

// Looks for the overlay among the viewport's children, where rebuild() puts it. One that has ended
// is hidden and no longer counts, even if its deletion is still pending.
bool QuorviGuideSheet::isTransitioning() const {
  for (QObject* child : scroll_->viewport()->children()) {
    if (auto* t = dynamic_cast<GuideTransition*>(child); t && t->running()) return true;
  }
  return false;
}

void QuorviGuideSheet::selectTab(Tab tab) {
  // Without help for this page the bar has no such cell, so a request from elsewhere is ignored
  // instead of building an empty explanation.
  if (tab == Tab::page && !hasPageHelp()) return;
  tab_ = tab;
  rebuild();
}

// Starts at the first step each time, also for a task that was left halfway. tab_ and query_ are
// not touched, so closing the task returns to the tab, and on the ask tab to the answers, it was
// opened from.
void QuorviGuideSheet::openHowTo(GuideHowTo howTo) {
  howTo_ = howTo;
  step_ = 0;
  finished_ = false;
  rebuild();
}

void QuorviGuideSheet::closeHowTo() {
  howTo_.reset();
  finished_ = false;
  rebuild();
}

void QuorviGuideSheet::setStep(int step) {
  // Stored without a range check, because shownStep() clamps it on each read.
  step_ = step;
  rebuild();
}

void QuorviGuideSheet::finishWalkthrough() {
  finished_ = true;
  rebuild();
}

// rebuild() still remembers the last step as the one shown before, so the filled progress bar runs
// back to the first segment.
void QuorviGuideSheet::walkAgain() {
  finished_ = false;
  step_ = 0;
  rebuild();
}

void QuorviGuideSheet::onQuery(const QString& text) {
  // The header says "Looking…" from the first keystroke, but the body is left alone until the
  // typing pauses, which avoids a search and a rebuild per letter.
  searching_ = true;
  refreshHeader();
  // The timer's callback may run after the sheet is gone or while it is closing; the guarded
  // pointer covers the first case and closed_ the second.
  QPointer<QuorviGuideSheet> self(this);
  debounce_->start(kQuestionPauseMs, [self, text] {
    if (!self || self->closed_) return;
    self->searching_ = false;
    self->query_ = text.trimmed();
    // Read before the rebuild, which takes the field out of the window and so makes it lose the
    // focus. Giving the focus back lets the user go on typing without clicking again.
    const bool hadFocus = self->question_->hasFocus();
    self->rebuild();
    if (hadFocus) self->question_->setFocus();
  });
}

void QuorviGuideSheet::closeSheet() {
  // Makes a second call harmless, for instance a close from the header followed by an action that
  // also leaves. The flag is set before anything else, so a call that comes back here during the
  // closing ends at once.
  if (closed_) return;
  closed_ = true;
  debounce_->cancel();
  // If there is no bottom sheet around it to close, the widget just hides itself.
  if (!AppBottomSheet::closeEnclosing(this)) hide();
}

// The router is copied to a local guarded pointer first, since after closeSheet() the members may
// no longer be there. Nothing below that call may use `this`. Without a router the sheet closes
// and nothing else happens.
void QuorviGuideSheet::leave(const std::function<void(AppRouter&)>& navigate) {
  QPointer<AppRouter> router = router_;
  closeSheet();
  if (router) navigate(*router);
}

void QuorviGuideSheet::goTo(const GuideHowToInfo& info) {
  // Route and flag are copied into the navigation step, which runs after the sheet has closed and
  // so shouldn't lean on anything reached through it.
  const QString route = info.route;
  const bool push = info.push;
  leave([route, push](AppRouter& router) {
    if (push) router.push(route);
    else router.go(route);
  });
}

void QuorviGuideSheet::askAi() {
  leave([](AppRouter& router) { router.push(QStringLiteral("/chat")); });
}

void QuorviGuideSheet::openHelpCenter() {
  leave([](AppRouter& router) { router.push(QStringLiteral("/help")); });
}

void QuorviGuideSheet::hideGuide() {
  const AppLocalizations& l = l10n();
  // Fetched while the sheet still exists, because its language is looked up through the widget.
  const QString message = l.pick(u"المرشد اتخفى. ترجّعه من «مركز المساعدة».",
                                 u"The guide is hidden. Bring it back from «Help Center».");
  // The host is found before the sheet goes, so the message outlives it.
  QPointer<QWidget> host = (router_ && router_->view()) ? router_->view()->window() : window();
  // The setting is changed before the sheet closes, and its result is ignored: by the contract of
  // the preferences the new value counts in memory even if it couldn't be written, so the message
  // holds for this run.
  QuorviGuidePreferences& prefs = options_.preferences ? *options_.preferences : QuorviGuidePreferences::instance();
  (void)prefs.setEnabled(false);
  closeSheet();
  if (host) AppSnackBar::showInfo(host, message);
}

// The router's view is preferred over `context` as the anchor, so the sheet is placed over the
// routed content even when it was opened from a small widget such as a button.
AppBottomSheet* showQuorviGuide(QWidget* context, GuidePage page, AppRouter* router, const QStringList& tabs,
                                QuorviGuideSheet::Options options) {
  QWidget* anchor = context;
  if (router != nullptr && router->view() != nullptr) anchor = router->view();
  // Built under the anchor so that it speaks the anchor's language from the
  // start; the bottom sheet then takes it over.
  auto* sheet = new QuorviGuideSheet(page, router, tabs, std::move(options), anchor);
  // Set explicitly, so the language and direction stay the anchor's when the bottom sheet becomes
  // the parent; inherited values would follow the new parent.
  sheet->setLocale(anchor->locale());
  sheet->setLayoutDirection(AppLocalizations::of(anchor).layoutDirection());
  AppBottomSheet::Options sheetOptions;
  sheetOptions.isDismissible = true;
  sheetOptions.maxWidth = 640;
  sheetOptions.maxHeightFactor = 0.9;
  // The guide sheet paints its own surface with rounded top corners, and an opaque background
  // behind it would show in those corners.
  sheetOptions.transparentBackground = true;
  return AppBottomSheet::show(anchor, sheet, sheetOptions);
}

AppBottomSheet* showQuorviGuide(QWidget* context, GuidePage page, AppRouter* router, const QStringList& tabs) {
  return showQuorviGuide(context, page, router, tabs, QuorviGuideSheet::Options{});
}

}  // namespace quorvi
