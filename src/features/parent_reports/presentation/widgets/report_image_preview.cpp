/*
 * Builds the off-screen report widget and paints a reduced copy of it inside whatever width the
 * layout gives. One size lookup feeds the scale, the height-for-width answer and the painting, so
 * the reserved height matches what is drawn. The preview holds the image through a guarded pointer
 * and does not delete it; once the image is gone it draws nothing.
 */
#include "features/parent_reports/presentation/widgets/report_image_preview.h"

#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"

#include <QLayout>
#include <QPainter>

#include <algorithm>

namespace quorvi {

QWidget* createReportImageView(const ParentReportImageData& data) {
  auto* image = new ParentReportImage(data);
  // Never a window of its own: it is only ever drawn into the preview and
  // into the captured picture, at its designed size.
  image->setAttribute(Qt::WA_DontShowOnScreen);
  image->resize(image->sizeHint());
  image->show();
  return image;
}

ReportImagePreview::ReportImagePreview(QWidget* image, QWidget* parent) : QWidget(parent), image_(image) {
  setObjectName(QStringLiteral("reportImagePreview"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize ReportImagePreview::imageSize() const {
  if (!image_) return {};
  return image_->size().isEmpty() ? image_->sizeHint() : image_->size();
}

// An image 400 wide gives 0.75 at width 300 and 1.0 at width 600. An empty image or width also
// gives 1.0, which keeps the division away from zero.
qreal ReportImagePreview::scaleFor(int width) const {
  const QSize size = imageSize();
  if (size.isEmpty() || width <= 0) return 1.0;
  return std::min<qreal>(1.0, qreal(width) / size.width());
}

qreal ReportImagePreview::scale() const { return scaleFor(width()); }

QSize ReportImagePreview::sizeHint() const { return imageSize(); }

int ReportImagePreview::heightForWidth(int width) const {
  const QSize size = imageSize();
  return qRound(size.height() * scaleFor(width));
}

void ReportImagePreview::paintEvent(QPaintEvent*) {
  if (!image_) return;
  const QSize size = imageSize();
  const qreal s = scale();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The offset is zero unless the widget is wider than the drawn image.
  p.translate((width() - size.width() * s) / 2.0, 0);
  p.scale(s, s);
  image_->render(&p, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
}

}  // namespace quorvi
