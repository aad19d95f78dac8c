// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// Its paths are UTF-8, as the program's are, with the system's separator.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/utf8_path.h"

namespace tachlyn::testing {

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("tachlyn-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(root_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The folder itself, ending in the separator, as the executable's folder is given.
  [[nodiscard]] std::string Folder() const { return Utf8FromPath(root_ / ""); }
  [[nodiscard]] std::string Path(std::string_view name) const {
    return Utf8FromPath(FullPath(name));
  }

  // Returns the file's path, for the callers that need it.
  std::string Write(std::string_view name,  // NOLINT(modernize-use-nodiscard)
                    std::string_view bytes) const {
    const std::filesystem::path path = FullPath(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Utf8FromPath(path);
  }
  [[nodiscard]] std::string Read(std::string_view name) const {
    std::ifstream in(FullPath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  [[nodiscard]] bool Exists(std::string_view name) const {
    return std::filesystem::exists(FullPath(name));
  }

  // Makes a symbolic link; fails where the system or its C++ library cannot make one (the
  // Windows build's cannot), with the reason.
  [[nodiscard]] std::error_code Link(std::string_view points_to, std::string_view name) const {
    std::error_code error;
    std::filesystem::create_symlink(PathFromUtf8(points_to), FullPath(name), error);
    return error;
  }

 private:
  [[nodiscard]] std::filesystem::path FullPath(std::string_view name) const {
    return root_ / PathFromUtf8(name);
  }

  std::filesystem::path root_;
};

}  // namespace tachlyn::testing
