#pragma once

#include <QString>

#include <functional>

namespace quorvi {

/// The application's version and build number, as the about page shows them.
struct PackageInfo {
  QString version;
  QString buildNumber;

  friend bool operator==(const PackageInfo&, const PackageInfo&) = default;
};

/// Where the package information comes from. It may arrive later than it is
/// asked for, so pages show a waiting text until `done` runs.
class PackageInfoSource {
public:
  virtual ~PackageInfoSource() = default;
  virtual void read(std::function<void(const PackageInfo&)> done) = 0;
};

/// The version and build number the build passes in (package_version.cpp).
[[nodiscard]] PackageInfo compiledPackageInfo();

/// The version and build number this build was made with, handed over on the
/// next turn of the event loop.
class DesktopPackageInfoSource final : public PackageInfoSource {
public:
  void read(std::function<void(const PackageInfo&)> done) override;

  [[nodiscard]] static PackageInfo ofThisBuild();
};

}  // namespace quorvi
