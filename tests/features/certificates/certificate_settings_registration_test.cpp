// The account scope's certificate settings: before the first import of an
// account, the image files an interrupted issue or import left are cleaned.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/domain/repositories/certificate_settings_repository.h"

#include "../../core/di/di_fixture.h"
#include "certificate_test_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class CertificateSettingsRepositoryRegistrationTest : public testing::DiFixture {
protected:
  // Writes `bytes` into the image folder under their id; the id.
  QString writeCertificateImage(const QByteArray& bytes) {
    const QString folder = dir.filePath(u"certificate_assets"_s);
    QDir().mkpath(folder);
    const QString id = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + u".png"_s;
    QFile file(QDir(folder).filePath(id));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return id;
  }
};

TEST_F(CertificateSettingsRepositoryRegistrationTest, TheFirstUseCleansWhatAnInterruptedIssueLeft) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Sara')");
  const QString named = writeCertificateImage(testing::certPng(Qt::darkBlue));
  CertificatesRepositoryImpl certificates({.dao = &sl().get<AppDatabase>().certificatesDao()});
  ASSERT_TRUE(certificates.issue(u"d"_s, testing::certDraft({testing::certRecipient(u"s1"_s, u"Sara"_s)}, u"x"_s), true,
                                 {.signatureAssetId = named}));
  // A drawn signature whose batch never committed, and half of a write.
  (void)writeCertificateImage(testing::certPng(Qt::darkGreen));
  QFile half(dir.filePath(u"certificate_assets/"_s + named + u".tmp-1"_s));
  ASSERT_TRUE(half.open(QIODevice::WriteOnly));
  half.write("\x89PNG half");
  half.close();

  (void)sl().get<CertificateSettingsRepository>();
  EXPECT_EQ(QDir(dir.filePath(u"certificate_assets"_s)).entryList(QDir::Files), QStringList{named});
}

}  // namespace
}  // namespace quorvi
