// The style presets' settings and event handlers. The size checks read what was assigned (a stored font
// size of 0 is the system size, a header height of -1 the default), so that a layout's own values stay
// and an unset one takes the preset's.
#include "TabulonStyles.h"

#include "Graphics.h"
#include "ListColumn.h"
#include "TemplatePicture.h"

namespace TarvoTabulon {

// ------------------------------------------------------------------------------------------------
// TabulonReRaisingStyle

TabulonReRaisingStyle::TabulonReRaisingStyle(QWidget* parent)
    : Tabulon(parent)
{
    auto reRaise = [this](Event<void()>& own) {
        return [this, &own] {
            UpdateCellBorders();
            own();
        };
    };
    tbTabulonInternals::Activated.implement(reRaise(Activated));
    tbTabulonInternals::Deactivated.implement(reRaise(Deactivated));
    Tabulon::Change.implement(reRaise(Change));
    Tabulon::FocusLost.implement(reRaise(FocusLost));
    Tabulon::FocusReceived.implement(reRaise(FocusReceived));
}

// The slots taken are given back before the events go, so that nothing the grid raises while it is taken
// apart reaches them; a style closes the grid in its own destructor, while all of it is there.
TabulonReRaisingStyle::~TabulonReRaisingStyle()
{
    ensureClosed();
    tbTabulonInternals::Activated.implement(nullptr);
    tbTabulonInternals::Deactivated.implement(nullptr);
    Tabulon::Change.implement(nullptr);
    Tabulon::FocusLost.implement(nullptr);
    Tabulon::FocusReceived.implement(nullptr);
    Tabulon::Opening.implement(nullptr);
}

// ------------------------------------------------------------------------------------------------
// TabulonFileBrowserStyle

TabulonFileBrowserStyle::TabulonFileBrowserStyle(QWidget* parent)
    : TabulonReRaisingStyle(parent)
{
    Tabulon::Opening.implement([this] {
        if (settings.mFontSize < 1.0)
            FontSize(13.0f);
        EnableVibrantHeader();
        PaintEmptyRows(true);
        if (header.miHeadingHeight == -1)
            HeaderHeight(23);
        if (DefaultRowHeight() < 1)
            DefaultRowHeight(18);
        UsesAlternatingBackgroundColors(true);
        HasBorder(true);
        Opening();
    });
}

TabulonFileBrowserStyle::~TabulonFileBrowserStyle()
{
    ensureClosed();
}

// ------------------------------------------------------------------------------------------------
// TabulonListBoxStyle

TabulonListBoxStyle::TabulonListBoxStyle(QWidget* parent)
    : TabulonReRaisingStyle(parent)
{
    Tabulon::SelectionChanged.implement([this] {
        UpdateCellBorders();
        SelectionChanged();
    });
    Tabulon::Opening.implement([this] {
        SnapToRowTops(true);
        HeaderHeight(24);
        HeadingFontSize(11);
        HeadingBGColor(Color(0x00EEEEEEu));
        HeadingTextColor(Color(0x00333333u));
        HeadingSelectedTextColor(Color(0x00000000u));
        HasBorder(true);
        UsesSystemHeaders(false);
        FlatHeader(true);
        UsesSystemSortIndicators(true);
        UsesAlternatingBackgroundColors(false);
        if (settings.mFontSize < 1.0)
            FontSize(13.0f);
        if (DefaultRowHeight() == -1)
            DefaultRowHeight(16);
        Opening();
    });
}

TabulonListBoxStyle::~TabulonListBoxStyle()
{
    ensureClosed();
    Tabulon::SelectionChanged.implement(nullptr);
}

// ------------------------------------------------------------------------------------------------
// Tabulon_SourceListStyle

Tabulon_SourceListStyle::Tabulon_SourceListStyle(QWidget* parent)
    : Tabulon(parent)
{
    Tabulon::Opening.implement([this] {
        BackgroundColor(Colors::Unset); // no background of the canvas's own: the material shows
        NSVisualEffectMaterial(NSVisualEffectMaterials(21)); // under the window's background
        GroupHeadingBold(false);
        UsesThemeHighlightColor(true);
        FolderAnimationDuration(0.3);
        DefaultRowHeight(32);
        FloatGroupRows(false);
        HasHorizontalScrollbar(false);
        DisableHorizontalBounce(true);
        HasBorder(false);
        AllowFocusRing(false);
        ChildrenPersist(true);
        if (Inset() < 1)
            Inset(10);
        if (settings.mFontSize < 1.0)
            FontSize(16.0f);
        if (header.mGroupHeadingFontSize < 1)
            GroupHeadingFontSize(13);
        Opening();
    });
    // No cell background of its own: the material shows through, and a selected row is one rounded band
    // per cell in the colour the grid chose for it.
    Tabulon::PaintCellBackground.implement([this](Graphics& g, int row, int column) {
        if (Selected(row) && column < ColumnCount()) {
            const std::shared_ptr<ListColumn> record = ColumnAttributesAt(column);
            const double width = record ? double(record->WidthScaled) : g.Width();
            g.FillRoundRectangle(1, 0, width - 2, g.Height(), 8, 8);
        }
        return true;
    });
}

Tabulon_SourceListStyle::~Tabulon_SourceListStyle()
{
    ensureClosed();
    Tabulon::Opening.implement(nullptr);
    Tabulon::PaintCellBackground.implement(nullptr);
}

void Tabulon_SourceListStyle::RowPictureAt(int row, const std::shared_ptr<Picture>& picture)
{
    Tabulon::RowPictureAt(row, picture ? std::make_shared<TemplatePicture>(picture) : nullptr);
}

} // namespace TarvoTabulon

#include "moc_TabulonStyles.cpp"
