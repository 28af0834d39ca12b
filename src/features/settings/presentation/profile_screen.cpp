/*
 * Builds the settings hub: a scrolling column of cards whose rows hand a route to the push
 * callback, apart from the dark-mode and language rows, which change app-wide preferences in
 * place. The page stores neither preference. It asks the theme and locale notifiers, and
 * refreshDarkMode() and refreshLanguage() bring the switches back in line after a tap or a change
 * made elsewhere. The constructor creates the rows without texts, and retranslate() fills them in,
 * both at the end of construction and on a language change. A small pill-shaped badge for the team
 * row is defined here too.
 */
#include "features/settings/presentation/profile_screen.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_properties.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/settings/presentation/settings_components/settings_card.h"
#include "features/settings/presentation/settings_components/settings_divider.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "features/settings/presentation/settings_components/settings_section_header.h"
#include "features/settings/presentation/settings_components/settings_tile.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kProfileMaxWidth = 720;
constexpr int kProfileSectionGap = 24;
constexpr double kComingSoonTextSize = 11.5;

// A plain QCheckBox with a theme property that asks for the switch look, so the usual signals and
// checked state apply.
QCheckBox* profileSwitch(const QString& name, QWidget* parent) {
  auto* toggle = new QCheckBox(parent);
  toggle->setObjectName(name);
  toggle->setProperty(themeprop::kCheckStyle, themeprop::kSwitch);
  toggle->setCursor(Qt::PointingHandCursor);
  return toggle;
}

}  // namespace

ComingSoonBadge::ComingSoonBadge(const QString& label, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ComingSoonBadge"));
  // Clicks pass through the badge and its label to the row underneath, so tapping the badge opens
  // the row's page as well.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 4, 10, 4);
  label_ = new StyledText(label, themetext::font(&AppTextTheme::labelSmall, kComingSoonTextSize, QFont::Bold),
                          themetext::color(&AppColorScheme::primary), this);
  label_->setObjectName(QStringLiteral("ComingSoonLabel"));
  row->addWidget(label_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString ComingSoonBadge::label() const { return label_->text(); }

void ComingSoonBadge::setLabel(const QString& label) {
  label_->setText(label);
  // The size policy is fixed, so the layout has to be told that the preferred size changed, for
  // instance when the label switches language.
  updateGeometry();
}

void ComingSoonBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath pill;
  // Half the height makes the ends full semicircles: a badge 24 high gets a radius of 12.
  const qreal radius = height() / 2.0;
  pill.addRoundedRect(QRectF(rect()), radius, radius);
  p.fillPath(pill, AppColorScheme::withOpacity(AppTheme::current().scheme.primary, 0.10));
}

// The scheme matters only in system mode. System with a dark scheme gives true, while a stored
// light mode gives false even if the scheme in use is still dark.
bool ProfileScreen::countsAsDark(ThemeMode mode, bool schemeIsDark) {
  return mode == ThemeMode::dark || (mode == ThemeMode::system && schemeIsDark);
}

ProfileScreen::ProfileScreen(Dependencies deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("ProfileScreen"));
  setFocusPolicy(Qt::StrongFocus);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  setLayoutDirection(l10n.layoutDirection());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // Reads deps_, because the parameter was already moved into it; deps holds no usable callbacks
  // from here on.
  bar_ = new SettingsPageBar({}, deps_.onBack, this);
  bar_->addAction(new PageHelpButton(HelpTopic::settings));
  outer->addWidget(bar_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ProfileScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* page = new QWidget(scroll);
  auto* centring = new QHBoxLayout(page);
  centring->setContentsMargins(16, 8, 16, 32);
  auto* body = new QWidget(page);
  body->setMaximumWidth(kProfileMaxWidth);
  centring->addWidget(body);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The config keeps the address of the icon, not a copy, so callers must pass an icon that
  // outlives the row and never a temporary. The optional trailing widget is placed at the row's
  // end.
  const auto tile = [](const HugeIcon& icon, const QString& name, std::function<void()> onTap,
                           QWidget* trailing = nullptr) {
    SettingsTile::Config config;
    config.icon = &icon;
    config.onTap = std::move(onTap);
    config.trailing = trailing;
    auto* row = new SettingsTile(std::move(config));
    row->setObjectName(name);
    return row;
  };

  appHeader_ = new SettingsSectionHeader({}, body);
  column->addWidget(appHeader_);
  editProfile_ = tile(HugeIcons::userEdit01, QStringLiteral("ProfileEditTile"),
                      [this] { pushRoute(QStringLiteral("/edit-profile")); });
  darkSwitch_ = profileSwitch(QStringLiteral("ProfileDarkModeSwitch"), this);
  // clicked is emitted for the user's action but not for setChecked(), so refreshDarkMode() can
  // correct the switch without setting off another theme change.
  connect(darkSwitch_, &QCheckBox::clicked, this, [this](bool on) {
    if (deps_.updateTheme) deps_.updateTheme(on ? ThemeMode::dark : ThemeMode::light);
    // Qt has already flipped the switch at this point. Reading the state back undoes the flip when
    // no updateTheme is set or the theme did not change.
    refreshDarkMode();
  });
  // Tapping the row reverses what is shown, not what is stored: in system mode with a dark scheme
  // it counts as dark, so the tap stores light.
  darkMode_ = tile(HugeIcons::moon02, QStringLiteral("ProfileDarkModeTile"), [this] {
    // The row never goes back to following the system.
    if (deps_.updateTheme) deps_.updateTheme(showsDark() ? ThemeMode::light : ThemeMode::dark);
    refreshDarkMode();
  }, darkSwitch_);
  languageSwitch_ = profileSwitch(QStringLiteral("ProfileLanguageSwitch"), this);
  // The row names the other language and its switch is off: turning it on
  // switches to the language named, in Arabic and in English alike.
  connect(languageSwitch_, &QCheckBox::clicked, this, [this](bool on) {
    // The switch rests at off, so a click arrives with on set to true. From English it moves to
    // Arabic, and from any other language to English.
    if (on && deps_.updateLocale) deps_.updateLocale(QLocale(showsEnglish() ? QLocale::Arabic : QLocale::English));
    // Puts the switch back to off straight away, ready for the next change, whether or not the
    // language changed.
    refreshLanguage();
  });
  // Tapping anywhere on the row does the same as turning on its switch.
  language_ = tile(HugeIcons::translate, QStringLiteral("ProfileLanguageTile"), [this] {
    if (deps_.updateLocale) deps_.updateLocale(QLocale(showsEnglish() ? QLocale::Arabic : QLocale::English));
    refreshLanguage();
  }, languageSwitch_);
  notifications_ = tile(HugeIcons::notification01, QStringLiteral("ProfileNotificationsTile"),
                        [this] { pushRoute(QStringLiteral("/notification-settings")); });
  cardSettings_ = tile(HugeIcons::identityCard, QStringLiteral("ProfileCardSettingsTile"),
                       [this] { pushRoute(QStringLiteral("/card-settings")); });
  // The list order is the order on screen, with a divider between neighbouring rows; a new row
  // needs its own divider.
  column->addWidget(new SettingsCard({editProfile_, new SettingsDivider, darkMode_, new SettingsDivider, language_,
                                      new SettingsDivider, notifications_, new SettingsDivider, cardSettings_},
                                     body));
  column->addSpacing(kProfileSectionGap);

  // This section takes its own dependencies, and retranslate() below sets none of its texts.
  account_ = new AccountSettingsSection(deps_.account, body);
  column->addWidget(account_);
  column->addSpacing(kProfileSectionGap);

  teamHeader_ = new SettingsSectionHeader({}, body);
  column->addWidget(teamHeader_);
  comingSoon_ = new ComingSoonBadge({});
  {
    // Built by hand because the tile helper above has no parameter for a glyph.
    SettingsTile::Config config;
    config.icon = &HugeIcons::userGroup;
    config.glyph = QuorviGlyph::parents;
    config.trailing = comingSoon_;
    config.onTap = [this] { pushRoute(QStringLiteral("/workspace/coming-soon")); };
    team_ = new SettingsTile(std::move(config));
    team_->setObjectName(QStringLiteral("ProfileTeamTile"));
  }
  column->addWidget(new SettingsCard({team_}, body));
  column->addSpacing(kProfileSectionGap);

  dataHeader_ = new SettingsSectionHeader({}, body);
  column->addWidget(dataHeader_);
  backup_ = tile(HugeIcons::databaseSync, QStringLiteral("ProfileBackupTile"),
                 [this] { pushRoute(QStringLiteral("/data-backup")); });
  column->addWidget(new SettingsCard({backup_}, body));
  column->addStretch(1);

  scroll->setWidget(page);
  outer->addWidget(scroll, 1);

  // The theme and language can also change outside this page. With this as the context object, Qt
  // ends both connections when the page is destroyed.
  connect(&themeNotifier(), &ThemeNotifier::changed, this, [this] { refreshDarkMode(); });
  connect(&localeNotifier(), &LocaleNotifier::changed, this, [this] { refreshLanguage(); });
  // A new theme may change what the system mode shows.
  ThemeApplier::restyleOnApply(this, [this] { refreshDarkMode(); });
  // Comes last because it writes to all the headers and rows without null checks; it also gives
  // both switches their first correct state.
  retranslate();
}

// Wires the hub to the app. push opens pages on top of the hub, while go is handed on to the
// account section and is not used by the hub itself.
ProfileScreen::Dependencies ProfileScreen::Dependencies::defaults(std::function<void(const QString&)> push,
                                                                  std::function<void()> onBack,
                                                                  std::function<void(const QString&)> go) {
  Dependencies deps;
  deps.push = std::move(push);
  deps.onBack = std::move(onBack);
  // The quorvi:: prefix is needed: inside this struct the bare name would find the member
  // updateTheme instead of the free function. The same holds for updateLocale. Their results are
  // deliberately discarded.
  deps.updateTheme = [](ThemeMode mode) { (void)quorvi::updateTheme(mode); };
  deps.updateLocale = [](const QLocale& locale) { (void)quorvi::updateLocale(locale); };
  deps.account = AccountSettingsSection::Dependencies::defaults(std::move(go));
  return deps;
}

// Combines the stored mode with the scheme now in use, so the answer can change in system mode
// without a new stored value.
bool ProfileScreen::showsDark() const {
  return countsAsDark(themeNotifier().value(), AppTheme::current().isDark());
}

bool ProfileScreen::showsEnglish() const { return localeNotifier().value().language() == QLocale::English; }

// Safe to repeat: it derives the switch and the icon from showsDark() alone. The row is created
// with the moon icon, and this changes it to the sun when the page shows light.
void ProfileScreen::refreshDarkMode() {
  const bool dark = showsDark();
  darkSwitch_->setChecked(dark);
  darkMode_->setIcon(dark ? HugeIcons::moon02 : HugeIcons::sun03);
}

// The language the row names is never the one shown, so at rest its switch
// is off in both languages; "on" would say the named language is in use.
void ProfileScreen::refreshLanguage() { languageSwitch_->setChecked(false); }

// Runs at the end of construction and again on each language change. The layout direction is set
// anew as well, since Arabic runs right to left and English left to right.
void ProfileScreen::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  setLayoutDirection(l10n.layoutDirection());
  bar_->setTitle(l10n.pick(u"الإعدادات", u"Settings"));
  appHeader_->setTitle(l10n.pick(u"إعدادات التطبيق", u"App Settings"));
  editProfile_->setTitle(l10n.pick(u"تعديل الملف الشخصي", u"Edit Profile"));
  darkMode_->setTitle(l10n.pick(u"الوضع الليلي ", u"Dark Mode"));
  // The row names the language it switches to.
  language_->setTitle(l10n.pick(u"اللغة الإنجليزية", u"Arabic Language"));
  notifications_->setTitle(l10n.pick(u"إعدادات الإشعارات", u"Notification Settings"));
  cardSettings_->setTitle(l10n.pick(u"إعدادات بطاقة الطالب", u"Student Card Settings"));
  teamHeader_->setTitle(l10n.pick(u"فريق العمل", u"Work Team"));
  team_->setTitle(l10n.pick(u"السكرتارية وفريق العمل", u"Team & secretaries"));
  team_->setSubtitle(
      l10n.pick(u"أضف سكرتيرًا أو مساعدًا وحدد صلاحياته", u"Add a secretary or assistant and set what they can do"));
  comingSoon_->setLabel(l10n.pick(u"قريبًا", u"Coming soon"));
  dataHeader_->setTitle(l10n.pick(u"البيانات", u"Data"));
  backup_->setTitle(l10n.pick(u"النسخ الاحتياطي السحابي والمحلي", u"Cloud & Local Backup"));
  // Ends by reading the switches' state again, so the constructor needs no separate calls for
  // them.
  refreshDarkMode();
  refreshLanguage();
}

// The rows' common way out; without a push callback a tap does nothing.
void ProfileScreen::pushRoute(const QString& location) {
  if (deps_.push) deps_.push(location);
}

void ProfileScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void ProfileScreen::keyPressEvent(QKeyEvent* event) {
  // Without onBack there is nothing to close, so Escape goes to the base class, which leaves it
  // for the parent widget.
  if (event->key() == Qt::Key_Escape && deps_.onBack) {
    // Accepted before the callback, which may close the page; neither the event nor a member is
    // used after it.
    event->accept();
    deps_.onBack();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Paints the surface colour behind the column, as the scroll area's viewport is set not to fill
// its own background.
void ProfileScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

}  // namespace quorvi
