#pragma once

#include <QString>

#include <array>

namespace quorvi {

/// The help topics of the pages that carry a help button, in their order.
enum class HelpTopic {
  home,
  students,
  studentDetail,
  privateStudent,
  groups,
  groupDetail,
  schedule,
  weeklySchedule,
  addSession,
  attendanceLog,
  payments,
  reports,
  parentReports,
  settings,
};

inline constexpr std::array kHelpTopics = {
    HelpTopic::home,          HelpTopic::students,      HelpTopic::studentDetail,
    HelpTopic::privateStudent, HelpTopic::groups,       HelpTopic::groupDetail,
    HelpTopic::schedule,      HelpTopic::weeklySchedule, HelpTopic::addSession,
    HelpTopic::attendanceLog, HelpTopic::payments,      HelpTopic::reports,
    HelpTopic::parentReports, HelpTopic::settings,
};

/// The topic's name as written in keys ("home", "studentDetail", ...).
[[nodiscard]] QString helpTopicName(HelpTopic topic);

}  // namespace quorvi
