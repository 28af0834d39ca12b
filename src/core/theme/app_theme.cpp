/*
 * Turns a colour scheme and a pair of font families into a complete theme value, and turns a
 * finished theme into the font and palette that Qt widgets take. A locale is cut to its language
 * code, the code picks the main and fallback family, and `build` then fills the type scale first,
 * the shared button label next, and the component styles from those two and the scheme. Nothing
 * here is cached or shared: each call to `build` returns a fresh value. The derived fields are
 * plain copies, so changing `scheme` or `family` on a built theme leaves its styles as they were;
 * build a new theme instead.
 */
#include "core/theme/app_theme.h"

#include "core/theme/quorvi_surfaces.h"

namespace quorvi {

namespace {

QColor alpha(QColor c, double opacity) { return AppColorScheme::withOpacity(c, opacity); }

// `height` is a multiplier of `size`, not pixels. Spacing is 0 unless given, so a role rebuilt
// through here loses any spacing it had before.
AppTextStyle style(const QStringList& families, double size, int weight, double height,
                   QColor color, double letterSpacing = 0.0) {
  AppTextStyle s;
  s.families = families;
  s.size = size;
  s.weight = weight;
  s.height = height;
  s.color = color;
  s.letterSpacing = letterSpacing;
  return s;
}

// Material 3's own type scale, before the theme's values replace most of it.
AppTextTheme materialTextTheme(const QStringList& families, QColor onSurface) {
  AppTextTheme t;
  // Heights are written as line height over size so that `lineHeight()` gives back the pixel
  // value: 57 * (64.0 / 57) = 64. The `.0` matters, since 64 / 57 in whole numbers would be 1 and
  // the lines would collapse to the font size.
  t.displayLarge = style(families, 57, 400, 64.0 / 57, onSurface, -0.25);
  t.displayMedium = style(families, 45, 400, 52.0 / 45, onSurface);
  t.displaySmall = style(families, 36, 400, 44.0 / 36, onSurface);
  t.headlineLarge = style(families, 32, 400, 40.0 / 32, onSurface);
  t.headlineMedium = style(families, 28, 400, 36.0 / 28, onSurface);
  t.headlineSmall = style(families, 24, 400, 32.0 / 24, onSurface);
  t.titleLarge = style(families, 22, 400, 28.0 / 22, onSurface);
  t.titleMedium = style(families, 16, 500, 24.0 / 16, onSurface, 0.15);
  t.titleSmall = style(families, 14, 500, 20.0 / 14, onSurface, 0.1);
  t.bodyLarge = style(families, 16, 400, 24.0 / 16, onSurface, 0.5);
  t.bodyMedium = style(families, 14, 400, 20.0 / 14, onSurface, 0.25);
  t.bodySmall = style(families, 12, 400, 16.0 / 12, onSurface, 0.4);
  t.labelLarge = style(families, 14, 500, 20.0 / 14, onSurface, 0.1);
  t.labelMedium = style(families, 12, 500, 16.0 / 12, onSurface, 0.5);
  t.labelSmall = style(families, 11, 500, 16.0 / 11, onSurface, 0.5);
  return t;
}

// Starts from the Material scale and replaces twelve roles whole, so their Material letter spacing
// goes too. `displaySmall`, `headlineLarge` and `headlineMedium` are not replaced and keep the
// Material size, weight and spacing.
AppTextTheme buildTextTheme(const AppColorScheme& s, const QStringList& families) {
  AppTextTheme t = materialTextTheme(families, s.onSurface);
  const QColor on = s.onSurface;
  t.displayLarge = style(families, 32, 700, 1.375, on);
  t.displayMedium = style(families, 26, 700, 36.0 / 26, on);
  t.headlineSmall = style(families, 24, 700, 32.0 / 24, on);
  t.titleLarge = style(families, 22, 700, 30.0 / 22, on);
  t.titleMedium = style(families, 18, 700, 26.0 / 18, on);
  t.titleSmall = style(families, 15, 700, 22.0 / 15, on);
  t.bodyLarge = style(families, 16, 400, 1.5, on);
  t.bodyMedium = style(families, 14, 400, 1.5, on);
  // 12.5 * 1.44 gives an 18 px line. The half pixel makes `AppTextStyle::font()` go through point
  // sizes, while the whole-number roles use pixel sizes.
  t.bodySmall = style(families, 12.5, 400, 1.44, s.onSurfaceVariant);
  t.labelLarge = style(families, 14, 700, 20.0 / 14, on);
  t.labelMedium = style(families, 12.5, 500, 1.44, on);
  // The one replaced role that passes a letter spacing. It shares the muted colour with
  // `bodySmall`, so styles copied from either start muted unless they call `withColor`.
  t.labelSmall = style(families, 12, 500, 16.0 / 12, s.onSurfaceVariant, 0.02);
  return t;
}

// The common base of the six button kinds. Background and foreground are left for the caller to
// set; disabled colours, a zero-width border, size and padding hold until a kind overrides them.
AppButtonStyle button(const AppColorScheme& s, const AppTextStyle& label) {
  AppButtonStyle b;
  b.radius = 12;
  b.label = label;
  b.disabledBackground = alpha(s.onSurface, 0.12);
  b.disabledForeground = alpha(s.onSurface, 0.38);
  b.border = {QColor(Qt::transparent), 0};
  b.minimumSize = {64, 48};
  b.padding = {20, 12, 20, 12};
  return b;
}

}  // namespace

// The match is exact: "ar" gives the Arabic family, but "ar_EG" would give the Latin one. Pass the
// result of `languageCodeOf`, not a locale name.
QString AppTheme::familyFor(QStringView languageCode) {
  return languageCode == u"ar" ? QString::fromUtf16(kArabicFamily)
                               : QString::fromUtf16(kLatinFamily);
}

// Must mirror `familyFor`: if both returned the same family for a code, the other script would
// have no named fallback.
QString AppTheme::fallbackFamilyFor(QStringView languageCode) {
  return languageCode == u"ar" ? QString::fromUtf16(kLatinFamily)
                               : QString::fromUtf16(kArabicFamily);
}

QString AppTheme::languageCodeOf(const QLocale& locale) {
  // "ar_EG" -> "ar"; QLocale::C has no language of its own.
  const QString name = locale.name();
  // For "ar_EG" the cut is at 2, leaving "ar". The C locale's name is "C" with no underscore, so
  // it is returned whole and ends up with the Latin family first.
  const qsizetype cut = name.indexOf(u'_');
  return cut < 0 ? name : name.left(cut);
}

AppTheme AppTheme::lightFor(const QLocale& locale) {
  const QString code = languageCodeOf(locale);
  return build(AppColorScheme::light(), familyFor(code), fallbackFamilyFor(code));
}

AppTheme AppTheme::darkFor(const QLocale& locale) {
  const QString code = languageCodeOf(locale);
  return build(AppColorScheme::dark(), familyFor(code), fallbackFamilyFor(code));
}

// `bodyMedium` is 14 px, a whole number, so the application font is set in pixels and does not
// depend on the screen's DPI.
QFont AppTheme::font() const { return textTheme.bodyMedium.font(); }

AppTheme AppTheme::build(const AppColorScheme& s, const QString& family,
                         const QString& fallback) {
  AppTheme t;
  // Decides each `pick` below. In light mode all of them give `surfaceContainerLowest`; in dark
  // mode the container tone varies by component, for example higher for dialogs and menus than for
  // the navigation rail and drawer.
  const bool dark = s.isDark();
  // A role "A dark / B light".
  auto pick = [dark](QColor darkValue, QColor lightValue) { return dark ? darkValue : lightValue; };

  t.scheme = s;
  t.family = family;
  t.fallbackFamily = fallback;
  const QStringList families{family, fallback};
  // Has to come before anything that reads `tt`, which is a reference to this member and not a
  // copy.
  t.textTheme = buildTextTheme(s, families);
  const AppTextTheme& tt = t.textTheme;
  // Set before the buttons, because each one copies it. Only the size changes and the multiplier
  // stays, so the line grows from 20 px to 15 * 20 / 14, about 21.4 px.
  t.buttonLabel = tt.labelLarge.withSize(15).withWeight(700);

  t.scaffoldBackground = s.surface;
  t.canvas = s.surface;
  t.dividerColor = s.outlineVariant;

  // Buttons.
  AppButtonStyle elevated = button(s, t.buttonLabel);
  elevated.background = s.primary;
  elevated.foreground = s.onPrimary;
  // Fainter than the 0.12 that `button()` sets and that the filled and floating buttons keep.
  elevated.disabledBackground = alpha(s.onSurface, 0.08);
  elevated.disabledForeground = alpha(s.onSurface, 0.38);
  elevated.elevation = 0;
  t.buttons.elevated = elevated;

  AppButtonStyle filled = button(s, t.buttonLabel);
  filled.background = s.primary;
  filled.foreground = s.onPrimary;
  t.buttons.filled = filled;

  AppButtonStyle outlined = button(s, t.buttonLabel);
  outlined.background = QColor(Qt::transparent);
  outlined.foreground = s.primary;
  // Without this, the base's 0.12 fill would appear behind a button that has no fill while
  // enabled. The text and icon buttons clear it for the same reason.
  outlined.disabledBackground = QColor(Qt::transparent);
  outlined.border = {s.outlineVariant, 1.2};
  t.buttons.outlined = outlined;

  AppButtonStyle text = button(s, t.buttonLabel);
  text.background = QColor(Qt::transparent);
  text.foreground = s.primary;
  text.disabledBackground = QColor(Qt::transparent);
  text.minimumSize = {64, 40};
  text.padding = {12, 8, 12, 8};
  t.buttons.text = text;

  AppButtonStyle icon = button(s, t.buttonLabel);
  icon.background = QColor(Qt::transparent);
  icon.foreground = s.onSurfaceVariant;
  icon.disabledBackground = QColor(Qt::transparent);
  icon.minimumSize = {44, 44};
  icon.padding = {8, 8, 8, 8};
  // Half of the 44 px minimum side, so the button is a circle at its minimum size. Change the two
  // together.
  icon.radius = 22;
  t.buttons.icon = icon;

  AppButtonStyle fab = button(s, t.buttonLabel);
  fab.background = s.primary;
  fab.foreground = s.onPrimary;
  fab.radius = 18;
  fab.minimumSize = {56, 56};
  fab.padding = {16, 16, 16, 16};
  fab.elevation = 2;
  t.buttons.floatingAction = fab;

  // Input fields.
  t.input.filled = true;
  t.input.fill = pick(s.surfaceContainerHigh, s.surfaceContainerLowest);
  t.input.contentPadding = {16, 14, 16, 14};
  t.input.dense = false;
  t.input.label = s.onSurfaceVariant;
  t.input.floatingLabel = s.primary;
  t.input.hint = alpha(s.onSurfaceVariant, 0.75);
  t.input.icon = s.onSurfaceVariant;
  t.input.radius = 12;
  t.input.border = {s.outlineVariant, 1};
  t.input.disabledBorder = {alpha(s.outlineVariant, 0.5), 1};
  // Focus is shown by width and errors by colour, so a focused field with an error still differs
  // from an unfocused one: 1.6 against 1.
  t.input.focusedBorder = {s.primary, 1.6};
  t.input.errorBorder = {s.error, 1};
  t.input.focusedErrorBorder = {s.error, 1.6};

  // Selection controls.
  t.chip.background = pick(s.surfaceContainerHigh, s.surfaceContainerLowest);
  t.chip.disabledBackground = alpha(s.onSurface, 0.06);
  t.chip.selected = s.primaryContainer;
  t.chip.secondarySelected = s.primaryContainer;
  t.chip.checkMark = s.onPrimaryContainer;
  t.chip.padding = {10, 6, 10, 6};
  t.chip.border = {s.outlineVariant, 1};
  // The `with...` calls return changed copies, so `tt.labelMedium` itself stays as it is for the
  // tooltip below.
  t.chip.label = tt.labelMedium.withColor(s.onSurface).withWeight(600);
  t.chip.selectedLabel = tt.labelMedium.withColor(s.onPrimaryContainer).withWeight(700);

  t.segmentedButton.selectedBackground = s.primaryContainer;
  t.segmentedButton.background = QColor(Qt::transparent);
  t.segmentedButton.selectedForeground = s.onPrimaryContainer;
  t.segmentedButton.foreground = s.onSurfaceVariant;
  t.segmentedButton.border = {s.outlineVariant, 1};
  t.segmentedButton.radius = 12;

  t.switchTheme.selectedThumb = s.onPrimary;
  t.switchTheme.thumb = s.outline;
  t.switchTheme.selectedTrack = s.primary;
  t.switchTheme.track = s.surfaceContainerHighest;
  t.switchTheme.selectedTrackOutline = QColor(Qt::transparent);
  t.switchTheme.trackOutline = alpha(s.outline, 0.6);

  t.checkBox.radius = 5;
  t.checkBox.border = {s.outline, 1.6};
  t.checkBox.selectedFill = s.primary;
  t.checkBox.checkMark = s.onPrimary;

  t.tabBar.indicator = s.primary;
  t.tabBar.indicatorAsWideAsLabel = true;
  t.tabBar.divider = s.outlineVariant;
  t.tabBar.selectedLabel = tt.labelLarge.withColor(s.primary);
  t.tabBar.unselectedLabel = tt.labelLarge.withColor(s.onSurfaceVariant).withWeight(500);

  t.listTile.radius = 12;
  t.listTile.icon = s.onSurfaceVariant;
  t.listTile.text = s.onSurface;
  t.listTile.title = tt.bodyLarge.withWeight(600);
  t.listTile.subtitle = tt.bodySmall;
  t.listTile.contentPadding = {16, 0, 16, 0};
  t.listTile.minVerticalPadding = 10;

  // Containers and overlays.
  t.appBar.background = s.surface;
  t.appBar.foreground = s.onSurface;
  t.appBar.elevation = 0;
  t.appBar.scrolledUnderElevation = 0;
  t.appBar.iconSize = 24;
  t.appBar.icon = s.onSurface;
  t.appBar.centerTitle = false;
  t.appBar.title = tt.titleMedium;

  t.card.background = QuorviSurfaces::card(s);
  t.card.elevation = 0;
  t.card.margin = 0;
  t.card.radius = 16;
  t.card.border = {s.outlineVariant, 1};

  t.divider = {s.outlineVariant, 1, 1};

  t.dialog.background = pick(s.surfaceContainerHigh, s.surfaceContainerLowest);
  t.dialog.elevation = 12;
  // Opacity depends on brightness here as well as colour: shadow and barrier are stronger in dark
  // mode, while the dialog's border is weaker.
  t.dialog.shadow = alpha(s.shadow, dark ? 0.60 : 0.22);
  t.dialog.radius = 28;
  t.dialog.border = {alpha(s.outlineVariant, dark ? 0.50 : 0.80), 1};
  t.dialog.icon = s.primary;
  // Replacing the multiplier changes the line: 22 * 1.3 = 28.6 px instead of the role's 30 px.
  // `richTextLineHeight()` rounds that up to 29.
  t.dialog.title = tt.titleLarge.withWeight(800).withHeight(1.3).withColor(s.onSurface);
  t.dialog.content = tt.bodyMedium.withColor(s.onSurfaceVariant).withHeight(1.6);
  t.dialog.actionsPadding = {20, 4, 20, 20};
  t.dialog.barrier = alpha(QColor::fromRgb(0x01112F), dark ? 0.62 : 0.42);
  t.dialog.insetPadding = {24, 32, 24, 32};
  t.dialog.minWidth = 280;
  t.dialog.maxWidth = 480;

  t.bottomSheet.background = pick(s.surfaceContainer, s.surfaceContainerLowest);
  // Reads the line above, so the background must be assigned first.
  t.bottomSheet.modalBackground = t.bottomSheet.background;
  t.bottomSheet.topRadius = 24;
  t.bottomSheet.showDragHandle = false;
  t.bottomSheet.dragHandle = s.outlineVariant;

  t.popupMenu.background = pick(s.surfaceContainerHigh, s.surfaceContainerLowest);
  t.popupMenu.radius = 12;
  t.popupMenu.border = {s.outlineVariant, 1};
  t.popupMenu.elevation = 4;
  t.popupMenu.text = tt.bodyMedium;

  t.snackBar.floating = true;
  t.snackBar.background = s.inverseSurface;
  t.snackBar.action = s.inversePrimary;
  // The role's own colour is meant for normal surfaces; on the inverse background the text needs
  // the matching inverse colour. The tooltip does the same.
  t.snackBar.content = tt.bodyMedium.withColor(s.onInverseSurface);
  t.snackBar.radius = 12;

  t.tooltip.background = s.inverseSurface;
  t.tooltip.radius = 8;
  t.tooltip.text = tt.labelMedium.withColor(s.onInverseSurface);

  t.badge = {s.error, s.onError};
  t.datePicker = {pick(s.surfaceContainerHigh, s.surfaceContainerLowest), 24};
  t.timePicker = {pick(s.surfaceContainerHigh, s.surfaceContainerLowest), 24};

  // Navigation.
  t.navigationBar.background = pick(s.surfaceContainer, s.surfaceContainerLowest);
  t.navigationBar.indicator = s.primaryContainer;
  t.navigationBar.indicatorRadius = 12;
  t.navigationBar.selectedLabel = tt.labelSmall.withWeight(700).withColor(s.primary);
  t.navigationBar.unselectedLabel = tt.labelSmall.withWeight(500).withColor(s.onSurfaceVariant);

  t.navigationRail.background = pick(s.surfaceContainerLow, s.surfaceContainerLowest);
  t.navigationRail.selectedIcon = s.onPrimaryContainer;
  t.navigationRail.unselectedIcon = s.onSurfaceVariant;
  t.navigationRail.indicator = s.primaryContainer;

  t.drawer.background = pick(s.surfaceContainerLow, s.surfaceContainerLowest);

  // Text selection, scrolling, progress.
  t.textSelection = {s.primary, alpha(s.primary, 0.22), s.primary};
  // Values in these brace lists are matched by position, so reordering the fields of the struct
  // would silently change their meaning wherever the types still fit.
  t.scrollbar = {6, 8, alpha(s.onSurfaceVariant, 0.35)};
  t.progress = {s.primary, alpha(s.primary, 0.12)};
  return t;
}

// Reads `input` and `card` as well as `scheme`, so standard widgets get the same field and card
// colours as the themed ones. It needs a theme that `build` has filled.
QPalette AppTheme::palette() const {
  const AppColorScheme& s = scheme;
  QPalette p;
  // `QPalette::All` writes the active, inactive and disabled groups at once. The disabled
  // overrides therefore have to follow these calls, or they would be overwritten.
  auto all = [&p](QPalette::ColorRole role, QColor c) {
    p.setColor(QPalette::All, role, c);
  };
  all(QPalette::Window, s.surface);
  all(QPalette::WindowText, s.onSurface);
  all(QPalette::Base, input.fill);
  all(QPalette::AlternateBase, s.surfaceContainerLow);
  all(QPalette::Text, s.onSurface);
  all(QPalette::PlaceholderText, input.hint);
  all(QPalette::Button, card.background);
  all(QPalette::ButtonText, s.onSurface);
  all(QPalette::BrightText, s.onError);
  all(QPalette::ToolTipBase, s.inverseSurface);
  all(QPalette::ToolTipText, s.onInverseSurface);
  all(QPalette::Highlight, s.primary);
  all(QPalette::HighlightedText, s.onPrimary);
  all(QPalette::Link, s.primary);
  // Same colour as `Link`, so visited links do not look different.
  all(QPalette::LinkVisited, s.primary);
  // The bevel roles, for whatever the base style still draws itself.
  all(QPalette::Light, s.surfaceBright);
  all(QPalette::Midlight, s.surfaceContainerHigh);
  all(QPalette::Mid, s.outlineVariant);
  all(QPalette::Dark, s.outline);
  all(QPalette::Shadow, s.shadow);

  // The same 0.38 as the buttons' disabled foreground, so disabled text in standard widgets
  // matches disabled buttons.
  const QColor disabledText = alpha(s.onSurface, 0.38);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                   QPalette::HighlightedText, QPalette::PlaceholderText}) {
    p.setColor(QPalette::Disabled, role, disabledText);
  }
  p.setColor(QPalette::Disabled, QPalette::Base, alpha(s.onSurface, 0.04));
  // Goes with the disabled `HighlightedText` above: a selection in a disabled widget becomes faded
  // text on a faint tint instead of `onPrimary` on full `primary`.
  p.setColor(QPalette::Disabled, QPalette::Highlight, alpha(s.onSurface, 0.12));
  return p;
}

}  // namespace quorvi
