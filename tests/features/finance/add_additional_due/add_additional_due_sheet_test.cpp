/*
 * Works the add-due sheet as a user would, typing into fields and clicking buttons, then reads
 * labels, enabled states and the issued parameters. open() wires a cubit over the fakes, the saved
 * due types and ready-made picker answers into one hosted sheet, and TearDown() dismantles them in
 * the order their pointers require. A test with a group must answer the group read before the
 * sheet can be submitted. The suggestion and count texts are also checked directly through the
 * sheet's static functions.
 */
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"

#include "add_due_fakes.h"
#include "additional_dues_store_fake.h"
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// The names overlap on purpose: "Sept" is also the start of "September notes", so one typed text
// can equal one saved name and be contained in another.
std::shared_ptr<testing::AdditionalDuesStoreFake> savedTypes() {
  auto store = std::make_shared<testing::AdditionalDuesStoreFake>();
  for (const char16_t* name : {u"September notes", u"Sept", u"Exam fee"}) {
    AdditionalDueType t;
    t.id = QString::fromUtf16(name);
    t.name = QString::fromUtf16(name);
    store->types.push_back(t);
  }
  return store;
}

class AddAdditionalDueSheetTest : public ::testing::Test {
protected:
  // Locale, layout direction and theme belong to the whole process, so each test starts by setting
  // English again.
  void SetUp() override { useLanguage("en"); }
  // The rendering test also calls this between two openings, so it must leave the fixture ready
  // for another open() and cope with being run when everything is already gone.
  void TearDown() override {
    sheet = nullptr;
    // The host owns the sheet, and the sheet points to both cubits, so the widgets go first and
    // the cubits after them.
    host.reset();
    if (cubit) cubit->close();
    cubit.reset();
    if (types) types->close();
    types.reset();
    testing::processEvents();
  }

  void useLanguage(const char* lang, bool dark = false) {
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    // Comes last because the theme is chosen from the locale that was set above.
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
  }

  // The subtitle goes with whichever id is given, as the student's or the group's name; without an
  // id it is dropped.
  void open(std::optional<QString> student, std::optional<QString> group, std::optional<QString> subtitle = {}) {
    cubit = std::make_unique<AddAdditionalDueCubit>(fakes.deps(), student, group);
    types = std::make_unique<AdditionalDueTypesCubit>(store);
    host = std::make_unique<QWidget>();
    host->setLayoutDirection(QApplication::layoutDirection());
    auto* column = new QVBoxLayout(host.get());
    AddAdditionalDueSheet::Pickers pickers;
    // Both pickers answer at once with a finished future and read the fixture's field when they
    // are called, so a test sets its pick before clicking the button.
    pickers.group = [this](QWidget*, const std::optional<QString>&) { return QtFuture::makeReadyFuture(pickedGroup); };
    pickers.students = [this](QWidget*, const QStringList&, bool) { return QtFuture::makeReadyFuture(pickedStudents); };
    sheet = new AddAdditionalDueSheet(cubit.get(), types.get(), student ? subtitle : std::nullopt, group ? subtitle : std::nullopt, pickers,
                                      host.get());
    sheet->onDone = [this](bool issued) { done = issued; };
    types->load();
    column->addWidget(sheet);
    host->resize(480, 640);
    host->show();
    testing::processEvents();
  }
  // Finds a child by its object name and gives null when there is none, which is how a test shows
  // that a part of the sheet was not built.
  template <class T>
  T* find(const QString& key) const {
    return sheet->findChild<T*>(key);
  }
  void type(const QString& key, const QString& text) {
    auto* field = find<QLineEdit>(key);
    ASSERT_NE(field, nullptr) << key.toStdString();
    field->setFocus();
    // The test keyboard types ASCII only; other text goes in as typed input.
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii) {
      QTest::keyClicks(field, text);
    } else {
      field->insert(text);
    }
    testing::processEvents();
  }
  AppButton* submit() const { return find<AppButton>(u"add-due-submit-button"_s); }

  testing::AddDueFakes fakes;
  std::unique_ptr<AddAdditionalDueCubit> cubit;
  std::unique_ptr<QWidget> host;
  AddAdditionalDueSheet* sheet = nullptr;
  std::shared_ptr<testing::AdditionalDuesStoreFake> store = savedTypes();
  std::unique_ptr<AdditionalDueTypesCubit> types;
  std::optional<QString> pickedGroup;
  std::optional<QStringList> pickedStudents;
  // Stays empty until the sheet calls onDone, which keeps "not finished" apart from "finished
  // without issuing".
  std::optional<bool> done;
};

TEST_F(AddAdditionalDueSheetTest, SuggestsSavedNamesThatContainTheTextButDoNotEqualIt) {
  const QStringList names{u"September notes"_s, u"Sept"_s};
  // "sept" ignores case and matches both names, but it equals "Sept", so only the longer one is
  // offered. "notes" shows that a match may sit at the end of a name, and blanks offer nothing.
  struct Case {
    QString typed;
    QStringList offered;
  } cases[] = {{u"sept"_s, {u"September notes"_s}}, {u"notes"_s, {u"September notes"_s}}, {u"   "_s, {}}};
  for (const auto& c : cases) EXPECT_EQ(AddAdditionalDueSheet::suggestionsFor(names, c.typed), c.offered) << c.typed.toStdString();

  // Offers come only while the saved types are loaded: a failed load leaves
  // the field without any.
  store->failReads = true;
  open(u"s1"_s, std::nullopt, u"Ali"_s);
  type(u"add-due-name-field"_s, u"sept"_s);
  EXPECT_TRUE(sheet->currentSuggestions().isEmpty());
  store->failReads = false;
  // The typed text is still in the field, so a good load alone brings the suggestion up without
  // another key press.
  types->load();
  testing::processEvents();
  EXPECT_EQ(sheet->currentSuggestions(), QStringList{u"September notes"_s});
  // A failure after a good load must withdraw the offers too, not leave the earlier ones standing.
  store->failReads = true;
  types->load();
  testing::processEvents();
  EXPECT_TRUE(sheet->currentSuggestions().isEmpty());
}

TEST_F(AddAdditionalDueSheetTest, APreselectedStudentHidesTheRecipientsAndTakesEasternDigits) {
  open(u"s1"_s, std::nullopt, u"Ali"_s);
  EXPECT_EQ(find<QWidget>(u"add-due-recipient-segmented"_s), nullptr);
  EXPECT_EQ(find<QLabel>(u"add-due-subtitle"_s)->text(), u"Ali"_s);
  // Name and amount are still missing; with the recipient fixed in advance, those two are all that
  // the button waits for.
  EXPECT_FALSE(submit()->isEnabled());
  type(u"add-due-name-field"_s, u"Book"_s);
  type(u"add-due-amount-field"_s, u"٥٠٠"_s);
  // Eastern digits are rewritten as Western ones in the field itself, and the form receives the
  // number 500.
  EXPECT_EQ(find<QLineEdit>(u"add-due-amount-field"_s)->text(), u"500"_s);
  EXPECT_EQ(cubit->form().amount, 500);
  EXPECT_TRUE(submit()->isEnabled());
  EXPECT_EQ(submit()->label(), u"Add due"_s);
}

TEST_F(AddAdditionalDueSheetTest, AGroupOfTwelveShowsTheTotalAndCancelIssuesNothing) {
  open(std::nullopt, u"g1"_s, u"Group one"_s);
  QStringList twelve;
  for (int i = 1; i <= 12; ++i) twelve << u"s%1"_s.arg(i);
  fakes.answerRead(u"g1"_s, twelve);
  type(u"add-due-name-field"_s, u"Exam fee"_s);
  type(u"add-due-amount-field"_s, u"150"_s);
  ASSERT_TRUE(find<QWidget>(u"add-due-group-confirmation"_s)->isVisible());
  // 12 students at 150 each owe 1800, shown with a thousands separator.
  EXPECT_TRUE(find<QLabel>(u"add-due-total"_s)->text().contains(u"1,800"_s)) << find<QLabel>(u"add-due-total"_s)->text().toStdString();
  EXPECT_EQ(submit()->label(), u"Confirm"_s);
  ASSERT_TRUE(testing::renderToPng(*host, testing::screenshotPath(u"add_due_group_en_light.png"_s)));
  QTest::mouseClick(find<AppButton>(u"add-due-cancel-button"_s), Qt::LeftButton);
  // Cancel must report false; an empty value would mean that the sheet never reported at all.
  EXPECT_EQ(done, false);
  EXPECT_TRUE(fakes.issued.empty());
}

TEST_F(AddAdditionalDueSheetTest, AnEmptyGroupKeepsAddDueDisabled) {
  open(std::nullopt, u"g1"_s, u"Group one"_s);
  fakes.answerRead(u"g1"_s, QStringList{});
  type(u"add-due-name-field"_s, u"Exam fee"_s);
  type(u"add-due-amount-field"_s, u"150"_s);
  // Name and amount are both valid here, so the empty group is the only thing that keeps the
  // button off.
  EXPECT_FALSE(submit()->isEnabled());
  EXPECT_FALSE(find<QWidget>(u"add-due-group-confirmation"_s)->isVisible());
}

TEST_F(AddAdditionalDueSheetTest, CountsAndSuccessTextsInBothLanguages) {
  // Arabic changes the noun with the number: one and two are written without a digit, 3 takes the
  // plural, and 11 and 100 each take a different singular form. English only tells one from
  // several. The success text for a single student leaves out the count in both languages.
  struct Case {
    int n;
    bool english;
    QString count;
    QString success;
  } cases[] = {
      {1, true, u"1 student selected"_s, u"Due added successfully"_s},
      {3, true, u"3 students selected"_s, u"Due added for 3 students"_s},
      {1, false, u"تم اختيار طالب واحد"_s, u"تم إضافة المستحق بنجاح"_s},
      {2, false, u"تم اختيار طالبين"_s, u"تمت إضافة المستحق لطالبين بنجاح"_s},
      {3, false, u"تم اختيار 3 طلاب"_s, u"تمت إضافة المستحق لـ 3 طلاب بنجاح"_s},
      {11, false, u"تم اختيار 11 طالبًا"_s, u"تمت إضافة المستحق لـ 11 طالبًا بنجاح"_s},
      {100, false, u"تم اختيار 100 طالب"_s, u"تمت إضافة المستحق لـ 100 طالب بنجاح"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddAdditionalDueSheet::countText(c.n, c.english), c.count);
    EXPECT_EQ(AddAdditionalDueSheet::successText(c.n, c.english), c.success);
  }
}

TEST_F(AddAdditionalDueSheetTest, PickedStudentsIssueOnceAndCloseWithTrue) {
  pickedStudents = QStringList{u"s1"_s, u"s2"_s, u"s3"_s};
  open(std::nullopt, std::nullopt);
  cubit->selectMultipleStudentsMode();
  QTest::mouseClick(find<AppButton>(u"add-due-pick-students-button"_s), Qt::LeftButton);
  testing::processEvents();
  EXPECT_EQ(find<AppButton>(u"add-due-pick-students-button"_s)->label(), u"3 students selected"_s);
  type(u"add-due-name-field"_s, u"Book"_s);
  type(u"add-due-amount-field"_s, u"200"_s);
  QTest::mouseClick(submit(), Qt::LeftButton);
  // The issue is still unanswered at this second click, so it must not send another.
  QTest::mouseClick(submit(), Qt::LeftButton);
  ASSERT_EQ(fakes.issued.size(), 1u);
  fakes.answerIssue(AdditionalDuesIssueResult{});
  EXPECT_EQ(done, true);
}

TEST_F(AddAdditionalDueSheetTest, RendersEachModeInBothLanguages) {
  for (const char* lang : {"en", "ar"}) {
    for (const bool dark : {false, true}) {
      useLanguage(lang, dark);
      pickedStudents = QStringList{u"s1"_s, u"s2"_s};
      open(std::nullopt, std::nullopt);
      cubit->selectMultipleStudentsMode();
      QTest::mouseClick(find<AppButton>(u"add-due-pick-students-button"_s), Qt::LeftButton);
      testing::processEvents();
      type(u"add-due-name-field"_s, u"Sept"_s);
      type(u"add-due-amount-field"_s, u"150"_s);
      const QString name = u"add_due_multiple_%1_%2.png"_s.arg(QString::fromLatin1(lang), dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(testing::renderToPng(*host, testing::screenshotPath(name)));
      // open() replaces the cubit before it replaces the host, so without this the old sheet would
      // briefly point to a destroyed cubit.
      TearDown();
      open(std::nullopt, u"g1"_s, u"Group one"_s);
      // The fakes live through all four rounds and collect one more read of g1 in each; the
      // default choice answers the newest, which belongs to the sheet now open.
      fakes.answerRead(u"g1"_s, QStringList{u"s1"_s, u"s2"_s, u"s3"_s});
      type(u"add-due-name-field"_s, u"Exam fee"_s);
      type(u"add-due-amount-field"_s, u"150"_s);
      const QString group = u"add_due_group_%1_%2.png"_s.arg(QString::fromLatin1(lang), dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(testing::renderToPng(*host, testing::screenshotPath(group)));
      TearDown();
    }
  }
  // The last round leaves Arabic and the dark theme behind for the whole process.
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
