#pragma once
// Everything the phone face shows, as the program holds it: the brain's state and the data
// objects that the display lists and the button labels come from. The face reads it when it
// composes a frame; it never changes anything through it.
namespace data {
class Konfiguracja;
class HistoriaRozmow;
class KsiazkaTel;
}  // namespace data

namespace app {

class Brain;

struct FaceData {
    const Brain& brain;
    const data::KsiazkaTel& book;
    const data::HistoriaRozmow& missed;
    const data::HistoriaRozmow& received;
    const data::HistoriaRozmow& dialled;
    const data::Konfiguracja& config;  // programmable button labels, extended view
    bool serviceMode = false;          // started with "/debug" or "/filedebug"
};

}  // namespace app
