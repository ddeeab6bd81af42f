#pragma once
// A face window with the pictures of the build, showing a real brain that is logged in as
// extension 12 to the substitute exchange "BIURO-1" on loopback.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include "app/FaceData.h"
#include "data/Konfiguracja.h"
#include "e2e/PhoneHarness.h"
#include "ui/face/FaceWindow.h"

namespace ui::test {

inline constexpr int kOwn = 12;

inline e2e::HarnessOptions exchangeNotStarted()
{
    e2e::HarnessOptions o;
    o.startPbx = false;
    o.folderName = "face";
    return o;
}

class FaceFixture : public ::testing::Test {
protected:
    explicit FaceFixture(const std::string& userName = "Jan Nowak")
        : harness(exchangeNotStarted()), config(harness.folder)
    {
        harness.pbx.setName("BIURO-1");
        harness.settings.name = "BIURO-1";
        config.setPbxName("BIURO-1");
        pbxsim::User u = e2e::user("jan", "tajne", kOwn);
        u.name = userName;
        harness.pbx.addUser(u);
        EXPECT_TRUE(harness.pbx.start());
        harness.startPhone();
        EXPECT_TRUE(harness.findPbx());
        EXPECT_TRUE(harness.logIn());
        QString problem;
        EXPECT_TRUE(window.loadPictures(QStringLiteral(ROVIZOV_IMAGES), &problem)) << problem.toStdString();
    }

    app::FaceData data() const
    {
        return {*harness.brain,  harness.book, harness.missed, harness.received,
                harness.dialled, config,       serviceMode};
    }

    // Composes the brain's present state.
    const QImage& draw(bool extended = false)
    {
        window.setExtended(extended);
        window.redraw(data());
        return window.frame();
    }

    void labelButtons()
    {
        const char* const names[] = {"Recepcja",   "Sekretariat",  "Księgowość", "Magazyn",  "Serwis",
                                     "Kierownik",  "Sala konf.",   "Hurtownia",  "Kurier",   "Pogotowie",
                                     "Taxi",       "Dom",          "Grupa A",    "Grupa B",  "Konferencja",
                                     "Przekieruj", "Nie przeszk.", "Odbierz",    "Dział IT", "Kadry",
                                     "Marketing",  "Zarząd",       "Portiernia", "Parking"};
        for (std::size_t b = 0; b < 24; ++b) {
            config.setKeyLabel(b, names[b]);
        }
    }

    e2e::PhoneHarness harness;
    data::Konfiguracja config;
    bool serviceMode = false;
    FaceWindow window;
};

// How bright a pixel is, 0..255, ignoring alpha.
inline int brightness(const QColor& c)
{
    return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000;
}

// Pixels of `r` (face pixels) for which `test` holds.
template <typename Test>
int countPixels(const QImage& img, const QRect& r, Test test)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            n += test(img.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return n;
}

}  // namespace ui::test
