#include "core/utils/log.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(LogEventTest, OneLineWithTagAndFields) {
  EXPECT_EQ(formatLogLine(u"DB", {{u"uid", "abc"}, {u"step", "open complete"}}),
            R"([DB] uid=abc step="open complete")");
  EXPECT_EQ(formatLogLine(u"LOGOUT", {}), "[LOGOUT]");
  // Quotes and line breaks cannot break the line apart.
  EXPECT_EQ(formatLogLine(u"X", {{u"e", "a\"b\nc"}, {u"empty", ""}}), R"([X] e="a\"b\nc" empty="")");
}

}  // namespace
}  // namespace quorvi
