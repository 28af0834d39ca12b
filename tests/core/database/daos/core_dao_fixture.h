/*
 * Opens a database before each test and gives DAO tests a short way to fill and query it. SetUp
 * sets db, which c() and the SQL helpers depend on, so a derived SetUp calls this one first.
 * addGroup and addStudent write rows at once, while student() only builds a companion for the test
 * to insert.
 */
#pragma once

// An opened account with the default teacher row, and small builders for
// groups, students and the rows that hang off them.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"

#include "../schema_fixture.h"

#include <QDateTime>

namespace quorvi::testing {

class CoreDaoFixture : public SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
  }

  DatabaseConnection& c() { return db->connection(); }

  void addGroup(const QString& id, const QString& name = QStringLiteral("Group")) {
    c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES (?, '1', ?)", {id, name});
  }
  void addStudent(const QString& id, const QString& name = QStringLiteral("Student")) {
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)", {id, name});
  }
  [[nodiscard]] static StudentsCompanion student(const QString& id, const QString& name = QStringLiteral("Sara")) {
    StudentsCompanion s = StudentsCompanion::insert(QStringLiteral("1"), name);
    if (!id.isEmpty()) s.id = id;
    return s;
  }
  // The result is dereferenced unchecked, so the query must return a row, as COUNT does.
  [[nodiscard]] qint64 count(const QString& sql, const SqlArgs& args = {}) {
    return c().scalar(sql, args)->toInt64();
  }
  // A table name cannot be a bound parameter, hence the joined text.
  [[nodiscard]] qint64 rows(const QString& table) { return count(QStringLiteral("SELECT COUNT(*) FROM ") + table); }

  std::unique_ptr<AppDatabase> db;
};

}  // namespace quorvi::testing
