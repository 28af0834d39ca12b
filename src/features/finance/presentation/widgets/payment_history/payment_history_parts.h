#pragma once

#include "core/theme/app_color_scheme.h"
#include "core/theme/app_text_style.h"
#include "core/theme/themed_color.h"
#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

namespace quorvi::payment_history {

/// The Material icons of the payment, credit and transfer histories.
namespace icons {
inline constexpr MaterialIcon cash{0xe227, MaterialIconStyle::filled};          // attach_money
inline constexpr MaterialIcon blocked{0xe14b, MaterialIconStyle::filled};       // block
inline constexpr MaterialIcon checkCircle{0xe86c, MaterialIconStyle::filled};   // check_circle
inline constexpr MaterialIcon alert{0xe001, MaterialIconStyle::filled};         // error
inline constexpr MaterialIcon wallet{0xe850, MaterialIconStyle::filled};        // account_balance_wallet
inline constexpr MaterialIcon history{0xe889, MaterialIconStyle::filled};       // history
inline constexpr MaterialIcon phone{0xe324, MaterialIconStyle::filled};         // phone_android
inline constexpr MaterialIcon bank{0xe84f, MaterialIconStyle::filled};          // account_balance
inline constexpr MaterialIcon calendar{0xe935, MaterialIconStyle::filled};      // calendar_today
inline constexpr MaterialIcon transfer{0xe8d4, MaterialIconStyle::filled};      // swap_horiz
inline constexpr MaterialIcon receipt{0xe8b0, MaterialIconStyle::filled};       // receipt
inline constexpr MaterialIcon undo{0xe166, MaterialIconStyle::filled};          // undo
inline constexpr MaterialIcon edit{0xe3c9, MaterialIconStyle::filled};          // edit
inline constexpr MaterialIcon close{0xe5cd, MaterialIconStyle::filled};         // close
inline constexpr MaterialIcon settings{0xe8b8, MaterialIconStyle::filled};      // settings
inline constexpr MaterialIcon warning{0xe002, MaterialIconStyle::filled};       // warning
}  // namespace icons

/// A word-wrapped label in a type role, bold or not, in `colour` (the text
/// colour when invalid), starting at the reading side of `parent`.
QLabel* textLabel(const QString& text, const AppTextStyle& style, QWidget* parent, bool bold = false,
                  const QColor& colour = {});
/// As above, in a colour role of the current scheme, picked again on every
/// theme change.
[[nodiscard]] QLabel* textLabel(const QString& text, const AppTextStyle& style, QWidget* parent, bool bold,
                                QColor AppColorScheme::*role);

/// A rounded panel in one fill (and an optional outline).
class FilledPanel : public QWidget {
  Q_OBJECT
public:
  FilledPanel(QColor fill, int radius, QWidget* parent = nullptr, QColor outline = {});
  /// A fill (and outline) picked from the scheme current at each paint: a
  /// derived surface no colour role carries over.
  using Pick = std::function<QColor(const AppColorScheme&)>;
  FilledPanel(Pick fill, int radius, QWidget* parent = nullptr, Pick outline = {});
  void setFill(QColor fill);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ThemedColor fill_;
  ThemedColor outline_;
  Pick pickFill_;
  Pick pickOutline_;
  int radius_;
};

/// `colour` at `opacity`.
[[nodiscard]] QColor tinted(QColor colour, double opacity);

}  // namespace quorvi::payment_history
