#pragma once

namespace quorvi {

/// Makes the application follow the locale notifier: the layout direction
/// becomes that of the language (right to left for Arabic) and every widget
/// receives QEvent::LanguageChange so it can take its texts again. Applies
/// the current language at once. Call once, on the UI thread, after the
/// application object exists; later calls do nothing.
void followDisplayLanguage();

}  // namespace quorvi
