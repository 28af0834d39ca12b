#pragma once

// The small shared pieces every section of the performance report is built
// from: cards, section headers, change markers, score bars and the like.

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class StyledText;

namespace PerformanceIcons {
using enum MaterialIconStyle;
inline constexpr MaterialIcon arrowUpward{0xe5d8, rounded};
inline constexpr MaterialIcon arrowDownward{0xe5db, rounded};
inline constexpr MaterialIcon remove{0xe15b, rounded};
inline constexpr MaterialIcon arrowForward{0xe5c8, rounded, true};
inline constexpr MaterialIcon chevronRight{0xe5cc, rounded, true};
inline constexpr MaterialIcon infoOutline{0xe88f, outlined};
inline constexpr MaterialIcon menuBook{0xea19, rounded};
inline constexpr MaterialIcon groups{0xf233, rounded};
inline constexpr MaterialIcon refresh{0xe5d5, rounded};
inline constexpr MaterialIcon event{0xe878, rounded};
}  // namespace PerformanceIcons

/// A Material icon drawn in a colour asked at each paint.
class PerformanceIcon final : public QWidget {
public:
  PerformanceIcon(MaterialIcon icon, int size, std::function<QColor()> color, QWidget* parent = nullptr);
  void setIcon(MaterialIcon icon);
  [[nodiscard]] const MaterialIcon& icon() const { return icon_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  std::function<QColor()> color_;
};

/// A rounded card with a thin border; highlighted cards are tinted with the
/// primary colour. Only a plain card in light brightness has a shadow.
class PerformanceCard final : public QWidget {
  Q_OBJECT
public:
  PerformanceCard(QWidget* child, std::function<void()> onTap = {}, bool highlighted = false,
                  std::optional<QMargins> insets = std::nullopt, QWidget* parent = nullptr);

  [[nodiscard]] bool isHighlighted() const { return highlighted_; }
  [[nodiscard]] bool isTappable() const { return static_cast<bool>(onTap_); }
  [[nodiscard]] bool hasShadow() const;
  [[nodiscard]] QColor fillColor() const;
  [[nodiscard]] QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> onTap_;
  bool highlighted_;
  bool pressed_ = false;
};

/// A section title, an optional count badge and an optional end action.
class PerformanceSectionHeader final : public QWidget {
  Q_OBJECT
public:
  PerformanceSectionHeader(QString title, std::optional<int> count = std::nullopt, QString actionLabel = {},
                           std::function<void()> onAction = {}, QWidget* parent = nullptr);
  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null when no badge is shown.
  [[nodiscard]] QWidget* badge() const { return badge_; }
  [[nodiscard]] QString badgeText() const;
  /// Null without an action.
  [[nodiscard]] QWidget* actionButton() const { return action_; }

private:
  StyledText* title_;
  QWidget* badge_ = nullptr;
  QWidget* action_ = nullptr;
};

/// A change in points: an arrow and the signed change, coloured by the
/// rounded value, or "No change".
class PerformanceChangeChip final : public QWidget {
  Q_OBJECT
public:
  enum class Arrow { none, up, down, flat };

  PerformanceChangeChip(std::optional<double> change, bool showEmptyText = false,
                        std::function<QColor()> color = {}, QWidget* parent = nullptr);

  [[nodiscard]] Arrow arrow() const { return arrow_; }
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QColor color() const;
  /// No change given and no empty text: the chip takes no space.
  [[nodiscard]] bool isBlank() const { return text_.isEmpty(); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont chipFont() const;

  std::optional<double> change_;
  std::function<QColor()> color_;
  Arrow arrow_ = Arrow::none;
  long long rounded_ = 0;
  QString text_;
};

/// A horizontal bar with round ends filled to score / 100.
class PerformanceScoreBar final : public QWidget {
  Q_OBJECT
public:
  PerformanceScoreBar(std::optional<double> score, std::function<QColor()> color = {},
                      std::function<QColor()> trackColor = {}, double height = 6, QWidget* parent = nullptr);
  /// 0..1.
  [[nodiscard]] double fraction() const { return fraction_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double fraction_;
  std::function<QColor()> color_;
  std::function<QColor()> track_;
  int height_;
};

/// A value above its label.
class PerformanceInlineStat final : public QWidget {
  Q_OBJECT
public:
  PerformanceInlineStat(QString label, QString value, QWidget* parent = nullptr);
  [[nodiscard]] StyledText* valueText() const { return value_; }
  [[nodiscard]] StyledText* labelText() const { return label_; }

private:
  StyledText* value_;
  StyledText* label_;
};

/// A muted information box: a title and an optional message.
class PerformanceEmptyNote final : public QWidget {
  Q_OBJECT
public:
  explicit PerformanceEmptyNote(QString title, QString message = {}, QWidget* parent = nullptr);
  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null without a message.
  [[nodiscard]] StyledText* messageText() const { return message_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StyledText* title_;
  StyledText* message_ = nullptr;
};

/// The chevron at the end of a row that opens a page; it points to the end
/// of the reading direction.
class PerformanceRowChevron final : public QWidget {
  Q_OBJECT
public:
  explicit PerformanceRowChevron(QWidget* parent = nullptr);
  [[nodiscard]] bool pointsLeft() const { return layoutDirection() == Qt::RightToLeft; }

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// "label: 60% → 75%" on one line; read aloud as "from 60% to 75%".
class PerformanceTransitionText final : public QWidget {
  Q_OBJECT
public:
  PerformanceTransitionText(double from, double to, QString label, QFont font, std::function<QColor()> color,
                            QWidget* parent = nullptr);
  [[nodiscard]] const QString& fromText() const { return from_; }
  [[nodiscard]] const QString& toText() const { return to_; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString prefix_;
  QString from_;
  QString to_;
  QFont font_;
  std::function<QColor()> color_;
};

}  // namespace quorvi
