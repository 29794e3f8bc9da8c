/*
 * Draws each listed window to a PNG in a temporary directory, reads the file back and samples its
 * colours, then checks the result for an unknown name.
 */
#include "AppTestSupport.h"
#include "WindowRender.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>

namespace {
// Every window the command line knows gives a picture with something drawn on it.
TEST(WindowRender, EveryWindowGivesAPicture)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const std::vector<RenderableWindow> windows = renderableWindows();
    ASSERT_GE(windows.size(), 2u);
    for (const RenderableWindow& window : windows) {
        const QString file = directory.filePath(window.name + QStringLiteral(".png"));
        // The lower-cased name must still find its window, and 0 means success.
        ASSERT_EQ(renderWindow(window.name.toLower(), file, 100), 0) << window.name.toStdString();
        const QImage picture(file);
        ASSERT_FALSE(picture.isNull()) << window.name.toStdString();
        keepTestImage(picture);
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 3) {
            for (int x = 0; x < picture.width(); x += 3)
                colours.insert(picture.pixel(x, y));
        }
        // Every third pixel each way is enough: a plain fill gives one colour, and at least nine
        // are required.
        EXPECT_GT(colours.size(), 8) << window.name.toStdString() << " is blank";
    }
    EXPECT_EQ(renderWindow(QStringLiteral("NoSuchWindow"), directory.filePath(QStringLiteral("x.png")), 0), 2);
    closeAllWindows();
}
} // namespace
