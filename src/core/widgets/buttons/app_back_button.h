#pragma once

#include "core/widgets/buttons/app_icon_button.h"

#include <QColor>
#include <QString>

#include <functional>

namespace quorvi {

/// The one back control of every page and sheet: the toolkit's back arrow,
/// pointing to the reading start (left in English, right in Arabic), named
/// "Back" / "رجوع" for its tooltip and accessible name. Its place is the
/// reading start of its bar: add it first to a row that follows the page's
/// direction.
class AppBackButton final : public AppIconButton {
  Q_OBJECT
public:
  explicit AppBackButton(std::function<void()> onPressed, QWidget* parent = nullptr, qreal iconSize = 22);

  /// The object name it starts with; a page that needs its own may set it.
  static constexpr auto kObjectName = "app-back-button";

  /// Bars that show the back arrow on a filled circle give its colour.
  void setDiscColor(const QColor& color);

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void retranslate();
  QColor disc_;
};

/// The forward chevron of a text ("All ›", "Next ›"): a chevron pointing to
/// the reading end in `direction`, held to its own shape whatever the text
/// around it (a chevron in a right-to-left run would otherwise be drawn
/// mirrored).
[[nodiscard]] QString forwardChevronText(Qt::LayoutDirection direction);
/// The back (previous) chevron of a text: pointing to the reading start.
[[nodiscard]] QString backChevronText(Qt::LayoutDirection direction);
/// `text` followed by the forward chevron.
[[nodiscard]] QString withForwardChevron(const QString& text, Qt::LayoutDirection direction);

}  // namespace quorvi
