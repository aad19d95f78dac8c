#include "app/replace_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/utf8_path.h"

namespace tachlyn {
namespace {

namespace fs = std::filesystem;

// As many links in a row as a path may pass through; more are taken for a loop.
constexpr int kMaxLinks = 40;

Status Failed(const fs::path& file, const std::error_code& error) {
  return Status::Failed(Utf8FromPath(file) + ": " + error.message());
}

// The reason the last C library call (an open, write or close of a stream) failed.
std::error_code LastError(std::errc otherwise) {
  return errno != 0 ? std::error_code(errno, std::generic_category())
                    : std::make_error_code(otherwise);
}

// The file that `path` leads to: the path itself, or the end of its chain of symbolic links (a
// relative link counts from the folder the link is in). That file need not exist yet.
fs::path FileBehindLinks(fs::path path, std::error_code& error) {
  for (int links = 0; links <= kMaxLinks; ++links) {
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() != fs::file_type::symlink) {
      if (status.type() == fs::file_type::not_found) error.clear();
      return path;
    }
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

// Whether the program may write the existing file; opening it to append changes nothing in it.
std::error_code WriteAccess(const fs::path& file) {
  errno = 0;
  const std::ofstream probe(file, std::ios::binary | std::ios::app);
  return probe.is_open() ? std::error_code() : LastError(std::errc::permission_denied);
}

// Writes a new file with the permissions of the one it is to replace, given them before any of
// the text is in it, so that a file readable by its owner alone is never readable by others.
std::error_code WriteNewFile(const fs::path& file, std::string_view text,
                             std::optional<fs::perms> permissions) {
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) return LastError(std::errc::permission_denied);
  std::error_code error;
  if (permissions) fs::permissions(file, *permissions, fs::perm_options::replace, error);
  if (error) return error;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return out ? std::error_code() : LastError(std::errc::io_error);
}

// Removes a temporary file left by a failed save; anything else at that path stays.
void RemoveTemporary(const fs::path& file) {
  std::error_code error;
  if (fs::is_regular_file(fs::symlink_status(file, error))) fs::remove(file, error);
}

}  // namespace

Status ReplaceFileContents(const std::string& path, std::string_view text, FileReaders readers) {
  std::error_code error;
  const fs::path given = PathFromUtf8(path);
  const fs::path file = FileBehindLinks(given, error);
  if (error) return Failed(given, error);
  const fs::file_status old = fs::status(file, error);
  const bool exists = old.type() != fs::file_type::not_found;
  if (exists) {
    if (error) return Failed(file, error);
    if (fs::is_directory(old)) return Failed(file, std::make_error_code(std::errc::is_a_directory));
    if (!fs::is_regular_file(old))
      return Status::Failed(Utf8FromPath(file) + ": not a regular file");
    if (const std::error_code denied = WriteAccess(file)) return Failed(file, denied);
  }

  fs::path temporary = file;
  temporary += ".tmp";
  std::optional<fs::perms> permissions;
  if (exists) permissions = old.permissions();
  if (readers == FileReaders::OwnerOnly) {
    permissions =
        permissions.value_or(fs::perms::owner_read | fs::perms::owner_write) & fs::perms::owner_all;
  }
  error = WriteNewFile(temporary, text, permissions);
  if (error) {
    RemoveTemporary(temporary);
    return Failed(temporary, error);
  }
  fs::rename(temporary, file, error);
  if (error) {
    RemoveTemporary(temporary);
    return Failed(file, error);
  }
  return Status::Ok();
}

}  // namespace tachlyn
