#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace quorvi {

class CircularSpinner;
class StyledText;

/// The app bar of a report page: a round back button, the title over a
/// one-line subtitle, and, when the page can export, the PDF action, which
/// shows a spinner and is disabled while an export runs.
class ReportPageHeader final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString title;
    QString subtitle;
    /// Absent: no export button.
    std::function<void()> onExport;
    bool isExporting = false;
    /// What the back button does: the page's route pops itself.
    std::function<void()> onBack;
  };

  explicit ReportPageHeader(Config config, QWidget* parent = nullptr);

  /// Redraws the export action for a running or finished export.
  void setExporting(bool exporting);

  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] StyledText* subtitleText() const { return subtitle_; }
  [[nodiscard]] QAbstractButton* backButton() const { return back_; }
  /// Null without an export action.
  [[nodiscard]] QAbstractButton* exportButton() const { return export_; }
  /// Null without an export action.
  [[nodiscard]] CircularSpinner* exportSpinner() const { return spinner_; }

  [[nodiscard]] QSize sizeHint() const override;
  static constexpr int kHeight = 64;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StyledText* title_;
  StyledText* subtitle_;
  QAbstractButton* back_;
  QAbstractButton* export_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
};

}  // namespace quorvi
