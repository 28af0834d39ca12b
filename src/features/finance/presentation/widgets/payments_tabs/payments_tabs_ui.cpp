/*
 * Stateless helpers that turn a widget's language and the current theme into money text, fonts,
 * colours and painted cards. The language is looked up through the widget, while fonts and colours
 * come from AppTheme::current() at the time of the call, so code that calls them on each paint
 * draws in the theme of that moment. A label differs: its text colour is handed to ThemeApplier to
 * follow, but its font is set once when it is built.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace quorvi::payments_tabs_ui {

bool isEnglish(const QWidget* widget) { return AppLocalizations::of(widget).isEnglish(); }

QString languageCode(const QWidget* widget) { return isEnglish(widget) ? QStringLiteral("en") : QStringLiteral("ar"); }

QString money(qint64 amount, const QString& currency, const QWidget* widget) {
  return MoneyText::textFor(amount, currency, languageCode(widget));
}

QFont font(int pixelSize, bool bold) {
  QFont f = AppTheme::current().font();
  // `pixelSize` replaces the theme font's own size; it is not added to it.
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

QColor textColor() { return AppTheme::current().scheme.onSurface; }
QColor mutedColor() { return AppTheme::current().scheme.onSurfaceVariant; }

QLabel* label(const QString& text, int pixelSize, bool bold, bool muted, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(font(pixelSize, bold));
  ThemeApplier::followColor(l, QPalette::WindowText, [muted](const AppTheme& theme) {
    return muted ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface;
  });
  return l;
}

void paintRoundedSurface(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& border,
                         qreal borderWidth) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // A pen is centred on its path, so half of it would fall outside `rect`. With a width of 1 the
  // path moves in by 0.5 and the stroke fills exactly the outermost pixel row.
  const qreal inset = borderWidth / 2;
  path.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
  painter.fillPath(path, fill);
  painter.setPen(QPen(border, borderWidth));
  painter.drawPath(path);
  painter.restore();
}

void paintCard(QPainter& painter, const QRectF& rect, bool lowSurface) {
  const auto& scheme = AppTheme::current().scheme;
  paintRoundedSurface(painter, rect, 16, lowSurface ? scheme.surfaceContainerLow : QuorviSurfaces::card(scheme),
                      scheme.outlineVariant);
}

}  // namespace quorvi::payments_tabs_ui
