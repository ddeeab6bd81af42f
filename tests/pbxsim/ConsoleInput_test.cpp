#include "ConsoleInput.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Standard input replaced by a pipe this test writes to, for one scope.
class StdinPipe {
public:
    StdinPipe()
    {
#ifdef _WIN32
        saved_ = ::GetStdHandle(STD_INPUT_HANDLE);
        ok_ = ::CreatePipe(&read_, &write_, nullptr, 0) && ::SetStdHandle(STD_INPUT_HANDLE, read_);
#else
        int ends[2];
        saved_ = ::dup(0);
        ok_ = saved_ >= 0 && ::pipe(ends) == 0;
        if (ok_) {
            ok_ = ::dup2(ends[0], 0) == 0;
            ::close(ends[0]);
            write_ = ends[1];
        }
#endif
    }
    ~StdinPipe()
    {
        closeWriter();
#ifdef _WIN32
        ::SetStdHandle(STD_INPUT_HANDLE, saved_);
        if (read_ != nullptr) {
            ::CloseHandle(read_);
        }
#else
        if (saved_ >= 0) {
            ::dup2(saved_, 0);
            ::close(saved_);
        }
#endif
    }
    StdinPipe(const StdinPipe&) = delete;
    StdinPipe& operator=(const StdinPipe&) = delete;

    bool ok() const
    {
        return ok_;
    }
    bool write(const char* text, unsigned size)
    {
#ifdef _WIN32
        DWORD written = 0;
        return ::WriteFile(write_, text, size, &written, nullptr) && written == size;
#else
        return ::write(write_, text, size) == static_cast<ssize_t>(size);
#endif
    }
    void closeWriter()
    {
#ifdef _WIN32
        if (write_ != nullptr) {
            ::CloseHandle(write_);
            write_ = nullptr;
        }
#else
        if (write_ >= 0) {
            ::close(write_);
            write_ = -1;
        }
#endif
    }

private:
    bool ok_ = false;
#ifdef _WIN32
    HANDLE saved_ = nullptr;
    HANDLE read_ = nullptr;
    HANDLE write_ = nullptr;
#else
    int saved_ = -1;
    int write_ = -1;
#endif
};

TEST(ConsoleInput, WaitsForALineOrTheEndOfInput)
{
    StdinPipe in;
    ASSERT_TRUE(in.ok());
    EXPECT_FALSE(pbxsim::inputWaiting(0));
    EXPECT_FALSE(pbxsim::inputWaiting(30)) << "nothing written: the wait ends empty";
    ASSERT_TRUE(in.write("status\n", 7));
    EXPECT_TRUE(pbxsim::inputWaiting(0));
    EXPECT_TRUE(pbxsim::inputWaiting(30));
}

TEST(ConsoleInput, AClosedInputCountsAsWaiting)
{
    StdinPipe in;
    ASSERT_TRUE(in.ok());
    in.closeWriter();
    EXPECT_TRUE(pbxsim::inputWaiting(0)) << "the read must see the end, not wait for ever";
}

}  // namespace
