#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The families that draw `text` in `font`, in order of appearance.
QStringList familiesDrawing(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList families;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    // Names of faces reached through a substitution come back lower case.
    const QString family = run.rawFont().familyName().toLower();
    if (!families.contains(family)) families << family;
  }
  return families;
}

QFont themeFont(const char* language) {
  return AppTheme::lightFor(QLocale(QString::fromLatin1(language))).textTheme.bodyMedium.font();
}

TEST(AppFontsTest, FindsAndRegistersTheBundledFamilies) {
  const AppFonts::Registration& reg = AppFonts::registerBundledFonts();
  ASSERT_FALSE(reg.directory.isEmpty()) << "assets/fonts is empty: run scripts/setup";
  EXPECT_TRUE(reg.failedFiles.isEmpty()) << reg.failedFiles.join(u',').toStdString();
  EXPECT_TRUE(reg.families.contains(QStringLiteral("Inter")));
  EXPECT_TRUE(reg.families.contains(QString::fromUtf16(AppFonts::kArabicStandIn)));
  // A second call gives the same result without loading the files again.
  EXPECT_EQ(&AppFonts::registerBundledFonts(), &reg);
}

TEST(AppFontsTest, ArabicFamilyNameResolvesToItselfOrTheStandIn) {
  const AppFonts::Registration& reg = AppFonts::registerBundledFonts();
  const QString resolved = QFontInfo(QFont(QString::fromUtf16(AppTheme::kArabicFamily))).family();
  if (reg.arabicFamilyStandsIn) {
    EXPECT_EQ(resolved, QString::fromUtf16(AppFonts::kArabicStandIn));
  } else {
    EXPECT_EQ(resolved, QString::fromUtf16(AppTheme::kArabicFamily));
  }
}

TEST(AppFontsTest, EveryWeightOfTheKitHasItsOwnFace) {
  const AppFonts::Registration& reg = AppFonts::registerBundledFonts();
  // Without npm the set-up bundles only Regular and Bold of the Arabic face.
  const bool fullArabicSet = reg.families.contains(QStringLiteral("Noto Sans Arabic Medium"));
  for (const char* language : {"ar", "en"}) {
    for (int weight : {400, 500, 600, 700, 800}) {
      if (language[0] == 'a' && !fullArabicSet && weight != 400 && weight != 700) continue;
      SCOPED_TRACE(std::string(language) + " " + std::to_string(weight));
      QFont font = themeFont(language);
      font.setWeight(static_cast<QFont::Weight>(weight));
      const QRawFont raw = QRawFont::fromFont(font);
      ASSERT_TRUE(raw.isValid());
      EXPECT_EQ(raw.weight(), weight);
    }
  }
}

TEST(AppFontsTest, EachFamilyFallsBackToTheOther) {
  AppFonts::registerBundledFonts();
  const QString arabicFace = QFontInfo(QFont(QString::fromUtf16(AppTheme::kArabicFamily))).family().toLower();
  // Arabic names inside English text are drawn by the Arabic family.
  const QStringList english = familiesDrawing(QString::fromUtf8("Omar عمر"), themeFont("en"));
  EXPECT_TRUE(english.contains(QStringLiteral("inter"))) << english.join(u',').toStdString();
  EXPECT_TRUE(english.contains(arabicFace)) << english.join(u',').toStdString();
  // Arabic text itself is drawn by the Arabic family.
  const QStringList arabic = familiesDrawing(QString::fromUtf8("حصص اليوم ١٢"), themeFont("ar"));
  EXPECT_EQ(arabic, QStringList{arabicFace});
}

}  // namespace
}  // namespace quorvi
