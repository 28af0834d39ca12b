#include "core/widgets/buttons/app_back_button.h"

#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>

namespace quorvi {

AppBackButton::AppBackButton(std::function<void()> onPressed, QWidget* parent, qreal iconSize)
    : AppIconButton(MaterialIcons::arrowBack, iconSize, QString(), std::move(onPressed), parent) {
  setObjectName(QString::fromLatin1(kObjectName));
  retranslate();
}

void AppBackButton::changeEvent(QEvent* event) {
  // The name follows the language of the page it is put on.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange ||
      event->type() == QEvent::LocaleChange)
    retranslate();
  AppIconButton::changeEvent(event);
}

void AppBackButton::setDiscColor(const QColor& color) {
  disc_ = color;
  update();
}

void AppBackButton::paintEvent(QPaintEvent* event) {
  if (disc_.isValid()) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(disc_);
    p.drawEllipse(QRectF(rect()));
  }
  AppIconButton::paintEvent(event);
}

void AppBackButton::retranslate() {
  const QString name = AppLocalizations::of(this).pick(u"رجوع", u"Back");
  setToolTip(name);
  setAccessibleName(name);
}

namespace {
// Left-to-right marks on both sides keep the chevron out of a right-to-left
// run, so it is drawn as written.
QString heldChevron(bool pointsLeft) {
  return QString(QChar(u'\u200E')) + QChar(pointsLeft ? u'\u2039' : u'\u203A') + QChar(u'\u200E');
}
}  // namespace

QString forwardChevronText(Qt::LayoutDirection direction) { return heldChevron(direction == Qt::RightToLeft); }

QString backChevronText(Qt::LayoutDirection direction) { return heldChevron(direction != Qt::RightToLeft); }

QString withForwardChevron(const QString& text, Qt::LayoutDirection direction) {
  return text + u' ' + forwardChevronText(direction);
}

}  // namespace quorvi
