/*
 * Tests the wizard's building blocks one at a time, without the wizard or a database, then renders
 * them together as two sample pages. The unit cases set language and theme before building a
 * block, place it through the shared fixture, and read its state through its accessors. The
 * rendering case fills a small page frame with header, cards and footer, in both languages and
 * both themes, and measures each page at a fixed width so that the picture holds its full height.
 * The pickers work on lists owned by the test, to which they are given pointers.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/avatar_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/count_badge.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/review_row.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/section_card.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/subject_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_header.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_presets.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/icons/huge_icon.h"
#include "l10n/app_localizations.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "wizard_blocks_test_support.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace quorvi::wizard_blocks {
namespace {

using namespace Qt::StringLiterals;

// Adds nothing to the shared fixture; it gives this block's tests a suite name of their own, as
// the similar classes below do.
class CountBadgeTest : public uikit::UiKitTest {};

TEST_F(CountBadgeTest, ShowsNothingAtZeroAndTheCountOtherwise) {
  struct Case {
    bool english;
    int count;
    QString text;
  };
  for (const Case& c : {Case{false, 0, {}}, Case{true, 0, {}}, Case{false, 2, u"مختار 2"_s},
                        Case{true, 2, u"2 selected"_s}}) {
    SCOPED_TRACE(c.text.toStdString());
    // Set before the badge is built, so that its text is made in the case's language.
    uikit::useTheme(c.english, false);
    auto* badge = place(new CountBadge(c.count));
    EXPECT_EQ(badge->text(), c.text);
    // At zero the badge must be hidden, not just empty, so that it takes no visible place beside a
    // title.
    EXPECT_EQ(badge->isVisible(), c.count != 0);
    delete badge;
  }
}

class ReviewRowTest : public uikit::UiKitTest {};

TEST_F(ReviewRowTest, ShowsPillsTheTextOrNotSet) {
  uikit::useTheme(true, false);
  using S = ReviewRow::Shows;
  struct Case {
    const char* name;
    // A row gets either one text or a list. Left out and present but empty are different inputs,
    // yet both must end as "Not set".
    std::optional<QString> value;
    std::optional<QStringList> values;
    S shows;
    QStringList shown;
  };
  const Case cases[] = {
      {"a list", {}, QStringList{u"Math"_s, u"الفيزياء"_s}, S::pills, {u"Math"_s, u"الفيزياء"_s}},
      {"an empty list", {}, QStringList{}, S::notSet, {u"Not set"_s}},
      {"no value", {}, {}, S::notSet, {u"Not set"_s}},
      {"an empty text", u""_s, {}, S::notSet, {u"Not set"_s}},
      {"a text", u"01000000000"_s, {}, S::text, {u"01000000000"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so every case counts its own click from zero.
    int edits = 0;
    auto* row = place(new ReviewRow({u"Phone number"_s, c.value, c.values, [&edits] { ++edits; }, false}));
    EXPECT_EQ(row->shows(), c.shows);
    EXPECT_EQ(row->shownValues(), c.shown);
    EXPECT_EQ(row->editButton()->label(), u"Edit"_s);
    row->editButton()->click();
    EXPECT_EQ(edits, 1);
    delete row;
  }
}

class AvatarPickerTest : public uikit::UiKitTest {};

TEST_F(AvatarPickerTest, ShowsThePhotoOnlyWhileItsFileIsThere) {
  testing::TempDir dir;
  const QString photo = dir.filePath(u"teacher_1.png"_s);
  // Wider than high, so the picker also gets a picture that is not square.
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(photo));

  int taps = 0;
  auto* avatar = place(new AvatarPicker(photo, u"Choose a profile photo"_s, [&taps] { ++taps; }));
  EXPECT_TRUE(avatar->showsPhoto());
  EXPECT_EQ(avatar->accessibleName(), u"Choose a profile photo"_s);
  avatar->click();
  EXPECT_EQ(taps, 1);

  ASSERT_TRUE(QFile::remove(photo));
  // The path is the same as before and only the file has gone, so setPath() has to look at the
  // disk again and not stop at an unchanged path.
  avatar->setPath(photo);
  EXPECT_FALSE(avatar->showsPhoto());
  avatar->setPath(std::nullopt);
  EXPECT_FALSE(avatar->showsPhoto());
  // Only the circle takes taps, not the corners of its square.
  EXPECT_FALSE(avatar->hitButton(QPoint(2, 2)));
  // The centre is inside at any diameter. The point (2, 2) lies (r - 2) × 1.41 from the centre,
  // which is more than r once the radius passes about 7, so it falls outside the circle.
  EXPECT_TRUE(avatar->hitButton(QPoint(AvatarPicker::kDiameter / 2, AvatarPicker::kDiameter / 2)));
}

class SectionCardTest : public uikit::UiKitTest {};

TEST_F(SectionCardTest, HoldsItsTitleOptionalSubtitleTrailingAndContent) {
  // Trailing and content widgets are made without a parent; the card adopts them, as the parent
  // check below shows for the content.
  auto* trailing = new CountBadge(2);
  auto* content = new QWidget();
  auto* card = place(new SectionCard({KitLine::check, u"Subjects you teach"_s, u"Pick one or more."_s, trailing, content}));
  EXPECT_EQ(card->title(), u"Subjects you teach"_s);
  ASSERT_NE(card->subtitleLabel(), nullptr);
  EXPECT_EQ(card->trailing(), trailing);
  EXPECT_EQ(card->content(), content);
  EXPECT_EQ(content->parentWidget(), card);
  // The content must fill the card apart from the padding on its two sides, with one pixel allowed
  // for rounding.
  EXPECT_GE(content->width(), card->width() - 2 * SectionCard::kPadding - 1);

  // The smallest card: parts left out must give null accessors, not empty widgets that would still
  // take up room in the layout.
  auto* bare = place(new SectionCard({KitLine::check, u"More details"_s, {}, nullptr, nullptr}));
  EXPECT_EQ(bare->subtitleLabel(), nullptr);
  EXPECT_EQ(bare->trailing(), nullptr);
}

// ---------------------------------------------------------------------------
// Screenshots of every block

QString wizardBlocksShot(const QString& what, bool english, bool dark) {
  return testing::screenshotPath(u"wizard_blocks_%1_%2_%3.png"_s.arg(what, english ? u"en"_s : u"ar"_s,
                                                                     dark ? u"dark"_s : u"light"_s));
}

// Built anew for each page, because the labels follow the language that is current at the time.
QList<StepInfo> renderSteps(const AppLocalizations& l10n) {
  return {{l10n.pick(u"البيانات الشخصية", u"Personal info"), HugeIcons::userEdit01},
          {l10n.pick(u"التخصص والمراحل", u"Subjects & stages"), MaterialIcon{0xeaf0, MaterialIconStyle::rounded}},
          {l10n.pick(u"العمل والتأكيد", u"Work & review"), MaterialIcon{0xe8f9, MaterialIconStyle::rounded}}};
}

/// A page as the wizard lays it out: header, a column of blocks, footer.
struct RenderPage {
  // Held by value: when the frame goes out of scope, the page deletes every widget added to it.
  QWidget page;
  // The column that callers add their cards to, between header and footer.
  QVBoxLayout* body = nullptr;

  // Takes over header and footer, which become children of the page through its layout. The
  // palette is read from the current theme here, so useTheme() must come before.
  RenderPage(WizardHeader* header, WizardFooter* footer) {
    // Lets show() run the layout and polish the widgets without a window appearing on the desktop.
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, AppTheme::current().scheme.surface);
    page.setPalette(palette);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    auto* inner = new QWidget(&page);
    body = new QVBoxLayout(inner);
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(14);
    // The stretch gives all spare height to the middle, so header and footer keep their own
    // heights.
    column->addWidget(inner, 1);
    column->addWidget(footer);
  }
};

TEST_F(SectionCardTest, RendersTheWizardBlocksInBothLanguagesAndThemes) {
  testing::TempDir dir;
  const QString photo = dir.filePath(u"teacher_2.png"_s);
  {
    // Draws a simple head and shoulders, so the round crop of the avatar can be judged by eye.
    QImage image(160, 160, QImage::Format_RGB32);
    image.fill(QColor(0x4a7bd0));
    QPainter p(&image);
    p.setBrush(QColor(0xf2c38b));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(50, 30, 60, 60));
    p.drawEllipse(QRect(25, 100, 110, 110));
    // Painting has to end before the image is saved.
    p.end();
    ASSERT_TRUE(image.save(photo));
  }
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (english ? "en" : "ar") << (dark ? " dark" : " light"));
      uikit::useTheme(english, dark);
      const AppLocalizations& l10n = AppLocalizations::current();

      // Step 2 of 3: the pickers in their cards, a typed subject.
      QStringList subjects{u"Math"_s, u"Robotics"_s, u"العلوم"_s};
      QStringList stages{u"المرحلة الثانوية"_s, u"Summer camp"_s};
      {
        RenderPage shot(
            new WizardHeader({l10n.pick(u"إعداد ملفك الشخصي", u"Set up your profile"),
                              l10n.pick(u"الخطوة 2 من 3", u"Step 2 of 3"), renderSteps(l10n), 1, 1, [](int) {},
                              [] {}}),
            new WizardFooter({false, false, false, {}, [] {}, [] {}}));
        auto* picker = new SubjectPicker(&subjects, false, [] {});
        shot.body->addWidget(new SectionCard({KitLine::check, l10n.pick(u"المواد اللي بتدرّسها", u"Subjects you teach"),
                                              l10n.pick(u"اختار مادة أو أكتر، وهتظهر في التقارير وكارنيهات الطلاب.",
                                                        u"Pick one or more. They appear on reports and student ID cards."),
                                              new CountBadge(int(subjects.size())), picker}));
        shot.body->addWidget(new SectionCard({kGenericStageIcon, l10n.pick(u"المراحل الدراسية", u"Education stages"),
                                              l10n.pick(u"اختار كل المراحل اللي بتدرّس لها.", u"Pick every stage you teach."),
                                              new CountBadge(int(stages.size())), new StagePicker(&stages, [] {})}));
        shot.body->addStretch(1);
        // A first guess at the height, enough to lay the page out; the picture's real height is
        // measured further down.
        shot.page.resize(760, 1400);
        shot.page.show();
        testing::processEvents();
        // Typed after show() and before measuring, so that whatever the search adds to the card is
        // counted in the height.
        typeWizardText(picker->searchField()->lineEdit(), u"علوم"_s);
        testing::processEvents();
        // The height the layout needs at this width. Qt gives -1 when no item's height depends on
        // its width, and then the 1400 from above is used.
        const int h = shot.page.layout()->heightForWidth(760);
        EXPECT_TRUE(testing::renderToPng(shot.page, wizardBlocksShot(u"teaching"_s, english, dark),
                                         QSize(760, h > 0 ? h : 1400)));
      }

      // Step 1 and 3 in a narrow page: avatars, the error, two-column stages,
      // the review rows and the busy footer.
      {
        RenderPage shot(
            new WizardHeader({l10n.pick(u"تعديل الملف الشخصي", u"Edit profile"),
                              l10n.pick(u"الخطوة 3 من 3", u"Step 3 of 3"), renderSteps(l10n), 2, 2, [](int) {},
                              [] {}}),
            new WizardFooter({false, true, true, l10n.pick(u"حفظ التعديلات", u"Save changes"), [] {}, {}}));
        auto* avatars = new QWidget();
        auto* avatarRow = new QHBoxLayout(avatars);
        avatarRow->addStretch();
        // One avatar without a photo and one with the file drawn above, side by side.
        avatarRow->addWidget(new AvatarPicker(std::nullopt, u"avatar"_s, [] {}));
        avatarRow->addWidget(new AvatarPicker(photo, u"avatar"_s, [] {}));
        avatarRow->addStretch();
        shot.body->addWidget(avatars);
        // Static, so the list outlives the page whose picker points at it. It stays empty, which
        // fits the picker's error state and the badge's count of 0.
        static QStringList none;
        auto* errorPicker = new SubjectPicker(&none, true, [] {});
        shot.body->addWidget(new SectionCard({KitLine::check, l10n.pick(u"المواد اللي بتدرّسها", u"Subjects you teach"),
                                              {}, new CountBadge(0), errorPicker}));
        QStringList twoStages{u"رياض الأطفال"_s};
        shot.body->addWidget(new SectionCard({kGenericStageIcon, l10n.pick(u"المراحل الدراسية", u"Education stages"), {},
                                              new CountBadge(1), new StagePicker(&twoStages, [] {})}));
        // The rows inside cover each form a review row can take: a text, an empty text, a list
        // shown as pills and an empty list. The second and fourth both read as not set.
        auto* review = new QWidget();
        auto* rows = new QVBoxLayout(review);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        // Arabic in both languages, so the English page also shows right-to-left text in a
        // left-to-right row.
        rows->addWidget(new ReviewRow({u"الاسم بالكامل"_s, u"أحمد علي"_s, {}, [] {}, false}));
        rows->addWidget(new ReviewRow({l10n.pick(u"رقم الهاتف", u"Phone number"), u""_s, {}, [] {}, false}));
        rows->addWidget(new ReviewRow({l10n.pick(u"المواد", u"Subjects"), {}, subjects, [] {}, false}));
        rows->addWidget(new ReviewRow({l10n.pick(u"المراحل", u"Stages"), {}, QStringList{}, [] {}, true}));
        shot.body->addWidget(new SectionCard({HugeIcons::checkmarkCircle02, l10n.pick(u"راجع بياناتك", u"Review your details"),
                                              l10n.pick(u"اتأكد إن كل حاجة مظبوطة قبل الحفظ، وتقدر تعدّلها بعدين من الإعدادات.",
                                                        u"Make sure everything is right before saving. You can change it later in Settings."),
                                              nullptr, review}));
        shot.body->addStretch(1);
        // Narrow on purpose: at 480 wide the stages fall into two columns and long texts wrap.
        // Wrapping makes the page taller, hence the larger first guess of 1800.
        shot.page.resize(480, 1800);
        shot.page.show();
        testing::processEvents();
        const int h = shot.page.layout()->heightForWidth(480);
        EXPECT_TRUE(testing::renderToPng(shot.page, wizardBlocksShot(u"narrow"_s, english, dark),
                                         QSize(480, h > 0 ? h : 1800)));
      }
    }
  }
}

}  // namespace
}  // namespace quorvi::wizard_blocks
