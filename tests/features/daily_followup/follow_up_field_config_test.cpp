/*
 * Checks how a stored definition row turns into a FollowUpFieldConfig and how draft labels change
 * with the language. The conversion tests take their rows from one helper and vary the source, the
 * value type and the options text, so a difference in the result comes from those three. Rows are
 * plain structs built in memory, and an unreadable one shows up as a thrown LessonArgumentError.
 */
#include "features/daily_followup/domain/follow_up_field_config.h"

#include "core/database/daos/lesson_errors.h"
#include "features/daily_followup/domain/follow_up_levels.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// enabled is false while includeInReport is true, so a conversion that mixed up those two flags
// would fail the whole-struct comparison in the first test.
FollowUpFieldDefinitionData definitionRow(QString source, QString valueType, std::optional<QString> options) {
  FollowUpFieldDefinitionData row;
  row.id = u"f1"_s;
  row.key = u"custom_abcdefgh"_s;
  row.source = std::move(source);
  row.valueType = std::move(valueType);
  row.name = u"Tajweed"_s;
  row.optionsJson = std::move(options);
  row.isBuiltIn = false;
  row.enabled = false;
  row.includeInReport = true;
  row.sortOrder = 9;
  return row;
}

TEST(FollowUpFieldConfigTest, FromRowCopiesTheRowAndDecodesItsOptions) {
  const auto config = FollowUpFieldConfig::fromRow(
      definitionRow(u"customField"_s, u"select"_s, u"[{\"value\":\"a\",\"label\":\"A\"}]"_s));
  const FollowUpFieldConfig expected{.id = u"f1"_s,
                                     .key = u"custom_abcdefgh"_s,
                                     .source = FollowUpFieldSource::customField,
                                     .valueType = FollowUpFieldValueType::select,
                                     .name = u"Tajweed"_s,
                                     .options = {{u"a"_s, u"A"_s}},
                                     .isBuiltIn = false,
                                     .enabled = false,
                                     .includeInReport = true,
                                     .sortOrder = 9};
  EXPECT_EQ(config, expected);
}

TEST(FollowUpFieldConfigTest, EverySourceAndValueTypeReadsByItsExactName) {
  const struct {
    QString source;
    FollowUpFieldSource expected;
  } sources[] = {{u"canonicalAttendance"_s, FollowUpFieldSource::canonicalAttendance},
                 {u"canonicalExams"_s, FollowUpFieldSource::canonicalExams},
                 {u"canonicalMonthlyDues"_s, FollowUpFieldSource::canonicalMonthlyDues},
                 {u"followUpColumn"_s, FollowUpFieldSource::followUpColumn},
                 {u"customField"_s, FollowUpFieldSource::customField}};
  for (const auto& c : sources) {
    EXPECT_EQ(FollowUpFieldConfig::fromRow(definitionRow(c.source, u"text"_s, std::nullopt)).source, c.expected)
        << c.source.toStdString();
  }
  // The loop holds the value type at text while the source varies; select is covered by the first
  // test.
  EXPECT_EQ(FollowUpFieldConfig::fromRow(definitionRow(u"customField"_s, u"text"_s, std::nullopt)).valueType,
            FollowUpFieldValueType::text);
}

TEST(FollowUpFieldConfigTest, NullOrEmptyOptionsGiveNoOptions) {
  // An absent value and a present but empty string must both decode to an empty list, even for a
  // select field.
  for (const std::optional<QString>& json : {std::optional<QString>(), std::optional<QString>(u""_s)}) {
    EXPECT_TRUE(FollowUpFieldConfig::fromRow(definitionRow(u"customField"_s, u"select"_s, json)).options.empty());
  }
}

TEST(FollowUpFieldConfigTest, AnUnknownSourceOrValueTypeIsAnArgumentError) {
  // Each case pairs one bad name with one valid name, so the throw can be traced to a single
  // column. "CustomField" and "Select" differ from accepted names in one capital letter, which
  // pins the match as case-sensitive.
  const struct {
    QString source;
    QString valueType;
  } cases[] = {{u"CustomField"_s, u"text"_s}, {u""_s, u"text"_s}, {u"customField"_s, u"Select"_s},
               {u"customField"_s, u"number"_s}};
  for (const auto& c : cases) {
    EXPECT_THROW((void)FollowUpFieldConfig::fromRow(definitionRow(c.source, c.valueType, std::nullopt)),
                 LessonArgumentError)
        << c.source.toStdString() << " " << c.valueType.toStdString();
  }
}

TEST(FollowUpFieldConfigTest, DraftLabelsFollowTheLanguage) {
  // The enum type picks the overload; the flag picks English when true and Arabic when false.
  EXPECT_EQ(followUpDraftLabel(MemorizationLevel::fair, true), u"Fair"_s);
  EXPECT_EQ(followUpDraftLabel(MemorizationLevel::fair, false), u"متوسط"_s);
  EXPECT_EQ(followUpDraftLabel(HomeworkStatus::notDone, true), u"Not done"_s);
  EXPECT_EQ(followUpDraftLabel(HomeworkStatus::notDone, false), u"لم يُنجز"_s);
  EXPECT_EQ(followUpDraftLabel(InteractionLevel::average, true), u"Average"_s);
  EXPECT_EQ(followUpDraftLabel(InteractionLevel::active, false), u"فعال"_s);
}

}  // namespace
}  // namespace quorvi
