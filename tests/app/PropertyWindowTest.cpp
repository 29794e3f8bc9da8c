// The property inspector: its description document, the rows it builds for a grid, the edits it writes
// back, and the window that follows the focused grid.
#include "PropertyWindow.h"

#include "AppTestSupport.h"
#include "DataSource.h"
#include "DesktopButton.h"
#include "ListColumn.h"
#include "NativePopupMenu.h"
#include "OptionList.h"
#include "Picture.h"
#include "PropertyGrid.h"
#include "ViewBehavior.h"

#include <QApplication>
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <map>

using TarvoTabulon::Tabulon;

namespace {

// A group row, or a property row whose group is expanded.
bool shows(Tabulon& grid, int row)
{
    const int parent = grid.RowParentAt(row);
    return parent < 0 || grid.RowExpandedAt(parent);
}

// Texts the grid takes only in a form of its own.
QHash<QString, QString> specialTexts()
{
    return { { "ColumnWidths", "50,60,70" }, { "DefaultColumnWidth", "80" }, { "DefaultMinColumnWidth", "7" },
        { "DefaultMaxColumnWidth", "500" } };
}

// A grid to inspect: three sortable columns of five rows under a header, its colours and header its own
// (not the platform's), sorted by its first column.
void fillInspected(Tabulon& grid)
{
    for (const char* heading : { "A", "B", "C" })
        grid.AddColumn(heading, "");
    for (int row = 0; row < 5; ++row)
        grid.AddRow(QStringList { QString::number(row), "b", "c" });
    grid.HasHeader(true);
    grid.AutomaticHeaderHeight(false);
    grid.HeaderHeight(24);
    grid.UsesSystemColors(false);
    grid.UsesThemeHighlightColor(false);
    grid.UsesSystemHeaders(false);
    grid.SortColumn(0);
}

struct Inspector : ::testing::Test {
    Inspector()
    {
        window.resize(372, 600);
        inspector = new TabulonInspectorSubclass(&window);
        inspector->setGeometry(0, 0, 372, 600);
        inspector->DefaultRowHeight(22);
        window.show();
        processEventsUntil([this] { return inspector->isOpen; });
        grid = new Tabulon(&other);
        other.show();
        processEventsUntil([this] { return grid->isOpen; });
    }
    ~Inspector() override
    {
        TabulonInspectorSubclass::setColorDialog(std::move(previousDialog));
        setPopupMenuPresenter(nullptr);
    }

    void target() { inspector->SetTargetControl(grid, ViewBehavior()); }
    QStringList texts(bool visibleOnly = false)
    {
        QStringList all;
        for (int row = 0; row < inspector->RowCount(); ++row) {
            if (!visibleOnly || shows(*inspector, row))
                all << inspector->Cell(row, 0);
        }
        return all;
    }
    int rowOf(const QString& caption)
    {
        return int(texts().indexOf(caption));
    }
    // The user's edit of a cell is over: the grid raises CellAction.
    void edited(int row, int column) { inspector->Tabulon::CellAction(row, column); }

    // The inspector's window in front, its groups open, for edits made with the pointer and the keys.
    void openForEvents()
    {
        for (int row = inspector->RowCount() - 1; row >= 0; --row)
            inspector->RowExpandedAt(row, true);
        window.activateWindow();
        ASSERT_TRUE(processEventsUntil([this] { return QApplication::activeWindow() == &window; }));
        // As a user waits for the groups to open before clicking in them.
    }
    // Scrolls the row into view, wholly, clear of the group heading pinned at the top (which the grid
    // finds as it paints: then it scrolls again).
    void reveal(int row)
    {
        inspector->ScrollCellIntoView(row, 1);
        ASSERT_TRUE(processEventsUntil([&] {
            const Rect r = inspector->CalculateRectForCellAt(row, 1);
            const int pinned = inspector->layoutCache.FloatingGroupHeading;
            const bool clear = r.Top() >= 0 && r.Bottom() <= inspector->height()
                && (pinned < 0 || pinned == row || r.Top() >= inspector->layoutCache.FloatingGroupBottom);
            if (!clear)
                inspector->ScrollCellIntoView(row, 1);
            return clear;
        }));
    }
    // A click on the row's check box, once the grid has drawn it.
    void clickBox(int row)
    {
        reveal(row);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return inspector->iCellCheckboxBoundsAt(row, 0).has_value(); }, patienceMilliseconds));
        const Rect box = inspector->CalculateRectForCellAt(row, 0);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
            inspector->mapTo(&window, QPoint(int(box.Left()) + 9, int(box.VerticalCenter()))));
    }
    // Text typed into the row's value as the user does: a click opens the editor, the text replaces what
    // it holds, Return ends the edit.
    void typeInto(int row, const QString& text)
    {
        reveal(row);
        clickCell(*inspector, row, 1);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return inspector->ActiveTextControl() && inspector->ActiveTextControl()->isVisible(); },
            patienceMilliseconds));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !inspector->ActiveTextControl()->isVisible(); }, patienceMilliseconds));
    }

    // The property rows that do not show the grid's value (pictures aside), one line each.
    std::string rowsNotShowingTheGrid()
    {
        std::string wrong;
        for (int row = 0; row < inspector->RowCount(); ++row) {
            const QString name = inspector->CellTagAt(row, 0).toString();
            const QVariant value = inspector->GetControlProperty(name);
            if (inspector->RowParentAt(row) < 0 || value.metaType() == QMetaType::fromType<std::shared_ptr<Picture>>())
                continue;
            bool same = true;
            if (inspector->CellTypeAt(row, 0) == Tabulon::CellTypes::CheckBox)
                same = inspector->CellCheckBoxValueAt(row, 0) == value.toBool();
            else if (inspector->RowTagAt(row).isValid())
                same = inspector->RowTagAt(row).value<Color>() == value.value<Color>();
            else if (const auto options = inspector->CellOptionListAt(row, 1); options && value.metaType().id() == QMetaType::QString)
                same = options->StringValue() == value.toString();
            else if (options)
                same = options->Tag().toDouble() == value.toDouble();
            else
                same = inspector->CellValueAt(row, 1, {}).toString() == value.toString();
            if (!same)
                wrong += name.toStdString() + " shows no " + value.toString().toStdString() + "\n";
        }
        return wrong;
    }

    DesktopWindow window, other;
    TabulonInspectorSubclass* inspector;
    Tabulon* grid;
    TabulonInspectorSubclass::ColorDialog previousDialog = TabulonInspectorSubclass::setColorDialog(nullptr);
};

TEST(InspectorDocument, DescribesTheGridsPropertiesInTwelveGroups)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(ViewBehavior()));
    const QDomNodeList entries = document.documentElement().elementsByTagName("ViewProperty");
    std::map<QString, int> children, types;
    for (int i = 0; i < entries.size(); ++i) {
        for (QDomElement child = entries.at(i).firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            ++children[child.tagName()];
        ++types[entries.at(i).firstChildElement("ItemType").text()];
    }
    EXPECT_EQ(entries.size(), 185);
    EXPECT_EQ(children["ObjName"], 185);
    EXPECT_EQ(children["Visible"], 141);
    EXPECT_EQ(children["PropertyGroup"], 185);
    EXPECT_EQ(children["PropertyValue"], 105);
    EXPECT_EQ(children["EditorType"], 26);
    EXPECT_EQ(children["Enumeration"], 14);
    EXPECT_EQ(types["Boolean"], 82);
    EXPECT_EQ(types["Integer"], 36);
    EXPECT_EQ(types["Color"], 19);
    EXPECT_EQ(types["Double"], 14);
    EXPECT_EQ(document.documentElement().elementsByTagName("ItemDef").size(), 15 * 2 + 16 + 4 + 4 + 4 + 2 + 2 + 7 * 2 + 4 + 8 + 3 + 2);
}

TEST(InspectorCaptions, SpacesGoBetweenALowerCaseLetterAndACapital)
{
    const std::pair<const char*, const char*> cases[] = { { "HasHeader", "Has Header" },
        { "GridLinesHorizontalStyle", "Grid Lines Horizontal Style" },
        { "NSVisualEffectMaterial", "NSVisual Effect Material" }, { "ID", "ID" }, { "List Setup", "List Setup" },
        { "", "" } };
    for (const auto& [name, caption] : cases)
        EXPECT_EQ(TabulonInspectorSubclass::AddSpaces(name), caption) << name;

    const std::tuple<const char*, const char*, double> members[] = { { "-1 - Default", "Default", -1 },
        { "3 - Right", "Right", 3 }, { "21 - NSVisualEffectMaterialUnderWindowBackground",
                                         "NSVisualEffectMaterialUnderWindowBackground", 21 } };
    for (const auto& [member, text, tag] : members) {
        const auto [t, v] = TabulonInspectorSubclass::enumerationMember(member);
        EXPECT_EQ(t, text);
        EXPECT_EQ(v, tag);
    }
}

TEST_F(Inspector, AGridShowsTwelveCollapsedGroupsInNameOrder)
{
    target();
    const QStringList groups { "Animations", "Appearance", "Behavior", "Colors", "Heading", "ID", "List Appearance",
        "List Behavior", "List Setup", "Position", "Resize Behavior", "Scrollers" };
    EXPECT_EQ(texts(true), groups);
    EXPECT_EQ(inspector->RowCount(), 12 + 141);
    const int position = rowOf("Position");
    inspector->RowExpandedAt(position, true);
    QStringList shown = texts(true);
    EXPECT_EQ(shown.mid(shown.indexOf("Position") + 1, 10),
        (QStringList { "Height", "Lock Bottom", "Lock Left", "Lock Right", "Lock Top", "Tab Index", "Tab Stop",
            "Width", "Left", "Top" }));
    EXPECT_EQ(rowOf("Tab Panel Index"), -1);

    // The same grid again, even with another description, changes nothing.
    inspector->SetTargetControl(grid, "<ViewBehavior/>");
    EXPECT_EQ(inspector->RowCount(), 12 + 141);
    EXPECT_TRUE(inspector->RowExpandedAt(position));

    // No target: no rows.
    inspector->SetTargetControl(nullptr, QString());
    EXPECT_EQ(inspector->RowCount(), 0);
    EXPECT_EQ(inspector->target(), nullptr);
    EXPECT_TRUE(inspector->IntrospectionInfo().empty());

    inspector->RowExpandedAt(position, false);
    target();
    for (int i = 0; i < 12; ++i)
        inspector->RowExpandedAt(i, true);
    QImage shot(window.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    {
        QPainter painter(&shot);
        window.render(&painter);
    }
    keepTestImage(shot);
}

TEST_F(Inspector, ANewTargetIsShownAtTheLastOnesScrollPositionClampedToItsList)
{
    inspector->setGeometry(0, 0, 372, 100);
    QCoreApplication::processEvents();
    target();
    for (int row = inspector->RowCount() - 1; row >= 0; --row)
        inspector->RowExpandedAt(row, true);
    inspector->ScrollPositionY(500);
    ASSERT_EQ(inspector->ScrollPositionY(), 500);
    Tabulon* second = new Tabulon(&other);
    inspector->SetTargetControl(second, ViewBehavior());
    // Twelve collapsed groups of 22 points in a view of 100.
    EXPECT_EQ(inspector->ScrollPositionY(), 12 * 22 - 100);
    inspector->SetTargetControl(grid, ViewBehavior());
    EXPECT_EQ(inspector->ScrollPositionY(), 12 * 22 - 100);
}

TEST_F(Inspector, EditsAreWrittenToTheTargetAndRefusedValuesLeaveItAsItWas)
{
    grid->TextWrapMode(Tabulon::TextWrapModes::Character);
    grid->HasHeader(true);
    grid->ColorIzedHeader(true);
    target();

    // Booleans: a check box across both columns.
    const int header = rowOf("Has Header");
    EXPECT_EQ(inspector->CellTypeAt(header, 0), Tabulon::CellTypes::CheckBox);
    EXPECT_TRUE(inspector->CellCheckBoxValueAt(header, 0));
    EXPECT_EQ(inspector->CellColumnSpanAt(header, 0), 2);
    inspector->CellCheckBoxValueAt(header, 0, false);
    edited(header, 0);
    EXPECT_FALSE(grid->HasHeader());

    // "ColorizedHeader" reaches ColorIzedHeader.
    const int colorized = rowOf("Colorized Header");
    EXPECT_TRUE(inspector->CellCheckBoxValueAt(colorized, 0));
    inspector->CellCheckBoxValueAt(colorized, 0, false);
    edited(colorized, 0);
    EXPECT_FALSE(grid->ColorIzedHeader());

    // An enumeration: the option whose tag is the value is current; a choice writes its tag.
    const int wrap = rowOf("Text Wrap Mode");
    auto options = inspector->CellOptionListAt(wrap, 1);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->StringValue(), "Character");
    for (const auto& [choice, value] : { std::pair { "Wrap", Tabulon::TextWrapModes::Wrap },
             std::pair { "Default", Tabulon::TextWrapModes::Default } }) {
        options->StringValue(choice);
        edited(wrap, 1);
        EXPECT_EQ(grid->TextWrapMode(), value) << choice;
    }

    // A font popup: "System" writes the empty name, a font its name.
    const int font = rowOf("Font Name");
    auto fonts = inspector->CellOptionListAt(font, 1);
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->Options->size(), 1);
    fonts->Index = 1;
    edited(font, 1);
    EXPECT_EQ(grid->FontName(), fonts->Options->at(1).toString());
    fonts->Index = 0;
    edited(font, 1);
    EXPECT_TRUE(grid->FontName().isEmpty() || grid->FontName() == "System") << grid->FontName().toStdString();

    // Text into a number: only a whole number is taken; otherwise the row shows the grid's value.
    const int padding = rowOf("Cell Padding");
    EXPECT_EQ(inspector->CellTypeAt(padding, 1), Tabulon::CellTypes::Editable);
    const int before = grid->CellPadding();
    for (const char* refused : { "abc", "12px", "" }) {
        inspector->Cell(padding, 1, QString(refused));
        edited(padding, 1);
        EXPECT_EQ(grid->CellPadding(), before) << refused;
        EXPECT_EQ(inspector->Cell(padding, 1), QString::number(before));
    }
    inspector->Cell(padding, 1, QString("9"));
    edited(padding, 1);
    EXPECT_EQ(grid->CellPadding(), 9);

    // A negative count is refused (columns) or clamped (locked rows) by the grid.
    grid->ColumnCount(2);
    for (const char* caption : { "Column Count", "Locked Row Count" }) {
        const int row = rowOf(caption);
        inspector->Cell(row, 1, QString("-2"));
        edited(row, 1);
    }
    EXPECT_EQ(grid->ColumnCount(), 2);
    EXPECT_EQ(grid->LockedRowCount(), 0);

    // Text into a picture is refused too.
    const int backdrop = rowOf("Backdrop Image");
    inspector->Cell(backdrop, 1, QString("not a picture"));
    edited(backdrop, 1);

    // A gone target takes no edit.
    delete grid;
    inspector->CellCheckBoxValueAt(header, 0, true);
    edited(header, 0);
    EXPECT_EQ(inspector->target(), nullptr);
}

TEST_F(Inspector, ColourRowsOpenTheDialogAndWriteTheColourChosen)
{
    grid->UsesSystemColors(false);
    grid->GridLinesHorizontalColor(Color(0x00112233u));
    target();
    const int row = rowOf("Grid Lines Horizontal Color");
    EXPECT_EQ(inspector->RowTagAt(row).value<Color>(), Color(0x00112233u));
    EXPECT_EQ(inspector->CellColumnSpanAt(row, 0), 2);
    ASSERT_NE(inspector->CellPictureAt(row, 0), nullptr);
    EXPECT_EQ(inspector->CellPictureAt(row, 0)->Width(), 18);

    QList<Color> asked;
    std::optional<Color> answer;
    TabulonInspectorSubclass::setColorDialog([&](Color start) {
        asked << start;
        return answer;
    });
    EXPECT_TRUE(inspector->Tabulon::CellPressed(row, 1, 5, 5)) << "cancelled, the press is still taken";
    EXPECT_EQ(asked, QList<Color> { Color(0x00112233u) });
    EXPECT_EQ(grid->GridLinesHorizontalColor(), Color(0x00112233u));
    answer = Color(0x00FF8000u);
    EXPECT_TRUE(inspector->Tabulon::CellPressed(row, 0, 5, 5));
    EXPECT_EQ(grid->GridLinesHorizontalColor(), Color(0x00FF8000u));
    EXPECT_EQ(inspector->RowTagAt(row).value<Color>(), Color(0x00FF8000u));
    EXPECT_FALSE(inspector->Tabulon::CellPressed(rowOf("Has Header"), 0, 5, 5));
}

// Every row the inspector shows reads its setting from the grid, and an edit made through the row with
// the pointer and the keys (a check box clicked, a text typed and ended with Return, an option chosen from
// the row's menu, a colour from the dialog its click opens) reaches the grid, which then answers the new
// value; the old one written back through the row restores it.
TEST_F(Inspector, EveryRowReadsAndWritesItsSetting)
{
    fillInspected(*grid);
    target();
    openForEvents();
    std::optional<Color> chosen;
    TabulonInspectorSubclass::setColorDialog([&chosen](Color) { return chosen; });
    int menuChoice = -1;
    setPopupMenuPresenter([&menuChoice](const PopupMenuRequest&) { return menuChoice; });
    const auto isPicture = [](const QVariant& v) { return v.metaType() == QMetaType::fromType<std::shared_ptr<Picture>>(); };
    const auto isNumber = [](const QVariant& v) {
        return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
    };

    // Each row shows the grid's value.
    EXPECT_EQ(rowsNotShowingTheGrid(), "");

    int walked = 0;
    for (int row = 0; row < inspector->RowCount(); ++row) {
        if (inspector->RowParentAt(row) < 0)
            continue;
        ++walked;
        const QString name = inspector->CellTagAt(row, 0).toString();
        SCOPED_TRACE(name.toStdString());
        const QVariant before = inspector->GetControlProperty(name);
        ASSERT_TRUE(before.isValid()) << "no setting behind the row";
        const bool checkBox = inspector->CellTypeAt(row, 0) == Tabulon::CellTypes::CheckBox;
        const bool colour = inspector->RowTagAt(row).isValid();
        const Tabulon::CellTypes type = inspector->CellTypeAt(row, 1);
        const std::shared_ptr<TarvoTabulon::OptionList> options = inspector->CellOptionListAt(row, 1);

        // Writes v through the row as the user does, and answers what the grid then holds. A picture no
        // key makes: it is put into the cell.
        const auto edit = [&](const QVariant& v) {
            reveal(row);
            if (checkBox) {
                // A click writes the new value, a second one the old value back. A row that shows v
                // already (an earlier row's edit set it in the grid, a refused value was put back) takes
                // none.
                if (inspector->CellCheckBoxValueAt(row, 0) != v.toBool())
                    clickBox(row);
            } else if (colour) {
                chosen = v.value<Color>();
                clickCell(*inspector, row, 0);
            } else if (type == Tabulon::CellTypes::PopupMenu) {
                menuChoice = 0; // the first option, untagged where a font's "System" is
                for (qsizetype i = 0; i < options->Options->size(); ++i) {
                    const QVariant tag = options->Tags->at(i);
                    if (tag.metaType().id() == QMetaType::QString ? tag.toString() == v.toString()
                                                                   : tag.isValid() && tag.toDouble() == v.toDouble())
                        menuChoice = int(i);
                }
                clickCell(*inspector, row, 1);
            } else if (isPicture(v)) {
                inspector->Cell(row, 1, v);
                edited(row, 1);
            } else {
                typeInto(row, v.toString());
            }
            QCoreApplication::processEvents();
            if (name == "Zoom")
                processEventsUntil([&] { return grid->Zoom() == grid->zoomState.NewZoom; });
            return inspector->GetControlProperty(name);
        };

        QVariant next;
        if (checkBox) {
            next = !before.toBool();
        } else if (colour) {
            next = QVariant::fromValue(Color(before.value<Color>().Value() > 0.5 ? 0x00204060u : 0x00E0C0A0u));
        } else if (type == Tabulon::CellTypes::PopupMenu) {
            ASSERT_NE(options, nullptr);
            for (qsizetype i = options->Options->size() - 1; i >= 0 && !next.isValid(); --i) {
                const QVariant tag = options->Tags->at(i);
                const bool text = tag.metaType().id() == QMetaType::QString;
                if (tag.isValid() && (text ? tag.toString() != before.toString() : tag.toDouble() != before.toDouble()))
                    next = tag;
            }
        } else if (type != Tabulon::CellTypes::Editable) {
            EXPECT_EQ(name, "Super") << "only the class's name is not to be edited";
            EXPECT_EQ(inspector->Cell(row, 1), "Tabulon");
            continue;
        } else if (isPicture(before)) {
            next = QVariant::fromValue(std::make_shared<Picture>(4, 4));
        } else if (before.metaType().id() == QMetaType::QString) {
            next = specialTexts().value(name, before.toString() + "x");
        } else if (isNumber(before)) {
            next = QString::number(name == "Zoom" ? 2 : before.toDouble() + 0.25, 'g', 17);
        } else {
            next = QString::number(name == "SortColumn" ? 1 : before.toLongLong() + 3);
        }
        ASSERT_TRUE(next.isValid());

        const QVariant after = edit(next);
        if (name == "AllowExpandableRows") {
            EXPECT_EQ(after, before) << "answered from the rows, which have no folder";
            continue;
        }
        if (isPicture(before)) {
            // The canvas keeps a copy of the picture.
            const auto picture = after.value<std::shared_ptr<Picture>>();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->Width(), 4);
            continue; // and no text names the picture to go back to
        }
        if (type == Tabulon::CellTypes::Editable && before.metaType().id() != QMetaType::QString)
            EXPECT_EQ(after.toDouble(), next.toDouble());
        else if (type == Tabulon::CellTypes::PopupMenu && next.metaType().id() != QMetaType::QString)
            EXPECT_EQ(after.toDouble(), next.toDouble());
        else
            EXPECT_EQ(after, next) << after.toString().toStdString();

        const QVariant back
            = edit(isNumber(before) ? QVariant(QString::number(before.toDouble(), 'g', 17)) : before);
        EXPECT_EQ(back, before) << "back: " << back.toString().toStdString() << " for " << before.toString().toStdString();
    }
    EXPECT_EQ(walked, 141);
}

// A user opens a group and clicks one of its check boxes again and again, as soon as the box has
// changed, before the grid has painted all it shows, and with a double click: every click is taken.
TEST_F(Inspector, EachClickOnACheckBoxIsTakenSoonAfterItsGroupOpens)
{
    fillInspected(*grid);
    target();
    window.activateWindow();
    ASSERT_TRUE(processEventsUntil([this] { return QApplication::activeWindow() == &window; }));
    const int header = rowOf("Has Header");
    const int group = inspector->RowParentAt(header);
    ASSERT_GE(group, 0);
    ASSERT_FALSE(inspector->RowExpandedAt(group));
    inspector->RowExpandedAt(group, true);
    // The first click once the box shows; the next ones at once, where it was.
    clickBox(header);
    EXPECT_FALSE(grid->HasHeader());
    const Rect box = inspector->CalculateRectForCellAt(header, 0);
    const QPoint at = inspector->mapTo(&window, QPoint(int(box.Left()) + 9, int(box.VerticalCenter())));
    for (const bool shown : { true, false, true }) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(grid->HasHeader(), shown);
        EXPECT_EQ(inspector->CellCheckBoxValueAt(header, 0), shown);
    }
    // A double click is two clicks on a check box: the box ends as it was.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(grid->HasHeader());
    EXPECT_TRUE(inspector->CellCheckBoxValueAt(header, 0));
}

// Rows that another row's edit changed, and settings changed through the grid itself, show their new
// values.
TEST_F(Inspector, RowsFollowWhatOtherEditsChange)
{
    fillInspected(*grid);
    target();
    openForEvents();
    ASSERT_EQ(rowsNotShowingTheGrid(), "");
    typeInto(rowOf("Column Count"), "5");
    ASSERT_EQ(grid->ColumnCount(), 5);
    EXPECT_EQ(rowsNotShowingTheGrid(), "");

    grid->HasHeader(false);
    grid->CellPadding(7);
    grid->TextWrapMode(Tabulon::TextWrapModes::Character);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowsNotShowingTheGrid().empty(); }, patienceMilliseconds))
        << rowsNotShowingTheGrid();
}

// Counts typed far past the table: a column count past the bound is refused as a negative one is, and
// locked counts past the rows and columns are kept while the grid still draws its rows, promptly.
TEST_F(Inspector, CountsTypedPastTheTableLeaveTheGridDrawing)
{
    fillInspected(*grid);
    target();
    openForEvents();
    ExceptionReports reports;
    typeInto(rowOf("Column Count"), "10000000");
    EXPECT_EQ(grid->ColumnCount(), 3);
    for (const char* caption : { "Locked Row Count", "Locked Column Count" })
        typeInto(rowOf(caption), "2147483647");
    EXPECT_EQ(grid->LockedRowCount(), 2147483647);
    EXPECT_EQ(grid->LockedColumnCount(), 2147483647);
    const QImage shot = keepTestImage(grid->grab().toImage());
    EXPECT_TRUE(reports.reports().isEmpty()) << reports.reports().join('\n').toStdString();
    // The last row's last cell still holds its text.
    const Rect cell = grid->CalculateViewRectForCellAt(4, 2);
    bool ink = false;
    for (int y = int(cell.Top()); y < int(cell.Bottom()) && !ink; ++y)
        for (int x = int(cell.Left()); x < int(cell.Right()) && !ink; ++x)
            ink = qGray(shot.pixel(x, y)) < 100;
    EXPECT_TRUE(ink);
}

TEST(InspectorWindow, FollowsTheFocusedGrid)
{
    DesktopWindow demo;
    demo.Title("Demo");
    demo.Left(500);
    demo.Top(200);
    demo.resize(400, 300);
    auto* grid = new Tabulon(&demo);
    grid->setGeometry(0, 0, 300, 200);
    auto* button = new DesktopButton(&demo);
    button->setGeometry(310, 0, 80, 20);
    DesktopWindow log;
    log.Title("Event Log");
    auto* logGrid = new Tabulon(&log);
    logGrid->setGeometry(0, 0, 100, 100);
    demo.show();
    log.show();
    processEventsUntil([&] { return grid->isOpen && logGrid->isOpen; });

    InspectorWIndow inspector;
    inspector.Timer1.Mode(0); // each pass is run by the test
    inspector.Show();
    const auto focus = [&](QWidget* widget) {
        QApplication::setActiveWindow(widget->window());
        widget->setFocus();
        processEventsUntil([&] { return QApplication::focusWidget() == widget; });
        inspector.RunCheck();
    };
    TabulonInspectorSubclass& list = *inspector.TabulonInspectorSubclass1;

    focus(grid);
    EXPECT_EQ(list.target(), grid);
    EXPECT_EQ(list.RowCount(), 12 + 141);
    EXPECT_TRUE(inspector.isVisible());
    EXPECT_EQ(inspector.Left(), demo.Left() - inspector.Width());
    EXPECT_EQ(inspector.Top(), demo.Top());

    // Its own grid changes nothing.
    focus(&list);
    EXPECT_EQ(list.target(), grid);
    EXPECT_TRUE(inspector.isVisible());

    focus(button->focusProxy() ? button->focusProxy() : static_cast<QWidget*>(button));
    EXPECT_EQ(list.target(), nullptr);
    EXPECT_FALSE(inspector.isVisible());

    focus(grid);
    EXPECT_EQ(list.target(), grid);
    EXPECT_TRUE(inspector.isVisible());
    focus(logGrid);
    EXPECT_EQ(list.target(), nullptr);
    EXPECT_FALSE(inspector.isVisible());

    // Expand All and Collapse All.
    focus(grid);
    inspector.PushButton1->Press();
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_TRUE(shows(list, row));
    inspector.PushButton2->Press();
    int shown = 0;
    for (int row = 0; row < list.RowCount(); ++row)
        shown += shows(list, row) ? 1 : 0;
    EXPECT_EQ(shown, 12);

    // Closing hides it; the window lives on.
    EXPECT_FALSE(inspector.close());
    EXPECT_FALSE(inspector.isOpen());
    EXPECT_FALSE(inspector.isVisible());
}

} // namespace

// The pointer rests on the first group of the inspector, at its least size and at larger ones, while
// Expand All and Collapse All open and close every group: the group's link follows at once, as the row
// draws it when the pointer comes to it afresh, and lies inside the row.
TEST(InspectorWindow, TheGroupLinkUnderThePointerFollowsExpandAllAndCollapseAll)
{
    DesktopWindow demo;
    demo.Left(500);
    demo.Top(200);
    demo.resize(400, 300);
    auto* grid = new Tabulon(&demo);
    grid->setGeometry(0, 0, 300, 200);
    demo.show();
    ASSERT_TRUE(processEventsUntil([&] { return grid->isOpen; }));
    InspectorWIndow inspector;
    inspector.Timer1.Mode(0); // each pass is run by the test
    QApplication::setActiveWindow(&demo);
    grid->setFocus();
    ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() == grid; }));
    inspector.RunCheck();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&inspector, patienceMilliseconds));
    TabulonInspectorSubclass& list = *inspector.TabulonInspectorSubclass1;
    ASSERT_TRUE(list.RowIsGroupAt(0));
    const auto& link = list.layoutCache;
    const auto drawnLink = [&] { return std::pair(link.GroupHideShowLeft, link.GroupHideShowWidth); };
    // The link the row draws for a pointer that comes to it afresh.
    const auto freshLink = [&] {
        hoverCell(list, 3, 1);
        list.layoutCache.GroupHideShowRowID = 0;
        hoverCell(list, 0, 0);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return link.GroupHideShowRowID == list.iDataSource->RowID(0); }, patienceMilliseconds));
        return drawnLink();
    };
    for (const QSize size :
        { QSize(inspector.MinimumWidth(), inspector.MinimumHeight()), QSize(372, 564), QSize(900, 1000) }) {
        SCOPED_TRACE(size.width());
        inspector.Width(size.width());
        inspector.Height(size.height());
        ASSERT_TRUE(processEventsUntil([&] { return inspector.Width() == size.width(); }));
        inspector.PushButton2->Press();
        const auto closed = freshLink();
        inspector.PushButton1->Press();
        const auto open = freshLink();
        EXPECT_LE(closed.first + closed.second, list.width());
        EXPECT_LE(open.first + open.second, list.width());
        keepTestImage(inspector.grab().toImage());
        // The pointer stays on the group while the buttons are pressed.
        inspector.PushButton2->Press();
        EXPECT_TRUE(QTest::qWaitFor([&] { return drawnLink() == closed; }, patienceMilliseconds)) << "closed";
        inspector.PushButton1->Press();
        EXPECT_TRUE(QTest::qWaitFor([&] { return drawnLink() == open; }, patienceMilliseconds)) << "opened";
    }
}
