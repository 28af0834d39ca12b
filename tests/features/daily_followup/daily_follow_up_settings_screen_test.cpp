// The follow-up settings screen and the field editor, offscreen over a real
// account database: what the teacher sees, taps on a row's switches, the
// add, edit and archive flows, and the editor's rules.
#include "features/daily_followup/presentation/pages/daily_follow_up_settings_screen.h"

#include "core/database/daos/follow_up_field_dao.h"
#include "core/di/async_support.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/daily_followup/presentation/widgets/follow_up_field_list.h"

#include "../../core/database/schema_fixture.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>
#include <QScrollArea>
#include <QScrollBar>
#include <iostream>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Waits for the future to finish before asking for its result. The sheet answers through events on
// this same thread, and result() would block that thread, so asking straight away could never get
// an answer.
template <class T>
T awaitDone(QFuture<T> future) {
  EXPECT_TRUE(uikit::waitUntil([&] { return future.isFinished(); })) << "the sheet did not answer";
  return future.result();
}

// Shows the settings screen over a real database, with the editor sheet and the archive question
// replaced by answers that a test sets beforehand.
class DailyFollowUpSettingsScreenTest : public SchemaFixture {
protected:
  // Fonts, motion and theme are settled before any widget exists. The theme's two flags are
  // English and dark, so tests begin in light English.
  void SetUp() override {
    SchemaFixture::SetUp();
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    uikit::useTheme(true, false);
    db = open();
  }
  // The host goes first, since its screen works on the database. Objects handed to deleteLater are
  // then flushed explicitly, because handling ordinary events doesn't promise to delete them.
  // Motion and the Arabic light theme are put back for later tests.
  void TearDown() override {
    host.reset();
    processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
    SchemaFixture::TearDown();
  }
  DatabaseConnection& c() { return db->connection(); }

  DailyFollowUpSettingsScreen::Dependencies deps() {
    DailyFollowUpSettingsScreen::Dependencies d;
    d.makeCubit = [this] { return std::make_unique<FollowUpFieldSettingsCubit>(*db); };
    d.onBack = [this] { ++backs; };
    // Notes what the screen wanted to edit, with nothing for a new field, and answers at once. The
    // answer is read when the editor is asked for, so a test sets it before the click.
    d.openEditor = [this](QWidget*, const std::optional<FollowUpFieldConfig>& existing) {
      edited.push_back(existing);
      return readyFuture(editorAnswer);
    };
    d.confirmArchive = [this](QWidget*) {
      ++archiveAsks;
      return readyFuture(archiveAnswer);
    };
    return d;
  }
  // Lays the screen out in a host that counts as shown without appearing on the desktop. Each call
  // replaces the former host, so a screen from an earlier call is gone. The returned screen
  // belongs to the host.
  DailyFollowUpSettingsScreen* show(QSize size = QSize(560, 900), Qt::LayoutDirection dir = Qt::LeftToRight) {
    host = std::make_unique<QWidget>();
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->setLayoutDirection(dir);
    host->resize(size);
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new DailyFollowUpSettingsScreen(deps(), host.get());
    layout->addWidget(screen);
    host->show();
    // Gives the first load and the layout time to finish before a test looks at the screen.
    processEvents(4);
    return screen;
  }
  // Reads the stored value past the screen's model, so a test can tell a saved change from one
  // that is only shown. The key must exist, as the result is dereferenced unchecked.
  int enabledOf(const QString& key) {
    return c().scalar("SELECT enabled FROM follow_up_field_definitions WHERE key = ?", {key})->toInt64();
  }
  int inReportOf(const QString& key) {
    return c().scalar("SELECT include_in_report FROM follow_up_field_definitions WHERE key = ?", {key})->toInt64();
  }
  // Taps the middle of a row's part, as the teacher would.
  static void tap(DailyFollowUpSettingsScreen& screen, int row, QRect FollowUpFieldRowDelegate::Geometry::*part) {
    // The part is a pointer to one of the rectangles in the row's geometry. The delegate works out
    // that geometry from the row, the direction and whether the field is custom, so taps still hit
    // when the layout mirrors or its sizes change.
    FollowUpFieldListView* list = screen.listView();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const bool custom = !screen.listModel()->field(row).isBuiltIn;
    const QRect target = FollowUpFieldRowDelegate::geometry(rect, list->layoutDirection(), custom).*part;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, target.center());
    processEvents(2);
  }

  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<QWidget> host;
  // Empty stands for a sheet dismissed without an answer.
  std::optional<FollowUpFieldEditorResult> editorAnswer;
  std::vector<std::optional<FollowUpFieldConfig>> edited;
  // The answer to the archive question; false is a no.
  bool archiveAnswer = false;
  int archiveAsks = 0;
  int backs = 0;
};

// Body 2 is the list and body 1, in the failed load test below, the error. The seven rows are the
// fields a new account database comes with, and InternalMove lets the teacher drag them into
// another order.
TEST_F(DailyFollowUpSettingsScreenTest, ShowsTheFieldsUnderTheHint) {
  DailyFollowUpSettingsScreen* screen = show();
  EXPECT_EQ(screen->titleText()->text(), u"Daily Follow-up Settings"_s);
  EXPECT_EQ(screen->bodyIndex(), 2);
  EXPECT_EQ(screen->hintText()->text(), u"Control which fields are used and shown in Daily Follow-up reports"_s);
  EXPECT_EQ(screen->listModel()->rowCount(), 7);
  EXPECT_EQ(screen->addButton()->label(), u"Add field"_s);
  EXPECT_EQ(screen->listView()->dragDropMode(), QAbstractItemView::InternalMove);
}

// Each tap is checked in the table and in the model. Homework starts enabled and goes to 0, while
// monthly dues start outside the report and go to 1, so both directions of a flip are covered.
TEST_F(DailyFollowUpSettingsScreenTest, TappingASwitchTileFlipsAndStoresIt) {
  DailyFollowUpSettingsScreen* screen = show();
  ASSERT_EQ(screen->listModel()->field(2).key, u"homework"_s);
  tap(*screen, 2, &FollowUpFieldRowDelegate::Geometry::enabledTile);
  EXPECT_EQ(enabledOf(u"homework"_s), 0);
  EXPECT_FALSE(screen->listModel()->field(2).enabled);
  tap(*screen, 6, &FollowUpFieldRowDelegate::Geometry::reportTile);
  EXPECT_EQ(inReportOf(u"monthly_dues"_s), 1);
  EXPECT_TRUE(screen->listModel()->field(6).includeInReport);
  // A second flip would bring the value back to 1, so the 0 shows that the tap did nothing.
  tap(*screen, 2, &FollowUpFieldRowDelegate::Geometry::name);
  EXPECT_EQ(enabledOf(u"homework"_s), 0) << "the name is no switch";
}

// Asks the delegate for the geometry directly, with no screen needed. The handle sits at the
// reading start and the menu at the end, so their order turns round together with the two tiles.
TEST_F(DailyFollowUpSettingsScreenTest, SwitchTilesMirrorInArabic) {
  const QRect row(0, 0, 500, FollowUpFieldRowDelegate::kRowHeight);
  const auto ltr = FollowUpFieldRowDelegate::geometry(row, Qt::LeftToRight, true);
  const auto rtl = FollowUpFieldRowDelegate::geometry(row, Qt::RightToLeft, true);
  EXPECT_LT(ltr.enabledTile.center().x(), ltr.reportTile.center().x());
  EXPECT_GT(rtl.enabledTile.center().x(), rtl.reportTile.center().x());
  EXPECT_LT(ltr.handle.x(), ltr.menu.x());
  EXPECT_GT(rtl.handle.x(), rtl.menu.x());
}

TEST_F(DailyFollowUpSettingsScreenTest, AFailedFirstLoadShowsTheErrorAndRetryRecovers) {
  // Hiding the table under another name makes the first read fail for real. It gets its name back
  // before the retry, which then finds all seven fields.
  c().execute("ALTER TABLE follow_up_field_definitions RENAME TO hidden_definitions");
  DailyFollowUpSettingsScreen* screen = show();
  EXPECT_EQ(screen->bodyIndex(), 1);
  EXPECT_EQ(screen->retryButton()->label(), u"Retry"_s);
  c().execute("ALTER TABLE hidden_definitions RENAME TO follow_up_field_definitions");
  screen->retryButton()->click();
  processEvents(2);
  EXPECT_EQ(screen->bodyIndex(), 2);
  EXPECT_EQ(screen->listModel()->rowCount(), 7);
}

TEST_F(DailyFollowUpSettingsScreenTest, AddEditAndArchiveGoThroughTheSheetAndTheQuestion) {
  DailyFollowUpSettingsScreen* screen = show();
  editorAnswer = FollowUpFieldEditorResult{u"Tajweed"_s, FollowUpFieldValueType::select, {{u"opt_1"_s, u"Good"_s}}};
  screen->addButton()->click();
  processEvents(2);
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited.front(), std::nullopt);
  // Seven fields and the new one, which goes to the end and so is row 7. It is copied out, because
  // the model's rows change with the edits that follow.
  ASSERT_EQ(screen->listModel()->rowCount(), 8);
  const FollowUpFieldConfig added = screen->listModel()->field(7);
  EXPECT_EQ(added.name, u"Tajweed"_s);

  // The answer claims free text for a field that was made a choice list. The new name must be
  // taken over and the new kind ignored.
  editorAnswer = FollowUpFieldEditorResult{u"Tajweed rules"_s, FollowUpFieldValueType::text, {{u"opt_1"_s, u"Fine"_s}}};
  screen->openEditEditor(added);
  processEvents(2);
  ASSERT_EQ(edited.size(), 2u);
  EXPECT_EQ(edited.back()->id, added.id);
  EXPECT_EQ(screen->listModel()->field(7).name, u"Tajweed rules"_s);
  EXPECT_EQ(screen->listModel()->field(7).valueType, FollowUpFieldValueType::select) << "the kind stays";

  // The question is answered no the first time, which must count as asked but leave all eight
  // fields.
  screen->askArchive(added);
  processEvents(2);
  EXPECT_EQ(archiveAsks, 1);
  EXPECT_EQ(screen->listModel()->rowCount(), 8) << "a no keeps the field";
  archiveAnswer = true;
  screen->askArchive(added);
  processEvents(2);
  EXPECT_EQ(screen->listModel()->rowCount(), 7);

  // With no answer the add button must leave the seven fields alone.
  editorAnswer.reset();
  screen->addButton()->click();
  processEvents(2);
  EXPECT_EQ(screen->listModel()->rowCount(), 7) << "a dismissed sheet adds nothing";
}

TEST_F(DailyFollowUpSettingsScreenTest, LooksRightInArabicAndEnglish) {
  // The fields are stored before the first screen loads them: a choice list with one option, a
  // free text without any, and the exams switched off, so the pictures show custom and disabled
  // rows too.
  FollowUpFieldDao& fields = c().dao<FollowUpFieldDao>();
  fields.addCustomField(u"custom_1a2b3c4d"_s, u"Tajweed"_s, {{u"opt_1"_s, u"Good"_s}}, u"select"_s);
  fields.addCustomField(u"custom_5e6f7a8b"_s, u"Reading aloud"_s, {}, u"text"_s);
  c().execute("UPDATE follow_up_field_definitions SET enabled = 0 WHERE key = 'exams'");
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // The theme comes before the screen so that the screen is built in it. Four pictures come
      // out, the first being "daily_follow_up_settings_ar_light.png".
      uikit::useTheme(english, dark);
      DailyFollowUpSettingsScreen* screen = show(QSize(560, 1380), english ? Qt::LeftToRight : Qt::RightToLeft);
      EXPECT_EQ(screen->titleText()->text(), english ? u"Daily Follow-up Settings"_s : u"إعدادات المتابعة اليومية"_s);
      const QString suffix = (english ? u"_en"_s : u"_ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      renderToPng(*host, screenshotPath(u"daily_follow_up_settings"_s + suffix + u".png"_s));
    }
  }
}

// ---- the field editor -------------------------------------------------------

class FollowUpFieldEditorSheetTest : public DailyFollowUpSettingsScreenTest {
protected:
  // Makes the form alone, without the bottom sheet around it, for rules that need no window. A
  // second call destroys the former form, so don't keep its pointer.
  FollowUpFieldEditorSheet* sheet(std::optional<FollowUpFieldConfig> existing = std::nullopt) {
    editor = std::make_unique<FollowUpFieldEditorSheet>(std::move(existing));
    return editor.get();
  }
  // The option values leave a gap after opt_1 and include one that has no number. Numbering by
  // count would go on with 5 or lower, numbering by the highest with 8, so the tests can tell the
  // two apart.
  static FollowUpFieldConfig choiceField() {
    FollowUpFieldConfig f;
    f.id = u"f1"_s;
    f.key = u"custom_1a2b3c4d"_s;
    f.name = u"Tajweed"_s;
    f.valueType = FollowUpFieldValueType::select;
    f.options = {{u"opt_1"_s, u"Good"_s}, {u"opt_7"_s, u"Weak"_s}, {u"legacy"_s, u"Old"_s}};
    return f;
  }
  std::unique_ptr<FollowUpFieldEditorSheet> editor;
};

TEST_F(FollowUpFieldEditorSheetTest, ConfirmNeedsANameAndForAChoiceListOneLabel) {
  struct Case {
    const char* what;
    QString name;
    FollowUpFieldValueType type;
    QStringList labels;
    bool confirmable;
  };
  // Blank means empty once the spaces are trimmed. A free text needs only a name, a choice list
  // also one label that isn't blank, and further blank labels don't hold it back.
  const Case cases[] = {
      {"blank name", u"  "_s, FollowUpFieldValueType::text, {}, false},
      {"free text with a name", u" Reading "_s, FollowUpFieldValueType::text, {}, true},
      {"choice list without options", u"Tajweed"_s, FollowUpFieldValueType::select, {}, false},
      {"choice list with blank labels", u"Tajweed"_s, FollowUpFieldValueType::select, {u" "_s, u""_s}, false},
      {"choice list with one label", u"Tajweed"_s, FollowUpFieldValueType::select, {u" "_s, u" Good "_s}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FollowUpFieldEditorSheet* s = sheet();
    EXPECT_EQ(s->titleText()->text(), u"Add follow-up field"_s);
    s->nameField()->setText(c.name);
    (c.type == FollowUpFieldValueType::text ? s->textTypeButton() : s->selectTypeButton())->click();
    // A new option goes to the end, so the last field is the one just added.
    for (const QString& label : c.labels) {
      s->addOptionButton()->click();
      s->optionFields().back()->setText(label);
    }
    EXPECT_EQ(s->confirmButton()->isEnabled(), c.confirmable);
  }
}

TEST_F(FollowUpFieldEditorSheetTest, ANewFieldNumbersItsOptionsAndKeepsTheLabelledOnes) {
  // No kind is picked here, yet the result is a choice list: that is what a new form starts with.
  FollowUpFieldEditorSheet* s = sheet();
  s->nameField()->setText(u" Tajweed "_s);
  for (int i = 0; i < 3; ++i) s->addOptionButton()->click();
  EXPECT_EQ(s->optionValues(), (QStringList{u"opt_1"_s, u"opt_2"_s, u"opt_3"_s}));
  s->optionFields()[0]->setText(u" Good "_s);
  s->optionFields()[2]->setText(u"Weak"_s);
  // Removing opt_1 leaves opt_2 and opt_3, and the next option becomes opt_4, although only two
  // are left. The positions move up, so index 2 below is opt_4.
  s->removeOption(0);
  s->addOptionButton()->click();
  EXPECT_EQ(s->optionValues(), (QStringList{u"opt_2"_s, u"opt_3"_s, u"opt_4"_s})) << "numbers are never reused";
  s->optionFields()[2]->setText(u"Fair"_s);
  // The name and the labels come back trimmed, and opt_2 is missing because it never got a label.
  EXPECT_EQ(s->result(), (FollowUpFieldEditorResult{u"Tajweed"_s, FollowUpFieldValueType::select,
                                                    {{u"opt_3"_s, u"Weak"_s}, {u"opt_4"_s, u"Fair"_s}}}));
}

TEST_F(FollowUpFieldEditorSheetTest, AnEditedFieldContinuesAfterItsHighestOptionNumber) {
  FollowUpFieldEditorSheet* s = sheet(choiceField());
  EXPECT_EQ(s->titleText()->text(), u"Edit field"_s);
  // An edited field has no buttons for the kind at all, so code that works with the form has to
  // expect null here.
  EXPECT_EQ(s->selectTypeButton(), nullptr) << "the kind is fixed";
  EXPECT_EQ(s->nameField()->text(), u"Tajweed"_s);
  s->addOptionButton()->click();
  // The highest number in use is 7, so the new option is opt_8 although it is only the fourth.
  // "legacy" has no number and doesn't count.
  EXPECT_EQ(s->optionValues(), (QStringList{u"opt_1"_s, u"opt_7"_s, u"legacy"_s, u"opt_8"_s}));
  s->removeOption(1);
  EXPECT_EQ(s->result().options, (std::vector<FollowUpFieldOption>{{u"opt_1"_s, u"Good"_s}, {u"legacy"_s, u"Old"_s}}))
      << "the blank new option is left out and the removed one dropped";
  // With no options the numbers start at 1. Of opt_x and opt_12 only the second can be read as a
  // number, which gives 13.
  EXPECT_EQ(FollowUpFieldEditorSheet::nextOptionNumber({}), 1);
  EXPECT_EQ(FollowUpFieldEditorSheet::nextOptionNumber({{u"opt_x"_s, u""_s}, {u"opt_12"_s, u""_s}}), 13);
}

TEST_F(FollowUpFieldEditorSheetTest, TheSheetAnswersOnConfirmAndNoneWhenDismissed) {
  show();
  // This way of opening wraps the form in a bottom sheet over the host, so a host has to be shown
  // first. The form is then reached through lastShown.
  QFuture<std::optional<FollowUpFieldEditorResult>> dismissed = FollowUpFieldEditorSheet::show(host.get());
  processEvents(2);
  ASSERT_NE(FollowUpFieldEditorSheet::lastShown(), nullptr);
  AppBottomSheet::enclosing(FollowUpFieldEditorSheet::lastShown())->dismiss();
  EXPECT_EQ(awaitDone(dismissed), std::nullopt);

  // Opened only after the first sheet has answered, so lastShown below is the second form.
  QFuture<std::optional<FollowUpFieldEditorResult>> confirmed = FollowUpFieldEditorSheet::show(host.get());
  processEvents(2);
  FollowUpFieldEditorSheet* s = FollowUpFieldEditorSheet::lastShown();
  s->nameField()->setText(u"Reading"_s);
  s->textTypeButton()->click();
  s->confirmButton()->click();
  EXPECT_EQ(awaitDone(confirmed), (FollowUpFieldEditorResult{u"Reading"_s, FollowUpFieldValueType::text, {}}));
}

// The part of `w` that its ancestors up to `top` leave in sight.
QRect followUpEditorVisiblePart(QWidget* w, QWidget* top) {
  // Cuts the widget's rectangle down by each ancestor's in turn, all in the coordinates of `top`,
  // which must itself be an ancestor. A button 40 high with 10 of it below a scroll area's
  // viewport comes out 30 high, and one scrolled away entirely comes out empty.
  QRect seen(w->mapTo(top, QPoint(0, 0)), w->size());
  for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
    // `top` itself also cuts, because the loop stops only after taking it in.
    seen &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
    if (p == top) break;
  }
  return seen;
}

// On a low window a long form scrolls, but Confirm stays in sight below it.
TEST_F(FollowUpFieldEditorSheetTest, ConfirmStaysInSightOnALowWindow) {
  for (const QSize window : {QSize(1280, 720), QSize(1024, 600), QSize(800, 480)}) {
    for (const bool english : {true, false}) {
      SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(window.width()).arg(window.height()).arg(english ? "en" : "ar")
                       .toStdString());
      uikit::useTheme(english, false);
      show(window, english ? Qt::LeftToRight : Qt::RightToLeft);
      (void)FollowUpFieldEditorSheet::show(host.get(), choiceField());
      processEvents(4);
      FollowUpFieldEditorSheet* s = FollowUpFieldEditorSheet::lastShown();
      ASSERT_NE(s, nullptr);
      // Eight more options on top of the three in the field make eleven, enough to outgrow the
      // form's space on these windows.
      for (int i = 0; i < 8; ++i) s->addOptionButton()->click();
      for (QLineEdit* field : s->optionFields()) field->setText(english ? u"Good"_s : u"جيد"_s);
      processEvents(4);
      AppBottomSheet* sheet = AppBottomSheet::enclosing(s);
      ASSERT_NE(sheet, nullptr);
      EXPECT_LE(sheet->height(), window.height());
      AppButton* confirm = s->confirmButton();
      ASSERT_TRUE(confirm->isVisible());
      // Where the button would be if nothing covered it. If the visible part equals this, no
      // ancestor on the way up to the sheet cuts it off.
      const QRect whole(confirm->mapTo(sheet, QPoint(0, 0)), confirm->size());
      EXPECT_EQ(followUpEditorVisiblePart(confirm, sheet), whole) << "Confirm is cut off or scrolled away";
      EXPECT_TRUE(sheet->rect().contains(whole));
      // The options still all exist: the form above scrolls.
      EXPECT_EQ(s->optionFields().size(), 11);
      renderToPng(*host, screenshotPath(u"follow_up_field_editor_%1x%2_%3.png"_s.arg(window.width())
                                            .arg(window.height())
                                            .arg(english ? u"en"_s : u"ar"_s)));
      // Closes the sheet before the next size.
      confirm->click();
      processEvents(2);
    }
  }
}

// Tab follows the form from top to bottom, options added later included.
TEST_F(FollowUpFieldEditorSheetTest, TabFollowsTheFormDownToConfirm) {
  show();
  (void)FollowUpFieldEditorSheet::show(host.get(), choiceField());
  processEvents(4);
  FollowUpFieldEditorSheet* s = FollowUpFieldEditorSheet::lastShown();
  ASSERT_NE(s, nullptr);
  // Qt puts a newly made widget at the end of the focus chain, so an option added after the form
  // was built comes in the right place only if the form sets the order again.
  s->addOptionButton()->click();
  processEvents(2);
  // The order from top to bottom: the name, then each of the four options followed by the button
  // in its row, then the add button and Confirm, eleven in all. There are no kind buttons, as the
  // field is being edited.
  QList<QWidget*> expected{s->nameField()};
  for (QLineEdit* field : s->optionFields()) {
    expected << field << field->parentWidget()->findChild<QAbstractButton*>();
  }
  expected << s->addOptionButton() << s->confirmButton();
  QList<QWidget*> walked;
  QWidget* w = s->nameField();
  // The focus chain is a ring that also holds widgets Tab never stops at, so only the expected
  // ones are noted, each once. The limit of 200 steps ends the walk when one of them isn't in the
  // chain.
  for (int guard = 0; guard < 200 && walked.size() < expected.size(); ++guard, w = w->nextInFocusChain()) {
    if (expected.contains(w) && !walked.contains(w)) walked << w;
  }
  EXPECT_EQ(walked, expected);
  AppBottomSheet::enclosing(s)->dismiss();
}

TEST_F(FollowUpFieldEditorSheetTest, LooksRightInArabicAndEnglish) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    // One host serves both forms of a language; the first sheet is dismissed before the second
    // opens.
    show(QSize(560, 900), english ? Qt::LeftToRight : Qt::RightToLeft);
    for (const bool editing : {false, true}) {
      (void)FollowUpFieldEditorSheet::show(host.get(), editing ? std::optional(choiceField()) : std::nullopt);
      processEvents(4);
      FollowUpFieldEditorSheet* s = FollowUpFieldEditorSheet::lastShown();
      // The new form is filled with a name, one labelled option and one left blank, so the picture
      // shows both. The edited form comes filled by its field.
      if (!editing) {
        s->nameField()->setText(english ? u"Tajweed"_s : u"التجويد"_s);
        s->addOptionButton()->click();
        s->optionFields().back()->setText(english ? u"Good"_s : u"جيد"_s);
        s->addOptionButton()->click();
      }
      processEvents(4);
      const QString name = u"follow_up_field_editor_"_s + (editing ? u"edit"_s : u"new"_s) +
                           (english ? u"_en"_s : u"_ar"_s) + u".png"_s;
      renderToPng(*host, screenshotPath(name));
      AppBottomSheet::enclosing(s)->dismiss();
      processEvents(2);
    }
  }
}

// On a window with room for the whole form the sheet opens at its height:
// the form shows whole and has nothing to scroll.
TEST_F(FollowUpFieldEditorSheetTest, OnAWindowWithRoomTheFormShowsWholeWithNothingToScroll) {
  // 1280x720 is also among the low windows above. There eleven options overflow it, while here a
  // form with three options or none has to fit.
  for (const QSize window : {QSize(1280, 720), QSize(1920, 1080)}) {
    for (const bool english : {true, false}) {
      for (const bool editing : {false, true}) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3 %4").arg(window.width()).arg(window.height())
                         .arg(english ? "en" : "ar", editing ? "edit" : "new").toStdString());
        uikit::useTheme(english, false);
        show(window, english ? Qt::LeftToRight : Qt::RightToLeft);
        (void)FollowUpFieldEditorSheet::show(host.get(), editing ? std::optional(choiceField()) : std::nullopt);
        processEvents(4);
        FollowUpFieldEditorSheet* s = FollowUpFieldEditorSheet::lastShown();
        ASSERT_NE(s, nullptr);
        auto* form = s->findChild<QScrollArea*>();
        ASSERT_NE(form, nullptr);
        // A maximum of 0 means there is nothing to scroll. The next check adds that the form has
        // at least its natural height, so it wasn't squeezed to get there.
        EXPECT_EQ(form->verticalScrollBar()->maximum(), 0);
        EXPECT_GE(form->viewport()->height(), form->widget()->sizeHint().height());
        AppBottomSheet::enclosing(s)->dismiss();
        processEvents(2);
      }
    }
  }
}

}  // namespace
}  // namespace quorvi::testing
