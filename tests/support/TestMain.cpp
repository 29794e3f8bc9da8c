// Every test executable runs with the offscreen platform, the Fusion style and DejaVu Sans, so that
// geometry and pixels repeat from machine to machine.
#include "Guard.h"
#include "OffscreenNotices.h"
#include "ProgressDialog.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <limits>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenNotices();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    QApplication::setFont(font);
    // An editor's caret blinks on Qt's own clock: held shown, so that a picture of the screen and a whole
    // repaint taken after it agree on it however long the machine takes between the two. A test that
    // needs the blink sets it itself.
    QApplication::setCursorFlashTime(0);
    // Menus, combo boxes and tooltips that fade or slide in on Qt's clock (where the platform's theme asks
    // for it) show at once, whole.
    QApplication::setEffectEnabled(Qt::UI_General, false);
    // Long work's progress shows once the work has run half a second on the real clock: in a picture
    // only on a slow machine. It shows in the tests that ask for it (ProgressDialog::setShowAfter).
    ProgressDialog::setShowAfter(std::numeric_limits<int>::max());
    return RUN_ALL_TESTS();
}
