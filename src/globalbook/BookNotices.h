#pragma once
// What the global phone book tells the user, and the interface through which it does. The
// worker thread calls the view; an implementation hands each call to the user-interface
// thread (a queued call) and returns at once: the worker never touches a window.
#include <string_view>

namespace globalbook {

enum class Notice {
    VersionMismatch,
    AddDuplicate,
    EditDuplicate,
    EditNotFound,
    DeleteFailed,
    DeleteNotFound,
    NoteFailed,
};

enum class NoticeIcon { Warning, Error };

struct NoticeInfo {
    std::string_view text;
    // Empty: the application's title, shown in the program's own message box.
    std::string_view caption;
    NoticeIcon icon;
};

const NoticeInfo& noticeInfo(Notice notice);

class BookView {
public:
    virtual ~BookView() = default;
    virtual void showNotice(Notice notice) = 0;
    // The global contacts changed: redraw the phone book window if it is shown.
    virtual void phoneBookChanged() = 0;
};

}  // namespace globalbook
