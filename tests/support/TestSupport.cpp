/*
 * Saves a test's pictures under numbered names and returns the caller's own reference on every
 * path, so a temporary passed in must not be used after its full expression.
 */
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <map>
#include <string>

const QImage& keepTestImage(const QImage& image)
{
    const QString folder = qEnvironmentVariable("TABULON_TEST_IMAGES");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (folder.isEmpty() || !test || image.isNull())
        return image;
    // Parameterised names hold slashes.
    QString name = QString::fromStdString(std::string(test->test_suite_name()) + '.' + test->name());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // Lasts for the whole process, so a test's second picture ends in -2.png.
    static std::map<QString, int> pictures;
    const int n = ++pictures[name];
    if (!QDir().mkpath(folder))
        return image;
    image.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name).arg(n)), "PNG");
    return image;
}
