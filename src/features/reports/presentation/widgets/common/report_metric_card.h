#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace quorvi {

struct HugeIcon;
class StyledText;

/// A figure card with a large icon above the figure and its label. The icon
/// is its brand glyph when one stands for it, else the icon in `color` on a
/// tinted rounded tile. Regular cards are 132 wide; compact ones take the
/// width their row gives them and are smaller inside.
class ReportMetricCard final : public QWidget {
  Q_OBJECT
public:
  ReportMetricCard(const HugeIcon& icon, QColor color, QString label, QString value, bool compact = false,
                   QWidget* parent = nullptr);

  /// The brand glyph drawn in place of the icon, if any.
  [[nodiscard]] std::optional<QuorviGlyph> shownGlyph() const { return glyph_; }
  [[nodiscard]] bool isCompact() const { return compact_; }
  /// The icon the card was made with.
  [[nodiscard]] const HugeIcon& icon() const { return *icon_; }
  [[nodiscard]] StyledText* valueText() const { return value_; }
  [[nodiscard]] StyledText* labelText() const { return label_; }

  static constexpr int kRegularWidth = 132;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool compact_;
  const HugeIcon* icon_;
  std::optional<QuorviGlyph> glyph_;
  StyledText* value_;
  StyledText* label_;
};

}  // namespace quorvi
