#pragma once

#include "core/widgets/filters/kit_icon.h"

#include <QString>
#include <QWidget>

namespace quorvi {
class KitTextBlock;
}

namespace quorvi::wizard_blocks {

/// A padded card of the wizard: an icon tile, the title over an optional
/// subtitle and an optional trailing view on top, the content below at the
/// card's full width. The card takes ownership of the views it is given.
class SectionCard final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    KitIcon icon;
    QString title;
    /// Empty: none.
    QString subtitle;
    QWidget* trailing = nullptr;
    QWidget* content = nullptr;
  };

  explicit SectionCard(Config config, QWidget* parent = nullptr);

  [[nodiscard]] QString title() const;
  /// Null without a subtitle.
  [[nodiscard]] KitTextBlock* subtitleLabel() const { return subtitle_; }
  [[nodiscard]] QWidget* trailing() const { return trailing_; }
  [[nodiscard]] QWidget* content() const { return content_; }

  static constexpr int kRadius = 18;
  static constexpr int kPadding = 16;
  static constexpr int kIconTile = 40;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  KitIcon icon_;
  QWidget* iconTile_ = nullptr;
  KitTextBlock* title_ = nullptr;
  KitTextBlock* subtitle_ = nullptr;
  QWidget* trailing_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
