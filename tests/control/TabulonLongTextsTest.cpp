// Long texts on screen and on paper: a cell shows a text far longer than it can show exactly as it shows
// the part of that text it can show (its start, its end or both, by alignment), combining marks and
// characters outside the Basic Multilingual Plane among them; a row fitted on paper shows a long text to
// its end, at a cost that follows the text's length, with or without places to break it.
#include "ControlFixture.h"
#include "TextShaping.h"
#include "exchange/PDF_Info_TVK.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using T = Tabulon;

// Words of accented letters made of combining marks and of letters outside the BMP, so that a cut at
// any place may fall inside a sequence or a surrogate pair.
QString markedText(qsizetype length)
{
    const QString unit = QStringLiteral("ne\u0301e \U0001D400b a\u0308\u0323 x\U0001D401y\u0301\u0302 word ");
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    return text.left(length);
}

enum class Part { Start, End, Ends };

// What the cell can show of text, uncut: a part short enough that no drawing cuts it before laying it
// out, still far wider than the cell.
QString shownPart(const QString& text, Part part, qsizetype length)
{
    switch (part) {
    case Part::Start:
        return text.left(length);
    case Part::End:
        return text.right(length);
    case Part::Ends:
        return text.left(length) + text.right(length);
    }
    return text;
}

// Columns of a text flush left, flush right and centred on one line, then wrapped onto three lines.
struct LongTexts {
    LongTexts()
        : w(700, 200)
    {
        g.HasHeading(true);
        for (const char* name : { "left", "right", "centred", "wrapped" })
            g.AddColumn(name, name);
        g.ColumnAlignmentAt(1, T::Alignments::Right);
        g.ColumnAlignmentAt(2, T::Alignments::Center);
        g.ColumnWidths("150,150,150,200");
        g.DefaultRowHeight(50);
        g.AddRow(QStringList { "", "", "", "" });
        g.CellTextWrapModeAt(0, 3, T::TextWrapModes::Wrap);
        w.settle();
    }
    void texts(const QStringList& texts)
    {
        for (int c = 0; c < texts.size(); ++c)
            g.CellTextAt(0, c, texts[c]);
        w.pass();
    }

    GridWindow w;
    Tabulon& g = *w.grid;
};

QString pdfTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(patienceMilliseconds);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(TabulonLongTexts, OnScreenALongTextShowsAsThePartTheCellShows)
{
    LongTexts t;
    for (const qsizetype length : { qsizetype(3000), qsizetype(3001), qsizetype(3003), qsizetype(200000) }) {
        SCOPED_TRACE(length);
        const QString text = markedText(length);
        t.texts({ text, text, text, text });
        const QImage whole = keepTestImage(gridRepainted(t.w));
        t.texts({ shownPart(text, Part::Start, 150), shownPart(text, Part::End, 150),
            shownPart(text, Part::Ends, 150), shownPart(text, Part::Start, 400) });
        const QImage part = gridRepainted(t.w);
        EXPECT_TRUE(whole == part) << "the long text shows otherwise than its shown part";
    }
}

TEST(TabulonLongTexts, OnPaperALongTextShowsAsThePartThePageShows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LongTexts t;
    // The page as text and as a picture, its rows at their own height.
    const auto page = [&](const QString& name) {
        auto info = std::make_shared<PDF_Info_TVK>();
        info->SinglePage = false;
        info->ExposeAllText = false;
        const QString path = folder.filePath(name + ".pdf");
        EXPECT_TRUE(t.g.SaveAsPDF(path, info));
        pdfTool(QStringLiteral("pdftoppm"),
            { "-png", "-r", "72", "-singlefile", path, folder.filePath(name) });
        return std::pair { pdfTool(QStringLiteral("pdftotext"), { "-layout", path, "-" }),
            QImage(folder.filePath(name + ".png")) };
    };
    // Longer than any page shows, so that the page's cut applies.
    for (const qsizetype length : { qsizetype(300000), qsizetype(300001), qsizetype(300003) }) {
        SCOPED_TRACE(length);
        const QString text = markedText(length);
        t.texts({ text, text, text, text });
        const auto [wholeText, wholePicture] = page(QStringLiteral("whole"));
        // A line shows the text's start, shortened at its end; wrapped lines run on down the page.
        t.texts({ shownPart(text, Part::Start, 400), shownPart(text, Part::Start, 400),
            shownPart(text, Part::Start, 400), shownPart(text, Part::Start, 6000) });
        const auto [partText, partPicture] = page(QStringLiteral("part"));
        ASSERT_FALSE(wholePicture.isNull());
        EXPECT_EQ(wholeText.toStdString(), partText.toStdString());
        EXPECT_TRUE(wholePicture == partPicture) << "the long text prints otherwise than its start";
    }
}

TEST(TabulonLongTexts, OnPaperAFittedRowShowsALongTextToItsEnd)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LongTexts t;
    const QString text = markedText(8000) + QStringLiteral(" lastwords");
    t.texts({ "", "", "", text });
    auto info = std::make_shared<PDF_Info_TVK>();
    const QString path = folder.filePath("fitted.pdf");
    ASSERT_TRUE(t.g.SaveAsPDF(path, info));
    const QString shown = pdfTool(QStringLiteral("pdftotext"), { path, "-" });
    EXPECT_TRUE(shown.contains(QStringLiteral("lastwords"))) << shown.right(300).toStdString();
}

TEST(TabulonLongTexts, OnPaperALongTextCostsWhatItPrints)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two columns, the first holding the text, its row fitted to it over as many Letter pages as it takes.
    GridWindow w(640, 200);
    Tabulon& g = *w.grid;
    g.AddColumn("text", "text");
    g.AddColumn("other", "other");
    g.ColumnWidths("300,300");
    g.AddRow(QStringList { "", "b" });
    w.settle();
    for (const qsizetype length : { qsizetype(10000), qsizetype(20000) }) {
        for (const bool spaced : { false, true }) {
            SCOPED_TRACE(QStringLiteral("%1 characters%2").arg(length).arg(spaced ? ", spaced" : "").toStdString());
            QString text(length - 3, u'x');
            if (spaced)
                for (qsizetype i = 7; i < text.size(); i += 8)
                    text[i] = u' ';
            text += QStringLiteral("END");
            g.CellTextAt(0, 0, text);
            w.pass();
            auto info = std::make_shared<PDF_Info_TVK>();
            info->SinglePage = false;
            const QString path = folder.filePath("long.pdf");
            const quint64 before = lineBreakingWork();
            ASSERT_TRUE(g.SaveAsPDF(path, info));
            // The text's lines are found once for its measure and once for its drawing, and each page
            // shapes the lines it shows: not the whole text again on every page, nor each line's break
            // looked for up to the end of an unbroken run.
            EXPECT_LE(lineBreakingWork() - before, 20 * quint64(length));
            const QString shown = pdfTool(QStringLiteral("pdftotext"), { path, "-" });
            EXPECT_TRUE(shown.contains(QStringLiteral("END"))) << shown.right(300).toStdString();
            EXPECT_GE(shown.count(u'x'), text.count(u'x')) << "a line went missing";
            EXPECT_GE(shown.count(u'\f'), 4) << "the text takes several pages";
        }
    }
}
