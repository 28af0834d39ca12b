// Renders every shared UI kit component in Arabic and English, light and
// dark, to PNG files in the screenshot folder, for people to look at.

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/button_shimmer_loader.h"
#include "core/widgets/buttons/output_action_button.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/quorvi_identity_header.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/cards/quorvi_page_hero.h"
#include "core/widgets/cards/quorvi_stat_tile.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/glassmorphism/glass_slidable_action.h"
#include "core/widgets/navigation/center_stat_tiles.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "core/widgets/navigation/status_avatar.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/widgets/rive/quorvi_rive_button.h"
#include "core/widgets/rive/quorvi_sync_loader.h"
#include "core/widgets/swipe/swipe_action_pane.h"

#include <QGridLayout>
#include <QLabel>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// One of the looks a page is drawn in. It picks the text for its language and names the file,
// while useTheme() has to be called with the same two flags for the theme to match.
struct Look {
  bool english;
  bool dark;
  [[nodiscard]] QString suffix() const {
    // arg() with two strings fills both places in one go, so {true, false} gives "en_light".
    return QStringLiteral("%1_%2").arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
  }
  [[nodiscard]] QString t(const QString& ar, const QString& en) const { return english ? en : ar; }
};

// Filled by position, language first: {false, true} is dark Arabic, saved as "ar_dark". Swapping
// the fields of Look would swap the meaning here without a compile error.
const Look kLooks[] = {{false, false}, {false, true}, {true, false}, {true, true}};

// A page with the theme's background.
QWidget* makePage(QSize size) {
  // Made without a parent, so the caller owns it; the tests put it in a unique_ptr at once, and
  // the widgets added to its layouts are deleted with it.
  auto* page = new QWidget();
  // Lets show() lay the page out and mark it visible without a window appearing on the screen.
  page->setAttribute(Qt::WA_DontShowOnScreen);
  page->setAutoFillBackground(true);
  page->resize(size);
  return page;
}

QLabel* caption(const QString& text) {
  auto* l = new QLabel(text);
  l->setProperty("textRole", "labelLarge");
  return l;
}

// Lays widgets side by side from the reading start. The layout makes them children of the returned
// widget, so they must not be owned elsewhere, and the returned widget itself has no parent until
// it is added to a page.
QWidget* row(std::initializer_list<QWidget*> widgets, int spacing = 12) {
  auto* w = new QWidget();
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(spacing);
  for (QWidget* x : widgets) h->addWidget(x);
  // Takes up the spare width, so the widgets stay at their preferred width instead of spreading
  // over the page.
  h->addStretch(1);
  return w;
}

AppButton* button(const QString& label, AppButtonVariant v, AppButtonSize s, bool enabled = true) {
  auto* b = new AppButton(label, v, s);
  // An AppButton without a callback is disabled, so leaving it out is what draws the disabled
  // look.
  if (enabled) b->setOnPressed([] {});
  return b;
}

void save(QWidget* page, const QString& name, const Look& look) {
  // For example, "states" in dark English gives uikit_states_en_dark.png. The page name has to be
  // unique among the tests, or a later picture replaces the earlier one.
  const QString path = testing::screenshotPath(QStringLiteral("uikit_%1_%2.png").arg(name, look.suffix()));
  // A failed write is reported with its path but does not stop the test, so the remaining looks
  // are still drawn.
  EXPECT_TRUE(testing::renderToPng(*page, path)) << path.toStdString();
}

// Each test builds its own pages instead of using a fixture window. Fonts are registered before
// any text is measured, and motion is reduced while pictures are taken, because panes and dialogs
// are rendered right after they are opened.
class UiKitGalleryTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
  }
  // Both settings outlast a test, so they are put back: motion on again, theme Arabic and light.
  void TearDown() override {
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
  }
};

// Fills one tall page per look from top to bottom. Labels and some colours are read while the
// widgets are built, so the theme is set first and the page is built anew for each look instead of
// being recoloured.
TEST_F(UiKitGalleryTest, ButtonsCardsAndPanels) {
  for (const Look& look : kLooks) {
    uikit::useTheme(look.english, look.dark);
    std::unique_ptr<QWidget> page(makePage({900, 1180}));
    auto* v = new QVBoxLayout(page.get());
    v->setContentsMargins(24, 24, 24, 24);
    v->setSpacing(14);
    v->addWidget(caption(u"AppButton"_s));
    for (AppButtonSize s : {AppButtonSize::sm, AppButtonSize::md, AppButtonSize::lg}) {
      auto* withIcon = button(look.t(u"إضافة طالب"_s, u"Add student"_s), AppButtonVariant::primary, s);
      withIcon->setButtonIcon(MaterialIcons::add);
      v->addWidget(row({withIcon, button(look.t(u"تعديل"_s, u"Edit"_s), AppButtonVariant::outlined, s),
                        button(look.t(u"تخطي"_s, u"Skip"_s), AppButtonVariant::text, s),
                        button(look.t(u"حذف"_s, u"Delete"_s), AppButtonVariant::danger, s)}));
    }
    auto* loading = button(look.t(u"جاري الحفظ"_s, u"Saving"_s), AppButtonVariant::primary, AppButtonSize::md);
    // The button has a callback as well, so it is drawn as loading and not as disabled for want of
    // one.
    loading->setLoading(true);
    auto* disabledOutlined = button(look.t(u"غير متاح"_s, u"Unavailable"_s), AppButtonVariant::outlined,
                                    AppButtonSize::md, false);
    auto* disabled = button(look.t(u"غير متاح"_s, u"Unavailable"_s), AppButtonVariant::primary, AppButtonSize::md, false);
    // Nothing clicks it here, so the action does not run; the default future only satisfies its
    // type.
    auto* output = new OutputActionButton(look.t(u"طباعة PDF"_s, u"Print PDF"_s), [] { return QFuture<void>(); });
    v->addWidget(row({loading, disabled, disabledOutlined, output}));
    auto* full = button(look.t(u"متابعة"_s, u"Continue"_s), AppButtonVariant::primary, AppButtonSize::lg);
    full->setFullWidth(true);
    v->addWidget(full);
    // The shimmer bar as a save bar shows it.
    auto* bar = new QWidget();
    bar->setFixedWidth(320);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    // Auto-fill paints a widget with its palette's Window colour, so changing that role puts the
    // primary colour behind the loader.
    pal.setColor(QPalette::Window, AppTheme::current().scheme.primary);
    bar->setPalette(pal);
    auto* barLayout = new QHBoxLayout(bar);
    // Side margins of 60 px leave 320 - 120 = 200 px for the loader.
    barLayout->setContentsMargins(60, 14, 60, 14);
    barLayout->addWidget(new ButtonShimmerLoader());
    v->addWidget(row({caption(u"ButtonShimmerLoader"_s), bar}));

    v->addWidget(caption(u"AppCard / QuorviAvatar / QuorviStatTile"_s));
    auto* cardContent = new QLabel(look.t(u"بطاقة قياسية بحدود وظل"_s, u"A standard card with border and shadow"_s));
    auto* card = new AppCard(cardContent, QMargins(16, 16, 16, 16), [] {});
    // The blank name draws the "?" fallback, and "abc" falls on colour pair 0 in both languages.
    v->addWidget(row({card,
                      new QuorviAvatar(look.t(u"منى"_s, u"Mona"_s), 44), new QuorviAvatar(u"abc"_s, 44),
                      new QuorviAvatar(look.t(u"يوسف"_s, u"Youssef"_s), 44), new QuorviAvatar(u"  "_s, 44),
                      new QuorviStatTile(look.t(u"الحضور"_s, u"Attendance"_s), look.t(u"٩٤٪"_s, u"94%"_s),
                                         QuorviGlyph::attendance)}, 16));
    v->addWidget(new QuorviIdentityHeader(new QuorviAvatar(look.t(u"سارة أحمد"_s, u"Sara Ahmed"_s), 56),
                                          look.t(u"سارة أحمد"_s, u"Sara Ahmed"_s),
                                          look.t(u"الصف الثالث الثانوي"_s, u"Grade 12"_s),
                                          {look.t(u"مجموعة السبت"_s, u"Saturday group"_s), u" "_s,
                                           look.t(u"منتظم"_s, u"Regular"_s)},
                                          AppTheme::current().scheme.primary));
    auto* panels = new QWidget();
    auto* ph = new QHBoxLayout(panels);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->setSpacing(16);
    // Equal stretch factors share the width: 900 less 48 px of page margins and 16 px between the
    // panels leaves 836, so 418 px each unless a panel's minimum is larger.
    ph->addWidget(new QuorviInkPanel(look.t(u"طلابك في مكان واحد"_s, u"All your students in one place"_s),
                                     look.t(u"الطلاب"_s, u"Students"_s), QuorviScene::students,
                                     {{look.t(u"١٢٤"_s, u"124"_s), look.t(u"طالب"_s, u"students"_s)},
                                      {look.t(u"٨"_s, u"8"_s), look.t(u"مجموعات"_s, u"groups"_s)},
                                      {look.t(u"٣"_s, u"3"_s), look.t(u"اليوم"_s, u"today"_s)}}),
                  1);
    ph->addWidget(new QuorviInkPanel(look.t(u"لا توجد حصص اليوم"_s, u"No lessons today"_s),
                                     look.t(u"الجدول"_s, u"Schedule"_s), QuorviScene::schedule, {}),
                  1);
    v->addWidget(panels);
    v->addWidget(new QuorviPageHero(QuorviScene::reports, look.t(u"التقارير"_s, u"Reports"_s),
                                    look.t(u"تابع أداء طلابك ومدفوعاتهم في تقارير واضحة."_s,
                                           u"Follow your students' progress and payments in clear reports."_s)));
    // Gathers the spare height at the bottom; otherwise the layout could spread it among the
    // components.
    v->addStretch(1);
    save(page.get(), u"buttons_cards"_s, look);
  }
}

// Draws the bars, loaders and swipe panes in each look. Here the page is shown while it is still
// being filled, because the last pane is opened through its own method before the picture is
// taken.
TEST_F(UiKitGalleryTest, NavigationLoadersAndSwipe) {
  for (const Look& look : kLooks) {
    uikit::useTheme(look.english, look.dark);
    std::unique_ptr<QWidget> page(makePage({900, 1080}));
    auto* v = new QVBoxLayout(page.get());
    v->setContentsMargins(24, 24, 24, 24);
    v->setSpacing(12);
    v->addWidget(caption(u"QuorviSegmentedTabBar"_s));
    auto* tabs = new QuorviSegmentedTabBar({look.t(u"اليوم"_s, u"Today"_s), look.t(u"الأسبوع"_s, u"Week"_s),
                                            look.t(u"الشهر"_s, u"Month"_s)});
    tabs->setCurrentIndex(1);
    v->addWidget(tabs);
    QuorviSegmentedTabBar::Options withIcons;
    withIcons.icons = {QuorviGlyph::students, QuorviGlyph::groups, QuorviGlyph::wallet};
    v->addWidget(new QuorviSegmentedTabBar({look.t(u"الطلاب"_s, u"Students"_s), look.t(u"المجموعات"_s, u"Groups"_s),
                                            look.t(u"المالية"_s, u"Finance"_s)},
                                           withIcons));
    QStringList many;
    // Both texts carry %1, so the number is filled in after the language is picked. Twelve tabs
    // sharing the 852 px between the margins would get 71 px each, too little for these labels, so
    // the picture shows how the bar copes with too many.
    for (int i = 1; i <= 12; ++i) many << look.t(u"تبويب طويل رقم %1"_s, u"A long tab number %1"_s).arg(i);
    v->addWidget(new QuorviSegmentedTabBar(many));

    v->addWidget(caption(u"CenterStatTiles / RangeNavigatorBar / StatusAvatar"_s));
    v->addWidget(new CenterStatTiles({{&HugeIcons::userGroup, look.t(u"١٢٤"_s, u"124"_s), look.t(u"طالب"_s, u"Students"_s), StatusTone::success},
                                      {&HugeIcons::calendar03, look.t(u"٦"_s, u"6"_s), look.t(u"حصص"_s, u"Lessons"_s), StatusTone::warning},
                                      {&HugeIcons::alert02, look.t(u"٢"_s, u"2"_s), look.t(u"متأخر"_s, u"Overdue"_s), StatusTone::error},
                                      {&HugeIcons::money03, look.t(u"٠"_s, u"0"_s), look.t(u"أخرى"_s, u"Other"_s), StatusTone::neutral}}));
    // The first callback is set and the second left empty, so the bar is drawn with just one of
    // the two.
    v->addWidget(new RangeNavigatorBar(look.t(u"١٢ – ١٨ مايو"_s, u"12 – 18 May"_s), [] {}, {},
                                       look.t(u"السابق"_s, u"Previous"_s), look.t(u"التالي"_s, u"Next"_s)));
    // The names cover three words in lower case, a single Arabic word, two words and none at all,
    // which has to work without a first letter.
    v->addWidget(row({new StatusAvatar(StatusTone::success, initialsFrom(u"ahmed ali hassan"_s)),
                      new StatusAvatar(StatusTone::warning, initialsFrom(u"منى"_s)),
                      new StatusAvatar(StatusTone::error, initialsFrom(u"Omar Nabil"_s)),
                      new StatusAvatar(StatusTone::neutral, initialsFrom(u""_s))}));

    v->addWidget(caption(u"QuorviRiveButton / QuorviSyncLoader / AppLoadingIndicator"_s));
    auto* label = new QLabel(look.t(u"المتابعة باستخدام Google"_s, u"Continue with Google"_s));
    QPalette white = label->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(white);
    auto* rive = new QuorviRiveButton([] {}, label);
    // The same kind of button with its last flag set, next to one that leaves it at the default.
    auto* busy = new QuorviRiveButton([] {}, new QLabel(u"x"_s), true);
    auto* indicator = new AppLoadingIndicator();
    indicator->setFixedSize(120, 120);
    v->addWidget(row({rive, busy, new QuorviSyncLoader(40), new QuorviSyncLoader(30), indicator}));

    v->addWidget(caption(u"SwipeActionPane / GlassSlidableAction"_s));
    // The closed pane comes first, so the page is shown once, in the second pass, when both panes
    // are in place.
    for (const bool open : {false, true}) {
      auto* itemContent = new AppCard(new QLabel(look.t(u"مجموعة السبت – الصف الثالث"_s, u"Saturday group – Grade 12"_s)));
      const AppColorScheme& s = AppTheme::current().scheme;
      auto* pane = new SwipeActionPane(
          itemContent, {new GlassSlidableAction(HugeIcons::noteEdit, look.t(u"تعديل"_s, u"Edit"_s), s.primary, [] {}),
                        new GlassSlidableAction(HugeIcons::userRemove01, look.t(u"حذف المجموعة نهائيًا"_s, u"Delete the group for good"_s), s.error, [] {})});
      pane->setFixedHeight(90);
      v->addWidget(pane);
      if (open) {
        // Layout and events come before open(), so the pane has its real width when its actions
        // are uncovered.
        page->show();
        testing::processEvents();
        pane->open();
      }
    }
    v->addStretch(1);
    save(page.get(), u"navigation_loaders"_s, look);
  }
}

TEST_F(UiKitGalleryTest, EmptyAndErrorStates) {
  for (const Look& look : kLooks) {
    uikit::useTheme(look.english, look.dark);
    std::unique_ptr<QWidget> page(makePage({1200, 1100}));
    auto* grid = new QGridLayout(page.get());
    AppEmptyState::Options withAction;
    withAction.message = look.t(u"أضف أول طالب لتبدأ متابعة الحضور والمدفوعات."_s,
                                u"Add your first student to start following attendance and payments."_s);
    withAction.actionLabel = look.t(u"إضافة طالب"_s, u"Add student"_s);
    withAction.onAction = [] {};
    grid->addWidget(new AppEmptyState(EmptyIllustrationType::students, look.t(u"لا يوجد طلاب بعد"_s, u"No students yet"_s),
                                      withAction),
                    0, 0);
    AppEmptyState::Options compact;
    compact.compact = true;
    compact.message = look.t(u"جرّب كلمة أخرى."_s, u"Try another word."_s);
    grid->addWidget(new AppEmptyState(EmptyIllustrationType::search, look.t(u"لا نتائج"_s, u"No results"_s), compact), 1, 0);

    AppErrorState::Options retry;
    retry.onRetry = [] {};
    retry.kind = AppErrorKind::databaseBusy;
    retry.eyebrow = look.t(u"تعذر التحميل"_s, u"Could not load"_s);
    auto* busy = new AppErrorState(u"SqliteException(5): database is locked"_s, retry);
    // Row 0, column 1, two rows high, so the expanded details get the height of both rows beside
    // them.
    grid->addWidget(busy, 0, 1, 2, 1);
    busy->detailsSection()->setExpanded(true);
    AppErrorState::Options plainRetry;
    plainRetry.onRetry = [] {};
    plainRetry.compact = true;
    grid->addWidget(new AppErrorState(u"SocketException: Failed host lookup"_s, plainRetry), 0, 2);
    AppErrorState::Options none;
    none.onRetry = [] {};
    // A callback is set along with the flag, so this is a retry under way and not an error that
    // cannot be retried.
    none.isRetrying = true;
    none.compact = true;
    grid->addWidget(new AppErrorState(look.t(u"المبلغ يجب أن يكون موجبًا."_s, u"Amount must be positive."_s), none), 1, 2);
    save(page.get(), u"states"_s, look);
  }
}

// Opens each kind of dialog over a page of its own. The braces end a page's life before the next
// is made, so no dialog is left over in a later picture.
TEST_F(UiKitGalleryTest, DialogsAndSheets) {
  for (const Look& look : kLooks) {
    uikit::useTheme(look.english, look.dark);
    {
      std::unique_ptr<QWidget> page(makePage({900, 640}));
      auto* v = new QVBoxLayout(page.get());
      v->addWidget(new QuorviPageHero(QuorviScene::payments, look.t(u"المدفوعات"_s, u"Payments"_s),
                                      look.t(u"صفحة تحت الحوار"_s, u"A page under the dialog"_s)));
      v->addStretch(1);
      // The page is shown before the dialog is opened over it, so it has its size by then.
      page->show();
      ConfirmationDialog::show(page.get(), look.t(u"حذف الدفعة؟"_s, u"Delete the payment?"_s),
                               look.t(u"سيتم حذف الدفعة نهائيًا ولا يمكن التراجع عن ذلك."_s,
                                      u"The payment will be deleted for good. This cannot be undone."_s),
                               {}, look.t(u"حذف"_s, u"Delete"_s), true);
      save(page.get(), u"confirmation_destructive"_s, look);
    }
    {
      std::unique_ptr<QWidget> page(makePage({900, 700}));
      page->show();
      ConfirmationDialog::show(page.get(), look.t(u"تجديد الدورة؟"_s, u"Renew the cycle?"_s),
                               look.t(u"ستبدأ دورة جديدة من اليوم."_s, u"A new cycle starts today."_s));
      save(page.get(), u"confirmation_plain"_s, look);
    }
    {
      std::unique_ptr<QWidget> page(makePage({900, 720}));
      page->show();
      QList<QWidget*> actions{button(look.t(u"لا، شكرًا"_s, u"No, thanks"_s), AppButtonVariant::text, AppButtonSize::md),
                              button(look.t(u"لاحقًا"_s, u"Later"_s), AppButtonVariant::outlined, AppButtonSize::md),
                              button(look.t(u"قيّم الآن"_s, u"Rate now"_s), AppButtonVariant::primary, AppButtonSize::md)};
      auto* content = new QLabel(look.t(u"رأيك يساعدنا نطوّر التطبيق."_s, u"Your opinion helps us improve the app."_s));
      AppDialog::show(page.get(), new AppDialog(MaterialIcon{0xe838, MaterialIconStyle::rounded}, QColor(0xF2A900),
                                                look.t(u"عاجبك Quorvi؟"_s, u"Enjoying Quorvi?"_s), content, actions));
      save(page.get(), u"dialog_three_actions"_s, look);
    }
    {
      std::unique_ptr<QWidget> page(makePage({900, 640}));
      page->show();
      auto* content = new QWidget();
      auto* cv = new QVBoxLayout(content);
      cv->setContentsMargins(24, 8, 24, 16);
      cv->addWidget(caption(look.t(u"ورقة سفلية"_s, u"A bottom sheet"_s)));
      cv->addWidget(new QLabel(look.t(u"محتوى يملأ عرض الورقة حتى ٦٤٠ بكسل."_s, u"Content up to 640 px wide."_s)));
      auto* ok = button(look.t(u"متابعة"_s, u"Continue"_s), AppButtonVariant::primary, AppButtonSize::md);
      // The button fills what the margins leave: 640 - 48 = 592 px when the sheet is at its full
      // width.
      ok->setFullWidth(true);
      cv->addWidget(ok);
      // The page is 900 px wide, so the 640 px limit takes effect and the page shows beside the
      // sheet. The named options must keep the order in which they are declared.
      AppBottomSheet::show(page.get(), content, {.showDragHandle = true, .maxWidth = 640});
      save(page.get(), u"bottom_sheet"_s, look);
    }
  }
}

}  // namespace
}  // namespace quorvi
