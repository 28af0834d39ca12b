/*
 * Builds the settings screens' surroundings for a test: a schema database, a counting wrapper over
 * the real configuration repository, a centre cubit reading through that wrapper, and page
 * dependencies whose navigation and sheet openers write to lists. A test takes deps(), builds a
 * page with them, places it with show(), and then reads the recorded locations, editor requests
 * and preview requests. The recorded callbacks can be called later to play the part of the sheet.
 * The objects point at each other with raw pointers, so SetUp creates them from the database
 * upwards.
 */
#pragma once

// The report settings screens over a real account database: the real
// configuration repository, the centre holder the pages share, an offscreen
// host window, and openers of the two sheets that record what they are asked.
#include "core/database/daos/parent_report_configuration_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "features/parent_reports/data/parent_report_configuration_repository_impl.h"
#include "features/parent_reports/domain/parent_reports_overview_repository.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_page_kit.h"

#include "../../core/database/schema_fixture.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QVBoxLayout>

#include <memory>

namespace quorvi::testing {

/// Counts reads, so a test sees whether a page loaded the settings again.
class CountingConfiguration final : public ParentReportConfigurationRepository {
public:
  explicit CountingConfiguration(std::unique_ptr<ParentReportConfigurationRepository> inner)
      : inner_(std::move(inner)) {}
  // Counted before the call is passed on, so a read that fails counts as well.
  Result<ParentReportSettings> loadSettings() override {
    ++settingsReads;
    return inner_->loadSettings();
  }
  Result<Unit> saveSettings(const ParentReportSettings& s) override { return inner_->saveSettings(s); }
  Result<std::vector<ParentReportPreset>> loadPresets() override { return inner_->loadPresets(); }
  Result<Unit> saveCustomPreset(const ParentReportPreset& p) override { return inner_->saveCustomPreset(p); }
  Result<Unit> deleteCustomPreset(const QString& id) override { return inner_->deleteCustomPreset(id); }
  int settingsReads = 0;

private:
  std::unique_ptr<ParentReportConfigurationRepository> inner_;
};

class NoRecentReports final : public ParentReportsOverviewRepository {
public:
  std::vector<ParentDailyReport> loadRecent() override { return {}; }
};

// Keeps what the page handed to the editor. Calling onSave later stands for pressing Save, without
// any sheet on screen.
struct EditorRequest {
  ParentReportPreset preset;
  ParentReportSettings settings;
  ParentReportTemplateEditorSheet::SaveCallback onSave;
};

struct PreviewRequest {
  ParentReportPreset preset;
  bool isCurrent = false;
  std::function<void()> onUse;
};

class ParentReportSettingsFixture : public SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    uikit::useTheme(true, false);
    db = open();
    // The repository receives raw pointers to DAOs that belong to the database, so open() has to
    // come first and db has to outlive config.
    config = std::make_shared<CountingConfiguration>(std::make_unique<ParentReportConfigurationRepositoryImpl>(
        ParentReportConfigurationRepositoryImpl::Dependencies{
            .dao = &db->parentReportConfigurationDao(), .teachers = &db->teacherDao(), .clock = {}}));
    center = makeCenter();
  }
  void TearDown() override {
    // The host goes first because it owns the shown page as a child, and the page works against
    // the centre.
    host.reset();
    center.reset();
    uikit::useTheme(false, false);
    SchemaFixture::TearDown();
  }

  // Each call gives a separate holder over the same repository, overview and id counter. The
  // counter rises before use, so the first new preset is custom-1 and a second holder carries on
  // from there. The fixed clock keeps dates repeatable.
  [[nodiscard]] std::shared_ptr<ParentReportCenterCubit> makeCenter() {
    return std::make_shared<ParentReportCenterCubit>(ParentReportCenterCubit::Dependencies{
        .configuration = config.get(),
        .overview = &overview,
        .clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); },
        .newId = [this] { return QStringLiteral("custom-%1").arg(++ids); }});
  }

  /// Page dependencies over the fixture's holder and recording openers.
  [[nodiscard]] ParentReportSettingsDependencies deps() {
    // The openers capture the fixture, so a page built from these dependencies must not outlive
    // it.
    ParentReportSettingsDependencies d;
    d.center = center;
    d.push = [this](const QString& location) { pushed << location; };
    d.back = [this] { ++backs; };
    d.openEditor = [this](QWidget*, ParentReportTemplateEditorSheet::SaveCallback onSave,
                          const ParentReportSettings& settings, const ParentReportPreset& preset) {
      editors.push_back({preset, settings, std::move(onSave)});
    };
    d.openPreview = [this](QWidget*, bool isCurrent, std::function<void()> onUse, const ParentReportPreset& preset,
                           const ParentReportSettings&) { previews.push_back({preset, isCurrent, std::move(onUse)}); };
    return d;
  }

  /// Puts `page` in a shown offscreen window of `size`.
  template <class Page>
  Page* show(Page* page, QSize size = QSize(900, 900)) {
    // Replacing the host deletes the previous window together with the page inside it, so a page
    // pointer from an earlier show() is dead after this line.
    host = std::make_unique<QWidget>();
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->resize(size);
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    page->setParent(host.get());
    layout->addWidget(page);
    host->show();
    processEvents(4);
    return page;
  }

  /// Custom presets straight into the table, as an earlier session left them.
  void storePreset(const ParentReportPreset& preset) { ASSERT_TRUE(config->saveCustomPreset(preset)); }

  // Members are destroyed in reverse order: the host goes first and the database last, after
  // everything that points into it.
  std::unique_ptr<AppDatabase> db;
  std::shared_ptr<CountingConfiguration> config;
  NoRecentReports overview;
  std::shared_ptr<ParentReportCenterCubit> center;
  int ids = 0;
  QStringList pushed;
  int backs = 0;
  std::vector<EditorRequest> editors;
  std::vector<PreviewRequest> previews;
  std::unique_ptr<QWidget> host;
};

}  // namespace quorvi::testing
