// The about page: the version pill, the logo, its links and the promotion
// card, over a package source and a URL opener that the test drives.
#include "features/settings/presentation/help/about_app_screen.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/rive/asset_bundle.h"
#include "features/settings/presentation/help/info_page_kit.h"

#include "info_page_test_support.h"
#include "logo_test_support.h"
#include "text_ink.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Runs the about page against a package source that answers when told to and a link opener whose
// answer a test can pick, then checks texts, links, logo pixels and header alignment. A test sets
// language and theme, calls open(), and reads the page through the screen pointer or by object
// name; the page's callbacks land in the two counters. open() overwrites the pointer without
// deleting the previous page, so a test that opens more than once deletes the old one first. The
// pointer starts null, which makes that first delete a no-op.
class AboutAppScreenTest : public testing::InfoPageTest {
protected:
  AboutAppScreen* open() {
    AboutAppScreen::Dependencies deps;
    deps.onBack = [this] { ++backs; };
    deps.links.website = QUrl(u"https://quorvi.app"_s);
    deps.links.facebookPage = QUrl(u"https://facebook.com/quorvi.app"_s);
    deps.links.instagramProfile = QUrl(u"https://instagram.com/quorvi.app"_s);
    deps.packageInfo = packages;
    deps.openNuvarisStore = [this] { ++storeOpens; };
    screen = place(new AboutAppScreen(std::move(deps), window));
    return screen;
  }

  // Shared with the page, so a test can still deliver an answer through it after the page is
  // deleted.
  std::shared_ptr<testing::ManualPackageInfoSource> packages = std::make_shared<testing::ManualPackageInfoSource>();
  AboutAppScreen* screen = nullptr;
  int backs = 0;
  int storeOpens = 0;
};

TEST_F(AboutAppScreenTest, TheVersionPillWaitsForThePackageInformation) {
  open();
  EXPECT_EQ(packages->reads, 1);
  // Nothing has been delivered yet, so the pill shows dots where the number will stand.
  EXPECT_EQ(screen->shownVersionText(), u"الإصدار..."_s);
  packages->deliver({u"1.2.3"_s, u"45"_s});
  EXPECT_EQ(screen->shownVersionText(), u"الإصدار 1.2.3 (Build 45)"_s);
  // Same words in English, kept across the rebuild.
  uikit::useTheme(true, false);
  EXPECT_EQ(screen->shownVersionText(), u"الإصدار 1.2.3 (Build 45)"_s);

  // An answer that comes after the page closed is dropped.
  delete screen;
  // The page that asked is gone, so its callback must not touch it. There is no widget left to
  // inspect: getting past this call without a crash is the whole check.
  packages->deliver({u"9.9.9"_s, u"1"_s});
  SUCCEED();
}

TEST_F(AboutAppScreenTest, ThisBuildReportsItsOwnVersion) {
  const PackageInfo build = DesktopPackageInfoSource::ofThisBuild();
  EXPECT_NE(build.version, u"0.0.0"_s) << "the build's version reaches the code";
  EXPECT_FALSE(build.buildNumber.isEmpty());
  std::optional<PackageInfo> got;
  // The source is a temporary that dies at the end of this statement, while its answer comes
  // later. The delivery therefore has to work without the source object, and got must outlive the
  // wait below.
  DesktopPackageInfoSource().read([&](const PackageInfo& info) { got = info; });
  EXPECT_FALSE(got) << "handed over on the next turn";
  ASSERT_TRUE(uikit::waitUntil([&] { return got.has_value(); }));
  EXPECT_EQ(*got, build);
}

TEST_F(AboutAppScreenTest, LinksOpenTheirPagesAndFailuresSayTheirOwnText) {
  open();
  const std::pair<const char*, const char*> links[] = {
      {"AboutWebsiteLink", "https://quorvi.app"},
      {"AboutFacebookLink", "https://facebook.com/quorvi.app"},
      {"AboutInstagramLink", "https://instagram.com/quorvi.app"},
  };
  for (const auto& [name, url] : links) {
    // Emptied for each link, so a size of one proves that this tap opened exactly one page.
    opened.clear();
    tap(named(QString::fromLatin1(name)));
    ASSERT_EQ(opened.size(), 1u) << name;
    EXPECT_EQ(opened[0], QString::fromLatin1(url));
  }
  EXPECT_EQ(named<InfoLinkTile>(u"AboutFacebookLink"_s)->subtitleText(), u"facebook.com/quorvi.app"_s);
  EXPECT_TRUE(snackMessage().isEmpty());

  // An opener that refuses and one that fails are told apart by their messages. Because the texts
  // differ, the second round also proves that the new message took the place of the first.
  const std::pair<testing::OpenerAnswer, QString> failures[] = {
      {testing::OpenerAnswer::refuse, u"تعذر فتح الرابط الحالي"_s},
      {testing::OpenerAnswer::fail, u"حدث خطأ أثناء فتح الرابط"_s},
  };
  for (const auto& [how, message] : failures) {
    answer = how;
    tap(named(u"AboutWebsiteLink"_s));
    EXPECT_EQ(snackMessage(), message);
  }
  EXPECT_TRUE(screen->isVisible());
}

TEST_F(AboutAppScreenTest, NoTextPromisesEncryptedStorage) {
  open();
  const QStringList texts = shownTexts();
  EXPECT_TRUE(texts.contains(u"تخزين محلي بخصوصية تامّة، مع خيار النسخ السحابي لاستعادة البيانات عند التغيير."_s));
  for (const QString& text : texts) {
    // The spelling without the doubling mark is rejected outright. The marked spelling passes only
    // in a text that also speaks of an encrypted connection, since that is about the transfer and
    // not about what is stored.
    EXPECT_FALSE(text.contains(u"مشفر"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"مشفّر"_s) && !text.contains(u"اتصال مشفّر"_s)) << text.toStdString();
  }
  const QString aim = named<StyledText>(u"AboutAimText"_s)->text();
  EXPECT_TRUE(aim.contains(u"Local-first"_s));
  EXPECT_TRUE(aim.contains(u"على جهازك"_s));
  EXPECT_TRUE(aim.contains(u"اتصال مشفّر"_s));
}

TEST_F(AboutAppScreenTest, InEnglishOnlyTheTitleTheReleaseDateAndThePromotionChange) {
  uikit::useTheme(true, false);
  open();
  const QStringList texts = shownTexts();
  for (const QString& english : {u"About App"_s, u"Release Date"_s, u"Nuvaris"_s,
                                 u"Please remember him in your prayers."_s}) {
    EXPECT_TRUE(texts.contains(english)) << english.toStdString();
  }
  // These two headings stay Arabic although the page was built in English.
  EXPECT_TRUE(texts.contains(u"قاعدة البيانات"_s));
  EXPECT_TRUE(texts.contains(u"رؤيتنا وهدفنا"_s));
  EXPECT_EQ(screen->nuvarisButton()->label(), u"Try Nuvaris"_s);
  screen->nuvarisButton()->click();
  EXPECT_EQ(storeOpens, 1);

  // The language changes under an open page. The button is fetched from the screen again after the
  // switch, so a rebuild that replaces it does not leave a stale pointer here.
  uikit::useTheme(false, false);
  EXPECT_EQ(screen->nuvarisButton()->label(), u"جرّب نوفاريس"_s);
}

TEST_F(AboutAppScreenTest, TheLogoFollowsTheThemeOrFallsBackToTheSquare) {
  for (const bool dark : {false, true}) {
    uikit::useTheme(false, dark);
    delete screen;
    open();
    // The file is named after the logo's own ink, not the theme: the dark theme takes logo_light.
    const QString asset = dark ? u"assets/images/logo_light.png"_s : u"assets/images/logo_dark.png"_s;
    EXPECT_EQ(screen->logo()->shownAsset(), asset);
    // Compared with what the bundle really holds, so the test is valid with or without the file.
    EXPECT_EQ(screen->logo()->showsPlaceholder(), !AssetBundle::read(asset).has_value());
  }
}

// The logo drawn alone on a clear image: only what it paints has alpha.
QImage aboutLogoAlone(AboutAppLogo* logo) {
  QImage image(logo->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background that render() paints by default; with it,
  // the clear pixels checked later would be filled.
  logo->render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

TEST_F(AboutAppScreenTest, TheLogoFileIsDrawnInItsRoundedSquareElseThePlaceholder) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    uikit::useTheme(false, dark);
    delete screen;
    open();
    ASSERT_EQ(screen->logo()->size(), QSize(90, 90));
    // Everything up to the removal of the bundle compares against the file, so the test stops here
    // if the placeholder is shown.
    ASSERT_FALSE(screen->logo()->showsPlaceholder()) << "the logo is in the bundle";
    const QImage with = aboutLogoAlone(screen->logo());
    // The file fitted into the square, in its own ink (light on dark).
    const QImage file = QImage(AssetBundle::filePath(AboutAppLogo::assetPath(dark)))
                            .scaled(90, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
    // Counts the pixels that are solid in one image and clear in the other, with alpha 128 as the
    // border. Up to 90 * 90 / 50 = 162 of 8100 may differ, which leaves room for smoothed edges.
    int differ = 0;
    for (int y = 0; y < 90; ++y) {
      for (int x = 0; x < 90; ++x) differ += (qAlpha(with.pixel(x, y)) > 128) != (qAlpha(file.pixel(x, y)) > 128);
    }
    EXPECT_LT(differ, 90 * 90 / 50) << "the drawn shape is the file's";
    const QPoint onTheBoard(45, 20);  // the cap's board, above its button
    EXPECT_EQ(with.pixelColor(onTheBoard).rgb(), file.pixelColor(onTheBoard).rgb());
    EXPECT_EQ(qAlpha(with.pixel(8, 45)), 0) << "the logo's clear background";

    // In effect until the end of this loop round, so the next theme starts with the bundle again.
    // It has to exist before the page is reopened, because the new logo must find no file.
    testing::WithoutAssetBundle missing;
    delete screen;
    open();
    EXPECT_TRUE(screen->logo()->showsPlaceholder());
    const QImage without = aboutLogoAlone(screen->logo());
    // The same point was clear in the file's logo, so a filled pixel here tells the two drawings
    // apart.
    EXPECT_EQ(without.pixelColor(8, 45).rgb(), AppTheme::current().scheme.primary.rgb()) << "the primary square";
    EXPECT_EQ(qAlpha(without.pixel(0, 0)), 0) << "with rounded corners";
    EXPECT_NE(with, without);
  }
}

// The section headers stand at the page's right edge in both languages.
TEST_F(AboutAppScreenTest, SectionHeadersKeepToTheRightEdge) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    delete screen;
    open();
    const auto headers = window->findChildren<StyledText*>(u"InfoSectionHeader"_s);
    // Without a fixed count, a page with no headers would pass the loop unchecked. The old page
    // was deleted first, so the window holds the headers of one page.
    ASSERT_EQ(headers.size(), 5);
    for (StyledText* header : headers) {
      const QImage image = testing::renderAsOnScreen(*header);
      const std::optional<testing::InkColumns> ink = testing::inkColumns(image, header->rect());
      ASSERT_TRUE(ink) << header->text().toStdString();
      // Counts the blank columns to the right of the ink: in a header 200 wide whose ink ends at
      // column 197, 200 - 1 - 197 = 2.
      EXPECT_LE(header->width() - 1 - ink->right, 4) << (english ? "en: " : "ar: ") << header->text().toStdString();
    }
  }
}

TEST_F(AboutAppScreenTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      delete screen;
      open();
      // Delivered before the shot, so the picture shows a version and not the waiting text.
      packages->deliver({u"1.1.14"_s, u"1"_s});
      const QString tag = (english ? u"en_"_s : u"ar_"_s) + (dark ? u"dark"_s : u"light"_s);
      shoot(u"about_app_"_s + tag + u".png"_s, 2300);
    }
  }
}

}  // namespace
}  // namespace quorvi
