#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <memory>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;

namespace quorvi {

/// A one-line text drawn at the largest size up to its own that fits the width,
/// at the logical `alignment`: Qt::AlignLeading, Qt::AlignHCenter or Qt::AlignTrailing.
class PerformanceFitText final : public QWidget {
public:
  PerformanceFitText(QString text, double size, int weight, std::function<QColor()> color,
                     Qt::Alignment alignment = Qt::AlignLeading, QWidget* parent = nullptr);
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QColor color() const { return color_(); }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont fontAt(double size) const;
  QString text_;
  double size_;
  int weight_;
  std::function<QColor()> color_;
  Qt::Alignment alignment_;
};

/// The period's key figures: a large lead panel and a grid of counts; each
/// figure opens its detail.
class PerformanceOverviewSection final : public QWidget {
public:
  enum class Tone { neutral, positive, caution };
  struct Figure {
    QString label;
    QString value;
    std::function<void()> onTap;
    std::optional<double> score;
    std::optional<int> count;
    QString note;
    std::optional<double> change;
    Tone tone = Tone::neutral;
    [[nodiscard]] bool isActive() const { return !count || *count > 0; }
  };

  /// Keeps a copy of the dashboard for its actions.
  PerformanceOverviewSection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                             QWidget* parent = nullptr);
  /// Keeps the shared dashboard; the lists of its actions are built when tapped.
  PerformanceOverviewSection(std::shared_ptr<const PerformanceDashboard> dashboard, PerformanceNavigatorPtr navigator,
                             QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<Figure>& leadFigures() const { return lead_; }
  [[nodiscard]] const std::vector<Figure>& gridFigures() const { return grid_; }
  [[nodiscard]] int gridColumns() const { return columns_; }
  /// The cell widgets, lead first, in the figures' order.
  [[nodiscard]] const std::vector<QWidget*>& cells() const { return cells_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeGrid(int columns);

  std::vector<Figure> lead_;
  std::vector<Figure> grid_;
  std::vector<QWidget*> cells_;
  std::vector<QWidget*> gridCells_;
  QGridLayout* gridLayout_ = nullptr;
  QWidget* gridHost_ = nullptr;
  int columns_ = 0;
};

}  // namespace quorvi
