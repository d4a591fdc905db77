#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace travik {

// read(2) that goes on after a signal: the bytes read, 0 at the end, -1 with errno set.
ssize_t ReadRetrying(int fd, void* into, std::size_t most);

// write(2) until every byte is written; false with errno set when a write failed.
bool WriteAll(int fd, const void* bytes, std::size_t size);

// The folder a path names its file in: "." for a bare name, "/" for a file at the root.
std::string DirectoryOf(std::string_view path);

// Puts a folder's entries on the disk, so that a rename in it outlives a power cut. A folder
// that cannot be synced loses nothing now: the rename has been made.
void SyncDirectory(const std::string& directory);

} // namespace travik
