/*
 * Checks how the credit audit screen labels, sorts and names credit that no due has used up.
 * Payments go into the fixture's database, loadCreditAuditData reads them back together with a
 * list of student names, and the screen turns the result into one card per student and currency.
 * Tests look at mode() first, then at the cards' object names and label texts.
 */
#include "features/finance/presentation/pages/credit_audit_screen.h"

#include "finance_screen_fixture.h"

#include <QLabel>

namespace quorvi {
namespace {

const QDateTime kAuditNow = testing::kFinanceScreenNow;

// Ledger rows written straight into the tables, read back by the real
// finance reads under a fixed clock.
class CreditAuditScreenTest : public testing::FinanceScreenFixture {
protected:
  // Writes a payment and nothing it could be allocated to, so the full amount counts as credit.
  // The rate is 1.0 and the base amount equals the amount even for a USD row.
  void pay(const QString& id, const QString& student, qint64 amount, const QDateTime& paidAt,
           const QString& currency = QStringLiteral("EGP")) {
    auto row = PaymentsCompanion::insert(student, amount, paidAt);
    row.id = id;
    row.currency = currency;
    row.exchangeRateUsed = 1.0;
    row.amountInBaseCurrency = amount;
    row.financeLedgerVersion = std::optional<qint64>(1);
    row.category = QStringLiteral("subscription");
    c().insert(PaymentsTable::instance(), row);
  }

  // The names come from a callback that knows only s1, so any other student has to fall back to
  // the id; with namesFail it returns a failure instead. The loader captures the fixture and must
  // not outlive the test.
  CreditAuditScreen::Loader loader(bool namesFail = false) {
    return [this, namesFail]() -> Result<CreditAuditData> {
      return loadCreditAuditData(*reads, [this, namesFail]() -> Result<std::vector<Student>> {
        if (namesFail) return std::unexpected(DatabaseFailure(QStringLiteral("students unreadable")));
        std::vector<Student> students;
        Student ali;
        ali.id = QStringLiteral("s1");
        ali.name = QStringLiteral("Ali");
        students.push_back(ali);
        return students;
      });
    };
  }

  std::unique_ptr<CreditAuditScreen> open(CreditAuditScreen::Loader l) {
    auto screen = std::make_unique<CreditAuditScreen>(std::move(l));
    screen->resize(480, 800);
    screen->show();
    // The cards exist only once loading is over, so each test gets a screen that has reached its
    // final mode.
    uikit::waitUntil([&] { return screen->mode() != u"loading"; });
    return screen;
  }

  // Gathers the text of every label in the card, so a test can ask whether a line is there without
  // depending on its place.
  static QStringList texts(QWidget* card) {
    QStringList out;
    for (auto* label : card->findChildren<QLabel*>()) out << label->text();
    return out;
  }
};

TEST_F(CreditAuditScreenTest, UnallocatedCreditIsLabelledByTheAgeOfItsOldestPayment) {
  // The cases sit on both sides of each limit: 7 days is still an advance, 8 to 30 days a possible
  // mistake, and from 31 days the payment is old.
  const struct {
    qint64 ageSecs;
    const char* english;
    const char* arabic;
  } cases[] = {
      {7 * 86400, "Advance payment", "دفعة مقدمة"},
      {8 * 86400, "Possibly a mistaken entry", "يُحتمل أنها دفعة مسجلة بالخطأ"},
      {30 * 86400, "Possibly a mistaken entry", "يُحتمل أنها دفعة مسجلة بالخطأ"},
      {31 * 86400, "Old unallocated payment", "دفعة قديمة غير موزعة"},
  };
  for (const auto& k : cases) {
    // Each case reuses the id p1 and expects a single card, so the payment of the case before has
    // to go first.
    c().execute("DELETE FROM payments");
    pay("p1", "s1", 500, kAuditNow.addSecs(-k.ageSecs));
    for (const bool english : {true, false}) {
      uikit::useTheme(english, false);
      auto screen = open(loader());
      ASSERT_EQ(screen->mode(), u"list");
      ASSERT_EQ(screen->cards().size(), 1);
      EXPECT_TRUE(texts(screen->cards()[0]).contains(QString::fromUtf8(english ? k.english : k.arabic)))
          << k.ageSecs << " " << texts(screen->cards()[0]).join('|').toStdString();
    }
  }
}

// Credits of 1200, 900 and 20 give the order s2, s1, s1. Ali has two cards because his EGP and USD
// credit are never joined.
TEST_F(CreditAuditScreenTest, CardsGoLargestCreditFirstOnePerCurrencyWithIdsForUnknownStudents) {
  pay("p1", "s1", 900, kAuditNow.addDays(-2));
  pay("p2", "s2", 1200, kAuditNow.addDays(-40));
  pay("p3", "s1", 20, kAuditNow.addDays(-3), QStringLiteral("USD"));
  uikit::useTheme(true, false);
  auto screen = open(loader());
  const QList<QWidget*> cards = screen->cards();
  ASSERT_EQ(cards.size(), 3);
  EXPECT_EQ(cards[0]->objectName(), "credit-audit-card-s2-EGP");
  EXPECT_EQ(cards[1]->objectName(), "credit-audit-card-s1-EGP");
  EXPECT_EQ(cards[2]->objectName(), "credit-audit-card-s1-USD");
  // Badr is not among the names read: his id stands in.
  EXPECT_TRUE(texts(cards[0]).contains("s2"));
  EXPECT_TRUE(texts(cards[1]).contains("Ali"));
  EXPECT_TRUE(texts(cards[1]).contains("p1"));

  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // The theme is set before the screen is opened, so the screen is built in the language and
      // colours of its picture.
      uikit::useTheme(english, dark);
      auto shown = open(loader());
      const QString name = QStringLiteral("credit_audit_%1_%2.png")
                               .arg(english ? "en" : "ar", dark ? "dark" : "light");
      ASSERT_TRUE(testing::renderToPng(*shown, testing::screenshotPath(name), QSize(480, 620)));
    }
  }
}

TEST_F(CreditAuditScreenTest, AFailedReadShowsItsTextAndNoRowsShowTheEmptyLine) {
  uikit::useTheme(true, false);
  // Nothing has been paid yet, so the real read succeeds with no rows; that must not look like an
  // error.
  auto empty = open(loader());
  EXPECT_EQ(empty->mode(), u"empty");
  EXPECT_EQ(empty->findChild<QLabel*>("credit-audit-message")->text(),
            "No payments match the current search or filters");

  // Fails in place of the whole load, without touching the database, unlike the failing names
  // further down.
  auto failed = open([]() -> Result<CreditAuditData> {
    return std::unexpected(DatabaseFailure(QStringLiteral("disk gone")));
  });
  EXPECT_EQ(failed->mode(), u"error");
  // The failure's own text reaches the user behind a fixed prefix.
  EXPECT_EQ(failed->findChild<QLabel*>("credit-audit-message")->text(), "Bad state: disk gone");

  // Names that cannot be read are no error: ids stand in.
  pay("p1", "s1", 300, kAuditNow.addDays(-1));
  // Only the names callback fails here; the credit is still read, so the card must appear.
  auto noNames = open(loader(true));
  ASSERT_EQ(noNames->cards().size(), 1);
  EXPECT_TRUE(texts(noNames->cards()[0]).contains("s1"));
}

}  // namespace
}  // namespace quorvi
