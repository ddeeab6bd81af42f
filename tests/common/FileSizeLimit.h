#pragma once
// Lowers this process's file size limit for one scope, so that a write fails halfway as it
// would on a full disk (root is not stopped by permission bits, but it is by this).
//
// Windows has no such limit. A test that needs one starts with
// ROVIZOV_SKIP_WITHOUT_FILE_SIZE_LIMIT(), which skips it there and does nothing elsewhere.
#include <gtest/gtest.h>

#include <cstdint>

#ifdef _WIN32

#define ROVIZOV_SKIP_WITHOUT_FILE_SIZE_LIMIT() \
    GTEST_SKIP() << "Windows has no per-process file size limit to cut a write short"

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t)
    {
        ADD_FAILURE() << "no file size limit on Windows: skip the test with "
                         "ROVIZOV_SKIP_WITHOUT_FILE_SIZE_LIMIT()";
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

}  // namespace testing_support

#else

#include <signal.h>
#include <sys/resource.h>

#define ROVIZOV_SKIP_WITHOUT_FILE_SIZE_LIMIT() static_cast<void>(0)

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t oldHandler_{};
};

}  // namespace testing_support

#endif
