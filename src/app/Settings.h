#pragma once
// The options and stored credentials the brain reads, behind an interface so that the
// configuration file stays with its owner and tests can set values directly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// One programmable button as configured: what a click does, its label, and its numbers (up
// to 16, the list ending at the first empty slot).
struct MemoButton {
    static constexpr int kButtons = 24;
    // What a click does ("Akcja przycisku").
    enum Kind : std::uint32_t {
        None = 0,
        SpeedDial = 1,
        Redirect = 2,
        DoNotDisturb = 3,
        PickupFrom = 4,
        Pickup = 5,
        Latch1 = 6,
        Latch4 = 9,
        OneOffConference = 10,
        DefinedConference = 11,
        GroupCall = 12,
    };
    std::uint32_t kind = None;
    std::string label;
    std::vector<std::string> numbers;
};

class Settings {
public:
    virtual ~Settings() = default;
    // The configured PBX name (blank-padded; only blanks or empty when none is chosen).
    virtual std::string pbxName() const = 0;
    virtual std::string storedUser() const = 0;
    virtual std::string storedPassword() const = 0;
    // Stores (or, with empty texts, erases) the credentials and saves the configuration.
    virtual void storeCredentials(const std::string& user, const std::string& password) = 0;
    virtual bool notesWhenCalled() const = 0;   // "CBNotatkiDoMnie"
    virtual bool notesWhenCalling() const = 0;  // "CBNotatkiJaDzwonie"
    virtual bool showOnLift() const = 0;        // "CBAutoPokazuj"
    virtual bool hideOnPutDown() const = 0;     // "CBAutoUkrywaj"
    virtual bool showHints() const = 0;         // "CBPodpowiedzi"
    virtual std::uint32_t redialSeconds() const = 0;
    // Programmable button 1..24; an empty button for any other number.
    virtual MemoButton memoButton(int button) const = 0;
};

// Settings held in memory (tests, benchmarks, and a program without a configuration yet).
class MemorySettings final : public Settings {
public:
    std::string name;
    std::string user;
    std::string password;
    bool notesCalled = false;
    bool notesCalling = false;
    bool autoShow = false;
    bool autoHide = false;
    bool hints = false;
    std::uint32_t redial = 10;
    int saves = 0;

    std::string pbxName() const override { return name; }
    std::string storedUser() const override { return user; }
    std::string storedPassword() const override { return password; }
    void storeCredentials(const std::string& u, const std::string& p) override
    {
        user = u;
        password = p;
        ++saves;
    }
    bool notesWhenCalled() const override { return notesCalled; }
    bool notesWhenCalling() const override { return notesCalling; }
    bool showOnLift() const override { return autoShow; }
    bool hideOnPutDown() const override { return autoHide; }
    bool showHints() const override { return hints; }
    std::uint32_t redialSeconds() const override { return redial; }
    std::array<MemoButton, MemoButton::kButtons> buttons;
    MemoButton memoButton(int button) const override
    {
        return button >= 1 && button <= MemoButton::kButtons ? buttons[static_cast<std::size_t>(button - 1)]
                                                             : MemoButton{};
    }
};

}  // namespace app
