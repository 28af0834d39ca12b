#include "core/theme/theme_applier.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_style.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <optional>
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

}  // namespace

const AppTheme& AppTheme::current() {
  std::optional<AppTheme>& theme = currentTheme();
  if (!theme) theme = AppTheme::lightFor(QLocale(QLocale::Arabic));
  return *theme;
}

void ThemeApplier::apply(QApplication& app, const AppTheme& theme) {
  AppFonts::registerBundledFonts();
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
  runThemeRestylers();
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

void ThemeApplier::repolish(QWidget* widget) {
  if (widget == nullptr) return;
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

}  // namespace quorvi
