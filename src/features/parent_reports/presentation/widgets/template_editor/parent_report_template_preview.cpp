#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_preview.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/parent_reports/domain/messages/parent_report_message_renderer.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_expansion_tile.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_segments.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

namespace {

QWidget* templatePreviewMessageView(const ParentDailyReport& report, QWidget* parent) {
  const AppLocalizations& l = AppLocalizations::of(parent);
  auto* text = new StyledText(ParentReportMessageRenderer::render(l, l.localeName(), report),
                              themetext::font(&AppTextTheme::bodyMedium), themetext::color(&AppColorScheme::onSurface),
                              parent);
  text->setMaxLines(0);
  return text;
}

QWidget* templatePreviewImageView(const ParentDailyReport&, QWidget* parent) { return new QWidget(parent); }

}  // namespace

ParentReportTemplatePreview::ParentReportTemplatePreview(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget();
  auto* inner = new QVBoxLayout(body);
  inner->setContentsMargins(12, 4, 12, 12);
  inner->setSpacing(12);
  modes_ = new ParentReportTemplateSegments(2, [this](int index) { setShowImage(index == 1); }, body);
  modes_->setCurrentIndex(0);
  inner->addWidget(modes_);
  viewBox_ = new QWidget(body);
  auto* viewColumn = new QVBoxLayout(viewBox_);
  viewColumn->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(viewBox_);

  tile_ = new ParentReportTemplateExpansionTile(TemplateEditorIcons::visibility, body, this);
  column->addWidget(tile_);
  connect(tile_, &ParentReportTemplateExpansionTile::expandedChanged, this, [this](bool open) {
    if (open && dirty_) render();
  });
  retranslate();
}

ParentReportTemplatePreview::~ParentReportTemplatePreview() = default;

void ParentReportTemplatePreview::setReport(const ParentDailyReport& report) {
  if (report_ && *report_ == report) return;
  report_ = report;
  dirty_ = true;
  // Built only while visible: a closed preview costs nothing per keystroke.
  if (tile_->isExpanded()) render();
}

void ParentReportTemplatePreview::setShowImage(bool showImage) {
  modes_->setCurrentIndex(showImage ? 1 : 0);
  if (showImage_ == showImage) return;
  showImage_ = showImage;
  dirty_ = true;
  if (tile_->isExpanded()) render();
}

void ParentReportTemplatePreview::render() {
  if (!report_) return;
  dirty_ = false;
  QWidget* next = showImage_ ? templatePreviewImageView(*report_, viewBox_) : templatePreviewMessageView(*report_, viewBox_);
  if (current_ != nullptr) {
    viewBox_->layout()->removeWidget(current_);
    current_->deleteLater();
  }
  current_ = next;
  viewBox_->layout()->addWidget(current_);
  current_->show();
}

void ParentReportTemplatePreview::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  tile_->setTitle(l.pick(u"معاينة الرسالة", u"Preview message"));
  modes_->setLabels({l.pick(u"الرسالة", u"Message"), l.pick(u"الصورة", u"Image")});
}

void ParentReportTemplatePreview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    retranslate();
    dirty_ = true;
    if (tile_->isExpanded()) render();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
