#pragma once

#include "core/theme/app_color_scheme.h"
#include "core/theme/app_component_themes.h"
#include "core/theme/app_text_style.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QString>

namespace quorvi {

/// The application's design system for one language and one brightness: the
/// colour scheme, the font family with its fallback, the type scale, shapes,
/// elevations and the style of every standard control. An immutable value;
/// building one has no side effects. `ThemeApplier` realises it for Qt
/// Widgets.
class AppTheme final {
public:
  /// The family names of the design. The Arabic one resolves to a bundled
  /// stand-in when it is not installed (see AppFonts).
  static constexpr const char16_t* kArabicFamily = u"ThmanyahSans";
  static constexpr const char16_t* kLatinFamily = u"Inter";

  [[nodiscard]] static AppTheme lightFor(const QLocale& locale);
  [[nodiscard]] static AppTheme darkFor(const QLocale& locale);
  /// Light or dark for `locale`.
  [[nodiscard]] static AppTheme forLocale(const QLocale& locale, bool dark) {
    return dark ? darkFor(locale) : lightFor(locale);
  }
  /// "ThmanyahSans" for exactly "ar", "Inter" for every other language code.
  [[nodiscard]] static QString familyFor(QStringView languageCode);
  /// The other family: the fallback for characters `familyFor` lacks.
  [[nodiscard]] static QString fallbackFamilyFor(QStringView languageCode);
  /// The language code of a locale as the theme reads it ("ar", "en").
  [[nodiscard]] static QString languageCodeOf(const QLocale& locale);

  /// The theme last given to ThemeApplier::apply (the Arabic light theme
  /// before that). Custom-painted widgets read their colours here and
  /// repaint on QEvent::PaletteChange, which every apply sends.
  [[nodiscard]] static const AppTheme& current();

  AppColorScheme scheme;
  QString family;
  QString fallbackFamily;
  AppTextTheme textTheme;
  /// The label of every button and of the extended floating action button.
  AppTextStyle buttonLabel;
  AppShapes shapes;
  AppElevations elevations;

  /// Page background and canvas.
  QColor scaffoldBackground;
  QColor canvas;
  QColor dividerColor;

  AppButtonThemes buttons;
  AppInputTheme input;
  AppChipTheme chip;
  AppSegmentedButtonTheme segmentedButton;
  AppSwitchTheme switchTheme;
  AppCheckBoxTheme checkBox;
  AppTabBarTheme tabBar;
  AppListTileTheme listTile;
  AppBarThemeValues appBar;
  AppCardTheme card;
  AppDividerTheme divider;
  AppDialogTheme dialog;
  AppBottomSheetTheme bottomSheet;
  AppPopupMenuTheme popupMenu;
  AppSnackBarTheme snackBar;
  AppTooltipTheme tooltip;
  AppBadgeTheme badge;
  AppPickerTheme datePicker;
  AppPickerTheme timePicker;
  AppNavigationBarTheme navigationBar;
  AppNavigationRailTheme navigationRail;
  AppDrawerTheme drawer;
  AppTextSelectionTheme textSelection;
  AppScrollbarTheme scrollbar;
  AppProgressTheme progress;

  [[nodiscard]] bool isDark() const { return scheme.isDark(); }
  /// The family followed by its fallback.
  [[nodiscard]] QStringList families() const { return {family, fallbackFamily}; }
  /// The application font: the families at `bodyMedium`.
  [[nodiscard]] QFont font() const;
  /// The palette roles of the theme, for standard widgets.
  [[nodiscard]] QPalette palette() const;

  bool operator==(const AppTheme&) const = default;

private:
  static AppTheme build(const AppColorScheme& scheme, const QString& family,
                        const QString& fallback);
};

}  // namespace quorvi
