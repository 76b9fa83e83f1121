// The icon files that the build writes into the hicolor tree: every size exists, is square,
// has a transparent surround and shows the picture the right way round (triangles in the
// upper-right and lower-left parts, the band between them along the other diagonal).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <string>

#include "programicon.h"

namespace {

using pinarki::IconField;
using pinarki::IconOutline;
using pinarki::IconTriangle;

class IconFile : public ::testing::TestWithParam<int> {
  protected:
    static QImage Load(int size) {
        const QString path =
            QStringLiteral(PINARKI_ICON_ROOT "/%1x%1/apps/" PINARKI_APP_ID ".png").arg(size);
        return QImage(path);
    }
};

TEST_P(IconFile, ShowsOutlineAndCornerTriangles) {
    const int size = GetParam();
    const QImage icon = Load(size);
    ASSERT_FALSE(icon.isNull()) << "no icon file for " << size << " px";
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    ASSERT_TRUE(icon.hasAlphaChannel());

    const pinarki::TIconGeometry g = pinarki::IconGeometry(size);
    const int lo = g.Inset;
    const int hi = size - 1 - g.Inset;
    const int q = g.Leg / 4;  // a quarter of a leg inside a corner: clear of every edge
    auto at = [&](int x, int y) { return icon.pixelColor(x, y); };
    auto named = [](const QColor& c) { return c.name(QColor::HexArgb).toStdString(); };

    struct Probe {
        const char* What;
        int X, Y;
        QColor Expected;
    };
    const Probe probes[] = {
        {"transparent corner", 0, 0, QColor(0, 0, 0, 0)},
        {"transparent corner", size - 1, size - 1, QColor(0, 0, 0, 0)},
        {"left outline", g.Margin, size / 2, IconOutline},
        {"top outline", size / 2, g.Margin + g.Border - 1, IconOutline},
        {"right outline", size - 1 - g.Margin, size / 2, IconOutline},
        {"bottom outline", size / 2, size - g.Margin - g.Border, IconOutline},
        {"band at the centre", size / 2, size / 2, IconField},
        {"upper-right triangle", hi - q, lo + q, IconTriangle},
        {"lower-left triangle", lo + q, hi - q, IconTriangle},
        {"no triangle upper left", lo + q, lo + q, IconField},
        {"no triangle lower right", hi - q, hi - q, IconField},
    };
    for (const Probe& p : probes) {
        const QColor seen = at(p.X, p.Y);
        if (p.Expected.alpha() == 0)
            EXPECT_EQ(seen.alpha(), 0) << p.What << " at " << p.X << "," << p.Y;
        else
            EXPECT_EQ(named(seen), named(p.Expected)) << p.What << " at " << p.X << "," << p.Y;
    }
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconFile, ::testing::Values(16, 32, 48, 64, 128, 256),
                         [](const auto& row) { return std::to_string(row.param) + "px"; });

}  // namespace
