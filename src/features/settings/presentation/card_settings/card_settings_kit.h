#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/student_id_card/engine/card_design.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace quorvi {

/// A level from 0 to 1 that moves to its target over `ms` and repaints
/// `owner` on the way (a tile's selection); it jumps while motion is reduced
/// or the owner is hidden.
class CardSelectionMotion final : public QObject {
  Q_OBJECT
public:
  CardSelectionMotion(int ms, QWidget* owner);
  void setTarget(bool on);
  [[nodiscard]] double level() const { return level_; }
  [[nodiscard]] bool isRunning() const;
  [[nodiscard]] int duration() const;

private:
  QWidget* owner_;
  QVariantAnimation* animation_;
  double level_ = 0;
  double target_ = 0;
};

/// A rounded card of the settings page: glyph, bold title, optional muted
/// subtitle, then its content.
class CardSettingsGroup final : public QWidget {
  Q_OBJECT
public:
  CardSettingsGroup(QuorviGlyph glyph, const QString& title, const QString& subtitle, QWidget* content,
                    QWidget* parent = nullptr);
  [[nodiscard]] QLabel* subtitleLabel() const { return subtitle_; }
  void setSubtitle(const QString& subtitle);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QLabel* subtitle_ = nullptr;
};

/// A switch tile: glyph (faded while off), label and switch; a tap anywhere
/// hands the opposite value on.
class CardToggleTile final : public QAbstractButton {
  Q_OBJECT
public:
  CardToggleTile(QuorviGlyph glyph, const QString& label, bool value, std::function<void(bool)> onChanged,
                 QWidget* parent = nullptr);
  void setValue(bool value);
  [[nodiscard]] bool value() const { return value_; }
  [[nodiscard]] QSize sizeHint() const override { return {180, 56}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QuorviGlyph glyph_;
  bool value_;
  std::function<void(bool)> onChanged_;
};

/// Tiles in as many columns as fit (width ÷ minimum tile width, 1 to the
/// maximum), each (width − gaps) ÷ columns wide, wrapping in reading order.
class CardSettingsGrid final : public QWidget {
  Q_OBJECT
public:
  CardSettingsGrid(QList<QWidget*> tiles, int minTileWidth, int spacing, int maxColumns, QWidget* parent = nullptr);
  [[nodiscard]] static int columnsFor(int width, int minTileWidth, int maxColumns);
  [[nodiscard]] int columns() const { return columnsFor(width(), minTile_, maxColumns_); }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  /// Its least width, and the height of its tiles in the most columns: its
  /// height follows its width, and the height in one column would hold a
  /// scrolled page that much taller than it needs, over blank space.
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

private:
  void place(int width);
  QList<QWidget*> tiles_;
  int minTile_;
  int spacing_;
  int maxColumns_;
};

/// An A4 page in miniature with the places of one sheet of `design`'s cards,
/// and the sheet's count and cut-mark note beside it.
class CardSheetThumbnail final : public QWidget {
  Q_OBJECT
public:
  CardSheetThumbnail(CardDesign design, quint32 accent, int width, QWidget* parent = nullptr);
  [[nodiscard]] int places() const;
  [[nodiscard]] int columns() const;
  [[nodiscard]] int rows() const;
  [[nodiscard]] QString title() const;
  [[nodiscard]] QSize sizeHint() const override;

private:
  CardDesign design_;
  quint32 accent_;
  int width_;
};

/// One short fact of the full preview, in a pill.
class CardFactPill final : public QWidget {
  Q_OBJECT
public:
  explicit CardFactPill(const QString& text, QWidget* parent = nullptr);
};

}  // namespace quorvi
