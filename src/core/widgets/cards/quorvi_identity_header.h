#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace quorvi {

class StyledText;

/// Tag pills that wrap onto further lines (6 px apart, 4 px between lines),
/// flowing from the start side. Blank tags get no pill; the others keep
/// their text untrimmed.
class QuorviTagWrap : public QWidget {
  Q_OBJECT
public:
  explicit QuorviTagWrap(QStringList tags, QWidget* parent = nullptr);

  /// The texts that get a pill.
  [[nodiscard]] const QStringList& pills() const { return pills_; }
  /// Each pill's rectangle at `width`, in drawing order.
  [[nodiscard]] QList<QRectF> pillRects(int width) const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont pillFont() const;
  QStringList pills_;
};

/// The identity header of a detail page: a leading visual (usually an
/// avatar), the title, an optional subtitle and tags, on a box tinted with
/// the accent.
class QuorviIdentityHeader : public QWidget {
  Q_OBJECT
public:
  QuorviIdentityHeader(QWidget* leading, const QString& title, const QString& subtitle,
                       const QStringList& tags, QColor accent, QWidget* parent = nullptr);

  [[nodiscard]] QColor accent() const { return accent_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null when the subtitle is blank.
  [[nodiscard]] StyledText* subtitleText() const { return subtitle_; }
  /// Null when there are no tags.
  [[nodiscard]] QuorviTagWrap* tagWrap() const { return tags_; }

  [[nodiscard]] QColor backgroundColor() const;
  [[nodiscard]] QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QColor accent_;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  QuorviTagWrap* tags_ = nullptr;
};

}  // namespace quorvi
