/*
 * Checks how the data of a push message becomes the content of a notice. Missing or unusable
 * texts, or a wrong marker, mean no notice at all, while a bad style, colour, button list or
 * picture merely falls back or is left out. Further tests pin the length limits, how the id is
 * derived, what stays in the payload and which picture addresses are accepted. Nearly all of them
 * start from richData(), a valid message in which a test replaces or adds single keys.
 */
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/remote_push/rich_push_content.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi {
namespace {

const QString kSuffix = QStringLiteral("projects.example.test");
// The host is a subdomain of the suffix above, so addresses built on this prefix pass the host and
// folder rules and a test can vary the rest.
const QString kPictures = QStringLiteral("https://abc.projects.example.test/storage/v1/object/public/notification-images/");

// The extra keys go in last and win over the defaults, so passing a marker of "1" replaces the
// "2". A key cannot be removed this way, which is why the cases without a title or body spell out
// the whole map.
QVariantMap richData(QVariantMap extra = {}) {
  QVariantMap data{{"quorvi", "2"}, {"title", "Title"}, {"body", "Body"}};
  for (auto it = extra.cbegin(); it != extra.cend(); ++it) data.insert(it.key(), it.value());
  return data;
}

struct NotRichCase {
  const char* name;
  QVariantMap data;
};

class RichPushContentNotRichTest : public ::testing::TestWithParam<NotRichCase> {};

TEST_P(RichPushContentNotRichTest, GivesNoNotice) {
  // The marker must be the text "2": the text "1", the number 2 and no marker at all are refused
  // alike. Title and body must be texts with something other than white space in them.
  EXPECT_FALSE(RichPushContent::fromData(GetParam().data, kSuffix).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    RichPushContentTest, RichPushContentNotRichTest,
    ::testing::Values(NotRichCase{"no_marker", {{"title", "T"}, {"body", "B"}}},
                      NotRichCase{"marker_1", richData({{"quorvi", "1"}})},
                      NotRichCase{"marker_number", richData({{"quorvi", 2}})},
                      NotRichCase{"no_title", {{"quorvi", "2"}, {"body", "B"}}},
                      NotRichCase{"blank_title", richData({{"title", "   "}})},
                      NotRichCase{"title_not_text", richData({{"title", 5}})},
                      NotRichCase{"no_body", {{"quorvi", "2"}, {"title", "T"}}},
                      NotRichCase{"blank_body", richData({{"body", "\n\t"}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Trimming comes before cutting. The body has two spaces and then 600 letters: trimmed first it
// gives 500 letters, whereas cutting first would leave 498. The title goes from 130 letters to
// 120.
TEST(RichPushContentTest, TextsAreTrimmedAndCut) {
  const auto content = RichPushContent::fromData(
      richData({{"title", QString(130, QLatin1Char('t'))}, {"body", "  " + QString(600, QLatin1Char('b')) + "  "}}),
      kSuffix);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->title, QString(120, QLatin1Char('t')));
  EXPECT_EQ(content->body, QString(500, QLatin1Char('b')));
  EXPECT_EQ(RichPushContent::fromData(richData({{"body", "  Hello  "}}), kSuffix)->body, "Hello");
}

TEST(RichPushContentTest, StyleColourAndSoundFollowTheTable) {
  // Style names must match exactly, so "BIG_TEXT" counts as standard. A colour needs the hash sign
  // and exactly six hex digits in either case; five or eight digits give no colour. Only "silent"
  // mutes the sound.
  struct Case {
    QVariantMap extra;
    RichPushStyle style;
    std::optional<QColor> color;
    bool silent;
  };
  const std::vector<Case> cases = {
      {{}, RichPushStyle::standard, std::nullopt, false},
      {{{"style", "big_text"}}, RichPushStyle::bigText, std::nullopt, false},
      {{{"style", "big_picture"}}, RichPushStyle::bigPicture, std::nullopt, false},
      {{{"style", "BIG_TEXT"}}, RichPushStyle::standard, std::nullopt, false},
      {{{"color", "#1a2B3c"}}, RichPushStyle::standard, QColor(0x1a, 0x2b, 0x3c, 255), false},
      {{{"color", "1a2b3c"}}, RichPushStyle::standard, std::nullopt, false},
      {{{"color", "#1a2b3"}}, RichPushStyle::standard, std::nullopt, false},
      {{{"color", "#1a2b3c4d"}}, RichPushStyle::standard, std::nullopt, false},
      {{{"color", "#gg0000"}}, RichPushStyle::standard, std::nullopt, false},
      {{{"sound", "silent"}}, RichPushStyle::standard, std::nullopt, true},
      {{{"sound", "default"}}, RichPushStyle::standard, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto content = RichPushContent::fromData(richData(c.extra), kSuffix);
    // An unknown value must not cost the user the notice, so content is expected in every case.
    ASSERT_TRUE(content);
    EXPECT_EQ(content->style, c.style) << QJsonDocument(QJsonObject::fromVariantMap(c.extra)).toJson().toStdString();
    EXPECT_EQ(content->color, c.color);
    // The message gives no alpha, so the colour has to come out fully opaque.
    if (content->color) { EXPECT_EQ(content->color->alpha(), 255); }
    EXPECT_EQ(content->silent, c.silent);
  }
}

TEST(RichPushContentTest, ButtonsKeepTheFirstTwoValidOnes) {
  struct Case {
    const char* json;
    QList<RichPushButton> expected;
  };
  const QString longLabel(30, QLatin1Char('L'));
  // Ids must match in full, so "b10" is not taken for "b1", and a label has to be more than
  // spaces. The cut to two comes before the validity check: with "x" first, "b1" is kept and "b2"
  // is third and ignored. Broken JSON or a lone object gives no buttons, yet the notice stays.
  const std::vector<Case> cases = {
      {R"([{"id":"b1","label":"One"},{"id":"b2","label":"Two"},{"id":"b3","label":"Three"}])",
       {{"b1", "One"}, {"b2", "Two"}}},
      {R"([{"id":"b10","label":"Ten"},{"id":"b2","label":" Two "}])", {{"b2", "Two"}}},
      {R"([{"id":"b1","label":"   "},{"id":"b2","label":"Two"}])", {{"b2", "Two"}}},
      // Only the first two elements count, valid or not.
      {R"(["x",{"id":"b1","label":"One"},{"id":"b2","label":"Two"}])", {{"b1", "One"}}},
      {R"([{"id":1,"label":"One"},{"id":"b1"}])", {}},
      {R"({"id":"b1","label":"One"})", {}},
      {"[not json", {}},
  };
  for (const Case& c : cases) {
    const auto content = RichPushContent::fromData(richData({{"buttons", QString::fromUtf8(c.json)}}), kSuffix);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->buttons, c.expected) << c.json;
  }
  const QString withLong = QStringLiteral(R"([{"id":"b1","label":"%1"}])").arg(longLabel);
  // A label of 30 letters is cut to 25; the button itself is kept.
  EXPECT_EQ(RichPushContent::fromData(richData({{"buttons", withLong}}), kSuffix)->buttons,
            (QList<RichPushButton>{{"b1", QString(25, QLatin1Char('L'))}}));
}

// With a campaign id the texts do not matter, so titles A and B share one id. Without one the id
// comes from title and body joined with nothing in between, "SameText", and an extra key such as
// "v" changes nothing.
TEST(RichPushContentTest, IdComesFromTheCampaignOrTheTexts) {
  const auto a = RichPushContent::fromData(richData({{"campaignId", "spring"}, {"title", "A"}}), kSuffix);
  const auto b = RichPushContent::fromData(richData({{"campaignId", "spring"}, {"title", "B"}}), kSuffix);
  const auto c = RichPushContent::fromData(richData({{"title", "Same"}, {"body", "Text"}}), kSuffix);
  const auto d = RichPushContent::fromData(richData({{"title", "Same"}, {"body", "Text"}, {"v", "1"}}), kSuffix);
  ASSERT_TRUE(a && b && c && d);
  EXPECT_EQ(a->id, b->id);
  // The mask clears the top bit, which keeps the id from being negative as an int.
  EXPECT_EQ(a->id, int(notificationTextHash("spring") & 0x7FFFFFFF));
  EXPECT_EQ(c->id, d->id);
  EXPECT_EQ(c->id, int(notificationTextHash("SameText") & 0x7FFFFFFF));
  EXPECT_NE(a->id, c->id);
}

TEST(RichPushContentTest, PayloadDropsTheTextsAndFallsBackWhenTooLong) {
  const auto content = RichPushContent::fromData(
      richData({{"image", kPictures + "a.png"}, {"buttons", "[]"}, {"target", "group"}, {"id", "g1"}}), kSuffix);
  ASSERT_TRUE(content);
  const QJsonObject payload = QJsonDocument::fromJson(content->payload.toUtf8()).object();
  // Title, body and image are gone, and the other keys remain for use when the notice is tapped.
  // QJsonObject returns its keys sorted, hence the alphabetical list.
  EXPECT_EQ(payload.keys(), (QStringList{"buttons", "id", "quorvi", "target"}));
  EXPECT_EQ(payload.value("target").toString(), "group");

  // {"quorvi":"2","x":"..."} is 21 characters around the filler.
  for (const int length : {4000, 4001}) {
    const auto sized = RichPushContent::fromData(richData({{"x", QString(length - 21, QLatin1Char('x'))}}), kSuffix);
    ASSERT_TRUE(sized);
    if (length == 4000) {
      EXPECT_EQ(sized->payload.size(), 4000);
    } else {
      EXPECT_EQ(sized->payload, "{}");
    }
  }
}

TEST(RichPushContentTest, ImageRuleAcceptsOnlyTheBackendsPictureFolder) {
  struct Case {
    QString url;
    bool accepted;
  };
  // The host must be the suffix itself or end in a dot and the suffix, so a longer name that
  // merely ends in the same letters is refused. Only https and the picture folder pass, and a step
  // up out of the folder is refused whether written plainly or percent-encoded. The two long
  // addresses are exactly 512 and 513 characters, counting the prefix and ".png"; 512 is the
  // longest accepted.
  const std::vector<Case> cases = {
      {kPictures + "spring.png", true},
      {QStringLiteral("https://projects.example.test/storage/v1/object/public/notification-images/a.png"), true},
      {QStringLiteral("http://abc.projects.example.test/storage/v1/object/public/notification-images/a.png"), false},
      {QStringLiteral("https://abc.other.test/storage/v1/object/public/notification-images/a.png"), false},
      {QStringLiteral("https://evilprojects.example.test/storage/v1/object/public/notification-images/a.png"), false},
      {QStringLiteral("https://abc.projects.example.test/storage/v1/object/public/other/a.png"), false},
      {kPictures + "../secret.png", false},
      {kPictures + "%2e%2e/secret.png", false},
      {kPictures + QString(512 - kPictures.size() - 4, QLatin1Char('a')) + ".png", true},
      {kPictures + QString(513 - kPictures.size() - 4, QLatin1Char('a')) + ".png", false},
      {QStringLiteral("not a url"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RichPushContent::safeImageUrl(c.url, kSuffix).has_value(), c.accepted) << c.url.toStdString();
  }
  // Without a configured suffix no host can match, so even a well-formed picture address is
  // refused.
  EXPECT_FALSE(RichPushContent::safeImageUrl(kPictures + "a.png", QString()).has_value());
  EXPECT_FALSE(RichPushContent::safeImageUrl(QVariant(42), kSuffix).has_value());
  // A refused picture is left out of the content, but the notice itself is still made.
  const auto content = RichPushContent::fromData(richData({{"image", QStringLiteral("http://x/y.png")}}), kSuffix);
  EXPECT_FALSE(content->imageUrl.has_value());
}

}  // namespace
}  // namespace quorvi
