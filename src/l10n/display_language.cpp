#include "l10n/display_language.h"

#include "core/di/app_shutdown.h"
#include "core/preferences/locale_notifier.h"
#include "core/utils/log.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include <utility>

namespace quorvi {

namespace {

// Qt's own texts (the file dialog, the buttons of message boxes) in the
// app's language, from Qt's translations on this machine. English needs
// none: Qt's texts are English. True when a translator was put in or taken
// out, which itself tells every widget of the change.
QPointer<QTranslator>& installedQtTranslator() {
  static QPointer<QTranslator> installed;
  return installed;
}

QString& installedQtLanguage() {
  static QString language = QStringLiteral("en");
  return language;
}

bool& removalAtTheEndPlanned() {
  static bool planned = false;
  return planned;
}

// Qt's network thread translates its own error texts through the installed
// translators under Qt's lock. A translator left to the application's
// children is freed after that lock has gone, under a text being read.
void removeQtTranslationsAtTheEnd() {
  QPointer<QTranslator>& installed = installedQtTranslator();
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed.data();
  }
  installedQtLanguage() = QStringLiteral("en");
  removalAtTheEndPlanned() = false;
}

bool followWithQtTranslations(const QString& language) {
  QPointer<QTranslator>& installed = installedQtTranslator();
  QString& installedLanguage = installedQtLanguage();
  if (language == installedLanguage) return false;
  QCoreApplication* app = QCoreApplication::instance();
  auto* next = new QTranslator(app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (language == u"en" || !next->load(QStringLiteral("qtbase_") + language, folder)) {
    if (language != u"en")
      logEvent(u"AppLocalizations", {{u"event", QStringLiteral("qt_translations_missing")},
                                     {u"language", language}, {u"folder", folder}});
    delete next;
    next = nullptr;
  }
  bool told = false;
  if (installed) {
    told = QCoreApplication::removeTranslator(installed);
    delete installed.data();
  }
  if (next) {
    told = QCoreApplication::installTranslator(next) || told;
    if (!std::exchange(removalAtTheEndPlanned(), true)) atApplicationEnd(removeQtTranslationsAtTheEnd);
  }
  installed = next;
  installedLanguage = language;
  return told;
}

// Sets its page's direction from the page's language on every language
// change; an event filter, so the page has its new direction before its own
// changeEvent rebuilds it.
class LanguageDirectionFollower final : public QObject {
public:
  explicit LanguageDirectionFollower(QWidget* page) : QObject(page), page_(page) {
    setObjectName(QStringLiteral("language-direction-follower"));
    page->installEventFilter(this);
  }

  void apply() const { page_->setLayoutDirection(AppLocalizations::of(page_).layoutDirection()); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == page_ && event->type() == QEvent::LanguageChange) apply();
    return false;
  }

private:
  QWidget* page_;
};

void applyDisplayLanguage() {
  const AppLocalizations& l10n = AppLocalizations::current();
  QGuiApplication::setLayoutDirection(l10n.layoutDirection());
  if (followWithQtTranslations(l10n.localeName())) return;
  // The application forwards this to every top-level widget, and each widget
  // to its children.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  logEvent(u"AppLocalizations", {{u"event", QStringLiteral("display_language")},
                                 {u"language", l10n.localeName()}});
}

}  // namespace

void followLanguageDirection(QWidget* page) {
  if (page == nullptr) return;
  auto* follower = page->findChild<LanguageDirectionFollower*>(QStringLiteral("language-direction-follower"),
                                                               Qt::FindDirectChildrenOnly);
  if (follower == nullptr) follower = new LanguageDirectionFollower(page);
  follower->apply();
}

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
