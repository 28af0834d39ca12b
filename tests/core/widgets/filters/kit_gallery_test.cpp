// Renders the filter, form, help, time-slot and print-recipient components in
// Arabic and English, light and dark, to PNG files for a person to look at.

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/forms/form_section_header.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"
#include "l10n/app_localizations.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Picks the text for the language in force at the moment of the call, so it must run after SetUp
// has applied the variant. The result is a plain string that does not follow a later switch.
QString t(QStringView ar, QStringView en) { return AppLocalizations::current().pick(ar, en); }

struct Variant {
  bool english;
  bool dark;
  // Gives "ar_light" for {false, false} and "en_dark" for {true, true}. It ends the picture names
  // and also the test names, where GoogleTest accepts only letters, digits and underscores.
  [[nodiscard]] QString suffix() const {
    return QStringLiteral("%1_%2").arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
  }
};

// Each TEST_P runs once per variant: SetUp prepares the window and theme, the body fills the
// layout, and a picture is written at the end. A test fails when its picture cannot be written,
// not when it looks wrong.
class KitGalleryTest : public uikit::UiKitTest, public ::testing::WithParamInterface<Variant> {
protected:
  // The base SetUp comes first because the window and layout used below belong to the base
  // fixture. The theme is set here, before a test body creates widgets, so that t() already picks
  // the right language.
  void SetUp() override {
    UiKitTest::SetUp();
    // This setting is static and outlives a test, so it is set each time and does not depend on
    // what ran before.
    TimeSlotPicker::setUse24HourFormat(false);
    uikit::useTheme(GetParam().english, GetParam().dark);
    window->setAutoFillBackground(true);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
  }
  // Sizes the window, lets it settle and draws it to a file such as kit_filters_ar_light.png. A
  // failed ASSERT_TRUE leaves only this helper and not the calling test, so callers keep it as
  // their last step.
  void shoot(const QString& name, QSize size) {
    window->resize(size);
    settle();
    testing::processEvents(5);
    const QString path = testing::screenshotPath(QStringLiteral("kit_%1_%2.png").arg(name, GetParam().suffix()));
    ASSERT_TRUE(testing::renderToPng(*window, path));
    EXPECT_TRUE(QFileInfo::exists(path));
  }
  // Puts widgets side by side in a holder without margins, so its edges line up with what is added
  // directly to the page. Adding a widget makes it a child of the holder, which then owns it. In a
  // right-to-left layout the first widget stands at the right.
  QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget;
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(10);
    for (QWidget* x : widgets) r->addWidget(x);
    return w;
  }
  // Shows chips with a count, with an icon and bare in one row. The selection is given twice:
  // .selected marks the chip itself, and the final 1 tells the row which chip to bring into view.
  // The two have to agree; index 0 is "All", so 1 is Grade 1.
  FilterChipRow* gradeChips() {
    return new FilterChipRow(
        {new FilterChoiceChip({.label = t(u"الكل", u"All"), .onTap = [] {}, .count = 42}),
         new FilterChoiceChip({.label = t(u"الصف الأول", u"Grade 1"), .selected = true, .onTap = [] {}, .count = 12}),
         new FilterChoiceChip({.label = t(u"الصف الثاني", u"Grade 2"), .onTap = [] {}, .count = 9}),
         new FilterChoiceChip({.label = t(u"برايفت", u"Private"), .onTap = [] {}, .icon = HugeIcons::user}),
         new FilterChoiceChip({.label = t(u"الصف الثالث", u"Grade 3"), .onTap = [] {}})},
        1);
  }
};

TEST_P(KitGalleryTest, Filters) {
  auto* search = new AppSearchField(t(u"ابحث عن مجموعة...", u"Search for a group..."), [](const QString&) {});
  auto* filled = new AppSearchField(t(u"ابحث عن طالب...", u"Search for a student..."), [](const QString&) {});
  // Text set through the inner line edit gives a filled field to compare with the empty one in the
  // row above.
  filled->lineEdit()->setText(t(u"أحمد", u"Ahmed"));
  auto* idle = new FilterTriggerButton({.icon = HugeIcons::filterHorizontal, .label = t(u"الفلاتر", u"Filters"),
                                        .onTap = [] {}});
  auto* active = new FilterTriggerButton({.icon = HugeIcons::filterHorizontal, .label = t(u"الفلاتر", u"Filters"),
                                          .activeCount = 3, .onTap = [] {}});
  layout->addWidget(row({search, idle}));
  layout->addWidget(row({filled, active}));
  layout->addWidget(new ActiveFiltersBar({.filters = {{t(u"الصف الأول", u"Grade 1"), [] {}},
                                                      {t(u"عليهم فلوس", u"Owes money"), [] {}},
                                                      {t(u"مجموعة السبت", u"Saturday group"), [] {}}},
                                          .clearAllLabel = t(u"مسح الكل", u"Clear all"),
                                          .onClearAll = [] {},
                                          .removeTooltip = t(u"إزالة الفلتر", u"Remove filter")}));
  const QList<GroupFilterOption> groups = {{u"g1"_s, t(u"مجموعة السبت ٤ م", u"Saturday 4 PM")},
                                           {u"g2"_s, t(u"مجموعة الأحد", u"Sunday group")}};
  // The first dropdown has no selected id and so shows "all"; the second shows g1 and is
  // highlighted, because a selection narrows the list.
  layout->addWidget(row({new GroupFilterDropdown({.groups = groups, .onChanged = [](auto) {},
                                                  .allLabel = t(u"كل المجموعات", u"All Groups")}),
                         new GroupFilterDropdown({.groups = groups, .selectedGroupId = u"g1"_s,
                                                  .onChanged = [](auto) {},
                                                  .allLabel = t(u"كل المجموعات", u"All Groups")})}));
  layout->addWidget(new FilterSection(t(u"الصف الدراسي", u"Grade"), QuorviGlyph::grade, gradeChips(),
                                      t(u"عدد الطلاب في كل صف", u"Students in each grade")));
  layout->addWidget(new FilterSectionGap);
  auto* months = new QWidget;
  auto* monthsColumn = new QVBoxLayout(months);
  monthsColumn->setContentsMargins(0, 0, 0, 0);
  monthsColumn->setSpacing(2);
  monthsColumn->addWidget(new FilterOptionTile({.label = t(u"يناير ٢٠٢٥", u"January 2025"), .onTap = [] {}}));
  monthsColumn->addWidget(new FilterOptionTile({.label = t(u"فبراير ٢٠٢٥", u"February 2025"), .selected = true,
                                                .onTap = [] {}, .icon = HugeIcons::calendar03}));
  layout->addWidget(new FilterSection(t(u"الشهر", u"Month"), QuorviGlyph::schedule, months));
  // Takes up the spare height, so the components keep their natural size at the top and are not
  // spread over the window.
  layout->addStretch(1);
  shoot(u"filters"_s, QSize(720, 640));
}

TEST_P(KitGalleryTest, FilterSheet) {
  layout->addWidget(new QWidget);
  // Builds a complete sheet on demand and returns it for the overlay to show. It captures only the
  // fixture, so it does not depend on local variables of the test.
  auto build = [this] {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new FilterSection(t(u"الصف الدراسي", u"Grade"), QuorviGlyph::grade, gradeChips()));
    column->addWidget(new FilterSectionGap);
    // This row gets no selected index and therefore does not scroll; Overdue is marked by its chip
    // alone.
    column->addWidget(new FilterSection(
        t(u"حالة الدفع", u"Payment status"), QuorviGlyph::wallet,
        new FilterChipRow({new FilterChoiceChip({.label = t(u"الكل", u"All"), .onTap = [] {}}),
                           new FilterChoiceChip({.label = t(u"متأخر", u"Overdue"), .selected = true, .onTap = [] {}}),
                           new FilterChoiceChip({.label = t(u"مدفوع", u"Paid"), .onTap = [] {}})}),
        t(u"المتأخر: عليه فلوس فات ميعادها", u"Overdue: dues past their date")));
    return new FilterSheetScaffold({.title = t(u"فلترة الطلاب", u"Filter students"),
                                    .subtitle = t(u"٢ فلتر نشط", u"2 active filters"),
                                    .child = content,
                                    .resetLabel = t(u"إعادة تعيين", u"Reset"),
                                    .onReset = [] {},
                                    .applyLabel = t(u"عرض النتائج", u"Show results"),
                                    .onApply = [] {}});
  };
  // The window has its picture size before the sheet opens, so the sheet is laid out for it from
  // the start and the resize in shoot changes nothing.
  window->resize(900, 760);
  // No close callback is needed, since nothing closes the sheet before the picture is taken.
  showAppFilterSheet(window, build);
  shoot(u"filter_sheet"_s, QSize(900, 760));
}

TEST_P(KitGalleryTest, Forms) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* code = new FormHeroPill(u"S-0042"_s, [] {}, MaterialIcons::add);
  // The pill texts include a lone space between two real ones, so the picture also covers what the
  // card makes of a blank entry.
  column->addWidget(new FormHeroCard({.glyph = QuorviGlyph::addStudent,
                                      .title = t(u"طالب جديد", u"New student"),
                                      .subtitle = t(u"املأ البيانات الأساسية وبعدين اختار المجموعة",
                                                    u"Fill in the basics, then pick a group"),
                                      .pills = {t(u"الصف الثالث", u"Grade 3"), u" "_s, t(u"مجموعة السبت", u"Saturday group")},
                                      .extraPills = {code}}));
  auto* fields = new QWidget;
  auto* fieldsColumn = new QVBoxLayout(fields);
  fieldsColumn->setContentsMargins(0, 0, 0, 0);
  fieldsColumn->setSpacing(0);
  fieldsColumn->addWidget(new FormFieldLabel(t(u"اسم الطالب", u"Student name")));
  fieldsColumn->addWidget(new QLineEdit(t(u"عمر خالد", u"Omar Khaled")));
  column->addWidget(new FormStepCard({.step = 1, .glyph = QuorviGlyph::student, .title = t(u"البيانات الأساسية", u"Basics"),
                                      .subtitle = t(u"الاسم والصف", u"Name and grade"), .done = true, .child = fields}));
  auto* fee = new QWidget;
  auto* feeColumn = new QVBoxLayout(fee);
  feeColumn->setContentsMargins(0, 0, 0, 0);
  feeColumn->setSpacing(10);
  feeColumn->addWidget(new FormSectionHeader(t(u"طريقة احتساب الرسوم", u"Fee calculation method"), QuorviGlyph::receipt));
  // The first two tiles are single choice and the last two multiple choice, each pair with one
  // selected and one unselected tile.
  feeColumn->addWidget(new FormChoiceGrid(
      {new FormChoiceTile({.glyph = QuorviGlyph::schedule, .title = t(u"شهري", u"Monthly"),
                           .subtitle = t(u"مبلغ ثابت كل شهر", u"A fixed amount each month"), .selected = true, .onTap = [] {}}),
       new FormChoiceTile({.glyph = QuorviGlyph::coins, .title = t(u"بالحصة", u"Per session"),
                           .subtitle = t(u"كل حصة حضرها بتتحسب", u"Each attended session is billed"), .onTap = [] {}}),
       new FormChoiceTile({.glyph = QuorviGlyph::checklist, .title = t(u"حضور", u"Attendance"), .selected = true,
                           .multiSelect = true, .onTap = [] {}}),
       new FormChoiceTile({.glyph = QuorviGlyph::exams, .title = t(u"امتحانات ودرجات الشهر كله", u"Exams and the month's marks"),
                           .multiSelect = true, .onTap = [] {}})},
      2, 200));
  column->addWidget(new FormStepCard({.step = 2, .glyph = QuorviGlyph::wallet, .title = t(u"الحساب", u"Billing"),
                                      .subtitle = t(u"إزاي بتتحسب الفلوس", u"How the money is counted"),
                                      .tag = t(u"اختياري", u"Optional"), .child = fee}));
  column->addStretch(1);
  auto* scroll = new QScrollArea;
  // Makes the page follow the width of the scroll area and not its own size hint, so the cards
  // fill the window.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  // The stretch of 1 gives the form all the height the save bar leaves, so the bar stays at the
  // foot however long the form grows.
  layout->addWidget(scroll, 1);
  // Drops the bottom margin set in SetUp, so the save bar reaches the window's lower edge.
  layout->setContentsMargins(20, 20, 20, 0);
  auto* save = new QPushButton(t(u"حفظ الطالب", u"Save student"));
  save->setDefault(true);
  layout->addWidget(new FormSaveBar(save, t(u"٣ من ٤ خطوات مكتملة", u"3 of 4 steps complete")));
  shoot(u"forms"_s, QSize(640, 960));
}

TEST_P(KitGalleryTest, TimeSlotPicker) {
  layout->addWidget(new TimeSlotPicker({.busyRanges = {{540, 600}, {1020, 1110}},
                                        .durationMinutes = 60,
                                        .selectedTime = QTime(10, 0),
                                        .onSelected = [](QTime) {}}));
  layout->addSpacing(20);
  // A second picker without busy ranges or a chosen time, with an extreme length: 901 minutes is
  // 15 hours and 1 minute.
  layout->addWidget(new TimeSlotPicker({.durationMinutes = 901, .onSelected = [](QTime) {}}));
  layout->addStretch(1);
  shoot(u"time_slots"_s, QSize(720, 420));
}

TEST_P(KitGalleryTest, TimePickerDialog) {
  auto* picker = new TimeSlotPicker({.durationMinutes = 90, .selectedTime = QTime(7, 15), .onSelected = [](QTime) {}});
  layout->addWidget(picker);
  layout->addStretch(1);
  // Lets the picker take its place before its dialog opens; shoot settles the window again for the
  // dialog.
  settle();
  picker->enterTimeManually();
  shoot(u"time_picker_dialog"_s, QSize(720, 460));
}

TEST_P(KitGalleryTest, PageHelp) {
  auto* header = new QWidget;
  auto* headerRow = new QHBoxLayout(header);
  headerRow->addStretch(1);
  headerRow->addWidget(new PageHelpButton(HelpTopic::home));
  layout->addWidget(header);
  layout->addStretch(1);
  window->resize(900, 800);
  settle();
  // Help is opened by a direct call with the button's own topic, so this picture does not test a
  // click on the button.
  showPageHelp(window, HelpTopic::home);
  shoot(u"page_help"_s, QSize(900, 800));
}

TEST_P(KitGalleryTest, PrintRecipients) {
  layout->addStretch(1);
  window->resize(720, 640);
  settle();
  const QList<QString> names = {t(u"أحمد محمود", u"Ahmed Mahmoud"), t(u"منى سعيد", u"Mona Saeed"),
                                t(u"يوسف علي", u"Youssef Ali"), t(u"سارة حسن", u"Sara Hassan")};
  // The items are the names themselves, so the label function returns its argument unchanged. The
  // result callback is empty because the sheet is not confirmed here.
  selectPrintRecipients<QString>(window, names, [](const QString& n) { return n; }, [](auto) {});
  settle();
  // The sheet is found through the window's children once it has opened. The assertion ends the
  // test before a null pointer would be used below.
  auto* sheet = window->findChild<PrintRecipientSelectionSheet*>();
  ASSERT_NE(sheet, nullptr);
  // Changes one row before the picture is taken; four names were passed in, so index 1 exists.
  sheet->rows()[1]->click();
  shoot(u"print_recipients"_s, QSize(720, 640));
}

TEST_P(KitGalleryTest, GroupMenu) {
  auto* dropdown = new GroupFilterDropdown({.groups = {{u"g1"_s, t(u"مجموعة السبت ٤ م", u"Saturday 4 PM")},
                                                       {u"g2"_s, t(u"مجموعة الأحد", u"Sunday group")},
                                                       {u"g3"_s, t(u"برايفت", u"Private lessons")}},
                                            .selectedGroupId = u"g2"_s,
                                            .onChanged = [](auto) {},
                                            .allLabel = t(u"كل المجموعات", u"All Groups")});
  layout->addWidget(dropdown);
  layout->addStretch(1);
  window->resize(420, 320);
  settle();
  dropdown->showPopup();
  testing::processEvents(5);
  // The open list lives in a popup window of its own, which a picture of the test window would not
  // contain, so that popup is grabbed instead of calling shoot.
  QWidget* popup = dropdown->view()->window();
  const QString path = testing::screenshotPath(QStringLiteral("kit_group_menu_%1.png").arg(GetParam().suffix()));
  ASSERT_TRUE(popup->grab().save(path, "PNG"));
  // Closes the popup so that it does not stay open into the next test.
  dropdown->hidePopup();
}

// Covers both languages in light and then in dark. The generator names the tests by suffix, as in
// Variants/KitGalleryTest.Filters/ar_light; the names must be unique, and they are because no two
// variants share both flags.
INSTANTIATE_TEST_SUITE_P(Variants, KitGalleryTest,
                         ::testing::Values(Variant{false, false}, Variant{true, false}, Variant{false, true},
                                           Variant{true, true}),
                         [](const ::testing::TestParamInfo<Variant>& info) { return info.param.suffix().toStdString(); });

}  // namespace
}  // namespace quorvi
