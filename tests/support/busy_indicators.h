#pragma once

// The widgets a page shows while something is under way, for waits that
// look at what the app draws.

#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/ai_assistant/presentation/widgets/chat_input_parts.h"

#include <QWidget>

namespace quorvi::testing {

/// A spinner, the loading indicator or the typing dots: each moves for as
/// long as it shows.
[[nodiscard]] inline bool isBusyIndicator(const QWidget* w) {
  return qobject_cast<const CircularSpinner*>(w) || qobject_cast<const AppLoadingIndicator*>(w) ||
         qobject_cast<const TypingIndicator*>(w);
}

/// The first busy indicator shown under `root`, or null.
[[nodiscard]] inline const QWidget* shownBusyIndicator(const QWidget& root) {
  for (const QWidget* w : root.findChildren<QWidget*>())
    if (isBusyIndicator(w) && w->isVisible()) return w;
  return nullptr;
}

}  // namespace quorvi::testing
