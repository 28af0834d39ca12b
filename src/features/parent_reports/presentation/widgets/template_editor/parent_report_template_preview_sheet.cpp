/*
 * Shows how one preset's message reads on a sample report, inside a bottom sheet, and lets the
 * user make that preset the default. show() creates the content, hands it to AppBottomSheet and
 * returns a future that finishes when that sheet emits finished. The constructor puts a scrolling
 * message above a fixed button row, then lets rebuildMessage() and retranslate() fill in what
 * depends on data and language; a language or locale change runs both again. The use and close
 * buttons both end in close(), which acts on the enclosing bottom sheet.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_preview_sheet.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/parent_reports/domain/parent_report_preview_factory.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_message_bubble.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace quorvi {

namespace {

// The QPointer turns null by itself when the sheet is destroyed, so lastShown() returns null then
// instead of a dangling pointer. It is returned by reference so that show() can assign to it.
QPointer<ParentReportTemplatePreviewSheet>& templatePreviewLastShown() {
  static QPointer<ParentReportTemplatePreviewSheet> sheet;
  return sheet;
}

/// The surface of the non-interactive "Current template" mark, as tall as
/// the button beside it.
class TemplatePreviewBadgeSurface final : public QWidget {
public:
  explicit TemplatePreviewBadgeSurface(QWidget* parent) : QWidget(parent) {
    // The layout inside would ask only for the height of its text; this minimum raises the mark to
    // the height of a medium button.
    setMinimumHeight(AppButton::heightFor(AppButtonSize::md));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::current().scheme.primaryContainer);
    painter.drawRoundedRect(QRectF(rect()), AppButton::kRadius, AppButton::kRadius);
  }
};

}  // namespace

// Exactly one of use_ and currentBadge_ is created, depending on isCurrent, and the other stays
// null. Both buttons and the badge start with empty text, which retranslate() fills in at the end.
ParentReportTemplatePreviewSheet::ParentReportTemplatePreviewSheet(ParentReportPreset preset,
                                                                   ParentReportSettings settings, bool isCurrent,
                                                                   std::function<void()> onUse,
                                                                   std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent),
      preset_(std::move(preset)),
      settings_(std::move(settings)),
      isCurrent_(isCurrent),
      onUse_(std::move(onUse)),
      clock_(std::move(clock)) {
  setObjectName(QStringLiteral("ParentReportTemplatePreviewSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The message sits on the sheet's own surface.
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"
                                        " QScrollArea > QWidget > QWidget { background: transparent; }"));
  column->addWidget(scroll_, 1);

  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(20, 12, 20, 16);
  buttons->setSpacing(12);
  if (isCurrent_) {
    auto* surface = new TemplatePreviewBadgeSurface(this);
    auto* centred = new QVBoxLayout(surface);
    centred->setContentsMargins(12, 0, 12, 0);
    currentBadge_ = new StyledText({}, themetext::font(&AppTextTheme::labelLarge, std::nullopt, 700),
                                   themetext::color(&AppColorScheme::onPrimaryContainer), surface);
    currentBadge_->setHorizontalAlignment(Qt::AlignHCenter);
    centred->addWidget(currentBadge_, 0, Qt::AlignVCenter);
    buttons->addWidget(surface, 1);
  } else {
    use_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::md, this);
    use_->setFullWidth(true);
    // The callback runs before close(), while the sheet is still open, and nothing of this object
    // is used after close(). An empty onUse_ leaves a button that just closes.
    use_->setOnPressed([this] {
      // The panel stores the default; the sheet does not wait for it.
      if (onUse_) onUse_();
      close();
    });
    buttons->addWidget(use_, 1);
  }
  close_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::md, this);
  close_->setFullWidth(true);
  close_->setOnPressed([this] { close(); });
  buttons->addWidget(close_, 1);
  column->addLayout(buttons);

  rebuildMessage();
  retranslate();
}

ParentDailyReport ParentReportTemplatePreviewSheet::sampleReport() const {
  // Today's sample whatever the preset's kind: the message is what counts here.
  return ParentReportPreviewFactory(clock_).buildSample(preset_, settings_, ParentReportPeriodType::today);
}

// Builds a fresh content widget each time. It needs no parent, because QScrollArea::setWidget()
// takes ownership and deletes the widget it held before, old bubble included. A pointer obtained
// from messageView() is therefore stale after a language change. The layout is filled before
// setWidget(), as QScrollArea requires, and the stretch keeps a short message at the top.
void ParentReportTemplatePreviewSheet::rebuildMessage() {
  auto* content = new QWidget();
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(20, 4, 20, 8);
  message_ = new ParentReportMessageBubble(sampleReport(), content);
  inner->addWidget(message_);
  inner->addStretch(1);
  scroll_->setWidget(content);
}

void ParentReportTemplatePreviewSheet::close() {
  AppBottomSheet::closeEnclosing(this);
}

void ParentReportTemplatePreviewSheet::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  // use_ or currentBadge_ is null depending on isCurrent_, while close_ exists in both cases.
  if (use_ != nullptr) use_->setLabel(l.pick(u"استخدام هذا القالب", u"Use this template"));
  if (currentBadge_ != nullptr) currentBadge_->setText(l.pick(u"القالب الحالي", u"Current template"));
  close_->setLabel(l.pick(u"إغلاق", u"Close"));
}

void ParentReportTemplatePreviewSheet::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    retranslate();
    rebuildMessage();
  }
  QWidget::changeEvent(event);
}

QFuture<void> ParentReportTemplatePreviewSheet::show(QWidget* context, bool isCurrent, std::function<void()> onUse,
                                                     const ParentReportPreset& preset,
                                                     const ParentReportSettings& settings) {
  // The lambda below shares ownership of the promise, which keeps it alive after this function
  // returns. If the sheet is destroyed without emitting finished, the last reference goes and
  // QPromise cancels the future, so a waiter is not left hanging.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  // No clock is passed, so the sample is dated by the system clock.
  auto* content = new ParentReportTemplatePreviewSheet(preset, settings, isCurrent, std::move(onUse));
  templatePreviewLastShown() = content;
  AppBottomSheet* sheet =
      AppBottomSheet::show(context, content, {.showDragHandle = true, .maxHeightFactor = kHeightFactor, .fillHeight = true});
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise] { promise->finish(); });
  return done;
}

ParentReportTemplatePreviewSheet* ParentReportTemplatePreviewSheet::lastShown() { return templatePreviewLastShown(); }

}  // namespace quorvi
