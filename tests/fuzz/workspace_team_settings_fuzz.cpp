// The team settings' lenient read over any stored text: settings always,
// every value inside its range, written out and read back as themselves.
#include "features/workspace/domain/workspace_team_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  const WorkspaceTeamSettings s = decodeWorkspaceTeamSettings(fuzz::text(data, size));
  const int validity = s.defaultInviteValidityDays;
  require(validity == 1 || validity == 3 || validity == 7 || validity == 30, "an offered invite validity");
  require(!s.accessDays.empty(), "at least one access day");
  for (const int day : s.accessDays) require(day >= 1 && day <= 7, "access days are weekdays 1 to 7");
  require(s.accessStartMinute >= 0 && s.accessStartMinute <= 1439, "the start minute is inside the day");
  require(s.accessEndMinute >= 1 && s.accessEndMinute <= 1440, "the end minute is inside the day");
  require(decodeWorkspaceTeamSettings(encodeWorkspaceTeamSettings(s)) == s,
          "read settings write and read back as themselves");
  return 0;
}
