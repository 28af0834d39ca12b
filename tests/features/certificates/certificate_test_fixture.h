/*
 * Lets each certificate test state only what it cares about and takes the rest from defaults. The
 * recipient and draft builders fill a fixed template id and issue date, so dates in expected texts
 * and file names stay constant. The PNG builder paints in memory and touches no disk. The fixture
 * opens a fresh account per test, and the tests then reach its tables through the shared
 * connection.
 */
#pragma once

// Small builders shared by the certificate tests: drafts, payloads, PNG
// bytes and an opened account in a temporary documents folder.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/platform/app_directories.h"
#include "features/certificates/domain/entities/certificate_draft.h"
#include "features/certificates/domain/entities/certificate_payload.h"
#include "features/certificates/domain/services/certificate_payload_builder.h"

#include "test_support.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi::testing {

inline CertificateRecipient certRecipient(const QString& id, const QString& name,
                                          std::optional<QString> groupId = std::nullopt,
                                          CertificateFieldSet fields = {}) {
  return {id, name, std::move(groupId), std::move(fields)};
}

inline CertificateDraft certDraft(std::vector<CertificateRecipient> recipients, QString reason,
                                  QString templateId = QStringLiteral("quorvi_modern_v1")) {
  CertificateDraft d;
  d.recipients = std::move(recipients);
  d.reason.text = std::move(reason);
  d.config.templateId = std::move(templateId);
  d.issueDate = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
  return d;
}

/// PNG bytes of a small drawn picture (a logo or a signature stroke).
inline QByteArray certPng(QColor color, QSize size = QSize(120, 60), bool stroke = false) {
  QImage image(size, QImage::Format_ARGB32);
  // A stroke keeps a transparent ground, as a signature needs, while a logo sits on a paler shade
  // of its own colour.
  image.fill(stroke ? Qt::transparent : color.lighter(170));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, stroke ? 3 : 6));
  if (stroke) {
    QPainterPath path(QPointF(5, size.height() * 0.7));
    path.cubicTo(size.width() * 0.3, 0, size.width() * 0.5, size.height(), size.width() - 5, size.height() * 0.3);
    p.drawPath(path);
  } else {
    p.setBrush(color);
    p.drawEllipse(QRectF(size.width() * 0.3, 5, size.height() - 10, size.height() - 10));
  }
  // The painter must let go of the image before the image is encoded.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

/// An account database opened through the real migrations in a temporary
/// documents folder.
class CertificateDatabaseFixture : public ::testing::Test {
protected:
  void SetUp() override {
    db = openAccount(QStringLiteral("certUid"));
  }
  [[nodiscard]] std::unique_ptr<AppDatabase> openAccount(const QString& uid) const {
    auto account = std::make_unique<AppDatabase>(uid, AppDatabaseOptions{});
    // Opening here makes a broken migration fail in SetUp rather than at the first query of a
    // test.
    account->connection().ensureOpen();
    return account;
  }
  DatabaseConnection& c() { return db->connection(); }
  [[nodiscard]] qint64 count(const QString& sql, const SqlArgs& args = {}) {
    // The result is dereferenced unchecked, so the query must return a row; COUNT(*) does even on
    // an empty table.
    return c().scalar(sql, args)->toInt64();
  }

  // Order matters: members are destroyed in reverse, so the database goes first, then the path
  // override, then the folder holding its file.
  TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  std::unique_ptr<AppDatabase> db;
};

}  // namespace quorvi::testing
