// A picture of the whole X screen a test's programs show their windows on, for a person to
// look at: screen_grab OUTPUT.png (the screen of $DISPLAY).
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screen_grab OUTPUT.png\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::cerr << "screen_grab: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
