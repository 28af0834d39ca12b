#pragma once

// Offered for reuse by other features.

#include "core/theme/app_color_scheme.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/finance/domain/entities/finance_enums.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLayout;

namespace quorvi {

class AppLocalizations;
class AppTheme;

/// A rounded pill: an optional icon and a label in `color` on a tint of it.
class AttendancePill final : public QWidget {
  Q_OBJECT
public:
  using ColorOf = std::function<QColor(const AppTheme&)>;

  AttendancePill(const QString& label, const QColor& color, std::optional<MaterialIcon> icon = std::nullopt,
                 QWidget* parent = nullptr);
  /// In a colour of the current theme, picked each time the pill paints.
  AttendancePill(const QString& label, ColorOf color, std::optional<MaterialIcon> icon = std::nullopt,
                 QWidget* parent = nullptr);

  [[nodiscard]] const QString& label() const { return label_; }
  [[nodiscard]] QColor color() const;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString label_;
  ColorOf color_;
  std::optional<MaterialIcon> icon_;
};

/// One star of a 1-to-5 rating row, `size` pixels square: filled in
/// `filledColor` when checked, outlined otherwise; dimmed while disabled.
class AttendanceRatingStar final : public QAbstractButton {
  Q_OBJECT
public:
  AttendanceRatingStar(bool filled, QColor filledColor, int size, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor filledColor_;
};

/// How the log shows a stored status text.
struct AttendanceStatusStyle {
  QColor color;
  QuorviGlyph glyph = QuorviGlyph::info;
  QString label;
};

/// The log's colour, glyph and label of a status; only "late" has an
/// English label, the others read in Arabic in both languages.
[[nodiscard]] AttendanceStatusStyle attendanceStatusStyle(const AppLocalizations& l10n, const QString& status);

/// "Present", "Absent", "Excused" or "Not recorded" for a lesson's recorded
/// status (anything else, none included, is not recorded).
[[nodiscard]] QString recordedAttendanceLabel(const AppLocalizations& l10n, const std::optional<QString>& status);

/// The previous lesson's pill: its label and colour and icon by status.
[[nodiscard]] AttendancePill* lastSessionAttendancePill(const AppLocalizations& l10n,
                                                        const std::optional<QString>& status,
                                                        QWidget* parent = nullptr);

/// The label and colour of a payment status.
[[nodiscard]] QString paymentStatusLabel(const AppLocalizations& l10n, PaymentStatus status);
[[nodiscard]] QColor paymentStatusColor(PaymentStatus status);

/// The payment status badge followed by "This month".
[[nodiscard]] QWidget* monthPaymentStatusLine(const AppLocalizations& l10n, PaymentStatus status,
                                              QWidget* parent = nullptr);

/// A label in `color` (the palette's text colour when invalid) at `pointSize`
/// pixels, bold when asked.
[[nodiscard]] QLabel* attendanceLabel(const QString& text, int pixelSize, bool bold, const QColor& color = {},
                                            QWidget* parent = nullptr);
/// As above, in the colour `role` of the current scheme, picked again on
/// every theme change.
[[nodiscard]] QLabel* attendanceLabel(const QString& text, int pixelSize, bool bold, QColor AppColorScheme::*role,
                                      QWidget* parent);

/// Paints `page` in the scaffold colour of the theme.
void fillAttendancePageBackground(QWidget* page);
/// Empties `layout`, hiding its widgets at once and deleting them later.
void clearAttendanceLayout(QLayout* layout);

inline constexpr QRgb kAttendanceGreen = 0xFF1C9A66;
inline constexpr QRgb kAttendanceRed = 0xFFD33A3A;
inline constexpr QRgb kAttendanceAmber = 0xFFE08E0B;
inline constexpr QRgb kAttendanceBlue = 0xFF3B82F0;
inline constexpr QRgb kAttendanceGrey = 0xFF7D889D;

}  // namespace quorvi
