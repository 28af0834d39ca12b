/*
 * Shows a report as a message bubble or as an image inside a collapsible tile. A new report, a
 * switch of mode or a language change marks the view dirty; render() then builds a fresh view at
 * once if the tile is open, otherwise the expandedChanged handler does it on opening. Views are
 * replaced whole, not updated in place.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_preview.h"

#include "core/theme/app_theme.h"
#include "features/parent_reports/domain/image/parent_report_image_data_mapper.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_message_bubble.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_expansion_tile.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_segments.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

QWidget* templatePreviewMessageView(const ParentDailyReport& report, QWidget* parent) {
  return new ParentReportMessageBubble(report, parent);
}

/// The report image drawn scaled down to the width it is given (never above
/// its own 360), with rounded corners. The image itself stays unshown and is
/// painted from a rendering, so its layout is not squeezed.
class TemplatePreviewImageView final : public QWidget {
public:
  TemplatePreviewImageView(const ParentDailyReport& report, QWidget* parent) : QWidget(parent) {
    const AppLocalizations& l = AppLocalizations::of(parent);
    // The mapper takes the language at construction, so the texts in this data stay in it; a
    // language change needs a new view.
    image_ = new ParentReportImage(ParentReportImageDataMapper::fromCanonical(l, l.localeName(), report), this);
    image_->setAttribute(Qt::WA_DontShowOnScreen);
    // No layout manages this child, so its full size is set by hand and holds whatever width the
    // view gets.
    image_->resize(ParentReportImage::kSide, ParentReportImage::kSide);
    image_->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  [[nodiscard]] ParentReportImage* image() const { return image_; }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  // Keeps the view square up to kSide: a width of 300 asks for height 300, a width of 500 for 360.
  [[nodiscard]] int heightForWidth(int width) const override { return qMin(width, int(ParentReportImage::kSide)); }
  [[nodiscard]] QSize sizeHint() const override { return {ParentReportImage::kSide, ParentReportImage::kSide}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {120, 120}; }

protected:
  void paintEvent(QPaintEvent*) override {
    const qreal dpr = devicePixelRatioF();
    // The rendering is cached and redone when it was dropped or the pixel ratio changed, as when
    // the window moves to another screen. At ratio 2 the image has 720 pixels a side but still
    // measures 360 in logical units, so it stays sharp.
    if (rendered_.isNull() || !qFuzzyCompare(rendered_.devicePixelRatio(), dpr)) {
      const int side = int(ParentReportImage::kSide * dpr);
      rendered_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
      rendered_.setDevicePixelRatio(dpr);
      rendered_.fill(Qt::white);
      image_->render(&rendered_);
    }
    const int side = qMin(width(), height());
    // Centred horizontally and aligned to the top: in a 500 by 360 view the side is 360 and the
    // left edge is at 70.
    const QRectF target((width() - side) / 2.0, 0, side, side);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(target, 12, 12);
    painter.setClipPath(clip);
    painter.drawImage(target, rendered_);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
        event->type() == QEvent::PaletteChange) {
      // Dropping the cache makes the next paint render again; update() alone would redraw the old
      // picture.
      rendered_ = QImage();
      update();
    }
    QWidget::changeEvent(event);
  }

private:
  ParentReportImage* image_ = nullptr;
  QImage rendered_;
};

QWidget* templatePreviewImageView(const ParentDailyReport& report, QWidget* parent) {
  return new TemplatePreviewImageView(report, parent);
}

}  // namespace

ParentReportTemplatePreview::ParentReportTemplatePreview(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Made without a parent because the tile adopts it below.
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
    // Several changes made while closed cost one build here, and reopening without changes keeps
    // the existing view.
    if (open && dirty_) render();
  });
  retranslate();
}

ParentReportTemplatePreview::~ParentReportTemplatePreview() = default;

void ParentReportTemplatePreview::setReport(const ParentDailyReport& report) {
  // An equal report leaves the shown view alone, so callers may pass the report again freely.
  if (report_ && *report_ == report) return;
  report_ = report;
  dirty_ = true;
  // Built only while visible: a closed preview costs nothing per keystroke.
  if (tile_->isExpanded()) render();
}

void ParentReportTemplatePreview::setShowImage(bool showImage) {
  // Set before the early return so that the segments match the mode also when the call comes from
  // code.
  modes_->setCurrentIndex(showImage ? 1 : 0);
  if (showImage_ == showImage) return;
  showImage_ = showImage;
  dirty_ = true;
  if (tile_->isExpanded()) render();
}

void ParentReportTemplatePreview::render() {
  // Before the first report there is nothing to build; dirty_ is left as it was.
  if (!report_) return;
  dirty_ = false;
  QWidget* next = showImage_ ? templatePreviewImageView(*report_, viewBox_) : templatePreviewMessageView(*report_, viewBox_);
  if (current_ != nullptr) {
    viewBox_->layout()->removeWidget(current_);
    current_->hide();
    // Hidden at once but deleted later, when control is back in the event loop, so code of the old
    // view still on the call stack stays valid.
    current_->deleteLater();
  }
  current_ = next;
  viewBox_->layout()->addWidget(current_);
  // A child added to a parent that is already visible does not show by itself.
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
    // The report is unchanged here, so setReport would skip it; the flag forces views in the new
    // language.
    dirty_ = true;
    if (tile_->isExpanded()) render();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
