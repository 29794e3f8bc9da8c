// Pictures of the platform's controls that cells and headings draw: check boxes, the arrows of pop-up
// cells, the arrow and calendar of date cells, progress bars. The style draws them (NativeControls.h);
// this file decides their sizes and what is kept.
//
// A picture is made for one look and kept for that look only, so that no two looks share a picture and
// no request draws into a picture handed out before: check boxes by state, enabled and window active;
// the pop-up arrows once; the date look for the size last asked for; progress bars not at all (their
// value varies cell by cell). Everything kept is made again for another backing scale or palette (the
// palette carries the dark appearance and the system colours), and the lifecycle drops pictures too
// (CHeckBoxImageValid, PopupArrowsImage, PopupCalImage).
//
// Reads and writes: controlImages. Reads output.printingDepth: controls on printed pages look active.
#include "Convert.h"
#include "Graphics.h"
#include "NativeControls.h"
#include "Object2D.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// Controls look active in a key window, and always on printed pages.
bool activeLook(const tbTabulonInternals& grid)
{
    return grid.isActiveWindow() || grid.output.printingDepth > 0;
}

// Drops every kept picture made for another backing scale or palette than the control's now.
void dropPicturesOfOtherLooks(tbTabulonInternals& grid)
{
    tbTabulonInternals::ControlImages& images = grid.controlImages;
    const double scale = grid.BackingScale();
    const qint64 palette = grid.palette().cacheKey();
    if (images.madeForScale == scale && images.madeForPalette == palette)
        return;
    images = {};
    images.madeForScale = scale;
    images.madeForPalette = palette;
}

// A picture's own painter, in points, left as found.
class PicturePainter {
public:
    explicit PicturePainter(Picture& picture)
        : mPainter(picture.Graphics().painter())
    {
        mPainter.save();
    }
    ~PicturePainter() { mPainter.restore(); }
    QPainter& operator*() { return mPainter; }

private:
    QPainter& mPainter;
};

// The calendar icon of date cells: a white page under a red band, drawn centred on the icon's left edge
// point; the shapes' borders are their default ones.
const Group2D& calendarIcon()
{
    static const std::shared_ptr<Group2D> icon = [] {
        auto group = std::make_shared<Group2D>();
        auto page = std::make_shared<RectShape>();
        page->X(5);
        page->Y(0);
        page->Width(10);
        page->Height(10);
        page->FillColor(Color(0xFFFFFFu));
        auto band = std::make_shared<RectShape>();
        band->X(5);
        band->Y(-5);
        band->Width(10);
        band->Height(3);
        band->FillColor(Color(0xBB0000u));
        group->AddObject(page);
        group->AddObject(band);
        return group;
    }();
    return *icon;
}

// A side of a requested size in whole points, at least 1.
int wholeSide(double side)
{
    return std::max(1, int(truncateToInteger(side)));
}
} // namespace

std::shared_ptr<Picture> tbTabulonInternals::Render_CheckBox(
    CheckboxStates state, bool enabled, Color color, DesktopUIControl* control)
{
    Q_UNUSED(color);
    if (!isOpen || !control)
        return nullptr;
    dropPicturesOfOtherLooks(*this);
    ControlImages& images = controlImages;
    if (!images.CHeckBoxImageValid) {
        for (auto& looks : images.CheckBoxPictures)
            for (auto& picture : looks)
                picture.reset();
    }

    const NativeControls::Look look { enabled, activeLook(*this) };
    const NativeControls::CheckState checkState = state == CheckboxStates::Unchecked
        ? NativeControls::CheckState::Off
        : (state == CheckboxStates::Checked ? NativeControls::CheckState::On
                                            : NativeControls::CheckState::Mixed);
    std::shared_ptr<Picture>& kept
        = images.CheckBoxPictures[int(checkState)][!look.enabled ? 2 : (look.active ? 0 : 1)];
    if (kept)
        return kept;
    auto picture = BitmapForCaching(enginestate::kCheckBoxSide, enginestate::kCheckBoxSide);
    NativeControls::drawCheckBox(*PicturePainter(*picture),
        QRectF(0, 0, enginestate::kCheckBoxSide, enginestate::kCheckBoxSide), *this, checkState, look);
    kept = picture;
    images.CHeckBoxImageValid = true;
    return picture;
}

std::shared_ptr<Picture> tbTabulonInternals::Render_Button(const Size& size, int value)
{
    Q_UNUSED(size);
    Q_UNUSED(value);
    return nullptr;
}

std::shared_ptr<Picture> tbTabulonInternals::Render_PopupMenu(
    const QString& text, Color color, const Size& size, DesktopUIControl* control, bool flag)
{
    Q_UNUSED(text);
    Q_UNUSED(color);
    Q_UNUSED(flag);
    if (!control || size.Width() == 0 || size.Height() == 0)
        return nullptr;
    dropPicturesOfOtherLooks(*this);
    std::shared_ptr<Picture>& kept = controlImages.PopupArrowsImage;
    if (kept)
        return kept;
    const QSizeF arrows = NativeControls::arrowBoxSize(*this);
    auto picture = BitmapForCaching(wholeSide(arrows.width()), wholeSide(arrows.height()));
    NativeControls::drawPopupArrows(*PicturePainter(*picture), QRectF(QPointF(0, 0), arrows), *this, {});
    kept = picture;
    return picture;
}

std::shared_ptr<Picture> tbTabulonInternals::Render_PopupCalendar(
    const QString& text, Color color, const Size& size, DesktopUIControl* control, bool flag)
{
    Q_UNUSED(text);
    Q_UNUSED(color);
    Q_UNUSED(flag);
    if (!control || size.Width() == 0 || size.Height() == 0)
        return nullptr;
    dropPicturesOfOtherLooks(*this);
    const int width = wholeSide(size.Width()), height = wholeSide(size.Height());
    std::shared_ptr<Picture>& kept = controlImages.PopupCalImage;
    if (kept && controlImages.PopupCalImageSize == Size(width, height))
        return kept;

    auto picture = BitmapForCaching(width, height);
    const QSizeF arrow = NativeControls::arrowBoxSize(*this);
    const QRectF where(
        width - arrow.width(), height / 2.0 - arrow.height() / 2, arrow.width(), arrow.height());
    NativeControls::drawPullDownArrow(*PicturePainter(*picture), where, *this, {});
    picture->Graphics().DrawObject(calendarIcon(), width - 24, height / 2.0);
    kept = picture;
    controlImages.PopupCalImageSize = Size(width, height);
    return picture;
}

std::shared_ptr<Picture> tbTabulonInternals::Render_ProgressBar(
    double value, Color color, const Size& size, DesktopUIControl* control)
{
    Q_UNUSED(color);
    Q_UNUSED(control);
    if (!isOpen || !MyScrollView)
        return std::make_shared<Picture>(1, 1);
    const int width = wholeSide(size.Width()), height = wholeSide(size.Height());
    const double percent = std::isnan(value) ? 0 : std::clamp(100 * value, 0.0, 100.0);
    auto picture = BitmapForCaching(width, height);
    const double barHeight = std::min<double>(height, NativeControls::progressBarHeight(*this));
    NativeControls::drawProgressBar(*PicturePainter(*picture),
        QRectF(0, (height - barHeight) / 2, width, barHeight), *this, int(std::lround(percent)),
        { isEnabled(), activeLook(*this) });
    return picture;
}
