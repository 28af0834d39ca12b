#pragma once

#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/navigation/status_tone.h"

#include <QList>
#include <QWidget>

namespace quorvi {

class StyledText;

/// One statistic tile: an icon of the general icon set, the value (already
/// formatted and digit-localised), the label and the tone.
struct StatTileData {
  const HugeIcon* icon = nullptr;
  QString value;
  QString label;
  StatusTone tone = StatusTone::neutral;
};

/// A row of equal statistic tiles, 8 apart. An empty list takes no space.
class CenterStatTiles : public QWidget {
  Q_OBJECT
public:
  explicit CenterStatTiles(const QList<StatTileData>& tiles, QWidget* parent = nullptr);

  [[nodiscard]] int tileCount() const { return tiles_.size(); }
  /// The tile widgets, in order.
  [[nodiscard]] const QList<QWidget*>& tiles() const { return tiles_; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

private:
  QList<QWidget*> tiles_;
};

}  // namespace quorvi
