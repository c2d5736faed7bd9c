/*
 * Checks the button pictures by their rendered pixels. One test writes a magenta ani.ico into the
 * program folder and expects LoadCustomIcon to change picture 14 and leave its neighbour 13 alone.
 * The other puts a one-icon theme in force and expects picture 0 from it and a list of others from
 * the shipped files. ButtonPictures looks up theme and shipped pictures in its constructor, so the
 * program folder and the theme have to be set before one is made.
 */
#include "desk/mainwin/button_pictures.h"

#include <QImage>
#include <QIcon>
#include <QPixmap>
#include <filesystem>
#include <fstream>

#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

class ButtonPicturesTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        inst.use_company();
    }
};

QRgb centre_of(const QIcon& icon) { return icon.pixmap(32, 32).toImage().pixel(16, 16); }

TEST_F(ButtonPicturesTest, AnIconBesideTheProgramReplacesPicture14Only) {
    ButtonPictures pictures;
    const QRgb before13 = centre_of(pictures.picture(13));
    pictures.LoadCustomIcon();  // no file: nothing changes
    const QRgb drawn = centre_of(pictures.picture(14));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(255, 0, 255));
    // The data is PNG under the .ico name that LoadCustomIcon looks for; Qt's image reader can
    // tell the format from the content.
    ASSERT_TRUE(icon.save(QString::fromStdString(inst.prog + "/ani.ico"), "PNG"));
    pictures.LoadCustomIcon();
    EXPECT_NE(centre_of(pictures.picture(14)), drawn);
    EXPECT_EQ(centre_of(pictures.picture(14)), QColor(255, 0, 255).rgba());
    EXPECT_EQ(centre_of(pictures.picture(13)), before13);
}

// A small icon theme of one icon, made the desktop's theme while the test runs.
class IconTheme {
public:
    // QIcon's search paths and theme name are process-wide, so the old values are kept before the
    // new ones go in, and the destructor puts them back for later tests.
    IconTheme(const std::string& folder, const QColor& colour) {
        std::filesystem::create_directories(folder + "/kesttest/32x32/actions");
        std::ofstream(folder + "/kesttest/index.theme")
            << "[Icon Theme]\nName=kesttest\nDirectories=32x32/actions\n\n[32x32/actions]\nSize=32\nType=Fixed\n";
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(colour);
        icon.save(QString::fromStdString(folder + "/kesttest/32x32/actions/document-open.png"), "PNG");
        paths_ = QIcon::themeSearchPaths();
        name_ = QIcon::themeName();
        QIcon::setThemeSearchPaths({QString::fromStdString(folder)});
        QIcon::setThemeName("kesttest");
    }
    ~IconTheme() {
        QIcon::setThemeSearchPaths(paths_);
        QIcon::setThemeName(name_);
    }

private:
    QStringList paths_;
    QString name_;
};

// The desktop's theme draws a picture it has; the others are the pictures the installation
// ships under the same freedesktop names, never a placeholder.
TEST_F(ButtonPicturesTest, TheDesktopsThemeComesFirstAndTheShippedPicturesStandIn) {
    ProgDir = KEST_PROG_DIR;
    IconTheme theme(inst.prog + "/themes", QColor(255, 0, 255));
    ButtonPictures pictures;
    EXPECT_STREQ(ButtonPictures::theme_name(0), "document-open");
    EXPECT_EQ(centre_of(pictures.picture(0)), QColor(255, 0, 255).rgba());
    for (int v : {1, 2, 3, 4, 8, 9, 10, 11, 15}) {
        const std::string file = std::string(KEST_PROG_DIR) + "/Icons/" + ButtonPictures::theme_name(v) + ".png";
        // Stops at a missing file, for which the store would hold the style's plain file picture
        // instead.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        const QImage shipped = QIcon(QString::fromStdString(file)).pixmap(32, 32).toImage();
        EXPECT_EQ(pictures.picture(v).pixmap(32, 32).toImage(), shipped) << ButtonPictures::theme_name(v);
    }
}

}  // namespace
}  // namespace desk
