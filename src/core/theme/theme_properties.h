#pragma once

// Dynamic properties that pick a themed variant of a standard widget. They
// name a role of the theme, never a colour: the theme decides the look.
//
//   button->setProperty(themeprop::kButtonStyle, themeprop::button::kFilled);
//   frame->setProperty(themeprop::kSurface, themeprop::surface::kCard);
//   label->setProperty(themeprop::kTextRole, "titleMedium");
//
// Set them before the widget is shown; to change one later, call
// ThemeApplier::repolish(widget).

namespace quorvi::themeprop {

/// QPushButton: "filled", "elevated", "outlined", "text", "chip", "segment".
/// Without it a push button is outlined, a default button filled and a flat
/// one a text button. QDialogButtonBox buttons are text buttons except the
/// default one.
inline constexpr const char* kButtonStyle = "buttonStyle";
namespace button {
inline constexpr const char* kFilled = "filled";
inline constexpr const char* kElevated = "elevated";
inline constexpr const char* kOutlined = "outlined";
inline constexpr const char* kText = "text";
inline constexpr const char* kChip = "chip";
inline constexpr const char* kSegment = "segment";
}  // namespace button

/// QFrame (or any widget with WA_StyledBackground): "card" or "field".
inline constexpr const char* kSurface = "surface";
namespace surface {
inline constexpr const char* kCard = "card";
inline constexpr const char* kField = "field";
}  // namespace surface

/// QLabel and other text widgets: a type role name ("titleLarge", ...).
inline constexpr const char* kTextRole = "textRole";

/// QLabel inside a QDialog: "title" or "content".
inline constexpr const char* kDialogRole = "dialogRole";

/// Input fields: true while the field shows an error.
inline constexpr const char* kHasError = "hasError";

/// QCheckBox: "switch" draws it as a switch.
inline constexpr const char* kCheckStyle = "checkStyle";
inline constexpr const char* kSwitch = "switch";

/// Set by the style on a list that is a popup window of its own (a
/// completer's suggestions): it takes the menus' surface, since a list
/// elsewhere is transparent over what holds it.
inline constexpr const char* kPopupList = "popupList";

}  // namespace quorvi::themeprop
