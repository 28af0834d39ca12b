/*
 * Shows an amount as label text and formats it again whenever the amount, the language or the
 * locale changes. Constructors, setAmount and changeEvent all end in refresh, which applies the
 * optional style and then the text.
 */
#include "features/finance/presentation/widgets/common/money_text.h"

#include "core/utils/currency_formatter.h"
#include "l10n/app_localizations.h"

#include <QEvent>

namespace quorvi {

MoneyText::MoneyText(qint64 amount, const QString& currency, QWidget* parent)
    : QLabel(parent), amount_(amount), currency_(currency) {
  refresh();
}

MoneyText::MoneyText(qint64 amount, const QString& currency, const AppTextStyle& style, QWidget* parent)
    : QLabel(parent), amount_(amount), currency_(currency), style_(style) {
  refresh();
}

void MoneyText::setAmount(qint64 amount, const QString& currency) {
  amount_ = amount;
  currency_ = currency;
  refresh();
}

QString MoneyText::textFor(qint64 amount, const QString& currency, QStringView languageCode) {
  return CurrencyFormatter::formatWhole(amount, currency, languageCode);
}

void MoneyText::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) refresh();
}

void MoneyText::refresh() {
  // Without a style the label keeps the font and colour it inherits.
  if (style_) {
    setFont(style_->font());
    // A style with no valid colour sets just the font, leaving the palette as it was.
    if (style_->color.isValid()) {
      QPalette palette = this->palette();
      palette.setColor(QPalette::WindowText, style_->color);
      setPalette(palette);
    }
  }
  setText(textFor(amount_, currency_, AppLocalizations::of(this).localeName()));
}

}  // namespace quorvi
