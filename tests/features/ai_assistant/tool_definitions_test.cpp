// The tool table as the proxy receives it, against the declarations kept in
// the tree, and the look-ups the chat relies on.
#include "features/ai_assistant/domain/tools/tool_definitions.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Gives the path of the JSON file from the source root in QUORVI_SOURCE_DIR. With the variable
// unset, qgetenv yields an empty array and the path starts at "/tests", so the open in the test
// below would normally fail and print that path.
QString declarationsFile() {
  return QString::fromLocal8Bit(qgetenv("QUORVI_SOURCE_DIR")) + u"/tests/features/ai_assistant/tool_declarations.json"_s;
}

TEST(ToolDefinitionsTest, DeclarationsMatchTheFileInTheTree) {
  QFile file(declarationsFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  // Trimming lets the file end in a newline, which dump() does not write.
  const std::string expected = file.readAll().trimmed().toStdString();
  // The comparison is on text, so key order, tool order and the two-space indent all have to
  // match, not just the values.
  EXPECT_EQ(ToolDefinitions::declarations().dump(2), expected);
}

// The three tallies add up to the table size (11 + 8 + 2 = 21), so adding a tool or changing its
// risk level means updating the numbers here as well as the JSON file.
TEST(ToolDefinitionsTest, TwentyOneUniqueToolsWithTheirRiskLevels) {
  const std::vector<ToolDefinition> all = ToolDefinitions::all();
  ASSERT_EQ(all.size(), 21u);
  QSet<QString> names;
  int safe = 0, confirm = 0, destructive = 0;
  for (const ToolDefinition& d : all) {
    names.insert(d.name);
    // Asserted, not expected, because the next line dereferences the pointer.
    ASSERT_NE(ToolDefinitions::byName(d.name), nullptr);
    EXPECT_EQ(*ToolDefinitions::byName(d.name), d);
    // Each comparison adds 0 or 1, so a tool raises exactly one of the three tallies.
    safe += d.riskLevel == ToolRiskLevel::safe;
    confirm += d.riskLevel == ToolRiskLevel::confirm;
    destructive += d.riskLevel == ToolRiskLevel::destructive;
  }
  // A set drops duplicates, so 21 names from 21 entries means no two tools share one.
  EXPECT_EQ(names.size(), 21);
  EXPECT_EQ(safe, 11);
  EXPECT_EQ(confirm, 8);
  EXPECT_EQ(destructive, 2);
  EXPECT_EQ(all.front().name, u"search_student"_s);
  EXPECT_EQ(all.back().name, u"mark_payment"_s);
  EXPECT_EQ(ToolDefinitions::byName(u"no_such_tool"_s), nullptr);
  // A name with no entry still gets a risk level, and it is confirm, not safe.
  EXPECT_EQ(ToolDefinitions::riskLevelOf(u"no_such_tool"_s), ToolRiskLevel::confirm);
  EXPECT_EQ(ToolDefinitions::riskLevelOf(u"delete_student"_s), ToolRiskLevel::destructive);
}

TEST(ToolDefinitionsTest, ToolsWithoutArgumentsHaveEmptyPropertiesAndNoRequired) {
  for (const char* name : {"get_all_groups", "get_today_sessions", "get_overdue_payments"}) {
    const nlohmann::ordered_json p = ToolDefinitions::byName(QString::fromLatin1(name))->parameters;
    EXPECT_TRUE(p.at("properties").is_object() && p.at("properties").empty()) << name;
    EXPECT_FALSE(p.contains("required")) << name;
  }
  const nlohmann::ordered_json report = ToolDefinitions::byName(u"get_attendance_report"_s)->parameters;
  EXPECT_EQ(report.at("properties").size(), 2u);
  EXPECT_FALSE(report.contains("required"));
  const nlohmann::ordered_json method = ToolDefinitions::byName(u"mark_payment"_s)->parameters["properties"]["method"];
  // Comparing the dump pins the order of the enum values too.
  EXPECT_EQ(method.dump(), R"({"type":"string","enum":["cash","instapay","vodafone_cash","bank_transfer"]})");
}

// all() has to hand out an independent list: the first copy is renamed and shortened, and the
// second must still show 21 tools with the old first name.
TEST(ToolDefinitionsTest, EditingAReadListLeavesTheTableAlone) {
  std::vector<ToolDefinition> first = ToolDefinitions::all();
  first.front().name = u"changed"_s;
  first.pop_back();
  const std::vector<ToolDefinition> second = ToolDefinitions::all();
  EXPECT_EQ(second.size(), 21u);
  EXPECT_EQ(second.front().name, u"search_student"_s);
  const nlohmann::ordered_json declaration = second[2].toFunctionDeclaration();
  std::vector<std::string> keys;
  for (const auto& [k, v] : declaration.items()) keys.push_back(k);
  // A declaration carries these three keys in this order and no others, so the risk level is not
  // sent along.
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "description", "parameters"}));
}

}  // namespace
}  // namespace quorvi
