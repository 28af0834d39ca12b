#pragma once

#include "core/widgets/filters/kit_icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPainter;
class QRectF;

namespace quorvi {

class AppTheme;

/// The look of one text field of the group form.
struct CreateGroupInputDecoration {
  QString hintText;
  QString labelText;
  KitIcon prefixIcon;
  QColor fill;
  QColor hint;
  QColor icon;
  QColor border;
  QColor focusedBorder;
  double focusedBorderWidth = 1.6;
  double radius = 14;
};

/// The look shared by the group form's text fields.
class CreateGroupSettingsStyles final {
public:
  CreateGroupSettingsStyles() = delete;

  /// A filled field on the theme's field surface, the hint muted at 75 %,
  /// the leading icon in the primary colour, an outline-variant border that
  /// turns primary and 1.6 wide on focus.
  [[nodiscard]] static CreateGroupInputDecoration inputDecoration(const AppTheme& theme, const QString& hintText,
                                                                  const QString& labelText = {},
                                                                  KitIcon prefixIcon = {});
  /// Gives the line edit the decoration's colours, border and hint.
  static void apply(QLineEdit& edit, const CreateGroupInputDecoration& decoration);
};

/// An icon of the kit painted in a colour taken from the theme on every
/// theme change.
class CreateGroupIconView final : public QWidget {
  Q_OBJECT
public:
  using ColorOf = std::function<QColor(const AppTheme&)>;
  CreateGroupIconView(KitIcon icon, int size, ColorOf color, QWidget* parent = nullptr);
  void setIcon(KitIcon icon);
  void setColorOf(ColorOf color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  KitIcon icon_;
  int size_;
  ColorOf color_;
};

/// A labelled text field of the group form: the label, the field with its
/// leading icon, and under it an optional helper line and the error line.
class CreateGroupTextField final : public QWidget {
  Q_OBJECT
public:
  /// `edit` is the form's controller; the field shows it, the form owns
  /// the text.
  CreateGroupTextField(QLineEdit* edit, KitIcon prefixIcon, QWidget* parent = nullptr);

  void setTexts(const QString& label, const QString& hint, const QString& helper = {});
  void setError(const QString& error);
  [[nodiscard]] QString error() const;
  [[nodiscard]] QLineEdit* edit() const { return edit_; }
  [[nodiscard]] QString label() const;

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void restyle();

  QLineEdit* edit_;
  CreateGroupIconView* icon_ = nullptr;
  KitIcon prefixIcon_;
  QString label_;
  QString hint_;
  QLabel* labelView_ = nullptr;
  QLabel* helper_ = nullptr;
  QLabel* error_ = nullptr;
};

/// A tappable box in the form's field style that repaints its border as
/// it takes and loses the focus.
class CreateGroupFieldButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit CreateGroupFieldButton(QWidget* parent = nullptr);

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

/// Paints a rounded box: the fill, then, when `border` is valid, a border
/// of `width` drawn inside the rectangle.
void paintCreateGroupBox(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                         const QColor& border = {}, qreal width = 1);
/// The focused or resting border of a field box.
void paintCreateGroupFieldBox(QPainter& painter, const QWidget& field, qreal radius);

/// A small muted label above a control (13-point bold).
[[nodiscard]] QLabel* createGroupSmallLabel(QWidget* parent);
/// Restyles a label made by `createGroupSmallLabel` for the current theme.
void restyleCreateGroupSmallLabel(QLabel& label);

}  // namespace quorvi
