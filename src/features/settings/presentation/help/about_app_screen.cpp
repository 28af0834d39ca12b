/*
 * Builds the about page from top to bottom: header card with logo and version, aim, feature tiles,
 * facts, links, the Nuvaris card and the closing lines. The page is laid out first and the version
 * is read afterwards, so the pill starts with a placeholder and is filled in by a callback.
 * `info_` keeps the version for a later build, while `version_`, `logo_` and `nuvarisButton_`
 * point to widgets of the latest one. Links and the store button reach the outside through
 * `deps_`, `launchUrl` and the functions given to them. The logo is a widget of its own that picks
 * its image by theme and paints a substitute when there is none.
 */
#include "features/settings/presentation/help/about_app_screen.h"

#include "core/di/service_locator.h"
#include "core/services/nuvaris_promo_service.h"
#include "core/theme/app_theme.h"
#include "core/utils/log.h"
#include "core/utils/text_side.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/rive/asset_bundle.h"
#include "features/settings/presentation/help/info_page_kit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

using enum MaterialIconStyle;
constexpr MaterialIcon kAboutQrIcon{0xef6b, rounded};             // qr_code
constexpr MaterialIcon kAboutFamilyIcon{0xf1a2, rounded};         // family_restroom
constexpr MaterialIcon kAboutSecurityIcon{0xe32a, rounded};       // security
constexpr MaterialIcon kAboutAssistantIcon{0xe65f, rounded};      // auto_awesome

// Section headers keep to the right edge in both languages.
constexpr Qt::Alignment kAboutHeaderSide = visualSide(true);

// The common form of the page's texts. A text limited to one line keeps its normal height; the
// others, including those with the default limit of 0, get 1.5 times the line height so that
// wrapped lines stay readable.
StyledText* aboutText(const QString& text, StyledText::FontFn font, StyledText::ColorFn color, QWidget* parent,
                      int maxLines = 0) {
  auto* label = new StyledText(text, std::move(font), std::move(color), parent);
  label->setMaxLines(maxLines);
  if (maxLines != 1) label->setHeightFactor(1.5);
  return label;
}

// The version pill of the header card.
class AboutVersionPill final : public QWidget {
public:
  // Takes over `text`, which may come without a parent: from here on the pill owns it. The margins
  // give the pill its size around the text, so it grows when the version replaces the placeholder.
  AboutVersionPill(StyledText* text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 5, 14, 5);
    text->setParent(this);
    row->addWidget(text);
  }

protected:
  // Reads the theme at each paint, so no colour is stored that could go stale.
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The tint is twice as strong on a dark theme, 0.24 against 0.12, since a faint layer is
    // harder to see there.
    p.setBrush(AppColorScheme::withOpacity(s.primary, s.isDark() ? 0.24 : 0.12));
    // Half the height as the radius makes both ends full half circles at whatever height the text
    // gives: a pill 28 high gets a radius of 14.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  }
};

}  // namespace

// The size is fixed before the image is read, so the header's layout is the same whether or not
// the image loads.
AboutAppLogo::AboutAppLogo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AboutAppLogo"));
  setFixedSize(kSize, kSize);
  load();
}

// The file names tell the colour of the logo, not of the theme: the light logo goes on a dark
// background and the dark one on a light background.
QString AboutAppLogo::assetPath(bool dark) {
  return dark ? QStringLiteral("assets/images/logo_light.png") : QStringLiteral("assets/images/logo_dark.png");
}

// Called at the start and when the theme turns between light and dark. `asset_` is set even if
// reading fails, so `changeEvent` compares with the last path tried and does not read a missing
// file again at each palette change.
void AboutAppLogo::load() {
  asset_ = assetPath(AppTheme::current().scheme.isDark());
  // Dropped first, so that a failed read leaves the painted substitute and not the logo of the
  // previous theme.
  image_ = QImage();
  const auto bytes = AssetBundle::read(asset_);
  if (bytes) {
    // Bytes that are no readable image leave `image_` null, which `paintEvent` treats like a
    // missing file.
    image_.loadFromData(*bytes);
  } else {
    logEvent(u"AboutAppScreen", {{u"logo", asset_}, {u"error", bytes.error()}});
  }
  update();
}

void AboutAppLogo::changeEvent(QEvent* event) {
  // A palette change may also come without a switch between light and dark; the path comparison
  // then spares reading and decoding the same image.
  if (event->type() == QEvent::PaletteChange && asset_ != assetPath(AppTheme::current().scheme.isDark())) load();
  QWidget::changeEvent(event);
}

// Paints either the image or, when it is null, a coloured square with the school icon; both keep
// the same rounded corners.
void AboutAppLogo::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 20, 20);
  if (!image_.isNull()) {
    // Fitted inside the square at the screen's density, kept in proportion.
    const qreal dpr = devicePixelRatioF();
    // Scaled in device pixels, so that a dense screen gets a sharp image. On a square of 100 at a
    // ratio of 1.5, an image of 200 by 100 is scaled to 150 by 75.
    const QImage fitted = image_.scaled((QSizeF(size()) * dpr).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Back to logical units, in which the painter works: 150 by 75 becomes 100 by 50, and the
    // drawing below starts 25 from the top, which centres it.
    const QSizeF shown = QSizeF(fitted.size()) / dpr;
    // Without the clip an image that fills the square would cover the rounded corners.
    p.setClipPath(shape);
    p.drawImage(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), fitted);
    return;
  }
  p.fillPath(shape, s.primary);
  // The icon is inset by 18 on each side, so it is 36 narrower and lower than the square. It is
  // white because it stands on the primary colour.
  MaterialIconPainter::paint(p, QRectF(rect()).adjusted(18, 18, -18, -18), infoicons::school, Qt::white,
                             layoutDirection());
}

// The links are read once, when the page's dependencies are made. The store service is looked up
// only on a press.
AboutAppScreen::Dependencies AboutAppScreen::Dependencies::defaults(std::function<void()> onBack) {
  Dependencies deps;
  deps.onBack = std::move(onBack);
  deps.links = AppLinkSettings::current();
  deps.packageInfo = std::make_shared<DesktopPackageInfoSource>();
  deps.openNuvarisStore = [] {
    // A missing service makes the press do nothing but write a log line; the page itself needs no
    // such service to open.
    if (!sl().isRegistered<NuvarisPromoService>()) {
      logEvent(u"AboutAppScreen", {{u"error", QStringLiteral("NuvarisPromoService not registered")}});
      return;
    }
    (void)sl().get<NuvarisPromoService>().openAppStore();
  };
  return deps;
}

// `InfoPage` is a base and is initialised first, so `deps.onBack` is read before `deps` is moved
// into `deps_`. Swapping in a moved value there would leave the page without its back action.
AboutAppScreen::AboutAppScreen(Dependencies deps, QWidget* parent)
    : InfoPage(deps.onBack, parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("AboutAppScreen"));
  // Comes before the read, because the callback writes into `version_`, which `build` creates.
  build();
  if (deps_.packageInfo) {
    QPointer<AboutAppScreen> self(this);
    // The answer may come after the page was closed, so the callback holds a guarded pointer and
    // gives up when the page is gone.
    deps_.packageInfo->read([self](const PackageInfo& info) {
      if (!self) return;
      // Kept besides setting the label, so that a later `build` shows the version at once and not
      // the placeholder.
      self->info_ = info;
      if (self->version_) self->version_->setText(versionText(info));
    });
  }
}

// Without info the text is the word for version followed by dots. With version 1.4.0 and build
// number 12 the word is followed by "1.4.0 (Build 12)". The wording does not follow the app's
// language.
QString AboutAppScreen::versionText(const std::optional<PackageInfo>& info) {
  if (!info) return QStringLiteral("الإصدار...");
  return QStringLiteral("الإصدار ") + info->version + QStringLiteral(" (Build ") + info->buildNumber + u')';
}

// Reads the label itself, so it tells what is on the page at this moment; empty while no label has
// been made.
QString AboutAppScreen::shownVersionText() const { return version_ ? version_->text() : QString(); }

QString AboutAppScreen::aimParagraph() {
  // Nothing is stored encrypted, so the text promises only what holds: the
  // data stays on the device and reaches the cloud over an encrypted link.
  return QStringLiteral(
      "صُمّم Quorvi وبُني ليستغني المعلمون ومراكز التدريس عن الدفاتر الورقية والتعقيدات التقليدية. نهدف إلى توفير بيئة "
      "عمل سريعة تعمل بدون إنترنت (Local-first)، تبقى فيها بياناتك على جهازك ولا تنتقل إلى السحابة إلا عبر اتصال "
      "مشفّر، مع مزامنة سحابية اختيارية وبوابة لأولياء الأمور لمتابعة الطلاب لحظة بلحظة.");
}

// Adds the sections in the order they are read. Some texts are picked by language and others are
// fixed in Arabic, so a change to a fixed one affects both languages.
void AboutAppScreen::build() {
  const AppLocalizations& l10n = AppLocalizations::current();
  QVBoxLayout* column = startPage(l10n.pick(u"عن التطبيق", u"About App"), true);
  // The widgets are made as children of the column's own widget, which then owns them and deletes
  // them with the page's content.
  QWidget* host = column->parentWidget();

  column->addWidget(buildHeaderCard(host));

  column->addWidget(infoSectionHeader(QStringLiteral("رؤيتنا وهدفنا"), host, kAboutHeaderSide));
  auto* aim = new InfoCard(InfoCard::Look::standard, QMargins(16, 16, 16, 16), host);
  auto* aimText = aboutText(aimParagraph(), themetext::font(&AppTextTheme::bodyMedium, 14),
                            themetext::color(&AppColorScheme::onSurface), aim);
  aimText->setObjectName(QStringLiteral("AboutAimText"));
  aim->column()->addWidget(aimText);
  column->addWidget(aim);

  column->addWidget(infoSectionHeader(QStringLiteral("أبرز مميزات التطبيق"), host, kAboutHeaderSide));
  // Holds bare pointers, which is enough because the texts are literals and live as long as the
  // program. They become strings only when a tile is built.
  struct Feature {
    const char16_t* title;
    const char16_t* text;
    MaterialIcon icon;
    QRgb color;
  };
  // The order here is the order on the page. A new feature needs just one more entry, as the loop
  // below takes whatever the array holds.
  const Feature features[] = {
      {u"إدارة الطلاب والمجموعات", u"تسجيل ومتابعة بيانات الطلاب، صفوفهم، المجموعات الدراسية، وأسعار الحصص.",
       MaterialIcons::groupsRounded, infocolors::blue},
      {u"تسجيل الحضور السريع بـ QR", u"تسجيل حضور وغياب الطلاب في أسرع وقت عبر طباعة ومسح بطاقات الباركود.",
       kAboutQrIcon, infocolors::green},
      {u"بوابة ولي الأمر الأسرية", u"إنشاء رابط متابعة مخصص لولي الأمر لمتابعة حضور ودرجات ومستحقات طفله.",
       kAboutFamilyIcon, infocolors::amber},
      {u"تقارير مالية وأكاديمية تفصيلية", u"متابعة الأرباح الشهرية، المستحقات المتأخرة، وإحصائيات نسبة الحضور.",
       MaterialIcons::barChartRounded, infocolors::violet},
      // Nothing is stored encrypted; the tile says only what holds.
      {u"أمان البيانات والنسخ السحابي",
       u"تخزين محلي بخصوصية تامّة، مع خيار النسخ السحابي لاستعادة البيانات عند التغيير.", kAboutSecurityIcon,
       infocolors::pink},
      {u"المساعد الشخصي الذكي", u"تحليلات ذكية ومقترحات آليّة لرفع جودة العملية التعليمية وإدارة الجدول.",
       kAboutAssistantIcon, infocolors::indigo},
  };
  for (const Feature& f : features) {
    column->addWidget(buildFeatureTile(QString::fromUtf16(f.title), QString::fromUtf16(f.text), f.icon, f.color, host));
  }

  column->addWidget(infoSectionHeader(QStringLiteral("المعلومات الفنية والمصممون"), host, kAboutHeaderSide));
  // The small vertical margin counts on the rows' own 12: together they put the text 16 from the
  // card's edge, equal to the margin at the sides.
  auto* facts = new InfoCard(InfoCard::Look::standard, QMargins(16, 4, 16, 4), host);
  facts->column()->addWidget(
      buildInfoRow(l10n.pick(u"تاريخ الإصدار", u"Release Date"), QStringLiteral("أغسطس 2026"), facts));
  facts->column()->addWidget(new InfoDivider(0, facts));
  facts->column()->addWidget(buildInfoRow(QStringLiteral("قاعدة البيانات"),
                                          QStringLiteral(" تخزين محلي وسحابي ونسخ احتياطي اختياري"), facts));
  column->addWidget(facts);

  column->addWidget(infoSectionHeader(QStringLiteral("مجتمع ومواقع Quorvi"), host, kAboutHeaderSide));
  auto* links = new InfoCard(InfoCard::Look::standard, QMargins(4, 4, 4, 4), host);
  // The three links differ only in their values. Each tile is built even when its address is not
  // set up; `buildSocialLink` then says so in the tile.
  links->column()->addWidget(buildSocialLink(QStringLiteral("الموقع الإلكتروني الرسمي"), deps_.links.website,
                                             infoicons::language, infocolors::skyBlue,
                                             QStringLiteral("AboutWebsiteLink"), links));
  links->column()->addWidget(new InfoDivider(62, links));
  links->column()->addWidget(buildSocialLink(QStringLiteral("فيسبوك الرسمي"), deps_.links.facebookPage,
                                             infoicons::facebook, infocolors::facebookBlue,
                                             QStringLiteral("AboutFacebookLink"), links));
  links->column()->addWidget(new InfoDivider(62, links));
  links->column()->addWidget(buildSocialLink(QStringLiteral("انستغرام الرسمي"), deps_.links.instagramProfile,
                                             infoicons::cameraAlt, infocolors::instagramPink,
                                             QStringLiteral("AboutInstagramLink"), links));
  column->addWidget(links);

  column->addWidget(infoSectionHeader(l10n.pick(u"نوفاريس", u"Nuvaris"), host, kAboutHeaderSide));
  column->addWidget(buildNuvarisPromo(host));

  column->addSpacing(8);
  auto* rights = aboutText(QStringLiteral("© 2026 Quorvi. جميع الحقوق محفوظة."),
                           themetext::font(&AppTextTheme::bodyMedium, 13, QFont::Bold),
                           themetext::color(&AppColorScheme::onSurfaceVariant), host, 2);
  rights->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(rights);
  auto* madeFor = aboutText(QStringLiteral("صُنع خصيصاً لدعم المعلم العربي"),
                            themetext::font(&AppTextTheme::bodySmall, 12),
                            themetext::color(&AppColorScheme::onSurfaceVariant), host, 2);
  madeFor->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(madeFor);
  // Takes up the height that is left over, so on a tall window the sections stay together at the
  // top and are not pulled apart.
  column->addStretch(1);
}

// Sets `logo_` and `version_` as it goes, so both are valid only after `build` has come this far.
QWidget* AboutAppScreen::buildHeaderCard(QWidget* parent) {
  auto* card = new InfoCard(InfoCard::Look::tinted, QMargins(20, 24, 20, 22), parent);
  card->setObjectName(QStringLiteral("AboutHeaderCard"));
  QVBoxLayout* column = card->column();
  column->setSpacing(12);
  logo_ = new AboutAppLogo(card);
  column->addWidget(logo_, 0, Qt::AlignHCenter);
  // The font is made by a function of its own because the letter spacing has to be put on top of
  // the role's font; `themetext::font` is used where size and weight are enough.
  auto* name = new StyledText(QStringLiteral("Quorvi - كورفي"), [] {
    QFont f = themetext::roleFont(&AppTextTheme::headlineSmall, 26, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return f;
  }, themetext::color(&AppColorScheme::onSurface), card);
  name->setObjectName(QStringLiteral("AboutAppName"));
  name->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(name);
  // Takes the text from `info_`, which is empty on the first build and gives the placeholder. The
  // label has no parent yet; the pill made below adopts it.
  version_ = new StyledText(versionText(info_), themetext::font(&AppTextTheme::labelMedium, 12.5, QFont::DemiBold),
                            themetext::color(&AppColorScheme::primary));
  version_->setObjectName(QStringLiteral("AboutVersionText"));
  column->addWidget(new AboutVersionPill(version_, card), 0, Qt::AlignHCenter);
  auto* purpose = aboutText(
      QStringLiteral("المساعد الذكي المتكامل للمعلم ومراكز التدريس لإدارة الطلاب، الحضور والغياب، المجموعات، "
                     "والماليات بكل سهولة وأمان."),
      themetext::font(&AppTextTheme::bodyMedium, 14), themetext::color(&AppColorScheme::onSurfaceVariant), card);
  purpose->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(purpose);
  return card;
}

// Lays out one feature: the badge at the start and the two texts beside it, in a card that owns
// them all.
QWidget* AboutAppScreen::buildFeatureTile(const QString& title, const QString& text, const MaterialIcon& icon,
                                          QRgb color, QWidget* parent) {
  auto* card = new InfoCard(InfoCard::Look::standard, QMargins(14, 14, 14, 14), parent);
  card->setObjectName(QStringLiteral("AboutFeatureTile"));
  auto* row = new QHBoxLayout();
  row->setSpacing(14);
  // Held to the top, so the badge stays level with the title when the description wraps over
  // several lines.
  row->addWidget(new InfoIconBadge(icon, QColor::fromRgb(color), 46, 24, 12, InfoIconBadge::Fill::tinted, card), 0,
                 Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  auto* heading = aboutText(title, themetext::font(&AppTextTheme::titleSmall, 15, QFont::Bold),
                            themetext::color(&AppColorScheme::onSurface), card, 2);
  heading->setObjectName(QStringLiteral("AboutFeatureTitle"));
  texts->addWidget(heading);
  auto* body = aboutText(text, themetext::font(&AppTextTheme::bodySmall, 13),
                         themetext::color(&AppColorScheme::onSurfaceVariant), card);
  body->setObjectName(QStringLiteral("AboutFeatureText"));
  texts->addWidget(body);
  // The texts take all the width the badge leaves, which is what lets a long description wrap
  // inside the card.
  row->addLayout(texts, 1);
  card->column()->addLayout(row);
  return card;
}

// One fact as a label and its value. The label is limited to one line and the value to two, so the
// longer text belongs in `value`.
QWidget* AboutAppScreen::buildInfoRow(const QString& label, const QString& value, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("AboutInfoRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 12, 0, 12);
  line->setSpacing(12);
  line->addWidget(aboutText(label, themetext::font(&AppTextTheme::bodyMedium, 14),
                            themetext::color(&AppColorScheme::onSurfaceVariant), row, 1));
  auto* shown = aboutText(value, themetext::font(&AppTextTheme::bodyMedium, 14, QFont::Bold),
                          themetext::color(&AppColorScheme::onSurface), row, 2);
  shown->setHorizontalAlignment(Qt::AlignTrailing);
  // Only the value stretches: the label keeps the width it asks for and the value gets the rest of
  // the row.
  line->addWidget(shown, 1);
  return row;
}

// Makes a tile whose second line is the shortened address, or the "not set up" label when that
// address is empty. `name` becomes the object name by which the three link tiles are told apart.
// The press action holds its own copy of `url`.
QWidget* AboutAppScreen::buildSocialLink(const QString& title, const QUrl& url, const MaterialIcon& icon, QRgb color,
                                         const QString& name, QWidget* parent) {
  const QString address = AppLinkSettings::shortAddress(url);
  // Serves the display only; a press hands on the full `url`.
  auto* tile = new InfoLinkTile({icon, QColor::fromRgb(color), false, title,
                                 address.isEmpty() ? infoLinkNotSetUpLabel() : address, infoicons::openInNew},
                                [this, url] { launchUrl(url); }, parent);
  tile->setObjectName(name);
  return tile;
}

// Builds the card for the other app. Its texts are picked by language when the card is made, and
// `nuvarisButton_` is set to the new button.
QWidget* AboutAppScreen::buildNuvarisPromo(QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* card = new InfoCard(InfoCard::Look::standard, QMargins(16, 16, 16, 16), parent);
  card->setObjectName(QStringLiteral("AboutNuvarisPromo"));
  QVBoxLayout* column = card->column();
  column->setSpacing(10);
  auto* title = new QHBoxLayout();
  title->setSpacing(8);
  title->addWidget(new InfoIconBadge(infoicons::favorite, QColor::fromRgb(infocolors::heartRed), 26, 24, 0,
                                     InfoIconBadge::Fill::none, card));
  title->addWidget(aboutText(l10n.pick(u"نوفاريس", u"Nuvaris"),
                             themetext::font(&AppTextTheme::titleMedium, 17, QFont::Bold),
                             themetext::color(&AppColorScheme::onSurface), card, 1),
                   1);
  column->addLayout(title);
  column->addWidget(aboutText(l10n.pick(u"تطبيق إسلامي من مطوّر Quorvi، صدقة جارية لوالدي.",
                                        u"An Islamic app from the developer of Quorvi, created as an ongoing charity "
                                        u"for my father."),
                              themetext::font(&AppTextTheme::bodyMedium, 14),
                              themetext::color(&AppColorScheme::onSurfaceVariant), card));
  nuvarisButton_ = new AppButton(l10n.pick(u"جرّب نوفاريس", u"Try Nuvaris"), AppButtonVariant::primary,
                                 AppButtonSize::sm, card);
  nuvarisButton_->setObjectName(QStringLiteral("AboutNuvarisButton"));
  nuvarisButton_->setFullWidth(true);
  // Looks at `deps_` on each press, so an empty function simply makes the button do nothing. The
  // lambda may use `this` because the button is a child within the page and goes with it.
  nuvarisButton_->setOnPressed([this] {
    if (deps_.openNuvarisStore) deps_.openNuvarisStore();
  });
  column->addWidget(nuvarisButton_);
  auto* prayer = aboutText(l10n.pick(u"ولا تنسَ والدي من دعوة طيبة.", u"Please remember him in your prayers."),
                           themetext::font(&AppTextTheme::bodySmall, 12),
                           themetext::color(&AppColorScheme::onSurfaceVariant), card, 2);
  prayer->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(prayer);
  return card;
}

// The one way out for the link tiles. The two messages go along for the shared helper to show: the
// first says the link could not be opened, the second that an error occurred while opening it.
void AboutAppScreen::launchUrl(const QUrl& url) {
  openInfoAddress(this, url, {QStringLiteral("تعذر فتح الرابط الحالي"), QStringLiteral("حدث خطأ أثناء فتح الرابط")});
}

}  // namespace quorvi
