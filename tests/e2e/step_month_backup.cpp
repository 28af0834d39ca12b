// Month step 10: a local backup of the month from the settings. The driver
// then starts the app once more on the same folder (RoadPhase.MonthStartedAgain)
// and finds every table as the month left it.
#include "month_steps.h"
#include "road.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace quorvi::e2e {

void stepMonthBackup(Road& road) {
  // A backup's file is named by the second it is made in, and the road's
  // clock may still stand at the second of the first weeks' backup.
  road.advanceClock(60);
  road.settle();
  const DatabaseSnapshot before = road.snapshot();
  QString path;
  ASSERT_TRUE(makeLocalBackupFromSettings(road, QStringLiteral("m10"), &path)) << describe(road);
  ASSERT_FALSE(path.isEmpty()) << "the new backup is not listed";
  EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
  const QStringList changed = road.unexpectedChanges(before, {});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e
