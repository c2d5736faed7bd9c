#include "desk/mainwin/button_pictures.h"

#include <QImage>
#include <QPixmap>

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
    ASSERT_TRUE(icon.save(QString::fromStdString(inst.prog + "/ani.ico"), "PNG"));
    pictures.LoadCustomIcon();
    EXPECT_NE(centre_of(pictures.picture(14)), drawn);
    EXPECT_EQ(centre_of(pictures.picture(14)), QColor(255, 0, 255).rgba());
    EXPECT_EQ(centre_of(pictures.picture(13)), before13);
}

}  // namespace
}  // namespace desk
