// The style presets: what each sets when it opens (and what a layout or the host's Opening keeps), the
// events that reach the host, and a picture of each; and template pictures drawn in the text colour, in
// the light and the dark palette.
#include "TabulonStyles.h"

#include "ControlFixture.h"
#include "NativeAppearance.h"
#include "TemplatePicture.h"
#include "exchange/PDF_Info_TVK.h"

#include <QMetaProperty>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace TarvoTabulon;

// A window with a preset of the given class and four rows of three columns under a header.
template <typename Style> struct StyleWindow {
    // The grid is a child of the window, which deletes it. Nothing is shown here, so a test can
    // still set sizes, colours and handlers that count as made before the grid opens.
    explicit StyleWindow(FakeClock& clock, int width = 300, int height = 160)
        : clock(clock)
    {
        window.resize(width, height);
        grid = new Style(&window);
        grid->setGeometry(0, 0, width, height);
        grid->HasHeader(true);
        fillGrid(*grid, 4, 3);
    }
    // Call this before reading what a preset sets: the window is shown, the loop runs until the
    // grid reports itself open, and only then does the clock move on by 300 ms.
    void settle()
    {
        window.show();
        processEventsUntil([this] { return grid->isOpen; });
        pass(300);
    }
    // The clock moves first, so the event round that follows already sees the new time. No real
    // time is waited for.
    void pass(double milliseconds)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
    }
    QImage picture() { return keepTestImage(grid->grab().toImage()); }

    // Held by reference, so the test's clock must outlive this window. Two windows given the same
    // clock share its time: a pass on one advances it for both.
    FakeClock& clock;
    DesktopWindow window;
    Style* grid = nullptr;
};

// Takes a point in the grid's own coordinates and scales it to the image's pixels: at a ratio of
// 2, (150, 12) reads pixel (300, 24). Fractions are cut off, not rounded.
QColor at(const QImage& image, int x, int y)
{
    return QColor(image.pixel(int(x * image.devicePixelRatio()), int(y * image.devicePixelRatio())));
}

TEST(TabulonFileBrowserStyle, UnsetSizesTakeThePresetsAndSetOnesStay)
{
    FakeClock clock;
    StyleWindow<TabulonFileBrowserStyle> unset(clock);
    unset.grid->UsesSystemHeaders(false);
    unset.grid->HeadingBGColor(Color(0xE8E8E8));
    unset.grid->HeadingTextColor(Color(0x202020));
    unset.grid->AutomaticHeaderHeight(false);
    // A height of -1 here and of 0 below count as unset: opening turns them into 23 and 18, while
    // the 30 and 20 set on the second grid are kept.
    unset.grid->HeaderHeight(-1);
    unset.grid->DefaultRowHeight(0);
    QStringList heard;
    float sizeWhenHostOpened = 0;
    unset.grid->Opening = [&] {
        heard << "Opening";
        // Read inside the handler, because a check after settling could not tell whether the
        // preset or the host ran first.
        sizeWhenHostOpened = unset.grid->FontSize();
        unset.grid->PaintEmptyRows(false);
    };
    unset.grid->Activated = [&heard] { heard << "Activated"; };
    unset.grid->Change = [&heard] { heard << "Change"; };
    unset.settle();
    EXPECT_EQ(sizeWhenHostOpened, 13.0f) << "the host's Opening runs after the preset's";
    EXPECT_EQ(unset.grid->FontSize(), 13.0f);
    EXPECT_EQ(unset.grid->HeaderHeight(), 23);
    EXPECT_EQ(unset.grid->DefaultRowHeight(), 18);
    EXPECT_FALSE(unset.grid->PaintEmptyRows()) << "what the host set in its Opening stays";
    EXPECT_TRUE(unset.grid->UsesAlternatingBackgroundColors());
    EXPECT_TRUE(unset.grid->StaticHeader());
    EXPECT_TRUE(unset.grid->HasBorder());
    unset.grid->SelectedRowIndex(1);
    unset.pass(50);
    EXPECT_TRUE(heard.contains("Change"));
    EXPECT_EQ(heard.first(), "Opening");
    unset.picture();

    StyleWindow<TabulonFileBrowserStyle> set(clock);
    set.grid->UsesSystemHeaders(false);
    set.grid->AutomaticHeaderHeight(false);
    set.grid->FontSize(11);
    set.grid->HeaderHeight(30);
    set.grid->DefaultRowHeight(20);
    set.settle();
    EXPECT_EQ(set.grid->FontSize(), 11.0f);
    EXPECT_EQ(set.grid->HeaderHeight(), 30);
    EXPECT_EQ(set.grid->DefaultRowHeight(), 20);
}

TEST(TabulonListBoxStyle, AlwaysTakesTheListBoxHeaderAndPassesItsEventsOn)
{
    FakeClock clock;
    StyleWindow<TabulonListBoxStyle> w(clock);
    // Unlike the file browser preset, this one overrides what was set before opening: 40 becomes
    // 24 and the heading font size 20 becomes 11.
    w.grid->HeaderHeight(40);
    w.grid->HeadingFontSize(20);
    int selectionChanges = 0;
    w.grid->SelectionChanged = [&selectionChanges] { ++selectionChanges; };
    w.settle();
    Tabulon& g = *w.grid;
    EXPECT_EQ(g.HeaderHeight(), 24);
    EXPECT_EQ(g.HeadingFontSize(), 11);
    EXPECT_FALSE(g.UsesSystemHeaders());
    EXPECT_EQ(g.HeadingBGColor(), Color(0xEEEEEE));
    EXPECT_EQ(g.HeadingTextColor(), Color(0x333333));
    EXPECT_EQ(g.HeadingSelectedTextColor(), Color(0x000000));
    EXPECT_TRUE(g.FlatHeader());
    EXPECT_TRUE(g.SnapToRowTops());
    EXPECT_FALSE(g.UsesAlternatingBackgroundColors());
    EXPECT_EQ(g.FontSize(), 13.0f);
    g.RowSelected(2, true);
    EXPECT_EQ(selectionChanges, 1);
    const QImage shown = w.picture();
    // Half way down the header of 24, where its background must be the exact colour checked above.
    EXPECT_EQ(at(shown, 150, 12), QColor(0xEE, 0xEE, 0xEE)) << "the flat light header";
}

// No background of its own: unselected rows show what lies behind; a selected row is one rounded band per
// cell. Row pictures become templates.
TEST(Tabulon_SourceListStyle, PaintsRoundedSelectionBandsOverATranslucentBackground)
{
    FakeClock clock;
    StyleWindow<Tabulon_SourceListStyle> w(clock, 300, 200);
    w.grid->HasHeader(false);
    w.grid->ColumnWidths("100,100,100");
    // The assignment itself must throw, before any painting, so the handler given here is never
    // called.
    EXPECT_THROW(
        w.grid->PaintCellBackground = [](Graphics&, int, int) { return false; },
        UnsupportedOperationException);
    w.settle();
    Tabulon& g = *w.grid;
    EXPECT_EQ(g.DefaultRowHeight(), 32);
    EXPECT_EQ(g.Inset(), 10);
    EXPECT_EQ(g.FontSize(), 16.0f);
    EXPECT_EQ(g.GroupHeadingFontSize(), 13);
    EXPECT_TRUE(g.ChildrenPersist());
    EXPECT_FALSE(g.FloatGroupRows());
    EXPECT_EQ(g.FolderAnimationDuration(), 0.3);
    EXPECT_EQ(g.NSVisualEffectMaterial(), Tabulon::NSVisualEffectMaterials(21));
    EXPECT_FALSE(g.HasHorizontalScrollbar());

    // An ordinary picture goes in and a template comes back, so callers must not expect to read
    // the same object they set. Setting null clears the row's picture and is not wrapped.
    auto shape = std::make_shared<Picture>(16, 16);
    shape->Graphics().FillRectangle(0, 0, 16, 16);
    g.RowPictureAt(1, shape);
    EXPECT_NE(dynamic_cast<TemplatePicture*>(g.RowPictureAt(1).get()), nullptr);
    g.RowPictureAt(1, nullptr);
    EXPECT_EQ(g.RowPictureAt(1), nullptr);

    // System and theme colours are turned off so that the selection takes the colour set here,
    // which the pixel checks compare exactly.
    g.UsesSystemColors(false);
    g.ListHighlightColor(Color(0x3366CC));
    g.UsesThemeHighlightColor(false);
    g.RowSelected(1, true);
    w.pass(300);
    const QImage shown = w.picture();
    const Rect cell = g.CalculateRectForCellAt(1, 1);
    const QColor band(0x33, 0x66, 0xCC);
    // With columns 100 wide and rows 32 high, 50 across and 16 down is the middle of the cell,
    // well away from the rounded corners.
    EXPECT_EQ(at(shown, cell.Left() + 50, cell.Top() + 16), band);
    EXPECT_NE(at(shown, cell.Left() + 1, cell.Top()), band) << "a rounded corner";
    const Rect unselected = g.CalculateRectForCellAt(2, 1);
    EXPECT_NE(at(shown, unselected.Left() + 50, unselected.Top() + 16), band);
}

TEST(TabulonDefaultStyle, IsThePlainGrid)
{
    FakeClock clock;
    StyleWindow<TabulonDefaultStyle> styled(clock);
    StyleWindow<Tabulon> plain(clock);
    // Starting at the offset leaves out the properties inherited from Qt's classes. The walk uses
    // the plain grid's list, so a property declared only by the style class would not be compared.
    const QMetaObject* meta = plain.grid->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Objects, and the class's name, are the grid's own.
        if (QByteArray(property.typeName()).startsWith("std::shared_ptr") || QByteArray(property.name()) == "Super")
            continue;
        // Compared before either grid opens; what opening changes is covered by the header heights
        // and pictures below.
        EXPECT_EQ(property.read(styled.grid), property.read(plain.grid)) << property.name();
    }
    // Both settle on one clock, so by the time of the pictures the first grid has had 600 ms and
    // the second 300. They match only if neither is still changing.
    styled.settle();
    plain.settle();
    EXPECT_EQ(styled.grid->HeaderHeight(), plain.grid->HeaderHeight());
    EXPECT_EQ(styled.picture(), plain.picture());
}

// A source list's row pictures are templates: drawn in the highlight colour, and in the highlighted text
// colour on a selected row, in the light and in the dark palette alike.
TEST(TemplatePictures, TakeTheListColoursInTheLightAndTheDarkPalette)
{
    FakeClock clock;
    StyleWindow<Tabulon_SourceListStyle> w(clock);
    Tabulon& g = *w.grid;
    g.HasHeader(false);
    auto square = std::make_shared<Picture>(16, 16);
    square->Graphics().FillRectangle(0, 0, 16, 16);
    g.RowPictureAt(0, square);
    g.RowPictureAt(1, square);
    w.settle();
    g.RowSelected(1, true);
    for (auto appearance : { NativeAppearance::Name::Light, NativeAppearance::Name::Dark }) {
        // This applies to the whole application, so the events are processed before the clock
        // moves and the picture is taken.
        NativeAppearance::setApplicationAppearance(appearance);
        QCoreApplication::processEvents();
        w.pass(300);
        const QImage shown = w.picture();
        for (int row : { 0, 1 }) {
            const Rect cell = g.CalculateRectForCellAt(row, 0);
            // Read anew from the grid after each switch, so each picture is held against the
            // colours of the palette it was drawn in.
            const Color expected = row == 1 ? g.ListHighlightedTextColor() : g.ListHighlightColor();
            // Half of the square's 16 pixels in from the left and half way down the row, to land
            // inside the picture rather than on its edge.
            const QColor drawn = at(shown, cell.Left() + 8, cell.Top() + cell.Height() / 2);
            EXPECT_NEAR(drawn.red(), expected.Red(), 8) << "appearance " << int(appearance) << " row " << row;
            EXPECT_NEAR(drawn.green(), expected.Green(), 8);
            EXPECT_NEAR(drawn.blue(), expected.Blue(), 8);
        }
    }
    // Put back so that later tests in this process do not inherit the dark palette. The checks
    // above do not end the test when they fail, so this line is still reached.
    NativeAppearance::setApplicationAppearance(NativeAppearance::Name::System);
    QCoreApplication::processEvents();
}

} // namespace

namespace {

// Returns standard output only. A program that cannot start gives an empty text, which then fails
// the caller's checks on its content.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(patienceMilliseconds);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A preset grid written as a PDF reads back with its rows; the grid keeps the record it wrote by. Its
// pages printed one after another, each starting where the last ended, reach the last row.
TEST(TabulonListBoxStyle, WritesAPdfAndPrintsPageAfterPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    FakeClock clock;
    StyleWindow<TabulonListBoxStyle> w(clock);
    // Follows the four rows the window starts with, making 34 in all, numbered 0 to 33; "33,2" is
    // therefore the last cell.
    for (int r = 4; r < 34; ++r)
        w.grid->AddRow(QStringList {
            QStringLiteral("%1,0").arg(r), QStringLiteral("%1,1").arg(r), QStringLiteral("%1,2").arg(r) });
    w.settle();
    Tabulon& g = *w.grid;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.pdf"));
    auto info = std::make_shared<PDF_Info_TVK>();
    info->Title = QStringLiteral("People");
    EXPECT_EQ(g.PDF_Info(), nullptr);
    ASSERT_TRUE(g.SaveAsPDF(path, info));
    EXPECT_EQ(g.PDF_Info(), info);
    // The final "-" sends the text to standard output, where run reads it.
    const QString text
        = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    for (const char* cell : { "A", "C", "0,0", "17,1", "33,2" })
        EXPECT_TRUE(text.contains(QLatin1String(cell))) << cell;

    Picture page(300, 200);
    double position = 0;
    int pages = 0;
    while (position < g.RowCount() && pages < 50) {
        const double next
            = g.PrintPage(page.Graphics(), position, {}, {}, true, false, false, 0, 0, 300, 200, 1.0, 0, 0);
        // A page that does not move forward ends the test here; the limit of 50 pages bounds the
        // loop if the steps are merely tiny.
        ASSERT_GT(next, position);
        position = next;
        ++pages;
    }
    // Two pages would need 17 of the 34 rows on one page 200 high, less than 12 for each row.
    EXPECT_GE(pages, 3);
    // The loop can also end at its page limit, so reaching the last row is checked separately.
    EXPECT_GE(position, g.RowCount());
}

} // namespace
