// The selection, loading and output members of Tabulon that do more than forward: the value of the
// selected row, the shorter forms of LoadFromDB, vibrancy, the dark-mode test and template pictures for
// the control's screen.
#include "Convert.h"
#include "Database.h"
#include "DesktopWindow.h"
#include "Exceptions.h"
#include "Tabulon.h"
#include "TemplatePicture.h"

namespace TarvoTabulon {

namespace {
constexpr int kMaxColumnWidth = 300;
constexpr int kMaxRowHeight = 100;
} // namespace

QVariant Tabulon::SelectedRowValue()
{
    const int row = SelectedRowIndex();
    if (row == -1)
        return QVariant();
    return CellValueAt(row, 0, QVariant());
}

// ------------------------------------------------------------------------------------------------
// Loading a row set: every form ends in the full one, through the virtual call.

void Tabulon::LoadFromDB(const std::shared_ptr<RowSet>& rowSet)
{
    LoadFromDB(rowSet, QString(), false, false, kMaxColumnWidth, kMaxRowHeight, TextEncoding::UTF8());
}

void Tabulon::LoadFromDB(const std::shared_ptr<RowSet>& rowSet, const QString& identifierField)
{
    LoadFromDB(rowSet, identifierField, false, false, kMaxColumnWidth, kMaxRowHeight, std::nullopt);
}

void Tabulon::LoadFromDB(const std::shared_ptr<RowSet>& rowSet, const TextEncoding& encoding)
{
    LoadFromDB(rowSet, QString(), false, false, kMaxColumnWidth, kMaxRowHeight, encoding);
}

void Tabulon::LoadFromDB(
    const std::shared_ptr<RowSet>& rowSet, const QString& identifierField, const TextEncoding& encoding)
{
    LoadFromDB(rowSet, identifierField, false, false, kMaxColumnWidth, kMaxRowHeight, encoding);
}

void Tabulon::LoadFromDB(const std::shared_ptr<RowSet>& rowSet,
    bool fitColumnWidths,
    bool fitRowHeights,
    int maxColumnWidth,
    int maxRowHeight)
{
    LoadFromDB(rowSet, QString(), fitColumnWidths, fitRowHeights, maxColumnWidth, maxRowHeight, std::nullopt);
}

void Tabulon::LoadFromDB(const std::shared_ptr<RowSet>& rowSet,
    const QString& identifierField,
    bool fitColumnWidths,
    bool fitRowHeights,
    int maxColumnWidth,
    int maxRowHeight)
{
    LoadFromDB(
        rowSet, identifierField, fitColumnWidths, fitRowHeights, maxColumnWidth, maxRowHeight, std::nullopt);
}

// The identifier column is loaded and shown like any other.
void Tabulon::LoadFromDB(const std::shared_ptr<RowSet>& rowSet,
    const QString& identifierField,
    bool fitColumnWidths,
    bool fitRowHeights,
    int maxColumnWidth,
    int maxRowHeight,
    const std::optional<TextEncoding>& encoding)
{
    iLoadFromDB(rowSet, identifierField, fitColumnWidths, fitRowHeights, maxColumnWidth, maxRowHeight,
        encoding, false);
}

// ------------------------------------------------------------------------------------------------
// Look

bool Tabulon::enableVibrancy(
    bool titleBar, bool wholeWindow, int appearance, NSVisualEffectMaterials material)
{
    Q_UNUSED(titleBar);
    return iEnableVibrancy(false, wholeWindow, appearance, material);
}

bool Tabulon::EnableVibrancy(
    bool titleBar, bool wholeWindow, int appearance, NSVisualEffectMaterials material)
{
    return enableVibrancy(titleBar, wholeWindow, appearance, material);
}

bool Tabulon::Mojave()
{
    return isMojave;
}

std::shared_ptr<TemplatePicture> Tabulon::BitmapForTemplate(int width, int height)
{
    if (!Window())
        throw NilObjectException(QStringLiteral("BitmapForTemplate needs the control in a window"));
    const double scale = BackingScale();
    auto picture
        = std::make_shared<TemplatePicture>(truncateToInt(width * scale), truncateToInt(height * scale));
    picture->VerticalResolution(truncateToInt(picture->VerticalResolution() * scale));
    picture->HorizontalResolution(truncateToInt(picture->HorizontalResolution() * scale));
    // The new resolutions make its Graphics draw in points; white paper and a black pen again.
    ::Graphics& g = picture->Graphics();
    g.DrawingColor(Color(0x00FFFFFFu));
    g.FillRectangle(0, 0, picture->pointWidth(), picture->pointHeight());
    g.DrawingColor(Color(0x00000000u));
    return picture;
}

} // namespace TarvoTabulon
