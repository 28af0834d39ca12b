#pragma once

// Offered for reuse by other features.

#include <QFuture>
#include <QString>

#include <memory>

class QWidget;

namespace quorvi {

class GroupFinanceCubit;
class SessionCycleCubit;
struct SessionCycleSummary;

// The account scope's recipes of the session-cycle and group finance views:
// each reads its collaborators from the scope once, when it is made.

/// A new cycles state holder over the scope's four use cases; the hosting
/// view owns and closes it.
[[nodiscard]] std::unique_ptr<SessionCycleCubit> makeSessionCycleCubit();
/// The group's finance state holder (the container's factory recipe).
[[nodiscard]] std::unique_ptr<GroupFinanceCubit> makeGroupFinanceCubit(const QString& groupId);
/// Opens the payment sheet of one cycle over the scope's quote and payment
/// use cases; true once a payment was recorded.
QFuture<bool> openSessionCyclePaymentSheet(QWidget* context, const SessionCycleSummary& summary, const QString& title);

}  // namespace quorvi
