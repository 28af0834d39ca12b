#include "l10n/display_language.h"

#include "core/preferences/locale_notifier.h"
#include "core/utils/log.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace quorvi {

namespace {

void applyDisplayLanguage() {
  const AppLocalizations& l10n = AppLocalizations::current();
  QGuiApplication::setLayoutDirection(l10n.layoutDirection());
  // The application forwards this to every top-level widget, and each widget
  // to its children.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  logEvent(u"AppLocalizations", {{u"event", QStringLiteral("display_language")},
                                 {u"language", l10n.localeName()}});
}

}  // namespace

void followDisplayLanguage() {
  static bool following = false;
  if (following) return;
  if (QCoreApplication::instance() == nullptr) {
    logEvent(u"AppLocalizations", {{u"event", QStringLiteral("no_application_yet")}});
    return;
  }
  following = true;
  QObject::connect(&localeNotifier(), &LocaleNotifier::changed, QCoreApplication::instance(),
                   [](const QLocale&) { applyDisplayLanguage(); });
  applyDisplayLanguage();
}

}  // namespace quorvi
