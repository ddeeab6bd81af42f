// Pictures of the alert, the options and the passwords windows, written to
// <build>/screenshots for people to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include "ShellRig.h"
#include "data/Konfiguracja.h"
#include "ui/alert/Unitalert.h"
#include "ui/options/Unithasla.h"
#include "ui/options/Unitoptions.h"
#include "ui/options/Unitoptionsautologin.h"

namespace {

// Creates the screenshot folder on each call; mkpath also succeeds when it already exists.
// Example: "alert" becomes ROVIZOV_SCREENSHOTS "/alert.png".
QString shotPath(const char* name)
{
    QDir().mkpath(QStringLiteral(ROVIZOV_SCREENSHOTS));
    return QStringLiteral(ROVIZOV_SCREENSHOTS "/") + QString::fromUtf8(name) + QStringLiteral(".png");
}

// The alert where it rests on a small desktop with a panel at the bottom, blended as the
// desktop would blend it.
QImage onDesktop(ui::TFormAlert& alert, const QSize& desktop)
{
    // The picture has the desktop's size. The dark strip painted below is 30 pixels high, the same
    // band the Alert test's work area leaves out at the bottom.
    QImage out(desktop, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    QLinearGradient sky(0, 0, 0, desktop.height());
    sky.setColorAt(0, QColor(0x2B, 0x5C, 0x7A));
    sky.setColorAt(1, QColor(0x6A, 0x9F, 0xB5));
    p.fillRect(out.rect(), sky);
    p.fillRect(QRect(0, desktop.height() - 30, desktop.width(), 30), QColor(0x30, 0x30, 0x34));
    // Turns the alert's 0..255 alpha into painter opacity: 255 paints it fully opaque, 0 leaves
    // only the desktop.
    p.setOpacity(alert.alpha() / 255.0);
    // The alert's own image is drawn at the position the alert chose, so the picture shows where
    // it rests on this desktop.
    p.drawImage(alert.pos(), alert.image());
    return out;
}

TEST(Screenshots, Alert)
{
    const QSize desktop(520, 320);
    ui::TFormAlert alert(
        {[&] {
             // One screen whose first rectangle is the whole 520x320 desktop and whose second is
             // 520x290, the desktop without the panel. The alert places itself from these.
             return std::vector<app::AlertScreen>{
                 {{0, 0, desktop.width(), desktop.height()}, {0, 0, desktop.width(), desktop.height() - 30}}};
         },
         [] { return std::optional<app::Rect>(); }, [] { return false; }});
    // Steps the appear animation by hand until its timer stops. The cap of 1000 steps keeps a
    // timer that never stops from hanging the test.
    const auto rest = [&] {
        for (int i = 0; i < 1000 && alert.appearTimer().isActive(); ++i) {
            alert.TimerAppearTimer();
        }
    };
    alert.showAlert("Dzwoni \f1bJan Kowalski (Komórka)\f0b", "");
    rest();
    EXPECT_TRUE(onDesktop(alert, desktop).save(shotPath("alert")));
    alert.showAlert("Rozmowa z \f1bJan Kowalski\f0b", "Oczekuje - 500100200\r\n- Anna Nowak (Biuro)");
    rest();
    // With the pointer over the alert, the fade timer is stepped until it stops (at most 100
    // steps), so the second picture shows its state after the fade.
    alert.pointerOver(true);
    for (int i = 0; i < 100 && alert.fadeTimer().isActive(); ++i) {
        alert.TimerFadeTimer();
    }
    EXPECT_TRUE(onDesktop(alert, desktop).save(shotPath("alert-waiting")));
    alert.hideAlert();
}

TEST(Screenshots, OptionsAndPasswords)
{
    QTemporaryDir dir;
    // The configuration lives in a temporary folder, so the pictures leave no settings behind.
    data::Konfiguracja config(std::filesystem::path(dir.path().toStdString()));
    config.setPbxName("Centrala");
    config.setGlobalBook(true, "192.168.1.20", 6589);
    config.setAutoLoginUser("jan");
    config.setAutoLoginPassword("tajne");
    ui::TFormOptions options(
        config, {std::filesystem::path(dir.path().toStdString()) / "config", "/usr/bin/rovizov"}, {});
    options.openOptions();
    EXPECT_TRUE(options.grab().save(shotPath("options")));
    options.autoLoginWindow()->openFor(QStringLiteral("jan"), false);
    EXPECT_TRUE(options.autoLoginWindow()->grab().save(shotPath("options-autologin")));
    options.autoLoginWindow()->close();
    options.close();

    // The first callback returns false and the second accepts every request and returns true, so
    // no exchange is involved.
    ui::TFormHasla passwords(
        {[] { return false; }, [](char, const std::string&, const std::string&) { return true; }});
    passwords.openPasswords(false);
    passwords.EditHasloStare->setText(QStringLiteral("000000"));
    passwords.EditHasloNowe->setText(QStringLiteral("123456"));
    passwords.EditHasloNowe2->setText(QStringLiteral("123456"));
    passwords.ButtonZmien->click();
    // The exchange's answer is fed straight in, so the picture shows the window after a successful
    // change.
    passwords.passwordResult(true);
    EXPECT_TRUE(passwords.grab().save(shotPath("passwords")));
    passwords.close();
}

}  // namespace
