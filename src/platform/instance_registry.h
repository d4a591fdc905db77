#pragma once

#include "core/common/unique_fd.h"

#include <filesystem>
#include <string>
#include <vector>

namespace travik {

// Copies of the program find each other by role titles ("Travik : 1", "Travik : 2"). A role is
// taken by holding an flock'd file named after it for the life of the registry, so a role
// frees itself when its process ends, however it ends.
class InstanceRegistry {
public:
    // `directory` holds the lock files; created when missing.
    explicit InstanceRegistry(std::filesystem::path directory = defaultDirectory());
    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;

    // $XDG_RUNTIME_DIR/travik, else <temp dir>/travik.
    static std::filesystem::path defaultDirectory();

    // True while some other holder has the role. Probing never takes the role from anyone.
    bool isHeld(const std::string& title) const;
    // Takes the role and keeps it while this registry lives; false when another holds it. A
    // role that is only being probed is waited for briefly (milliseconds at most).
    bool tryAcquire(const std::string& title);

private:
    std::filesystem::path lockPath(const std::string& title) const;

    std::filesystem::path directory_;
    std::vector<UniqueFd> held_;
};

} // namespace travik
