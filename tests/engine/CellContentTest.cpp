// Cell content by type, probed in pictures: text in its room by alignment, masking and cue text, the
// selection's text colours, the hierarchy's indent and triangle, check boxes where their hit rectangles
// say, the control cells, group headings with their link, the border frame, the text event, the widening
// of a column after the pass, and the same cell at zoom 2.
#include "CellPaintFixture.h"
#include "FormatDictionary.h"
#include "TemplatePicture.h"

#include <optional>

namespace {
using Alignments = tbTabulonInternals::Alignments;
using CellTypes = tbTabulonInternals::CellTypes;
using CheckboxStates = tbTabulonInternals::CheckboxStates;

struct CellContent : CellPaint {
    // The cell drawn on paper into a width x 20 picture, as the row renderer draws the folder that receives
    // dragged rows (dropTarget) or a group row (groupRow).
    QImage rowCell(int row, int column, int width, double zoom, bool dropTarget, bool groupRow)
    {
        const int w = int(width * zoom), h = int(20 * zoom);
        Picture picture(w, h);
        Graphics& paper = picture.Graphics();
        paper.DrawingColor(kPaper);
        paper.FillRectangle(0, 0, w, h);
        g.Render_CellText(
            paper, 0, 0, row, column, w, h, zoom, kPaper, dropTarget, groupRow, false, false, true, 0, 0, false);
        return keepTestImage(picture.image());
    }
    // A group heading row drawn across a 300 x 20 picture.
    QImage groupRow(int row, double zoom = 1) { return rowCell(row, 0, 300, zoom, false, true); }
    // A 12 x 12 red picture.
    static std::shared_ptr<Picture> redSquare()
    {
        auto picture = std::make_shared<Picture>(12, 12);
        picture->Graphics().DrawingColor(kRed);
        picture->Graphics().FillRectangle(0, 0, 12, 12);
        return picture;
    }
    // Makes row 0 a folder at the depth in a hierarchical grid.
    void folderAtDepth(int depth)
    {
        source().isFolder(0, true);
        source().RowDepth(0, depth);
        ASSERT_TRUE(g.iHierarchical());
    }
    // The box around the pixels where two pictures of one size differ.
    static QRect differenceBox(const QImage& a, const QImage& b)
    {
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    Rect checkBoxHitRect(int row, int column)
    {
        const Rect* rect = g.maps->checkBoxHitRect(source().RowID(row), column);
        EXPECT_TRUE(rect) << "no rectangle recorded";
        return rect ? *rect : Rect();
    }
};
} // namespace

TEST_F(CellContent, TextLiesInItsRoomByAlignment)
{
    struct Case {
        Alignments alignment;
        int leftMin, leftMax, rightMin, rightMax;
    } cases[] = {
        { Alignments::Left, 4, 8, 20, 80 },
        { Alignments::Center, 60, 100, 100, 140 },
        { Alignments::Right, 120, 190, 185, 195 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        source().ColumnAlignment(1, c.alignment);
        const QRect ink = inkBox(cell(0, 1));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), c.leftMin);
        EXPECT_LE(ink.left(), c.leftMax);
        EXPECT_GE(ink.right(), c.rightMin);
        EXPECT_LE(ink.right(), c.rightMax);
        EXPECT_GE(ink.top(), 2);
        EXPECT_LE(ink.bottom(), 17);
    }

    // A cell's format that names an alignment wins over its column's.
    source().ColumnAlignment(1, Alignments::Left);
    source().CellFormat(0, 1, true)->Value(FormatKeys::Alignment, qint64(Alignments::Right));
    EXPECT_GE(inkBox(cell(0, 1)).left(), 120);
}

TEST_F(CellContent, MaskingAndCueText)
{
    // Row 0 is drawn as the case says; row 1, a Normal cell that holds what should show, is the reference.
    struct Case {
        const char* name;
        CellTypes type;
        QString stored;
        std::optional<QString> formatted; // the host's text, when it gives one
        QString shown;
        bool faded;
    } cases[] = {
        { "password", CellTypes::Password, QStringLiteral("abc"), std::nullopt, QStringLiteral("•••"), false },
        { "password, host's text", CellTypes::Password, QStringLiteral("abc"), QStringLiteral("wxyz"),
            QStringLiteral("••••"), false },
        { "empty password", CellTypes::Password, QString(), std::nullopt, QStringLiteral("Secret"), true },
        { "empty entry cell", CellTypes::Editable, QString(), std::nullopt, QStringLiteral("Secret"), true },
        { "empty plain cell", CellTypes::Normal, QString(), std::nullopt, QString(), false },
        { "plain, host's text", CellTypes::Normal, QStringLiteral("abc"), QStringLiteral("ABC"),
            QStringLiteral("ABC"), false },
        { "plain, host declines", CellTypes::Normal, QStringLiteral("abc"), std::nullopt, QStringLiteral("abc"),
            false },
    };
    g.iCellCueText(0, 1, QStringLiteral("Secret"));
    source().CellType(1, 1, CellTypes::Normal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source().CellType(0, 1, c.type);
        g.iCell(0, 1, false, c.stored);
        g.FormatCellText = [&](int row, int, const QVariant& value, QString& text) {
            EXPECT_EQ(value.toString(), row == 0 ? c.stored : c.shown);
            if (row != 0 || !c.formatted)
                return false;
            text = *c.formatted;
            return true;
        };
        g.iCell(1, 1, false, c.shown);
        g.iCellTextColor(1, 1, c.faded ? Color::RGB(0, 0, 0, 150) : kText);
        EXPECT_EQ(cell(0, 1), cell(1, 1));
    }
}

TEST_F(CellContent, SelectionAndDisabledTextColours)
{
    struct Case {
        const char* name;
        bool selected, active, enabled, printing;
        Color expected;
    } cases[] = {
        { "plain", false, true, true, false, kText },
        { "selected, focused", true, true, true, false, kHighlightedText },
        { "selected, not focused", true, false, true, false, kText },
        { "selected, disabled grid", true, true, false, false, kDisabledText },
        { "disabled grid", false, true, false, false, kDisabledText },
        { "selected, printing", true, true, true, true, kText },
        { "disabled grid, printing", false, true, false, true, kText },
    };
    g.iCellBold(0, 1, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source().Selected(0, c.selected);
        if (c.active)
            g.isActive(true);
        else
            deactivate();
        g.setEnabled(c.enabled);
        const QImage image = cell(0, 1, 200, 20, 1, c.printing);
        EXPECT_TRUE(hasColor(image, inkBox(image), c.expected));
    }
}

TEST_F(CellContent, HierarchyIndentAndDisclosureTriangle)
{
    // Depth 2, padding 4, zoom 1: the triangle's box at 36 ... 44, its centre at 40; the text at 49.
    folderAtDepth(2);
    const QImage closed = cell(0, 0);
    const QRect triangle = inkBox(closed, QRect(20, 0, 26, 20));
    ASSERT_FALSE(triangle.isEmpty());
    EXPECT_GE(triangle.left(), 36);
    EXPECT_LE(triangle.right(), 44);
    EXPECT_GE(triangle.top(), 5);
    EXPECT_LE(triangle.bottom(), 14);
    const QRect text = inkBox(closed, QRect(46, 0, 154, 20));
    EXPECT_GE(text.left(), 49);
    EXPECT_LE(text.left(), 52);
    // Closed it points right (its mass on the left of the centre), open it points down (on top).
    const QRect left(34, 4, 6, 12), right(40, 4, 6, 12), top(34, 4, 12, 6), bottom(34, 10, 12, 6);
    EXPECT_GT(inkMass(closed, left), 3 * inkMass(closed, right) / 2);
    source().RowExpanded(0, true);
    const QImage open = cell(0, 0);
    EXPECT_GT(inkMass(open, top), 3 * inkMass(open, bottom) / 2);

    // A row whose parent is a group gets neither the levels' indent nor the triangle's room.
    source().isFolder(1, false);
    source().isGroup(2, true);
    source().RowParent(1, 2);
    source().RowDepth(1, 0);
    EXPECT_LT(inkBox(cell(1, 0)).left(), 10);

    // Behind an index column the hierarchy moves to the second column.
    source().Column(0)->Type = CellTypes::Index;
    EXPECT_FALSE(inkBox(cell(0, 1), QRect(36, 5, 9, 10)).isEmpty());
    EXPECT_TRUE(inkBox(cell(0, 1), QRect(0, 0, 36, 20)).isEmpty());
}

TEST_F(CellContent, CellPictureBesideItsTextByAlignment)
{
    // A 12 x 12 picture in a 200 x 20 cell with a padding of 4: left at 4 with the text 16 further, centred
    // over the text, right at 184 with the text ending before it; not drawn for Decimal.
    source().CellPicture(0, 1, redSquare());
    struct Case {
        Alignments alignment;
        int pictureLeft; // -1: none
        QRect textWithin;
    } cases[] = {
        { Alignments::Left, 4, QRect(20, 0, 180, 20) },
        { Alignments::Center, 94, QRect(0, 0, 200, 20) },
        { Alignments::Right, 184, QRect(0, 0, 181, 20) },
        { Alignments::Decimal, -1, QRect(0, 0, 200, 20) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        source().ColumnAlignment(1, c.alignment);
        const QImage image = cell(0, 1);
        if (c.pictureLeft < 0) {
            EXPECT_FALSE(hasColor(image, image.rect(), kRed));
            continue;
        }
        EXPECT_TRUE(hasColor(image, QRect(c.pictureLeft, 4, 12, 12), kRed, 2));
        EXPECT_FALSE(hasColor(image, QRect(c.pictureLeft - 1, 0, 1, 20), kRed, 2));
        EXPECT_FALSE(hasColor(image, QRect(c.pictureLeft + 12, 0, 1, 20), kRed, 2));
        if (c.alignment != Alignments::Center) {
            const QRect picture(c.pictureLeft, 4, 12, 12);
            QImage text = image;
            text.fill(Qt::white);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 200; ++x)
                    if (!picture.contains(x, y))
                        text.setPixel(x, y, image.pixel(x, y));
            EXPECT_TRUE(c.textWithin.contains(inkBox(text)));
        }
    }
}

TEST_F(CellContent, RowPictureAndTheDropTargetsHighlight)
{
    // The row picture leads the hierarchy column, the text follows it.
    source().RowPicture(0, redSquare());
    const QImage withPicture = cell(0, 0);
    EXPECT_TRUE(hasColor(withPicture, QRect(4, 4, 12, 12), kRed, 2));
    EXPECT_GE(inkBox(withPicture, QRect(17, 0, 183, 20)).left(), 20);
    EXPECT_FALSE(hasColor(cell(0, 1), QRect(0, 0, 200, 20), kRed, 2)) << "only in the hierarchy column";

    // The folder that receives dragged rows: a rounded highlight from the indent to the cell's right edge,
    // its text in the highlighted colour; a group row's highlight hugs its heading.
    source().isFolder(1, true);
    const QImage target = rowCell(1, 0, 200, 1, true, false);
    EXPECT_TRUE(hasColor(target, QRect(100, 10, 1, 1), kHighlight));
    EXPECT_TRUE(hasColor(target, QRect(190, 10, 1, 1), kHighlight));
    EXPECT_FALSE(hasColor(target, QRect(199, 0, 1, 1), kHighlight)) << "rounded corner";
    EXPECT_TRUE(hasColor(target, QRect(0, 0, 200, 20), kHighlightedText, 40));
    source().isGroup(2, true);
    const QImage group = rowCell(2, 0, 200, 1, true, true);
    EXPECT_TRUE(hasColor(group, QRect(0, 10, 100, 1), kHighlight));
    EXPECT_FALSE(hasColor(group, QRect(150, 0, 50, 20), kHighlight));
}

// A template picture takes the same tint as a cell's picture as as the row's picture: the highlighted
// text colour on a selected row of a focused grid, the highlight colour otherwise.
TEST_F(CellContent, TemplatePicturesAreTintedAlikeInTheCellAndForTheRow)
{
    auto shape = std::make_shared<TarvoTabulon::TemplatePicture>(12, 12);
    shape->Graphics().FillRectangle(0, 0, 12, 12);
    g.iCellPicture(0, 1, shape);
    g.iRowPicture(0, shape);
    for (const bool selected : { false, true }) {
        SCOPED_TRACE(selected);
        source().Selected(0, selected);
        g.isActive(true);
        const Color tint = selected ? kHighlightedText : kHighlight;
        EXPECT_TRUE(hasColor(cell(0, 0), QRect(8, 8, 4, 4), tint)) << "row picture";
        EXPECT_TRUE(hasColor(cell(0, 1), QRect(8, 8, 4, 4), tint)) << "cell picture";
    }
}

TEST_F(CellContent, DisclosureHandlerMovesOrReplacesTheTriangle)
{
    folderAtDepth(2);
    const quint32 id = source().RowID(0);
    bool handled = false;
    int shift = 20;
    g.DisclosureWidgetPaint = [&](Graphics&, int row, int& x, int&, int&, int&) {
        EXPECT_EQ(row, 0);
        x += shift;
        return handled;
    };
    // Moved: drawn there, recorded there, and the text moved with it.
    const QImage moved = cell(0, 0);
    EXPECT_TRUE(inkBox(moved, QRect(20, 0, 30, 20)).isEmpty());
    const QRect triangle = inkBox(moved, QRect(50, 0, 18, 20));
    EXPECT_GE(triangle.left(), 56);
    EXPECT_LE(triangle.right(), 64);
    ASSERT_TRUE(g.maps->DisclosureHitRects.contains(id));
    const Rect hit = g.maps->DisclosureHitRects.at(id);
    EXPECT_EQ(hit.Left(), 56);
    EXPECT_EQ(hit.Top(), 6);
    EXPECT_EQ(hit.Width(), 8);
    EXPECT_EQ(hit.Height(), 8);
    EXPECT_GE(inkBox(moved, QRect(66, 0, 134, 20)).left(), 69);

    // Drawn by the host in place: no triangle, and no stale hit rectangle.
    handled = true;
    shift = 0;
    const QImage replaced = cell(0, 0);
    EXPECT_TRUE(inkBox(replaced, QRect(20, 0, 26, 20)).isEmpty());
    EXPECT_FALSE(g.maps->DisclosureHitRects.contains(id));
}

TEST_F(CellContent, CheckBoxLiesWhereItsHitRectangleSays)
{
    source().CellType(0, 1, CellTypes::CheckBox);
    source().CellState(0, 1, CheckboxStates::Checked);
    struct Case {
        Alignments alignment;
        int boxLeft; // -1: worked out from the label
    } cases[] = {
        { Alignments::Left, 4 },
        { Alignments::Center, -1 },
        { Alignments::Right, 178 },
        { Alignments::Decimal, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        source().ColumnAlignment(1, c.alignment);
        const QImage image = cell(0, 1);
        EXPECT_EQ(g.layoutCache.CBSize, 18);
        const Rect hit = checkBoxHitRect(0, 1);
        EXPECT_EQ(hit.Top(), 1);
        EXPECT_EQ(hit.Height(), 18);
        // At the right the label leads up to the box; elsewhere the box comes first.
        const int hitLeft = int(hit.Left()), hitRight = int(hit.Left() + hit.Width());
        const int boxLeft = c.alignment == Alignments::Right ? hitRight - 18 : hitLeft;
        if (c.boxLeft >= 0) {
            EXPECT_EQ(boxLeft, c.boxLeft);
        }
        // The box's ink within its square, its label (all other ink) within the rest of the rectangle.
        ASSERT_FALSE(inkBox(image, QRect(boxLeft, 1, 18, 18)).isEmpty());
        if (c.alignment == Alignments::Decimal)
            continue;
        EXPECT_GT(hit.Width(), 30);
        EXPECT_TRUE(inkBox(image, QRect(0, 0, hitLeft, 20)).isEmpty());
        // A centred label sits in the middle of its width, which has 3 points of room beyond the text.
        EXPECT_TRUE(inkBox(image, QRect(hitRight + 3, 0, 200 - hitRight, 20)).isEmpty());
        const QRect label = c.alignment == Alignments::Right ? QRect(hitLeft, 0, boxLeft - hitLeft, 20)
                                                             : QRect(boxLeft + 18, 0, hitRight - boxLeft - 18, 20);
        EXPECT_FALSE(inkBox(image, label).isEmpty());
    }
    // Centred, box and label sit together in the middle.
    source().ColumnAlignment(1, Alignments::Center);
    cell(0, 1);
    const Rect centred = checkBoxHitRect(0, 1);
    EXPECT_NEAR(centred.Left() + centred.Width() / 2, 100, 3);
    // Paper takes no clicks: printing the cell leaves the rectangle the screen recorded.
    source().ColumnAlignment(1, Alignments::Left);
    cell(0, 1, 200, 20, 1, true);
    EXPECT_EQ(checkBoxHitRect(0, 1), centred);
}

TEST_F(CellContent, ControlCellsDrawTheirLooksBesideTheText)
{
    // Each look lies at the cell's right edge, and the text keeps left of the room it takes: 15 points
    // for pop-up cells, 30 for date cells. The text is what a long text adds to the cell drawn empty.
    struct Case {
        const char* name;
        CellTypes type;
        int textRightMax;
    } cases[] = {
        { "pop-up arrows", CellTypes::PopupMenu, 181 },
        { "date pull-down", CellTypes::DateChooser, 166 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source().CellType(0, 1, c.type);
        source().CellValueAssign(0, 1, QString());
        const QImage look = cell(0, 1);
        const QRect lookInk = inkBox(look);
        ASSERT_FALSE(lookInk.isEmpty());
        EXPECT_GE(lookInk.left(), 120);
        EXPECT_LE(lookInk.right(), 196);
        source().CellValueAssign(0, 1, QStringLiteral("Beta, a text too long to be shown whole in its cell"));
        const QRect text = differenceBox(cell(0, 1), look);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_LE(text.right(), c.textRightMax);
        EXPECT_GE(text.right(), c.textRightMax - 15);
    }

    // A progress cell shows its bar across the text's room, filled to its value, and no text.
    source().CellType(0, 1, CellTypes::Progress);
    g.iCell(0, 1, false, 0.25);
    const QImage quarter = cell(0, 1);
    const QRect bar = inkBox(quarter, {}, 20);
    EXPECT_NEAR(bar.left(), 4, 1);
    EXPECT_NEAR(bar.right(), 195, 1);
    EXPECT_GT(inkMass(quarter, QRect(20, 0, 20, 20)), 2 * inkMass(quarter, QRect(140, 0, 20, 20)));

    // Printed, pop-up and date cells are plain text.
    source().CellType(0, 1, CellTypes::PopupMenu);
    source().CellValueAssign(0, 1, QStringLiteral("Beta"));
    EXPECT_TRUE(inkBox(cell(0, 1, 200, 20, 1, true), QRect(100, 0, 100, 20)).isEmpty());
}

TEST_F(CellContent, GroupHeadingAndItsLink)
{
    source().isGroup(0, true);
    g.header.miGroupShowText = QStringLiteral("Show");
    g.header.miGroupHideText = QStringLiteral("Hide everything here");
    const QRect rightEnd(200, 0, 100, 20);

    // Away from the mouse: the heading alone, the recorded link left as it was.
    g.layoutCache.GroupHideShowWidth = 77;
    const QImage quiet = groupRow(0);
    EXPECT_FALSE(inkBox(quiet, QRect(0, 0, 100, 20)).isEmpty());
    EXPECT_TRUE(inkBox(quiet, rightEnd).isEmpty());
    EXPECT_EQ(g.layoutCache.GroupHideShowWidth, 77);

    // Under the mouse: "Show" for a closed group, the longer "Hide ..." for an open one, at the right end.
    g.pointer.mMousingCell = Pair { 0, 1 };
    const QImage closed = groupRow(0);
    const int showWidth = g.layoutCache.GroupHideShowWidth;
    EXPECT_GT(showWidth, 0);
    const QRect link = inkBox(closed, rightEnd);
    ASSERT_FALSE(link.isEmpty());
    EXPECT_GE(link.left(), g.layoutCache.GroupHideShowLeft);
    source().RowExpanded(0, true);
    groupRow(0);
    EXPECT_GT(g.layoutCache.GroupHideShowWidth, showWidth);

    // The link shows whole, as wide as the same words in the heading, at any zoom.
    source().CellValueAssign(0, 0, g.header.miGroupHideText);
    for (const double zoom : { 0.75, 1.0, 2.0 }) {
        const QImage open = groupRow(0, zoom);
        const int half = open.width() / 2;
        const QRect heading = inkBox(open, QRect(0, 0, half, open.height()));
        const QRect shownLink = inkBox(open, QRect(half, 0, half, open.height()));
        EXPECT_NEAR(shownLink.width(), heading.width(), 1) << zoom;
    }

    // A group that suppresses its link records none.
    source().GroupSuppressShowHideText(0, true);
    EXPECT_TRUE(inkBox(groupRow(0), rightEnd).isEmpty());
    EXPECT_EQ(g.layoutCache.GroupHideShowWidth, 0);
}

TEST_F(CellContent, BorderFrameInTheCellsBorderColour)
{
    EXPECT_FALSE(hasColor(cell(0, 1), QRect(0, 0, 200, 20), kRed));
    source().CellBorderColorAtAssign(0, 1, kRed);
    const QImage framed = cell(0, 1);
    for (const QPoint& p : { QPoint(0, 10), QPoint(199, 10), QPoint(100, 0), QPoint(100, 19) })
        EXPECT_TRUE(hasColor(framed, QRect(p, QSize(1, 1)), kRed)) << p.x() << "," << p.y();
}

TEST_F(CellContent, TextPaintEventReplacesOrRestylesTheText)
{
    source().CellType(0, 1, CellTypes::CheckBox);
    g.iCellBold(0, 1, true);
    bool handled = true;
    g.CellTextPaint = [&](Graphics& clip, int row, int column, double&, int, double&) {
        EXPECT_EQ(row, 0);
        EXPECT_EQ(column, 1);
        clip.DrawingColor(kRed);
        return handled;
    };
    // Handled: no text, but the check box still.
    const QImage replaced = cell(0, 1);
    EXPECT_FALSE(inkBox(replaced, QRect(4, 0, 22, 20)).isEmpty());
    EXPECT_TRUE(inkBox(replaced, QRect(26, 0, 174, 20)).isEmpty());
    // Declined after changing the colour: the text in that colour.
    handled = false;
    const QImage restyled = cell(0, 1);
    EXPECT_TRUE(hasColor(restyled, inkBox(restyled, QRect(26, 0, 174, 20)), kRed));
}

TEST_F(CellContent, ColumnFittingItsCellsWidensAfterThePass)
{
    const std::shared_ptr<TarvoTabulon::ListColumn> column = source().Column(1);
    column->AutoExpandWidth = true;
    column->WidthExpression = QStringLiteral("60");
    g.settings.mAllowsUnderflow = true;
    g.Calculate_ColumnWidths();
    ASSERT_EQ(column->WidthActual, 60);
    g.iCell(2, 1, false, QStringLiteral("A text much wider than sixty points"));

    cell(2, 1, 60);
    EXPECT_EQ(column->WidthExpression, QStringLiteral("60")) << "drawing changes nothing";
    w.clock.advance(1);
    EXPECT_GT(column->WidthExpression->toInt(), 150);
    EXPECT_TRUE(g.maps->CellWidthFitRequests.empty());

    // A cell whose row is gone by the time the columns widen asks for nothing, though its index now
    // names a row that would need more room.
    g.iCell(2, 1, false, QStringLiteral("Beta"));
    column->WidthExpression = QStringLiteral("60");
    g.Calculate_ColumnWidths();
    ASSERT_EQ(column->WidthActual, 60);
    cell(1, 1, 60);
    g.iCell(2, 1, false, QStringLiteral("A text much wider than sixty points"));
    source().RemoveRow(1);
    w.clock.advance(1);
    EXPECT_EQ(column->WidthExpression, QStringLiteral("60"));
}

TEST_F(CellContent, ZoomTwoDoublesEveryRectangle)
{
    // A checked check box in the hierarchy column of a folder at depth 1, and what a text handler hears.
    folderAtDepth(1);
    source().CellType(0, 0, CellTypes::CheckBox);
    source().CellState(0, 0, CheckboxStates::Checked);
    std::vector<std::pair<double, double>> heard; // the text's left and width
    g.CellTextPaint = [&](Graphics&, int, int, double& left, int, double& width) {
        heard.emplace_back(left, width);
        return false;
    };
    const QImage one = cell(0, 0, 200, 20, 1);
    const Rect hitAtOne = checkBoxHitRect(0, 0);
    const QImage two = cell(0, 0, 200, 20, 2);
    const Rect hitAtTwo = checkBoxHitRect(0, 0);

    // Hit rectangles are unzoomed (the label's width as the font measures at each size).
    EXPECT_EQ(hitAtOne.Left(), hitAtTwo.Left());
    EXPECT_EQ(hitAtOne.Top(), hitAtTwo.Top());
    EXPECT_EQ(hitAtOne.Height(), hitAtTwo.Height());
    EXPECT_NEAR(hitAtOne.Width(), hitAtTwo.Width(), 1.5);
    EXPECT_EQ(g.layoutCache.CBSize, 36);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0].first, heard[1].first, 0.01);
    EXPECT_NEAR(heard[0].second, heard[1].second, 0.01);

    const auto doubled = [](const QRect& a, const QRect& b) {
        return std::abs(2 * a.left() - b.left()) <= 2 && std::abs(2 * (a.right() + 1) - (b.right() + 1)) <= 2
            && std::abs(2 * a.top() - b.top()) <= 2 && std::abs(2 * (a.bottom() + 1) - (b.bottom() + 1)) <= 2;
    };
    const auto scaled = [](const QRect& r) { return QRect(2 * r.left(), 2 * r.top(), 2 * r.width(), 2 * r.height()); };
    const QRect triangleArea(15, 0, 15, 20), boxArea(int(hitAtOne.Left()), 1, 18, 18);
    EXPECT_TRUE(doubled(inkBox(one, triangleArea), inkBox(two, scaled(triangleArea))));
    EXPECT_TRUE(doubled(inkBox(one, boxArea), inkBox(two, scaled(boxArea))));
    const QRect labelArea(int(hitAtOne.Left()) + 18, 0, 120, 20);
    const QRect labelOne = inkBox(one, labelArea), labelTwo = inkBox(two, scaled(labelArea));
    EXPECT_NEAR(labelTwo.left(), 2 * labelOne.left(), 3);
    EXPECT_NEAR(labelTwo.height(), 2 * labelOne.height(), 3);

    // The group heading grows with the zoom too.
    source().isGroup(1, true);
    EXPECT_NEAR(inkBox(groupRow(1, 2)).height(), 2 * inkBox(groupRow(1, 1)).height(), 3);
}
