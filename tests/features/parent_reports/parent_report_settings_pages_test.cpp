// The settings hub and the message settings page over the shared centre
// holder, and how they look in both languages and themes.
#include "features/parent_reports/presentation/pages/parent_report_message_settings_page.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_hub_page.h"
#include "features/parent_reports/presentation/pages/parent_report_templates_settings_page.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_branding_form.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_defaults_form.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_presets_panel.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_panel.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "parent_report_settings_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Adds nothing to the fixture; it gives the hub tests a suite name of their own.
class ParentReportSettingsHubPageTest : public testing::ParentReportSettingsFixture {};

TEST_F(ParentReportSettingsHubPageTest, RowsPushTheirPagesAndChevronsFollowTheReadingDirection) {
  for (const bool english : {true, false}) {
    uikit::useTheme(english, false);
    // Cleared for each language, unlike `backs`, which goes on counting through both rounds.
    pushed.clear();
    auto* hub = show(new ParentReportSettingsHubPage(deps()));
    // Set after the hub is built, so the chevrons have to follow a later change of direction as
    // well.
    hub->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    EXPECT_EQ(hub->appBar()->title(), english ? u"Report settings"_s : u"إعدادات التقارير"_s);
    EXPECT_EQ(hub->tabBar()->labels(), english ? QStringList({u"Settings"_s, u"Saved templates"_s})
                                               : QStringList({u"الإعدادات"_s, u"القوالب المحفوظة"_s}));
    // The chevron points to where the reading goes on: right in English, left in Arabic.
    EXPECT_EQ(hub->teacherRow()->chevronPointsLeft(), !english);
    EXPECT_GE(hub->teacherRow()->height(), ParentReportSettingsRow::kMinHeight);
    // Clicked in the opposite order to the check on the teacher row above; the list of pushed
    // locations must keep the order of the clicks.
    QTest::mouseClick(hub->fieldsRow(), Qt::LeftButton);
    QTest::mouseClick(hub->teacherRow(), Qt::LeftButton);
    EXPECT_EQ(pushed, (QStringList{u"/settings/daily-followup"_s, u"/reports/parent/settings/message"_s}));
    hub->appBar()->backButton()->click();
  }
  // One press of the back button in each of the two languages.
  EXPECT_EQ(backs, 2);
}

TEST_F(ParentReportSettingsHubPageTest, TheTemplatesTabLoadsOnceAndLeavingKeepsTheHolder) {
  auto* hub = show(new ParentReportSettingsHubPage(deps()));
  // Opening the hub reads the settings once; the count must still be 1 after the tab change and
  // after the second page below.
  EXPECT_EQ(config->settingsReads, 1);
  hub->tabBar()->setCurrentIndex(1);
  testing::processEvents(3);
  ParentReportTemplatesContent* content = hub->templatesView()->content();
  EXPECT_TRUE(content->isVisible());
  EXPECT_EQ(content->shownBody(), u"panel"_s);
  // The group heading counts as a row, followed by the one built-in preset.
  EXPECT_EQ(content->panel()->rowTexts(), (QStringList{u"Daily reports"_s, u"Full report"_s}));
  // Destroys the hub along with its window, so `hub` and `content` must not be used from here on.
  // The centre holder is not owned by the page and has to stay open.
  host.reset();
  EXPECT_FALSE(center->isClosed());

  // "Teacher details" after the hub: the settings are there at once.
  auto* page = show(new ParentReportMessageSettingsPage(deps()));
  EXPECT_EQ(page->shownBody(), u"panel"_s);
  // No second read: the page found the settings in the shared holder.
  EXPECT_EQ(config->settingsReads, 1);
}

class ParentReportMessageSettingsPageTest : public testing::ParentReportSettingsFixture {};

TEST_F(ParentReportMessageSettingsPageTest, LoadsFirstThenSavesThroughTheHolder) {
  // Opened before the centre ever was: the page starts the load.
  EXPECT_EQ(center->state().status, ParentReportCenterStatus::initial);
  auto* page = show(new ParentReportMessageSettingsPage(deps()), QSize(760, 1400));
  EXPECT_EQ(page->appBar()->title(), u"Intro, closing, and teacher details"_s);
  // Stops the test here if the load failed, because everything below goes through panel().
  ASSERT_EQ(page->shownBody(), u"panel"_s);
  EXPECT_EQ(config->settingsReads, 1);

  // While a save runs both forms hear of it (the page listens first).
  bool sawSaving = false;
  // The saving state may be over by the time the event loop returns to the test, so the forms are
  // inspected inside the listener, at the moment the state is announced.
  Subscription watch = center->listen([&](const ParentReportCenterState& s) {
    // Skips the states before and after the save; the result is taken only while one is running.
    if (s.status != ParentReportCenterStatus::saving) return;
    // isVisibleTo(page) asks whether the bar would show if the page did, so the answer does not
    // depend on the window being on screen.
    sawSaving = page->panel()->brandingForm()->isSaving() &&
                !page->panel()->brandingForm()->saveButton()->isEnabled() &&
                page->panel()->defaultsForm()->savingBar()->isVisibleTo(page);
  });

  ParentReportBrandingForm* branding = page->panel()->brandingForm();
  branding->nameField()->setText(u"Sara"_s);
  branding->footerField()->setPlainText(u"Call me"_s);
  branding->saveButton()->click();
  testing::processEvents(3);
  EXPECT_TRUE(sawSaving);
  // Read back from the repository, which proves the save reached the store and not only the
  // holder's state.
  EXPECT_EQ(config->loadSettings()->identity.name, u"Sara"_s);
  EXPECT_EQ(config->loadSettings()->customFooter, u"Call me"_s);
  EXPECT_EQ(center->state().settings->identity.name, u"Sara"_s);  // the centre sees it at once

  // The defaults form has no save button: the click on the switch saves by itself.
  page->panel()->defaultsForm()->signatureSwitch()->click();
  testing::processEvents(3);
  const ParentReportSettings stored = *config->loadSettings();
  EXPECT_FALSE(stored.includeSignature);
  // The second save comes from the other form and must start from the result of the first, or it
  // would bring back the old name.
  EXPECT_EQ(stored.identity.name, u"Sara"_s);
  EXPECT_TRUE(page->panel()->brandingForm()->saveButton()->isEnabled());
}

TEST_F(ParentReportMessageSettingsPageTest, UnreadableSettingsShowTheErrorWithRetry) {
  // The stored text is valid JSON, but an array, and the page has to report that as unreadable.
  // The row goes in before the page opens because opening it starts the load.
  db->connection().execute(
      "INSERT INTO parent_report_configurations (id, schema_version, settings_json, updated_at) "
      "VALUES ('default', 1, '[]', '2026-03-01T00:00:00.000Z')");
  auto* page = show(new ParentReportMessageSettingsPage(deps()));
  ASSERT_EQ(page->shownBody(), u"error"_s);
  // ASSERT, since the button is clicked on the next line.
  ASSERT_NE(page->errorState()->retryButton(), nullptr);
  page->errorState()->retryButton()->click();  // still unreadable
  testing::processEvents(3);
  // A retry that fails must end on the error again, with its button still working for the next
  // try.
  ASSERT_EQ(page->shownBody(), u"error"_s);
  // With the row gone there is nothing stored, and that is not an error: the retry is expected to
  // show the panel.
  db->connection().execute("DELETE FROM parent_report_configurations");
  page->errorState()->retryButton()->click();
  testing::processEvents(3);
  EXPECT_EQ(page->shownBody(), u"panel"_s);
}

// Screenshots of the hub's two tabs, the message settings page and the
// templates page, in Arabic and English, light and dark.
TEST_F(ParentReportSettingsHubPageTest, LooksInBothLanguagesAndThemes) {
  // A custom weekly preset, so that the templates in the pictures are more than the built-in one.
  ParentReportPreset weekly{.id = u"w1"_s, .name = u"Weekly summary for parents"_s, .kind = ParentReportKind::weekly,
                            .sections = {ParentReportSection::summary, ParentReportSection::attendance}};
  storePreset(weekly);
  // Refers to the preset by its id, so the preset is stored first.
  ASSERT_TRUE(config->saveSettings(ParentReportSettings{}.copyWith({.weeklyPresetId = u"w1"_s})));
  // Two languages by two themes with four pictures each make 16 files, with names such as
  // parent_report_settings_hub_ar_light.png. No assertion looks at the pictures; they are for
  // viewing.
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // Chosen before the pages are built, so that they are created with the right texts and
      // colours.
      uikit::useTheme(english, dark);
      const QString suffix = (english ? u"_en"_s : u"_ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      const Qt::LayoutDirection dir = english ? Qt::LeftToRight : Qt::RightToLeft;
      auto* hub = show(new ParentReportSettingsHubPage(deps()), QSize(900, 640));
      // Set on the host, so the whole window is mirrored, and set again after each show(). The
      // events that follow let the layout settle before the picture is taken.
      host->setLayoutDirection(dir);
      testing::processEvents(3);
      testing::renderToPng(*host, testing::screenshotPath(u"parent_report_settings_hub"_s + suffix + u".png"_s));
      // The same hub again, now on its templates tab; `hub` is not used once the next page is
      // shown.
      hub->tabBar()->setCurrentIndex(1);
      testing::processEvents(3);
      testing::renderToPng(*host, testing::screenshotPath(u"parent_report_settings_hub_templates"_s + suffix + u".png"_s));
      show(new ParentReportMessageSettingsPage(deps()), QSize(760, 1300));
      host->setLayoutDirection(dir);
      testing::processEvents(3);
      testing::renderToPng(*host, testing::screenshotPath(u"parent_report_message_settings"_s + suffix + u".png"_s));
      show(new ParentReportTemplatesSettingsPage(deps()), QSize(560, 760));
      host->setLayoutDirection(dir);
      testing::processEvents(3);
      testing::renderToPng(*host, testing::screenshotPath(u"parent_report_templates_page"_s + suffix + u".png"_s));
    }
  }
}

}  // namespace
}  // namespace quorvi
