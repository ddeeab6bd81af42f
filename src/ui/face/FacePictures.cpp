#include "ui/face/FacePictures.h"

#include <QDir>
#include <QFileInfo>

#include "common/Bmp.h"

namespace ui {

namespace {

constexpr char kCannotOpen[] =
    "Nie mogę otworzyć pliku interfejsu graficznego. Jeśli problem będzie się potwarzał zainstaluj "
    "ponownie aplikację.";
constexpr char kDamaged[] = "Plik interfejsu graficznego uszkodzony. Zainstaluj ponownie aplikację.";
constexpr char kNoFolder[] = "Nie znaleziono folderu z obrazkami interfejsu graficznego:";
constexpr char kReinstall[] = "Zainstaluj ponownie aplikację.";

QImage toImage(const common::BmpImage& bmp)
{
    const QImage view(bmp.rgba.data(), bmp.width, bmp.height, bmp.width * 4, QImage::Format_RGBA8888);
    // Premultiplied once here, so that every frame blends at full speed.
    return view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString doubleName(const QString& name)
{
    return name.left(name.size() - 4) + QStringLiteral("@2x.bmp");
}

}  // namespace

QString pictureProblem(const QString& path, int bmpProblem)
{
    const auto p = static_cast<common::BmpProblem>(bmpProblem);
    const bool cannotOpen = p == common::BmpProblem::Missing || p == common::BmpProblem::Unreadable;
    const std::string_view reason = common::describe(p);
    return QString::fromUtf8(cannotOpen ? kCannotOpen : kDamaged) + QStringLiteral("\n\n") +
           QDir::toNativeSeparators(path) + QStringLiteral(": ") +
           QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
}

bool FacePictures::read(const QString& name, QImage& normal, QImage& dense, bool doubleDensity,
                        QString* problem) const
{
    const QString path = QDir(folder_).filePath(name);
    const common::BmpResult r = common::loadBmp(std::filesystem::path(path.toStdU16String()));
    if (!r.ok()) {
        if (problem != nullptr) {
            *problem = pictureProblem(path, static_cast<int>(r.problem));
        }
        return false;
    }
    normal = toImage(r.image);
    dense = QImage();
    if (!doubleDensity) {
        return true;
    }
    const QString densePath = QDir(folder_).filePath(doubleName(name));
    const common::BmpResult d = common::loadBmp(std::filesystem::path(densePath.toStdU16String()));
    if (d.problem == common::BmpProblem::Missing) {
        return true;
    }
    if (!d.ok()) {
        if (problem != nullptr) {
            *problem = pictureProblem(densePath, static_cast<int>(d.problem));
        }
        return false;
    }
    if (d.image.width == 2 * r.image.width && d.image.height == 2 * r.image.height) {
        dense = toImage(d.image);
        dense.setDevicePixelRatio(2);
    }
    return true;
}

bool FacePictures::load(const QString& folder, QString* problem, bool doubleDensity)
{
    // Without the folder every picture is missing: one message naming the folder says more
    // than the first missing file would.
    if (!QFileInfo(folder).isDir()) {
        if (problem != nullptr) {
            *problem = QString::fromUtf8(kNoFolder) + QStringLiteral("\n\n") +
                       QDir::toNativeSeparators(folder) + QStringLiteral("\n\n") +
                       QString::fromUtf8(kReinstall);
        }
        return false;
    }
    folder_ = folder;
    doubleLoaded_ = false;
    for (std::size_t i = 0; i < app::kBackgrounds.size(); ++i) {
        const std::string_view file = app::backgroundFile(app::kBackgrounds[i]);
        if (!read(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())), backgrounds_[i],
                  denseBackgrounds_[i], doubleDensity, problem)) {
            return false;
        }
    }
    for (int s = 0; s < app::kPictureSlots; ++s) {
        const std::string file = app::slotFile(s);
        const auto i = static_cast<std::size_t>(s);
        if (file.empty()) {
            slots_[i] = QImage();
            denseSlots_[i] = QImage();
            continue;
        }
        if (!read(QString::fromStdString(file), slots_[i], denseSlots_[i], doubleDensity, problem)) {
            return false;
        }
    }
    doubleLoaded_ = doubleDensity;
    return true;
}

bool FacePictures::loadDoubleDensity(QString* problem)
{
    if (doubleLoaded_) {
        return true;
    }
    FacePictures both;
    if (!both.load(folder_, problem, true)) {
        return false;
    }
    *this = std::move(both);
    return true;
}

const QImage& FacePictures::background(app::Background b, int scale) const
{
    const auto i = static_cast<std::size_t>(b);
    return (scale >= 2 && !denseBackgrounds_[i].isNull()) ? denseBackgrounds_[i] : backgrounds_[i];
}

const QImage* FacePictures::slot(int s, int scale) const
{
    if (s < 0 || s >= app::kPictureSlots) {
        return nullptr;
    }
    const auto i = static_cast<std::size_t>(s);
    const QImage& img = (scale >= 2 && !denseSlots_[i].isNull()) ? denseSlots_[i] : slots_[i];
    return img.isNull() ? nullptr : &img;
}

QSize FacePictures::size(app::Background b) const
{
    return backgrounds_[static_cast<std::size_t>(b)].size();
}

int FacePictures::alphaAt(int s, int x, int y) const
{
    const QImage* img = slot(s, 1);
    if (img == nullptr || x < 0 || y < 0 || x >= img->width() || y >= img->height()) {
        return 0;
    }
    return qAlpha(img->pixel(x, y));
}

}  // namespace ui
