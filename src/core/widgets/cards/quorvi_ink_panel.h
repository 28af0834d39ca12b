#pragma once

#include "core/theme/app_color_scheme.h"
#include "core/widgets/illustrations/quorvi_illustration_scenes.h"

#include <QList>
#include <QWidget>

namespace quorvi {

class StyledText;

/// One statistic of an ink panel.
struct QuorviInkStat {
  QString value;
  QString label;
  bool operator==(const QuorviInkStat&) const = default;
};

/// The four colours of an ink panel.
struct QuorviInkColors {
  QColor background;
  QColor ink;
  QColor accent;
  QColor line;

  [[nodiscard]] static QuorviInkColors of(const AppColorScheme& scheme);
  bool operator==(const QuorviInkColors&) const = default;
};

/// The dark ink hero of a list page: an eyebrow with an accent bar, a title of
/// up to two lines, the scene's illustration and an optional stats row, over
/// a line-art backdrop.
class QuorviInkPanel : public QWidget {
  Q_OBJECT
public:
  QuorviInkPanel(const QString& title, const QString& eyebrow, QuorviScene scene,
                 const QList<QuorviInkStat>& stats, QWidget* parent = nullptr);

  [[nodiscard]] bool hasStatsRow() const { return statsRow_ != nullptr; }
  /// Whether the backdrop draws its dot grid (only without stats).
  [[nodiscard]] bool showsDotGrid() const { return stats_.isEmpty(); }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] StyledText* eyebrowText() const { return eyebrow_; }

  static constexpr int kRadius = 24;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QList<QuorviInkStat> stats_;
  StyledText* title_ = nullptr;
  StyledText* eyebrow_ = nullptr;
  QWidget* statsRow_ = nullptr;
};

}  // namespace quorvi
