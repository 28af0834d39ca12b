/*
 * Keeps the month's steps in one ordered table and, once the month has run, picks the hosted-side
 * checks that belong to the steps that ran.
 */
#include "month_steps.h"

#include "road_backend.h"

#include <vector>

namespace quorvi::e2e {

namespace {

// The assistant and team numbers serve both the table and expectMonthOnBackend(), so a check stays
// with its step.
enum MonthStep { kAssistantStep = 7, kGuideStep = 8, kTeamStep = 9 };

}  // namespace

const RoadStep* monthSteps(int* count) {
  static const std::vector<RoadStep> steps = {
      {1, "follow_up", &stepFollowUp},
      {2, "private_lessons", &stepPrivateLessons},
      {3, "parent_reports", &stepParentReports},
      {4, "reports", &stepMonthReports},
      {5, "certificates", &stepMonthCertificates},
      {6, "id_cards", &stepIdCards},
      {kAssistantStep, "assistant", &stepAssistant},
      {kGuideStep, "guide", &stepGuide},
      {kTeamStep, "team", &stepTeam},
      {10, "backup", &stepMonthBackup},
  };
  *count = static_cast<int>(steps.size());
  // Stays valid after the return, since the vector is static.
  return steps.data();
}

void expectMonthOnBackend(const RoadBackend& backend, int onlyStep) {
  // Zero or less means the whole month: 0 runs both checks, 9 only the team's, 4 neither.
  const auto ran = [onlyStep](int step) { return onlyStep <= 0 || onlyStep == step; };
  if (ran(kAssistantStep)) expectAssistantOnProxy(backend.assistant);
  if (ran(kTeamStep)) expectTeamOnBackend(backend.peer);
}

}  // namespace quorvi::e2e
