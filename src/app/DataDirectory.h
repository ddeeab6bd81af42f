#pragma once
// Caller identification and the call lists on the program's real data: the phone book
// names callers, and each call list is saved as soon as an entry is added.
#include <filesystem>
#include <functional>
#include <string>

#include "data/Historia_rozmow.h"
#include "data/Ksiazka_tel.h"
#include "telephony/CallerDirectory.h"

namespace app {

struct CallLists {
    data::HistoriaRozmow& missed;
    data::HistoriaRozmow& received;
    data::HistoriaRozmow& dialled;
};

class DataDirectory final : public telephony::CallerDirectory {
public:
    // `prefix` gives the PBX prefix of the history file names at the moment of each save.
    DataDirectory(const data::KsiazkaTel& book, CallLists lists, std::filesystem::path folder,
                  std::function<std::string()> prefix);

    std::optional<telephony::CallerId> lookup(std::string_view number, bool cityCall) const override;
    void addMissed(const std::string& number) override;
    void addReceived(const std::string& number) override;
    void addDialled(const std::string& number, bool mergePrefix) override;

private:
    void save(const data::HistoriaRozmow& list) const;

    const data::KsiazkaTel& book_;
    CallLists lists_;
    std::filesystem::path folder_;
    std::function<std::string()> prefix_;
};

}  // namespace app
