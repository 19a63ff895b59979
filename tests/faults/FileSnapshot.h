#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

// Every file below a directory, with its length and a hash of its bytes, to
// show after a fault that no byte of a user's file was lost or changed.
class FileSnapshot {
public:
    explicit FileSnapshot(const std::string& root) : root_(root) { files_ = Take(); }

    // What differs now, as lines for a failure message; empty when nothing
    // does. Files named in mayChange may differ, appear or vanish.
    QString DifferencesNow(const std::set<std::string>& mayChange = {}) const
    {
        QString report;
        const auto now = Take();
        for (const auto& [name, was] : files_) {
            if (mayChange.count(name))
                continue;
            const auto found = now.find(name);
            if (found == now.end())
                report += QStringLiteral("lost: ") + QString::fromStdString(name) + QLatin1Char('\n');
            else if (found->second != was)
                report += QStringLiteral("changed: ") + QString::fromStdString(name) + QLatin1Char('\n');
        }
        for (const auto& [name, is] : now) {
            if (!files_.count(name) && !mayChange.count(name))
                report += QStringLiteral("appeared: ") + QString::fromStdString(name) + QLatin1Char('\n');
        }
        return report;
    }

private:
    struct Seen {
        std::uintmax_t size = 0;
        std::uint64_t hash = 0;
        bool operator!=(const Seen& other) const { return size != other.size || hash != other.hash; }
    };

    static std::uint64_t HashOf(const std::filesystem::path& path)
    {
        std::uint64_t hash = 14695981039346656037ull; // FNV-1a
        FILE* in = std::fopen(path.c_str(), "rb");
        if (!in)
            return 0;
        static char buffer[1 << 16];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
            for (std::size_t i = 0; i < got; ++i)
                hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
        }
        std::fclose(in);
        return hash;
    }

    std::map<std::string, Seen> Take() const
    {
        std::map<std::string, Seen> files;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error)
                break;
            if (!it->is_regular_file())
                continue;
            const std::string name = std::filesystem::relative(it->path(), root_).string();
            files[name] = Seen{it->file_size(), HashOf(it->path())};
        }
        return files;
    }

    std::filesystem::path root_;
    std::map<std::string, Seen> files_;
};
