// skingen <output folder>: draws every picture of the phone face and of the desktop
// integration, and the default ring, into <output folder>/images, icons and sounds.
// Run by the build; it needs no display (Qt's offscreen platform).
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Design.h"
#include "RingTone.h"
#include "app/FaceLayout.h"
#include "common/FileIo.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Every picture the face loads must be among those drawn.
bool coversTheFace(const std::map<std::string, const skingen::Picture*>& drawn)
{
    bool ok = true;
    const auto need = [&](const std::string& file) {
        const std::string name = file.substr(0, file.size() - 4);
        if (drawn.count(name) == 0) {
            std::fprintf(stderr, "skingen: nothing draws %s\n", file.c_str());
            ok = false;
        }
    };
    for (app::Background b : app::kBackgrounds) {
        need(std::string(app::backgroundFile(b)));
    }
    for (int slot = 0; slot < app::kPictureSlots; ++slot) {
        if (const std::string file = app::slotFile(slot); !file.empty()) {
            need(file);
        }
    }
    return ok;
}

bool writeIcons(const fs::path& out)
{
    for (int size : kIconSizes) {
        const fs::path folder =
            out / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(folder);
        if (!skingen::applicationIcon(size).save(QString::fromStdString((folder / "rovizov.png").string()),
                                                 "PNG")) {
            std::fprintf(stderr, "skingen: cannot write the %d pixel icon\n", size);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const fs::path out = argv[1];
    fs::create_directories(out / "images");
    fs::create_directories(out / "sounds");

    std::vector<skingen::Picture> pictures;
    for (auto list : {skingen::backgroundPictures(), skingen::keyPictures(), skingen::indicatorPictures(),
                      skingen::desktopPictures()}) {
        pictures.insert(pictures.end(), list.begin(), list.end());
    }
    std::map<std::string, const skingen::Picture*> byName;
    for (const skingen::Picture& p : pictures) {
        byName[p.name] = &p;
    }
    if (!coversTheFace(byName)) {
        return 1;
    }
    for (const skingen::Picture& p : pictures) {
        if (!skingen::writePicture(p, out / "images")) {
            return 1;
        }
    }
    if (!writeIcons(out)) {
        return 1;
    }
    const std::string ring = skingen::wavFile(skingen::ringSamples(), skingen::kRingSampleRate);
    if (!common::writeFileAtomic(out / "sounds" / "ring.wav", ring)) {
        std::fprintf(stderr, "skingen: cannot write the ring\n");
        return 1;
    }
    return 0;
}
