#include "l10n/display_language.h"

#include "core/preferences/locale_notifier.h"
#include "l10n/app_localizations.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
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

protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) {
      ++languageChanges;
      shownLanguage = AppLocalizations::of(this).localeName();
    }
    QWidget::changeEvent(event);
  }
};

class DisplayLanguageTest : public ::testing::Test {
protected:
  void SetUp() override { followDisplayLanguage(); }
  void TearDown() override {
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
  const int before = probe->languageChanges;

  QList<QLocale> seen;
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

}  // namespace
}  // namespace quorvi
