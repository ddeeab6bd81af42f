#include "common/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <memory>
#else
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

// What became of the temporary file. A file of the same name that was there before is never
// ours: it is neither written nor removed.
enum class Temporary { NotCreated, Failed, Written };

#ifdef _WIN32
// Closes a Windows file handle when it leaves scope.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }
    bool close()
    {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h == INVALID_HANDLE_VALUE || h == nullptr || ::CloseHandle(h) != 0;
    }

private:
    HANDLE h_;
};

// A security descriptor whose access list lets the current user in and nobody else, not
// inherited from the folder: the Windows form of mode 0600. Files created with it keep it
// through the rename.
class OwnerOnly {
public:
    OwnerOnly()
    {
        HANDLE raw = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw)) {
            return;
        }
        const Handle token(raw);
        DWORD size = 0;
        ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
        user_ = std::make_unique<unsigned char[]>(size);
        if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, user_.get(), size, &size)) {
            return;
        }
        const PSID sid = reinterpret_cast<TOKEN_USER*>(user_.get())->User.Sid;
        const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(sid);
        acl_ = std::make_unique<unsigned char[]>(aclSize);
        auto* acl = reinterpret_cast<ACL*>(acl_.get());
        ok_ = ::InitializeAcl(acl, aclSize, ACL_REVISION) &&
              ::AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) &&
              ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
              ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
              ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
        attributes_ = SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), &descriptor_, FALSE};
    }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    // Nothing when the descriptor could not be built.
    SECURITY_ATTRIBUTES* attributes() { return ok_ ? &attributes_ : nullptr; }

private:
    std::unique_ptr<unsigned char[]> user_;
    std::unique_ptr<unsigned char[]> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
    bool ok_ = false;
};

bool writeAll(HANDLE h, std::string_view data)
{
    constexpr std::size_t kChunk = 1u << 30;
    while (!data.empty()) {
        const auto size = static_cast<DWORD>(std::min(data.size(), kChunk));
        DWORD written = 0;
        if (!::WriteFile(h, data.data(), size, &written, nullptr) || written == 0) {
            return false;
        }
        data.remove_prefix(written);
    }
    return true;
}

Temporary writeTemporary(const std::filesystem::path& tmp, std::string_view data, FileMode mode)
{
    OwnerOnly ownerOnly;
    SECURITY_ATTRIBUTES* security = nullptr;
    if (mode == FileMode::Private) {
        security = ownerOnly.attributes();
        if (security == nullptr) {
            return Temporary::NotCreated;  // never a password file that others may read
        }
    }
    // CREATE_NEW: created here or not at all, as O_EXCL.
    Handle file(
        ::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return Temporary::NotCreated;
    }
    const bool ok = writeAll(file.get(), data) && ::FlushFileBuffers(file.get()) && file.close();
    return ok ? Temporary::Written : Temporary::Failed;
}

bool replaceWith(const std::filesystem::path& tmp, const std::filesystem::path& path)
{
    // Write-through: the call returns once the new name is on the disk.
    return ::MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
#else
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

Temporary writeTemporary(const std::filesystem::path& tmp, std::string_view data, FileMode mode)
{
    const mode_t perms = mode == FileMode::Private ? 0600 : 0666;
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, perms));
    if (fd.get() < 0) {
        return Temporary::NotCreated;
    }
    const bool ok = writeAll(fd.get(), data) && ::fsync(fd.get()) == 0 && fd.close();
    return ok ? Temporary::Written : Temporary::Failed;
}

bool replaceWith(const std::filesystem::path& tmp, const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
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
    const Temporary written = writeTemporary(tmp, data, mode);
    if (written == Temporary::Written && replaceWith(tmp, path)) {
        return true;
    }
    if (written != Temporary::NotCreated) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
    }
    return false;
}

bool appendToFile(const std::filesystem::path& path, std::string_view data)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

}  // namespace common
