#include "app/Brain.h"

#include <algorithm>
#include <array>

#include "app/LoginInput.h"
#include "common/Utf8.h"

namespace app {

namespace {

constexpr std::string_view kLinkLostCaption = "Brak łączności z centralą";
constexpr std::string_view kLinkLostText =
    "Występuje problem sieciowy połączenia aplikacji z centralą. Może być klilka przyczyn powodujących "
    "takie zdarzenie.\r\nSprawdź połączenie sieciowe zgodnie z poniższymi wskazówkami:\r\n1. Sprawdź, czy "
    "wybrano odpowiednią centralę z listy dostępnych central.\r\n2. Sprawdź, czy centrala jest włączona i "
    "połączona z siecią\r\n3. Sprawdź, czy Twój komputer ma połączenie z siecią\r\n4. Sprawdż, czy "
    "ustawienia Firewall w systemie nie blokują połączenia z centralą";

// The configured name as the search text shows it: 15 characters, cut at the first blank.
std::string searchName(const std::string& name)
{
    const std::string_view head = common::utf8::truncate(name, 15);
    return std::string(head.substr(0, head.find(' ')));
}

// The configured name as the status bar shows it: 16 characters without the padding.
std::string statusName(const std::string& name)
{
    const std::string_view head = common::utf8::truncate(name, 16);
    return std::string(head.substr(0, head.find_last_not_of(' ') + 1));
}

// Display modes in which a number handed to the program is dialled at once.
constexpr std::array<std::int32_t, 6> kForwardDialModes = {mode::Idle,        mode::NumberEntry,
                                                           mode::DialledList, mode::MissedNotice,
                                                           mode::MissedList,  mode::ReceivedList};

// Ties in a tick comparison are "not later".
bool laterThan(platform::Tick a, platform::Tick b)
{
    return static_cast<std::int32_t>(a - b) > 0;
}

}  // namespace

Brain::Brain(const platform::Clock& clock, View& view, Settings& settings,
             telephony::CallerDirectory& directory, PhoneLists lists, BrainEndpoints endpoints,
             BrainServices* services)
    : clock_(clock),
      view_(view),
      settings_(settings),
      directory_(directory),
      endpoints_(endpoints),
      services_(services),
      dump_(view),
      protocol_(clock),
      broadcast_(endpoints.discoveryDestination, endpoints.bindAddress),
      receiver_(endpoints.bindAddress),
      tcp_(clock),
      devices_(clock),
      lineEvents_(lines_, calls_, directory, *this),
      modes_(faceDirty_),
      rules_(lines_, calls_, modes_, conference_, directory),
      timers_(clock, modes_, rules_, calls_, conference_, *this),
      callControl_(callParts(), group_),
      conferenceControl_(callParts()),
      redirectPickup_(callParts(), group_),
      memoActions_(callParts(), group_, callControl_, conferenceControl_, redirectPickup_),
      cursor_(lists, modes_),
      typing_(modes_),
      keys_(inputParts()),
      hoverTexts_(callParts(), conferenceControl_),
      faceInput_(inputParts(), keys_, hoverTexts_),
      keyboard_(inputParts(), keys_, faceInput_),
      integrations_(view)
{
    // The face ignores input until the first login has synchronised.
    protocol_.setSyncCounters(1, 1);
}

Brain::~Brain() = default;

bool Brain::start()
{
    timers_.setRedialSeconds(settings_.redialSeconds());
    view_.setTray(0, "RovizovVKL - wylogowany");
    view_.setLoginEnabled(false);
    const bool autoLogin = !settings_.storedUser().empty() && !settings_.storedPassword().empty();
    showLoginPage(autoLogin ? 1 : 0);
    return broadcast_.open(endpoints_.discoveryPort);
}

void Brain::ApplicationIdle()
{
    timers_.run();
    showLostLink();
    discoveryStep();
    showConnectedStatus();
    if (newAddress_) {
        const platform::Ipv4 address = *newAddress_;
        newAddress_.reset();
        reconnect(address);
    }
    sendStep();
    receiveStep();
    tcp_.poll();
    if (services_ != nullptr) {
        services_->poll();
    }
    forwardedNumberStep();
    redrawStep();
    ageingStep();
}

// Step 1: the PBX has been silent for two discovery periods. The effects depend only on the
// count and the layout, so they are applied once per change rather than on every pass.
void Brain::showLostLink()
{
    if (searchCount_ < 2) {
        lostStepShownFor_ = -1;
        return;
    }
    if (!lostLinkPending()) {
        return;
    }
    lostStepShownFor_ = lostLinkKey();
    loginEnabled_ = false;
    view_.setLoginEnabled(false);
    linkLost_ = true;
    if (searchCount_ == 3) {
        pbxAddress_.reset();
        // No report of the line can come from a lost exchange to end a ring; the ring is
        // ended here, and a call still ringing when the exchange is back rings again.
        endRinging();
        if (linkLostMessageArmed_) {
            view_.showLinkLostMessage(std::string(kLinkLostCaption), std::string(kLinkLostText));
            linkLostMessageShown_ = true;
            linkLostMessageArmed_ = false;
        }
    }
    if (searchCount_ % 5 == 0) {
        // Recovers from a network adapter that went away and came back.
        broadcast_.close();
        broadcast_.open(endpoints_.discoveryPort);
    }
    searchText_ = buildSearchText();
    if (loggedIn_) {
        faceDirty_ = true;
    } else if (statusText_ != searchText_) {
        statusText_ = searchText_;
        view_.setStatusText(statusText_);
    }
}

// What the link-lost effects depend on: the count, and where the search text goes.
int Brain::lostLinkKey() const
{
    return searchCount_ * 2 + (loggedIn_ ? 1 : 0);
}

// The broadcast that raises the count comes after this step in the pass, so its effects
// wait for the next pass: that pass is due at once, not at the next broadcast.
bool Brain::lostLinkPending() const
{
    return searchCount_ >= 2 && lostLinkKey() != lostStepShownFor_;
}

std::string Brain::buildSearchText() const
{
    const std::string name = searchName(settings_.pbxName());
    if (name.empty()) {
        return "Nie dokonano wyboru obsługiwanej centrali";
    }
    return "Wyszukiwanie centrali " + name + " w sieci Ethernet";
}

// Step 2: one broadcast per period, otherwise one reply.
void Brain::discoveryStep()
{
    const platform::Tick now = clock_.now();
    if (!lastBroadcastTime_ || platform::ticksSince(now, *lastBroadcastTime_) > kDiscoveryPeriodMs) {
        broadcast_.sendRequest();
        lastBroadcastTime_ = now;
        ++searchCount_;
        return;
    }
    if (std::optional<pbx::DiscoveryReply> reply = broadcast_.receiveReply()) {
        takeDiscoveryReply(*reply);
    }
}

void Brain::takeDiscoveryReply(const pbx::DiscoveryReply& reply)
{
    devices_.seen(reply.name, reply.addressText);
    view_.refreshPbxList();  // a new exchange or a new address shows in the choice window
    if (!pbx::matchesConfiguredName(settings_.pbxName(), reply.name)) {
        return;
    }
    searchCount_ = 0;
    linkLost_ = false;
    searchText_.clear();
    if (pbxAddress_ != reply.address) {
        newAddress_ = reply.address;
        linkLostMessageArmed_ = true;
    }
    pbxAddress_ = reply.address;
    if (!firstFound_) {
        firstFound_ = true;
        if (!settings_.storedUser().empty() && !settings_.storedPassword().empty()) {
            autoLoginChecked_ = true;
            view_.setAutoLoginChecked(true);
            StartLogin(settings_.storedUser(), settings_.storedPassword());
        }
    }
    if (!loginEnabled_) {
        loginEnabled_ = true;
        view_.setLoginEnabled(true);
    }
}

// Step 3.
void Brain::showConnectedStatus()
{
    if (!pbxAddress_) {
        return;
    }
    if (!loggedIn_ && searchCount_ == 0) {
        const std::string text = "Obsługuję centralę " + statusName(settings_.pbxName());
        if (text != statusText_) {
            statusText_ = text;
            view_.setStatusText(statusText_);
        }
    }
    if (linkLostMessageShown_) {
        linkLostMessageShown_ = false;
        view_.closeLinkLostMessage();
    }
}

// Step 4: the chosen PBX answered from another address.
void Brain::reconnect(platform::Ipv4 address)
{
    if (loggedIn_) {
        faceDirty_ = true;
        if (calls_.ringing) {
            // The reset forgets the ringing; the sound must not outlive it, or no later
            // report of the line would ever stop it.
            view_.stopRing();
        }
    }
    receiver_.close();
    tcp_.shutDown();
    receiver_.open(endpoints_.eventPort);
    tcp_.configure(platform::formatIpv4(address), endpoints_.commandPort);
    if (loggedIn_) {
        ResetCallState();
        protocol_.startSynchronisation();  // the login itself stays valid
    }
}

// Step 5.
void Brain::sendStep()
{
    const std::optional<std::string> sent = protocol_.sendStep(tcp_, searchCount_ == 0);
    if (!sent) {
        return;
    }
    passwordChange_.sent(*sent);
    if (dump_.on()) {
        dump_.dump(*sent);
    }
}

// Steps 6 and 7.
void Brain::receiveStep()
{
    const std::optional<pbx::EventFrame> frame = receiver_.receiveFrame();
    if (!frame) {
        return;
    }
    if (dump_.on()) {
        dump_.dump(std::string_view(frame->bytes.data(), frame->size));
    }
    const bool fromPbx = pbxAddress_ && receiver_.fromPbx(*pbxAddress_);
    const pbx::FrameOutcome outcome =
        protocol_.receiveFrame(*frame, fromPbx, searchCount_ == 0, loggedIn_, *this);
    if (outcome.alive) {
        searchCount_ = 0;
    }
    if (outcome.dispatched) {
        faceDirty_ = true;
    }
}

void Brain::forwardNumber(const std::string& text)
{
    // A second start without a number ("/h" or nothing) hands nothing over: a number still
    // waiting for the login stays.
    if (!text.empty() && !isHideSwitch(text)) {
        pendingNumber_ = normaliseForwarded(text);
    }
    restoreWindow();
}

void Brain::setStartNumber(const std::string& number)
{
    pendingNumber_ = number.substr(0, kMaxPendingNumber);
}

// Step 10: a number handed over from outside is dialled (or the call redirected to it) once
// the telephone is ready; otherwise it is dropped.
void Brain::forwardedNumberStep()
{
    if (!loggedIn_ || protocol_.synchronising() || pendingNumber_.empty()) {
        return;
    }
    if (modes_.returnMode == 0) {
        const std::int32_t m = modes_.displayMode();
        if (std::find(kForwardDialModes.begin(), kForwardDialModes.end(), m) != kForwardDialModes.end()) {
            DialNumber(pendingNumber_);
        }
        if (modes_.displayMode() == mode::RedirectEntry) {
            RedirectCallTo(pendingNumber_);
        }
    }
    pendingNumber_.clear();
}

// Step 12.
void Brain::redrawStep()
{
    if (faceDirty_ && loggedIn_) {
        faceDirty_ = false;
        if (modes_.displayMode() == mode::MissedList) {
            integrations_.seen();  // the missed calls are on the display
        }
        faceInput_.refreshHint();
        view_.redrawFace();
    }
}

// Step 13.
void Brain::ageingStep()
{
    if (devices_.age()) {
        view_.refreshPbxList();
    }
}

platform::Tick Brain::nextWakeAt() const
{
    const platform::Tick now = clock_.now();
    platform::Tick next = lastBroadcastTime_ ? *lastBroadcastTime_ + kDiscoveryPeriodMs + 1 : now;
    const auto sooner = [&](platform::Tick t) {
        if (laterThan(next, t)) {
            next = t;
        }
    };
    if (lostLinkPending()) {
        sooner(now);
    }
    if (searchCount_ == 0 && tcp_.nothingToSend()) {
        if (std::optional<platform::Tick> due = protocol_.queue().nextDue()) {
            sooner(*due);
        }
    }
    if (std::optional<platform::Tick> due = timers_.nextDue()) {
        sooner(*due);
    }
    // The command connection is stepped by the pass: while it connects, sends or closes it
    // needs the next pass soon; while it waits for the answer its socket wakes the shell, and
    // after a refused connect it sleeps until the next attempt is due.
    using TcpState = pbx::Tcp_conn::State;
    const TcpState tcp = tcp_.state();
    const bool tcpLocalStep =
        tcp == TcpState::Closing || (!tcp_.nothingToSend() && tcp != TcpState::Connecting);
    const bool numberReady = loggedIn_ && !protocol_.synchronising() && !pendingNumber_.empty();
    const std::optional<platform::Tick> connectRetry = tcp_.retryAt();
    if (tcpLocalStep || newAddress_ || numberReady) {
        sooner(now);  // nothing to wait for: the next pass can do it at once
    } else if (tcp == TcpState::Connecting && connectRetry) {
        sooner(*connectRetry);
    } else if (tcp == TcpState::Connecting || tcp == TcpState::Sending) {
        sooner(now + 1);
    }
    if (devices_.count() > 0) {
        sooner(now + 1000);  // the device list ages without any signal
    }
    if (services_ != nullptr) {
        if (std::optional<platform::Tick> due = services_->nextDue(now)) {
            sooner(*due);
        }
    }
    return laterThan(now, next) ? now : next;
}

std::vector<int> Brain::watchedSockets() const
{
    std::vector<int> fds;
    for (int fd : {broadcast_.fd(), receiver_.fd(), tcp_.fd()}) {
        if (fd >= 0) {
            fds.push_back(fd);
        }
    }
    if (services_ != nullptr) {
        for (int fd : services_->watchedSockets()) {
            fds.push_back(fd);
        }
    }
    return fds;
}

}  // namespace app
