#pragma once

#include "features/finance/domain/services/payment_receipt_gateway.h"

namespace quorvi {

class PaymentReceiptService;

/// The receipt service behind the receipt prompt's gateway.
[[nodiscard]] PaymentReceiptGateway paymentReceiptGatewayOf(PaymentReceiptService& service);

}  // namespace quorvi
