/*
 * Groups plain value structs, one per kind of control, with no behaviour beyond memberwise
 * equality. Numbers and flags carry defaults, while colours, margins and sizes do not: until a
 * theme is filled in, a QColor is invalid and margins are zero. Several numbers appear twice, once
 * in AppShapes or AppElevations and once in the struct of the control, and nothing here ties the
 * two together. AppStyle reads part of these values when it measures and paints controls.
 */
#pragma once

#include "core/theme/app_text_style.h"

#include <QColor>
#include <QMarginsF>
#include <QSizeF>

// The style of every standard control, as plain values of one theme. Colours
// are already resolved from the theme's colour scheme; lengths are logical
// pixels. The Qt realisation (palette, style sheet, proxy style) reads these.

namespace quorvi {

// Member order matters: AppStyle builds one with braces as colour, then width, for the hover
// border of a field.
struct AppBorderSide {
  QColor color;
  double width = 1.0;
  bool operator==(const AppBorderSide&) const = default;
};

/// Corner radii of the controls.
struct AppShapes {
  double button = 12;
  double inputField = 12;
  double card = 16;
  double floatingActionButton = 18;
  /// Chips are stadiums: the radius is half their height.
  bool chipStadium = true;
  double segmentedButton = 12;
  double listTile = 12;
  // Meant for a small square: AppStyle paints the box 17 pixels wide, so a radius of 8.5 or more
  // would turn it into a circle.
  double checkBox = 5;
  double dialog = 28;
  /// Bottom sheets: the two top corners; the bottom ones are square.
  double bottomSheetTop = 24;
  double popupMenu = 12;
  double snackBar = 12;
  double tooltip = 8;
  double navigationIndicator = 12;
  double picker = 24;
  double scrollbarThumb = 8;
  // Defaulted comparison takes in new members by itself, and doubles are compared exactly, without
  // a tolerance.
  bool operator==(const AppShapes&) const = default;
};

/// Material elevations; surfaces are never tinted by them.
struct AppElevations {
  double appBar = 0;
  double appBarScrolledUnder = 0;
  double card = 0;
  double elevatedButton = 0;
  // The floating button rises from 2 to 3 on focus or hover and returns to its resting 2 while
  // pressed.
  double floatingActionButton = 2;
  double floatingActionButtonFocus = 3;
  double floatingActionButtonHover = 3;
  double floatingActionButtonPressed = 2;
  double popupMenu = 4;
  double dialog = 12;
  bool operator==(const AppElevations&) const = default;
};

struct AppButtonStyle {
  QColor background;  ///< transparent for outlined and text buttons
  QColor foreground;
  QColor disabledBackground;
  QColor disabledForeground;
  AppBorderSide border;  ///< width 0: no border
  double radius = 12;
  // A default QSizeF is invalid, with both sides at -1, not 0 by 0; code that reads it before a
  // theme has set it must allow for that.
  QSizeF minimumSize;
  /// Horizontal in left/right, vertical in top/bottom.
  QMarginsF padding;
  double elevation = 0;
  AppTextStyle label;
  bool operator==(const AppButtonStyle&) const = default;
};

// All six kinds share one struct, so the same code can style any of them; what sets them apart
// lies only in the values.
struct AppButtonThemes {
  AppButtonStyle elevated;
  AppButtonStyle filled;
  AppButtonStyle outlined;
  AppButtonStyle text;
  AppButtonStyle icon;
  AppButtonStyle floatingAction;
  bool operator==(const AppButtonThemes&) const = default;
};

// AppStyle picks one border by priority: disabled first, then error (with its own focused form),
// then focus. Hover has no member here, as it reuses the width of the plain border with the
// scheme's outline colour.
struct AppInputTheme {
  bool filled = true;
  QColor fill;
  // Drives geometry as well as looks: AppStyle takes the left value as the text inset of combo and
  // spin boxes, and adds the top value twice to the line height to get the field height.
  QMarginsF contentPadding;
  bool dense = false;
  QColor label;
  QColor floatingLabel;
  QColor hint;
  QColor icon;
  double radius = 12;
  AppBorderSide border;
  AppBorderSide disabledBorder;
  AppBorderSide focusedBorder;
  AppBorderSide errorBorder;
  AppBorderSide focusedErrorBorder;
  bool operator==(const AppInputTheme&) const = default;
};

// Has no radius of its own, because the shape follows from AppShapes::chipStadium: a chip 32
// pixels high gets a radius of 16.
struct AppChipTheme {
  QColor background;
  QColor disabledBackground;
  QColor selected;
  QColor secondarySelected;
  QColor checkMark;
  QMarginsF padding;
  AppBorderSide border;
  AppTextStyle label;
  AppTextStyle selectedLabel;
  bool operator==(const AppChipTheme&) const = default;
};

struct AppSegmentedButtonTheme {
  QColor selectedBackground;
  QColor background;
  QColor selectedForeground;
  QColor foreground;
  AppBorderSide border;
  double radius = 12;
  bool operator==(const AppSegmentedButtonTheme&) const = default;
};

struct AppSwitchTheme {
  QColor selectedThumb;
  QColor thumb;
  QColor selectedTrack;
  QColor track;
  QColor selectedTrackOutline;
  // Stroked 2 pixels wide around the track while the switch is off.
  QColor trackOutline;
  bool operator==(const AppSwitchTheme&) const = default;
};

struct AppCheckBoxTheme {
  double radius = 5;
  // Drawn only while the box is empty; a checked or partly checked box is a solid fill without an
  // outline.
  AppBorderSide border;
  QColor selectedFill;
  QColor checkMark;
  bool operator==(const AppCheckBoxTheme&) const = default;
};

struct AppTabBarTheme {
  QColor indicator;
  /// The indicator spans the label, not the whole tab.
  bool indicatorAsWideAsLabel = true;
  // Painted by AppStyle as a line one pixel high along the bottom of the tab bar's base.
  QColor divider;
  AppTextStyle selectedLabel;
  AppTextStyle unselectedLabel;
  bool operator==(const AppTabBarTheme&) const = default;
};

struct AppListTileTheme {
  double radius = 12;
  QColor icon;
  QColor text;
  AppTextStyle title;
  AppTextStyle subtitle;
  QMarginsF contentPadding;
  double minVerticalPadding = 10;
  bool operator==(const AppListTileTheme&) const = default;
};

struct AppBarThemeValues {
  QColor background;
  QColor foreground;
  double elevation = 0;
  double scrolledUnderElevation = 0;
  // Cut to a whole number when used as the tool bar icon size, so 24.8 would count as 24.
  double iconSize = 24;
  QColor icon;
  bool centerTitle = false;
  AppTextStyle title;
  bool operator==(const AppBarThemeValues&) const = default;
};

struct AppCardTheme {
  QColor background;
  double elevation = 0;
  double margin = 0;
  double radius = 16;
  AppBorderSide border;
  bool operator==(const AppCardTheme&) const = default;
};

struct AppDividerTheme {
  QColor color;
  double thickness = 1;
  double space = 1;
  bool operator==(const AppDividerTheme&) const = default;
};

struct AppDialogTheme {
  QColor background;
  double elevation = 12;
  QColor shadow;
  double radius = 28;
  AppBorderSide border;
  QColor icon;
  AppTextStyle title;
  AppTextStyle content;
  /// left = start, right = end.
  QMarginsF actionsPadding;
  QColor barrier;
  /// Horizontal in left/right, vertical in top/bottom.
  QMarginsF insetPadding;
  // The default range is 280 to 480; a theme that changes one bound must keep the minimum at or
  // below the maximum.
  double minWidth = 280;
  double maxWidth = 480;
  bool operator==(const AppDialogTheme&) const = default;
};

struct AppBottomSheetTheme {
  QColor background;
  QColor modalBackground;
  double topRadius = 24;
  bool showDragHandle = false;
  QColor dragHandle;
  bool operator==(const AppBottomSheetTheme&) const = default;
};

struct AppPopupMenuTheme {
  QColor background;
  double radius = 12;
  AppBorderSide border;
  double elevation = 4;
  AppTextStyle text;
  bool operator==(const AppPopupMenuTheme&) const = default;
};

struct AppSnackBarTheme {
  bool floating = true;
  QColor background;
  QColor action;
  AppTextStyle content;
  double radius = 12;
  bool operator==(const AppSnackBarTheme&) const = default;
};

struct AppTooltipTheme {
  QColor background;
  double radius = 8;
  AppTextStyle text;
  bool operator==(const AppTooltipTheme&) const = default;
};

struct AppBadgeTheme {
  QColor background;
  QColor text;
  bool operator==(const AppBadgeTheme&) const = default;
};

struct AppPickerTheme {
  QColor background;
  double radius = 24;
  bool operator==(const AppPickerTheme&) const = default;
};

struct AppNavigationBarTheme {
  QColor background;
  QColor indicator;
  double indicatorRadius = 12;
  AppTextStyle selectedLabel;
  AppTextStyle unselectedLabel;
  bool operator==(const AppNavigationBarTheme&) const = default;
};

struct AppNavigationRailTheme {
  QColor background;
  QColor selectedIcon;
  QColor unselectedIcon;
  QColor indicator;
  bool operator==(const AppNavigationRailTheme&) const = default;
};

struct AppDrawerTheme {
  QColor background;
  bool operator==(const AppDrawerTheme&) const = default;
};

struct AppTextSelectionTheme {
  QColor cursor;
  QColor selection;
  QColor handle;
  bool operator==(const AppTextSelectionTheme&) const = default;
};

struct AppScrollbarTheme {
  // AppStyle reserves 4 pixels more than this for the whole bar, so the default 6 gives an extent
  // of 10.
  double thickness = 6;
  double radius = 8;
  QColor thumb;  ///< the same in every state
  bool operator==(const AppScrollbarTheme&) const = default;
};

struct AppProgressTheme {
  QColor indicator;
  QColor track;
  bool operator==(const AppProgressTheme&) const = default;
};

}  // namespace quorvi
