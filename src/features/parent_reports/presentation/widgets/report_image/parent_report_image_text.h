#pragma once

#include "core/theme/app_text_style.h"
#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace quorvi {

/// One text of the report image: a fixed style, a line limit with the last
/// line cut by an ellipsis, and an exact line height (size times the style's
/// height), so the image lays out the same on every machine.
class ParentReportImageText final : public QWidget {
public:
  /// `maxLines` 0 for no limit.
  ParentReportImageText(QString text, AppTextStyle style, int maxLines = 1, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] const AppTextStyle& style() const { return style_; }
  [[nodiscard]] int maxLines() const { return maxLines_; }
  /// Qt::AlignLeading (default), Qt::AlignHCenter or Qt::AlignTrailing.
  void setHorizontalAlignment(Qt::Alignment alignment);
  [[nodiscard]] Qt::Alignment horizontalAlignment() const { return alignment_; }
  /// A direction of its own (numbers inside right-to-left text); none
  /// follows the layout direction.
  void setTextDirection(std::optional<Qt::LayoutDirection> direction);
  [[nodiscard]] Qt::LayoutDirection effectiveTextDirection() const;
  /// At most this wide.
  void setMaxWidth(int width);

  /// The lines as drawn at `width`, the last one elided when cut.
  [[nodiscard]] QStringList linesAt(qreal width) const;
  [[nodiscard]] QStringList shownLines() const { return linesAt(width()); }
  [[nodiscard]] bool isElided() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] qreal lineHeight() const { return style_.size * style_.height; }
  [[nodiscard]] int naturalWidth() const;

  QString text_;
  AppTextStyle style_;
  QFont font_;
  int maxLines_;
  Qt::Alignment alignment_ = Qt::AlignLeading;
  std::optional<Qt::LayoutDirection> direction_;
  int maxWidth_ = QWIDGETSIZE_MAX;
  mutable int naturalWidth_ = -1;
};

/// A Material glyph of a fixed size, optionally centred on a filled circle or
/// rounded square.
class ParentReportImageGlyph final : public QWidget {
public:
  ParentReportImageGlyph(MaterialIcon icon, qreal glyphSize, QColor color, QSizeF box, QWidget* parent = nullptr);

  /// A filled background behind the glyph; radius of half the box for a circle.
  void setBackground(QColor color, qreal radius);
  [[nodiscard]] const MaterialIcon& icon() const { return icon_; }
  [[nodiscard]] const QColor& color() const { return color_; }
  [[nodiscard]] const QColor& background() const { return background_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  qreal glyphSize_;
  QColor color_;
  QSizeF box_;
  QColor background_;
  qreal radius_ = 0;
};

/// A filled circle or rounded box of a fixed size (dots, separators).
class ParentReportImageShape final : public QWidget {
public:
  /// `radius` -1 for a circle.
  ParentReportImageShape(QSize size, QColor color, qreal radius = -1, QWidget* parent = nullptr);
  [[nodiscard]] const QColor& color() const { return color_; }
  [[nodiscard]] QSize sizeHint() const override { return size_; }
  [[nodiscard]] QSize minimumSizeHint() const override { return size_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QSize size_;
  QColor color_;
  qreal radius_;
};

}  // namespace quorvi
