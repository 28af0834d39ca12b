// The ID card section and the certificate card: the placeholder until the
// card context loads, sides, the share steps and their failure notice, the
// image file's name, and the composer's arguments.
#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/cards/styled_text.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/student_detail/presentation/widgets/profile/student_certificate_card.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_barcode_card.h"

#include "profile_test_support.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Stands in for the card engine's drawing: one flat colour per side.
class FakeCardSide final : public QWidget {
public:
  // The fake takes its height from the side ratio 1.586 and drops the fraction: 340 wide in
  // landscape gives 214, and 220 wide in portrait gives 348. No test here compares this height
  // with the card's own placeholder height.
  FakeCardSide(bool back, int width, bool portrait, QWidget* parent) : QWidget(parent), back_(back) {
    setFixedSize(width, portrait ? int(width * 1.586) : int(width / 1.586));
  }

protected:
  // The temporary painter ends with the statement, so painting is finished before the event
  // returns. The sharing test reads this colour back from the PNG to tell which side was drawn.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), back_ ? Qt::blue : Qt::red); }

private:
  bool back_;
};

// Runs the card without its drawing engine or a real save dialog. The share seams record what the
// card asks for, and the loader holds its answer back until a test calls pending, so the states
// before and after loading can both be checked.
class StudentDetailBarcodeCardTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    uikit::useTheme(true, false);
    ShareService::Seams seams;
    // Plays the save dialog. It notes the request first, then runs inShare while the card's share
    // call is still on the stack, which lets a test look at the card in the middle of sharing. An
    // unset saveTo answers like a cancelled dialog.
    seams.pickSaveLocation = [this](QWidget*, const QString& suggested, const QString& title) -> std::optional<QString> {
      shared << suggested;
      shareTitles << title;
      if (inShare) inShare();
      if (!saveTo) return std::nullopt;
      return *saveTo;
    };
    seams.askToOpen = [](QWidget*, const QString&) { return false; };
    ShareService::setSeams(seams);
  }
  // The seams are set on the class and hold a pointer to this fixture, so they have to be reset
  // before it goes away.
  void TearDown() override {
    ShareService::resetSeams();
    UiKitTest::TearDown();
  }

  // Builds dependencies whose load does not finish by itself. The card must have asked for its
  // context before a test calls pending, because calling an empty std::function throws. Each new
  // request replaces the stored answer.
  StudentDetailBarcodeCard::Dependencies loader(bool portrait) {
    StudentDetailBarcodeCard::Dependencies deps;
    deps.loadCardContext = [this, portrait](const Student& s, StudentDetailBarcodeCard::CardLoaded done) {
      loadsFor << s.name;
      // Copies the callback so that it outlives the load call. It still belongs to the card that
      // asked, so it must not run after that card is deleted.
      pending = [portrait, done] {
        StudentDetailBarcodeCard::LoadedCard card;
        card.portrait = portrait;
        card.drawSide = [portrait](const Student&, const QString&, bool back, int width, QWidget* parent) {
          return new FakeCardSide(back, width, portrait, parent);
        };
        done(card);
      };
    };
    return deps;
  }
  // Gives an empty string when no notice is up, so a missing notice fails the text comparison
  // instead of dereferencing null.
  QString noticeText() {
    AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
    return notice ? notice->message() : QString();
  }

  Student omar = profiletest::student(u"s"_s, u"Omar Adel"_s);
  QStringList loadsFor;
  std::function<void()> pending;
  QStringList shared;
  QStringList shareTitles;
  std::optional<QString> saveTo;
  std::function<void()> inShare;
  testing::TempDir documents;
};

// Spaces become underscores and other characters outside the kept set vanish. The Arabic name
// keeps only its space, which gives two underscores in a row. "a_b/../c" loses its slashes and
// dots and ends as "a_bc", so a name cannot add a folder to the path.
TEST_F(StudentDetailBarcodeCardTest, CardFileNamesKeepOnlyAsciiLettersDigitsUnderscoresAndSpaces) {
  struct Case {
    QString name;
    QString file;
  } cases[] = {{u"Omar Adel"_s, u"student_card_Omar_Adel.png"_s},
               {u"عمر عادل"_s, u"student_card__.png"_s},
               {u"Mona-Ali 2 (B)"_s, u"student_card_MonaAli_2_B.png"_s},
               {u"a_b/../c"_s, u"student_card_a_bc.png"_s},
               {u""_s, u"student_card_.png"_s}};
  for (const Case& c : cases) EXPECT_EQ(StudentDetailBarcodeCard::cardFileName(c.name), c.file) << c.name.toStdString();
}

TEST_F(StudentDetailBarcodeCardTest, ThePlaceholderStaysUntilLoadedAndTheDesignSetsTheWidth) {
  // No card engine: the spinner box of a landscape card, for good.
  auto* bare = place(new StudentDetailBarcodeCard(omar, u"Math A"_s));
  EXPECT_FALSE(bare->isLoaded());
  ASSERT_NE(bare->placeholder(), nullptr);
  EXPECT_EQ(bare->placeholder()->size(), QSize(340, 214));
  delete bare;

  for (const bool portrait : {true, false}) {
    auto* card = place(new StudentDetailBarcodeCard(omar, u"Math A"_s, loader(portrait)));
    // The orientation comes with the loaded context, so even a portrait card has the landscape
    // width until pending runs.
    EXPECT_EQ(card->displayWidth(), 340);  // not known while loading
    ASSERT_TRUE(pending);
    pending();
    settle();
    EXPECT_TRUE(card->isLoaded());
    EXPECT_EQ(card->placeholder(), nullptr);
    ASSERT_NE(card->cardBoundary(), nullptr);
    EXPECT_EQ(card->displayWidth(), portrait ? 220 : 340);
    EXPECT_EQ(card->cardBoundary()->width(), portrait ? 220 : 340);
    // The height follows the loaded orientation: 220 * 1.586 is 348.92, rounded to 349, and 340 /
    // 1.586 is about 214.4, rounded to 214.
    EXPECT_EQ(card->placeholderSize(), portrait ? QSize(220, 349) : QSize(340, 214));
    delete card;
    // Drops the callback of the card just deleted. The check at the top of the next pass then
    // proves that the new card made its own request.
    pending = {};
  }
  // A failed load keeps the placeholder.
  StudentDetailBarcodeCard::Dependencies failing;
  // Answers inside the load call itself, so the card also has to cope with a result that arrives
  // before its request has returned.
  failing.loadCardContext = [](const Student&, StudentDetailBarcodeCard::CardLoaded done) { done(std::nullopt); };
  auto* failed = place(new StudentDetailBarcodeCard(omar, u"Math A"_s, failing));
  EXPECT_NE(failed->placeholder(), nullptr);
  delete failed;
}

TEST_F(StudentDetailBarcodeCardTest, FlippingDoesNotReloadButAnEditedStudentDoes) {
  auto* card = place(new StudentDetailBarcodeCard(omar, u"Math A"_s, loader(false)));
  pending();
  card->backSegment()->click();
  EXPECT_TRUE(card->showsBack());
  EXPECT_TRUE(card->backSegment()->isChecked());
  EXPECT_FALSE(card->frontSegment()->isChecked());
  // Setting an equal student again must not start a load: loadsFor still holds the single name
  // from the first one.
  card->setStudent(omar, u"Math A"_s);
  EXPECT_EQ(loadsFor, QStringList{u"Omar Adel"_s});
  Student edited = omar;
  // Only the grade differs, while id and name stay the same, so the reload cannot depend on those
  // two alone.
  edited.grade = u"Grade 4"_s;
  card->setStudent(edited, u"Math A"_s);
  EXPECT_EQ(loadsFor.size(), 2);
  // The second answer is still waiting in pending, so the card is back in its loading state, yet
  // it remembers the chosen side.
  EXPECT_FALSE(card->isLoaded());
  EXPECT_TRUE(card->showsBack());
}

TEST_F(StudentDetailBarcodeCardTest, SharingWithoutALoadedCardEndsInTheErrorNotice) {
  auto* card = place(new StudentDetailBarcodeCard(omar, u"Math A"_s));
  // The capture has to exist before the click, or the logged line would be missed.
  testing::LogCapture log;
  card->shareButton()->click();
  testing::processEvents();
  EXPECT_EQ(noticeText(), u"An error occurred while sharing"_s);
  EXPECT_TRUE(log.contains(u"Could not find card boundary"_s));
  // The share stopped before the save dialog: the seam that fills this list was not called.
  EXPECT_TRUE(shared.isEmpty());
  EXPECT_FALSE(card->isSharing());
  EXPECT_TRUE(card->shareButton()->isVisibleTo(card));
}

TEST_F(StudentDetailBarcodeCardTest, SharingTheBackWritesItsPngAndASecondTapWaits) {
  ScopedDocumentsPath docs(documents.path());
  // A set path makes the dialog succeed. Its name differs from the card's own file name, so the
  // file checked further down cannot be mistaken for the picked one.
  saveTo = documents.filePath(u"picked.png"_s);
  auto* card = place(new StudentDetailBarcodeCard(omar, u"Math A"_s, loader(false)));
  pending();
  card->showBack(true);
  settle();
  int nestedTaps = 0;
  // Runs inside the share call below. It captures locals by reference, which holds because that
  // call is the only one in this test that reaches the seam.
  inShare = [&] {
    // While the share sheet is up the button is replaced by the spinner.
    EXPECT_TRUE(card->isSharing());
    EXPECT_FALSE(card->shareButton()->isVisibleTo(card));
    EXPECT_TRUE(card->shareSpinner()->isVisibleTo(card));
    // The nested call must return at once. If it reached the dialog, this function would run again
    // and both nestedTaps and shared would grow past one.
    card->shareCardImage();
    ++nestedTaps;
  };
  card->shareCardImage();
  EXPECT_EQ(nestedTaps, 1);
  ASSERT_EQ(shared.size(), 1);
  EXPECT_EQ(shareTitles.first(), u"Student Card: Omar Adel"_s);
  const QString written = documents.filePath(u"student_card_Omar_Adel.png"_s);
  ASSERT_TRUE(QFile::exists(written));
  const QImage image(written);
  // The image is four times the shown width: 340 * 4 = 1360 pixels.
  EXPECT_EQ(image.width(), 340 * 4);
  // The fake paints the back blue and the front red, so the centre pixel proves that the side on
  // show was the one written.
  EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::blue));
  EXPECT_FALSE(card->isSharing());
  // The opening notice is still the current one, so no error notice has taken its place.
  EXPECT_EQ(noticeText(), u"Preparing card image..."_s);
}

TEST_F(StudentDetailBarcodeCardTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Built without a loader, so the pictures show the placeholder. The theme and language are
      // set before each card is made.
      auto* card = place(new StudentDetailBarcodeCard(omar, u"Math A"_s));
      window->resize(440, 420);
      settle();
      EXPECT_TRUE(testing::renderToPng(*window, profiletest::shotPath(u"barcode_%1_%2.png"_s.arg(
                                                    english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s))));
      delete card;
    }
  }
}

class StudentCertificateCardTest : public uikit::UiKitTest {};

TEST_F(StudentCertificateCardTest, TheButtonOpensTheComposerForThisStudentOnlyAndLongNamesWrapToThreeLines) {
  uikit::useTheme(true, false);
  Student student = profiletest::student(u"s-7"_s, u"Omar"_s);
  std::vector<CertificateComposerArgs> opened;
  auto* card = place(new StudentCertificateCard(student, [&](const CertificateComposerArgs& a) { opened.push_back(a); }));
  EXPECT_EQ(card->messageText()->text(),
            u"Design a certificate of appreciation for Omar, then print it or send it to the parent."_s);
  card->createButton()->click();
  CertificateComposerArgs expected;
  expected.studentId = u"s-7"_s;
  ASSERT_EQ(opened.size(), 1u);
  // The whole argument set is compared with one that holds only the student id, so an extra preset
  // would fail here as well. The next check names the fields that have to stay unset.
  EXPECT_EQ(opened[0], expected);
  EXPECT_FALSE(opened[0].groupId || opened[0].examId || opened[0].studentIds || opened[0].reasonPreset ||
               opened[0].startAtPreview);
  delete card;

  uikit::useTheme(false, false);
  // Three copies of a long name at a width of 360 need more than three lines, which forces the
  // cut.
  student.name = u"عبد الرحمن محمد عبد العزيز إبراهيم السيد عبد الله محمود الشافعي عبد الحميد"_s.repeated(3);
  card = place(new StudentCertificateCard(student, {}));
  window->resize(360, 400);
  settle();
  EXPECT_TRUE(card->messageText()->text().startsWith(u"صمّم شهادة تقدير باسم "_s));
  const QStringList lines = card->messageText()->shownLines();
  // Stops the test if the count is wrong, since the next check reads the last line.
  ASSERT_EQ(lines.size(), 3);
  // Cut with an ellipsis (three dots where the font lacks one).
  EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)) || lines.last().endsWith(u"..."_s)) << lines.last().toStdString();
  delete card;
  // Screenshots in both languages and themes.
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      card = place(new StudentCertificateCard(profiletest::student(u"s"_s, english ? u"Omar Adel"_s : u"عمر عادل"_s), {}));
      window->resize(440, 240);
      settle();
      EXPECT_TRUE(testing::renderToPng(*window, profiletest::shotPath(u"certificate_%1_%2.png"_s.arg(
                                                    english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s))));
      delete card;
    }
  }
}

}  // namespace
}  // namespace quorvi
