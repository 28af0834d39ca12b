#pragma once

namespace quorvi {

class Migrator;

/// Creates a new account database (stored version 0): every declared table
/// in the fixed order, the seven currencies and the default teacher row, in
/// one transaction. A failure leaves the file as it was; a creation that
/// succeeded but whose opening failed afterwards runs again at the next
/// opening (the version is still 0) and succeeds: tables are created "IF
/// NOT EXISTS", currencies are upserted and an existing teacher "1" is kept.
void createSchema(Migrator& migrator);

}  // namespace quorvi
