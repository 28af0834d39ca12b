/*
 * Pins the ids that name billing dues and session-cycle anomalies to fixed values, and then shows
 * which plain-text names some of them come from. A changed prefix, separator or field order fails
 * here, since a new id would no longer match a row stored under the old one.
 */
#include "core/database/daos/billing_dao.h"
#include "features/billing/domain/billing_obligation_ids.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Expected ids computed independently with Python's uuid.uuid5(NAMESPACE_URL, name).
TEST(BillingObligationIdTest, MatchesIndependentUuidV5Vectors) {
  EXPECT_EQ(billing_obligation_id::monthlyGroup(u"S1"_s, u"G1"_s, 2026, 4), u"c5ce696b-9154-5350-a9a1-a95f1ab2cd3f"_s);
  EXPECT_EQ(billing_obligation_id::monthlyPrivate(u"S1"_s, 2026, 12), u"15e10d01-23f9-595d-a1f7-44bd5701f0a7"_s);
  EXPECT_EQ(billing_obligation_id::session(u"S1"_s, u"L9"_s), u"336291f3-ae92-5630-87ca-a10b60838eaf"_s);
  EXPECT_EQ(billing_obligation_id::sessionCycle(u"group:G"_s, u"S"_s, 3), u"b58896c1-968a-5b36-bffd-c2995e6032ff"_s);
  EXPECT_EQ(BillingDao::sessionCycleAnomalyId(u"C1"_s, u"surplus"_s, u"L2"_s),
            u"c30d7e4e-c6c8-5723-a1a7-0d56b353d036"_s);
  // Python hashes the UTF-8 bytes of the name, so a student id in Arabic letters and digits checks
  // the text encoding as well.
  EXPECT_EQ(billing_obligation_id::monthlyGroup(u"طالب-١"_s, u"G1"_s, 2026, 1),
            u"7f97d912-3a54-5e3f-b0cf-828e87e3d1f6"_s);
}

TEST(BillingObligationIdTest, NamedIdsAreThePrefixedNameIds) {
  EXPECT_EQ(billing_obligation_id::fromName(u"monthly:S1:G1:2026:4"_s),
            billing_obligation_id::monthlyGroup(u"S1"_s, u"G1"_s, 2026, 4));
  // The key itself holds a colon: "group:G", "S" and 3 join to "group:G:S:3".
  EXPECT_EQ(billing_obligation_id::sessionCycleFromKey(u"group:G:S:3"_s),
            billing_obligation_id::sessionCycle(u"group:G"_s, u"S"_s, 3));
  // A leading zero would name another due.
  EXPECT_NE(billing_obligation_id::fromName(u"monthly:S1:G1:2026:04"_s),
            billing_obligation_id::monthlyGroup(u"S1"_s, u"G1"_s, 2026, 4));
}

}  // namespace
}  // namespace quorvi
