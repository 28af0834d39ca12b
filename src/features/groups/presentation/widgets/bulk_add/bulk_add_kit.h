#pragma once

#include "core/theme/themed_color.h"
#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace quorvi {

struct AppColorScheme;
class StyledText;

namespace bulk_add {

/// The status colours of the page's rows and pills.
inline const QColor kReadyGreen = QColor::fromRgba(0xFF16A34A);
inline const QColor kWarningAmber = QColor::fromRgba(0xFFE08A00);

/// The page's icons that the shared list does not name.
namespace bulk_icons {
inline constexpr MaterialIcon contentPaste{0xe14f, MaterialIconStyle::rounded};
inline constexpr MaterialIcon expandMore{0xe5cf, MaterialIconStyle::rounded};
inline constexpr MaterialIcon playlistAdd{0xe03b, MaterialIconStyle::rounded};
inline constexpr MaterialIcon phone{0xe0cd, MaterialIconStyle::rounded};
inline constexpr MaterialIcon check{0xe5ca, MaterialIconStyle::rounded};
inline constexpr MaterialIcon infoOutline{0xe88e, MaterialIconStyle::outlined};
inline constexpr MaterialIcon personAdd{0xe7fe, MaterialIconStyle::rounded};
inline constexpr MaterialIcon editCalendar{0xe742, MaterialIconStyle::rounded};
inline constexpr MaterialIcon radioChecked{0xe837, MaterialIconStyle::rounded};
inline constexpr MaterialIcon radioUnchecked{0xe836, MaterialIconStyle::rounded};
}  // namespace bulk_icons

/// The common card of the page: a thin border (the outline colour unless
/// one is given) on the card surface. Children go into `body()`.
class Panel : public QWidget {
  Q_OBJECT
public:
  explicit Panel(QWidget* parent = nullptr, int padding = 14);
  [[nodiscard]] QVBoxLayout* body() const { return body_; }
  void setBorderColor(std::optional<QColor> color);
  [[nodiscard]] QColor borderColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QVBoxLayout* body_;
  std::optional<ThemedColor> border_;
};

/// A small square tinted with a colour, the icon centred in the full colour.
class IconTile final : public QWidget {
  Q_OBJECT
public:
  using ColorFn = std::function<QColor(const AppColorScheme&)>;
  IconTile(MaterialIcon icon, ColorFn color, QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override { return {36, 36}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  ColorFn color_;
};

/// A title in bold taking the free width, then a trailing button.
class SectionHeader final : public QWidget {
  Q_OBJECT
public:
  SectionHeader(QWidget* trailing, QWidget* parent = nullptr);
  void setTitle(const QString& title);
  [[nodiscard]] QString title() const;

private:
  StyledText* title_;
};

/// A full-width box with a primary border and tint: a plus and "Add row".
class AddRowButton final : public QAbstractButton {
  Q_OBJECT
public:
  explicit AddRowButton(std::function<void()> onTap, QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// Bold text in a colour on a pill tinted with it.
class SummaryPill final : public QWidget {
  Q_OBJECT
public:
  SummaryPill(QString text, QColor color, QWidget* parent = nullptr);
  void setValues(const QString& text, const QColor& color);
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QColor color() const { return color_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString text_;
  QColor color_;
};

/// A rounded row with a radio mark and a label; selected, the mark is
/// checked, the label bold and the row tinted in the primary colour.
class BillingChoiceTile final : public QAbstractButton {
  Q_OBJECT
public:
  BillingChoiceTile(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
  void setSelected(bool selected);
  [[nodiscard]] bool isSelected() const { return selected_; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;
  bool selected_;
};

/// A choice chip without a check mark: selected, it is filled with the
/// primary container colour.
class PresetChip final : public QAbstractButton {
  Q_OBJECT
public:
  PresetChip(QString label, std::optional<MaterialIcon> icon, std::function<void()> onTap,
             QWidget* parent = nullptr);
  void setSelected(bool selected);
  [[nodiscard]] bool isSelected() const { return selected_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;
  std::optional<MaterialIcon> icon_;
  bool selected_ = false;
};

}  // namespace bulk_add
}  // namespace quorvi
