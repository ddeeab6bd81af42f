#include "app/PasswordChange.h"

#include <algorithm>

namespace app {

namespace {

char operationOf(std::string_view text)
{
    return text.size() > pbx::kPosOperation ? text[pbx::kPosOperation] : '\0';
}

}  // namespace

bool PasswordChange::send(pbx::PbxProtocol& protocol, char kind, std::string_view oldPassword,
                          std::string_view newPassword)
{
    if (pending_) {
        return false;
    }
    const std::size_t before = protocol.queue().size();
    protocol.passwordChange(kind, oldPassword, newPassword);
    if (protocol.queue().size() == before) {
        return false;
    }
    text_ = protocol.queue().texts().back();
    pending_ = true;
    sentOnce_ = false;
    lastAnswerIsOurs_ = false;
    return true;
}

void PasswordChange::sent(std::string_view text)
{
    if (operationOf(text) != 'L') {
        return;
    }
    lastAnswerIsOurs_ = pending_ && text == text_;
    sentOnce_ = sentOnce_ || lastAnswerIsOurs_;
}

std::optional<bool> PasswordChange::answered(bool success, pbx::PbxProtocol& protocol)
{
    if (!pending_) {
        return std::nullopt;
    }
    if (lastAnswerIsOurs_) {
        reset();
        return success;
    }
    const auto& queued = protocol.queue().texts();
    if (!sentOnce_ && std::find(queued.begin(), queued.end(), text_) == queued.end()) {
        protocol.queue().push(text_);
    }
    return std::nullopt;
}

void PasswordChange::reset()
{
    pending_ = false;
    sentOnce_ = false;
    lastAnswerIsOurs_ = false;
    text_.clear();
}

}  // namespace app
