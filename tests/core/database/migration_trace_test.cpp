/*
 * Checks the static record that tells how far an opening got. An upgrade label and each later step
 * become the current step and push the one before into last completed, while completing clears the
 * current one. The record outlives a single test, so the fixture resets it on both sides.
 */
#include "core/database/migration/migration_trace.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class MigrationTraceTest : public ::testing::Test {
protected:
  void SetUp() override { MigrationTrace::reset(); }
  void TearDown() override {
    // Resetting the trace keeps the listener, so it is removed separately; it refers to a list
    // local to the test.
    MigrationTrace::setOnStep({});
    MigrationTrace::reset();
  }
};

TEST_F(MigrationTraceTest, DescribesEachStageOfAnOpening) {
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=none->none failedAt=before migrations lastCompleted=none"_s);

  MigrationTrace::upgrade(42, 66);
  // The upgrade label is itself a step, so a failure before the first numbered step is reported
  // there.
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=42->66 failedAt=upgrade 42->66 lastCompleted=none"_s);
  MigrationTrace::step(u"v43"_s);
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=42->66 failedAt=v43 lastCompleted=upgrade 42->66"_s);
  EXPECT_EQ(MigrationTrace::fromVersion(), 42);
  EXPECT_EQ(MigrationTrace::currentStep(), u"v43"_s);
  EXPECT_FALSE(MigrationTrace::openCompleted());

  MigrationTrace::step(u"beforeOpen: default teacher"_s);
  MigrationTrace::complete();
  // Completing moves the running step to last completed and leaves nothing to report as failed.
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=42->66 failedAt=none lastCompleted=beforeOpen: default teacher"_s);
  EXPECT_EQ(MigrationTrace::currentStep(), std::nullopt);
  EXPECT_TRUE(MigrationTrace::openCompleted());

  // A later step re-opens the record.
  MigrationTrace::step(u"v2"_s);
  EXPECT_FALSE(MigrationTrace::openCompleted());
}

TEST_F(MigrationTraceTest, ListenerHearsEveryLabelAndSurvivesReset) {
  QStringList heard;
  MigrationTrace::setOnStep([&](const QString& label) { heard << label; });
  MigrationTrace::upgrade(64, 66);
  MigrationTrace::step(u"v65"_s);
  MigrationTrace::complete();
  MigrationTrace::reset();
  MigrationTrace::step(u"beforeOpen: foreign keys"_s);
  // The reset in between adds no label of its own.
  EXPECT_EQ(heard, (QStringList{u"upgrade 64->66"_s, u"v65"_s, u"open complete"_s, u"beforeOpen: foreign keys"_s}));
  EXPECT_EQ(MigrationTrace::fromVersion(), std::nullopt);
  // "open complete" is told, never stored as a step.
  MigrationTrace::complete();
  EXPECT_EQ(MigrationTrace::lastCompletedStep(), u"beforeOpen: foreign keys"_s);
}

}  // namespace
}  // namespace quorvi
