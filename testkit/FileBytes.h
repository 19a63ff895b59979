#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#ifdef QT_CORE_LIB
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#endif

// A file's bytes, read and written whole: the one way the tests and the
// benchmarks make a fixture and read back what the program wrote. Names are
// bytes (a name that is no UTF-8 too); a program with Qt may name them as
// QString, the way QFile does.
namespace testkit {

// The file's bytes; none when it cannot be read (a test compares them).
inline std::string ReadFile(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[1 << 16];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

// Whether the folders the file is to lie in must be there already, or are
// made where missing (as mkdir -p makes them).
enum class Folders { Existing, Made };

// Makes the file hold the bytes, created (0666 less the umask) or cut to
// them; false when not all of them could be written.
[[nodiscard]] inline bool TryWriteFile(const std::string& path, std::string_view bytes,
                                       Folders folders = Folders::Existing)
{
    if (folders == Folders::Made && path.find('/') != std::string::npos) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

// A fixture: one that cannot be written ends the program, naming it, for
// every check after it would be meaningless. Its path.
inline std::string WriteFile(const std::string& path, std::string_view bytes)
{
    if (!TryWriteFile(path, bytes)) {
        std::fprintf(stderr, "cannot write the fixture %s: %s\n", path.c_str(), std::strerror(errno));
        std::abort();
    }
    return path;
}

inline std::string WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    return WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

#ifdef QT_CORE_LIB
inline std::string ReadFile(const QString& path) { return ReadFile(QFile::encodeName(path).toStdString()); }

[[nodiscard]] inline bool TryWriteFile(const QString& path, std::string_view bytes, Folders folders = Folders::Existing)
{
    return TryWriteFile(QFile::encodeName(path).toStdString(), bytes, folders);
}

template <typename Bytes>
requires std::is_same_v<Bytes, QByteArray>
[[nodiscard]] bool TryWriteFile(const QString& path, const Bytes& bytes, Folders folders = Folders::Existing)
{
    return TryWriteFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), folders);
}

inline QString WriteFile(const QString& path, std::string_view bytes)
{
    WriteFile(QFile::encodeName(path).toStdString(), bytes);
    return path;
}

template <typename Bytes>
requires std::is_same_v<Bytes, QByteArray> QString WriteFile(const QString& path, const Bytes& bytes)
{
    return WriteFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

inline QString WriteFile(const QString& path, const std::vector<unsigned char>& bytes)
{
    return WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A fixture named in a scratch directory.
template <typename Bytes>
QString WriteFile(const QTemporaryDir& dir, const QString& name, const Bytes& bytes)
{
    return WriteFile(dir.filePath(name), bytes);
}
#endif

} // namespace testkit
