#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// A colour role of the scheme by name, for code that goes over them all.
struct AppColorRole {
  const char* name;
  QColor AppColorScheme::*color;
};
/// Every role of AppColorScheme, in its declaration order.
[[nodiscard]] const std::vector<AppColorRole>& appColorRoles();

/// Carries what widgets took from one colour scheme over to another: a
/// colour of a role of `from` becomes that role's colour in `to`, keeping its
/// own alpha. Widgets that wrote a theme colour into a style sheet or palette
/// when they were built then look as if built in the new scheme, without
/// each of them restyling itself.
///
/// Where several roles of `from` share a colour (white is the light scheme's
/// on-colours and its brightest surfaces), the declaration tells them apart:
/// a fill takes the surface it most likely is, a text the on-colour of the
/// fill beside it. A shared colour that nothing tells apart stays as it is;
/// so does every colour no role of `from` has. A fixed colour that a role
/// also has (the absent red is the light scheme's error) goes with the role
/// unless it is marked fixed (fixed_color.h), as a style sheet literal
/// written by fixedColorCss() is, or set again when the theme changes
/// (ThemeApplier::followColor and the like).
class ThemeColorRemap final {
public:
  /// What a colour is used for, which picks between roles sharing it.
  enum class Use { any, fill, text };

  ThemeColorRemap(const AppColorScheme& from, const AppColorScheme& to);

  /// `color` in the new scheme, or nothing when it is not the old scheme's
  /// or cannot be told apart. `besideFill` is the fill a text is drawn on.
  [[nodiscard]] std::optional<QColor> color(const QColor& color, Use use = Use::any,
                                            const std::optional<QColor>& besideFill = std::nullopt) const;
  /// The sheet with every colour literal (#rrggbb, #aarrggbb, rgb(), rgba())
  /// carried over but those marked fixed; the same text when nothing changes.
  [[nodiscard]] QString styleSheet(const QString& sheet) const;
  /// The palette with every role of every group carried over. A role that
  /// holds the application's palette of `from` (`appFrom`) takes the one of
  /// `to` (`appTo`): that is where the widget's copy came from.
  [[nodiscard]] QPalette palette(const QPalette& palette, const QPalette& appFrom, const QPalette& appTo) const;

private:
  struct Candidate {
    int role;
    QRgb to;
  };
  [[nodiscard]] std::vector<Candidate> candidatesOf(QRgb rgb) const;

  AppColorScheme from_;
  AppColorScheme to_;
};

}  // namespace quorvi
