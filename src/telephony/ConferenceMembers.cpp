#include "telephony/ConferenceMembers.h"

#include <algorithm>

#include "common/Utf8.h"
#include "telephony/Linie.h"

namespace telephony {

namespace {

std::string cut(const std::string& text, std::size_t maxChars)
{
    return std::string(common::utf8::truncate(text, maxChars));
}

}  // namespace

ConferenceMember ConferenceMember::lookUp(const CallerDirectory& directory, const std::string& number)
{
    ConferenceMember m;
    m.number = cut(number, kMaxNumber);
    const bool external = !isInternalNumber(leadingNumber(number));
    if (const std::optional<CallerId> c = directory.lookup(number, external)) {
        m.firstName = cut(c->firstName, kMaxFirstName);
        m.lastName = cut(c->lastName, kMaxLastName);
        m.description = cut(c->label, kMaxDescription);
    }
    return m;
}

bool ConferenceMembers::AddExternal(ConferenceMember member)
{
    if (members_.size() >= kMaxMembers || externalCount_ != 0) {
        return false;
    }
    members_.insert(members_.begin(), std::move(member));
    externalCount_ = 1;
    return true;
}

bool ConferenceMembers::AddInternal(ConferenceMember member)
{
    if (members_.size() >= kMaxMembers) {
        return false;
    }
    members_.push_back(std::move(member));
    return true;
}

void ConferenceMembers::Remove(std::size_t row)
{
    if (row >= members_.size()) {
        return;
    }
    if (row == 0 && externalCount_ != 0) {
        externalCount_ = 0;
    }
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(row));
}

void ConferenceMembers::Clear()
{
    members_.clear();
    externalCount_ = 0;
}

bool ConferenceMembers::contains(const std::string& number) const
{
    return std::any_of(members_.begin(), members_.end(),
                       [&](const ConferenceMember& m) { return m.number == number; });
}

}  // namespace telephony
