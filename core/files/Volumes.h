#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Which of the mounted volumes holds a directory: the one with the longest
// mount point that is the directory itself or one of its ancestors. None
// when no mount point is (a list without "/").
[[nodiscard]] std::optional<std::size_t> VolumeHolding(std::string_view directory,
                                                       const std::vector<std::string>& mountPoints);

// Each volume's current directory, as a drive has one: the directory last
// browsed on it, or its mount point before any was or once that directory
// is gone.
class VolumeDirectories {
public:
    void Remember(const std::string& mountPoint, const std::string& directory);
    std::string CurrentOf(const std::string& mountPoint) const;

private:
    std::map<std::string, std::string> current_;
};

} // namespace core
