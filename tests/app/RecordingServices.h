#pragma once
// Brain services that only record their calls, into the view's log so that tests see them
// in order with everything the brain asked of the window.
#include <string>
#include <vector>

#include "app/BrainServices.h"
#include "app/RecordingView.h"

namespace app::test {

class RecordingServices final : public BrainServices {
public:
    explicit RecordingServices(RecordingView& view) : view_(view) {}

    int starts = 0;
    int stops = 0;
    std::vector<std::string> reports;

    void startGlobalBook() override
    {
        ++starts;
        view_.note("bookstart");
    }
    void stopGlobalBook() override
    {
        ++stops;
        view_.note("bookstop");
    }
    void firmwareSupported(const std::string& version) override
    {
        reports.push_back(version);
        view_.note("update:" + version);
    }

private:
    RecordingView& view_;
};

}  // namespace app::test
