#pragma once
// A logged-in telephone for the call scenarios, driven in the when-due rhythm of the shell:
// the user acts, the shell runs the pass that follows, and time runs on only as the brain
// and the exchange ask for it. Commands are checked as the exchange received them, with "TT"
// for the terminal, "SS" for the login code and '*' for a sequence letter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PhoneHarness.h"

namespace e2e {

inline std::string hexByte(int v)
{
    char b[3];
    std::snprintf(b, sizeof b, "%02X", v);
    return b;
}

// True when `text` has the shape of `pattern`, in which '*' stands for any one character.
inline bool fitsPattern(const std::string& text, const std::string& pattern)
{
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (pattern[i] != '*' && pattern[i] != text[i]) {
            return false;
        }
    }
    return true;
}

// `pattern` with "TT" (the terminal) and "SS" (the login code) filled in from a login.
inline std::string commandPattern(std::string pattern, const pbx::LoginValues& v)
{
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"TT", hexByte(v.terminalId)},
                                     {"SS", std::string(v.loginCodeText())}}) {
        if (const std::size_t at = pattern.find(key); at != std::string::npos) {
            pattern.replace(at, key.size(), value);
        }
    }
    return pattern;
}

MATCHER_P(IsCommand, pattern, "is the command " + std::string(pattern))
{
    return fitsPattern(arg, pattern);
}

// One matcher per pattern (see commandPattern), for a whole list of commands.
inline std::vector<::testing::Matcher<const std::string&>> commandMatchers(
    const std::vector<std::string>& patterns, const pbx::LoginValues& v)
{
    std::vector<::testing::Matcher<const std::string&>> out;
    for (const std::string& p : patterns) {
        out.push_back(IsCommand(commandPattern(p, v)));
    }
    return out;
}

class CallsFixture : public ::testing::Test {
public:                              // the scenario tables reach the phone through the fixture
    static constexpr int kOwn = 12;  // the user's extension
    static constexpr std::uint8_t kKeyPort = 0x21;

    void SetUp() override
    {
        pbxsim::User* jan = h.pbx.users().find("jan");
        ASSERT_NE(jan, nullptr);
        jan->keyPorts = {kKeyPort, pbxsim::kNoKeyPort, pbxsim::kNoKeyPort, pbxsim::kNoKeyPort};
        jan->permissions = permissions;
        h.startPhone();
        ASSERT_TRUE(h.findPbx());
        ASSERT_TRUE(h.logIn());
        mark();
    }

    app::Brain& brain() { return *h.brain; }
    int mode() const { return h.brain->modes().displayMode(); }
    const telephony::LiniaWewnetrzna& ownLine() const
    {
        return *h.brain->lines().internal(h.brain->protocol().loginValues().ownLine);
    }

    // The user acts; the shell runs the pass after the input, then lets time go on while the
    // command leaves and the exchange answers.
    void act(const std::function<void()>& action, std::uint32_t ms = 300)
    {
        action();
        h.afterInput();
        h.runWhenDue(ms);
    }
    // Something happens at the exchange (a desk phone, a caller); the phone takes the reports.
    void atExchange(const std::function<void()>& event, std::uint32_t ms = 300)
    {
        event();
        h.runWhenDue(ms);
    }

    // Commands from now on.
    void mark() { from_ = h.pbx.commandLog().size(); }
    std::vector<std::string> sent() const
    {
        std::vector<std::string> out;
        for (std::size_t i = from_; i < h.pbx.commandLog().size(); ++i) {
            out.push_back(h.pbx.commandLog()[i].text);
        }
        return out;
    }
    // A pattern with the terminal and login code filled in.
    std::string command(const std::string& pattern) const
    {
        return commandPattern(pattern, h.brain->protocol().loginValues());
    }
    std::vector<::testing::Matcher<const std::string&>> commands(
        const std::vector<std::string>& patterns) const
    {
        return commandMatchers(patterns, h.brain->protocol().loginValues());
    }
    int lineOf(int extension) const { return h.pbx.lineOf(extension); }

    // Common situations.
    void lift()
    {
        atExchange([&] { h.pbx.liftHandset(kOwn); });
    }
    void cityCallAnswered()
    {
        atExchange([&] { h.pbx.ringFromCity(1, "601222333", kOwn); });
        atExchange([&] { h.pbx.answer(kOwn); });
    }
    void dial(const std::string& number)
    {
        act([&] { brain().DialNumber(number); });
    }
    void busyFifteen()
    {
        atExchange([&] { h.pbx.callExtension(15, 16); });
        atExchange([&] { h.pbx.answer(16); });
    }
    void heldCityCall()
    {
        cityCallAnswered();
        act([&] { brain().protocol().holdKey('0'); });
        atExchange([&] { h.pbx.hangUp(kOwn); });  // the exchange reminds of the held call
    }

    std::uint8_t permissions = pbxsim::permission::kAll;  // set before SetUp() to limit the user
    PhoneHarness h;

private:
    std::size_t from_ = 0;
};

}  // namespace e2e
