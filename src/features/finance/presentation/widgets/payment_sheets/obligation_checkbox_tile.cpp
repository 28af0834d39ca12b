/*
 * Draws one due as a clickable rounded row that reports ticks instead of deciding them. A click on
 * the box or elsewhere on the row emits the due's id with the wished state, and the owner answers
 * through setTicked, which moves both the box and the tint. The texts are rebuilt from the kept
 * due, balance and group names when the language or locale changes.
 */
#include "features/finance/presentation/widgets/payment_sheets/obligation_checkbox_tile.h"

#include "core/utils/arabic_numerals.h"
#include "core/theme/app_theme.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

ObligationCheckboxTile::ObligationCheckboxTile(BillingObligation obligation, ObligationBalance balance, bool ticked,
                                               QHash<QString, QString> groupNames, QWidget* parent)
    : QWidget(parent),
      obligation_(std::move(obligation)),
      balance_(std::move(balance)),
      groupNames_(std::move(groupNames)),
      ticked_(ticked) {
  setObjectName(QStringLiteral("obligation-tile-%1").arg(obligation_.id));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(10);
  box_ = new QCheckBox(this);
  box_->setChecked(ticked_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  subtitle_ = new QLabel(this);
  subtitle_->setTextFormat(Qt::PlainText);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  // The tick is named by the due's title beside it.
  title_->setBuddy(box_);
  row->addWidget(box_);
  row->addLayout(texts, 1);
  // clicked comes from a user's click, not from setChecked, so setTicked can move the box without
  // sending toggled back to the owner.
  connect(box_, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT toggled(obligation_.id, on); });
  retranslate();
}

void ObligationCheckboxTile::setTicked(bool ticked) {
  if (ticked_ == ticked) return;
  ticked_ = ticked;
  box_->setChecked(ticked);
  update();
}

QString ObligationCheckboxTile::titleText() const { return title_->text(); }
QString ObligationCheckboxTile::subtitleText() const { return subtitle_->text(); }

void ObligationCheckboxTile::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(paymentTargetLabel(obligation_, l10n));
  const QString money = MoneyText::textFor(balance_.remaining, obligation_.currency, l10n.localeName());
  // The label helper takes the names as a QMap while the tile keeps a QHash, so they are copied
  // over first.
  QMap<QString, QString> names;
  for (auto it = groupNames_.cbegin(); it != groupNames_.cend(); ++it) names.insert(it.key(), it.value());
  QString source = localizedSourceLabel(obligation_, l10n, names);
  const QFontMetrics metrics(subtitle_->font());
  // Only the source is cut, at 220 pixels: a long one loses its end while the amount after it
  // stays whole.
  source = metrics.elidedText(source, Qt::ElideRight, 220);
  subtitle_->setText(source.isEmpty() ? money : source + ArabicNumerals::separator(l10n.localeName()) + money);
}

void ObligationCheckboxTile::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in from each edge keeps the 1-pixel pen inside the widget: a tile 100 wide gets
  // its side borders centred at 0.5 and 99.5.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(r, 12, 12);
  if (ticked_) {
    QColor tint = s.primaryContainer;
    tint.setAlphaF(0.45);
    p.fillPath(path, tint);
  }
  p.setPen(QPen(ticked_ ? s.primary : s.outline, 1));
  p.drawPath(path);
}

void ObligationCheckboxTile::mouseReleaseEvent(QMouseEvent* event) {
  // !ticked_ is the state asked for; ticked_ itself waits for setTicked. A release outside the
  // tile emits nothing, so a press can be taken back by moving away.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    Q_EMIT toggled(obligation_.id, !ticked_);
}

void ObligationCheckboxTile::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

}  // namespace quorvi
