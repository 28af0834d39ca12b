/*
 * Turns a daily report into its message text and shows it as a selectable label on a painted
 * rounded box. `refresh` is the one path from report to label: it runs at construction and again
 * when the language, locale or palette changes. The plain text is kept for `message()`, while the
 * label receives an escaped HTML form. The box reads its theme colours at each paint and stores
 * none.
 */
#include "features/parent_reports/presentation/widgets/report_image/parent_report_message_bubble.h"

#include "core/theme/app_theme.h"
#include "core/theme/screen_scaling.h"
#include "features/parent_reports/domain/messages/parent_report_message_renderer.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

AppTextStyle bubbleMessageStyle() {
  const ScreenScaling& scaling = ScreenScaling::instance();
  AppTextStyle style = AppTheme::current().textTheme.bodyMedium;
  style.size = scaling.sp(14);
  style.height = 1.6;
  style.letterSpacing = 0.1;
  style.color = AppTheme::current().scheme.onSurface;
  return style;
}

}  // namespace

ParentReportMessageBubble::ParentReportMessageBubble(ParentDailyReport report, QWidget* parent)
    : QWidget(parent), report_(std::move(report)) {
  auto* layout = new QVBoxLayout(this);
  const int pad = int(std::lround(ScreenScaling::instance().r(16)));
  layout->setContentsMargins(pad, pad, pad, pad);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("parentReportMessage"));
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::RichText);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The label does not ask for a width of its own; it wraps to whatever the bubble is given.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(label_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  refresh();
}

void ParentReportMessageBubble::refresh() {
  // While this is set, `changeEvent` does not start a second refresh inside this one.
  refreshing_ = true;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  message_ = ParentReportMessageRenderer::render(l10n, l10n.localeName(), report_);
  const AppTextStyle style = bubbleMessageStyle();
  label_->setFont(style.font());
  QPalette pal = label_->palette();
  pal.setColor(QPalette::WindowText, style.color);
  label_->setPalette(pal);
  // Escaping must come first, or the inserted breaks would be escaped too. "a < b", a newline and
  // "c" become "a &lt; b<br>c"; in rich text a bare newline would only count as a space.
  const QString html = message_.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  // Both values go into one `arg` call, so a "%1" or "%2" inside the message itself is not
  // replaced.
  label_->setText(QStringLiteral("<div style=\"%1\">%2</div>").arg(style.richTextLineHeight(), html));
  refreshing_ = false;
  update();
}

void ParentReportMessageBubble::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const bool dark = scheme.brightness == AppBrightness::dark;
  QColor fill = dark ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow;
  // Falls back to the plain surface when the theme leaves the container colour unset.
  if (!fill.isValid()) fill = scheme.surface;
  QColor border = scheme.outlineVariant;
  border.setAlphaF(0.4f);
  const qreal radius = ScreenScaling::instance().r(18);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border, 1));
  p.setBrush(fill);
  // The half-pixel inset keeps the 1-wide outline inside the widget and on whole pixels.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void ParentReportMessageBubble::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
    case QEvent::PaletteChange:
      if (!refreshing_) refresh();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
