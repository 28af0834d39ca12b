/*
 * Checks how the data behind student cards is gathered: portal links, photo files, logo, teacher
 * and settings. The fixture tests first put links, files or stored settings in place, then run the
 * link lookup or the loader and read the result. A loaded context serves as the source for
 * content, images and scenes, and withSettings derives a second context from it. The last test
 * loads with no account database registered.
 */
#include "features/student_id_card/data/student_card_context_loader_impl.h"
#include "features/student_id_card/data/student_card_pdf_service.h"

#include "card_account_fixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

// Builds an in-memory student; a database row needs a separate addStudent call. A null avatar
// leaves avatarPath at its default.
Student contextStudent(const QString& id, const QString& avatar = {}) {
  Student s;
  s.id = id;
  s.name = QStringLiteral("Student ") + id;
  s.code = QStringLiteral("C-") + id;
  s.enrollmentType = student_values::kGroup;
  if (!avatar.isNull()) s.avatarPath = avatar;
  return s;
}

QString writeContextImage(const TempDir& dir, const QString& name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path));
  return path;
}

class StudentCardContextTest : public CardAccountFixture {};

TEST_F(StudentCardContextTest, ThePortalLinkChangedLastIsPrintedWhateverTheReadOrder) {
  for (const char* id : {"s1", "s2", "s3", "s4"}) addStudent(QString::fromLatin1(id));
  struct Row {
    const char* id;
    const char* student;
    const char* token;
    bool active;
    qint64 created, updated;
  };
  // The winners for s1 to s3 are stored before their rivals, so letting the last stored row win
  // would fail all three. For s1 the winner also has the smaller created value, 100 against 200,
  // which shows that updated is compared first.
  const Row rows[] = {
      // s1: the later change wins although it was stored first.
      {"a1", "s1", "newer", true, 100, 3000}, {"a2", "s1", "older", true, 200, 2000},
      // s2: equal changes, the later made wins.
      {"b1", "s2", "madeLater", true, 500, 2000}, {"b2", "s2", "madeFirst", true, 400, 2000},
      // s3: all equal, the greater id wins.
      {"c2", "s3", "greaterId", true, 100, 100}, {"c1", "s3", "smallerId", true, 100, 100},
      // s4: an inactive link gives none, even the latest.
      {"d1", "s4", "revoked", false, 100, 9000},
  };
  for (const Row& r : rows) {
    addLink(QString::fromLatin1(r.id), QString::fromLatin1(r.student), QString::fromLatin1(r.token), r.active,
            r.created, r.updated);
  }
  const QHash<QString, QString> urls = StudentCardPdfService::resolvePortalUrls(
      {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"), QStringLiteral("s4")});
  EXPECT_EQ(urls.value(QStringLiteral("s1")), QStringLiteral("https://portal.quorvi.test/p/newer"));
  EXPECT_EQ(urls.value(QStringLiteral("s2")), QStringLiteral("https://portal.quorvi.test/p/madeLater"));
  EXPECT_EQ(urls.value(QStringLiteral("s3")), QStringLiteral("https://portal.quorvi.test/p/greaterId"));
  EXPECT_FALSE(urls.contains(QStringLiteral("s4")));
  EXPECT_TRUE(StudentCardPdfService::resolvePortalUrls({}).isEmpty());

  // Without a configured portal page there is no link, so the back shows the contact QR.
  AppLinkSettings::setCurrent({});
  // s1 had a link above, so the cleared setting alone empties the result. The reset changes shared
  // state and must follow the checks that expect links.
  EXPECT_TRUE(StudentCardPdfService::resolvePortalUrls({QStringLiteral("s1")}).isEmpty());
}

TEST_F(StudentCardContextTest, LoadsLinksPhotosLogoAndTeacher) {
  addStudent(QStringLiteral("s1"));
  addStudent(QStringLiteral("s2"));
  addLink(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("tok"), true, 1, 1);
  const QString photo = writeContextImage(dir, QStringLiteral("photo.jpg"), {720, 960});
  const QString logo = writeContextImage(dir, QStringLiteral("logo.png"), {1000, 500});
  // There is no WHERE clause, so whichever teacher row is loaded carries these values.
  db->connection().execute("UPDATE teachers SET name = 'Mona', specialization = 'Physics', avatar_path = ?", {logo});

  CardSettings settings;
  settings.design = CardDesign::notebook;
  settings.accentColor = 0xFFD32F2F;
  // The first path has a space on both sides and the second names a file that is not written. The
  // loader must trim the one and drop the other, leaving only s1 in photoPaths.
  const QList<Student> students{contextStudent(QStringLiteral("s1"), QStringLiteral(" ") + photo + QStringLiteral(" ")),
                                contextStudent(QStringLiteral("s2"), dir.filePath(QStringLiteral("missing.jpg")))};
  const StudentCardContext context = awaitValue(StudentCardContextLoaderImpl().load({.students = students, .settings = settings}));
  EXPECT_EQ(context.teacher->name, QStringLiteral("Mona"));
  EXPECT_EQ(context.portalUrls.value(QStringLiteral("s1")), QStringLiteral("https://portal.quorvi.test/p/tok"));
  EXPECT_EQ(context.photoPaths, (QHash<QString, QString>{{QStringLiteral("s1"), photo}}));
  EXPECT_EQ(context.logoImage.width(), 360) << "decoded at most 360 px wide";
  EXPECT_EQ(context.style.accent, 0xFFD32F2Fu);

  const CardContent first = context.contentFor(students[0], QStringLiteral("Sat"));
  EXPECT_TRUE(first.hasPhoto);
  EXPECT_TRUE(first.hasLogo);
  EXPECT_EQ(first.subject, QStringLiteral("Physics"));
  EXPECT_EQ(first.parentPortalUrl, QStringLiteral("https://portal.quorvi.test/p/tok"));
  EXPECT_FALSE(context.contentFor(students[1]).hasPhoto);
  const CardImageProviders images = context.imagesFor(students[0]);
  EXPECT_EQ(images.photo.size(), QSize(360, 480));
  EXPECT_TRUE(context.imagesFor(students[1]).photo.isNull());
  // Passing true asks for the back, so the scene must equal the one the design lays out from the
  // same content and accent.
  EXPECT_EQ(context.sceneFor(students[0], true, QStringLiteral("Sat")),
            CardDesign(CardDesign::notebook).back(first, CardStyle(0xFFD32F2F)));

  // Other settings keep the loaded files and links; a fixed-colour design
  // ignores the accent.
  CardSettings academy = settings;
  academy.design = CardDesign::academy;
  academy.logoPath = QStringLiteral("/nowhere.png");
  const StudentCardContext changed = context.withSettings(academy);
  EXPECT_EQ(changed.style.accent, CardDesign(CardDesign::academy).accent());
  // QImage copies that share their pixels share the cacheKey, while a fresh decode gets a new one.
  // Equal keys therefore show that the logo was kept, although logoPath has changed.
  EXPECT_EQ(changed.logoImage.cacheKey(), context.logoImage.cacheKey());
  EXPECT_EQ(changed.photoPaths, context.photoPaths);
  EXPECT_EQ(changed.settings.design, CardDesign::academy);
}

TEST_F(StudentCardContextTest, SettingsComeFromTheStoreWhenNotGiven) {
  settingsStore().setValue(QStringLiteral("card_template"), QStringLiteral("orbit"));
  settingsStore().setValue(QStringLiteral("card_language"), QStringLiteral("en"));
  // No settings are passed, so the loader has to read the two stored keys: card_template selects
  // the design and en turns rtl off.
  const StudentCardContext context = awaitValue(StudentCardContextLoaderImpl().load({.loadTeacher = false}));
  EXPECT_EQ(context.settings.design, CardDesign::orbit);
  EXPECT_FALSE(context.teacher);
  EXPECT_FALSE(context.contentFor(contextStudent(QStringLiteral("x"))).rtl);
}

TEST(StudentCardContextNoAccountTest, LoadsWithoutLinksOrTeacher) {
  freshCardSettingsStore();
  // This is a plain TEST, so no account fixture sets up a database. The check is fatal because a
  // registration left by another test would make the results below meaningless.
  ASSERT_FALSE(sl().isRegistered<AppDatabase>());
  const QList<Student> students{contextStudent(QStringLiteral("s1"))};
  const StudentCardContext context = awaitValue(StudentCardContextLoaderImpl().load({.students = students}));
  EXPECT_TRUE(context.portalUrls.isEmpty());
  EXPECT_FALSE(context.teacher);
  EXPECT_TRUE(context.logoImage.isNull());
  EXPECT_EQ(context.contentFor(students[0]).brandName, QStringLiteral("QUORVI"));
  EXPECT_FALSE(StudentCardPdfService::loadTeacher());
}

}  // namespace
}  // namespace quorvi::testing
