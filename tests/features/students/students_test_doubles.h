/*
 * Test doubles that append a short text entry to a caller's StudentsEventLog when certain
 * follow-ups are called, while their other overrides do nothing.
 */
#pragma once

// Recording stand-ins for the students repositories' follow-ups.
#include "core/di/account_maintenance_services.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"

#include <QStringList>

namespace quorvi::testing {

/// Every side effect of a repository, in the order it happened.
using StudentsEventLog = QStringList;

class StudentsTestBackup final : public MaintenanceCloudBackup {
public:
  explicit StudentsTestBackup(StudentsEventLog& log) : log_(log) {}
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { log_ << QStringLiteral("backup"); }

private:
  // Held by reference, so the log must outlive the double. Passing one list to several doubles
  // gives a single interleaved order, such as "backup" followed by "portal:s1".
  StudentsEventLog& log_;
};

class StudentsTestPortal final : public ParentPortalSyncCoordinator {
public:
  explicit StudentsTestPortal(StudentsEventLog& log) : log_(log) {}
  void notifyStudent(const QString& id) override { log_ << QStringLiteral("portal:") + id; }
  // Group notifications leave no entry, so an expected log says nothing about whether one was
  // sent.
  void notifyGroup(const QString&) override {}

private:
  StudentsEventLog& log_;
};

class StudentsTestReminders final : public SessionNotificationScheduler {
public:
  explicit StudentsTestReminders(StudentsEventLog& log) : log_(log) {}
  void reconcile(const Session&) override {}
  void cancel(const QString& id) override { log_ << QStringLiteral("reminder-cancel:") + id; }

private:
  StudentsEventLog& log_;
};

}  // namespace quorvi::testing
