#pragma once

namespace quorvi {

/// Picking a phone number from the device's address book. The desktop has
/// no address book to offer, so this build's service has no operations;
/// the phone fields hold it so a platform that has one can add them here.
class ContactPickerService {
public:
  virtual ~ContactPickerService() = default;
};

}  // namespace quorvi
