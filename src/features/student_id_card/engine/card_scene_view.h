#pragma once

// Offered for reuse by other features.

#include "features/student_id_card/engine/card_font.h"
#include "features/student_id_card/engine/card_image_providers.h"
#include "features/student_id_card/engine/card_scene.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace quorvi {

/// One card side on screen at any width: the scene painted by the card
/// painter into a cached pixmap, with an optional soft shadow.
class CardSceneView final : public QWidget {
  Q_OBJECT

public:
  /// Width used when none is given and the parent offers none.
  static constexpr int kDefaultWidth = 320;

  explicit CardSceneView(CardScene scene, CardFont font = CardFont::cairo, CardImageProviders images = {},
                         std::optional<int> width = std::nullopt, bool shadow = false, QWidget* parent = nullptr);

  void setScene(const CardScene& scene);
  void setCardFont(CardFont font);
  void setImages(const CardImageProviders& images);
  void setCardWidth(std::optional<int> width);
  void setShadow(bool shadow);

  [[nodiscard]] const CardScene& scene() const { return scene_; }
  /// The card's width in logical pixels as shown now.
  [[nodiscard]] double cardWidth() const;
  /// Pixels per millimetre as shown now.
  [[nodiscard]] double scale() const { return cardWidth() / scene_.widthMm; }
  /// The card's rectangle inside the view.
  [[nodiscard]] QRectF cardRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] QMargins shadowMargins() const;
  void invalidate();

  CardScene scene_;
  CardFont font_;
  CardImageProviders images_;
  std::optional<int> width_;
  bool shadow_;
  QPixmap cache_;
};

}  // namespace quorvi
