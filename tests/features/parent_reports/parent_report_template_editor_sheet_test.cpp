/*
 * Drives the template editor, the template preview and the preset selector as a teacher would, by
 * typing, clicking, dragging and pressing Escape, inside the shared test window. Each fixture
 * opens its sheet through the public show function, settles the event loop and fetches the live
 * sheet through lastShown(). Results come back through callbacks and futures, which the fixtures
 * turn into recorded calls, counters and flags. The editor tests cover unsaved changes, token and
 * bold insertion, section order, saving and failed saving. One shared helper repeats the
 * screenshot tests in both languages and both themes.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_sheet.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/parent_reports/domain/messages/parent_report_message_renderer.h"
#include "features/parent_reports/domain/messages/parent_report_template_token.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/domain/parent_reports_overview_repository.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_preset_selector.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_form.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_expansion_tile.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_preview.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_preview_sheet.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_sections_editor.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_segments.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_token_picker.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using Sec = ParentReportSection;
using Tok = ParentReportTemplateToken;

// The base preset for most tests. Attendance, homework and exams sit at positions 0, 1 and 2, and
// the reorder calls below count on that.
ParentReportPreset templateEditorCustomPreset() {
  ParentReportPreset p;
  p.id = u"custom-1"_s;
  p.name = u"Weekly note"_s;
  p.kind = ParentReportKind::daily;
  p.sections = {Sec::attendance, Sec::homework, Sec::exams};
  p.messageTemplate = u"Hello {{student_name}}"_s;
  return p;
}

/// One call of the save callback.
struct TemplateEditorSaveCall {
  QString name;
  ParentReportKind kind;
  QString messageTemplate;
  std::vector<Sec> sections;
  bool includeFinance;
};

class ParentReportTemplateEditorSheetTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    uikit::useTheme(true, false);
  }

  // Opens the editor and returns the live sheet. The closed flag is reset first, and the future
  // sets it when the sheet goes away. That continuation runs in the window's context, so a test
  // has to settle before it reads the flag.
  ParentReportTemplateEditorSheet* open(const ParentReportPreset& preset, ParentReportSettings settings = {}) {
    closed = false;
    ParentReportTemplateEditorSheet::show(
        window,
        [this](const QString& name, ParentReportKind kind, const QString& stored, const std::vector<Sec>& sections,
               bool finance) -> Result<Unit> {
          // The call is recorded before the failure is decided, so a refused save is counted too.
          // failWith is read at the moment of saving, which lets a test change the outcome while
          // the sheet is open.
          calls.push_back({name, kind, stored, sections, finance});
          if (failWith) return std::unexpected(Failure(*failWith));
          return Unit{};
        },
        settings, preset)
        .then(window, [this] { closed = true; });
    settle();
    return ParentReportTemplateEditorSheet::lastShown();
  }
  bool sheetOpen() const { return ParentReportTemplateEditorSheet::lastShown() != nullptr && !closed; }
  /// The text of the confirmation over the sheet, or empty when none is open.
  ConfirmationDialog* discardDialog() const {
    // With no question open, the topmost overlay is the sheet's own. Its content is not a
    // confirmation, so the cast gives null, just as when there is no overlay.
    AppDialogOverlay* top = AppDialogOverlay::topmost(window);
    return top != nullptr ? qobject_cast<ConfirmationDialog*>(top->content()) : nullptr;
  }
  AppSnackBarNotice* notice() const { return AppSnackBarHost::of(window).current(); }
  // Keys go in at the field's cursor and keep the text already there: Weekly note followed by !
  // becomes Weekly note!.
  void typeInto(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
    settle();
  }

  // Collected over the whole test and not cleared by open(), so a test that opens several sheets
  // looks at the last entry.
  std::vector<TemplateEditorSaveCall> calls;
  std::optional<Failure> failWith;
  bool closed = false;
};

TEST_F(ParentReportTemplateEditorSheetTest, AnEditUndoneLeavesNoUnsavedChangeAndARealOneAsksBeforeClosing) {
  ParentReportTemplateEditorSheet* sheet = open(templateEditorCustomPreset());
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(sheet->hasUnsavedChanges());
  EXPECT_EQ(sheet->bodyField()->toPlainText(), u"Hello «Student name»"_s);

  // Each change is undone by hand: nothing is left to lose.
  typeInto(sheet->nameField(), u"x"_s);
  EXPECT_TRUE(sheet->hasUnsavedChanges());
  QTest::keyClick(sheet->nameField(), Qt::Key_Backspace);
  typeInto(sheet->bodyField(), u"!"_s);
  QTest::keyClick(sheet->bodyField(), Qt::Key_Backspace);
  // Homework moves from position 1 to 2, behind exams, and two lines further down it moves back.
  sheet->reorder(1, 2);
  EXPECT_TRUE(sheet->hasUnsavedChanges());
  sheet->reorder(2, 1);
  sheet->form()->sectionsEditor()->row(Sec::homework)->toggle()->click();
  EXPECT_FALSE(sheet->visibleSections().contains(Sec::homework));
  sheet->form()->sectionsEditor()->row(Sec::homework)->toggle()->click();
  sheet->form()->kindSegments()->segments()[1]->click();
  EXPECT_EQ(sheet->kind(), ParentReportKind::weekly);
  sheet->form()->kindSegments()->segments()[0]->click();
  // The sheet compares its present values with the opened ones. A flag set on the first edit would
  // still be up here, although name, body, order, sections and kind are all back where they began.
  EXPECT_FALSE(sheet->hasUnsavedChanges());

  sheet->header()->closeButton()->click();
  settle();
  EXPECT_TRUE(closed) << "no changes: the sheet closes at once";
  EXPECT_EQ(discardDialog(), nullptr);

  // The first sheet has closed, so the pointer must be taken anew before anything is typed.
  sheet = open(templateEditorCustomPreset());
  typeInto(sheet->nameField(), u"!"_s);
  // The close button, Escape and a tap outside all ask first.
  sheet->header()->closeButton()->click();
  settle();
  ConfirmationDialog* dialog = discardDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleText()->text(), u"You have unsaved changes"_s);
  EXPECT_EQ(dialog->cancelButton()->label(), u"Continue editing"_s);
  EXPECT_EQ(dialog->confirmButton()->label(), u"Exit without saving"_s);
  dialog->cancelButton()->click();
  settle();
  EXPECT_FALSE(closed);
  EXPECT_EQ(sheet->nameField()->text(), u"Weekly note!"_s);

  // The key goes to whichever overlay is on top. The first Escape reaches the sheet and brings up
  // the question, and the second reaches the question.
  QTest::keyClick(AppDialogOverlay::topmost(window), Qt::Key_Escape);
  settle();
  ASSERT_NE(discardDialog(), nullptr);
  QTest::keyClick(AppDialogOverlay::topmost(window), Qt::Key_Escape);  // dismissing the question answers no
  settle();
  EXPECT_FALSE(closed);
  // The point lies near the overlay's corner, outside the sheet's panel, so this counts as a tap
  // beside the sheet.
  QTest::mouseClick(AppDialogOverlay::topmost(window), Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  ASSERT_NE(discardDialog(), nullptr);
  discardDialog()->confirmButton()->click();
  settle();
  EXPECT_TRUE(closed);
  // Leaving without saving must not reach the save callback.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr) << "no second question after yes";
}

TEST_F(ParentReportTemplateEditorSheetTest, TokensStartTheirOwnLineAtTheCursorOrTheEnd) {
  struct Case {
    const char* name;
    /// The stored template the sheet opens with.
    QString body;
    /// -1: the teacher never places the cursor; otherwise a selection from here to `selectTo`.
    int cursor;
    int selectTo;
    QString want;
    int wantCursor;
  };
  // The token «Student name» has 14 characters. After Dear and a space the cursor is at 5, so a
  // line break and the token end at 5 + 1 + 14 = 20. On a line that is still empty no break is
  // added, which gives 19. For Hi NAME! the selection from 3 to 7 is removed first, and the cursor
  // ends at 3 + 1 + 14 = 18.
  const Case cases[] = {
      {"empty body", QString(), -1, -1, u"«Student name»"_s, 14},
      {"after a word and a space", u"Dear "_s, 5, 5, u"Dear \n«Student name»"_s, 20},
      {"at the start of a line", u"Dear\n"_s, 5, 5, u"Dear\n«Student name»"_s, 19},
      {"cursor never placed goes to the end", u"ab\ncd"_s, -1, -1, u"ab\ncd\n«Student name»"_s, 20},
      {"at the very start", u"ab"_s, 0, 0, u"«Student name»ab"_s, 14},
      {"a selection is replaced", u"Hi NAME!"_s, 3, 7, u"Hi \n«Student name»!"_s, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParentReportPreset preset = templateEditorCustomPreset();
    preset.messageTemplate = c.body;
    ParentReportTemplateEditorSheet* sheet = open(preset);
    // With -1 the text cursor is left alone, because a cursor the teacher never placed is treated
    // differently from one placed at position 0.
    if (c.cursor >= 0) {
      QTextCursor placed = sheet->bodyField()->textCursor();
      // The first call sets the anchor and the second moves the cursor away from it. Equal numbers
      // make a plain cursor without a selection.
      placed.setPosition(c.cursor);
      placed.setPosition(c.selectTo, QTextCursor::KeepAnchor);
      sheet->bodyField()->setTextCursor(placed);
    }
    // The picker's chip inserts through the sheet's operation.
    ParentReportTemplateTokenChip* chip = sheet->form()->tokenPicker()->chips().front();
    // The expected texts above are all written for the student's name, so the test stops if
    // another token comes first.
    ASSERT_EQ(chip->token(), Tok::studentName);
    chip->click();
    EXPECT_EQ(sheet->bodyField()->toPlainText(), c.want);
    EXPECT_EQ(sheet->bodyField()->textCursor().position(), c.wantCursor);
    EXPECT_FALSE(sheet->bodyField()->textCursor().hasSelection());
    sheet->revertBody();
  }

  // Right after a revert the next token goes to the end again.
  ParentReportPreset preset = templateEditorCustomPreset();
  preset.messageTemplate = u"ab"_s;
  ParentReportTemplateEditorSheet* sheet = open(preset);
  // The cursor is placed at 0 and x is typed, so the sheet now knows a position. Reverting must
  // forget it: the group name lands on a new line after ab and not at the start.
  QTextCursor start = sheet->bodyField()->textCursor();
  start.setPosition(0);
  sheet->bodyField()->setTextCursor(start);
  QTest::keyClicks(sheet->bodyField(), u"x"_s);
  EXPECT_EQ(sheet->bodyField()->toPlainText(), u"xab"_s);
  sheet->revertBody();
  sheet->insertToken(Tok::groupName);
  EXPECT_EQ(sheet->bodyField()->toPlainText(), u"ab\n«Group name»"_s);
}

TEST_F(ParentReportTemplateEditorSheetTest, BoldWrapsTheSelectionOrPlacesTheCursorBetweenTwoStars) {
  ParentReportTemplateEditorSheet* sheet = open(templateEditorCustomPreset());
  sheet->bodyField()->setPlainText(u"Great work today"_s);
  QTextCursor word = sheet->bodyField()->textCursor();
  // Positions 6 to 10 cover the word work. With a star on either side the closing star ends at 6 +
  // 1 + 4 + 1 = 12, and the cursor stays there with nothing selected.
  word.setPosition(6);
  word.setPosition(10, QTextCursor::KeepAnchor);
  sheet->bodyField()->setTextCursor(word);
  sheet->form()->boldButton()->click();
  EXPECT_EQ(sheet->bodyField()->toPlainText(), u"Great *work* today"_s);
  EXPECT_EQ(sheet->bodyField()->textCursor().position(), 12) << "after the closing star";

  // Without a selection two stars go in at 12 and the cursor stops between them at 13, so the next
  // typed text becomes bold.
  sheet->form()->boldButton()->click();
  EXPECT_EQ(sheet->bodyField()->toPlainText(), u"Great *work*** today"_s);
  EXPECT_EQ(sheet->bodyField()->textCursor().position(), 13) << "between the two stars";
  QTest::keyClicks(sheet->bodyField(), u"!"_s);
  EXPECT_EQ(sheet->bodyField()->toPlainText(), u"Great *work**!* today"_s);
}

// Opens presets the editor cannot show as they are and checks how each is brought into an editable
// form, then saves it to see that the same form is handed over.
TEST_F(ParentReportTemplateEditorSheetTest, KindsAndSectionsOpenAsTheEditorCanSaveThem) {
  struct Case {
    const char* name;
    ParentReportKind kind;
    std::vector<Sec> sections;
    bool builtIn;
    bool includeFinance;
    bool financeByDefault;
    ParentReportKind wantKind;
    std::vector<Sec> wantOrder;  // first entries only
    std::vector<Sec> wantVisible;
  };
  // Taken from the sheet's own list, so the expectation for a preset without sections follows that
  // list, less finance.
  const std::vector<Sec> all = ParentReportTemplateEditorSheet::editableSections();
  std::vector<Sec> allButFinance = all;
  std::erase(allButFinance, Sec::finance);
  // Finance follows its own rule. In a custom preset the flag decides: the section is shown when
  // the flag is on, even if the list lacks it, and stays hidden when the flag is off, whatever the
  // teacher's default says. In a built-in preset whose flag is off, the teacher's default decides,
  // so a listed finance section is dropped when that default is off.
  const Case cases[] = {
      {"full opens as daily; grades dropped", ParentReportKind::full, {Sec::grades, Sec::exams, Sec::attendance}, false,
       false, false, ParentReportKind::daily, {Sec::exams, Sec::attendance, Sec::summary}, {Sec::exams, Sec::attendance}},
      {"performanceOnly opens as daily", ParentReportKind::performanceOnly, {Sec::performance}, false, false, false,
       ParentReportKind::daily, {Sec::performance, Sec::summary}, {Sec::performance}},
      {"monthly stays", ParentReportKind::monthly, {Sec::homework}, false, false, false, ParentReportKind::monthly,
       {Sec::homework}, {Sec::homework}},
      {"no sections: all ten, finance by the custom flag", ParentReportKind::weekly, {}, false, false, true,
       ParentReportKind::weekly, {Sec::summary}, allButFinance},
      {"custom finance on", ParentReportKind::daily, {Sec::attendance}, false, true, false, ParentReportKind::daily,
       {Sec::attendance}, {Sec::attendance, Sec::finance}},
      {"built-in follows the teacher's default", ParentReportKind::daily, {Sec::attendance, Sec::finance}, true, false,
       true, ParentReportKind::daily, {Sec::attendance, Sec::finance}, {Sec::attendance, Sec::finance}},
      {"built-in without either drops finance", ParentReportKind::daily, {Sec::attendance, Sec::finance}, true, false,
       false, ParentReportKind::daily, {Sec::attendance, Sec::finance}, {Sec::attendance}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParentReportPreset preset = templateEditorCustomPreset();
    preset.kind = c.kind;
    preset.sections = c.sections;
    preset.isBuiltIn = c.builtIn;
    preset.includeFinance = c.includeFinance;
    ParentReportSettings settings;
    settings.includeFinanceByDefault = c.financeByDefault;
    ParentReportTemplateEditorSheet* sheet = open(preset, settings);
    EXPECT_EQ(sheet->kind(), c.wantKind);
    // The order holds ten sections whatever the preset lists; those it lacks are hidden but can
    // still be switched on.
    ASSERT_EQ(sheet->sectionOrder().size(), 10u);
    // Compares just as many entries as the case names. The listed sections come first and the
    // missing ones follow, beginning with summary: exams, attendance, summary.
    EXPECT_TRUE(std::equal(c.wantOrder.begin(), c.wantOrder.end(), sheet->sectionOrder().begin()));
    EXPECT_EQ(sheet->visibleSections(), std::set<Sec>(c.wantVisible.begin(), c.wantVisible.end()));
    EXPECT_EQ(sheet->form()->sectionsEditor()->badgeText(), QString::number(c.wantVisible.size()));
    // Only the three cadences are offered.
    EXPECT_EQ(sheet->form()->shownKinds(), ParentReportTemplateEditorSheet::editableKinds());
    QStringList labels;
    for (QPushButton* b : sheet->form()->kindSegments()->segments()) labels << b->text();
    EXPECT_EQ(labels, (QStringList{u"Daily"_s, u"Weekly"_s, u"Monthly"_s}));

    // A built-in opens without a name, and Save stays disabled until there is one.
    if (c.builtIn) typeInto(sheet->nameField(), u"Mine"_s);
    sheet->saveBar()->saveButton()->click();
    settle();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, c.wantKind);
    EXPECT_EQ(std::count(calls.back().sections.begin(), calls.back().sections.end(), Sec::grades), 0);
    // The finance choice is handed over twice, as a flag and as a section in the list, and the two
    // must agree.
    EXPECT_EQ(calls.back().includeFinance,
              std::find(calls.back().sections.begin(), calls.back().sections.end(), Sec::finance) !=
                  calls.back().sections.end());
  }
}

TEST_F(ParentReportTemplateEditorSheetTest, SaveHandsOverTheStoredFormAndClosesWithTemplateSaved) {
  ParentReportTemplateEditorSheet* sheet = open(templateEditorCustomPreset());
  sheet->nameField()->setText(u"  Weekly note  "_s);
  // Typed in the edited form with blanks around it and a line break at the end. Saving trims the
  // outside and turns the labels back into keys, while the text between the marks stays as it is.
  sheet->bodyField()->setPlainText(u"  ‹#Teacher note›Note: «Teacher note»‹/Teacher note›\n"_s);
  sheet->setVisibility(Sec::finance, true);
  sheet->reorder(0, 1);  // homework before attendance
  sheet->setKind(ParentReportKind::monthly);
  ASSERT_TRUE(sheet->canSave());
  sheet->saveBar()->saveButton()->click();
  settle();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, u"Weekly note"_s);
  EXPECT_EQ(calls[0].kind, ParentReportKind::monthly);
  EXPECT_EQ(calls[0].messageTemplate, u"{{#teacher_note}}Note: {{teacher_note}}{{/teacher_note}}"_s);
  // Hidden sections are left out and the visible ones keep the order on screen: homework is now
  // ahead of attendance, and finance, just switched on, stands behind the three listed ones.
  EXPECT_EQ(calls[0].sections, (std::vector<Sec>{Sec::homework, Sec::attendance, Sec::exams, Sec::finance}));
  EXPECT_TRUE(calls[0].includeFinance);
  EXPECT_TRUE(closed);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::success);
  EXPECT_EQ(notice()->message(), u"Template saved"_s);
}

// A refused save must behave like no save at all: the sheet stays open, its edits remain, and Save
// becomes available again.
TEST_F(ParentReportTemplateEditorSheetTest, AFailedStoreKeepsTheSheetOpenWithItsEditsAndSaysSo) {
  failWith = ValidationFailure(u"Template name already used"_s);
  ParentReportTemplateEditorSheet* sheet = open(templateEditorCustomPreset());
  typeInto(sheet->nameField(), u" 2"_s);
  sheet->setVisibility(Sec::recitation, true);
  sheet->saveBar()->saveButton()->click();
  settle();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(closed) << "nothing was stored: the edits stay";
  EXPECT_FALSE(sheet->isSaving());
  EXPECT_FALSE(sheet->saveBar()->showsProgress());
  EXPECT_TRUE(sheet->saveBar()->saveButton()->isEnabled()) << "Save can be pressed again";
  EXPECT_EQ(sheet->nameField()->text(), u"Weekly note 2"_s);
  EXPECT_TRUE(sheet->visibleSections().contains(Sec::recitation));
  EXPECT_TRUE(sheet->hasUnsavedChanges());
  // The notice carries the failure's own message, so the teacher learns the reason.
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(notice()->message(), u"Template name already used"_s);

  // A retry that stores closes as usual.
  failWith.reset();
  // The same sheet is saved again without retyping, which works because the failed attempt left
  // the fields as they were. The count then stands at two calls, one refused and one stored.
  sheet->saveBar()->saveButton()->click();
  settle();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(closed);
  EXPECT_EQ(notice()->message(), u"Template saved"_s);
}

/// Refuses every preset write, as a full disk would.
class TemplateEditorRefusingConfiguration final : public ParentReportConfigurationRepository {
public:
  Result<ParentReportSettings> loadSettings() override { return ParentReportSettings{}; }
  Result<Unit> saveSettings(const ParentReportSettings&) override { return Unit{}; }
  Result<std::vector<ParentReportPreset>> loadPresets() override { return ParentReportPreset::builtIns(); }
  Result<Unit> saveCustomPreset(const ParentReportPreset&) override {
    // Counts attempts, refused ones included, so a test can tell a refused write from one that was
    // never tried.
    ++writes;
    if (refuse) return std::unexpected(ValidationFailure(u"Preset could not be stored"_s));
    return Unit{};
  }
  Result<Unit> deleteCustomPreset(const QString&) override { return Unit{}; }
  bool refuse = true;
  int writes = 0;
};

class TemplateEditorNoRecent final : public ParentReportsOverviewRepository {
public:
  std::vector<ParentDailyReport> loadRecent() override { return {}; }
};

TEST_F(ParentReportTemplateEditorSheetTest, ACentreStoreThatFailsIsNotReportedAsSaved) {
  TemplateEditorRefusingConfiguration configuration;
  TemplateEditorNoRecent overview;
  // The cubit gets raw pointers to both repositories, which is why they are declared before it and
  // so outlive it.
  ParentReportCenterCubit center({.configuration = &configuration, .overview = &overview,
                                  .clock = [] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0)); },
                                  .newId = [] { return u"fresh-id"_s; }});
  // Loading comes before the sheet is opened, because the settings are taken out of an optional in
  // the centre's state.
  center.load();
  const ParentReportPreset builtIn = ParentReportPreset::builtIns().front();
  bool done = false;
  // What the templates page hands the editor: the centre's state after the store decides.
  ParentReportTemplateEditorSheet::show(
      window,
      [&center, builtIn](const QString& name, ParentReportKind kind, const QString& stored,
                         const std::vector<Sec>& sections, bool finance) -> Result<Unit> {
        // This call's outcome is read from the centre's state straight afterwards. An error status
        // becomes a failed result, which keeps the editor open; anything else counts as stored.
        center.saveTemplateBody(finance, kind, stored, name, sections, builtIn);
        if (center.state().status == ParentReportCenterStatus::error)
          return std::unexpected(Failure(ValidationFailure(center.state().errorMessage.value_or(QString()))));
        return Unit{};
      },
      *center.state().settings, builtIn)
      .then(window, [&done] { done = true; });
  settle();
  ParentReportTemplateEditorSheet* sheet = ParentReportTemplateEditorSheet::lastShown();
  typeInto(sheet->nameField(), u"My daily"_s);
  sheet->saveBar()->saveButton()->click();
  settle();
  // Exactly one write was tried and refused, and the sheet is still open, so the error shown comes
  // from the store.
  EXPECT_EQ(configuration.writes, 1);
  EXPECT_FALSE(done);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(notice()->message(), u"Preset could not be stored"_s);
  EXPECT_NE(notice()->message(), u"Template saved"_s);

  // Now the store accepts. The second attempt also has to clear the centre's error status,
  // otherwise the callback would report a failure again.
  configuration.refuse = false;
  sheet->saveBar()->saveButton()->click();
  settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(notice()->message(), u"Template saved"_s);
}

TEST_F(ParentReportTemplateEditorSheetTest, SaveNeedsANameAndABodyAndBuiltInsOpenUnnamed) {
  ParentReportPreset builtIn = ParentReportPreset::builtIns().front();
  ParentReportTemplateEditorSheet* sheet = open(builtIn);
  EXPECT_TRUE(sheet->nameField()->text().isEmpty());
  // The expected text is computed with the sheet's own language, so the test does not depend on
  // the wording of the built-in message.
  EXPECT_EQ(sheet->bodyField()->toPlainText(),
            templateForEditing(*builtIn.messageTemplate, AppLocalizations::of(sheet)));
  EXPECT_FALSE(sheet->saveBar()->saveButton()->isEnabled());
  // Three blanks fill the field but are no name. The A typed after them makes one, although the
  // blanks are still in front of it.
  typeInto(sheet->nameField(), u"   "_s);
  EXPECT_FALSE(sheet->canSave()) << "a blank name";
  typeInto(sheet->nameField(), u"A"_s);
  EXPECT_TRUE(sheet->saveBar()->saveButton()->isEnabled());
  sheet->bodyField()->setPlainText(u" \n\n  "_s);
  settle();
  EXPECT_FALSE(sheet->saveBar()->saveButton()->isEnabled()) << "spaces and line breaks only";

  // The revert button comes alive only once the body differs from the opened text.
  ParentReportTemplateEditorSheet* custom = open(templateEditorCustomPreset());
  EXPECT_FALSE(custom->form()->revertButton()->isEnabled());
  typeInto(custom->bodyField(), u"!"_s);
  EXPECT_TRUE(custom->form()->revertButton()->isEnabled());
  // Going back to the opened text also disables the button again: it follows the comparison with
  // that text and not the number of edits.
  custom->form()->revertButton()->click();
  EXPECT_EQ(custom->bodyField()->toPlainText(), u"Hello «Student name»"_s);
  EXPECT_FALSE(custom->form()->revertButton()->isEnabled());
}

TEST_F(ParentReportTemplateEditorSheetTest, ThePreviewFollowsKindAndBody) {
  ParentReportPreset blank = templateEditorCustomPreset();
  // No template at all, which is a different start from a template whose text was deleted.
  blank.messageTemplate.reset();
  ParentReportTemplateEditorSheet* sheet = open(blank);
  const AppLocalizations& l = AppLocalizations::of(sheet);
  // An empty body previews the built-in message.
  ParentDailyReport report = sheet->previewReport();
  ASSERT_TRUE(report.resolvedConfig.has_value());
  // A second report is made from the same facts, with the config copied through
  // copyWith(std::nullopt). Equal renderings show that an empty body falls back to the built-in
  // message instead of giving an empty one.
  ParentDailyReport builtInMessage = report;
  builtInMessage.resolvedConfig = builtInMessage.resolvedConfig->copyWith(std::nullopt);
  EXPECT_EQ(ParentReportMessageRenderer::render(l, u"en", report),
            ParentReportMessageRenderer::render(l, u"en", builtInMessage));
  EXPECT_TRUE(report.facts.session.has_value()) << "daily: a sample of today";

  sheet->setKind(ParentReportKind::weekly);
  // The sample changes with the kind: a daily template is shown on a single session, a weekly or
  // monthly one on totals for that period.
  ASSERT_TRUE(sheet->previewReport().facts.periodAggregate.has_value());
  EXPECT_EQ(sheet->previewReport().facts.periodAggregate->type, ParentReportPeriodType::thisWeek);
  sheet->setKind(ParentReportKind::monthly);
  EXPECT_EQ(sheet->previewReport().facts.periodAggregate->type, ParentReportPeriodType::thisMonth);

  typeInto(sheet->bodyField(), u"Hi «Student name»"_s);
  // The preview report carries the stored form, so the label typed by the teacher has already
  // become a key. The renderer then puts the sample student's name in its place.
  EXPECT_EQ(sheet->previewReport().resolvedConfig->messageTemplate, u"Hi {{student_name}}"_s);
  EXPECT_EQ(ParentReportMessageRenderer::render(l, u"en", sheet->previewReport()),
            u"Hi "_s + sheet->previewReport().facts.student.name);

  // The inline preview keeps the chosen mode while the sheet stays open.
  ParentReportTemplatePreview* preview = sheet->form()->preview();
  EXPECT_FALSE(preview->tile()->isExpanded());
  preview->tile()->headerButton()->click();
  EXPECT_FALSE(preview->showsImage());
  preview->modeSegments()->segments()[1]->click();
  EXPECT_TRUE(preview->showsImage());
  // Typing refreshes the preview's report but must not throw it back to the text view. The new
  // report already ends in the exclamation mark.
  typeInto(sheet->bodyField(), u"!"_s);
  EXPECT_TRUE(preview->showsImage());
  EXPECT_EQ(preview->report()->resolvedConfig->messageTemplate, u"Hi {{student_name}}!"_s);
}

TEST_F(ParentReportTemplateEditorSheetTest, PickerAndSectionsShowWhatTheSheetHolds) {
  ParentReportPreset preset = templateEditorCustomPreset();
  preset.sections = {Sec::attendance, Sec::homework, Sec::finance};
  preset.includeFinance = true;
  ParentReportTemplateEditorSheet* sheet = open(preset);
  ParentReportTemplateTokenPicker* picker = sheet->form()->tokenPicker();
  // The picker starts with a short list of 7 tokens and unfolds to the full 27.
  EXPECT_EQ(picker->chips().size(), 7);
  EXPECT_EQ(picker->toggleButton()->label(), u"More fields"_s);
  picker->toggleButton()->click();
  settle();
  EXPECT_EQ(picker->chips().size(), 27);
  EXPECT_EQ(picker->toggleButton()->label(), u"Show less"_s);

  ParentReportTemplateSectionsEditor* editor = sheet->form()->sectionsEditor();
  EXPECT_EQ(editor->badgeText(), u"3"_s) << "finance counts like any other";
  editor->tile()->headerButton()->click();
  settle();
  ParentReportTemplateSectionRow* homework = editor->row(Sec::homework);
  // Taken while the section is on, to compare with the colour after it has been switched off.
  const QColor onColour = homework->labelColor();
  homework->toggle()->click();
  EXPECT_EQ(editor->badgeText(), u"2"_s);
  EXPECT_EQ(editor->rows()[1], homework) << "a section switched off keeps its place";
  EXPECT_NE(homework->labelColor(), onColour);

  // Dragging by the grip: attendance goes two rows down.
  QWidget* grip = editor->row(Sec::attendance)->grip();
  // The drag starts at the middle of the grip and ends two row heights lower. Attendance leaves
  // position 0 for position 2, and homework and finance each move up one.
  const QPoint start = grip->rect().center();
  QTest::mousePress(grip, Qt::LeftButton, {}, start);
  // The event is built by hand so that it names the left button as held during the move, which is
  // what makes it a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 2 * ParentReportTemplateSectionRow::kHeight)),
                   grip->mapToGlobal(QPointF(start + QPoint(0, 2 * ParentReportTemplateSectionRow::kHeight))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grip, &move);
  QTest::mouseRelease(grip, Qt::LeftButton, {}, start + QPoint(0, 2 * ParentReportTemplateSectionRow::kHeight));
  settle();
  EXPECT_EQ(sheet->sectionOrder()[0], Sec::homework);
  EXPECT_EQ(sheet->sectionOrder()[1], Sec::finance);
  EXPECT_EQ(sheet->sectionOrder()[2], Sec::attendance);
  EXPECT_EQ(editor->rows()[2], editor->row(Sec::attendance)) << "rows keep their identity";
  // Homework was switched off above. It still holds position 0 in the full order but is missing
  // here.
  EXPECT_EQ(sheet->orderedVisibleSections(), (std::vector<Sec>{Sec::finance, Sec::attendance}));
}

/// Runs `shoot` in Arabic and English, light and dark, each with a fresh
/// screen, and names the shots by language and theme.
void templateEditorEachLook(const std::function<void(const QString& suffix, bool english)>& shoot) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // The look is set before the callback runs, so whatever it opens is built in that language
      // and theme. The four rounds are Arabic light, Arabic dark, English light and English dark,
      // with suffixes such as _ar_light.png.
      uikit::useTheme(english, dark);
      shoot(QStringLiteral("_%1_%2.png").arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s), english);
    }
  }
}

TEST_F(ParentReportTemplateEditorSheetTest, LooksRightInBothLanguagesAndThemes) {
  window->resize(760, 1500);
  ParentReportPreset preset = templateEditorCustomPreset();
  // Covers a block, bold text and plain tokens in one body, so the shots show each of them.
  preset.messageTemplate = u"{{#teacher_name}}*{{teacher_name}}*{{/teacher_name}}\n{{student_name}}\n{{attendance_label}}"_s;
  templateEditorEachLook([&](const QString& suffix, bool english) {
    SCOPED_TRACE(suffix.toStdString());
    ParentReportTemplateEditorSheet* sheet = open(preset);
    // Both tiles are opened before the shot, since the preview starts folded and would otherwise
    // show just its header.
    sheet->form()->sectionsEditor()->tile()->setExpanded(true);
    sheet->form()->preview()->tile()->setExpanded(true);
    sheet->form()->preview()->setShowImage(true);
    settle();
    EXPECT_EQ(sheet->header()->title(), english ? u"Template editor"_s : u"محرر القالب"_s);
    EXPECT_EQ(sheet->form()->tokenPicker()->title(), english ? u"Add automatic data"_s : u"إضافة بيانات تلقائية"_s);
    EXPECT_EQ(sheet->form()->sectionsEditor()->row(Sec::finance)->label(),
              english ? u"Monthly dues"_s : u"المستحقات الشهرية"_s);
    EXPECT_TRUE(sheet->bodyField()->toPlainText().contains(english ? u"«Student name»"_s : u"«اسم الطالب»"_s));
    // The body starts its lines at the page's start side.
    QTextCursor lineStart(sheet->bodyField()->document());
    // The cursor's place at the start of the document gives the writing direction: the left half
    // of the field for English, the right half for Arabic.
    const int startX = sheet->bodyField()->cursorRect(lineStart).x();
    if (english) EXPECT_LT(startX, sheet->bodyField()->width() / 2);
    else EXPECT_GT(startX, sheet->bodyField()->width() / 2);
    EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"parent_report_template_editor_top"_s + suffix)));
    // The form is longer than its view, so a second shot is taken from the bottom of the scroll
    // range.
    sheet->form()->verticalScrollBar()->setValue(sheet->form()->verticalScrollBar()->maximum());
    settle();
    EXPECT_TRUE(
        testing::renderToPng(*window, testing::screenshotPath(u"parent_report_template_editor_bottom"_s + suffix)));
    // Unfolding tiles and switching the preview are no edits, so the sheet closes without a
    // question and the next round starts clean.
    sheet->requestClose();
    settle();
  });
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

class ParentReportTemplatePreviewSheetTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    uikit::useTheme(true, false);
  }
  // Resets the closed flag on each opening but not the use counter, which adds up over the whole
  // test.
  ParentReportTemplatePreviewSheet* open(const ParentReportPreset& preset, bool isCurrent) {
    closed = false;
    ParentReportTemplatePreviewSheet::show(window, isCurrent, [this] { ++uses; }, preset, ParentReportSettings{})
        .then(window, [this] { closed = true; });
    settle();
    return ParentReportTemplatePreviewSheet::lastShown();
  }
  int uses = 0;
  bool closed = false;
};

TEST_F(ParentReportTemplatePreviewSheetTest, TheCurrentDefaultIsMarkedAndAnyOtherCanBeUsed) {
  ParentReportTemplatePreviewSheet* current = open(ParentReportPreset::builtIns().front(), true);
  ASSERT_NE(current->currentBadge(), nullptr);
  EXPECT_EQ(current->currentBadge()->text(), u"Current template"_s);
  EXPECT_EQ(current->useButton(), nullptr) << "nothing to use: it is the default already";
  EXPECT_EQ(current->closeButton()->label(), u"Close"_s);
  current->closeButton()->click();
  settle();
  EXPECT_TRUE(closed);
  // Closing is not choosing, so the callback must not have run.
  EXPECT_EQ(uses, 0);

  ParentReportTemplatePreviewSheet* other = open(templateEditorCustomPreset(), false);
  EXPECT_EQ(other->currentBadge(), nullptr);
  ASSERT_NE(other->useButton(), nullptr);
  EXPECT_EQ(other->useButton()->label(), u"Use this template"_s);
  // One click does two things: it runs the callback once and closes the sheet.
  other->useButton()->click();
  settle();
  EXPECT_EQ(uses, 1);
  EXPECT_TRUE(closed);
}

// This differs from the editor, whose preview turns to period totals for a weekly or monthly kind.
// Here the sample remains a single session, and the preset's own template is still the one
// rendered.
TEST_F(ParentReportTemplatePreviewSheetTest, APeriodPresetIsPreviewedOnASampleOfToday) {
  for (ParentReportKind kind : {ParentReportKind::weekly, ParentReportKind::monthly}) {
    ParentReportPreset preset = templateEditorCustomPreset();
    preset.kind = kind;
    ParentReportTemplatePreviewSheet* sheet = open(preset, false);
    const ParentDailyReport sample = sheet->sampleReport();
    EXPECT_TRUE(sample.facts.session.has_value());
    EXPECT_FALSE(sample.facts.periodAggregate.has_value());
    const AppLocalizations& l = AppLocalizations::of(sheet);
    EXPECT_EQ(ParentReportMessageRenderer::render(l, u"en", sample), u"Hello "_s + sample.facts.student.name);
  }
}

TEST_F(ParentReportTemplatePreviewSheetTest, LooksRightInBothLanguagesAndThemes) {
  window->resize(520, 900);
  templateEditorEachLook([&](const QString& suffix, bool english) {
    SCOPED_TRACE(suffix.toStdString());
    // The dark rounds show the sheet for the current default and the light rounds for another
    // preset, so both variants appear in the shots without extra rounds.
    ParentReportTemplatePreviewSheet* sheet = open(ParentReportPreset::builtIns().front(), suffix.contains(u"dark"));
    EXPECT_EQ(sheet->closeButton()->label(), english ? u"Close"_s : u"إغلاق"_s);
    EXPECT_TRUE(
        testing::renderToPng(*window, testing::screenshotPath(u"parent_report_template_preview_sheet"_s + suffix)));
    sheet->closeButton()->click();
    settle();
  });
}

/// Settings and presets as the test sets them.
class PresetSelectorConfiguration final : public ParentReportConfigurationRepository {
public:
  Result<ParentReportSettings> loadSettings() override {
    // The failure is limited to the settings; the presets can still be read, so a test can see
    // that failing settings alone are enough to stop the selector.
    if (failSettings) return std::unexpected(Failure(DatabaseFailure(u"database is locked"_s)));
    return settings;
  }
  Result<Unit> saveSettings(const ParentReportSettings&) override { return Unit{}; }
  Result<std::vector<ParentReportPreset>> loadPresets() override { return presets; }
  Result<Unit> saveCustomPreset(const ParentReportPreset&) override { return Unit{}; }
  Result<Unit> deleteCustomPreset(const QString&) override { return Unit{}; }
  ParentReportSettings settings;
  std::vector<ParentReportPreset> presets;
  bool failSettings = false;
};

class ParentReportPresetSelectorTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    uikit::useTheme(true, false);
    // The weekly preset keeps the name of the custom one and differs in id and kind, so a choice
    // made by name could not tell them apart.
    ParentReportPreset weekly = templateEditorCustomPreset();
    weekly.id = u"weekly-1"_s;
    weekly.kind = ParentReportKind::weekly;
    // The order matters: the drop-down lists the built-in at 0, custom-1 at 1 and weekly-1 at 2,
    // and a test picks by index.
    configuration.presets = {ParentReportPreset::builtIns().front(), templateEditorCustomPreset(), weekly};
  }
  // Returns the future after the selector has settled. It stays unfinished while the sheet waits
  // for a choice, and asking for its result then would block, so tests look at isFinished() or
  // close the sheet first.
  QFuture<std::optional<ParentReportPreset>> ask() {
    auto answer = ParentReportPresetSelector::show(window, configuration);
    settle();
    return answer;
  }
  PresetSelectorConfiguration configuration;
};

TEST_F(ParentReportPresetSelectorTest, PreselectsTheDefaultAndAnswersWhatIsChosen) {
  struct Case {
    const char* name;
    QString defaultPresetId;
    QString wantFirst;
  };
  // A default id that matches no preset must not leave the selection empty: with gone stored, the
  // first preset in the list is chosen.
  const Case cases[] = {
      {"the default preset", u"custom-1"_s, u"custom-1"_s},
      {"a deleted default falls back to the first", u"gone"_s, u"built_in_daily"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configuration.settings.defaultPresetId = c.defaultPresetId;
    auto answer = ask();
    ParentReportPresetSelectorSheet* sheet = ParentReportPresetSelectorSheet::lastShown();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selected().id, c.wantFirst);
    EXPECT_EQ(sheet->dropdown()->count(), 3);
    EXPECT_EQ(sheet->dropdown()->itemText(0), u"Full report"_s);
    // Each entry carries its preset's id as data, which ties the visible selection to the preset
    // and not to its label.
    EXPECT_EQ(sheet->dropdown()->currentData().toString(), c.wantFirst);
    sheet->useButton()->click();
    settle();
    ASSERT_TRUE(answer.isFinished());
    ASSERT_TRUE(answer.result().has_value());
    EXPECT_EQ(answer.result()->id, c.wantFirst) << "Use without touching the drop-down";
  }

  // A weekly report still starts from the default preset's preselection; the
  // teacher picks another.
  configuration.settings.defaultPresetId = u"built_in_daily"_s;
  auto answer = ask();
  ParentReportPresetSelectorSheet* sheet = ParentReportPresetSelectorSheet::lastShown();
  sheet->dropdown()->setCurrentIndex(2);
  // Setting the index from code does not emit activated, which Qt reserves for a choice by the
  // user. The test emits it so that the sheet takes the change as the teacher's.
  Q_EMIT sheet->dropdown()->activated(2);
  sheet->useButton()->click();
  settle();
  ASSERT_TRUE(answer.result().has_value());
  EXPECT_EQ(answer.result()->id, u"weekly-1"_s);
  EXPECT_EQ(answer.result()->kind, ParentReportKind::weekly);
}

// Four ways to end without a preset, and each must finish the future with an empty value. A future
// left open would keep the caller waiting.
TEST_F(ParentReportPresetSelectorTest, CancelDismissAndNothingToChooseAnswerNone) {
  auto cancelled = ask();
  ParentReportPresetSelectorSheet::lastShown()->cancelButton()->click();
  settle();
  ASSERT_TRUE(cancelled.isFinished());
  EXPECT_FALSE(cancelled.result().has_value());

  auto dismissed = ask();
  QTest::keyClick(AppDialogOverlay::topmost(window), Qt::Key_Escape);
  settle();
  ASSERT_TRUE(dismissed.isFinished());
  EXPECT_FALSE(dismissed.result().has_value());

  auto outside = ask();
  QTest::mouseClick(AppDialogOverlay::topmost(window), Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  ASSERT_TRUE(outside.isFinished());
  EXPECT_FALSE(outside.result().has_value());

  // With nothing to choose from, the answer is there at once and no overlay is opened.
  configuration.presets.clear();
  auto empty = ask();
  ASSERT_TRUE(empty.isFinished());
  EXPECT_FALSE(empty.result().has_value());
  EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr) << "nothing is shown";
}

// The caller gets the same empty answer as after a cancel, so the error notice is what tells the
// teacher that reading failed.
TEST_F(ParentReportPresetSelectorTest, AnUnreadableAccountSaysSoAndOpensNothing) {
  configuration.failSettings = true;
  auto answer = ask();
  ASSERT_TRUE(answer.isFinished());
  EXPECT_FALSE(answer.result().has_value());
  EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr);
  AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), SnackBarType::error);
}

TEST_F(ParentReportPresetSelectorTest, LooksRightInBothLanguagesAndThemes) {
  window->resize(520, 700);
  templateEditorEachLook([&](const QString& suffix, bool english) {
    SCOPED_TRACE(suffix.toStdString());
    auto answer = ask();
    ParentReportPresetSelectorSheet* sheet = ParentReportPresetSelectorSheet::lastShown();
    EXPECT_EQ(sheet->useButton()->label(), english ? u"Use"_s : u"استخدام"_s);
    EXPECT_EQ(sheet->dropdown()->itemText(0), english ? u"Full report"_s : u"تقرير كامل"_s);
    EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"parent_report_preset_selector"_s + suffix)));
    // Cancelling finishes this round's future and removes the sheet before the next language or
    // theme is set.
    sheet->cancelButton()->click();
    settle();
  });
}

}  // namespace
}  // namespace quorvi
