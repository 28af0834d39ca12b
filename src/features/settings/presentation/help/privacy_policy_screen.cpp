/*
 * Shows the privacy policy as a heading, an update line, one card per section and a closing line
 * of thanks. The constructor runs build(), which takes an empty column from startPage() and fills
 * it from sections(). InfoPage runs build() again on a language change; the texts are fixed, so
 * only the frame around them adapts.
 */
#include "features/settings/presentation/help/privacy_policy_screen.h"

#include "core/widgets/cards/theme_text.h"
#include "features/settings/presentation/help/info_page_kit.h"

#include <QVBoxLayout>

namespace quorvi {

PrivacyPolicyScreen::PrivacyPolicyScreen(std::function<void()> onBack, QWidget* parent)
    : InfoPage(std::move(onBack), parent) {
  setObjectName(QStringLiteral("PrivacyPolicyScreen"));
  // The base constructor cannot do this, as build() is pure virtual there. Here the call reaches
  // this class's own version.
  build();
}

// The order of the list is the order on the page, and the numbers are part of the titles, so
// inserting a section means renumbering those after it. Adjacent literals are joined without a
// separator; the space at the end of a piece keeps the words apart.
std::vector<PrivacyPolicyScreen::Section> PrivacyPolicyScreen::sections() {
  // Nothing is stored encrypted: sections 1 and 2 promise only what holds,
  // local storage and an encrypted connection to the cloud.
  return {
      {QStringLiteral("1. حماية البيانات وتخزينها محلياً"),
       QStringLiteral("نضع خصوصية بياناتك في المقام الأول؛ فجميع بيانات الطلاب والمجموعات والحضور والمدفوعات تُخزَّن "
                      "محلياً على جهازك أنت، في قاعدة بيانات SQLite خاصة بالتطبيق. تبقى بياناتك على جهازك، ولا "
                      "تنتقل منه إلى السحابة إلا عبر اتصال مشفّر عندما تفعّل المزامنة السحابية.")},
      {QStringLiteral("2. المزامنة السحابية الاختيارية"),
       QStringLiteral("يوفر التطبيق خيار المزامنة والنسخ الاحتياطي السحابي من خلال حسابك المسجل؛ وعند تفعيله تنتقل "
                      "نسخة من بياناتك عبر اتصال مشفّر إلى خوادم سحابية مؤمّنة، لتتمكن من استعادتها عند تغيير جهازك أو "
                      "فقدانه. ويمكنك إيقاف المزامنة السحابية أو تسجيل الخروج في أي وقت، لتعمل بياناتك محلياً "
                      "بالكامل.")},
      {QStringLiteral("3. عدم مشاركة البيانات"),
       QStringLiteral("نلتزم بعدم بيع أو مشاركة أو المتاجرة بأي من بيانات الطلاب أو معلومات المجموعات مع أي طرف ثالث "
                      "لأي سبب كان؛ فالبيانات ملكك بالكامل، ولا تُستخدم إلا لتسهيل إدارة عملك التعليمي.")},
      {QStringLiteral("4. حذف البيانات بالكامل"),
       QStringLiteral("لك الحق الكامل في حذف بياناتك السحابية أو المحلية نهائياً، من خلال خيارات حذف الحساب في "
                      "الإعدادات، أو بالتواصل مع فريق دعم Quorvi لحذف حسابك من الخوادم فوراً.")},
  };
}

void PrivacyPolicyScreen::build() {
  QVBoxLayout* column = startPage(QStringLiteral("سياسة الخصوصية"), false);
  // The widget that holds the column, not the page itself. A direction set on it covers the policy
  // text, while the app bar keeps the direction of the app's language.
  QWidget* host = column->parentWidget();
  // The policy is Arabic in both languages, so its text reads right to left.
  host->setLayoutDirection(Qt::RightToLeft);

  auto* heading = new StyledText(QStringLiteral("سياسة خصوصية تطبيق Quorvi"),
                                 themetext::font(&AppTextTheme::headlineSmall, 22, QFont::Bold),
                                 themetext::color(&AppColorScheme::onSurface), host);
  heading->setObjectName(QStringLiteral("PrivacyHeading"));
  heading->setMaxLines(0);
  column->addWidget(heading);
  auto* updated = new StyledText(QStringLiteral("آخر تحديث: يوليو 2026"), themetext::font(&AppTextTheme::bodySmall, 13),
                                 themetext::color(&AppColorScheme::onSurfaceVariant), host);
  column->addWidget(updated);
  column->addSpacing(4);
  // The returned vector lives until the loop ends, so the section references are valid only during
  // it and must not be kept by a card.
  for (const Section& section : sections()) column->addWidget(buildPolicySection(section, host));
  column->addSpacing(8);
  auto* thanks = new StyledText(QStringLiteral("شكرًا لثقتك في تطبيق Quorvi"),
                                themetext::font(&AppTextTheme::titleMedium, 16, QFont::Bold),
                                themetext::color(&AppColorScheme::primary), host);
  thanks->setObjectName(QStringLiteral("PrivacyThanks"));
  thanks->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(thanks);
  // Takes up the spare height in a tall window, so the cards stay together at the top.
  column->addStretch(1);
}

// Returns the card without placing it; build() adds it to the column. The card is the parent of
// both texts, so they are deleted with it.
QWidget* PrivacyPolicyScreen::buildPolicySection(const Section& section, QWidget* parent) {
  auto* card = new InfoCard(InfoCard::Look::policy, QMargins(18, 16, 18, 18), parent);
  card->setObjectName(QStringLiteral("PrivacySection"));
  // Replaces the zero spacing InfoCard starts with, to separate title and body.
  card->column()->setSpacing(10);
  auto* title = new StyledText(section.title, themetext::font(&AppTextTheme::titleMedium, 16, QFont::Bold),
                               themetext::color(&AppColorScheme::primary), card);
  title->setObjectName(QStringLiteral("PrivacySectionTitle"));
  title->setMaxLines(0);
  card->column()->addWidget(title);
  auto* body = new StyledText(section.body, themetext::font(&AppTextTheme::bodyMedium, 14.5),
                              themetext::color(&AppColorScheme::onSurface), card);
  body->setObjectName(QStringLiteral("PrivacySectionBody"));
  body->setMaxLines(0);
  body->setHeightFactor(1.8);
  card->column()->addWidget(body);
  return card;
}

}  // namespace quorvi
