#include "common/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace common {

namespace {

std::filesystem::path temporaryNameFor(const std::filesystem::path& path)
{
    static thread_local std::mt19937 rng{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp%08x", static_cast<unsigned>(rng()));
    std::filesystem::path tmp = path;
    tmp += suffix;
    return tmp;
}

#ifndef _WIN32
// Closes a POSIX descriptor when it leaves scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeTemporary(const std::filesystem::path& tmp, std::string_view data, FileMode mode)
{
    const mode_t perms = mode == FileMode::Private ? 0600 : 0666;
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, perms));
    if (fd.get() < 0) {
        return false;
    }
    return writeAll(fd.get(), data) && ::fsync(fd.get()) == 0 && fd.close();
}
#else
bool writeTemporary(const std::filesystem::path& tmp, std::string_view data, FileMode)
{
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();  // a failure to close (a full disk) is a failed save, not a silent one
    return !out.fail();
}
#endif

}  // namespace

ReadResult readFile(const std::filesystem::path& path, std::size_t maxSize)
{
    ReadResult result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        result.status = ReadStatus::Missing;
        return result;
    }
    if (!std::filesystem::is_regular_file(status)) {
        // A folder, a pipe or a device is no data file: a pipe would block the caller until
        // someone writes to it, and a device reads as empty or endless.
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = ReadStatus::Error;
        return result;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return result;
    }
    if (static_cast<std::size_t>(size) > maxSize) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    in.seekg(0, std::ios::beg);
    result.data.resize(static_cast<std::size_t>(size));
    in.read(result.data.data(), size);
    if (in.gcount() != size) {
        result.data.clear();
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, FileMode mode)
{
    const std::filesystem::path tmp = temporaryNameFor(path);
    std::error_code ec;
    if (!writeTemporary(tmp, data, mode)) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool appendToFile(const std::filesystem::path& path, std::string_view data)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

}  // namespace common
