// tabulon-demo-pictures DIR: makes the pictures that ship inside the program (DemoImages.h) into DIR at
// their listed pixel sizes: the launcher's picture of each demonstration is its window as the program
// shows it, rendered in the sample data's fixed state and scaled to fit (demonstrationPicture; a test
// compares the shipped pictures with fresh renders); the file browser's folder and the options panel's
// backdrop are drawn here.
// scripts/demo-pictures runs it into src/app/pictures; a person looks at them before they are committed.
#include "App.h"
#include "AppWindows.h"
#include "DemoImages.h"
#include "DemoMenuWindow.h"
#include "DemoWindows.h"
#include "DesktopWindow.h"
#include "Guard.h"
#include "OffscreenNotices.h"
#include "StartUp.h"
#include "WindowRender.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <cstdio>

using DemoImages::Id;

namespace {
QImage drawFolder(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 38.0, size.height() / 38.0);
    QPainterPath back;
    back.moveTo(2, 9);
    back.lineTo(2, 32);
    back.quadTo(2, 34, 4, 34);
    back.lineTo(34, 34);
    back.quadTo(36, 34, 36, 32);
    back.lineTo(36, 11);
    back.quadTo(36, 9, 34, 9);
    back.lineTo(17, 9);
    back.lineTo(14, 5);
    back.lineTo(4, 5);
    back.quadTo(2, 5, 2, 7);
    back.closeSubpath();
    p.setPen(QPen(QColor(0x2f, 0x6f, 0xb3), 1));
    p.setBrush(QColor(0x5d, 0x9c, 0xe0));
    p.drawPath(back);
    QLinearGradient front(0, 13, 0, 34);
    front.setColorAt(0, QColor(0x9c, 0xc8, 0xf5));
    front.setColorAt(1, QColor(0x63, 0xa4, 0xe8));
    p.setBrush(front);
    p.drawRoundedRect(QRectF(2, 13, 34, 21), 2, 2);
    return picture;
}

QImage drawBackdrop(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(0x1d, 0x3b, 0x6e));
    sky.setColorAt(0.5, QColor(0x4a, 0x6f, 0xa5));
    sky.setColorAt(1, QColor(0xe0, 0x8e, 0x6b));
    p.fillRect(picture.rect(), sky);
    QRandomGenerator random(17);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const QPointF centre(random.bounded(size.width()), random.bounded(size.height()));
        const double radius = 10 + random.bounded(70);
        QRadialGradient glow(centre, radius);
        glow.setColorAt(0, QColor(255, 255, 255, 40 + random.bounded(50)));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(glow);
        p.drawEllipse(centre, radius, radius);
    }
    return picture;
}

bool save(const QImage& picture, const QString& directory, Id id)
{
    const QString file = QDir(directory).filePath(
        QLatin1String(DemoImages::descriptions()[int(id)].name) + QStringLiteral(".png"));
    if (picture.save(file, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    quietOffscreenNotices();
    QApplication application(argc, argv);
    if (application.arguments().size() != 2) {
        std::fprintf(stderr, "usage: tabulon-demo-pictures DIR\n");
        return 2;
    }
    const QString directory = application.arguments()[1];
    QDir().mkpath(directory);
    // The look of the pictures should not depend on the desktop they were made on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    installDemoWindows();
    const auto app = guarded([] { return startApplication(); });
    if (!app)
        return 1;

    bool saved = true;
    for (const DemoImages::Description& picture : DemoImages::descriptions()) {
        QImage image;
        if (picture.id == Id::background)
            image = drawBackdrop(picture.pixels);
        else if (picture.id == Id::Folder)
            image = drawFolder(picture.pixels);
        for (int k = 0; k < int(DemoMenuWindow::kScreenshots.size()); ++k) {
            if (DemoMenuWindow::kScreenshots[k] == picture.id)
                image = guarded([&] { return demonstrationPicture(k, picture.pixels); });
        }
        if (image.isNull())
            std::fprintf(stderr, "%s has no picture\n", picture.name);
        saved = !image.isNull() && save(image, directory, picture.id) && saved;
    }
    return saved ? 0 : 1;
}
