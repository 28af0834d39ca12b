// The certificate value types: fields, configuration JSON, draft, payload
// and settings.

#include "features/certificates/domain/entities/certificate_config.h"
#include "features/certificates/domain/entities/certificate_draft.h"
#include "features/certificates/domain/entities/certificate_fields.h"
#include "features/certificates/domain/entities/certificate_payload.h"
#include "features/certificates/domain/entities/certificate_record.h"
#include "features/certificates/domain/services/certificate_token_resolver.h"

using namespace Qt::StringLiterals;

namespace quorvi {

// ---- Fields ----------------------------------------------------------------

std::optional<QString> CertificateFieldValue::displayValue() const {
  // The override is chosen before trimming, so a blank one hides the automatic text: an override
  // of "  " over "Maths" gives none, not "Maths".
  const std::optional<QString> raw = value();
  if (!raw) return std::nullopt;
  QString trimmed = raw->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// Gives a copy, so changing the result does not touch the set; put() is the way to store it. A
// missing key yields a value with neither text, which lets overrideField and resetField work on
// keys not yet present.
CertificateFieldValue CertificateFieldSet::operator[](CertificateFieldKey key) const {
  for (const Entry& e : entries_) {
    if (e.first == key) return e.second;
  }
  return {};
}

CertificateFieldSet CertificateFieldSet::put(CertificateFieldKey key, CertificateFieldValue value) const {
  // Works on a copy. An existing key is replaced where it stands and a new one goes to the end,
  // which matters because equality of two sets compares the entries in order.
  std::vector<Entry> copy = entries_;
  for (Entry& e : copy) {
    if (e.first == key) {
      e.second = std::move(value);
      return CertificateFieldSet(std::move(copy));
    }
  }
  copy.emplace_back(key, std::move(value));
  return CertificateFieldSet(std::move(copy));
}

CertificateFieldSet CertificateFieldSet::withAutoValues(
    const std::vector<std::pair<CertificateFieldKey, std::optional<QString>>>& values) const {
  CertificateFieldSet out = *this;
  // Each step reads from the set built so far, so the last pair wins when a key comes twice.
  // Overrides survive: with automatic "A" and override "B", a new automatic "C" still shows "B",
  // and a later reset shows "C". A key without an entry gets one even when its text is none.
  for (const auto& [key, text] : values) out = out.put(key, out[key].withAutoValue(text));
  return out;
}

CertificateFieldSet CertificateFieldSet::resolvedAgainst(const CertificateFieldSet& shared) const {
  // Starting from the shared set keeps its entries first and in their order; keys found just in
  // the recipient's set follow.
  CertificateFieldSet out = shared;
  for (const Entry& e : entries_) {
    // The second test lets an empty override through, so a teacher can blank a shared text for one
    // recipient. An entry with nothing but a blank automatic value is passed over and the shared
    // one stays. A winning entry replaces the shared one whole; automatic value and override are
    // not mixed from both sides.
    if (e.second.hasValue() || e.second.overrideValue) out = out.put(e.first, e.second);
  }
  return out;
}

// ---- Visibility and configuration ------------------------------------------

bool CertificateVisibility::isVisible(CertificateFieldKey key) const {
  for (const Flag& f : flags_) {
    if (f.first == key) return f.second;
  }
  // Without a flag of its own a key is visible, apart from the second signature, which has to be
  // switched on.
  return key != CertificateFieldKey::secondarySignature;
}

CertificateVisibility CertificateVisibility::withField(CertificateFieldKey key, bool visible) const {
  // Follows the same pattern as CertificateFieldSet::put: a known key keeps its place and a new
  // one is appended.
  std::vector<Flag> copy = flags_;
  for (Flag& f : copy) {
    if (f.first == key) {
      f.second = visible;
      return CertificateVisibility(std::move(copy));
    }
  }
  copy.emplace_back(key, visible);
  return CertificateVisibility(std::move(copy));
}

nlohmann::ordered_json CertificateVisibility::toJson() const {
  // Created as an object so that no flags encode as "{}" and not as "null", which fromJson would
  // not accept as an object. Flags that were not set are left out and follow the defaults of
  // isVisible when read back.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const Flag& f : flags_) json[certificateFieldKeyName(f.first).toStdString()] = f.second;
  return json;
}

CertificateVisibility CertificateVisibility::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) return {};
  CertificateVisibility out;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::optional<CertificateFieldKey> key = certificateFieldKeyFromName(QString::fromStdString(it.key()));
    // Unknown names and values that are not booleans are skipped one by one without losing the
    // rest: {"rank":false,"other":true,"score":1} gives a single flag that hides rank.
    if (key && it.value().is_boolean()) out = out.withField(*key, it.value().get<bool>());
  }
  return out;
}

CertificateVisibility CertificateVisibility::decode(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return {};
  // The last argument turns off exceptions, so malformed text comes back as a discarded value,
  // which the next line turns into the defaults.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return {};
  return fromJson(json);
}

QString CertificateVisibility::encode() const { return QString::fromStdString(toJson().dump()); }

nlohmann::ordered_json CertificateTemplateConfig::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["templateId"] = templateId.toStdString();
  // Left out when unset, not written as null: decode() rejects an accent that is not a string and
  // would drop the whole configuration.
  if (accentVariant) json["accentVariant"] = accentVariant->toStdString();
  json["visibility"] = visibility.toJson();
  json["logoPosition"] = certificateLogoPositionName(logoPosition).toStdString();
  json["logoSize"] = certificateLogoSizeName(logoSize).toStdString();
  return json;
}

QString CertificateTemplateConfig::encode() const { return QString::fromStdString(toJson().dump()); }

CertificateTemplateConfig CertificateTemplateConfig::decode(const QString& text, const QString& fallbackTemplateId) {
  // The result for text that is blank, malformed or not an object: the caller's template id with
  // defaults for everything else.
  const CertificateTemplateConfig fallback{.templateId = fallbackTemplateId};
  if (text.trimmed().isEmpty()) return fallback;
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return fallback;
  // Gives null for a missing member, so the checks below can tell missing, which keeps the
  // default, from present with the wrong type. The pointers refer into `json` and are valid as
  // long as it lives.
  const auto member = [&](const char* name) -> const nlohmann::ordered_json* {
    const auto it = json.find(name);
    return it == json.end() ? nullptr : &*it;
  };
  const auto* id = member("templateId");
  const auto* accent = member("accentVariant");
  const auto* visibility = member("visibility");
  const auto* position = member("logoPosition");
  const auto* size = member("logoSize");
  // One wrong type here discards the whole text: {"templateId":"royal_gold_v1","logoSize":3} gives
  // the fallback, template id included. The logo position is not among these tests; a value of the
  // wrong type there just leaves the default position.
  if ((id && !id->is_string()) || (accent && !accent->is_string()) || (visibility && !visibility->is_object()) ||
      (size && !size->is_string())) {
    return fallback;
  }
  // Starts from the fallback, so members missing from the text keep its values.
  CertificateTemplateConfig out = fallback;
  if (id) out.templateId = QString::fromStdString(id->get<std::string>());
  if (accent) out.accentVariant = QString::fromStdString(accent->get<std::string>());
  if (visibility) out.visibility = CertificateVisibility::fromJson(*visibility);
  if (position && position->is_string()) {
    // A string that names no known position becomes topCenter, whereas an unknown size name below
    // becomes medium.
    out.logoPosition = certificateLogoPositionFromName(QString::fromStdString(position->get<std::string>()))
                           .value_or(CertificateLogoPosition::topCenter);
  }
  if (size) out.logoSize = certificateLogoSizeFromName(QString::fromStdString(size->get<std::string>()));
  return out;
}

CertificateTemplateConfig CertificateTemplateConfig::copyWith(std::optional<QString> newTemplateId,
                                                              bool clearAccentVariant,
                                                              std::optional<CertificateVisibility> newVisibility,
                                                              std::optional<CertificateLogoPosition> newPosition,
                                                              std::optional<CertificateLogoSize> newSize) const {
  // Arguments that are none keep the current value. The accent can be cleared or kept here, but no
  // argument sets a new one.
  CertificateTemplateConfig out = *this;
  if (newTemplateId) out.templateId = std::move(*newTemplateId);
  if (clearAccentVariant) out.accentVariant.reset();
  if (newVisibility) out.visibility = std::move(*newVisibility);
  if (newPosition) out.logoPosition = *newPosition;
  if (newSize) out.logoSize = *newSize;
  return out;
}

// ---- Reason and draft -------------------------------------------------------

std::vector<CertificateReasonInput> CertificateReasonSpec::requiredInputs() const {
  const QStringList tokens = CertificateTokenResolver::tokensIn(text);
  std::vector<CertificateReasonInput> out;
  const std::pair<const char16_t*, CertificateReasonInput> order[] = {
      {u"exam_name", CertificateReasonInput::examName}, {u"score", CertificateReasonInput::score},
      {u"max_score", CertificateReasonInput::maxScore}, {u"rank", CertificateReasonInput::rank},
      {u"subject", CertificateReasonInput::subject}};
  // Walks the table and not the tokens, so the result has a fixed order and no repeats: a text
  // that uses rank, then exam_name, then rank again gives examName, rank. The table must keep the
  // order of CertificateReasonInput for that.
  for (const auto& [name, input] : order) {
    if (tokens.contains(QString::fromUtf16(name))) out.push_back(input);
  }
  return out;
}

QString CertificateDraft::title(bool isArabic) const {
  // A custom title left over from an earlier choice has no effect while another type is selected.
  if (type != CertificateType::custom) return certificateTypeTitle(type, isArabic);
  const QString custom = customTitle.value_or(QString()).trimmed();
  if (!custom.isEmpty()) return custom;
  // A blank custom title prints the appreciation title, not the type's own "Custom Certificate"
  // text.
  return certificateTypeTitle(CertificateType::appreciation, isArabic);
}

CertificateDraft CertificateDraft::copyWith(const Changes& c) const {
  CertificateDraft out = *this;
  if (c.type) out.type = *c.type;
  // The outer optional says whether to change the title and the inner one is the new value, so an
  // outer value holding none clears it. batchScopeName and sourceGroupId work the same way.
  if (c.customTitle) out.customTitle = *c.customTitle;
  if (c.reason) out.reason = *c.reason;
  if (c.config) out.config = *c.config;
  if (c.sharedFields) out.sharedFields = *c.sharedFields;
  if (c.recipients) out.recipients = *c.recipients;
  if (c.signatureMode) out.signatureMode = *c.signatureMode;
  // A single optional can set the asset id but not remove it, hence the separate flag. The reset
  // has to come after this line so that it wins when both are given.
  if (c.freshSignatureAssetId) out.freshSignatureAssetId = c.freshSignatureAssetId;
  if (c.clearFreshSignature) out.freshSignatureAssetId.reset();
  if (c.issueDate) out.issueDate = *c.issueDate;
  if (c.batchScopeName) out.batchScopeName = *c.batchScopeName;
  if (c.sourceGroupId) out.sourceGroupId = *c.sourceGroupId;
  return out;
}

CertificateDraft CertificateDraft::updateRecipient(
    const QString& studentId, const std::function<CertificateFieldSet(const CertificateFieldSet&)>& change) const {
  CertificateDraft out = *this;
  for (CertificateRecipient& r : out.recipients) {
    // There is no early exit, so each recipient with this id is changed; an unknown id gives an
    // equal copy. `change` must hold a callable, because calling an empty std::function throws.
    if (r.studentId == studentId) r.fields = change(r.fields);
  }
  return out;
}

// ---- Payload ----------------------------------------------------------------

namespace {

bool certificateTextHasContent(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }
// Tests the length alone; the bytes are not decoded, so a damaged image still counts as content.
bool certificateBytesHaveContent(const std::optional<QByteArray>& bytes) { return bytes && !bytes->isEmpty(); }

}  // namespace

bool CertificateRenderPayload::hasContent(CertificateFieldKey key) const {
  using K = CertificateFieldKey;
  // With no default branch, compilers can warn when a new field key lacks a case. The return after
  // the switch covers values outside the enumeration.
  switch (key) {
    case K::certificateTitle: return !title.trimmed().isEmpty();
    case K::studentName: return !studentName.trimmed().isEmpty();
    case K::reason: return !reason.trimmed().isEmpty();
    case K::teacherName: return certificateTextHasContent(teacherName);
    case K::centerName: return certificateTextHasContent(centerName);
    case K::subject: return certificateTextHasContent(subject);
    case K::groupName: return certificateTextHasContent(groupName);
    case K::grade: return certificateTextHasContent(grade);
    case K::examName: return certificateTextHasContent(examName);
    case K::score: return certificateTextHasContent(score);
    case K::maxScore: return certificateTextHasContent(maxScore);
    case K::percentage: return certificateTextHasContent(percentage);
    case K::rank: return certificateTextHasContent(rank);
    case K::issueDate: return !dateText.trimmed().isEmpty();
    case K::logo: return certificateBytesHaveContent(logo);
    case K::signature: return certificateBytesHaveContent(signature);
    case K::secondarySignature: return certificateBytesHaveContent(secondarySignature);
  }
  return false;
}

// A true result also means that the optional behind the key is set. scorePhrase() and details()
// depend on this when they dereference without another test, so hasContent() must keep checking
// presence.
bool CertificateRenderPayload::shows(CertificateFieldKey key) const {
  return config.visibility.isVisible(key) && hasContent(key);
}

std::optional<QString> CertificateRenderPayload::scorePhrase() const {
  // The score leads the phrase: if it is hidden or blank there is none, even when the maximum
  // could be shown. In English, "18" and "20" give "18 out of 20", or just "18" when the maximum
  // is hidden.
  if (!shows(CertificateFieldKey::score)) return std::nullopt;
  if (!shows(CertificateFieldKey::maxScore)) return *score;
  return *score + (isArabic ? u" من "_s : u" out of "_s) + *maxScore;
}

std::vector<CertificateDetail> CertificateRenderPayload::details() const {
  using K = CertificateFieldKey;
  std::vector<CertificateDetail> out;
  // Chooses the label's language for the page and copies the value as it stands, without trimming.
  const auto add = [&](const char16_t* ar, const char16_t* en, const QString& value) {
    out.push_back({QString::fromUtf16(isArabic ? ar : en), value});
  };
  if (shows(K::groupName)) add(u"المجموعة", u"Group", *groupName);
  if (shows(K::subject)) add(u"المادة", u"Subject", *subject);
  if (shows(K::grade)) add(u"الصف", u"Grade", *grade);
  if (shows(K::examName)) add(u"الاختبار", u"Assessment", *examName);
  // The maximum has no line of its own; it appears just as part of this phrase. The order of these
  // calls is the order of the lines in the block.
  if (const std::optional<QString> phrase = scorePhrase()) add(u"الدرجة", u"Score", *phrase);
  if (shows(K::percentage)) add(u"النسبة", u"Percentage", *percentage);
  if (shows(K::rank)) add(u"الترتيب", u"Rank", *rank);
  return out;
}

CertificateRenderPayload CertificateRenderPayload::copyWithTemplate(
    const QString& templateId, const CertificateTemplateDescriptor& newDescriptor) const {
  CertificateRenderPayload out = *this;
  out.descriptor = newDescriptor;
  // Visibility, logo position and logo size carry over, while the accent variant is cleared. The
  // id comes from the argument and is not checked against newDescriptor, so the caller must pass a
  // matching pair.
  out.config = config.copyWith(templateId, true);
  return out;
}

// ---- Settings ---------------------------------------------------------------

QSet<QString> CertificateSettings::referencedAssetIds() const {
  QSet<QString> ids;
  // Unset ids are skipped, and an asset used in two places appears once because the result is a
  // set.
  for (const auto& id : {logoAssetId, signatureAssetId, secondarySignatureAssetId}) {
    if (id) ids.insert(*id);
  }
  return ids;
}

CertificateSettings CertificateSettings::copyWith(std::optional<QString> newCenterName,
                                                  std::optional<QString> newTeacherDisplayName,
                                                  std::optional<QString> newLogoAssetId, bool clearLogo,
                                                  std::optional<QString> newSignatureAssetId,
                                                  std::optional<QString> newSignatureLabel, bool clearSignature,
                                                  std::optional<QString> newPreferredTemplateId) const {
  // The second signature, the default visibility and updatedAt have no parameter and carry over as
  // they are, so a caller that wants a new update time sets it on the result. For the others, none
  // means keep, not clear.
  CertificateSettings out = *this;
  if (newCenterName) out.centerName = std::move(newCenterName);
  if (newTeacherDisplayName) out.teacherDisplayName = std::move(newTeacherDisplayName);
  // Clearing wins over a new logo id given in the same call.
  if (clearLogo) out.logoAssetId.reset();
  else if (newLogoAssetId) out.logoAssetId = std::move(newLogoAssetId);
  // Image and label are dropped together, so no label stays behind without its signature. New
  // values for either are ignored when the flag is set; otherwise each can change alone.
  if (clearSignature) {
    out.signatureAssetId.reset();
    out.signatureLabel.reset();
  } else {
    if (newSignatureAssetId) out.signatureAssetId = std::move(newSignatureAssetId);
    if (newSignatureLabel) out.signatureLabel = std::move(newSignatureLabel);
  }
  if (newPreferredTemplateId) out.preferredTemplateId = std::move(newPreferredTemplateId);
  return out;
}

}  // namespace quorvi
