#include "app/MemoKonfiguracjaDialog.h"

#include "common/Utf8.h"
#include "data/Konfiguracja.h"
#include "telephony/Linie.h"

namespace app {

namespace {

constexpr const char* kError = "Błąd";

// What the two lists say where their refusals differ.
struct ListTexts {
    const char* full;
    const char* listed;
    const char* own;
};

constexpr ListTexts kConferenceTexts{
    "Wybrano już maksymalną ilość abonentów wewnętrznych dla tej konferencji.",
    "Wybrany abonent jest już dodany do tej konferencji.",
    "Nie możesz dodać samego siebie do konferencji.",
};
constexpr ListTexts kGroupTexts{
    "Wybrano już maksymalną ilość abonentów wewnętrznych dla tego wywołania grupowego.",
    "Wybrany abonent jest już dodany do tego wywołania grupowego.",
    "Nie możesz dodać samego siebie wywołania grupowego.",
};

const ListTexts& textsOf(MemoKonfiguracjaDialog::List list)
{
    return list == MemoKonfiguracjaDialog::List::Conference ? kConferenceTexts : kGroupTexts;
}

std::string digitsOf(std::string_view text, std::size_t maxDigits)
{
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9' && out.size() < maxDigits) {
            out.push_back(c);
        }
    }
    return out;
}

bool isExtension(const std::string& number)
{
    return telephony::isInternalNumber(telephony::leadingNumber(number));
}

}  // namespace

MemoKonfiguracjaDialog::MemoKonfiguracjaDialog(int button, const data::Konfiguracja& config,
                                               const telephony::CallerDirectory& directory, int ownNumber)
    : button_(button), directory_(&directory), ownNumber_(ownNumber)
{
    if (button < 1 || button > MemoButton::kButtons) {
        return;
    }
    const auto i = static_cast<std::size_t>(button - 1);
    const std::uint32_t stored = config.keyBlock()[i];
    // A kind the list does not offer (a damaged file) opens as no function; the button keeps
    // it unless the user stores another.
    kind_ = stored < kKinds ? stored : MemoButton::None;
    if (kind_ == MemoButton::None) {
        return;
    }
    label_ = config.labelBlock()[i];
    setNumber(config.memoBlock()[i][0]);
    if (kind_ == MemoButton::DefinedConference) {
        fill(List::Conference, config);
    } else if (kind_ == MemoButton::GroupCall) {
        fill(List::Group, config);
    }
}

void MemoKonfiguracjaDialog::fill(List which, const data::Konfiguracja& config)
{
    telephony::ConferenceMembers& members = list(which);
    for (const std::string& number : config.memoBlock()[static_cast<std::size_t>(button_ - 1)]) {
        if (number.empty()) {
            break;
        }
        telephony::ConferenceMember m = telephony::ConferenceMember::lookUp(*directory_, number);
        // A second external number (written by hand into the file) has no place in the list.
        isExtension(number) ? members.AddInternal(std::move(m)) : members.AddExternal(std::move(m));
    }
}

std::string MemoKonfiguracjaDialog::heading() const
{
    return "Konfiguracja przycisku funkcyjnego numer " + std::to_string(button_);
}

void MemoKonfiguracjaDialog::setKind(std::uint32_t kind)
{
    kind_ = kind < kKinds ? kind : MemoButton::None;
    label_ = kind_ == MemoButton::None ? std::string() : std::string(kKindCaptions[kind_]);
}

MemoLayout MemoKonfiguracjaDialog::layoutFor(std::uint32_t kind)
{
    constexpr MemoLayout kPlain{MemoLayout::kNoPage, 88, 266, 346, 118};
    switch (kind) {
        case MemoButton::SpeedDial:
            return {MemoLayout::kNumberPage, 120, 266, 346, 150};
        case MemoButton::DefinedConference:
            return {MemoLayout::kConferencePage, 304, 458, 538, 333};
        case MemoButton::GroupCall:
            return {MemoLayout::kGroupPage, 304, 458, 538, 333};
        default:
            return kPlain;
    }
}

void MemoKonfiguracjaDialog::setLabel(std::string_view text)
{
    label_ = std::string(common::utf8::truncate(text, kLabelChars));
}

void MemoKonfiguracjaDialog::setNumber(std::string_view text)
{
    number_ = digitsOf(text, kNumberChars);
}

const telephony::ConferenceMembers& MemoKonfiguracjaDialog::members(List which) const
{
    return which == List::Conference ? conference_ : group_;
}

telephony::ConferenceMembers& MemoKonfiguracjaDialog::list(List which)
{
    return which == List::Conference ? conference_ : group_;
}

telephony::Check MemoKonfiguracjaDialog::addExternalClicked() const
{
    if (conference_.externalCount() != 0) {
        return telephony::refuse(kError, "Wybrano już numer linii miejskiej dla tej konferencji.");
    }
    return std::nullopt;
}

telephony::Check MemoKonfiguracjaDialog::addExternal(const std::string& number)
{
    // The number window takes one digit more than a button's slot holds: cut, the button
    // would dial another number than the one shown.
    if (number.size() > kNumberChars) {
        return telephony::refuse(kError, "Numer jest za długi. Przycisk pamięta najwyżej 30 cyfr.");
    }
    conference_.AddExternal(telephony::ConferenceMember::lookUp(*directory_, number));
    return std::nullopt;
}

telephony::Check MemoKonfiguracjaDialog::addInternalClicked(List which) const
{
    if (members(which).internalCount() >= static_cast<int>(telephony::ConferenceMembers::kMaxInternal)) {
        return telephony::refuse(kError, textsOf(which).full);
    }
    return std::nullopt;
}

telephony::Check MemoKonfiguracjaDialog::addInternal(List which, const std::string& number)
{
    if (members(which).contains(number)) {
        return telephony::refuse(kError, textsOf(which).listed);
    }
    if (telephony::integerValue(number) == ownNumber_) {
        return telephony::refuse(kError, textsOf(which).own);
    }
    list(which).AddInternal(telephony::ConferenceMember::lookUp(*directory_, number));
    return std::nullopt;
}

void MemoKonfiguracjaDialog::removeRow(List which, std::size_t row)
{
    list(which).Remove(row);
}

void MemoKonfiguracjaDialog::clearAll(List which)
{
    list(which).Clear();
}

telephony::Check MemoKonfiguracjaDialog::ok() const
{
    if (kind_ == MemoButton::None) {
        return std::nullopt;
    }
    if (label_.empty()) {
        return telephony::refuse(kCaption, "Należy podać opis przycisku.");
    }
    if (kind_ == MemoButton::DefinedConference && conference_.memberCount() < 2) {
        return telephony::refuse(
            "Konferencja zdefiniowana",
            "Nalezy skonfigurować konferencję zdefiniowaną. Dodaj conajmniej dwa numery.");
    }
    if (kind_ == MemoButton::GroupCall && group_.memberCount() < 2) {
        return telephony::refuse("Połączenie grupowe",
                                 "Nalezy skonfigurować połaczenie grupowe. Dodaj conajmniej dwa numery.");
    }
    return std::nullopt;
}

telephony::Check MemoKonfiguracjaDialog::store(data::Konfiguracja& config) const
{
    if (telephony::Check refused = ok()) {
        return refused;
    }
    const auto i = static_cast<std::size_t>(button_ - 1);
    config.setKeyKind(i, kind_);
    config.setKeyLabel(i, label_);
    auto setSlots = [&](auto numberAt, std::size_t count) {
        for (std::size_t slot = 0; slot < data::Konfiguracja::kNumbersPerButton; ++slot) {
            config.setKeyNumber(i, slot, slot < count ? numberAt(slot) : std::string());
        }
    };
    if (kind_ == MemoButton::DefinedConference || kind_ == MemoButton::GroupCall) {
        const auto& listed = members(kind_ == MemoButton::GroupCall ? List::Group : List::Conference).list();
        setSlots([&](std::size_t slot) { return listed[slot].number; }, listed.size());
    } else if (kind_ == MemoButton::SpeedDial) {
        setSlots([&](std::size_t) { return number_; }, 1);
    }
    return std::nullopt;
}

}  // namespace app
