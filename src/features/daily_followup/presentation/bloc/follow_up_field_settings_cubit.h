#pragma once

#include "core/bloc/cubit.h"
#include "features/daily_followup/presentation/bloc/follow_up_field_settings_state.h"

#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

class AppDatabase;
class FollowUpFieldDao;

/// Drives the follow-up field settings: which fields exist, their order,
/// whether each is used and shown in the daily reports, and the teacher's
/// custom fields. Made for each opening of the screen.
///
/// A failed write is logged and answers false; the list then keeps its
/// last state (after a failed reorder, the new order) until the next load.
class FollowUpFieldSettingsCubit final : public SafeEmitMixin<Cubit<FollowUpFieldSettingsState>> {
public:
  explicit FollowUpFieldSettingsCubit(AppDatabase& database);
  explicit FollowUpFieldSettingsCubit(FollowUpFieldDao& fields);

  void load();
  /// Indexes as a list view reports a move: `newIndex` counts the positions
  /// before the moved field is taken out.
  bool reorder(int oldIndex, int newIndex);
  bool addCustomField(const QString& name, const std::vector<FollowUpFieldOption>& options,
                      FollowUpFieldValueType valueType);
  bool updateCustomField(const QString& id, const QString& name, const std::vector<FollowUpFieldOption>& options);
  bool archiveCustomField(const QString& id);
  bool setEnabled(const QString& id, bool enabled);
  bool setIncludeInReport(const QString& id, bool includeInReport);

  /// "custom_" and the first 8 characters of a new random UUID.
  [[nodiscard]] static QString newCustomKey();

private:
  bool write(const char* action, const std::function<void()>& step);

  FollowUpFieldDao& fields_;
};

}  // namespace quorvi
