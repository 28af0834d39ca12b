/*
 * Paints two report buttons by hand and forwards their clicks to the callbacks given at
 * construction. The channel chosen for a button decides its object name, colour, label and icon.
 * The label is looked up again at each paint and measurement, so the size hint and the drawn text
 * follow the current language. Mouse and keyboard handling stay with QAbstractButton.
 */
#include "features/student_detail/presentation/widgets/student_contact_actions.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace quorvi {

namespace {

constexpr QRgb kContactWhatsAppColour = 0xFF25D366;
constexpr QRgb kContactTelegramColour = 0xFF229ED9;
constexpr int kContactButtonHeight = 46;
constexpr int kContactIconSize = 20;
constexpr int kContactIconGap = 8;
constexpr MaterialIcon kContactTelegramGlyph{0xe163, MaterialIconStyle::filled, true};  // send

QFont contactActionFont() {
  QFont font = AppTheme::current().textTheme.labelLarge.font();
  font.setWeight(QFont::Bold);
  return font;
}

}  // namespace

StudentContactActionButton::StudentContactActionButton(Channel channel, QWidget* parent)
    : QAbstractButton(parent), channel_(channel) {
  setObjectName(channel == Channel::whatsapp ? QStringLiteral("contactWhatsAppReport")
                                             : QStringLiteral("contactTelegramReport"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The painting uses label() directly; the base class gets the same string so that what reads
  // text() agrees with the screen.
  setText(label());
}

QColor StudentContactActionButton::colour() const {
  return QColor::fromRgba(channel_ == Channel::whatsapp ? kContactWhatsAppColour : kContactTelegramColour);
}

QString StudentContactActionButton::label() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  return channel_ == Channel::whatsapp ? l10n.pick(u"تقرير واتساب", u"WhatsApp report")
                                       : l10n.pick(u"تقرير تيليجرام", u"Telegram report");
}

QSize StudentContactActionButton::sizeHint() const {
  // 12 pixels of margin on each side, the icon, the gap and the whole label: a label 100 wide
  // gives 24 + 20 + 8 + 100 = 152.
  return {24 + kContactIconSize + kContactIconGap + QFontMetrics(contactActionFont()).horizontalAdvance(label()), kContactButtonHeight};
}

// Leaves the label out, so a narrow row can shrink the button and paintEvent() elides the text.
QSize StudentContactActionButton::minimumSizeHint() const { return {24 + kContactIconSize, kContactButtonHeight}; }

void StudentContactActionButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    setText(label());
    // The new label may have another width, so the layout has to ask for the size hint again.
    updateGeometry();
  }
  update();
}

void StudentContactActionButton::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const QColor c = colour();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Half of the 1.5 pen width, which keeps the outline's outer edge inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
  p.fillPath(shape, AppColorScheme::withOpacity(c, isDown() ? 0.2 : 0.1));
  p.setPen(QPen(AppColorScheme::withOpacity(c, 0.6), 1.5));
  p.drawPath(shape);
  const QFont font = contactActionFont();
  const QFontMetrics metrics(font);
  // Icon and label are centred as one block. At width 200 a label 100 wide has 148 available, the
  // block is 128 and starts at 36. At width 120 only 68 are available, so the label is elided and
  // the start stays at 12 or more.
  const int available = width() - 24 - kContactIconSize - kContactIconGap;
  const QString shown = metrics.elidedText(label(), Qt::ElideRight, std::max(0, available));
  const int content = kContactIconSize + kContactIconGap + metrics.horizontalAdvance(shown);
  const int start = std::max(12, (width() - content) / 2);
  const QRect icon(start, (height() - kContactIconSize) / 2, kContactIconSize, kContactIconSize);
  const QRect text(start + kContactIconSize + kContactIconGap, 0, std::max(0, available), height());
  // The rectangles are worked out left to right and mirrored here for right-to-left layouts.
  const QRect iconRect = QStyle::visualRect(layoutDirection(), rect(), icon);
  if (channel_ == Channel::whatsapp) {
    QuorviIcon::paintGlyph(p, iconRect, QuorviGlyph::whatsapp, QuorviTone::green, s.brightness);
  } else {
    MaterialIconPainter::paint(p, iconRect, kContactTelegramGlyph, c, layoutDirection());
  }
  p.setFont(font);
  p.setPen(c);
  // visualAlignment() returns an absolute alignment, so drawText() does not mirror it a second
  // time.
  p.drawText(QStyle::visualRect(layoutDirection(), rect(), text),
             int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine,
             shown);
}

StudentContactActions::StudentContactActions(std::function<void()> onWhatsApp, std::function<void()> onTelegram,
                                             QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("StudentContactActions"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  whatsApp_ = new StudentContactActionButton(StudentContactActionButton::Channel::whatsapp, this);
  telegram_ = new StudentContactActionButton(StudentContactActionButton::Channel::telegram, this);
  // An empty callback makes the click do nothing; calling an empty std::function would throw.
  connect(whatsApp_, &QAbstractButton::clicked, this, [onWhatsApp = std::move(onWhatsApp)] {
    if (onWhatsApp) onWhatsApp();
  });
  connect(telegram_, &QAbstractButton::clicked, this, [onTelegram = std::move(onTelegram)] {
    if (onTelegram) onTelegram();
  });
  row->addWidget(whatsApp_, 1);
  row->addWidget(telegram_, 1);
}

}  // namespace quorvi
