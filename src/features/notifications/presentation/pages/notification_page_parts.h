#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace quorvi {

struct AppColorScheme;
struct AppTextStyle;

/// A page body on the scaffold colour, built again on a language change.
class NotificationPageBase : public QWidget {
public:
  using QWidget::QWidget;

protected:
  virtual void rebuild() = 0;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

/// A wrapped label that keeps its height for the last two widths, for as
/// long as its text and font stay the same. A layout pass asks for the
/// same heights several times, and texts with colour emoji (the notices'
/// titles) have each such glyph decoded again by the font engine for every
/// measurement.
class NotificationText final : public QLabel {
public:
  using QLabel::QLabel;
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void changeEvent(QEvent* event) override;

private:
  struct Kept {
    int width = -1;
    int height = 0;
    QString text;
    QFont font;
  };
  mutable std::array<Kept, 2> kept_;
  mutable std::size_t next_ = 0;
};

/// A wrapped text aligned by the page's language (also a text in the other
/// script).
[[nodiscard]] QLabel* makeNotificationText(const QString& text, const AppTextStyle& style, QColor AppColorScheme::*color,
                                           QWidget* parent);
/// Takes the old content out of the tree at once (finders see only the new
/// one) and deletes it later: a control of it may be reporting a change.
void clearNotificationPage(QVBoxLayout* column);
/// The centred 40-pixel sync loader of a loading page.
[[nodiscard]] QWidget* makeNotificationLoader(const QString& name, QWidget* parent);
/// A frameless, transparent scroll area around `inner`.
[[nodiscard]] QScrollArea* makeNotificationScroll(QWidget* inner, QWidget* parent);

/// A Material icon drawn as a label of the icon font.
[[nodiscard]] QLabel* makeNotificationIcon(char16_t codePoint, int size, QColor AppColorScheme::*color, QWidget* parent);

/// A flat icon button of the icon font in `color`.
[[nodiscard]] QToolButton* makeNotificationIconButton(char16_t codePoint, int size, QColor AppColorScheme::*color,
                                                      const QString& label, std::function<void()> onPressed,
                                                      QWidget* parent);

/// The pages' app bar: a back button at the start (when `onBack` is set), the
/// title centred, and an optional action at the end.
[[nodiscard]] QWidget* makeNotificationAppBar(const QString& title, std::function<void()> onBack, QWidget* action,
                                              QWidget* parent);

}  // namespace quorvi
