/*
 * Declares the database-backed repository for report settings and presets, built from two DAOs and
 * an optional clock.
 */
#pragma once

#include "features/parent_reports/domain/parent_report_configuration_repository.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class ParentReportConfigurationDao;
class TeacherDao;

class ParentReportConfigurationRepositoryImpl final : public ParentReportConfigurationRepository {
public:
  struct Dependencies {
    // Both DAOs are borrowed, not owned: they must outlive the repository, and the constructor
    // throws std::invalid_argument when either is null.
    ParentReportConfigurationDao* dao = nullptr;
    TeacherDao* teachers = nullptr;
    /// Stamps are stored in UTC; empty means the system clock.
    std::function<QDateTime()> clock;
  };
  explicit ParentReportConfigurationRepositoryImpl(Dependencies deps);

  Result<ParentReportSettings> loadSettings() override;
  Result<Unit> saveSettings(const ParentReportSettings& settings) override;
  Result<std::vector<ParentReportPreset>> loadPresets() override;
  Result<Unit> saveCustomPreset(const ParentReportPreset& preset) override;
  Result<Unit> deleteCustomPreset(const QString& id) override;

private:
  // Current time for the stored stamps, taken from the injected clock if there is one and
  // converted to UTC.
  [[nodiscard]] QDateTime nowUtc() const;
  Dependencies deps_;
};

}  // namespace quorvi
