#pragma once

#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class AutoQuorviMaterialIcon;
class StyledText;

/// One line of a report list: a leading view, the title with an optional
/// subtitle, and at the end either a badge pill or the value. With an
/// action the row is tappable and ends with a chevron toward the line's end.
class ReportListRow final : public report_ui::TapArea {
  Q_OBJECT
public:
  struct Config {
    QWidget* leading = nullptr;
    QString title;
    std::optional<QString> subtitle;
    QString value;
    std::optional<QColor> valueColor;
    std::optional<QString> badge;
    std::optional<QColor> badgeColor;
    std::function<void()> onTap;
  };

  explicit ReportListRow(Config config, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null without a subtitle.
  [[nodiscard]] StyledText* subtitleText() const { return subtitle_; }
  /// Null when a badge is shown.
  [[nodiscard]] StyledText* valueText() const { return value_; }
  /// The badge's text, empty without one.
  [[nodiscard]] QString badgeText() const { return badge_.value_or(QString()); }
  /// Null without an action.
  [[nodiscard]] AutoQuorviMaterialIcon* chevron() const { return chevron_; }

private:
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  StyledText* value_ = nullptr;
  std::optional<QString> badge_;
  AutoQuorviMaterialIcon* chevron_ = nullptr;
};

}  // namespace quorvi
