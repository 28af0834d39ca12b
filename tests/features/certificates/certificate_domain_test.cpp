/*
 * Checks the certificate value types on their own, with no database, widgets or rendering. Field
 * values come first: an automatic value and an override combine into what is displayed, and a
 * recipient's set is then resolved against the shared one. The template configuration follows,
 * with its JSON written, read back and replaced by a fallback when damaged. The remaining tests
 * cover drafts, settings and the history filter, and finally the render payload, where values,
 * visibility and language together decide the printed text.
 */
#include "core/database/daos/certificate_history_filter.h"
#include "features/certificates/domain/entities/certificate_record.h"
#include "features/certificates/domain/services/certificate_token_resolver.h"

#include "certificate_test_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using K = CertificateFieldKey;

TEST(CertificateFieldSetTest, RecipientEntriesReplaceSharedOnesOnlyWithAValueOrAnOverride) {
  // Each key shows a different outcome. For examName the recipient has only blanks, so the shared
  // Midterm is used. For rank the empty override counts as a decision to show nothing, so neither
  // 2 nor the shared 1 appears. For subject the override Science replaces Math.
  const CertificateFieldSet shared = CertificateFieldSet().withAutoValues(
      {{K::examName, u"Midterm"_s}, {K::rank, u"1"_s}, {K::subject, u"Math"_s}});
  const CertificateFieldSet own = CertificateFieldSet()
                                      .put(K::examName, {u"  "_s, std::nullopt})  // blank auto, no override
                                      .put(K::rank, {u"2"_s, u""_s})               // empty override
                                      .put(K::subject, {std::nullopt, u"Science"_s});
  const CertificateFieldSet resolved = own.resolvedAgainst(shared);
  EXPECT_EQ(resolved.valueOf(K::examName), u"Midterm"_s);
  EXPECT_EQ(resolved.valueOf(K::rank), std::nullopt);  // the empty override hides it
  EXPECT_EQ(resolved.valueOf(K::subject), u"Science"_s);
  EXPECT_EQ(shared.valueOf(K::rank), u"1"_s);  // inputs unchanged
}

TEST(CertificateFieldSetTest, FieldValueRules) {
  struct Case {
    CertificateFieldValue value;
    std::optional<QString> display;
    bool canReset;
  };
  // Each value is written as automatic value, then override. Display trims the text and prefers an
  // override, even an empty one, which shows nothing. Resetting is offered only when there is an
  // override and a non-blank automatic value to go back to, so 18 overridden by 19 can be reset
  // but blanks overridden by 19 cannot.
  const Case cases[] = {
      {{u" 18 "_s, std::nullopt}, u"18"_s, false},
      {{u"18"_s, u"19"_s}, u"19"_s, true},
      {{u"  "_s, u"19"_s}, u"19"_s, false},  // override over a blank automatic value
      {{u"18"_s, u""_s}, std::nullopt, true},
      {{}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.displayValue(), c.display);
    EXPECT_EQ(c.value.canResetToAuto(), c.canReset);
  }
  // Resetting removes the override but not the entry: the key stays in the set with an empty
  // value, so the size is 1 and not 0.
  const CertificateFieldSet set = CertificateFieldSet().overrideField(K::score, u"7"_s).resetField(K::score);
  EXPECT_EQ(set[K::score], CertificateFieldValue{});
  EXPECT_EQ(set.entries().size(), 1u);
}

TEST(CertificateTemplateConfigTest, VisibilityDefaultsAndJson) {
  const CertificateVisibility none;
  // With no flags stored, every field is visible except the secondary signature, which has to be
  // switched on.
  for (K key : certificateFieldKeys()) EXPECT_EQ(none.isVisible(key), key != K::secondarySignature);
  EXPECT_TRUE(none.withField(K::secondarySignature, true).isVisible(K::secondarySignature));

  // Only rank survives. The values "no" and 1 are not booleans and are not converted, and colour
  // is not a known field; each is skipped without rejecting the rest.
  const auto json = nlohmann::ordered_json::parse(R"({"studentName":"no","rank":false,"colour":true,"logo":1})");
  const CertificateVisibility read = CertificateVisibility::fromJson(json);
  ASSERT_EQ(read.flags().size(), 1u);
  EXPECT_EQ(read.flags()[0], (CertificateVisibility::Flag{K::rank, false}));
  EXPECT_EQ(CertificateVisibility().withField(K::secondarySignature, true).withField(K::rank, false).encode(),
            uR"({"secondarySignature":true,"rank":false})"_s);
}

TEST(CertificateTemplateConfigTest, EncodesInMemberOrderAndRoundTrips) {
  CertificateTemplateConfig config{.templateId = u"royal_gold_v1"_s,
                                   .visibility = CertificateVisibility().withField(K::logo, false),
                                   .logoPosition = CertificateLogoPosition::bottomCenter,
                                   .logoSize = CertificateLogoSize::large};
  // The exact text is compared, so member order matters, and an accentVariant that is not set is
  // left out instead of being written as null.
  EXPECT_EQ(config.encode(),
            uR"({"templateId":"royal_gold_v1","visibility":{"logo":false},"logoPosition":"bottomCenter","logoSize":"large"})"_s);
  // The fallback id x differs from the stored one, so equality shows that the text was really
  // decoded.
  EXPECT_EQ(CertificateTemplateConfig::decode(config.encode(), u"x"_s), config);
  config.accentVariant = u"navy"_s;
  EXPECT_TRUE(config.encode().contains(uR"("templateId":"royal_gold_v1","accentVariant":"navy","visibility")"_s));
  EXPECT_EQ(CertificateTemplateConfig::decode(config.encode(), u"x"_s), config);
}

TEST(CertificateTemplateConfigTest, DamagedJsonGivesTheFallback) {
  const QString fallback = u"royal_gold_v1"_s;
  const CertificateTemplateConfig plain{.templateId = fallback};
  // One member of the wrong type discards the whole configuration. With templateId "a" and
  // accentVariant 3, the result is the plain fallback and the valid "a" is not kept.
  const QString damaged[] = {
      u""_s, u"   "_s, u"[1,2]"_s, u"{not json"_s, u"42"_s, uR"({"templateId":7})"_s,
      uR"({"templateId":"a","accentVariant":3})"_s, uR"({"visibility":[true]})"_s, uR"({"logoSize":2})"_s,
  };
  for (const QString& text : damaged) EXPECT_EQ(CertificateTemplateConfig::decode(text, fallback), plain) << text.toStdString();

  // Here the types are right and only the names are unknown, which is treated more mildly: the
  // template id is kept, and the position and size each go to their default.
  const CertificateTemplateConfig odd =
      CertificateTemplateConfig::decode(uR"({"templateId":"kids_stars_v1","logoPosition":"left","logoSize":"huge"})"_s, fallback);
  EXPECT_EQ(odd.templateId, u"kids_stars_v1"_s);
  EXPECT_EQ(odd.logoPosition, CertificateLogoPosition::topCenter);
  EXPECT_EQ(odd.logoSize, CertificateLogoSize::medium);
  EXPECT_EQ(CertificateTemplateConfig::decode(u"{}"_s, fallback), plain);
}

TEST(CertificateTemplateConfigTest, DraftTitleSettingsAndFilter) {
  CertificateDraft draft;
  draft.type = CertificateType::custom;
  // A custom title of spaces counts as none, so the title falls back to the appreciation wording.
  draft.customTitle = u"   "_s;
  EXPECT_EQ(draft.title(false), u"Certificate of Appreciation"_s);
  draft.customTitle = u" Star "_s;
  EXPECT_EQ(draft.title(true), u"Star"_s);
  // customTitle still holds Star at this point, but it is used only for the custom type, so the
  // title now comes from the type.
  draft.type = CertificateType::studentOfMonth;
  EXPECT_EQ(draft.title(false), u"Student of the Month"_s);
  EXPECT_EQ(certificateTypeFromName(u"nonsense"_s), CertificateType::appreciation);
  EXPECT_EQ(certificateTypeFromName(std::nullopt), CertificateType::appreciation);

  const CertificateDraft drawn = draft.copyWith({.freshSignatureAssetId = u"sig.png"_s});
  EXPECT_EQ(drawn.freshSignatureAssetId, u"sig.png"_s);
  EXPECT_EQ(drawn.type, CertificateType::studentOfMonth);
  // When a new value and the clear flag are given together, clearing wins.
  EXPECT_EQ(drawn.copyWith({.freshSignatureAssetId = u"new.png"_s, .clearFreshSignature = true}).freshSignatureAssetId,
            std::nullopt);
  const CertificateDraft withRecipients =
      draft.copyWith({.recipients = std::vector{testing::certRecipient(u"a"_s, u"A"_s), testing::certRecipient(u"b"_s, u"B"_s)}});
  // The recipient is found by student id and the callback returns a new field set. Only b changes,
  // and its name is kept.
  const CertificateDraft changed = withRecipients.updateRecipient(
      u"b"_s, [](const CertificateFieldSet& f) { return f.overrideField(K::rank, u"1"_s); });
  EXPECT_EQ(changed.recipients[1].fields.valueOf(K::rank), u"1"_s);
  EXPECT_EQ(changed.recipients[0], withRecipients.recipients[0]);
  EXPECT_EQ(changed.recipients[1].studentName, u"B"_s);

  const CertificateSettings settings{.logoAssetId = u"l"_s, .signatureAssetId = u"s"_s, .signatureLabel = u"Teacher"_s};
  // The arguments go by position: the fourth clears the logo and the seventh clears the signature.
  // Clearing the signature drops its label too, while clearing the logo leaves the label alone.
  const CertificateSettings noSignature = settings.copyWith({}, {}, {}, false, {}, {}, true);
  EXPECT_EQ(noSignature.signatureAssetId, std::nullopt);
  EXPECT_EQ(noSignature.signatureLabel, std::nullopt);
  const CertificateSettings noLogo = settings.copyWith({}, {}, {}, true);
  EXPECT_EQ(noLogo.logoAssetId, std::nullopt);
  EXPECT_EQ(noLogo.signatureLabel, u"Teacher"_s);

  // A search of spaces alone does not count as a filter.
  EXPECT_TRUE((CertificateHistoryFilter{u"   "_s, std::nullopt}).isEmpty());
  EXPECT_TRUE((CertificateHistoryFilter{std::nullopt, u"excellence"_s}).isFiltering());
}

TEST(CertificateTemplateConfigTest, PayloadScorePhraseAndDetails) {
  CertificateRenderPayload p;
  p.isArabic = true;
  p.score = u"18"_s;
  p.maxScore = u"20"_s;
  p.groupName = u"أ"_s;
  p.rank = u" "_s;
  EXPECT_EQ(p.scorePhrase(), u"18 من 20"_s);
  // Hiding the maximum shortens the phrase from 18 out of 20 to just 18.
  p.config.visibility = CertificateVisibility().withField(K::maxScore, false);
  EXPECT_EQ(p.scorePhrase(), u"18"_s);
  // Starts from fresh visibility, so the maximum is visible again, yet hiding the score removes
  // the whole phrase: a maximum is not shown alone.
  p.config.visibility = CertificateVisibility().withField(K::score, false);
  EXPECT_EQ(p.scorePhrase(), std::nullopt);
  p.config.visibility = {};
  p.isArabic = false;
  // The rank is a single space and is left out, so two rows remain: the group, then the score
  // phrase, now in English.
  const std::vector<CertificateDetail> details = p.details();
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0], (CertificateDetail{u"Group"_s, u"أ"_s}));
  EXPECT_EQ(details[1], (CertificateDetail{u"Score"_s, u"18 out of 20"_s}));
}

}  // namespace
}  // namespace quorvi
