#pragma once

#include "features/daily_followup/domain/follow_up_field_config.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

enum class DailyFollowUpHomeStatus { loading, ready, failure };

/// `recent`: today and the six days before; `byDate`: one calendar date.
enum class DailyFollowUpHomeBrowseMode { recent, byDate };

/// The follow-up home: which lessons it lists and how.
struct DailyFollowUpHomeState {
  DailyFollowUpHomeStatus status = DailyFollowUpHomeStatus::loading;
  DailyFollowUpHomeBrowseMode browseMode = DailyFollowUpHomeBrowseMode::recent;
  /// The date browsed by date; its time of day plays no part.
  QDateTime selectedDate;
  std::optional<QString> groupFilterId;
  std::optional<QString> groupFilterName;
  /// (id, name), by name.
  std::vector<std::pair<QString, QString>> groupOptions;
  std::vector<DailyFollowUpSessionSummary> sessions;

  /// What `copyWith` changes; an absent member keeps its value. The filter
  /// members can be set to none explicitly.
  struct Changes {
    std::optional<DailyFollowUpHomeStatus> status;
    std::optional<DailyFollowUpHomeBrowseMode> browseMode;
    std::optional<QDateTime> selectedDate;
    std::optional<std::optional<QString>> groupFilterId;
    std::optional<std::optional<QString>> groupFilterName;
    std::optional<std::vector<std::pair<QString, QString>>> groupOptions;
    std::optional<std::vector<DailyFollowUpSessionSummary>> sessions;
  };

  [[nodiscard]] DailyFollowUpHomeState copyWith(Changes changes) const {
    DailyFollowUpHomeState next = *this;
    if (changes.status) next.status = *changes.status;
    if (changes.browseMode) next.browseMode = *changes.browseMode;
    if (changes.selectedDate) next.selectedDate = *changes.selectedDate;
    if (changes.groupFilterId) next.groupFilterId = *changes.groupFilterId;
    if (changes.groupFilterName) next.groupFilterName = *changes.groupFilterName;
    if (changes.groupOptions) next.groupOptions = std::move(*changes.groupOptions);
    if (changes.sessions) next.sessions = std::move(*changes.sessions);
    return next;
  }

  friend bool operator==(const DailyFollowUpHomeState&, const DailyFollowUpHomeState&) = default;
};

}  // namespace quorvi
