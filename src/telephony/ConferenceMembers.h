#pragma once
// The members chosen for a conference in a window (the one-off conference, the member added
// to a running one, a programmable button's defined conference or group): up to 16 people,
// at most one of them external, and that one always first.
#include <cstddef>
#include <string>
#include <vector>

#include "telephony/CallerDirectory.h"

namespace telephony {

struct ConferenceMember {
    static constexpr std::size_t kMaxFirstName = 20;
    static constexpr std::size_t kMaxLastName = 30;
    static constexpr std::size_t kMaxDescription = 31;
    static constexpr std::size_t kMaxNumber = 33;

    std::string firstName;
    std::string lastName;
    std::string description;  // the number's label in the phone book
    std::string number;

    // A member for `number`, named from the phone book when a contact has it. The texts are
    // cut to their fields.
    static ConferenceMember lookUp(const CallerDirectory& directory, const std::string& number);
    friend bool operator==(const ConferenceMember&, const ConferenceMember&) = default;
};

class ConferenceMembers {
public:
    static constexpr std::size_t kMaxMembers = 16;
    static constexpr std::size_t kMaxInternal = 15;

    // The external member goes to the top of the list. False (nothing changes) when the list
    // is full or already has its external member.
    bool AddExternal(ConferenceMember member);
    // Appended at the end; false when the list is full.
    bool AddInternal(ConferenceMember member);
    // Removes the member in `row` (0-based); a row outside the list changes nothing.
    void Remove(std::size_t row);
    void Clear();

    const std::vector<ConferenceMember>& list() const { return members_; }
    int externalCount() const { return externalCount_; }
    int memberCount() const { return static_cast<int>(members_.size()); }
    int internalCount() const { return memberCount() - externalCount_; }
    bool contains(const std::string& number) const;

private:
    std::vector<ConferenceMember> members_;
    int externalCount_ = 0;
};

}  // namespace telephony
