/*
 * Checks the path from a message template to the text sent to a parent. The first tests feed the
 * engine hand-made tokens, to fix its rules for placeholders, blocks and blank lines. The later
 * ones go through ParentReportMessageRenderer with a whole report, which supplies the tokens and
 * picks the built-in message when the template is blank. Blocks are settled by key, so a blank
 * value removes everything between its tags.
 */
#include "features/parent_reports/domain/messages/parent_report_message_template_engine.h"

#include "features/parent_reports/domain/messages/parent_report_message_renderer.h"
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"
#include "features/parent_reports/domain/messages/parent_daily_report_text_renderer.h"
#include "features/parent_reports/domain/parent_report_preset.h"
#include "parent_report_delivery_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace template_engine_test {

using namespace delivery_fixtures;

// Builds the token map straight from pairs, so the engine can be tested without a report.
ParentReportTokenMap tokensOf(std::initializer_list<std::pair<QString, QString>> entries) {
  ParentReportTokenMap map;
  for (const auto& [key, value] : entries) map.set(key, value);
  return map;
}

TEST(ParentReportMessageTemplateEngineTest, RendersBlocksPlaceholdersAndBlankLines) {
  // "empty" and "spaces" both count as blank for a block. The value of "braces" looks like
  // template text; it shows that inserted values are not read again as tags.
  const ParentReportTokenMap tokens = tokensOf({{u"name"_s, u"Omar"_s},
                                                {u"note"_s, u"Revise"_s},
                                                {u"empty"_s, QString()},
                                                {u"spaces"_s, u"   "_s},
                                                {u"braces"_s, u"{{name}} {{#note}}x{{/note}}"_s},
                                                {u"outer"_s, u"yes"_s}});
  struct Case {
    const char* name;
    QString templ;
    QString expected;
  };
  // In the nested case of one key, the first "{{/note}}" closes the outer block. The inner opening
  // tag goes out as plain text, and so would the last closing tag, but the expected text ends with
  // one: "a{{#note}}b" is the kept body, then "c{{/note}}" follows outside the block.
  const std::vector<Case> cases = {
      {"placeholder", u"Hi {{name}}!"_s, u"Hi Omar!"_s},
      {"unknown key reads empty", u"Hi {{nobody}}!"_s, u"Hi !"_s},
      {"spaces inside braces stay", u"Hi {{ name }}"_s, u"Hi {{ name }}"_s},
      {"kept block", u"A{{#note}} note: {{note}}{{/note}}B"_s, u"A note: ReviseB"_s},
      {"dropped block", u"A{{#empty}}gone {{name}}{{/empty}}B"_s, u"AB"_s},
      {"only spaces count as blank", u"A{{#spaces}}gone{{/spaces}}B"_s, u"AB"_s},
      {"block kept though its placeholders are empty", u"{{#note}}[{{empty}}]{{/note}}"_s, u"[]"_s},
      {"unclosed block stays and later placeholders fill", u"{{#note}}x {{name}}"_s, u"{{#note}}x Omar"_s},
      // Its key runs to the first "}}", so the tag is the whole text; the
      // placeholder inside it is still filled.
      {"opening tag without its end", u"{{#note x {{name}}"_s, u"{{#note x Omar"_s},
      {"closing tag alone stays", u"a{{/note}}b"_s, u"a{{/note}}b"_s},
      {"nested different keys", u"{{#outer}}o{{#empty}}e{{/empty}}{{#note}}n{{/note}}{{/outer}}"_s, u"on"_s},
      {"outer blank drops inner", u"{{#empty}}o{{#note}}n{{/note}}{{/empty}}x"_s, u"x"_s},
      // The first closing tag of the key ends the block.
      {"nested same key", u"{{#note}}a{{#note}}b{{/note}}c{{/note}}"_s, u"a{{#note}}bc{{/note}}"_s},
      {"braces in a value stay literal", u"{{braces}}"_s, u"{{name}} {{#note}}x{{/note}}"_s},
      {"CRLF ends and trailing spaces go", u"a  \r\nb\t\r\n"_s, u"a\nb"_s},
      {"runs of blank lines become one", u"a\n\n\n\nb"_s, u"a\n\nb"_s},
      {"a line of spaces is blank", u"a\n   \nb"_s, u"a\n\nb"_s},
      {"blank lines at either end go", u"\n\n  \na\n\n"_s, u"a"_s},
      {"leading spaces of a line stay", u"  a"_s, u"  a"_s},
      {"empty", QString(), QString()},
  };
  for (const Case& c : cases) {
    // The case name is printed on failure, since the rows share one assertion.
    EXPECT_EQ(ParentReportMessageTemplateEngine::render(c.templ, tokens), c.expected) << c.name;
  }
}

// A template of many thousand tags, unclosed or each of its own key (a
// pasted or synced text), is read in one pass: the tags stay as written and
// the blocks around them still render.
TEST(ParentReportMessageTemplateEngineTest, ManyUnclosedAndDistinctTagsRenderWhole) {
  const ParentReportTokenMap tokens = tokensOf({{u"name"_s, u"Omar"_s}, {u"note"_s, u"Revise"_s}});
  QString unclosed;
  // Even steps repeat one known key, odd steps add a key that occurs once. Looking for the missing
  // end of each tag by scanning the rest of the text would take time quadratic in the 150000 tags.
  for (int i = 0; i < 150000; ++i) unclosed += (i % 2 == 0) ? u"{{#note}}"_s : u"{{#k%1}}"_s.arg(i);
  // An unclosed tag is neither kept as a block nor dropped, whether or not its key has a value.
  // The placeholder after all of them is still filled.
  EXPECT_EQ(ParentReportMessageTemplateEngine::render(unclosed + u"{{name}}"_s, tokens), unclosed + u"Omar"_s);
  QString blocks;
  QString expected;
  for (int i = 0; i < 50000; ++i) {
    // `arg` replaces both %1 marks, so the opening and closing keys match. Each round drops the
    // block of its unknown key and keeps the note block, which adds "Omar ".
    blocks += u"{{#k%1}}gone{{/k%1}}{{#note}}{{name}} {{/note}}"_s.arg(i);
    expected += u"Omar "_s;
  }
  // The result is a single line, and the engine strips spaces at the end of a line, so the last
  // "Omar " loses its space.
  EXPECT_EQ(ParentReportMessageTemplateEngine::render(blocks, tokens), expected.trimmed());
}

// The built-in template over the daily fixture, in Arabic.
TEST(ParentReportMessageTemplateEngineTest, BuiltInTemplateMatchesItsReference) {
  ParentDailyReport r = dailyReport();
  r.resolvedConfig->messageTemplate = ParentReportPreset::builtInMessageTemplate();
  // The fixture's names are English; Arabic ones replace them so that the reference reads as a
  // real message. The teacher's note is left as it is and shows up untranslated.
  r.facts.student.name = u"عمر حسن"_s;
  r.facts.context.groupName = u"مجموعة الفجر"_s;
  r.resolvedConfig->identity.prefix = u"أ."_s;
  r.resolvedConfig->identity.name = u"سمير عادل"_s;
  // Removing the centre name, exams, custom fields and parent note empties their tokens. The
  // reference has no trace of them, neither a heading nor a doubled blank line.
  r.resolvedConfig->identity.centerName.reset();
  r.resolvedConfig->identity.subject = u"الرياضيات"_s;
  r.facts.examEntries.clear();
  r.facts.customFieldEntries.clear();
  r.presentation.parentNote.reset();
  r.facts.finance->arrearsAmount = 100;
  // Taken from the formatter the tokens use, so the reference does not fix how the date of the
  // next session is written.
  const QString next = ParentReportTemplateTokens::dateAndTime(u"ar", at(2026, 3, 6, 17, 30));
  const QString expected =
      u"*تقرير متابعة الطالب – Quorvi*\n"
      u"\n"
      u"*المعلم:* أ. سمير عادل\n"
      u"*المادة:* الرياضيات\n"
      u"*الطالب:* عمر حسن\n"
      u"*المجموعة:* مجموعة الفجر\n"
      u"*التاريخ:* ٤ مارس ٢٠٢٦\n"
      u"\n"
      u"━━━━━━━━━━━━━━\n"
      u"\n"
      u"*الحضور*\n"
      u"حاضر في الموعد\n"
      u"\n"
      u"*الواجب*\n"
      u"تم حل الواجب بالكامل\n"
      u"\n"
      u"*التسميع*\n"
      u"ممتاز\n"
      u"الدرجة: ٨ / ١٠\n"
      u"\n"
      u"*الأداء العام*\n"
      u"ممتاز\n"
      u"\n"
      u"*المستحقات*\n"
      u"المستحق: ٣٠٠ ج.م\n"
      u"متأخرات: ١٠٠ ج.م\n"
      u"\n"
      u"*الحصة القادمة*\n"_s +
      next +
      u"\n"
      u"\n"
      u"*ملاحظة المعلم*\n"
      u"Keep it up\n"
      u"\n"
      u"━━━━━━━━━━━━━━\n"
      u"\n"
      u"مع تحيات\n"
      u"*أ. سمير عادل*\n"
      u"\n"
      u"Quorvi\n"
      u"إدارة الطلاب والدروس"_s;
  EXPECT_EQ(ParentReportMessageRenderer::render(arabic(), u"ar", r), expected);
}

TEST(ParentReportMessageTemplateEngineTest, BlankTemplateFallsBackToTheBuiltInMessage) {
  ParentDailyReport r = dailyReport();
  // A missing template and one of only whitespace are treated alike.
  for (const std::optional<QString>& templ : {std::optional<QString>(), std::optional(u" \n "_s)}) {
    r.resolvedConfig->messageTemplate = templ;
    EXPECT_EQ(ParentReportMessageRenderer::render(english(), u"en", r),
              ParentDailyReportTextRenderer::render(english(), u"en", r));
  }
  // A template with text replaces the built-in message entirely; nothing is added around it.
  r.resolvedConfig->messageTemplate = u"{{#parent_note}}Note: {{parent_note}}{{/parent_note}}"_s;
  EXPECT_EQ(ParentReportMessageRenderer::render(english(), u"en", r), u"Note: Please revise lesson 2"_s);
  // A hidden parent note drops its block.
  std::erase(r.presentation.visibleSections, ParentReportSection::parentNote);
  // The fallback depends on the template being blank, not on its result: this template has text,
  // so an empty message stays empty.
  EXPECT_EQ(ParentReportMessageRenderer::render(english(), u"en", r), QString());
}

}  // namespace template_engine_test
}  // namespace quorvi
