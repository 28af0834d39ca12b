#pragma once

#include "core/theme/app_color_scheme.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/illustrations/quorvi_illustration_scenes.h"

#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;

namespace quorvi {

class StyledText;

/// A rounded (16) box on the card surface, outlined with the outline-variant
/// colour unless other colours are given. Add content to `body()`.
class ExamSurface : public QWidget {
  Q_OBJECT
public:
  /// `fill` picks the fill from the scheme drawn with (none: the card
  /// surface).
  using Fill = std::function<QColor(const AppColorScheme&)>;
  explicit ExamSurface(QMargins padding = QMargins(16, 16, 16, 16), Fill fill = {},
                       std::optional<QColor> border = std::nullopt, QWidget* parent = nullptr);
  [[nodiscard]] QBoxLayout* body() const { return body_; }
  static constexpr int kRadius = 16;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QBoxLayout* body_;
  Fill fill_;
  std::optional<QColor> border_;
};

/// The brand panel: primary (light) or primary container (dark), radius 24,
/// two faint rings, the content at the start and an illustration at the end.
class ExamBrandPanel : public QWidget {
  Q_OBJECT
public:
  /// The illustration is `illustrationShare` of the window width, held in
  /// [minWidth, maxWidth].
  ExamBrandPanel(QWidget* content, QuorviScene scene, double illustrationShare, int minWidth, int maxWidth,
                 QWidget* parent = nullptr);
  /// The colour of texts and icons on the panel.
  [[nodiscard]] static QColor onPanelOf(const AppColorScheme& scheme);
  [[nodiscard]] static QColor fillOf(const AppColorScheme& scheme);
  static constexpr int kRadius = 24;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* illustration_;
  double share_;
  int minWidth_;
  int maxWidth_;
};

/// A fully rounded pill in the panel's content colour at 14 %, with an
/// optional glyph on a small white circle before a bold text.
class ExamPanelPill : public QWidget {
  Q_OBJECT
public:
  explicit ExamPanelPill(QString text, std::optional<QuorviGlyph> glyph = std::nullopt, QWidget* parent = nullptr);
  [[nodiscard]] const QString& text() const { return text_; }
  void setText(const QString& text);
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString text_;
  std::optional<QuorviGlyph> glyph_;
};

/// A section title: glyph (26), bold title and an optional count pill.
class ExamSectionTitle : public QWidget {
  Q_OBJECT
public:
  ExamSectionTitle(const QString& title, std::optional<QuorviGlyph> glyph = std::nullopt,
                   std::optional<int> count = std::nullopt, QWidget* parent = nullptr);
  [[nodiscard]] QString title() const;
  /// The count as shown, empty without one.
  [[nodiscard]] QString countText() const;

private:
  StyledText* title_;
  StyledText* count_ = nullptr;
};

/// A percentage rounded half away from zero with "%", bold, in its band
/// colour on a rounded pill of that colour at 12 %.
class ExamPercentBadge : public QWidget {
  Q_OBJECT
public:
  explicit ExamPercentBadge(double percent, QWidget* parent = nullptr);
  [[nodiscard]] double percent() const { return percent_; }
  [[nodiscard]] QString text() const;
  [[nodiscard]] QColor color() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double percent_;
};

/// A round icon button showing a brand glyph, with a tooltip.
class ExamGlyphButton : public QAbstractButton {
  Q_OBJECT
public:
  ExamGlyphButton(QuorviGlyph glyph, qreal glyphSize, const QString& tooltip, QWidget* parent = nullptr);
  [[nodiscard]] QuorviGlyph glyph() const { return glyph_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QuorviGlyph glyph_;
  qreal glyphSize_;
};

/// Material icons of the exam screens.
namespace ExamIcons {
inline constexpr MaterialIcon deleteOutline{0xe872, MaterialIconStyle::outlined};
inline constexpr MaterialIcon lock{0xe897, MaterialIconStyle::rounded};
inline constexpr MaterialIcon check{0xe5ca, MaterialIconStyle::rounded};
inline constexpr MaterialIcon chevronForward{0xe5cc, MaterialIconStyle::filled, true};
}  // namespace ExamIcons

/// The bar at the top of the exam pages: a back button when `onBack` is
/// given, the title and one line under it, cut with an ellipsis.
[[nodiscard]] QWidget* examPageBar(const QString& title, const QString& subtitle, std::function<void()> onBack,
                                   QWidget* parent);

/// The digits and separator rule of typed scores and totals: Eastern Arabic
/// digits become Western and the Arabic thousands separator a point, then
/// the text is trimmed. The Arabic decimal separator and the comma stay.
[[nodiscard]] QString sanitizeExamNumberInput(const QString& text);

/// Whole-number text of a percentage, halves away from zero ("67%", "٦٧٪").
[[nodiscard]] QString examPercentText(double percent, QStringView languageCode);

}  // namespace quorvi
