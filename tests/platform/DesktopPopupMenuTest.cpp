#include "DesktopPopupMenu.h"

#include "ControlFixture.h"
#include "DesktopMenuItem.h"
#include "Exceptions.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {
class PopupMenuTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        popup = new DesktopPopupMenu(window);
        popup->Width(120);
        popup->Height(24);
        popup->SelectionChanged = [this](const std::shared_ptr<DesktopMenuItem>& item) {
            log << (item ? item->Text() + QLatin1Char('/') + item->Tag().toString() : QStringLiteral("none"));
        };
        settle();
    }
    DesktopPopupMenu* popup = nullptr;
};

TEST_F(PopupMenuTest, RowsComeFromInitialValueAndAddingSelectsNothing)
{
    popup->InitialValue(QStringLiteral("100\r1000\r\r1000000"));
    EXPECT_EQ(popup->RowCount(), 4);
    EXPECT_EQ(popup->RowValueAt(2), QString());
    EXPECT_EQ(popup->SelectedRowIndex(), -1);
    popup->AddRow(QStringLiteral("more"));
    EXPECT_EQ(popup->LastRowIndex(), 4);
    EXPECT_EQ(popup->SelectedRowIndex(), -1);
    EXPECT_EQ(popup->SelectedRowValue(), QString());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_THROW(popup->SelectedRowIndex(5), OutOfBoundsException);
    EXPECT_THROW(popup->RowTagAt(-1), OutOfBoundsException);
}

// The selection set by code raises SelectionChanged with the row's text and tag, once per change.
TEST_F(PopupMenuTest, SelectionSetByCodeRaisesSelectionChanged)
{
    popup->InitialValue(QStringLiteral("a\rb"));
    popup->RowTagAt(1, 42);
    popup->SelectedRowIndex(1);
    popup->SelectedRowIndex(1);
    EXPECT_EQ(popup->SelectedRowText(), QStringLiteral("b"));
    popup->SelectedRowIndex(-1);
    popup->SelectedRowIndex(0);
    EXPECT_EQ(log, QStringList({ QStringLiteral("b/42"), QStringLiteral("none"), QStringLiteral("a/") }));
}

// A MouseDown handler that clears the selection runs before the menu opens, so choosing the row that was
// shown raises SelectionChanged again.
TEST_F(PopupMenuTest, MouseDownComesBeforeTheMenu)
{
    popup->InitialValue(QStringLiteral("a\rb\rc"));
    popup->SelectedRowIndex(1);
    popup->MouseDown = [this](int, int) {
        popup->SelectedRowIndex(-1);
        return false;
    };
    log.clear();
    click(popup);
    auto* box = popup->findChild<QComboBox*>();
    ASSERT_TRUE(processEventsUntil([box] { return box->view()->isVisible(); }));
    QAbstractItemView* list = box->view();
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({ QStringLiteral("none"), QStringLiteral("b/") }));
}
} // namespace
