#pragma once

#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace quorvi {

class KitFlowLayout;
class KitTextBlock;

/// The two colours of the hero card's diagonal gradient, per brightness.
/// Fixed brand colours, not roles of the scheme.
struct FormHeroGradient {
  static constexpr QRgb kLightStart = 0x2251C7;
  static constexpr QRgb kLightEnd = 0x3F74E8;
  static constexpr QRgb kDarkStart = 0x1F3F94;
  static constexpr QRgb kDarkEnd = 0x12275E;
};

/// A pill of the hero card: white text (and an optional Material icon) on a
/// translucent white stadium; tappable only with `onTap`.
class FormHeroPill final : public QAbstractButton {
  Q_OBJECT
public:
  FormHeroPill(const QString& label, std::function<void()> onTap = {},
               std::optional<MaterialIcon> icon = std::nullopt, QWidget* parent = nullptr);

  [[nodiscard]] QString label() const { return text(); }
  [[nodiscard]] bool isTappable() const { return static_cast<bool>(onTap_); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;

  std::function<void()> onTap_;
  std::optional<MaterialIcon> icon_;
  bool hovered_ = false;
};

/// The gradient card at the top of a long form: the leading tile (or the
/// given `leading` view), the title over an optional subtitle, an optional
/// `trailing` view, and the fact pills. Blank pill texts are skipped; the
/// pill area is left out when nothing remains in it.
class FormHeroCard final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QuorviGlyph glyph = QuorviGlyph::student;
    QString title;
    QString subtitle;
    QStringList pills;
    QList<QWidget*> extraPills;
    QWidget* leading = nullptr;
    QWidget* trailing = nullptr;
  };

  explicit FormHeroCard(Config config, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  [[nodiscard]] QString title() const;
  /// The text pills shown, in order.
  [[nodiscard]] QList<FormHeroPill*> pills() const;
  /// Null when the pill area is left out.
  [[nodiscard]] QWidget* pillArea() const;
  /// Null when a `leading` view replaces it.
  [[nodiscard]] QWidget* glyphTile() const { return glyphTile_; }

  /// The gradient's two colours for a brightness.
  [[nodiscard]] static std::pair<QColor, QColor> gradientColors(bool dark);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

  static constexpr int kRadius = 24;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  KitTextBlock* title_ = nullptr;
  KitTextBlock* subtitle_ = nullptr;
  QWidget* glyphTile_ = nullptr;
  QWidget* pillArea_ = nullptr;
};

/// One numbered group of fields: the step badge (a check mark once done),
/// the glyph, the title with an optional tag, the subtitle, then the fields.
class FormStepCard final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    int step = 1;
    QuorviGlyph glyph = QuorviGlyph::student;
    QString title;
    QString subtitle;
    QString tag;
    bool done = false;
    QWidget* child = nullptr;
  };

  explicit FormStepCard(Config config, QWidget* parent = nullptr);

  [[nodiscard]] bool isDone() const { return done_; }
  void setDone(bool done);
  /// What the badge shows: the step number, or empty while it shows the
  /// check mark.
  [[nodiscard]] QString badgeText() const;
  [[nodiscard]] QWidget* child() const { return child_; }

  static constexpr int kRadius = 16;
  static constexpr int kBadgeSize = 24;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  int step_;
  bool done_;
  double doneProgress_;
  QWidget* badge_ = nullptr;
  QWidget* child_ = nullptr;
  QVariantAnimation* animation_ = nullptr;
};

/// The small label above a field.
class FormFieldLabel final : public QWidget {
  Q_OBJECT
public:
  explicit FormFieldLabel(const QString& text, QWidget* parent = nullptr);
  [[nodiscard]] QString text() const;
  /// The field this label names: a screen reader says the label's text for
  /// it (unless the field was named otherwise), and a click on the label
  /// puts the keyboard in the field.
  void setBuddy(QWidget* field);
  [[nodiscard]] QWidget* buddy() const { return buddy_; }

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  KitTextBlock* text_ = nullptr;
  QPointer<QWidget> buddy_;
};

/// One selectable option of a choice grid: glyph, title, optional subtitle
/// and the selection mark (round for one choice, square for several).
/// Announced as a checkable button with its selected state.
class FormChoiceTile final : public QAbstractButton {
  Q_OBJECT
public:
  struct Config {
    QuorviGlyph glyph = QuorviGlyph::student;
    QString title;
    QString subtitle;
    bool selected = false;
    bool multiSelect = false;
    std::function<void()> onTap;
  };

  explicit FormChoiceTile(Config config, QWidget* parent = nullptr);
  ~FormChoiceTile() override;

  [[nodiscard]] bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  [[nodiscard]] bool isMultiSelect() const { return multiSelect_; }
  /// Lines the title may take: two without a subtitle, one with.
  [[nodiscard]] int titleMaxLines() const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kRadius = 14;
  static constexpr int kMarkSize = 18;
  static constexpr int kMarkAnimationMs = 160;

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void restyle();
  void placeChildren();

  std::function<void()> onTap_;
  bool selected_;
  bool multiSelect_;
  double markProgress_;
  KitTextBlock* title_ = nullptr;
  KitTextBlock* subtitle_ = nullptr;
  QWidget* glyph_ = nullptr;
  QVariantAnimation* animation_ = nullptr;
  bool hovered_ = false;
};

/// Tiles in a grid whose column count adapts to the width: it starts at
/// `columns` and drops a column while a tile would be narrower than
/// `minTileWidth`, never below one.
class FormChoiceGrid final : public QWidget {
  Q_OBJECT
public:
  FormChoiceGrid(QList<QWidget*> children, int columns, double minTileWidth, QWidget* parent = nullptr);

  struct Layout {
    int columns = 1;
    double tileWidth = 0;
    bool operator==(const Layout&) const = default;
  };
  /// The columns and tile width for a width.
  [[nodiscard]] static Layout layoutFor(double width, int columns, double minTileWidth);
  [[nodiscard]] Layout currentLayout() const { return layoutFor(width(), columns_, minTileWidth_); }
  [[nodiscard]] const QList<QWidget*>& tiles() const { return children_; }

  static constexpr int kGap = 8;

private:
  QList<QWidget*> children_;
  int columns_;
  double minTileWidth_;
  KitFlowLayout* flow_ = nullptr;
};

/// The bar pinned under a form: an optional one-line hint above the form's
/// own action view (which carries its own enabled and busy states).
class FormSaveBar final : public QWidget {
  Q_OBJECT
public:
  FormSaveBar(QWidget* child, const QString& hint = {}, QWidget* parent = nullptr);

  void setHint(const QString& hint);
  /// Null while no hint is shown (none given, or only blanks).
  [[nodiscard]] QWidget* hintLabel() const;
  [[nodiscard]] QWidget* child() const { return child_; }

  static constexpr int kMaxContentWidth = 760;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  KitTextBlock* hint_ = nullptr;
  QWidget* child_ = nullptr;
};

}  // namespace quorvi
