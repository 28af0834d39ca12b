#pragma once

#include "features/parent_reports/domain/messages/parent_report_token_map.h"

#include <QString>

namespace quorvi {

/// Fills a message template: `{{#key}}…{{/key}}` blocks stay only when the
/// key's value is not blank, `{{key}}` placeholders take their value (a key
/// the map lacks reads empty), then runs of blank lines collapse to one and
/// blank lines at either end go. Knows nothing of reports.
class ParentReportMessageTemplateEngine final {
public:
  ParentReportMessageTemplateEngine() = delete;

  [[nodiscard]] static QString render(const QString& messageTemplate, const ParentReportTokenMap& tokens);
};

}  // namespace quorvi
