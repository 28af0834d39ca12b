/*
 * Shows a group's price as bold label text that follows the app's language and theme. The
 * constructor and setValues() store the raw values and call refresh(), which rebuilds text, font
 * and colour from them; changeEvent() calls it again on a language or palette change. summary() is
 * static and reads no widget state, so the text can be built without a label.
 */
#include "features/groups/presentation/widgets/group_billing_summary_line.h"

#include "core/theme/app_theme.h"
#include "core/utils/currency_formatter.h"
#include "features/groups/presentation/create_group_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>

namespace quorvi {

GroupBillingSummaryLine::GroupBillingSummaryLine(QString paymentType, qint64 price, QString currency, QWidget* parent)
    : QLabel(parent), paymentType_(std::move(paymentType)), price_(price), currency_(std::move(currency)) {
  setObjectName(QStringLiteral("GroupBillingSummaryLine"));
  refresh();
}

void GroupBillingSummaryLine::setValues(const QString& paymentType, qint64 price, const QString& currency) {
  paymentType_ = paymentType;
  price_ = price;
  currency_ = currency;
  refresh();
}

QString GroupBillingSummaryLine::summary(QStringView languageCode, const QString& paymentType, qint64 price,
                                         const QString& currency) {
  const QString amount = CurrencyFormatter::formatWhole(price, currency, languageCode);
  if (paymentType == u"specific_sessions") return amount;
  // For a language code without localizations the unit comes from the current ones, while the
  // amount stays formatted for languageCode.
  const AppLocalizationsLookup lookup = lookupAppLocalizations(QLocale(languageCode.toString()));
  const AppLocalizations& l10n = lookup ? **lookup : AppLocalizations::current();
  return amount + u' ' +
         l10n.text(paymentType == u"monthly" ? create_group_texts::perMonth : create_group_texts::perSession);
}

void GroupBillingSummaryLine::refresh() {
  const AppTheme& theme = AppTheme::current();
  setText(summary(AppLocalizations::of(this).localeName(), paymentType_, price_, currency_));
  setFont(theme.textTheme.bodyMedium.withWeight(QFont::Bold).font());
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, theme.scheme.onSurface);
  setPalette(pal);
}

void GroupBillingSummaryLine::changeEvent(QEvent* event) {
  // refresh() sets the palette itself, which can raise another PaletteChange; the second pass sets
  // an equal palette, for which Qt sends no further event.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) refresh();
  QLabel::changeEvent(event);
}

}  // namespace quorvi
