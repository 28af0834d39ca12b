// The presets panel and the templates page over a real account database.
#include "features/parent_reports/presentation/pages/parent_report_templates_settings_page.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_presets_panel.h"

#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_sheet.h"
#include "parent_report_settings_test_support.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using Filter = ParentReportPresetsPanel::CadenceFilter;
using S = ParentReportSection;

ParentReportPreset custom(const QString& id, const QString& name, ParentReportKind kind) {
  return ParentReportPreset{.id = id, .name = name, .kind = kind, .sections = {S::attendance, S::homework}};
}

class ParentReportPresetsPanelTest : public testing::ParentReportSettingsFixture {
protected:
  // Loads the shared center before the content is shown. Presets that should be listed from the
  // start therefore have to be stored before this call.
  ParentReportTemplatesContent* openContent() {
    center->ensureLoaded();
    return show(new ParentReportTemplatesContent(deps()));
  }
  // Finds a card by its exact title among those the panel shows now, and gives null when there is
  // none. The delete test relies on that null. Callers look the card up again after a change
  // instead of keeping the pointer.
  ParentReportPresetCard* card(ParentReportTemplatesContent* content, const QString& title) {
    for (ParentReportPresetCard* c : content->panel()->cards()) {
      if (c->title() == title) return c;
    }
    return nullptr;
  }
  // Matches the exact visible text and gives null for a missing entry, so callers must ask for one
  // that the card really has: the built-in card, for example, has no "Delete".
  QAction* menuItem(ParentReportPresetCard* c, const QString& text) {
    for (QAction* a : c->menu()->actions()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }
  template <class W>
  W* dialogChild(const QString& name) {
    // Gives a dialog that was just requested a few rounds of the event loop to appear before the
    // search.
    testing::processEvents(3);
    // A dialog just closed may still be on its way out: take the shown one.
    for (W* w : host->findChildren<W*>(name)) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
};

TEST_F(ParentReportPresetsPanelTest, OnlyTheBuiltInPresetAcrossTheFilters) {
  ParentReportTemplatesContent* content = openContent();
  ASSERT_EQ(content->shownBody(), u"panel"_s);
  ParentReportPresetsPanel* panel = content->panel();
  // rowTexts() mixes group headings with card titles: "Daily reports" is the heading and "Full
  // report" the card. A cadence without presets shows no heading either, hence the empty lists for
  // weekly and monthly.
  const QStringList daily{u"Daily reports"_s, u"Full report"_s};
  for (const auto& [filter, rows] : {std::pair{Filter::all, daily}, std::pair{Filter::daily, daily},
                                     std::pair{Filter::weekly, QStringList{}},
                                     std::pair{Filter::monthly, QStringList{}}}) {
    panel->setFilter(filter);
    EXPECT_EQ(panel->rowTexts(), rows) << static_cast<int>(filter);
    for (int i = 0; i < panel->filterChips().size(); ++i) {
      // Uses the filter's numeric value as the chip index, so the chips must stay in the order of
      // the enum, and exactly the matching one may be selected.
      EXPECT_EQ(panel->filterChips()[i]->isSelected(), i == static_cast<int>(filter));
    }
  }
  // The loop ended on the monthly filter, which shows no cards. Going back to the first chip,
  // "all", brings the built-in card back and also tests the click path instead of setFilter().
  panel->filterChips()[0]->click();
  ASSERT_EQ(panel->cards().size(), 1);
  ParentReportPresetCard* builtIn = panel->cards().front();
  EXPECT_TRUE(builtIn->isDefault());
  EXPECT_EQ(builtIn->badges(), (QStringList{u"Built-in"_s, u"Daily"_s, u"9 sections"_s}));
  EXPECT_EQ(builtIn->useButton(), nullptr);  // the default card shows the mark instead
  QStringList items;
  for (QAction* a : builtIn->menu()->actions()) items << a->text();
  EXPECT_EQ(items, (QStringList{u"Edit template"_s, u"Duplicate as custom preset"_s}));  // no delete
}

// Presets are stored in mixed order to show that the panel groups them by cadence: daily, weekly,
// then monthly. The built-in card comes before "Short" within the daily group.
TEST_F(ParentReportPresetsPanelTest, GroupsDefaultsAndTheUseAction) {
  storePreset(custom(u"w1"_s, u"Weekly A"_s, ParentReportKind::weekly));
  storePreset(custom(u"m1"_s, u"Monthly A"_s, ParentReportKind::monthly));
  storePreset(custom(u"f1"_s, u"Everything"_s, ParentReportKind::full));  // stored, not listed
  storePreset(custom(u"d2"_s, u"Short"_s, ParentReportKind::daily));
  ParentReportTemplatesContent* content = openContent();
  ParentReportPresetsPanel* panel = content->panel();
  EXPECT_EQ(panel->rowTexts(), (QStringList{u"Daily reports"_s, u"Full report"_s, u"Short"_s, u"Weekly reports"_s,
                                            u"Weekly A"_s, u"Monthly reports"_s, u"Monthly A"_s}));
  // No weekly preset stored: no weekly card is the default.
  EXPECT_FALSE(card(content, u"Weekly A"_s)->isDefault());
  EXPECT_TRUE(card(content, u"Full report"_s)->isDefault());

  // "Use" stores the weekly default and leaves the daily one.
  card(content, u"Weekly A"_s)->useButton()->click();
  testing::processEvents(3);
  // Read back from the store, so the test proves that the choice was saved and not just drawn on
  // the card.
  const ParentReportSettings stored = *config->loadSettings();
  EXPECT_EQ(stored.weeklyPresetId, u"w1"_s);
  EXPECT_EQ(stored.defaultPresetId, u"built_in_daily"_s);
  EXPECT_TRUE(card(content, u"Weekly A"_s)->isDefault());
  EXPECT_TRUE(card(content, u"Full report"_s)->isDefault());
  // A tap on the card does the same for the daily cadence; the filter stays.
  panel->setFilter(Filter::daily);
  testing::processEvents(3);
  // The click goes to the card widget itself and not to its "Use" button.
  QTest::mouseClick(card(content, u"Short"_s), Qt::LeftButton, {}, QPoint(200, 20));
  testing::processEvents(3);
  EXPECT_EQ(config->loadSettings()->defaultPresetId, u"d2"_s);
  EXPECT_EQ(panel->filter(), Filter::daily);
  EXPECT_TRUE(card(content, u"Short"_s)->isDefault());
  EXPECT_FALSE(card(content, u"Full report"_s)->isDefault());

  // The preview is told whether the preset is the default; its use sets it.
  card(content, u"Full report"_s)->previewButton()->click();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_FALSE(previews[0].isCurrent);
  previews[0].onUse();
  EXPECT_EQ(config->loadSettings()->defaultPresetId, u"built_in_daily"_s);
}

TEST_F(ParentReportPresetsPanelTest, CreateTemplateFollowsTheFilter) {
  ParentReportTemplatesContent* content = openContent();
  const std::vector<S> dailySections{S::attendance, S::homework, S::recitation, S::performance,
                                     S::exams,      S::teacherNote, S::nextSession};
  // Period templates start with a summary and leave out exams and the next session. Weekly and
  // monthly share this list, and neither list contains finance.
  const std::vector<S> periodSections{S::summary, S::attendance, S::homework, S::recitation, S::performance,
                                      S::teacherNote};
  struct Case {
    Filter filter;
    ParentReportKind kind;
    std::vector<S> sections;
  };
  // The "all" filter has no cadence of its own and falls back to a daily template.
  const Case cases[] = {{Filter::all, ParentReportKind::daily, dailySections},
                        {Filter::daily, ParentReportKind::daily, dailySections},
                        {Filter::weekly, ParentReportKind::weekly, periodSections},
                        {Filter::monthly, ParentReportKind::monthly, periodSections}};
  for (const Case& c : cases) {
    // Emptied in each round so that index 0 is the editor opened for this filter. After the loop,
    // editors[0] is therefore the monthly one, which the save below uses.
    editors.clear();
    content->panel()->setFilter(c.filter);
    content->panel()->createButton()->click();
    ASSERT_EQ(editors.size(), 1u);
    const ParentReportPreset& blank = editors[0].preset;
    EXPECT_EQ(blank.kind, c.kind);
    EXPECT_EQ(blank.sections, c.sections);
    // The blank preset carries the placeholder id "new" and counts as built-in. Saving must not
    // keep either: the stored preset gets the id "custom-1" and is no longer built-in.
    EXPECT_EQ(blank.id, u"new"_s);
    EXPECT_TRUE(blank.name.isEmpty());
    EXPECT_TRUE(blank.isBuiltIn);
    EXPECT_FALSE(blank.includeFinance);
    EXPECT_FALSE(blank.messageTemplate);
    EXPECT_EQ(blank.reportTemplate, ParentReportTemplate::cleanModern);
  }
  // Saving the blank one makes a custom preset with a fresh id.
  ASSERT_TRUE(editors[0].onSave(u"Month end"_s, ParentReportKind::monthly, u"Hello"_s, {S::summary}, false));
  const std::vector<ParentReportPreset> presets = *config->loadPresets();
  // The built-in preset plus the one just saved.
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[1].id, u"custom-1"_s);
  EXPECT_EQ(presets[1].name, u"Month end"_s);
  EXPECT_FALSE(presets[1].isBuiltIn);
  // The filter is still monthly from the last round, so the daily group is not listed.
  EXPECT_EQ(content->panel()->rowTexts(), (QStringList{u"Monthly reports"_s, u"Month end"_s}));
}

TEST_F(ParentReportPresetsPanelTest, DuplicateAsksForANameAndDeleteForAnExplicitYes) {
  storePreset(custom(u"w1"_s, u"Weekly A"_s, ParentReportKind::weekly));
  ParentReportTemplatesContent* content = openContent();

  // The name dialog starts with the stored name, "full" for the built-in one.
  const auto duplicate = [&](const QString& typed, bool confirm) {
    // Runs one whole duplicate dialog and returns the text the name field started with. A missing
    // dialog gives "no dialog", which fails the comparison in the caller instead of dereferencing
    // null.
    menuItem(card(content, u"Full report"_s), u"Duplicate as custom preset"_s)->trigger();
    auto* field = dialogChild<QLineEdit>(u"PresetNameField"_s);
    if (!field) return QString(u"no dialog"_s);
    const QString initial = field->text();
    field->setText(typed);
    dialogChild<QPushButton>(confirm ? u"PresetNameConfirm"_s : u"PresetNameCancel"_s)->click();
    // Lets the dialog close and the change settle before the next one is opened.
    testing::processEvents(4);
    return initial;
  };
  // An empty name and a name of spaces store nothing even when confirmed, and neither does a valid
  // name that is cancelled. The count stays at 2: the built-in preset and "Weekly A".
  EXPECT_EQ(duplicate(u""_s, true), u"full"_s);
  EXPECT_EQ(duplicate(u"   "_s, true), u"full"_s);
  EXPECT_EQ(duplicate(u"Copy"_s, false), u"full"_s);
  EXPECT_EQ(config->loadPresets()->size(), 2u);  // nothing changed
  duplicate(u"  Copy of full "_s, true);
  std::vector<ParentReportPreset> presets = *config->loadPresets();
  ASSERT_EQ(presets.size(), 3u);
  // The typed name had spaces at both ends, so this shows that it is trimmed before it is stored.
  EXPECT_EQ(presets[2].name, u"Copy of full"_s);
  EXPECT_FALSE(presets[2].isBuiltIn);
  EXPECT_NE(card(content, u"Copy of full"_s), nullptr);

  // Delete: cancel and a dismissed dialog keep the preset, "Delete" removes it.
  const auto askDelete = [&] { menuItem(card(content, u"Weekly A"_s), u"Delete"_s)->trigger(); };
  askDelete();
  // A null name puts no condition on the object name, so the dialog is found by its type and
  // visibility alone.
  auto* question = dialogChild<ConfirmationDialog>(QString());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->titleText()->text(), u"Delete preset?"_s);
  question->cancelButton()->click();
  testing::processEvents(4);
  askDelete();
  question = dialogChild<ConfirmationDialog>(QString());
  ASSERT_NE(question, nullptr);
  // Escape is sent to the overlay around the dialog, the widget that handles dismissal. This is a
  // second way out besides the cancel button, and it must also count as a no.
  AppDialogOverlay* overlay = AppDialogOverlay::enclosing(question);
  ASSERT_NE(overlay, nullptr);
  QTest::keyClick(overlay, Qt::Key_Escape);
  testing::processEvents(4);
  // Three presets remain after both refusals: the built-in one, "Weekly A" and "Copy of full".
  // Confirming below brings the count to 2.
  EXPECT_EQ(config->loadPresets()->size(), 3u);
  askDelete();
  dialogChild<ConfirmationDialog>(QString())->confirmButton()->click();
  testing::processEvents(4);
  presets = *config->loadPresets();
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(card(content, u"Weekly A"_s), nullptr);
}

class ParentReportTemplatesSettingsPageTest : public testing::ParentReportSettingsFixture {};

TEST_F(ParentReportTemplatesSettingsPageTest, UnreadableSettingsShowTheErrorWithRetry) {
  // The broken settings row is written before the page is shown, so the first load already fails
  // on it.
  db->connection().execute(
      "INSERT INTO parent_report_configurations (id, schema_version, settings_json, updated_at) "
      "VALUES ('default', 1, '{not json', '2026-03-01T00:00:00.000Z')");
  auto* page = show(new ParentReportTemplatesSettingsPage(deps()));
  EXPECT_EQ(page->appBar()->title(), u"Saved templates"_s);
  ASSERT_EQ(page->content()->shownBody(), u"error"_s);
  AppErrorState* error = page->content()->errorState();
  ASSERT_NE(error->retryButton(), nullptr);
  // Removing the row takes away the cause. With no stored settings the retry must fall back to
  // defaults and show the panel, which also proves that the first failure is not remembered.
  db->connection().execute("DELETE FROM parent_report_configurations");
  error->retryButton()->click();
  testing::processEvents(4);
  EXPECT_EQ(page->content()->shownBody(), u"panel"_s);
  EXPECT_EQ(page->content()->panel()->rowTexts(), (QStringList{u"Daily reports"_s, u"Full report"_s}));
}

TEST_F(ParentReportTemplatesSettingsPageTest, AFailedTemplateStoreAnswersAFailure) {
  auto* page = show(new ParentReportTemplatesSettingsPage(deps()));
  ASSERT_EQ(page->content()->shownBody(), u"panel"_s);
  // The fixture's editor hook records the request in editors instead of opening a sheet, so the
  // test can call onSave() itself and inspect the answer.
  page->content()->panel()->cards().front()->menu()->actions().front()->trigger();  // Edit template
  ASSERT_EQ(editors.size(), 1u);
  // The table refuses the write, as a full disk would.
  db->connection().execute(
      "CREATE TRIGGER refuse_presets BEFORE INSERT ON parent_report_presets "
      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
  // The trigger aborts the insert, and its text has to come back in the returned error so that the
  // editor can show it.
  const Result<Unit> failed =
      editors[0].onSave(u"Mine"_s, ParentReportKind::daily, u"Hi {{student_name}}"_s, {S::attendance}, false);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().message().contains(u"disk is full"_s)) << failed.error().message().toStdString();
  // Just the built-in preset is left, so the refused write stored nothing. The body also stays on
  // the panel, because a failed save is not a failed load.
  EXPECT_EQ(config->loadPresets()->size(), 1u);
  EXPECT_EQ(page->content()->shownBody(), u"panel"_s);
  // The editor tells of its own failure; the page adds no second notice.
  EXPECT_EQ(AppSnackBarHost::of(host.get()).current(), nullptr);
  // Any other failed change made here is told by the page, the same error
  // text included.
  page->content()->panel()->cards().front()->menu()->actions().at(1)->trigger();  // Duplicate
  // The duplicate runs while the trigger is still in place. Its name dialog has no way to report a
  // failed store, so the page has to show the notice.
  testing::processEvents(3);
  QLineEdit* name = nullptr;
  for (QLineEdit* f : host->findChildren<QLineEdit*>(u"PresetNameField"_s)) {
    // Skips hidden fields, since a dialog that was closed may still exist under the host.
    if (f->isVisible()) name = f;
  }
  ASSERT_NE(name, nullptr);
  name->setText(u"Copy"_s);
  QPushButton* confirm = nullptr;
  for (QPushButton* b : host->findChildren<QPushButton*>(u"PresetNameConfirm"_s)) {
    if (b->isVisible()) confirm = b;
  }
  ASSERT_NE(confirm, nullptr);
  confirm->click();
  testing::processEvents(4);
  AppSnackBarNotice* notice = AppSnackBarHost::of(host.get()).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), SnackBarType::error);
  EXPECT_EQ(page->content()->shownBody(), u"panel"_s);

  // With the trigger gone, the same recorded callback is called again: one failure must not make
  // the editor's request unusable.
  db->connection().execute("DROP TRIGGER refuse_presets");
  ASSERT_TRUE(editors[0].onSave(u"Mine"_s, ParentReportKind::daily, u"Hi {{student_name}}"_s, {S::attendance}, false));
  const std::vector<ParentReportPreset> presets = *config->loadPresets();
  // Editing the built-in preset adds a custom one next to it instead of overwriting it, so the
  // count goes from 1 to 2.
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[1].messageTemplate, u"Hi {{student_name}}"_s);
  EXPECT_EQ(presets[1].sections, std::vector<S>{S::attendance});
  EXPECT_EQ(presets[0], ParentReportPreset::builtIns().front());  // the built-in one is kept
}

// The real editor over the real store: a failed store keeps the sheet open
// with its edits and no "Template saved"; the retry stores and closes.
TEST_F(ParentReportTemplatesSettingsPageTest, AFailedStoreKeepsTheEditorOpen) {
  ParentReportSettingsDependencies real = deps();
  // Puts the real editor in place of the recording hook. The other dependencies stay those of the
  // fixture, so the sheet saves into the test database.
  real.openEditor = ParentReportSettingsDependencies::defaults().openEditor;
  auto* page = show(new ParentReportTemplatesSettingsPage(std::move(real)), QSize(900, 900));
  page->content()->panel()->cards().front()->menu()->actions().front()->trigger();  // Edit template
  testing::processEvents(4);
  ParentReportTemplateEditorSheet* sheet = ParentReportTemplateEditorSheet::lastShown();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->isVisible());
  sheet->nameField()->setText(u"Mine"_s);
  sheet->bodyField()->setPlainText(u"Hello parents"_s);
  // Added once the sheet is open and filled in, so that the failure hits the save and nothing
  // before it.
  db->connection().execute(
      "CREATE TRIGGER refuse_presets BEFORE INSERT ON parent_report_presets "
      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
  sheet->save();
  testing::processEvents(4);
  // The same sheet must still be the last one shown. A new sheet opened with the old text would
  // not count as keeping the editor open.
  ASSERT_EQ(ParentReportTemplateEditorSheet::lastShown(), sheet);
  EXPECT_TRUE(sheet->isVisible());
  // Saving has to be over and allowed again, otherwise the retry below could not start.
  EXPECT_FALSE(sheet->isSaving());
  EXPECT_TRUE(sheet->canSave());
  EXPECT_EQ(sheet->nameField()->text(), u"Mine"_s);
  EXPECT_EQ(sheet->bodyField()->toPlainText(), u"Hello parents"_s);
  AppSnackBarNotice* notice = AppSnackBarHost::of(host.get()).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), SnackBarType::error);
  EXPECT_NE(notice->message(), u"Template saved"_s);
  EXPECT_EQ(config->loadPresets()->size(), 1u);

  db->connection().execute("DROP TRIGGER refuse_presets");
  sheet->save();
  testing::processEvents(4);
  // Fetched again because the success notice takes the place of the error notice read earlier.
  notice = AppSnackBarHost::of(host.get()).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), SnackBarType::success);
  EXPECT_EQ(notice->message(), u"Template saved"_s);
  const std::vector<ParentReportPreset> presets = *config->loadPresets();
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[1].name, u"Mine"_s);
  // The page lists the new preset without being reopened, so the store made by the editor reaches
  // the panel.
  EXPECT_EQ(page->content()->panel()->rowTexts(), (QStringList{u"Daily reports"_s, u"Full report"_s, u"Mine"_s}));
}

TEST_F(ParentReportTemplatesSettingsPageTest, LeavingThePageLeavesTheSharedHolderOpen) {
  auto* page = show(new ParentReportTemplatesSettingsPage(deps()));
  // The fixture counts reads of the settings. This first page causes one, and the check after
  // reopening expects the same number.
  EXPECT_EQ(config->settingsReads, 1);
  // The page is deleted before its host, and the center must outlive both because it is shared and
  // not owned by the page.
  delete page;
  host.reset();
  EXPECT_FALSE(center->isClosed());
  // Opened again, the page shows the loaded presets without a second read.
  auto* again = show(new ParentReportTemplatesSettingsPage(deps()));
  EXPECT_EQ(again->content()->shownBody(), u"panel"_s);
  EXPECT_EQ(config->settingsReads, 1);
  // An open flag alone would not show that the center still works, so a change is made through it
  // and must end in the ready state.
  center->setDefaultPreset(ParentReportPreset::builtIns().front());
  EXPECT_EQ(center->state().status, ParentReportCenterStatus::ready);
}

}  // namespace
}  // namespace quorvi
