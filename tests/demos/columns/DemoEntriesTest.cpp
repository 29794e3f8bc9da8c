// The column-width and drag-and-drop windows as the application reaches them: the launcher's fourth and
// eighth demonstrations, the Windows menu's entry (by the name it shows) and the command line's pictures.
#include "AppWindows.h"
#include "ColumnTesting.h"
#include "DemoWindows.h"
#include "DragNDrop.h"
#include "TestSupport.h"
#include "WindowRender.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Pixels of the warning label's red.
int redPixels(const QImage& picture)
{
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    }
    return red;
}

TEST(DemoEntries, TheLauncherTheWindowsMenuAndTheCommandLineReachTheWindows)
{
    installDemoWindows();
    DesktopWindow* columns = showDemonstration(3);
    ASSERT_TRUE(qobject_cast<ColumnTesting*>(columns));
    EXPECT_EQ(columns->Title(), QStringLiteral("Column Width and Resizing options"));
    EXPECT_EQ(showAppWindow(QStringLiteral("ColumnTesting")), columns) << "its one instance, brought to the front";
    DesktopWindow* dragDrop = showDemonstration(7);
    ASSERT_TRUE(qobject_cast<DragNDrop*>(dragDrop));
    EXPECT_EQ(dragDrop->Title(), QStringLiteral("Drag Drop Test"));
    columns->Close();
    dragDrop->Close();

    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString columnsFile = directory.filePath(QStringLiteral("columns.png"));
    ASSERT_EQ(renderWindow(QStringLiteral("columns"), columnsFile, 100), 0);
    const QImage columnsPicture = keepTestImage(QImage(columnsFile));
    EXPECT_GT(redPixels(columnsPicture), 100) << "the warning shows";
    const QString dragDropFile = directory.filePath(QStringLiteral("drag-drop.png"));
    ASSERT_EQ(renderWindow(QStringLiteral("drag-drop"), dragDropFile, 100), 0);
    EXPECT_FALSE(keepTestImage(QImage(dragDropFile)).isNull());
}
} // namespace
