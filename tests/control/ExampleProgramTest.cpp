// The README's example program: a grid of a million rows in a window. Started as its own process, it
// draws its window into a picture, in which every row band of the view shows its text; and the lines the
// README shows are the program's own.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Whether the pixel is ink: clearly darker than the light background around the text.
bool ink(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The runs of picture lines that hold ink between x0 and x1, as (first line, last line).
std::vector<std::pair<int, int>> inkBands(const QImage& image, int x0, int x1)
{
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool found = false;
        for (int x = x0; x < x1 && !found; ++x)
            found = ink(image.pixel(x, y));
        if (!found)
            continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

TEST(ExampleProgram, ShowsItsRows)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picturePath = folder.filePath("grid.png");
    QProcess program;
    program.start(QStringLiteral(TABULON_EXAMPLE_EMBEDDING), { "--snapshot", picturePath });
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForFinished(300000)) << "the program did not end";
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    QImage picture(picturePath);
    ASSERT_FALSE(picture.isNull());
    picture = keepTestImage(picture.convertToFormat(QImage::Format_RGB32));
    const int scale = int(picture.devicePixelRatio());
    EXPECT_EQ(picture.width(), 480 * scale);
    EXPECT_EQ(picture.height(), 640 * scale);

    // Each row is a band of text in the first column ("0", "1", ...) and in the second ("0", "1", "4"
    // ...): the view, 640 points high, is full of them, from its top to its bottom.
    for (const auto& [x0, x1] : { std::pair { 0, 200 }, std::pair { 240, 440 } }) {
        const auto bands = inkBands(picture, x0 * scale, x1 * scale);
        EXPECT_GE(bands.size(), 25u);
        ASSERT_FALSE(bands.empty());
        EXPECT_LT(bands.front().first, 30 * scale);
        EXPECT_GT(bands.back().second, 580 * scale);
    }
}

TEST(ExampleProgram, TheReadmeShowsTheProgramsLines)
{
    QFile readme(QStringLiteral(TABULON_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype section = text.indexOf("## Embedding the grid");
    ASSERT_GE(section, 0);
    const QRegularExpression block(
        QStringLiteral("```cpp\\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = block.match(text, section);
    ASSERT_TRUE(match.hasMatch());

    QFile source(QFileInfo(QStringLiteral(TABULON_README)).dir().filePath("examples/embedding/main.cpp"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QStringList programLines = QString::fromUtf8(source.readAll()).split('\n');
    qsizetype at = 0;
    for (const QString& line : match.captured(1).split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        while (at < programLines.size() && programLines[at] != line)
            ++at;
        ASSERT_LT(at, programLines.size())
            << "not in the program, or out of its order: " << line.toStdString();
    }
}

} // namespace
