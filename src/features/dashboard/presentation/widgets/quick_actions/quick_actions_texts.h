/*
 * Gives each quick actions text a compile-time id, so callers use a name the compiler checks
 * instead of repeating the key.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::quick_actions_texts {

inline constexpr TextId title{u"quickActionsTitle"};
inline constexpr TextId quickAttendance{u"quickActionsQuickAttendance"};
inline constexpr TextId addStudent{u"quickActionsAddStudent"};
inline constexpr TextId newSession{u"quickActionsNewSession"};
inline constexpr TextId reports{u"quickActionsReports"};
inline constexpr TextId parentReports{u"quickActionsParentReports"};

}  // namespace quorvi::quick_actions_texts
