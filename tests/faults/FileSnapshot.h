#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>

// Every file below a directory, with its length, a hash of its bytes and
// who may use it (mode, owner, group, ACL and user attributes), to show
// after a fault that no byte of a user's file was lost or changed and that
// no file lets in anyone it did not.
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
            else if (found->second.size != was.size || found->second.hash != was.hash)
                report += QStringLiteral("changed: ") + QString::fromStdString(name) + QLatin1Char('\n');
            else if (found->second.access != was.access)
                report += QStringLiteral("permissions changed: ") + QString::fromStdString(name) + QLatin1Char('\n');
        }
        for (const auto& [name, is] : now) {
            if (!files_.count(name) && !mayChange.count(name))
                report += QStringLiteral("appeared: ") + QString::fromStdString(name) + QLatin1Char('\n');
        }
        return report;
    }

    // Mode, owner and group, then every ACL entry and user attribute.
    static std::string AccessOf(const std::filesystem::path& path)
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return {};
        std::string access =
            std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid);
        char list[4096];
        const ssize_t length = ::listxattr(path.c_str(), list, sizeof list);
        std::set<std::string> names; // in a fixed order: the file system lists them as it stores them
        for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(list + at)) + 1)
            names.insert(list + at);
        for (const std::string& name : names) {
            char value[4096];
            const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
            access += " " + name + "=" + std::string(value, got > 0 ? static_cast<std::size_t>(got) : 0);
        }
        return access;
    }

private:
    struct Seen {
        std::uintmax_t size = 0;
        std::uint64_t hash = 0;
        std::string access;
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
            files[name] = Seen{it->file_size(), HashOf(it->path()), AccessOf(it->path())};
        }
        return files;
    }

    std::filesystem::path root_;
    std::map<std::string, Seen> files_;
};
