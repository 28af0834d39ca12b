/*
 * Builds the support page from cards and tiles whose taps end in a chat link, a web link or an
 * opened answer. The constructor stores the dependencies and then runs build(), which creates the
 * widgets and binds their taps to this screen. Chat taps go through openSupportChat(), which turns
 * a prepared message into a link and passes it to launchUrl(); the social tiles call launchUrl()
 * directly. FAQ entries show and hide their own answers and report each toggle to onFaqToggled(),
 * which keeps expandedIndex_ and sets the arrows. Since expandedIndex_ outlives a build, a rebuilt
 * page can open the same question again.
 */
#include "features/settings/presentation/help/help_center_screen.h"

#include "features/quorvi_guide/presentation/widgets/quorvi_guide_settings_card.h"

#include "core/utils/log.h"
#include "core/utils/phone_number_normalizer.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/cards/quorvi_page_hero.h"
#include "core/widgets/cards/theme_text.h"
#include "features/settings/presentation/help/info_page_kit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// One FAQ item whose texts are already picked for the active language. It is filled by position,
// so the question must come before the answer.
struct HelpFaqText {
  QString question;
  QString answer;
};

// Rebuilt at each build so the questions follow the active language.
std::vector<HelpFaqText> helpFaqTexts() {
  const AppLocalizations& l = AppLocalizations::current();
  // An item's position here becomes its entry index: the five items get 0 to 4, which also name
  // the widgets faq_0 to faq_4. Both languages of an item share one slot, so an index held in
  // expandedIndex_ still means the same question after a language change. Moving an item changes
  // its index and its object name.
  return {
      {l.pick(u"كيف يمكنني تسجيل حضور وغياب الطلاب؟", u"How can I record student attendance and absence?"),
       l.pick(u"يمكنك تسجيل الحضور إما عن طريق المسح السريع للباركود بالضغط على الأيقونة أسفل الشاشة الرئيسية، أو "
              u"بالدخول لتفاصيل المجموعة والضغط على 'تسجيل الحضور' حيث يمكنك اختيار حالة كل طالب ثم حفظ الحصة.",
              u"You can record attendance either via quick barcode scanning by tapping the icon at the bottom of the "
              u"home screen, or by entering the group details and tapping \"Record Attendance\" where you can select "
              u"the status of each student and then save the session.")},
      {l.pick(u"هل التطبيق يدعم العمل بدون إنترنت؟", u"Does the app support working offline?"),
       l.pick(u"نعم، تطبيق Quorvi يعمل بشكل كامل بدون إنترنت (Offline-First). يتم حفظ كافة البيانات محلياً على جهازك، "
              u"ويتم مزامنتها تلقائياً مع السحابة بمجرد اتصالك بالإنترنت في حال قمت بتسجيل الدخول.",
              u"Yes, the Quorvi app works entirely offline (Offline-First). All data is saved locally on your device, "
              u"and is automatically synced with the cloud as soon as you connect to the internet if you are logged "
              u"in.")},
      {l.pick(u"كيف يمكنني إضافة تقارير لأولياء الأمور؟", u"How can I add reports for parents?"),
       l.pick(u"في ملف الطالب ستجد قسماً يحتوي على تفاصيل الحضور والمدفوعات. يمكنك الضغط على 'إرسال التقرير (واتساب)' "
              u"ليتم فتح محادثة مباشرة مع ولي الأمر بتقرير جاهز، أو مشاركة التقرير عبر تطبيقات أخرى.",
              u"In the student profile, you will find a section containing attendance and payment details. You can "
              u"tap \"Send Report (WhatsApp)\" to open a direct chat with the parent with a ready-made report, or "
              u"share the report via other apps.")},
      {l.pick(u"كيف يمكنني عمل نسخة احتياطية لبياناتي؟", u"How can I backup my data?"),
       l.pick(u"من شاشة الإعدادات، ادخل على 'النسخ الاحتياطي واستعادة البيانات'، واضغط على 'إنشاء نسخة احتياطية'. "
              u"سيقوم التطبيق بحفظ ملف النسخة على جهازك، ويمكنك استعادتها في أي وقت.",
              u"From the Settings screen, enter \"Backup & Restore Data\", and tap \"Create Backup\". The app will "
              u"save the backup file to your device, and you can restore it at any time.")},
      {l.pick(u"نسيت كلمة المرور الخاصة بحسابي، كيف يمكنني استعادتها؟",
              u"I forgot my account password, how can I recover it?"),
       l.pick(u"في حال قمت بالتسجيل عبر البريد الإلكتروني، يمكنك الضغط على 'نسيت كلمة المرور' في صفحة تسجيل الدخول "
              u"ليتم إرسال رابط استعادة لبريدك.",
              u"If you logged in via email, you can tap \"Forgot Password\" on the login page to send a reset link to "
              u"your email.")},
  };
}

// Supplies the failure texts that launchUrl() hands to openInfoAddress(), so chat links and page
// links report a failure in the same words.
InfoLinkErrors helpLinkErrors() {
  return {QStringLiteral("عذراً، تعذر فتح الرابط الحالي."), QStringLiteral("حدث خطأ أثناء محاولة فتح الرابط.")};
}

// The support number as people write it: international form with spaces.
QString helpSupportNumberLabel(const WhatsAppSettings& settings) {
  // Works on the normalized form, not the raw setting, because the check below relies on an empty
  // result to mean there is no number to show.
  QString number = PhoneNumberNormalizer::normalize(settings.supportNumber);
  // The empty result is a signal to build(), which then shows the "not set up" label in its place.
  // Returning before the next step also keeps a lone "+" from being shown.
  if (number.isEmpty()) return {};
  // Adds the plus only where it is missing: a normalized 20123 becomes +20123, while +20123 stays
  // as it is and never gets a second one.
  if (!number.startsWith(u'+')) number.prepend(u'+');
  return PhoneNumberNormalizer::formatForDisplay(number);
}

// Gives questions, answers and action card texts the same line settings, so a change here alters
// all three. The font and colour arrive as functions and are moved into the label, which belongs
// to `parent`.
StyledText* helpWrappedText(const QString& text, StyledText::FontFn font, StyledText::ColorFn color,
                            QWidget* parent) {
  auto* label = new StyledText(text, std::move(font), std::move(color), parent);
  label->setMaxLines(0);
  label->setHeightFactor(1.5);
  return label;
}

}  // namespace

// The base card starts with no child and no tap action, because the content and the handler both
// need `this`; they are set at the end of the body. `open` seeds both open_ and arrowUp_, so an
// entry restored by a rebuild starts with its answer and arrow in agreement, without calling
// onToggled_.
HelpFaqEntry::HelpFaqEntry(int index, const QString& question, const QString& answer, bool open,
                           std::function<void(int, bool)> onToggled, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 14, 16, 14), {}, parent),
      index_(index),
      open_(open),
      arrowUp_(open),
      onToggled_(std::move(onToggled)) {
  setObjectName(QStringLiteral("faq_%1").arg(index));
  setAccessibleName(question);
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* header = new QHBoxLayout();
  header->setSpacing(10);
  auto* title = helpWrappedText(question, themetext::font(&AppTextTheme::titleSmall, 15, QFont::Bold),
                                themetext::color(&AppColorScheme::onSurface), content);
  title->setObjectName(QStringLiteral("HelpFaqQuestion"));
  // The title takes all the spare width, which pushes the arrow to the far end of the row.
  header->addWidget(title, 1);
  arrow_ = new InfoIconBadge(open ? infoicons::expandLess : infoicons::expandMore, QColor(), 26, 24, 0,
                             InfoIconBadge::Fill::none, content);
  // Aligned to the top so the arrow stays level with the start of the question when the text wraps
  // over several lines.
  header->addWidget(arrow_, 0, Qt::AlignTop);
  column->addLayout(header);
  answer_ = helpWrappedText(answer, themetext::font(&AppTextTheme::bodyMedium, 14),
                            themetext::color(&AppColorScheme::onSurfaceVariant), content);
  answer_->setObjectName(QStringLiteral("HelpFaqAnswer"));
  // An explicit hide is needed for a closed entry: Qt shows child widgets together with their
  // parent unless they were hidden beforehand.
  answer_->setVisible(open_);
  column->addWidget(answer_);
  setChild(content);
  setOnTap([this] { toggle(); });
}

// The state flips before the callback runs, so the listener receives the new value: a tap on
// closed entry 2 reports (2, true). The arrow is not touched here; it changes when the listener
// calls setArrowUp(), so an entry without a callback keeps its arrow.
void HelpFaqEntry::toggle() {
  open_ = !open_;
  answer_->setVisible(open_);
  if (onToggled_) onToggled_(index_, open_);
}

// Changes the icon and its flag only. It neither opens nor closes the answer and does not call
// onToggled_, so onFaqToggled() can call it on the entries without starting another round.
void HelpFaqEntry::setArrowUp(bool up) {
  arrowUp_ = up;
  arrow_->setIcon(up ? infoicons::expandLess : infoicons::expandMore);
}

// Takes the current settings at the moment of the call. The screen reads its own deps_ from then
// on, so a caller can pass other settings by filling the struct itself.
HelpCenterScreen::Dependencies HelpCenterScreen::Dependencies::defaults(std::function<void()> onBack) {
  Dependencies deps;
  deps.onBack = std::move(onBack);
  deps.whatsapp = WhatsAppSettings::current();
  deps.links = AppLinkSettings::current();
  return deps;
}

// The base class is initialized before deps_, so onBack is read while `deps` is still whole; the
// move comes after it. build() has to wait for the body because it reads deps_, expandedIndex_ and
// faq_. Called from here, the virtual call resolves to this class's version.
HelpCenterScreen::HelpCenterScreen(Dependencies deps, QWidget* parent)
    : InfoPage(deps.onBack, parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("HelpCenterScreen"));
  build();
}

// These texts are typed into the chat ahead of the user's own words. The suggestion and inquiry
// messages end in a colon for the user to continue after, while the direct-chat one is a complete
// sentence.
QString HelpCenterScreen::suggestionMessage() { return QStringLiteral("مرحباً، لدي اقتراح لتطوير تطبيق Quorvi:"); }
QString HelpCenterScreen::inquiryMessage() { return QStringLiteral("مرحباً، لدي استفسار بخصوص تطبيق Quorvi:"); }
QString HelpCenterScreen::directChatMessage() { return QStringLiteral("مرحباً، أود التواصل مع فريق دعم Quorvi"); }

void HelpCenterScreen::build() {
  // Drops the pointers of an earlier build first, since onFaqToggled() walks this list and must
  // meet only the current entries. Clearing deletes no widgets. expandedIndex_ is left alone on
  // purpose of the loop below, which uses it to reopen an entry.
  faq_.clear();
  QVBoxLayout* column = startPage(QStringLiteral("تواصل معنا والدعم"), true);
  QWidget* host = column->parentWidget();

  column->addWidget(new QuorviPageHero(
      QuorviScene::support, QStringLiteral("نحن هنا لمساعدتك وسماع صوتك"),
      QStringLiteral("سواء كان لديك استفسار أو اقتراح لتطوير التطبيق، تواصل معنا مباشرة وسنقوم بالرد عليك في أسرع وقت."),
      host));
  column->addWidget(new QuorviGuideSettingsCard(host));

  column->addWidget(infoSectionHeader(QStringLiteral("اقتراحات واستفسارات "), host));
  auto* actions = new QHBoxLayout();
  actions->setSpacing(12);
  // This card and the next both have stretch 1, so they share the row's width evenly.
  actions->addWidget(buildActionCard(infocolors::amber, infoicons::lightbulb, QStringLiteral("تقديم اقتراح"),
                                     QStringLiteral("شاركنا أفكارك لتطوير Quorvi"),
                                     [this] { openSupportChat(suggestionMessage()); },
                                     QStringLiteral("HelpSuggestionCard"), host),
                     1);
  actions->addWidget(buildActionCard(infocolors::blue, infoicons::helpOutline, QStringLiteral("استفسار أو مساعدة"),
                                     QStringLiteral("اسأل عن أي ميزة في التطبيق"),
                                     [this] { openSupportChat(inquiryMessage()); }, QStringLiteral("HelpInquiryCard"),
                                     host),
                     1);
  column->addLayout(actions);

  // Label and chat link both come from deps_.whatsapp, so the number shown belongs to the same
  // settings the chat is opened with. With an empty label the tile can still be tapped, and
  // openSupportChat() then decides whether there is a link to open.
  const QString number = helpSupportNumberLabel(deps_.whatsapp);
  auto* direct = new InfoCard(InfoCard::Look::tinted, QMargins(4, 4, 4, 4), host);
  direct->setTint(QColor::fromRgb(infocolors::whatsappGreen));
  auto* directTile = new InfoLinkTile({infoicons::chat, QColor::fromRgb(infocolors::whatsappGreen), true,
                                       QStringLiteral("التواصل المباشر عبر الواتساب"),
                                       number.isEmpty() ? infoLinkNotSetUpLabel() : number,
                                       MaterialIcons::chevronRight},
                                      [this] { openSupportChat(directChatMessage()); }, direct);
  directTile->setObjectName(QStringLiteral("HelpDirectChatTile"));
  direct->column()->addWidget(directTile);
  column->addWidget(direct);

  column->addWidget(infoSectionHeader(QStringLiteral("تابعنا على منصاتنا الرسمية"), host));
  auto* social = new InfoCard(InfoCard::Look::standard, QMargins(4, 4, 4, 4), host);
  social->column()->addWidget(buildSocialTile(infocolors::skyBlue, infoicons::language,
                                              QStringLiteral("الموقع الإلكتروني الرسمي"), deps_.links.website,
                                              QStringLiteral("HelpWebsiteTile"), social));
  social->column()->addWidget(new InfoDivider(62, social));
  social->column()->addWidget(buildSocialTile(infocolors::facebookBlue, infoicons::facebook,
                                              QStringLiteral("صفحتنا على فيسبوك"), deps_.links.facebookPage,
                                              QStringLiteral("HelpFacebookTile"), social));
  social->column()->addWidget(new InfoDivider(62, social));
  social->column()->addWidget(buildSocialTile(infocolors::instagramPink, infoicons::cameraAlt,
                                              QStringLiteral("صفحتنا على انستغرام"), deps_.links.instagramProfile,
                                              QStringLiteral("HelpInstagramTile"), social));
  column->addWidget(social);

  column->addWidget(
      infoSectionHeader(AppLocalizations::current().pick(u"الأسئلة الشائعة", u"Frequently Asked Questions"), host));
  const std::vector<HelpFaqText> questions = helpFaqTexts();
  // The counter is an int to match the entry index and expandedIndex_, where -1 stands for no
  // question. On a first build expandedIndex_ is -1, equals no `i`, and every answer starts
  // closed; with 3, the fourth entry starts open.
  for (int i = 0; i < static_cast<int>(questions.size()); ++i) {
    const HelpFaqText& entry = questions[static_cast<std::size_t>(i)];
    auto* card = new HelpFaqEntry(i, entry.question, entry.answer, i == expandedIndex_,
                                  [this](int index, bool open) { onFaqToggled(index, open); }, host);
    faq_.push_back(card);
    column->addWidget(card);
  }
  // Takes up spare height below the last question, so the sections stay together at the top of a
  // tall window.
  column->addStretch(1);
}

QWidget* HelpCenterScreen::buildActionCard(QRgb color, const MaterialIcon& icon, const QString& title,
                                           const QString& text, std::function<void()> action, const QString& name,
                                           QWidget* parent) {
  // Created without a parent because its card does not exist yet; it is handed to the AppCard
  // constructor below.
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new InfoIconBadge(icon, QColor::fromRgb(color), 44, 24, 12, InfoIconBadge::Fill::tinted, content));
  auto* heading = new StyledText(title, themetext::font(&AppTextTheme::titleSmall, 15, QFont::Bold),
                                 themetext::color(&AppColorScheme::onSurface), content);
  heading->setMaxLines(2);
  column->addWidget(heading);
  column->addWidget(helpWrappedText(text, themetext::font(&AppTextTheme::bodySmall, 12.5),
                                    themetext::color(&AppColorScheme::onSurfaceVariant), content));
  // Keeps icon and texts at the top when the neighbouring card in the row is taller because its
  // text wraps onto more lines.
  column->addStretch(1);
  auto* card = new AppCard(content, QMargins(14, 14, 14, 14), std::move(action), parent);
  card->setObjectName(name);
  card->setAccessibleName(title);
  return card;
}

// An empty short address is replaced by the "not set up" label, so the tile stays in the list
// either way.
QWidget* HelpCenterScreen::buildSocialTile(QRgb color, const MaterialIcon& icon, const QString& title,
                                           const QUrl& url, const QString& name, QWidget* parent) {
  const QString address = AppLinkSettings::shortAddress(url);
  auto* tile = new InfoLinkTile({icon, QColor::fromRgb(color), false, title,
                                 address.isEmpty() ? infoLinkNotSetUpLabel() : address, infoicons::arrowForwardSmall},
                                [this, url] { launchUrl(url); }, parent);
  tile->setObjectName(name);
  return tile;
}

void HelpCenterScreen::openSupportChat(const QString& message) {
  const QUrl url = WhatsAppHelper::supportChatUrl(message, deps_.whatsapp);
  // An empty link is the sign that no support number is configured. It is handled here, with a log
  // entry naming the setting's key and a message of its own, and the return keeps the empty link
  // from reaching launchUrl().
  if (url.isEmpty()) {
    logEvent(u"HelpCenterScreen", {{u"error", QStringLiteral("no support number configured")},
                                   {u"key", QString::fromLatin1(WhatsAppSettings::kSupportNumberKey)}});
    AppSnackBar::showError(this, AppLocalizations::current().pick(
                                     u"رقم الدعم غير متاح في هذه النسخة من التطبيق.",
                                     u"The support number isn't set up in this version of the app."));
    return;
  }
  launchUrl(url);
}

void HelpCenterScreen::launchUrl(const QUrl& url) { openInfoAddress(this, url, helpLinkErrors()); }

// Opening entry 2 stores 2 and turns up that entry's arrow alone. Closing an entry stores -1,
// which matches no index, so every arrow points down. Only arrows change here; whether an answer
// is visible stays with the entry's own toggle().
void HelpCenterScreen::onFaqToggled(int index, bool open) {
  expandedIndex_ = open ? index : -1;
  for (HelpFaqEntry* entry : faq_) entry->setArrowUp(entry->index() == expandedIndex_);
}

}  // namespace quorvi
