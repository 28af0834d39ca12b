/*
 * Paints a round help button and opens the help sheet for its topic. A click goes to
 * showPageHelp(), which builds the sheet content, hands it to a modal bottom sheet and ties an
 * optional callback to the sheet's finished signal. The topic is read at the moment of the click,
 * so a header can keep one button and change what it explains. Hover is tracked in a flag of its
 * own and combined with the pressed and focus states when painting.
 */
#include "core/widgets/help/page_help_button.h"

#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"  // app_bottom_sheet.h needs it complete
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/help/page_help_sheet.h"
#include "core/widgets/icons/huge_icon.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>

namespace quorvi {

PageHelpButton::PageHelpButton(HelpTopic topic, QWidget* parent) : QAbstractButton(parent), topic_(topic) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setObjectName(QStringLiteral("page-help-") + helpTopicName(topic));
  retranslate();
  // The lambda captures the button, not the topic, so setTopic() takes effect on the next click
  // without reconnecting.
  connect(this, &QAbstractButton::clicked, this, [this] { showPageHelp(this, topic_); });
}

// The object name carries the topic and has to change with it. The tooltip is the same for all
// topics, so it stays. A sheet that is already open keeps the topic it was created with.
void PageHelpButton::setTopic(HelpTopic topic) {
  topic_ = topic;
  setObjectName(QStringLiteral("page-help-") + helpTopicName(topic));
}

// Runs once from the constructor and again on each language change. The tooltip doubles as the
// accessible name because the button shows only an icon.
void PageHelpButton::retranslate() {
  const QString tip = AppLocalizations::current().pick(u"شرح الصفحة", u"About this page");
  setToolTip(tip);
  setAccessibleName(tip);
}

QSize PageHelpButton::sizeHint() const { return {kButtonSize, kButtonSize}; }

void PageHelpButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const QRectF r = rect();
  if (hovered_ || isDown() || hasFocus()) {
    // The state layer of an icon button: on-surface at 8 % (12 % pressed).
    const double d = qMin(r.width(), r.height()) - 8;
    // At the hinted 48 px the circle is 40 px across, leaving 4 px free on each side. Taking the
    // shorter side keeps it round when a layout stretches the button.
    const QRectF circle(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(s.onSurface, isDown() ? 0.12 : 0.08));
    painter.drawEllipse(circle);
  }
  // Painted after the circle, so the state layer stays behind the icon.
  HugeIconPainter::paint(painter,
                         QRectF(r.center().x() - kIconSize / 2.0, r.center().y() - kIconSize / 2.0,
                                kIconSize, kIconSize),
                         HugeIcons::helpCircle, s.onSurface);
}

void PageHelpButton::changeEvent(QEvent* event) {
  // Nothing painted here depends on the language, so new tooltip and accessible texts are enough.
  // A palette change needs the repaint instead, since the colours are read while painting.
  if (event->type() == QEvent::LanguageChange) retranslate();
  if (event->type() == QEvent::PaletteChange) update();
  QAbstractButton::changeEvent(event);
}

void PageHelpButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  // The flag alone changes nothing on screen; the repaint shows the circle, and the one in
  // leaveEvent() removes it unless the button is pressed or focused.
  update();
  QAbstractButton::enterEvent(event);
}

void PageHelpButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

AppBottomSheet* showPageHelp(QWidget* context, HelpTopic topic, std::function<void()> onClosed) {
  auto* content = new PageHelpSheet(topic);
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  // The same width that PageHelpSheet::sizeHint() measures its text at, so the hinted height fits
  // a sheet shown at full width.
  options.maxWidth = PageHelpSheet::kMaxWidth;
  // Scroll-controlled: the sheet may pass half the window; the content
  // itself stops at 80 % and scrolls.
  options.maxHeightFactor = 1.0;
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, options);
  // Calling an empty std::function throws, so the connection is made only when there is a
  // callback.
  if (onClosed) {
    // The sheet is both sender and context, so the connection ends with it. The callback is moved
    // into the lambda, which keeps it alive after this function returns, and the sheet's result
    // value is dropped.
    QObject::connect(sheet, &AppBottomSheet::finished, sheet,
                     [onClosed = std::move(onClosed)](const QVariant&) { onClosed(); });
  }
  return sheet;
}

}  // namespace quorvi
