#pragma once
// A password change on its way to the exchange. Its answer (event L) has the letter of the
// conference control commands too: only the answer that follows the change itself on the
// wire is the password result.
#include <optional>
#include <string>
#include <string_view>

#include "pbx/PbxProtocol.h"

namespace app {

class PasswordChange {
public:
    // Queues the change; false when one is still waiting, or it does not fit a command.
    bool send(pbx::PbxProtocol& protocol, char kind, std::string_view oldPassword,
              std::string_view newPassword);
    bool pending() const { return pending_; }
    // A command left the queue.
    void sent(std::string_view text);
    // Event L: the outcome for the passwords window when it answers the change, else nothing.
    // A change that the other command's answer swept from the queue before it was ever sent
    // is queued again, so that it is not lost.
    std::optional<bool> answered(bool success, pbx::PbxProtocol& protocol);
    void reset();

private:
    bool pending_ = false;
    bool sentOnce_ = false;
    bool lastAnswerIsOurs_ = false;  // the last 'L' command on the wire was the change
    std::string text_;
};

}  // namespace app
