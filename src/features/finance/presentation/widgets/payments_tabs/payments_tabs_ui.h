#pragma once

// Offered for reuse by other features.

// Small helpers shared by the payments tabs: the language of a widget, money
// and card painting in the theme's colours.
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace quorvi::payments_tabs_ui {

[[nodiscard]] bool isEnglish(const QWidget* widget);
/// "ar" or "en".
[[nodiscard]] QString languageCode(const QWidget* widget);
[[nodiscard]] QString money(qint64 amount, const QString& currency, const QWidget* widget);
/// The theme's font at `pointDelta` from the body size, bold when asked.
[[nodiscard]] QFont font(int pixelSize, bool bold = false);
/// A label in the theme's colours; `muted` takes the variant text colour.
QLabel* label(const QString& text, int pixelSize, bool bold = false, bool muted = false, QWidget* parent = nullptr);
/// A rounded surface with a border, drawn inside `rect` (half a pixel in, so the line is sharp).
void paintRoundedSurface(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& border,
                         qreal borderWidth = 1.0);
/// The rounded, outlined card every list row and summary card draws.
void paintCard(QPainter& painter, const QRectF& rect, bool lowSurface = false);
[[nodiscard]] QColor textColor();
[[nodiscard]] QColor mutedColor();

}  // namespace quorvi::payments_tabs_ui
