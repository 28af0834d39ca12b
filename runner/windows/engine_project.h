#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quorvi::runner {

// What the engine is started with: the asset bundle, the Unicode data file
// and the application library in one folder, and the entry point's
// arguments.
class EngineProject {
 public:
  explicit EngineProject(const std::wstring& folder)
      : assets_path_(folder + L"\\app_assets"),
        icu_data_path_(folder + L"\\icudtl.dat"),
        app_library_path_(folder + L"\\app.so") {}

  [[nodiscard]] const std::wstring& assets_path() const { return assets_path_; }
  [[nodiscard]] const std::wstring& icu_data_path() const { return icu_data_path_; }
  [[nodiscard]] const std::wstring& app_library_path() const { return app_library_path_; }
  // Empty: the library's default entry point.
  [[nodiscard]] const std::string& entry_point() const { return entry_point_; }
  [[nodiscard]] const std::vector<std::string>& entry_point_arguments() const { return entry_point_arguments_; }
  void set_entry_point_arguments(std::vector<std::string> arguments) {
    entry_point_arguments_ = std::move(arguments);
  }

 private:
  std::wstring assets_path_;
  std::wstring icu_data_path_;
  std::wstring app_library_path_;
  std::string entry_point_;
  std::vector<std::string> entry_point_arguments_;
};

}  // namespace quorvi::runner
