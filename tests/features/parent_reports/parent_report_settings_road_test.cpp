// The report settings in the real app: signed up through the local identity
// service, the routed application, its account scope and the real sheets.
#include "core/di/service_locator.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_hub_page.h"
#include "features/parent_reports/presentation/pages/parent_report_templates_settings_page.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_presets_panel.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_sheet.h"

#include "local_app_road.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

TEST(ParentReportSettingsRoadTest, ATemplateIsEditedAndSaved) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 860));
  ASSERT_TRUE(app.showAndSignUp(u"Mona"_s, u"prsettings@example.com"_s));
  app.router().push(u"/reports/parent/settings"_s);
  ParentReportSettingsHubPage* hub = nullptr;
  // Polling goes through a dynamic_cast, so the wait ends on the hub page itself and not on
  // whichever page was on top before the push. The lambda stores the page it found, and the lines
  // below use it. A timeout prints the route the router was left on.
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    hub = dynamic_cast<ParentReportSettingsHubPage*>(app.router().topPage());
    return hub != nullptr;
  })) << app.router().location().toStdString();
  hub->tabBar()->setCurrentIndex(1);
  ParentReportTemplatesContent* content = hub->templatesView()->content();
  // The panel body has to be showing before the cards are read. A newly signed-up account then
  // holds one card, the built-in preset, so the front card below is that one.
  ASSERT_TRUE(testing::waitUntilRoad([&] { return content->shownBody() == u"panel"_s; }));
  ASSERT_EQ(content->panel()->cards().size(), 1);
  content->panel()->cards().front()->menu()->actions().front()->trigger();  // Edit template

  ParentReportTemplateEditorSheet* sheet = nullptr;
  // The sheet is looked up afresh on each poll and must be visible too, because typing follows
  // directly.
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    sheet = ParentReportTemplateEditorSheet::lastShown();
    return sheet != nullptr && sheet->isVisible();
  }));
  // A built-in preset opens in the editor with an empty name, so the typed keys become the whole
  // name.
  QTest::keyClicks(sheet->nameField(), u"Short daily"_s);
  sheet->bodyField()->setPlainText(u"Today {{student_name}} attended."_s);
  testing::renderToPng(*app.window(), testing::screenshotPath(u"parent_report_settings_road_editor_en.png"_s));
  sheet->save();
  // Saving an edited built-in adds a custom preset beside it and leaves the original, so one card
  // becomes two.
  ASSERT_TRUE(testing::waitUntilRoad([&] { return content->panel()->cards().size() == 2; }));
  AppSnackBarNotice* notice = AppSnackBarHost::of(app.window()).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), u"Template saved"_s);

  // Stored in the account's database, the built-in preset untouched.
  const Result<std::vector<ParentReportPreset>> presets = sl().get<ParentReportConfigurationRepository>().loadPresets();
  ASSERT_TRUE(presets);
  ASSERT_EQ(presets->size(), 2u);
  // Compares the whole preset with its definition in code, so a change to any compared field of
  // the built-in would fail here.
  EXPECT_EQ(presets->front(), ParentReportPreset::builtIns().front());
  EXPECT_EQ(presets->back().name, u"Short daily"_s);
  EXPECT_FALSE(presets->back().isBuiltIn);
  EXPECT_TRUE(presets->back().messageTemplate.value_or(QString()).contains(u"attended"_s));
  testing::renderToPng(*app.window(), testing::screenshotPath(u"parent_report_settings_road_saved_en.png"_s));

  // The page of its own shows the same holder's presets.
  app.router().push(u"/reports/parent/settings/templates"_s);
  // The checks run left to right: right page, then panel showing, then card count. The count is
  // read last because it goes through the panel.
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    auto* page = dynamic_cast<ParentReportTemplatesSettingsPage*>(app.router().topPage());
    return page && page->content()->shownBody() == u"panel"_s && page->content()->panel()->cards().size() == 2;
  }));
  app.finish();
}

}  // namespace
}  // namespace quorvi
