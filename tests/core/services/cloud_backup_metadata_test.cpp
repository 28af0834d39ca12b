/*
 * Checks the cloud metadata record and the pure decisions built on it: reading and writing its
 * JSON, choosing the next version slot, comparing with a stored baseline and deciding how to sync.
 * The tests touch no network, file or settings; they pass in literal records and instants and
 * compare the answers. Times go through cloudTestUtc, so texts with different offsets become
 * comparable UTC values.
 */
#include "core/services/cloud_backup_metadata.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

QDateTime cloudTestUtc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toUTC(); }

TEST(CloudMetadataTest, ReadsDefaultsAndWritesInOrder) {
  // The time is the one key that must be present; the other values fall back to defaults or stay
  // empty, and empty optionals are left out of the written JSON.
  const CloudMetadata m = CloudMetadata::fromJson(nlohmann::json::parse(R"({"lastModifiedTime":"2026-03-10T09:30:15.120Z"})"));
  EXPECT_EQ(m.databaseVersion, 1);
  EXPECT_EQ(m.fileSize, 0);
  EXPECT_EQ(m.appVersion, QStringLiteral("1.0.0"));
  EXPECT_FALSE(m.revision || m.deviceId || m.deviceLabel || m.sha256 || m.versionSlot || m.versionAt);
  EXPECT_EQ(m.toJson().dump(),
            R"({"databaseVersion":1,"lastModifiedTime":"2026-03-10T09:30:15.120Z","fileSize":0,"appVersion":"1.0.0"})");

  CloudMetadata full = m;
  full.databaseVersion = 67;
  full.revision = 3;
  full.deviceId = QStringLiteral("dev");
  full.deviceLabel = QStringLiteral("Windows");
  full.sha256 = QString(64, QLatin1Char('a'));
  full.versionSlot = 2;
  // 11:30 at +02:00 is 09:30 UTC, which is the text expected for versionAt below.
  full.versionAt = cloudTestUtc("2026-03-10T11:30:15.120+02:00");
  const std::string text = full.toJson().dump();
  EXPECT_EQ(text, R"({"databaseVersion":67,"lastModifiedTime":"2026-03-10T09:30:15.120Z","fileSize":0,"appVersion":"1.0.0",)"
                  R"("revision":3,"deviceId":"dev","deviceLabel":"Windows","sha256":")" +
                      std::string(64, 'a') + R"(","versionSlot":2,"versionAt":"2026-03-10T09:30:15.120Z"})");
  EXPECT_EQ(CloudMetadata::fromJson(nlohmann::json::parse(text)), full);
}

TEST(CloudMetadataTest, UnreadableRecords) {
  for (const char* text : {R"([])", R"({})", R"({"lastModifiedTime":"yesterday"})",
                           R"({"lastModifiedTime":"2026-03-10T09:30:15Z","fileSize":"12"})",
                           R"({"lastModifiedTime":"2026-03-10T09:30:15Z","revision":"1"})",
                           R"({"lastModifiedTime":5})"}) {
    EXPECT_THROW((void)CloudMetadata::fromJson(nlohmann::json::parse(text)), CloudMetadataFormatException) << text;
  }
  // An unparsable versionAt only counts as absent; unknown keys are ignored.
  const auto m = CloudMetadata::fromJson(
      nlohmann::json::parse(R"({"x":1,"versionAt":"soon","lastModifiedTime":"2026-03-10T09:30:15Z"})"));
  EXPECT_FALSE(m.versionAt.has_value());
}

TEST(CloudMetadataTest, NextVersionSlot) {
  const QDateTime kept = cloudTestUtc("2026-03-10T00:00:00.000Z");
  CloudMetadata cloud;
  cloud.lastModifiedTime = kept;
  cloud.versionAt = kept;
  struct Case {
    std::optional<int> previous;
    bool explicitUpload;
    qint64 secsAfter;
    std::optional<int> slot;
  };
  // Slots rotate through 0 to 4, so 4 is followed by 0 and no previous slot starts at 0. An
  // explicit upload ignores the age of the last version (60 s later still gives 2). An automatic
  // one needs six full hours: 5 h 59 min gives none, exactly 6 h gives 2, and a clock behind the
  // kept time gives none.
  const std::vector<Case> cases = {
      {4, false, 7 * 3600, 0},          {std::nullopt, false, 7 * 3600, 0},
      {1, true, 60, 2},                 {1, false, 5 * 3600 + 59 * 60, std::nullopt},
      {1, false, 6 * 3600, 2},          {1, false, -60, std::nullopt},
  };
  for (const Case& c : cases) {
    cloud.versionSlot = c.previous;
    EXPECT_EQ(nextCloudVersionSlot(cloud, c.explicitUpload, kept.addSecs(c.secsAfter)), c.slot) << c.secsAfter;
  }
  EXPECT_EQ(nextCloudVersionSlot(std::nullopt, false, kept), 0);
}

TEST(CloudMetadataTest, BaselineAndDecision) {
  CloudMetadata cloud;
  cloud.lastModifiedTime = cloudTestUtc("2026-03-10T09:30:15.120Z");
  cloud.revision = 7;
  const auto sameInstant = std::optional<QDateTime>(cloudTestUtc("2026-03-10T11:30:15.120+02:00"));
  // The revision decides when the baseline has one: 7 matches without a time, and 8 fails although
  // the time is equal. The time counts only when no revision was stored, and a baseline with
  // neither never matches.
  EXPECT_TRUE(matchesCloudBaseline(cloud, std::nullopt, 7));
  EXPECT_TRUE(matchesCloudBaseline(cloud, sameInstant, 7));
  EXPECT_FALSE(matchesCloudBaseline(cloud, sameInstant, 8));
  EXPECT_FALSE(matchesCloudBaseline(cloud, std::nullopt, std::nullopt));
  EXPECT_TRUE(matchesCloudBaseline(cloud, sameInstant, std::nullopt));
  // Written as UTC, read back, it matches the baseline stored from it.
  const CloudMetadata reread = CloudMetadata::fromJson(nlohmann::json::parse(cloud.toJson().dump()));
  EXPECT_TRUE(matchesCloudBaseline(reread, cloud.lastModifiedTime, std::nullopt));

  // No cloud copy means upload. With a copy, the baseline match and the dirty flag give the four
  // other answers; dirty without a match is the conflict.
  EXPECT_EQ(decideCloudSync(std::nullopt, false, std::nullopt, std::nullopt), CloudSyncDecision::uploadNeeded);
  EXPECT_EQ(decideCloudSync(cloud, false, sameInstant, 7), CloudSyncDecision::upToDate);
  EXPECT_EQ(decideCloudSync(cloud, true, sameInstant, 7), CloudSyncDecision::uploadNeeded);
  EXPECT_EQ(decideCloudSync(cloud, false, std::nullopt, std::nullopt), CloudSyncDecision::cloudChanged);
  EXPECT_EQ(decideCloudSync(cloud, true, std::nullopt, std::nullopt), CloudSyncDecision::conflict);
}

}  // namespace
}  // namespace quorvi
