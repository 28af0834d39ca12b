/*
 * Checks the badges that mark a lesson's type and an individual lesson: label, colour, icon and
 * size in both languages and themes, plus one picture for each pairing. Language and theme are
 * shared settings made through useSessionsLanguage, so they have to be set before a badge is built
 * and read.
 */
#include "features/sessions/presentation/widgets/session_type_badge.h"

#include "sessions_screen_test_support.h"

#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

struct BadgeCase {
  std::optional<QString> type;
  bool pill;
  const char* english;
  const char* arabic;
  QRgb fixedColor;  // 0: the theme's primary
};

TEST(SessionTypeBadgeTest, TypeTableLabelsColoursAndPill) {
  // Types are matched exactly: Makeup with a capital, an empty text, no type and an unknown word
  // all act as regular.
  const BadgeCase cases[] = {
      {QStringLiteral("emergency"), true, "Emergency session", "حصة طارئة", SessionTypeBadge::kEmergencyColor},
      {QStringLiteral("makeup"), true, "Makeup session", "حصة تعويضية", SessionTypeBadge::kMakeupColor},
      {QStringLiteral("regular"), false, "Regular session", "حصة عادية", 0},
      {QString(), false, "Regular session", "حصة عادية", 0},
      {std::nullopt, false, "Regular session", "حصة عادية", 0},
      {QStringLiteral("Makeup"), false, "Regular session", "حصة عادية", 0},
      {QStringLiteral("lecture"), false, "Regular session", "حصة عادية", 0},
  };
  for (bool dark : {false, true}) {
    for (const char* lang : {"en", "ar"}) {
      testing::useSessionsLanguage(lang, dark);
      for (const BadgeCase& c : cases) {
        SessionTypeBadge badge(c.type);
        // Compares the text of lang, since comparing the char pointers would test addresses.
        const QString want = QString::fromUtf8(QString::fromLatin1(lang) == u"en" ? c.english : c.arabic);
        EXPECT_EQ(SessionTypeBadge::label(&badge, c.type), want) << c.type.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(badge.showsPill(), c.pill);
        const QColor colour = SessionTypeBadge::color(&badge, c.type);
        EXPECT_EQ(colour, c.fixedColor != 0 ? QColor::fromRgba(c.fixedColor) : AppTheme::current().scheme.primary);
        if (!c.pill) {
          // A regular badge still has a label, a colour and an icon, but as a widget it asks for
          // no room.
          EXPECT_EQ(badge.sizeHint(), QSize(0, 0));
        } else {
          EXPECT_GT(badge.sizeHint().width(), 0);
        }
        EXPECT_FALSE(SessionTypeBadge::icon(c.type).isEmpty());
      }
    }
  }
  // Only the regular colour follows the theme.
  testing::useSessionsLanguage("en", false);
  // With no widget given, the colour still comes from the current theme, so the light value is
  // kept here before the theme changes.
  const QColor lightPrimary = SessionTypeBadge::color(nullptr, QStringLiteral("regular"));
  testing::useSessionsLanguage("en", true);
  EXPECT_NE(SessionTypeBadge::color(nullptr, QStringLiteral("regular")), lightPrimary);
}

TEST(SessionTypeBadgeTest, ScreenshotsOfEveryBadge) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useSessionsLanguage(lang, dark);
      // Built anew on each pass, after language and theme are set; the row becomes the parent of
      // the badges in its layout and deletes them with itself.
      QWidget row;
      auto* layout = new QHBoxLayout(&row);
      layout->addWidget(new SessionTypeBadge(QStringLiteral("emergency")));
      layout->addWidget(new SessionTypeBadge(QStringLiteral("makeup")));
      layout->addWidget(new SessionTypeBadge(QStringLiteral("regular")));
      layout->addWidget(new PrivateSessionBadge);
      layout->addStretch();
      ASSERT_TRUE(testing::renderToPng(row, testing::sessionsShot(QStringLiteral("badges"), lang, dark), QSize(460, 48)));
    }
  }
}

TEST(PrivateSessionBadgeTest, TextAndColours) {
  testing::useSessionsLanguage("en");
  PrivateSessionBadge en;
  EXPECT_EQ(en.text(), QStringLiteral("Individual"));
  EXPECT_EQ(en.fillColor(), AppTheme::current().scheme.secondaryContainer);
  EXPECT_EQ(en.textColor(), AppTheme::current().scheme.onSecondaryContainer);
  // The Arabic text is read from a second badge made after the switch, not from the one above.
  testing::useSessionsLanguage("ar");
  PrivateSessionBadge ar;
  EXPECT_EQ(ar.text(), QString::fromUtf8("فردي"));
}

}  // namespace
}  // namespace quorvi
