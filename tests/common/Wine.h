#pragma once
// Whether the Windows tests run under wine rather than on Windows itself. Where wine differs
// from Windows, the test that depends on it says why and skips under wine only.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testing_support {

inline bool underWine()
{
#ifdef _WIN32
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

}  // namespace testing_support

// For a test that needs UDP datagrams from a loopback address other than 127.0.0.1.
#define ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS()                                             \
    do {                                                                                           \
        if (testing_support::underWine()) {                                                        \
            GTEST_SKIP() << "wine binds a UDP socket meant for 127.0.0.2 to 0.0.0.0, so its "      \
                            "datagrams come from 127.0.0.1: several loopback senders look as one"; \
        }                                                                                          \
    } while (false)
