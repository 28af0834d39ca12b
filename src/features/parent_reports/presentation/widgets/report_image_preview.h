#pragma once

#include "features/parent_reports/domain/image/parent_report_image_data.h"

#include <QPointer>
#include <QWidget>

namespace quorvi {

/// The designed report image of `data` at its own layout size, kept off
/// screen so it can be drawn at any scale; null when the image cannot be
/// built. The caller owns it.
[[nodiscard]] QWidget* createReportImageView(const ParentReportImageData& data);

/// Shows an off-screen report image scaled down to the width it is given
/// (never enlarged), keeping its proportions.
class ReportImagePreview final : public QWidget {
  Q_OBJECT
public:
  ReportImagePreview(QWidget* image, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* image() const { return image_; }
  /// The factor the image is drawn at now.
  [[nodiscard]] qreal scale() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QSize imageSize() const;
  [[nodiscard]] qreal scaleFor(int width) const;

  QPointer<QWidget> image_;
};

}  // namespace quorvi
