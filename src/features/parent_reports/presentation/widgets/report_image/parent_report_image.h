#pragma once

#include "features/parent_reports/domain/image/parent_report_image_data.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace quorvi {

class AppLocalizations;
class ParentReportSquareFit;

/// One parent report drawn as a designed square card: header, the body's
/// cards in the order of the report's visible sections, and the footer.
/// Always 360 × 360 and right to left, in English too; a longer report is
/// drawn smaller, never cut. Texts follow the widget's language.
class ParentReportImage final : public QWidget {
public:
  static constexpr int kSide = 360;

  explicit ParentReportImage(ParentReportImageData data, QWidget* parent = nullptr);

  [[nodiscard]] const ParentReportImageData& data() const { return data_; }
  [[nodiscard]] ParentReportSquareFit* squareFit() const { return fit_; }
  /// The laid-out page inside the square (header, body, footer).
  [[nodiscard]] QWidget* page() const;
  /// The body's entries, top to bottom.
  [[nodiscard]] const std::vector<QWidget*>& bodyEntries() const { return entries_; }

  [[nodiscard]] QSize sizeHint() const override { return {kSide, kSide}; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  [[nodiscard]] QWidget* buildPage(const AppLocalizations& l10n);

  ParentReportImageData data_;
  ParentReportSquareFit* fit_ = nullptr;
  QVBoxLayout* frame_ = nullptr;
  std::vector<QWidget*> entries_;
  bool building_ = false;
};

}  // namespace quorvi
