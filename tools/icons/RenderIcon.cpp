// Renders the program's SVG icon as the PNG pictures of the hicolor theme:
//   ostero_render_icon ICON.svg OUT_FOLDER SIZE...
// writes OUT_FOLDER/<SIZE>x<SIZE>/apps/<name of ICON>.png for every size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

// Draws the SVG named by the first argument into a square, transparent, antialiased image for each
// size argument and saves each as OUT_FOLDER/NxN/apps/<base name>.png, making the folders as
// needed. It exits 2 on too few arguments or a size that is not a positive number, 1 when the SVG
// cannot be read or a picture cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ostero_render_icon ICON.svg OUT_FOLDER SIZE...\n");
        return 2;
    }
    // Set before the application is built, so the offscreen platform is used and no display is
    // needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "ostero_render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[1])).completeBaseName();
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text that is not a number, so such an argument stops the run with 2,
        // keeping the pictures of earlier sizes.
        const int size = std::atoi(argv[i]);
        if (size <= 0)
            return 2;
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString folder =
            QString::fromLocal8Bit(argv[2]) + QString("/%1x%1/apps").arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + "/" + name + ".png")) {
            std::fprintf(stderr, "ostero_render_icon: cannot write into %s\n",
                         folder.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
