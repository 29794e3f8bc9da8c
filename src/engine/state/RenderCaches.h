// Row pictures kept outside the maps with their eviction order, and the pictures of native controls.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include "Geometry.h"

#include <QtGlobal>
#include <absl/container/flat_hash_map.h>
#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

class Picture;

namespace enginestate {

// Row pictures that are not kept in maps, and the eviction order of the maps' row segments.
struct RenderCache {
    int CacheRowCount = 200; // row segments kept before the oldest are evicted
    // The layer was scrolled sideways when CacheRowCount was counted: its rows then meet two segments.
    bool countedSideways = false;
    // What the row segments of one grid may hold, over its three focus states.
    static constexpr qint64 rowSegmentByteBudget = qint64(256) << 20;
    struct RowSegmentEntry {
        quint32 rowID = 0;
        int segment = 0;
        qint64 bytes = 0;
        int focusState = 0; // whose cache holds the picture (tbTabulonInternals::RowCacheFocusState)
    };
    // Every segment rendered into a focus-state cache, oldest first, each once, and their bytes in total.
    struct RowSegmentOrder {
        std::deque<RowSegmentEntry> entries;
        qint64 bytes = 0;
        void push_back(const RowSegmentEntry& entry)
        {
            entries.push_back(entry);
            bytes += entry.bytes;
        }
        // Lists a segment as the newest, in place of the entry of the picture it replaced in its cache.
        void relist(const RowSegmentEntry& entry)
        {
            const auto same = std::find_if(entries.begin(), entries.end(), [&](const RowSegmentEntry& e) {
                return e.rowID == entry.rowID && e.segment == entry.segment
                    && e.focusState == entry.focusState;
            });
            if (same != entries.end()) {
                bytes -= same->bytes;
                entries.erase(same);
            }
            push_back(entry);
        }
        void pop_front()
        {
            bytes -= entries.front().bytes;
            entries.pop_front();
        }
        const RowSegmentEntry& front() const { return entries.front(); }
        std::size_t size() const { return entries.size(); }
        bool empty() const { return entries.empty(); }
        void clear() { *this = {}; }
    };
    RowSegmentOrder RowSegCacheList;
    // The look (tbTabulonInternals::drawnLook) each focus state's row pictures were drawn in, and the
    // one the last refresh pass presented; -1: none yet.
    int lookOfFocusState[3] = { -1, -1, -1 };
    int presentedLook = -1;
    // The body rows the whole view showed at the last scrolling-layer pass, one more each way.
    int firstRowInView = 0;
    int lastRowInView = -1;
    // The vertical scroll position of the last paint before the one under way, and of that one (taken
    // at its first pass, paintsBegun then).
    double scrollYBefore = 0;
    double scrollYOfPaint = 0;
    quint64 scrollYTakenAt = 0;
    // The row rendered now is one drawn before where it is (its texts recur): their shaping is kept from
    // this draw on, not only from the next.
    bool keepTextShaping = false;
    // Rows are drawn as if nothing were selected (the image of lifted rows); Render_RowSeg's
    // unselected sets it while the row renders.
    bool drawRowsUnselected = false;
    std::vector<quint32> CachedLockedColRows; // oldest first
    std::vector<std::shared_ptr<Picture>> RowPictureCache;
    // Row segments dropped one at a time (evicted, or their row changed) that nothing else held, kept
    // for the next segments drawn: their memory is ready and the paint engine of their image made. At
    // most kSparePictures; dropped with the caches.
    static constexpr std::size_t kSparePictures = 2;
    std::vector<std::shared_ptr<Picture>> sparePictures;
    // Body row segments drawn once, as they are now, without a picture (key: firstDrawKey): the next
    // whole draw of one unchanged, in a later paint after a scroll has moved it (the view showing all of
    // it both times), keeps its picture, and where it stood, the draw after the next. A row shown once,
    // as a small table's first frame shows all of them or a page scroll the rows it brings, then costs no
    // picture memory, nor does a window repainted once as it stands (an expose), nor a row drawn anew
    // after each change (the focused row). A change of the row forgets its marks, a change of every row
    // all of them; all are forgotten past a bound too.
    struct FirstDrawn {
        quint64 paint = 0; // the canvas's paintsBegun at the draw
        int top = 0; // where it was drawn: its top in the view, the view's horizontal scroll position
        int scrollX = 0;
        bool shownWhole = false; // the view showed all of it
        bool drawnAgain = false; // drawn again there since, by a later paint
        quint64 stamp = 0; // the draw that left it in a first-draw picture (FirstDrawPicture::stamp); 0: none
    };
    absl::flat_hash_map<quint64, FirstDrawn> drawnOnce;
    int drawnOnceSegments = 0; // one more than the highest segment marked
    static constexpr int kFirstDrawSegments = 1 << 29;
    static quint64 firstDrawKey(quint32 rowKey, int segment, int focusState)
    {
        return quint64(rowKey) << 32 | quint64(quint32(segment) << 2 | quint32(focusState));
    }
    void forgetFirstDraws()
    {
        drawnOnce = {};
        drawnOnceSegments = 0;
    }
    void forgetFirstDrawsOf(quint32 rowKey)
    {
        if (drawnOnce.empty())
            return;
        for (int segment = 0; segment < drawnOnceSegments; ++segment) {
            for (int state = 0; state < 3; ++state)
                drawnOnce.erase(firstDrawKey(rowKey, segment, state));
        }
    }
    // The few pictures those first draws go through, each drawn into the view before the next is rendered.
    // One still holds a row segment while its mark holds the same stamp (a change of the row forgets the
    // mark): drawn again soon after, unchanged, as the row a key moved the focus from is when the next
    // key's repaint meets its edge, the segment is drawn from it, not rendered again. A draw takes a
    // picture that no longer holds a marked segment, else the one used longest ago, and leaves those a
    // row of the same paint is to be drawn from (pinned) to the last.
    struct FirstDrawPicture {
        std::shared_ptr<Picture> picture;
        quint64 stamp = 0; // the draw that filled it
        quint64 key = 0; // the firstDrawKey of the segment it holds
        quint64 used = 0; // the stamp of the last draw into it or from it
        quint64 pinnedPaint = 0; // the paint (paintsBegun) that is to draw a segment from it
    };
    static constexpr std::size_t kFirstDrawPictures = 4;
    std::array<FirstDrawPicture, kFirstDrawPictures> firstDrawPictures;
    quint64 firstDrawStamps = 0;
    // The first-draw picture that still holds the marked segment `key`; null if none does.
    FirstDrawPicture* keptFirstDraw(quint64 key)
    {
        const auto mark = drawnOnce.find(key);
        if (mark == drawnOnce.end() || mark->second.stamp == 0)
            return nullptr;
        for (FirstDrawPicture& kept : firstDrawPictures) {
            if (kept.picture && kept.stamp == mark->second.stamp)
                return &kept;
        }
        return nullptr;
    }
    // The shared pictures of empty rows in the two alternating colours.
    std::shared_ptr<Picture> emptyRowA;
    std::shared_ptr<Picture> emptyRowB;
    // Alternation of row backgrounds from row 0: True where the row takes colour B.
    std::vector<bool> RowBGSequence { false };
    // The row whose RowWillRender is running; -1: none.
    int inEventRowWillRender = -1;
    // The grid-line pattern pictures.
    std::shared_ptr<Picture> gridH;
    std::shared_ptr<Picture> GridV;
};

// Pictures of native controls drawn into cells and headings, each made for one look and never drawn
// into afterwards: a picture handed out stays as it was. All of them are made afresh once the
// backing scale or the palette differs from the one they were made for.
struct ControlImages {
    bool CHeckBoxImageValid = false; // False: the check-box pictures are made afresh on next use
    // Check boxes by state (unchecked, checked, mixed) and look (live; enabled in an inactive
    // window; disabled).
    std::shared_ptr<Picture> CheckBoxPictures[3][3];
    std::shared_ptr<Picture> PopupArrowsImage;
    std::shared_ptr<Picture> PopupCalImage;
    Size PopupCalImageSize; // points: the size last asked for, which PopupCalImage has
    std::shared_ptr<Picture> popupMenuIMG;
    double madeForScale = 0;
    qint64 madeForPalette = 0; // the palette's cacheKey
};

} // namespace enginestate
