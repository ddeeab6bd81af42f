// The count of unseen missed calls on the notification-area picture, by its pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "ui/integrations/TrayBadge.h"

namespace {

// A 32×32 picture of one plain green, so any red or white pixel can only come from the badge.
QImage plain()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 128, 0));
    return image;
}

// Strong red with little green or blue. The green base never passes, because its red is 0.
bool reddish(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100;
}

TEST(TrayBadge, TheCountSitsInTheTopRightCornerAndLeavesTheRestAlone)
{
    const QImage base = plain();
    // A count of 0 must return the picture unchanged.
    EXPECT_EQ(ui::badgedImage(base, 0), base);
    // Counts of one and two digits.
    for (int count : {1, 7, 12}) {
        const QImage b = ui::badgedImage(base, count);
        ASSERT_EQ(b.size(), base.size());
        // The disc's edge (red) and the opposite corner (the picture as it was).
        int red = 0;
        int white = 0;
        // The window x 13..31, y 0..18 covers 19×19 = 361 pixels in the top-right corner.
        for (int y = 0; y < 19; ++y) {
            for (int x = 13; x < 32; ++x) {
                red += reddish(b.pixel(x, y)) ? 1 : 0;
                white += qRed(b.pixel(x, y)) > 200 && qGreen(b.pixel(x, y)) > 200 ? 1 : 0;
            }
        }
        // More than 60 red pixels for the disc, and more than 5 light pixels for the digits drawn
        // on it.
        EXPECT_GT(red, 60) << count;
        EXPECT_GT(white, 5) << count << ": the number is missing";
        EXPECT_EQ(b.pixel(2, 29), base.pixel(2, 29)) << count;
    }
    // Two counts look different (the number is drawn, not just a dot).
    EXPECT_NE(ui::badgedImage(base, 1), ui::badgedImage(base, 7));
}

// An icon with a 32-pixel and a 16-pixel picture; the badged icon must keep both sizes.
TEST(TrayBadge, EverySizeOfTheIconGetsTheCount)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(plain()));
    icon.addPixmap(QPixmap::fromImage(plain().scaled(16, 16)));
    const QIcon badged = ui::badgedIcon(icon, 3);
    ASSERT_EQ(badged.availableSizes().size(), 2);
    for (const QSize& size : badged.availableSizes()) {
        const QImage image = badged.pixmap(size).toImage();
        int red = 0;
        // The top-right quarter: 16×16 = 256 pixels at size 32 and 8×8 = 64 at size 16. It must
        // hold more than 16 or 8 red pixels.
        for (int y = 0; y < size.height() / 2; ++y) {
            for (int x = size.width() / 2; x < size.width(); ++x) {
                red += reddish(image.pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(red, size.width() / 2) << size.width();
        // A pixel near the bottom-left corner must match the unbadged picture scaled to the same
        // size.
        EXPECT_EQ(image.pixel(1, size.height() - 2), plain().scaled(size).pixel(1, size.height() - 2))
            << size.width();
    }
    // Equal cache keys mean a count of 0 gives back the same icon, not a redrawn copy.
    EXPECT_EQ(ui::badgedIcon(icon, 0).cacheKey(), icon.cacheKey());
}

}  // namespace
