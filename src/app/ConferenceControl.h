#pragma once
// The conference from the telephone's side: setting one up by dialling every member with the
// conference marker, adding members, following the exchange's conference reports, and the
// display and the icon that go with it. The model itself is telephony::Konferencja.
#include <string>
#include <vector>

#include "app/CallParts.h"
#include "pbx/EventFrame.h"
#include "telephony/ConferenceMembers.h"

namespace app {

class ConferenceControl {
public:
    explicit ConferenceControl(CallParts parts) : p_(parts) {}

    // The members of the window "Tworzenie konferencji" (its external member first).
    void createOneOff(const telephony::ConferenceMembers& members);
    // A defined conference's stored numbers; the first one is the external member when it
    // is not an extension.
    void createDefined(const std::vector<std::string>& numbers);

    // A member added from the face (a list or the typed number while the conference is
    // shown, or question 29 answered "Tak").
    void addMember(const std::string& number);
    // Question 29 "Czy dodać abonenta do konferencji?" for `number`, and its answer.
    void askToAdd(const std::string& number);
    void answerAdd(bool yes);
    const std::string& candidate() const { return candidate_; }

    // The conference menu: "Dodaj abonenta do konferencji" opens its window (only for the
    // owner), whose number the exchange adds; "Powrót z rozmowy prywatnej do konferencji".
    void openAddDialog();
    void addThroughExchange(const std::string& number);
    void returnFromPrivateTalk();

    // The exchange's reports.
    void onReport(const pbx::EventFrame& frame);
    // True while dial results belong to the conference (active or dial-outs pending).
    bool takesDialResult() const;
    void onDialResult(int result);
    void onCityLineReport(int line);
    // The handset went down: a conference that never got going is given up.
    void handsetPutDown();

    std::string hintText() const;
    std::string summaryText() const;

private:
    void create(const std::string& external, const std::vector<int>& internalLines);
    bool dialMember(const std::string& number, int party);
    void showProgress();

    CallParts p_;
    std::string candidate_;
};

}  // namespace app
