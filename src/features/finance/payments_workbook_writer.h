#pragma once

#include "features/finance/presentation/services/payments_management_exporter.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

/// The payments workbook over the account's workbook service: screens get
/// the writer without reaching the data layer.
[[nodiscard]] PaymentsManagementExporter::WorkbookWriter paymentsWorkbookWriter(
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

}  // namespace quorvi
