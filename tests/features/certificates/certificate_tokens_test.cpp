/*
 * Covers the path from a reason template to the text and numbers printed on a certificate. The
 * resolver finds tokens, replaces them and tidies the gaps that missing values leave; it also
 * reads and prints the numbers. The payload builder uses those rules to merge a draft's shared
 * fields, a recipient's own fields and the branding into one render payload. Issued records go the
 * other way: their stored snapshots are shown as they are, without resolving the text again.
 */
#include "features/certificates/domain/services/certificate_payload_builder.h"
#include "features/certificates/domain/services/certificate_token_resolver.h"

#include "certificate_test_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using R = CertificateTokenResolver;
using K = CertificateFieldKey;

TEST(CertificateTokenResolverTest, TokensAreFoundByTheirExactSyntax) {
  // Spaces inside the braces are allowed, repeats are listed once in order of first use, and case
  // matters. A name may not start with a digit, and single braces are plain text.
  EXPECT_EQ(R::tokensIn(u"{{ score }} {{score}} {{Score}} {{1abc}} {x} {{max_score}}"_s),
            (QStringList{u"score"_s, u"Score"_s, u"max_score"_s}));
  // A name is ASCII: Arabic letters do not make a token.
  EXPECT_EQ(R::tokensIn(u"{{اسم}} {{é}}"_s), QStringList());
  const CertificateTokenValues values{{u"score"_s, u"18"_s}};
  // A well-formed token without a value, here {{Score}}, vanishes, while text that is no token
  // stays untouched.
  EXPECT_EQ(R::resolve(u"{{ score }}/{{Score}} {{1abc}} {x}"_s, values), u"18/ {{1abc}} {x}"_s);
}

TEST(CertificateTokenResolverTest, TidyTable) {
  // Tidying removes spaces before punctuation, empty brackets and blanks around line breaks, and
  // folds repeated commas and full stops. Repeated exclamation and question marks are kept as
  // emphasis.
  const std::pair<QString, QString> cases[] = {
      {u"لحصوله على 19 من 20 ."_s, u"لحصوله على 19 من 20."_s},
      {u"a  \t b"_s, u"a b"_s},
      {u"line one  \n   line two"_s, u"line one\nline two"_s},
      {u"done ,, yes ..."_s, u"done, yes."_s},
      {u"wow!!! ok??"_s, u"wow!!! ok??"_s},
      {u"تقديرًا للتفوق في  ( )"_s, u"تقديرًا للتفوق في"_s},
      {u"  ، ؛؛ "_s, u"،؛"_s},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(R::tidy(in), out) << in.toStdString();
}

TEST(CertificateTokenResolverTest, ResolvesAndFindsMissingTokens) {
  // Three kinds of missing value are covered: a blank string, an explicit nullopt and, with
  // {{other}}, a key absent from the map.
  const CertificateTokenValues values{{u"score"_s, u"19"_s}, {u"max_score"_s, u"20"_s}, {u"rank"_s, u" "_s},
                                      {u"exam_name"_s, std::nullopt}};
  EXPECT_EQ(R::resolve(u"لحصوله على {{score}} من {{max_score}} ."_s, values), u"لحصوله على 19 من 20."_s);
  // Both tokens resolve to nothing, which leaves "( )" behind; tidying drops the brackets and the
  // space before them.
  EXPECT_EQ(R::resolve(u"تقديرًا للتفوق في {{exam_name}} ({{rank}})"_s, values), u"تقديرًا للتفوق في"_s);
  // Missing names are reported once each, in the order of the text.
  EXPECT_EQ(R::missingTokens(u"{{exam_name}} {{rank}} {{exam_name}} {{score}} {{other}}"_s, values),
            (QStringList{u"exam_name"_s, u"rank"_s, u"other"_s}));
  EXPECT_EQ(R::resolve(u"{{rank}} {{other}}"_s, values), QString());
}

TEST(CertificateTokenResolverTest, NumberTable) {
  // Arabic and Persian digits are read like ASCII ones. A comma is a decimal separator, not a
  // thousands separator, so "1,000" reads as 1. Exponents, "inf" and trailing letters make the
  // whole text unreadable.
  const std::pair<std::optional<QString>, std::optional<double>> reads[] = {
      {u"١٨٫٥"_s, 18.5}, {u"۱۹"_s, 19.0},   {u"18,5"_s, 18.5}, {u"1,000"_s, 1.0}, {u" 20 "_s, 20.0},
      {u""_s, std::nullopt}, {std::nullopt, std::nullopt}, {u"abc"_s, std::nullopt}, {u"1e3"_s, std::nullopt},
      {u"inf"_s, std::nullopt}, {u"١٢a"_s, std::nullopt},
  };
  for (const auto& [in, out] : reads) EXPECT_EQ(R::parseNumber(in), out) << in.value_or(u"<none>"_s).toStdString();

  // Whole numbers print without decimals, others with one. The choice is made before rounding, so
  // 19.96 prints as "20.0" and not "20".
  const std::pair<double, QString> prints[] = {{17.5, u"17.5"_s}, {17.46, u"17.5"_s}, {18.0, u"18"_s},
                                               {0.25, u"0.3"_s},  {-2.5, u"-2.5"_s},   {19.96, u"20.0"_s}};
  for (const auto& [in, out] : prints) EXPECT_EQ(R::formatNumber(in), out) << in;
  // Percentages are rounded to whole numbers, halves upwards: 92.5 becomes 93%.
  const std::pair<double, QString> percents[] = {{92.5, u"93%"_s}, {100.0, u"100%"_s}, {66.666, u"67%"_s},
                                                 {0.5, u"1%"_s}};
  for (const auto& [in, out] : percents) EXPECT_EQ(R::formatPercentage(in), out) << in;
  EXPECT_EQ(R::formatNumber(std::nullopt), std::nullopt);
}

class CertificatePayloadBuilderTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so tests may change this draft freely.
  CertificateDraft draft = testing::certDraft(
      {testing::certRecipient(u"s1"_s, u"Sara"_s, u"g1"_s)},
      u"{{student_name}} got {{score}}/{{max_score}} ({{percentage}}) in {{exam_name}} on {{date}}."_s);
};

TEST_F(CertificatePayloadBuilderTest, ComputesMarksAndFormats) {
  // The maximum is shared by the whole draft and the score belongs to the recipient; the
  // percentage needs both: 15 / 20 = 75%.
  draft.sharedFields = CertificateFieldSet().withAutoValues({{K::maxScore, u"٢٠"_s}, {K::examName, u"Final"_s}});
  draft.recipients[0].fields = CertificateFieldSet().withAutoValues({{K::score, u"15"_s}});
  const CertificateRenderPayload p = CertificatePayloadBuilder::forRecipient(u"14/12/2026"_s, draft, false, draft.recipients[0]);
  EXPECT_EQ(p.reason, u"Sara got 15/20 (75%) in Final on 14/12/2026."_s);
  EXPECT_EQ(p.percentage, u"75%"_s);
  EXPECT_EQ(CertificatePayloadBuilder::marksFor(draft, draft.recipients[0]).percentage, 75.0);

  // An override beats the computed value: 15 of 20 is still 75%, but 90% is shown.
  draft.recipients[0].fields = draft.recipients[0].fields.overrideField(K::percentage, u"٩٠"_s);
  EXPECT_EQ(CertificatePayloadBuilder::forRecipient(u""_s, draft, false, draft.recipients[0]).percentage, u"90%"_s);

  // A maximum of zero does not disturb the override, which needs no division.
  draft.sharedFields = CertificateFieldSet().withAutoValues({{K::maxScore, u"0"_s}});
  EXPECT_EQ(CertificatePayloadBuilder::marksFor(draft, draft.recipients[0]).percentage, 90.0);
  // Replacing the whole field set drops the override, and a percentage of a zero maximum is absent
  // rather than infinite.
  draft.recipients[0].fields = CertificateFieldSet().withAutoValues({{K::score, u"15"_s}});
  EXPECT_EQ(CertificatePayloadBuilder::marksFor(draft, draft.recipients[0]).percentage, std::nullopt);
}

TEST_F(CertificatePayloadBuilderTest, NameTitleTemplateAndSignatureMode) {
  const QByteArray logo = testing::certPng(Qt::blue);
  const QByteArray signature = testing::certPng(Qt::black, {80, 30}, true);
  const CertificateBranding branding{.logo = logo, .signature = signature, .secondarySignature = signature,
                                     .secondarySignatureName = u"Head"_s};
  // An unknown template falls back to a known descriptor for drawing, while the config keeps the
  // id that was asked for.
  draft.config.templateId = u"no_such_template"_s;
  draft.signatureMode = CertificateSignatureMode::none;
  // The override replaces the recipient's name "Sara" and is trimmed.
  draft.recipients[0].fields = CertificateFieldSet().overrideField(K::studentName, u" Sara Adel "_s);
  const std::vector<CertificateRenderPayload> payloads = CertificatePayloadBuilder::fromDraft(branding, u"d"_s, draft, true);
  ASSERT_EQ(payloads.size(), 1u);
  const CertificateRenderPayload& p = payloads[0];
  EXPECT_EQ(p.studentName, u"Sara Adel"_s);
  EXPECT_EQ(p.title, u"شهادة تقدير"_s);
  EXPECT_EQ(p.descriptor.id, u"quorvi_modern_v1"_s);
  EXPECT_EQ(p.config.templateId, u"no_such_template"_s);
  // Signature mode none removes only the main signature; the secondary one does not depend on it.
  EXPECT_FALSE(p.signature.has_value());
  EXPECT_EQ(p.secondarySignature, signature);
  // Comparing pointers, not contents, proves that the image bytes were not copied for the payload.
  EXPECT_EQ(p.logo->constData(), logo.constData());  // the batch shares one buffer
}

TEST_F(CertificatePayloadBuilderTest, FromRecordUsesTheSnapshots) {
  CertificateRecord record;
  record.config.templateId = u"royal_gold_v1"_s;
  record.titleSnapshot = u"T"_s;
  record.studentNameSnapshot = u"N"_s;
  // The braces must survive: resolving again would change the wording of a certificate already
  // issued.
  record.reasonSnapshot = u"{{score}} stays as issued"_s;
  record.scoreSnapshot = 17.46;
  record.maxScoreSnapshot = 20;
  record.percentageSnapshot = 87.3;
  record.signatureLabelSnapshot = u"Then"_s;
  // The branding carries a different label to show that the record's snapshot wins over the
  // current settings.
  const CertificateBranding branding{.signatureLabel = u"Now"_s};
  const CertificateRenderPayload p = CertificatePayloadBuilder::fromRecord(
      branding, u"x"_s, certificateDescriptorFor(u"royal_gold_v1"_s), false, record);
  EXPECT_EQ(p.reason, u"{{score}} stays as issued"_s);
  EXPECT_EQ(p.score, u"17.5"_s);
  EXPECT_EQ(p.maxScore, u"20"_s);
  EXPECT_EQ(p.percentage, u"87%"_s);
  EXPECT_EQ(p.signatureLabel, u"Then"_s);
  EXPECT_EQ(p.descriptor.id, u"royal_gold_v1"_s);
}

}  // namespace
}  // namespace quorvi
