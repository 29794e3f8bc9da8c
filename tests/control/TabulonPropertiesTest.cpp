// The properties as a host and an inspector see them: every property of a new control with its initial
// value, read through the meta-object; values that read back otherwise than they were set; the setters
// that wait for the control to open; the colour switches, in light and dark mode.
#include "ControlFixture.h"
#include "ListColumn.h"
#include "NativeAppearance.h"
#include "Picture.h"

#include <QMetaProperty>
#include <limits>
#include <map>

namespace {

using Alignments = Tabulon::Alignments;
using BorderStyles = Tabulon::BorderStyles;
using Materials = Tabulon::NSVisualEffectMaterials;

QVariant colour(quint32 value)
{
    return QVariant::fromValue(Color(value));
}

// The value a new control answers for each of its properties, before it opens (the platform's colours
// are not read yet, so the colours under a switch answer their fallbacks).
std::map<QString, QVariant> initialValues()
{
    const int system = tbTabulonInternals::SystemFontSize();
    return {
        // Interaction
        { "AccessColumnsByInsertionOrder", false },
        { "AllowColumnReorder", false },
        { "AllowExpandableRows", false },
        { "Hierarchical", false },
        { "AllowResizableColumns", false },
        { "ColumnsResizable", true },
        { "AllowRowDragging", false },
        { "EnableDrag", false },
        { "AllowRowReordering", false },
        { "EnableDragReorder", false },
        { "AutoExpandCellEditor", false },
        { "AutomaticCheckBoxes", false },
        { "CellEditorAllowsFocusRing", false },
        { "ChildrenPersist", false },
        { "LazyRendering", false },
        { "PageScrollToColumnBounds", true },
        { "SnapToRowTops", false },
        { "TabToEditableCellsOnly", false },
        // Timing
        { "AnimationDuration", 0.0 },
        { "DragDelay", 0.8 },
        { "EditDelay", 0.0 },
        { "FolderAnimationDuration", 0.0 },
        { "FolderAnimationStyle", QVariant::fromValue(Tabulon::FolderAnimationStyles::Standard) },
        // Columns
        { "ColumnCount", 0 },
        { "ColumnWidths", QString() },
        { "DefaultColumnWidth", "*" },
        { "DefaultMaxColumnWidth", QString() },
        { "DefaultMinColumnWidth", "5" },
        { "ColumnResizingMode", QVariant::fromValue(Tabulon::ColumnResizingModes::None) },
        { "ColumnUserResizingMode", QVariant::fromValue(Tabulon::ColumnUserResizingModes::Share) },
        { "AllowsOverflow", false },
        { "AllowsUnderflow", false },
        { "CacheColumnsDuringResize", true },
        { "UseTempDataSourceForColumnResize", false },
        { "ZoomScalesColumnWidths", false },
        { "LockedColumnCount", 0 },
        { "LastColumnIndex", -1 },
        // Rows and layout
        { "RowCount", 0 },
        { "LastRowIndex", -1 },
        { "LastAddedRowIndex", 0 },
        { "LastIndex", 0 },
        { "DefaultRowHeight", 20 },
        { "LockedRowCount", 0 },
        { "FooterRowCount", 0 },
        { "CellPadding", 0 },
        { "Inset", 0 },
        { "ScrollPosition", 0 },
        { "TextWrapMode", QVariant::fromValue(Tabulon::TextWrapModes::Truncate) },
        { "VerticalAlignment", QVariant::fromValue(Alignments::Middle) },
        // Selection, focus, sorting
        { "CellSelectionMode", false },
        { "RowSelectionType", QVariant::fromValue(Tabulon::RowSelectionTypes::Single) },
        { "SelectionType", qint64(0) },
        { "RequiresSelection", false },
        { "SelectedRowIndex", -1 },
        { "ListIndex", -1 },
        { "SelectedRowCount", 0 },
        { "FocusedCell", QVariant::fromValue(std::optional<Pair>()) },
        { "ActiveTextControl", QVariant::fromValue<DesktopTextControl*>(nullptr) },
        { "ActiveCell", QVariant::fromValue<DesktopTextControl*>(nullptr) },
        { "SortingColumn", -1 },
        { "SortedColumn", -1 },
        { "SortColumn", -1 },
        { "SortDesending", false },
        { "ScrollToFocusOnSort", true },
        // Data and output
        { "InitialValue", QString() },
        { "CopyDelimiter", QString() },
        { "CopyLineBreak", QString() },
        // Colours
        { "TextColor", colour(0x000000) },
        { "ListBackgroundColorA", colour(0) },
        { "ListBackgroundColorB", colour(0) },
        { "UsesAlternatingBackgroundColors", false },
        { "ListHighlightColor", colour(0x0000FF) },
        { "ListHighlightedTextColor", colour(0xFFFFFF) },
        { "ListDisabledHighlightColor", colour(0x999999) },
        { "ListDisabledTextColor", colour(0x333333) },
        { "GridLinesHorizontalColor", colour(0) },
        { "GridLinesVerticalColor", colour(0) },
        { "LockedColumnSeparatorColor", colour(0x66000000) },
        { "HeadingTextColor", colour(0) },
        { "HeadingDisabledTextColor", colour(0) },
        { "HeadingBGColor", colour(0xFFFFFFFF) },
        { "HeadingBGAlpha", 0 },
        { "HeadingSelectedBGColor", colour(0) },
        { "HeadingSelectedTextColor", colour(0) },
        { "GroupHeadingTextColor", colour(0x404040) },
        { "UsesSystemColors", true },
        { "UsesThemeHighlightColor", true },
        // Fonts
        { "FontName", "System" },
        { "TextFont", "System" },
        { "FontSize", float(system) },
        { "Bold", false },
        { "Italic", false },
        { "ControlCellsUseSystemFont", true },
        { "HeadingFont", "System" },
        { "HeadingFontSize", system },
        { "HeadingTextBold", false },
        { "GroupHeadingBold", false },
        { "GroupHeadingFontSize", system },
        { "Underline", false },
        { "FontUnit", QVariant::fromValue(Graphics::FontUnits::Default) },
        // Header
        { "HasHeader", false },
        { "HasHeading", false },
        { "HeaderHeight", 0 },
        { "AutomaticHeaderHeight", true },
        { "HeaderOffset", 0 },
        { "HeadingTextPadding", 0 },
        { "StaticHeader", false },
        { "FlatHeader", false },
        { "DrawsFlatHeaderSeparators", false },
        { "ColorIzedHeader", false },
        { "UsesSystemHeaders", true },
        { "UsesSystemSortIndicators", true },
        { "NSVisualEffectMaterialHeader", QVariant::fromValue(Materials::None) },
        // Grid lines and group rows
        { "GridLinesHorizontalStyle", QVariant::fromValue(BorderStyles::Default) },
        { "GridLinesHorizontal", qint64(0) },
        { "GridLinesVerticalStyle", QVariant::fromValue(BorderStyles::Default) },
        { "GridLinesVertical", qint64(0) },
        { "GridlinePaintEnabled", true },
        { "DrawsCellRect", true },
        { "EraseBackground", false },
        { "PaintEmptyRows", false },
        { "FloatGroupRows", true },
        { "GroupHideText", "Hide" },
        { "GroupShowText", "Show" },
        // Kept for layouts
        { "Index", 0 },
        { "AllowAutoDeactivate", true },
        { "Name", QString() },
        { "Super", "Tabulon" },
        // The canvas's
        { "BackgroundColor", colour(0) },
        { "BackdropImage", QVariant::fromValue(std::shared_ptr<Picture>()) },
        { "BackgroundPattern", QVariant::fromValue(std::shared_ptr<Picture>()) },
        { "HasBorder", false },
        { "BorderColor", colour(0xFF000000) },
        { "NSVisualEffectMaterial", QVariant::fromValue(Materials::None) },
        { "NSVisualEffectMaterialWindow", QVariant::fromValue(Materials::None) },
        { "Zoom", 1.0 },
        { "MinZoom", -1.0 },
        { "MaxZoom", -1.0 },
        { "PageScroll", false },
        { "DisableHorizontalBounce", false },
        { "DisableVerticalBounce", false },
        { "ScrollOnEdgeDrag", true },
        { "ScrollPast", true },
        { "ScrollToDuration", 0.5 },
        { "ScrollwheelDuration", 0.5 },
        { "SnapBackDuration", 0.5 },
        { "BuiltInScrollers", true },
        { "UseNativeScrollers", false },
        { "NSScrollerSlots", true },
        { "NSScrollerStyle", qint64(0) },
        { "HasHorizontalScrollbar", true },
        { "HasVerticalScrollbar", true },
        { "AllowAutoHideScrollbars", true },
        { "ScrollerOnLeft", false },
        { "ShowScrollButtons", false },
        { "ScrollBarSize", 10 },
        { "ScrollBarsHaveBorder", false },
        { "ScrollbarBorderSize", 1 },
        { "ScrollbarColor", colour(0) },
        { "ScrollbarBorderColor", colour(0) },
        // The control's, of a grid in no window
        { "Left", 0 },
        { "Top", 0 },
        { "Width", 640 },
        { "Height", 480 },
        { "LockLeft", true },
        { "LockTop", true },
        { "LockRight", false },
        { "LockBottom", false },
        { "Enabled", true },
        { "Visible", false },
        { "AllowFocus", true },
        { "AllowFocusRing", true },
        { "AllowTabs", true },
        { "TabStop", true },
        { "TabIndex", 0 },
    };
}

// Every property the class declares is in the table, with its initial value and type.
TEST(TabulonProperties, EveryPropertyStartsAtItsInitialValue)
{
    FakeClock clock;
    Tabulon grid;
    const QMetaObject* meta = grid.metaObject();
    const std::map<QString, QVariant> expected = initialValues();
    // Objects: the data source and column template the grid makes, and no PDF record yet.
    const QStringList objects { "DataSource", "ColumnDefaults", "PDF_Info" };
    EXPECT_NE(grid.DataSource(), nullptr);
    EXPECT_NE(grid.ColumnDefaults(), nullptr) << "made on first read";
    EXPECT_EQ(grid.PDF_Info(), nullptr);
    int listed = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (objects.contains(name))
            continue;
        const auto it = expected.find(name);
        if (it == expected.end()) {
            ADD_FAILURE() << "no initial value listed for " << property.name();
            continue;
        }
        ++listed;
        const QVariant value = property.read(&grid);
        EXPECT_EQ(value.metaType(), it->second.metaType()) << property.name();
        EXPECT_EQ(value, it->second) << property.name() << ": " << value.toString().toStdString();
    }
    EXPECT_EQ(listed, int(expected.size())) << "a listed name is no property";
    EXPECT_EQ(meta->className(), QByteArray("TarvoTabulon::Tabulon"));
}

// An inspector writes every writable property through the meta-object; writing back what it read
// changes nothing it reads.
TEST(TabulonProperties, EveryWritablePropertyTakesBackWhatItAnswers)
{
    FakeClock clock;
    Tabulon grid;
    const QMetaObject* meta = grid.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable())
            continue;
        const QVariant before = property.read(&grid);
        EXPECT_TRUE(property.write(&grid, before)) << property.name();
        EXPECT_EQ(property.read(&grid), before) << property.name();
    }
}

// What reads back otherwise than it was set, and the older names that reach the same setting typed as
// plain integers.
TEST(TabulonProperties, ValuesReadBackAsTheGridHoldsThem)
{
    FakeClock clock;
    Tabulon g;
    struct Case {
        const char* set;
        QVariant value;
        const char* read;
        QVariant expected;
    };
    const Case cases[] = {
        { "DefaultRowHeight", 0, "DefaultRowHeight", 18 },
        { "DefaultRowHeight", -5, "DefaultRowHeight", 18 },
        { "LockedRowCount", -3, "LockedRowCount", 0 },
        { "FontName", QString(), "FontName", "System" },
        { "TextFont", "DejaVu Serif", "FontName", "DejaVu Serif" },
        { "FontSize", 0.0f, "FontSize", float(tbTabulonInternals::SystemFontSize()) },
        { "FontSize", 15.5f, "FontSize", 15.5f },
        { "HeadingFontSize", 0, "HeadingFontSize", tbTabulonInternals::SystemFontSize() },
        { "GroupHideText", "Fold", "GroupHideText", "Fold" },
        { "GroupHideText", QString(), "GroupHideText", "Hide" },
        { "SelectionType", qint64(1), "RowSelectionType",
            QVariant::fromValue(Tabulon::RowSelectionTypes::Multiple) },
        { "GridLinesVertical", qint64(3), "GridLinesVerticalStyle",
            QVariant::fromValue(BorderStyles::ThinSolid) },
        { "GridLinesHorizontalStyle", QVariant::fromValue(BorderStyles::ThinDotted), "GridLinesHorizontal",
            qint64(2) },
        // An inspector may hand an enumeration its number.
        { "TextWrapMode", 2, "TextWrapMode", QVariant::fromValue(Tabulon::TextWrapModes::Character) },
        { "EnableDrag", true, "AllowRowDragging", true },
        { "HasHeading", true, "HasHeader", true },
        // Read from the rows: a grid without expandable rows is not hierarchical.
        { "AllowExpandableRows", true, "AllowExpandableRows", false },
        // A flag of its own: AllowResizableColumns keeps its value.
        { "ColumnsResizable", false, "AllowResizableColumns", false },
        { "ColumnsResizable", false, "ColumnsResizable", false },
        { "AllowResizableColumns", true, "ColumnsResizable", false },
        { "ColumnCount", 3, "LastColumnIndex", 2 },
        { "RowCount", 4, "LastRowIndex", 3 },
        { "ColumnWidths", "100, ,50%", "ColumnWidths", "100,*,50%" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(g.setProperty(c.set, c.value)) << c.set;
        EXPECT_EQ(g.property(c.read), c.expected) << c.set << " -> " << c.read;
    }
    EXPECT_FALSE(g.ColumnDefaults()->UserResizable) << "columns added afterwards are not user-resizable";
}

// The header's height: nothing without a header; -1 stands for 20.
TEST(TabulonProperties, HeaderHeightFollowsTheHeader)
{
    FakeClock clock;
    Tabulon g;
    g.UsesSystemHeaders(false);
    g.AutomaticHeaderHeight(false);
    g.HeaderHeight(30);
    EXPECT_EQ(g.HeaderHeight(), 0);
    g.HasHeader(true);
    EXPECT_EQ(g.HeaderHeight(), 30);
    g.HeaderHeight(-1);
    EXPECT_EQ(g.HeaderHeight(), 20);
}

// ListIndex, SortingColumn, SortedColumn and ScrollPosition wait for the control to open: what a layout
// assigns before is dropped. SelectedRowIndex and SortColumn act at any time.
TEST(TabulonProperties, SomeSettersActOnlyWhileTheControlIsOpen)
{
    GridWindow w(300, 100);
    Tabulon& g = *w.grid;
    fillGrid(g, 40, 3);
    g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    g.ListIndex(5);
    g.SortingColumn(1);
    g.SortedColumn(1);
    g.ScrollPosition(20);
    EXPECT_EQ(g.SelectedRowIndex(), -1);
    EXPECT_EQ(g.SortingColumn(), -1);
    g.SortColumn(2);
    g.SelectedRowIndex(7);
    EXPECT_EQ(g.CopyDelimiter(), QString());
    w.settle();
    EXPECT_EQ(g.SortingColumn(), 2);
    EXPECT_EQ(g.CellTextAt(g.ListIndex(), 0), "7,0") << "selected before opening, sorted as a text since";
    EXPECT_EQ(g.ScrollPosition(), 0);
    EXPECT_EQ(g.CopyDelimiter(), "\t");
    EXPECT_EQ(g.CopyLineBreak(), "\r\n");

    g.ListIndex(3);
    EXPECT_EQ(g.SelectedRowIndex(), 3);
    EXPECT_EQ(g.SelectedRowCount(), 1);
    g.SortedColumn(0);
    EXPECT_EQ(g.SortColumn(), 0);
    g.ColumnSortTypeAt(1, Tabulon::SortTypes::NotSortable);
    g.SortingColumn(1);
    EXPECT_EQ(g.SortingColumn(), 0) << "a column that does not sort is refused";
    g.SortingColumn(-1);
    EXPECT_EQ(g.SortingColumn(), -1);
    g.ScrollPosition(20);
    w.pass(1000);
    EXPECT_EQ(g.ScrollPosition(), 20);
    g.ScrollPosition(40);
    w.pass(1000);
    EXPECT_EQ(g.ScrollPosition(), 20) << "a row past the last is ignored";
    for (int outside : { -1, 40, 1000 }) {
        g.SelectedRowIndex(outside);
        EXPECT_EQ(g.SelectedRowIndex(), -1);
        EXPECT_EQ(g.SelectedRowCount(), 0);
    }
}

// Whether the rectangle of the grid's image holds dark pixels (text).
bool inkIn(const QImage& image, const Rect& r)
{
    for (int y = std::max(0, int(r.Top())); y < std::min(image.height(), int(r.Bottom())); ++y)
        for (int x = std::max(0, int(r.Left())); x < std::min(image.width(), int(r.Right())); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

// Counts set past the rows and columns there are are kept for the rows and columns to come, and meanwhile
// apply to those there are: painting neither fails nor runs through the rows and columns that are not.
// A column count past kMaxColumnCount is refused as a negative one is.
TEST(TabulonProperties, CountsPastTheTableApplyToTheRowsAndColumnsThereAre)
{
    constexpr int huge = std::numeric_limits<int>::max();
    GridWindow w(300, 300);
    Tabulon& g = *w.grid;
    fillGrid(g, 6, 3);
    g.HasHeader(true);
    w.settle();
    ExceptionReports reports;
    g.LockedRowCount(huge);
    g.FooterRowCount(huge);
    g.LockedColumnCount(huge);
    EXPECT_EQ(g.LockedRowCount(), huge);
    EXPECT_EQ(g.FooterRowCount(), huge);
    EXPECT_EQ(g.LockedColumnCount(), huge);
    w.pass(200);
    QImage shot = keepTestImage(g.grab().toImage());
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(inkIn(shot, g.CalculateViewRectForCellAt(row, 2))) << "row " << row;

    // Rows that arrive are locked too: they stay in place while the grid scrolls.
    for (int row = 6; row < 30; ++row)
        g.AddRow(QStringList { "new", "new", "new" });
    w.pass(200);
    const Rect before = g.CalculateViewRectForCellAt(29, 0);
    g.ScrollPositionY(100);
    w.pass(200);
    EXPECT_EQ(g.CalculateViewRectForCellAt(29, 0).Top(), before.Top());
    shot = keepTestImage(g.grab().toImage());
    EXPECT_TRUE(inkIn(shot, g.CalculateViewRectForCellAt(3, 1)));
    EXPECT_TRUE(reports.reports().isEmpty()) << reports.reports().join('\n').toStdString();

    for (const int refused : { -1, Tabulon::kMaxColumnCount + 1, huge }) {
        g.ColumnCount(refused);
        EXPECT_EQ(g.ColumnCount(), 3) << refused;
    }
    g.ColumnCount(5);
    EXPECT_EQ(g.ColumnCount(), 5);
}

// The switches hand the colours to the platform; a colour stored meanwhile shows once its switch is off.
TEST(TabulonProperties, TheColourSwitchesChooseThePlatformsColourOrTheStoredOne)
{
    GridWindow w;
    Tabulon& g = *w.grid;
    w.settle();
    const Color systemText = g.TextColor();
    const Color systemHighlight = g.ListHighlightColor();
    g.TextColor(Color(0xFF0000));
    g.ListHighlightColor(Color(0x123456));
    EXPECT_EQ(g.TextColor(), systemText);
    g.UsesAlternatingBackgroundColors(false);
    g.UsesSystemColors(true);
    EXPECT_TRUE(g.UsesAlternatingBackgroundColors()) << "system colours alternate the rows";
    g.UsesSystemColors(false);
    EXPECT_TRUE(g.UsesAlternatingBackgroundColors()) << "turning them off leaves the alternation";
    EXPECT_EQ(g.TextColor(), Color(0xFF0000));
    EXPECT_EQ(g.ListHighlightColor(), systemHighlight) << "the theme's highlight is still on";
    g.UsesThemeHighlightColor(false);
    EXPECT_EQ(g.ListHighlightColor(), Color(0x123456));

    g.HeadingTextColor(Color(0x00FF00));
    g.HeadingDisabledTextColor(Color(0x0000FF));
    g.HeadingTextBold(true);
    EXPECT_EQ(g.HeadingDisabledTextColor(), g.HeadingTextColor());
    EXPECT_FALSE(g.HeadingTextBold());
    g.UsesSystemHeaders(false);
    EXPECT_EQ(g.HeadingTextColor(), Color(0x00FF00));
    EXPECT_EQ(g.HeadingDisabledTextColor(), Color(0x0000FF));
    EXPECT_TRUE(g.HeadingTextBold());

    // In dark mode a stored colour reads adapted, but for the colour that means none.
    g.ListBackgroundColorA(Color(0x202020));
    g.ListBackgroundColorB(Colors::Unset);
    NativeAppearance::setApplicationAppearance(NativeAppearance::Name::Dark);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.isDarkMode);
    EXPECT_GT(g.ListBackgroundColorA().Value(), 0.8);
    EXPECT_EQ(g.ListBackgroundColorB(), Colors::Unset);
    EXPECT_EQ(g.LockedColumnSeparatorColor(), Color(0x66000000)) << "answered as stored";
    NativeAppearance::setApplicationAppearance(NativeAppearance::Name::System);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.ListBackgroundColorA(), Color(0x202020));
}

} // namespace
