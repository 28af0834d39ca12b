#pragma once

class QWidget;

namespace quorvi {

/// Makes the application follow the locale notifier: the layout direction
/// becomes that of the language (right to left for Arabic) and every widget
/// receives QEvent::LanguageChange so it can take its texts again. Applies
/// the current language at once. Call once, on the UI thread, after the
/// application object exists; later calls do nothing.
void followDisplayLanguage();

/// Gives `page` the layout direction of its language now and again on every
/// later QEvent::LanguageChange, before the page itself hears of it. For a
/// page that sets its direction itself (so it no longer takes the
/// application's): without this it would keep the first language's
/// direction after a switch. Calling it again on the same page is harmless.
void followLanguageDirection(QWidget* page);

}  // namespace quorvi
