#include "core/theme/theme_applier.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_style.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_theme.h"
#include "core/theme/fixed_color.h"
#include "core/theme/theme_color_remap.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

namespace {

std::optional<AppTheme>& currentTheme() {
  static std::optional<AppTheme> theme;
  return theme;
}

QPointer<AppStyle>& installedStyle() {
  static QPointer<AppStyle> style;
  return style;
}

struct ThemeRestyler {
  QPointer<QObject> owner;
  std::function<void()> restyle;
};

std::vector<ThemeRestyler>& themeRestylers() {
  static std::vector<ThemeRestyler> restylers;
  return restylers;
}

void runThemeRestylers() {
  std::vector<ThemeRestyler>& all = themeRestylers();
  std::erase_if(all, [](const ThemeRestyler& r) { return r.owner.isNull(); });
  // A restyle may register more or delete an owner: run over a copy.
  const std::vector<ThemeRestyler> now = all;
  for (const ThemeRestyler& r : now) {
    if (!r.owner.isNull()) r.restyle();
  }
}

// What a widget takes from the theme by hand: palette roles and its style
// sheet, each picked again after every apply. A child of the widget, so it
// goes with it. A role or sheet the widget was given by hand since (a state
// shown in a fixed colour) is its own from then on.
class ThemeFollower final : public QObject {
public:
  explicit ThemeFollower(QWidget* widget) : QObject(widget), widget_(widget) {
    setObjectName(QStringLiteral("quorvi-theme-follower"));
    widget->installEventFilter(this);
  }

  // A style sheet on the widget sets palette roles of its own whenever the
  // widget is polished (a sheet's colour also gives the placeholder one),
  // over the colours picked for it: they go on again after the first
  // polish, which the widget does here, and after a new sheet on it or an
  // ancestor polished it again.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_ || colors_.empty()) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Polish) {
      static_cast<QObject*>(widget_)->event(event);
      applyColors();
      return true;
    }
    if (event->type() == QEvent::StyleChange) applyColors();
    return QObject::eventFilter(watched, event);
  }

  static std::vector<QPointer<ThemeFollower>>& all() {
    static std::vector<QPointer<ThemeFollower>> followers;
    return followers;
  }

  static ThemeFollower& of(QWidget* widget) {
    if (auto* found = widget->findChild<ThemeFollower*>(QStringLiteral("quorvi-theme-follower"),
                                                        Qt::FindDirectChildrenOnly))
      return *found;
    auto* follower = new ThemeFollower(widget);
    std::vector<QPointer<ThemeFollower>>& followers = all();
    std::erase_if(followers, [](const QPointer<ThemeFollower>& f) { return f.isNull(); });
    followers.emplace_back(follower);
    ThemeApplier::restyleOnApply(follower, [follower] { follower->apply(); });
    return *follower;
  }

  void setColor(QPalette::ColorRole role, std::function<QColor(const AppTheme&)> pick) {
    auto it = std::find_if(colors_.begin(), colors_.end(), [role](const Color& c) { return c.role == role; });
    if (it != colors_.end()) it->pick = std::move(pick);
    else colors_.push_back({role, std::move(pick), {}});
    apply();
  }

  void setSheet(std::function<QString(const AppTheme&)> sheet) {
    sheet_ = std::move(sheet);
    apply();
  }

  // Before a theme goes on: drops what was set by hand since the last pick.
  void forgetTakenOver() {
    const QPalette palette = widget_->palette();
    std::erase_if(colors_, [&](const Color& c) { return palette.color(c.role) != c.last; });
    if (sheet_ && widget_->styleSheet() != lastSheet_) sheet_ = nullptr;
  }

  void apply() {
    // The sheet first: a new sheet repolishes the widget, which puts back
    // the palette it had before.
    applySheet();
    applyColors();
  }

  void applySheet() {
    if (!sheet_) return;
    lastSheet_ = sheet_(AppTheme::current());
    if (widget_->styleSheet() != lastSheet_) widget_->setStyleSheet(lastSheet_);
  }

  void applyColors() {
    const AppTheme& theme = AppTheme::current();
    if (!colors_.empty()) {
      QPalette palette = widget_->palette();
      for (Color& c : colors_) {
        c.last = c.pick(theme);
        palette.setColor(c.role, c.last);
      }
      widget_->setPalette(palette);
    }
  }

private:
  struct Color {
    QPalette::ColorRole role;
    std::function<QColor(const AppTheme&)> pick;
    QColor last;
  };
  QWidget* widget_;
  std::vector<Color> colors_;
  std::function<QString(const AppTheme&)> sheet_;
  QString lastSheet_;
};

// Puts back in `carried` the colours of `palette` that `widget` keeps fixed,
// but for those it inherits from the application's palette.
void keepFixedPaletteColours(const QWidget& widget, const QPalette& palette, const QPalette& appFrom,
                             QPalette& carried) {
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto role = QPalette::ColorRole(r);
      if (role == QPalette::NoRole) continue;
      const QBrush& brush = palette.brush(group, role);
      if (brush.style() != Qt::SolidPattern || brush == appFrom.brush(group, role)) continue;
      if (keepsColorFixed(widget, brush.color())) carried.setBrush(group, role, brush);
    }
  }
}

// What widgets wrote from the scheme going out, in style sheets and
// palettes of their own, carried over to the scheme coming in, before
// anything else of the apply: a widget that took a colour of the theme when
// it was built follows a switch without restyling itself. What the apply
// then writes afresh (followed sheets and colours, restylers, PaletteChange
// handlers) takes precedence, fixed colours included.
void carryThemeColoursOver(const AppTheme& from, const AppTheme& to) {
  const ThemeColorRemap remap(from.scheme, to.scheme);
  const QPalette appFrom = QApplication::palette();
  const QPalette appTo = to.palette();
  std::vector<QPointer<QWidget>> widgets;
  for (QWidget* w : QApplication::allWidgets()) widgets.emplace_back(w);
  // A sheet that gives a widget colours keeps the palette the widget had
  // before and puts it back when the widget is next polished: the palette is
  // carried over with the sheet's colours taken off, and the sheet then
  // keeps the carried one.
  for (const QPointer<QWidget>& w : widgets) {
    if (w.isNull() || !w->testAttribute(Qt::WA_SetPalette)) continue;
    const bool polished = w->testAttribute(Qt::WA_WState_Polished);
    QStyle* style = w->style();
    if (polished) style->unpolish(w);
    const QPalette palette = w->palette();
    QPalette carried = remap.palette(palette, appFrom, appTo);
    if (w->property(kFixedColorsProperty).isValid()) keepFixedPaletteColours(*w, palette, appFrom, carried);
    if (carried != palette) w->setPalette(carried);
    if (polished) style->polish(w);
  }
  for (const QPointer<QWidget>& w : widgets) {
    if (w.isNull()) continue;
    const QString sheet = w->styleSheet();
    if (sheet.isEmpty()) continue;
    const QString carried = remap.styleSheet(sheet);
    if (carried != sheet) w->setStyleSheet(carried);
  }
}

}  // namespace

const AppTheme& AppTheme::current() {
  std::optional<AppTheme>& theme = currentTheme();
  if (!theme) theme = AppTheme::lightFor(QLocale(QLocale::Arabic));
  return *theme;
}

void ThemeApplier::apply(QApplication& app, const AppTheme& theme) {
  AppFonts::registerBundledFonts();
  for (const QPointer<ThemeFollower>& follower : ThemeFollower::all())
    if (!follower.isNull()) follower->forgetTakenOver();
  if (currentTheme() && currentTheme()->scheme != theme.scheme) carryThemeColoursOver(*currentTheme(), theme);
  currentTheme() = theme;

  QPointer<AppStyle>& style = installedStyle();
  if (style.isNull()) {
    style = new AppStyle(theme);
    QApplication::setStyle(style);  // the application takes ownership
  } else {
    style->setTheme(theme);
  }
  QApplication::setPalette(theme.palette());
  QApplication::setFont(theme.font());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  // Setting the sheet repolishes every widget, also when only the style's
  // theme changed.
  app.setStyleSheet(AppStyleSheet::build(theme, dpi));
  // Repolishing for the sheet puts back the palettes and fonts widgets had
  // when first polished, which undoes what their PaletteChange handlers
  // just took from the new theme: they hear of the change once more, now
  // that the sheet is in place.
  std::vector<QPointer<QWidget>> widgets;
  for (QWidget* w : QApplication::allWidgets()) widgets.emplace_back(w);
  for (const QPointer<QWidget>& w : widgets) {
    if (w.isNull()) continue;
    QEvent change(QEvent::PaletteChange);
    QCoreApplication::sendEvent(w, &change);
  }
  // A new sheet on a widget repolishes its children too, which undoes the
  // palettes they follow: every followed sheet goes on before the
  // restylers, and the followed palettes once more after them.
  std::vector<QPointer<ThemeFollower>> followers = ThemeFollower::all();
  for (const QPointer<ThemeFollower>& follower : followers)
    if (!follower.isNull()) follower->applySheet();
  runThemeRestylers();
  followers = ThemeFollower::all();
  for (const QPointer<ThemeFollower>& follower : followers)
    if (!follower.isNull()) follower->applyColors();
}

void ThemeApplier::restyleOnApply(QObject* owner, std::function<void()> restyle) {
  if (owner == nullptr || !restyle) return;
  restyle();
  std::vector<ThemeRestyler>& all = themeRestylers();
  // Kit widgets come and go between themes (notices, dialogs, rebuilt
  // fields): drop the gone ones now and then, not only on the next apply.
  if (all.size() >= 64 && (all.size() & (all.size() - 1)) == 0) {
    std::erase_if(all, [](const ThemeRestyler& r) { return r.owner.isNull(); });
  }
  all.push_back({owner, std::move(restyle)});
}

void ThemeApplier::followColor(QWidget* widget, QPalette::ColorRole role,
                               std::function<QColor(const AppTheme&)> pick) {
  if (widget == nullptr || !pick) return;
  ThemeFollower::of(widget).setColor(role, std::move(pick));
}

void ThemeApplier::followStyleSheet(QWidget* widget, std::function<QString(const AppTheme&)> sheet) {
  if (widget == nullptr || !sheet) return;
  ThemeFollower::of(widget).setSheet(std::move(sheet));
}

void ThemeApplier::repolish(QWidget* widget) {
  if (widget == nullptr) return;
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

}  // namespace quorvi
