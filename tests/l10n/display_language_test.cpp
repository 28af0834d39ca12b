/*
 * Switches the process-wide language through localeNotifier() and checks what follows it: the
 * layout direction, LanguageChange events, Qt's own dialog strings and pages tied to the
 * language's direction. The fixture connects the application to the notifier before each test and
 * puts Arabic back after it, since the tests share that state. Each switch is followed by a round
 * of event processing before the results are read. One test also ends the application to see Qt's
 * translator go.
 */
#include "l10n/display_language.h"

#include "core/di/app_shutdown.h"

#include "core/preferences/locale_notifier.h"
#include "l10n/app_localizations.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QWidget>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Stands for any widget that takes its texts again on a language change.
class TextProbe final : public QWidget {
public:
  using QWidget::QWidget;
  int languageChanges = 0;
  QString shownLanguage;
  Qt::LayoutDirection directionSeen = Qt::LayoutDirectionAuto;

protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) {
      ++languageChanges;
      shownLanguage = AppLocalizations::of(this).localeName();
      // Recorded inside the handler, so a test can tell whether the direction had already turned
      // when the widget heard of the new language.
      directionSeen = layoutDirection();
    }
    QWidget::changeEvent(event);
  }
};

class DisplayLanguageTest : public ::testing::Test {
protected:
  // Called again for each test in the same process; the exact LanguageChange counts below hold
  // only if a repeated call brings no second event per switch.
  void SetUp() override { followDisplayLanguage(); }
  void TearDown() override {
    // A test that ended in English would otherwise leave the next one starting left to right.
    localeNotifier().setValue(QLocale(QLocale::Arabic));
    testing::processEvents();
  }
};

TEST_F(DisplayLanguageTest, StartsInArabicRightToLeft) {
  EXPECT_EQ(localeNotifier().value().language(), QLocale::Arabic);
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
  QWidget page;
  EXPECT_EQ(page.layoutDirection(), Qt::RightToLeft);
}

TEST_F(DisplayLanguageTest, ChangingTheLanguageFlipsDirectionAndRetranslatesWidgets) {
  QWidget window;
  auto* probe = new TextProbe(&window);
  window.show();
  testing::processEvents();
  // Taken once the window is up, so the later counts measure the switches alone, whatever arrived
  // during the first show.
  const int before = probe->languageChanges;

  QList<QLocale> seen;
  // With the window as context the connection ends with the test; otherwise a later switch would
  // call the lambda with a dangling reference to seen.
  QObject::connect(&localeNotifier(), &LocaleNotifier::changed, &window,
                   [&seen](const QLocale& l) { seen.append(l); });

  localeNotifier().setValue(QLocale(QLocale::English));
  testing::processEvents();
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(probe->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(probe->languageChanges, before + 1);
  EXPECT_EQ(probe->shownLanguage, u"en"_s);

  // The same language again is not a change.
  localeNotifier().setValue(QLocale(QLocale::English));
  testing::processEvents();
  EXPECT_EQ(probe->languageChanges, before + 1);

  localeNotifier().setValue(QLocale(QLocale::Arabic));
  testing::processEvents();
  EXPECT_EQ(probe->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(probe->languageChanges, before + 2);
  EXPECT_EQ(probe->shownLanguage, u"ar"_s);
  EXPECT_EQ(seen.size(), 2);
}

TEST_F(DisplayLanguageTest, QtsOwnDialogsSpeakTheAppsLanguageAndFollowItsChanges) {
  // The strings of Qt's own dialogs: a message box's buttons and the file
  // dialog's labels.
  const auto yesButton = [] {
    // A new box on each call, so its button takes its text from the translator in force at that
    // moment.
    QMessageBox box(QMessageBox::Question, u"?"_s, u"?"_s, QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text().remove(u'&');
  };
  const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
  // Arabic comes twice so that the way back from English is covered too.
  for (QLocale::Language language : {QLocale::Arabic, QLocale::English, QLocale::Arabic}) {
    localeNotifier().setValue(QLocale(language));
    testing::processEvents();
    SCOPED_TRACE(QLocale::languageToString(language).toStdString());
    if (language == QLocale::English) {
      EXPECT_EQ(yesButton(), u"Yes"_s);
      EXPECT_EQ(lookIn(), u"Look in:"_s);
    } else {
      EXPECT_EQ(yesButton(), u"نعم"_s);
      // translate() returns the source text when nothing translates it, so a difference proves a
      // translation is loaded. The script check then shows it is Arabic without fixing Qt's exact
      // wording.
      EXPECT_NE(lookIn(), u"Look in:"_s);
      EXPECT_EQ(lookIn().front().script(), QChar::Script_Arabic) << lookIn().toStdString();
    }
  }
}

// Qt's network thread translates its error texts until Qt goes: its
// translator leaves at the application's end, while Qt's lock for the
// translators still exists, not with the application's children after it.
TEST_F(DisplayLanguageTest, QtsTranslatorLeavesAtTheApplicationsEnd) {
  localeNotifier().setValue(QLocale(QLocale::Arabic));
  testing::processEvents();
  const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
  ASSERT_NE(lookIn(), u"Look in:"_s);
  QTranslator* qtTranslator = nullptr;
  // Qt's translator is recognised as a direct child of the application that has strings loaded;
  // empty ones are passed over.
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly))
    if (!t->isEmpty()) qtTranslator = t;
  ASSERT_NE(qtTranslator, nullptr);
  // Becomes null only when the object is destroyed, so the check below covers deletion and not
  // just removal from the application.
  QPointer<QTranslator> watched(qtTranslator);
  shutDownApplication(std::chrono::seconds(5));
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(lookIn(), u"Look in:"_s);
}

// A page that sets its own direction keeps it through a switch, unless it
// follows the language: then it mirrors, before its own change handler runs.
TEST_F(DisplayLanguageTest, APageThatFollowsItsLanguageDirectionMirrorsOnEverySwitch) {
  QWidget window;
  auto* pinned = new QWidget(&window);
  // An explicit direction stops the widget from inheriting a new one, which makes it the
  // counterpart to the following page.
  pinned->setLayoutDirection(Qt::RightToLeft);
  auto* page = new TextProbe(&window);
  followLanguageDirection(page);
  followLanguageDirection(page);  // a second call adds nothing
  window.show();
  testing::processEvents();
  EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(page->findChildren<QObject*>(u"language-direction-follower"_s).size(), 1);

  localeNotifier().setValue(QLocale(QLocale::English));
  testing::processEvents();
  EXPECT_EQ(page->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(pinned->layoutDirection(), Qt::RightToLeft) << "the kind of page that stayed right to left";
  EXPECT_EQ(page->shownLanguage, u"en"_s);
  // Seen from within changeEvent: had the page mirrored after its handler, this would still read
  // right to left.
  EXPECT_EQ(page->directionSeen, Qt::LeftToRight);

  localeNotifier().setValue(QLocale(QLocale::Arabic));
  testing::processEvents();
  EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(page->directionSeen, Qt::RightToLeft);
}

}  // namespace
}  // namespace quorvi
