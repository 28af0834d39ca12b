// BulkStudentLineParser over any pasted text: one entry at most per line,
// each with a name or a phone, the name trimmed to one line with single
// spaces, the phone in the normaliser's canonical form.
#include "core/utils/phone_number_normalizer.h"
#include "features/groups/presentation/models/bulk_student_line_parser.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  const QString input = fuzz::text(data, size);
  const std::vector<BulkStudentLine> lines = BulkStudentLineParser::parse(input);
  require(lines.size() <= size_t(input.count(u'\n') + 1), "at most one entry per line");
  for (const BulkStudentLine& line : lines) {
    require(!line.name.isEmpty() || !line.phone.isEmpty(), "an entry has a name or a phone");
    require(line.name == line.name.trimmed(), "the name is trimmed");
    require(!line.name.contains(u'\n') && !line.name.contains(u'\r') && !line.name.contains(u'\t'),
            "the name is one line without tabs");
    require(!line.name.contains(QStringLiteral("  ")), "the name has no double spaces");
    require(line.phone == PhoneNumberNormalizer::normalize(line.phone), "the phone is in canonical form");
    const qsizetype digits = line.phone.size() - (line.phone.startsWith(u'+') ? 1 : 0);
    require(line.phone.isEmpty() || digits >= 7, "a phone has at least seven digits");
  }
  return 0;
}
