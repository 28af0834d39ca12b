/*
 * Checks that mapping a list of certificate rows gives the same records as mapping each row alone.
 * The rows repeat settings texts under different template ids, so a decoded result reused by its
 * text alone would show up as a wrong template.
 */
#include "features/certificates/data/models/certificate_mappers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// The id goes into the title and the student name too, so a row mapped to the wrong place is
// noticed.
CertificateRecordData certificateRow(const QString& id, const QString& templateId, const QString& configText) {
  CertificateRecordData row;
  row.id = id;
  row.certificateType = u"excellence"_s;
  row.templateId = templateId;
  row.templateConfigSnapshot = configText;
  row.titleSnapshot = u"Title "_s + id;
  row.studentNameSnapshot = u"Student "_s + id;
  row.reasonSnapshot = u"Reason"_s;
  row.issueDate = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
  row.createdAt = row.issueDate;
  row.updatedAt = row.issueDate;
  return row;
}

// Rows that share a settings text decode to what each decodes to alone,
// whatever template they fall back to and however damaged the text.
TEST(CertificateRecordMapperTest, AListOfRowsMapsAsEachRowAlone) {
  const QString gold = uR"({"templateId":"classic","accentVariant":"gold","logoSize":"large"})"_s;
  const QString plain = uR"({"logoPosition":"topStart"})"_s;
  // Both the plain and the damaged text occur under "modern" and under "classic", and neither
  // names a usable template. The last row has a text that names "classic" while its own id is
  // "modern".
  const std::vector<CertificateRecordData> rows{
      certificateRow(u"a"_s, u"classic"_s, gold),   certificateRow(u"b"_s, u"classic"_s, gold),
      certificateRow(u"c"_s, u"modern"_s, plain),   certificateRow(u"d"_s, u"classic"_s, plain),
      certificateRow(u"e"_s, u"modern"_s, u"{not json"_s), certificateRow(u"f"_s, u"classic"_s, u"{not json"_s),
      certificateRow(u"g"_s, u"modern"_s, QString()),       certificateRow(u"h"_s, u"modern"_s, gold),
  };
  const std::vector<CertificateRecord> mapped = CertificateRecordMapper::toEntities(rows);
  ASSERT_EQ(mapped.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CertificateRecord alone = CertificateRecordMapper::toEntity(rows[i]);
    EXPECT_EQ(mapped[i].id, rows[i].id);
    EXPECT_EQ(mapped[i].config, alone.config) << rows[i].id.toStdString();
    EXPECT_EQ(mapped[i].titleSnapshot, alone.titleSnapshot);
    EXPECT_EQ(mapped[i].issueDate, alone.issueDate);
  }
  // These four fall back to the row's own template id: rows c and d share one text, e and f
  // another, yet each pair must differ.
  EXPECT_EQ(mapped[2].config.templateId, u"modern"_s);
  EXPECT_EQ(mapped[3].config.templateId, u"classic"_s);
  EXPECT_EQ(mapped[4].config.templateId, u"modern"_s);
  EXPECT_EQ(mapped[5].config.templateId, u"classic"_s);
}

}  // namespace
}  // namespace quorvi
