#pragma once

// Offered for reuse by other features.

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quorvi {

class StyledText;
class StudentDetailGlyphTile;

/// One row: the glyph tile, the title (one line) with the subtitle under it
/// when it is not empty (two lines at most), and the action at the end when
/// one is given.
class StudentDetailSectionHeader final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kGlyphTileSize = 36;

  StudentDetailSectionHeader(QuorviGlyph glyph, const QString& title, const QString& subtitle = {},
                             QWidget* action = nullptr, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null when no subtitle is shown.
  [[nodiscard]] StyledText* subtitleText() const { return subtitle_; }
  /// Null when no action was given.
  [[nodiscard]] QWidget* action() const { return action_; }
  [[nodiscard]] StudentDetailGlyphTile* glyphTile() const { return tile_; }

private:
  StudentDetailGlyphTile* tile_ = nullptr;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  QPointer<QWidget> action_;
};

}  // namespace quorvi
