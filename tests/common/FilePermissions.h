#pragma once
// Who may read a file, asked of the system itself rather than through the code under test.
#include <filesystem>

#include "common/Wine.h"

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <string>
#else
#include <sys/stat.h>
#endif

namespace testing_support {

#ifdef _WIN32

namespace detail {

// The current user's SID as text ("S-1-5-21-..."), empty when it cannot be asked.
inline std::wstring sidText(PSID sid)
{
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text)) {
        return {};
    }
    std::wstring out(text);
    ::LocalFree(text);
    return out;
}

inline std::wstring currentUserSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto buf = std::make_unique<unsigned char[]>(size);
    const bool ok = size != 0 && ::GetTokenInformation(token, TokenUser, buf.get(), size, &size);
    ::CloseHandle(token);
    return ok ? sidText(reinterpret_cast<TOKEN_USER*>(buf.get())->User.Sid) : std::wstring();
}

}  // namespace detail

// The file's access list lets the current user in and nobody else, and does not take
// entries from its folder. Wine keeps no access lists: it describes a file by its Unix mode
// bits, always with an entry for SYSTEM, and marks none as kept from its folder; there the
// test is that no one but the user and SYSTEM gets in.
inline bool ownerOnly(const std::filesystem::path& path)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const std::unique_ptr<void, decltype(&::LocalFree)> owner(descriptor, ::LocalFree);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (dacl == nullptr || !::GetSecurityDescriptorControl(descriptor, &control, &revision)) {
        return false;
    }
    const bool wine = underWine();
    if (!wine && ((control & SE_DACL_PROTECTED) == 0 || dacl->AceCount != 1)) {
        return false;
    }
    const std::wstring user = detail::currentUserSid();
    bool userIn = false;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(dacl, i, &ace)) {
            return false;
        }
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        const std::wstring sid = detail::sidText(&allowed->SidStart);
        if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) {
            continue;  // a denial lets no one in
        }
        if (sid == user && !user.empty()) {
            userIn = true;
        } else if (!(wine && sid == L"S-1-5-18")) {
            return false;
        }
    }
    return userIn;
}

#else

// The permission bits (0 when the file cannot be asked about).
inline unsigned permissionBits(const std::filesystem::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
}

// Mode 0600: the owner reads and writes, nobody else does anything.
inline bool ownerOnly(const std::filesystem::path& path)
{
    return permissionBits(path) == 0600u;
}

#endif

}  // namespace testing_support
