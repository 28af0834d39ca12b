#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QToolButton;
class QWidget;

namespace quorvi {

/// A Material icon drawn as a label of the icon font.
[[nodiscard]] QLabel* makeNotificationIcon(char16_t codePoint, int size, const QColor& color, QWidget* parent);

/// A flat icon button of the icon font in `color`.
[[nodiscard]] QToolButton* makeNotificationIconButton(char16_t codePoint, int size, const QColor& color,
                                                      const QString& label, std::function<void()> onPressed,
                                                      QWidget* parent);

/// The pages' app bar: a back button at the start (when `onBack` is set), the
/// title centred, and an optional action at the end.
[[nodiscard]] QWidget* makeNotificationAppBar(const QString& title, std::function<void()> onBack, QWidget* action,
                                              QWidget* parent);

}  // namespace quorvi
