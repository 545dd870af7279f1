#pragma once
// File-level helpers of the key-value store: where the store lives by default, and how a damaged
// file is kept aside for a person to look at.
#include <string>
#include <system_error>

namespace engine::store_files {

// "<data home>/<appName>/store.sqlite"; creates the folder (a failure is logged, the path is still
// returned and opening it will fall back to memory).
std::string defaultPath(const std::string& appName);

// Moves `path` to "<path>.damaged-<n>" (n from 1, the first free one) together with its
// write-ahead log, and deletes its shared-memory index. Returns the new name, or empty with `error`
// set when the file could not be moved.
std::string moveAside(const std::string& path, std::error_code& error);

// `path` made absolute and percent-encoded for a "file:" URI.
std::string uriPath(const std::string& path);

// Whether this process may create files in the folder that holds `path`.
bool folderWritable(const std::string& path);

// Deletes `path` and the side files SQLite keeps beside it.
void removeWithSideFiles(const std::string& path);

}  // namespace engine::store_files
