#pragma once

namespace quorvi {

class ServiceLocator;

/// CardSettingsRepository, StudentCardContextLoader and
/// StudentCardPdfRenderer (lazy singles), for the pages of other features
/// that edit or draw the cards.
void registerStudentIdCardServices(ServiceLocator& l);

}  // namespace quorvi
