#include "app/OptionRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestFolder.h"

namespace app {
namespace {

using testing_support::TestFolder;

TEST(OptionRules, AddressAsCheckedWhenLeavingItsField)
{
    struct Case {
        const char* text;
        bool accepted;
        bool valid;  // what a switched-on global book needs at OK
    };
    const std::vector<Case> cases = {
        {"127.0.0.1", true, true},   {"255.255.255.255", true, true},
        {"10..0.1", true, false},                                 // an empty group passes the first check
        {"...", true, false},        {"999.1.1.1", true, false},  // groups are not range-checked there
        {"10.0.1", false, false},    {"1234.0.0.1", false, false},
        {"10.0.0.1.", false, false}, {"10.0.0.a", false, false},
        {" 10.0.0.1", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addressTextAccepted(c.text), c.accepted) << c.text;
        EXPECT_EQ(addressValid(c.text), c.valid) << c.text;
    }
}

TEST(OptionRules, APortIsOneTo65535)
{
    EXPECT_EQ(portNumber("6589"), 6589);
    EXPECT_EQ(portNumber("1"), 1);
    EXPECT_EQ(portNumber("65535"), 65535);
    EXPECT_EQ(portNumber("065535"), 65535);
    for (const char* bad : {"0", "65536", "70000", "", "99999999999999999999", "12a", "-1"}) {
        EXPECT_FALSE(portNumber(bad)) << bad;
    }
}

TEST(OptionRules, OnlyASwitchedOnBookNeedsAReachableServer)
{
    OptionValues v;
    v.serverAddress = "10..0.1";
    v.serverPort = "70000";
    EXPECT_EQ(checkOptions(v), OptionsFault::None);
    v.remoteBookOn = true;
    EXPECT_EQ(checkOptions(v), OptionsFault::Address);
    v.serverAddress = "10.0.0.1";
    EXPECT_EQ(checkOptions(v), OptionsFault::Port);
    v.serverPort = "6590";
    EXPECT_EQ(checkOptions(v), OptionsFault::None);
}

class StoreOptions : public ::testing::Test {
protected:
    StoreOptions() : config(dir.path()) {}

    OptionEffects store(const std::optional<Credentials>& login = std::nullopt)
    {
        return storeOptions(config, values, login);
    }

    TestFolder dir;
    data::Konfiguracja config;
    OptionValues values = optionValues(config);
};

TEST_F(StoreOptions, ValuesComeBackAsStored)
{
    values.showOnOffHook = true;
    values.hideOnOnHook = true;
    values.showHints = false;
    values.alwaysOnTop = true;
    values.notesWhenCalled = false;
    values.notesWhenCalling = true;
    values.remoteBookOn = true;
    values.serverAddress = "127.0.0.2";
    values.serverPort = "6600";
    values.phoneBookFile = "/srv/ksiazka.kt";
    values.notesFile = "biuro.not";
    values.ringFile = "/usr/share/sounds/dzwonek.wav";
    values.autoLogin = true;
    store(Credentials{"jan", "tajne"});
    EXPECT_EQ(optionValues(config), values);
    EXPECT_EQ(config.autoLoginUser(), "jan");
    EXPECT_EQ(config.autoLoginPassword(), "tajne");
}

TEST_F(StoreOptions, WhatAChangeSetsOff)
{
    // Nothing changed: nothing to reopen, no new link; the switched-off book drops its entries.
    EXPECT_EQ(store(), (OptionEffects{false, false, true, false}));

    values.phoneBookFile = "inna.kt";
    EXPECT_EQ(store(), (OptionEffects{true, false, true, true}));
    EXPECT_EQ(config.phoneBookFile(), "inna.kt");

    // An emptied file name keeps the file in use.
    values.phoneBookFile = "";
    values.notesFile = "";
    EXPECT_EQ(store(), (OptionEffects{false, false, true, false}));
    EXPECT_EQ(config.phoneBookFile(), "inna.kt");
    EXPECT_EQ(config.notesFile(), "notatki.not");

    // Other notes lose the global ones, which only a new link brings back.
    values.notesFile = "inne.not";
    EXPECT_EQ(store(), (OptionEffects{false, true, true, true}));

    // Switching the book on, then changing its address or its port, each start a new link.
    values = optionValues(config);
    values.remoteBookOn = true;
    EXPECT_EQ(store(), (OptionEffects{false, false, false, true}));
    EXPECT_EQ(store(), (OptionEffects{}));
    values.serverAddress = "127.0.0.3";
    EXPECT_EQ(store(), (OptionEffects{false, false, false, true}));
    values.serverPort = "6600";
    EXPECT_EQ(store(), (OptionEffects{false, false, false, true}));

    // Switching it off with the same server stores the state and drops the entries, without
    // a new link.
    values.remoteBookOn = false;
    EXPECT_EQ(store(), (OptionEffects{false, false, true, false}));
    EXPECT_FALSE(config.remoteBookOn());
    EXPECT_EQ(config.serverAddress(), "127.0.0.3");
    EXPECT_EQ(config.serverPort(), 6600);
}

TEST_F(StoreOptions, APortThatIsNoPortIsStoredAsTheDefault)
{
    values.serverPort = "70000";  // would wrap to 4464 in 16 bits
    store();
    EXPECT_EQ(config.serverPort(), 6589);
}

TEST_F(StoreOptions, AutomaticLoginKeepsClearsOrTakesTheNewCredentials)
{
    config.setAutoLoginUser("jan");
    config.setAutoLoginPassword("tajne");
    values = optionValues(config);
    ASSERT_TRUE(values.autoLogin);

    store();  // left ticked, nothing new typed
    EXPECT_EQ(config.autoLoginUser(), "jan");
    store(Credentials{"ewa", "nowe"});
    EXPECT_EQ(config.autoLoginUser(), "ewa");
    EXPECT_EQ(config.autoLoginPassword(), "nowe");

    values.autoLogin = false;
    store(Credentials{"ola", "x"});
    EXPECT_EQ(config.autoLoginUser(), "");
    EXPECT_EQ(config.autoLoginPassword(), "");
    EXPECT_FALSE(optionValues(config).autoLogin);
}

}  // namespace
}  // namespace app
