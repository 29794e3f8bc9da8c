// The README's example program: a grid of a million rows in a window. Started as its own process, it
// draws its window into a picture, in which every row band of the view shows its text under a heading;
// the lines the README shows are the program's own, and its CMake lines are the example's CMakeLists.txt;
// a host that names no build type gets the grid compiled optimised.
// TABULON_EXAMPLE_PROGRAM names another build of the program to start (scripts/test builds it as a host
// project would, and runs ShowsItsRows on each build).
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
    const QString other = qEnvironmentVariable("TABULON_EXAMPLE_PROGRAM");
    program.start(
        other.isEmpty() ? QStringLiteral(TABULON_EXAMPLE_EMBEDDING) : other, { "--snapshot", picturePath });
    ASSERT_TRUE(program.waitForStarted(patienceMilliseconds));
    ASSERT_TRUE(program.waitForFinished(300000)) << "the program did not end";
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    QImage picture(picturePath);
    ASSERT_FALSE(picture.isNull());
    picture = keepTestImage(picture.convertToFormat(QImage::Format_RGB32));
    const int scale = int(picture.devicePixelRatio());
    EXPECT_EQ(picture.width(), 480 * scale);
    EXPECT_EQ(picture.height(), 640 * scale);

    // The heading: a line across the whole view under the titles, where no row draws one.
    const auto lineAcross = [&](int y) {
        int marked = 0;
        for (int x = 0; x < picture.width(); ++x)
            marked += qGray(picture.pixel(x, y)) < 235;
        return marked > picture.width() * 9 / 10;
    };
    bool headingLine = false;
    for (int y = 0; y < 30 * scale && !headingLine; ++y)
        headingLine = lineAcross(y);
    EXPECT_TRUE(headingLine) << "no heading";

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

// The text of a file of the checkout.
QString exampleSourceText(const QString& path)
{
    QFile file(QDir(QStringLiteral(TABULON_SOURCE)).filePath(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The first block of the language that follows the heading in the README.
QString exampleReadmeBlock(const QString& heading, const QString& language)
{
    const QString text = exampleSourceText("README.md");
    const qsizetype section = text.indexOf(heading);
    if (section < 0)
        return QString();
    const QRegularExpression block(
        QStringLiteral("```%1\\n(.*?)```").arg(language), QRegularExpression::DotMatchesEverythingOption);
    return block.match(text, section).captured(1);
}

TEST(ExampleProgram, TheReadmeShowsTheProgramsLines)
{
    const QString shown = exampleReadmeBlock("## Embedding the grid", "cpp");
    ASSERT_FALSE(shown.isEmpty());
    const QStringList programLines = exampleSourceText("examples/embedding/main.cpp").split('\n');
    qsizetype at = 0;
    for (const QString& line : shown.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        while (at < programLines.size() && programLines[at] != line)
            ++at;
        ASSERT_LT(at, programLines.size())
            << "not in the program, or out of its order: " << line.toStdString();
    }
}

// A host that names no build type compiles its own files without optimisation, as it asked; the grid's
// libraries are compiled optimised all the same.
TEST(ExampleProgram, AHostWithoutABuildTypeGetsTheGridOptimised)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString checkout = QStringLiteral(TABULON_SOURCE);
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral("cmake"),
        { "-S", QDir(checkout).filePath("examples/embedding"), "-B", folder.path(), "-G", "Ninja",
            "-DTABULON_SOURCE_DIR=" + checkout, "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON" });
    ASSERT_TRUE(cmake.waitForStarted(patienceMilliseconds));
    ASSERT_TRUE(cmake.waitForFinished(300000)) << "cmake did not end";
    ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAll().toStdString();

    QFile commands(QDir(folder.path()).filePath("compile_commands.json"));
    ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(commands.readAll()).array();
    const QRegularExpression optimised(QStringLiteral("(^| )-O[1-3s]( |$)"));
    int gridFiles = 0, hostFiles = 0;
    for (const QJsonValue& entry : entries) {
        const QString file = entry[QStringLiteral("file")].toString();
        const QString command = entry[QStringLiteral("command")].toString();
        if (file.endsWith(QStringLiteral("/main.cpp"))) {
            ++hostFiles;
            EXPECT_FALSE(optimised.match(command).hasMatch()) << command.toStdString();
        } else if (file.startsWith(QDir(checkout).filePath("src/"))
            || file.contains(QStringLiteral("/tabulon/src/"))) {
            ++gridFiles;
            EXPECT_TRUE(optimised.match(command).hasMatch()) << command.toStdString();
        }
    }
    EXPECT_EQ(hostFiles, 1);
    EXPECT_GT(gridFiles, 7);
}

// A host copies these lines as they are: they are the whole of the example's project file.
TEST(ExampleProgram, TheReadmeShowsTheProjectFileWhole)
{
    const QString shown = exampleReadmeBlock("## Embedding the grid", "cmake");
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.toStdString(), exampleSourceText("examples/embedding/CMakeLists.txt").toStdString());
}

} // namespace
