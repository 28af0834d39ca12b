/*
 * Lets a report cubit run its whole flow in memory. HolderUseCases binds the use cases to one
 * store and hands their addresses to the cubit, so building, saving, reviewing and publishing all
 * meet in the same repository. A report starts as the daily fixture, enters the store through
 * saveDraft and then moves by id from draft to reviewed to published. Tests steer the fakes
 * through public fields set before a call and afterwards read what the store and the portal
 * recorded.
 */
#pragma once

// In-memory stand-ins behind a parent report holder: the report store with
// the lifecycle rules, the settings and presets, and a portal that answers
// at once or when told.

#include "core/di/async_support.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/domain/portal/parent_report_portal_publisher.h"
#include "features/parent_reports/domain/usecases/build_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/publish_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/record_parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/usecases/reopen_parent_daily_report_draft.h"
#include "features/parent_reports/domain/usecases/review_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/save_parent_daily_report_draft.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "parent_report_delivery_fixtures.h"

#include <QPromise>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quorvi::holder_fakes {

using namespace Qt::StringLiterals;
using namespace delivery_fixtures;

// A store that keeps reports in memory, with the lifecycle rules.
class MemoryReportRepository final : public CanonicalParentDailyReportRepository {
public:
  // The request is recorded before the failure check, so failed builds count too. The facts come
  // from the daily fixture whatever the request asks for; only its presentation and config are
  // carried over. Nothing is stored until saveDraft.
  Result<ParentDailyReport> build(const ParentDailyReportBuildRequest& request) override {
    requests.push_back(request);
    if (buildFailure) return std::unexpected(*buildFailure);
    ParentDailyReport r = dailyReport();
    r.presentation = request.presentation;
    r.resolvedConfig = request.config;
    return r;
  }
  // Inserts or overwrites by id and keeps the lifecycle the report arrives with.
  Result<ParentDailyReport> saveDraft(const ParentDailyReport& report) override {
    stored[report.id] = report;
    return report;
  }
  Result<std::optional<ParentDailyReport>> reopenDraft(const QString& id) override {
    if (reopenFailure) return std::unexpected(*reopenFailure);
    const auto it = stored.find(id);
    // An unknown id and a report past the draft stage both read as "no draft", which is a success
    // with an empty value, not a failure.
    if (it == stored.end() || it->second.lifecycle != ParentDailyReportLifecycle::draft) return std::nullopt;
    return it->second;
  }
  Result<ParentDailyReport> review(const QString& id) override {
    if (reviewFailure) return std::unexpected(*reviewFailure);
    // The id must have been saved before: `at` throws std::out_of_range for an unknown one. The
    // reference changes the stored report, and the caller gets a copy.
    ParentDailyReport& r = stored.at(id);
    r.lifecycle = ParentDailyReportLifecycle::reviewed;
    return r;
  }
  Result<ParentDailyReport> publish(const QString& id) override {
    ParentDailyReport& r = stored.at(id);
    // A draft fails here, and so does a second publish, because the first one left the report
    // published.
    if (r.lifecycle != ParentDailyReportLifecycle::reviewed) {
      return std::unexpected(ValidationFailure(u"Only reviewed reports can be published"_s));
    }
    r.lifecycle = ParentDailyReportLifecycle::published;
    return r;
  }
  Result<ParentReportDeliveryAttempt> recordDeliveryAttempt(const ParentReportDeliveryAttempt& attempt) override {
    attempts.push_back(attempt);
    return attempt;
  }
  // Stays empty whatever `stored` holds.
  Result<std::vector<ParentDailyReport>> history() override { return std::vector<ParentDailyReport>{}; }
  Result<ParentDailyReport> updatePresentation(const QString&, const PresentationOverrides&) override {
    return std::unexpected(ValidationFailure(u"unused"_s));
  }

  std::vector<ParentDailyReportBuildRequest> requests;
  std::map<QString, ParentDailyReport> stored;
  std::vector<ParentReportDeliveryAttempt> attempts;
  // A failure set here is returned by its method on each call until the test resets it.
  std::optional<Failure> buildFailure;
  std::optional<Failure> reopenFailure;
  std::optional<Failure> reviewFailure;
};

class MemoryConfiguration final : public ParentReportConfigurationRepository {
public:
  Result<ParentReportSettings> loadSettings() override {
    if (failure) return std::unexpected(*failure);
    return settings;
  }
  Result<Unit> saveSettings(const ParentReportSettings& s) override {
    settings = s;
    return Unit{};
  }
  Result<std::vector<ParentReportPreset>> loadPresets() override {
    // Built-in presets come first, then `custom`, which only the test fills: saving or deleting a
    // preset reports success and leaves it as it is.
    std::vector<ParentReportPreset> all = ParentReportPreset::builtIns();
    all.insert(all.end(), custom.begin(), custom.end());
    return all;
  }
  Result<Unit> saveCustomPreset(const ParentReportPreset&) override { return Unit{}; }
  Result<Unit> deleteCustomPreset(const QString&) override { return Unit{}; }

  ParentReportSettings settings;
  std::vector<ParentReportPreset> custom;
  // Read by loadSettings alone; saving and the presets still succeed while it is set.
  std::optional<Failure> failure;
};

class ControlledPortal final : public ParentReportPortalPublisher {
public:
  QFuture<void> publishSnapshot(const ParentDailyReport& report) override {
    // Recorded before the outcome is known, so refused and unfinished publishes are listed too.
    published.push_back(report.id);
    // `pending` wins over `error`. The future stays running until the test finishes `promise`. A
    // second pending publish replaces `promise`, and a QPromise destroyed unfinished cancels its
    // future, so keep a copy of the first if it still matters.
    if (pending) {
      promise = std::make_shared<QPromise<void>>();
      promise->start();
      return promise->future();
    }
    // The error travels inside the future; the call itself does not throw.
    if (error) return failedFuture(std::make_exception_ptr(std::runtime_error(error->toStdString())));
    return readyFuture();
  }
  std::vector<QString> published;
  std::optional<QString> error;
  bool pending = false;
  std::shared_ptr<QPromise<void>> promise;
};

// The six use cases of a report holder over one store.
struct HolderUseCases {
  explicit HolderUseCases(CanonicalParentDailyReportRepository& store)
      : build(store), saveDraft(store), reopenDraft(store), review(store), publish(store), recordAttempt(store) {}

  /// `rest` (share, settings, portal, clock, ids) with these use cases.
  ParentDailyReportCubit::Dependencies dependencies(ParentDailyReportCubit::Dependencies rest) {
    // These are addresses of members, so this object must stay in place and outlive whatever uses
    // the returned dependencies. `rest` is taken by value, and its other fields pass through
    // unchanged.
    rest.build = &build;
    rest.saveDraft = &saveDraft;
    rest.reopenDraft = &reopenDraft;
    rest.review = &review;
    rest.publish = &publish;
    rest.recordAttempt = &recordAttempt;
    return rest;
  }

  BuildParentDailyReport build;
  SaveParentDailyReportDraft saveDraft;
  ReopenParentDailyReportDraft reopenDraft;
  ReviewParentDailyReport review;
  PublishParentDailyReport publish;
  RecordParentReportDeliveryAttempt recordAttempt;
};

}  // namespace quorvi::holder_fakes
