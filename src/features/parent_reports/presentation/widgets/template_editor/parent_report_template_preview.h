#pragma once

#include "features/parent_reports/domain/parent_daily_report.h"

#include <QWidget>

#include <optional>

class QStackedLayout;

namespace quorvi {

class ParentReportTemplateExpansionTile;
class ParentReportTemplateSegments;

/// "Preview message": the report the sheet would send, as its message or as
/// its designed image. Collapsed at first; the choice of message or image
/// lasts while the editor stays open.
class ParentReportTemplatePreview final : public QWidget {
  Q_OBJECT
public:
  explicit ParentReportTemplatePreview(QWidget* parent = nullptr);
  ~ParentReportTemplatePreview() override;

  /// Shown at once while open, else when the preview is opened.
  void setReport(const ParentDailyReport& report);
  [[nodiscard]] const std::optional<ParentDailyReport>& report() const { return report_; }

  [[nodiscard]] bool showsImage() const { return showImage_; }
  void setShowImage(bool showImage);

  [[nodiscard]] ParentReportTemplateExpansionTile* tile() const { return tile_; }
  [[nodiscard]] ParentReportTemplateSegments* modeSegments() const { return modes_; }
  /// The view shown now (null while closed and never opened).
  [[nodiscard]] QWidget* currentView() const { return current_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void render();

  ParentReportTemplateExpansionTile* tile_ = nullptr;
  ParentReportTemplateSegments* modes_ = nullptr;
  QWidget* viewBox_ = nullptr;
  QWidget* current_ = nullptr;
  std::optional<ParentDailyReport> report_;
  bool showImage_ = false;
  bool dirty_ = true;
};

}  // namespace quorvi
