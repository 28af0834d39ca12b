#pragma once

// Offered for reuse by other features.

#include <memory>

namespace quorvi {

class CardSettingsRepository;
class StudentCardContextLoader;
class StudentCardPdfRenderer;

// The card feature's storage, context loader and PDF renderer, for the pages
// (of this feature and others) that edit or draw the cards. They keep no
// state and need no open account: without one the cards simply carry no
// teacher row and no portal links, so the pages take them directly rather
// than from the account scope.
[[nodiscard]] std::shared_ptr<CardSettingsRepository> makeCardSettingsRepository();
[[nodiscard]] std::shared_ptr<StudentCardContextLoader> makeStudentCardContextLoader();
[[nodiscard]] std::shared_ptr<StudentCardPdfRenderer> makeStudentCardPdfRenderer();

}  // namespace quorvi
