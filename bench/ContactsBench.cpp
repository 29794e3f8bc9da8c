// The contacts window, 101 cards of 120 points in a 446 x 400 window (offscreen), against the same window
// whose rows show the contact's names as plain text instead of a card, in one run:
//
//   one-row scroll   a scroll by one row and the frame after it, walking down and starting again at the top
//   page scroll      the same by three rows, a screenful: every card in view is new
//   pointer crossing the pointer moves on to the next row's card and the grid's repaint runs
//   click crossing   a click on the next row's card and the repaint: the live card hands its fields back
//                    to the row it leaves and is filled for the next, and both rows are drawn again
//
// Times are the thread's CPU time. The cards' figures print with their ratio to the plain rows'.
#include "BenchSupport.h"
#include "ContactsView.h"
#include "Graphics.h"
#include "Picture.h"
#include "Tabulon.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using TarvoTabulon::Tabulon;

constexpr int kRows = 101;

class Window {
public:
    explicit Window(bool cards)
    {
        mWindow = std::make_unique<ContactsView>();
        Tabulon& g = grid();
        if (!cards) {
            // The same rows and tags, the card's names as the cell's text.
            g.Opening = [&g, random = mWindow->random] {
                g.DefaultRowHeight(120);
                for (int i = 0; i < kRows; ++i) {
                    const auto contact = makeSampleContact(random);
                    g.AddRow(contact->value("FirstName") + ' ' + contact->value("LastName"));
                    g.RowTagAt(g.LastAddedRowIndex(), contactTag(contact));
                }
            };
        }
        mWindow->Show();
        while (!g.isOpen || g.RowCount() < kRows)
            QCoreApplication::processEvents();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        mTarget = std::make_unique<Picture>(g.Width(), g.Height());
    }
    Tabulon& grid() { return *mWindow->TabulonCardView; }
    void scrollToRow(int row)
    {
        grid().ScrollTargetRect(std::nullopt);
        grid().ScrollPositionY(double(grid().RowTop(row, true)));
    }
    void render()
    {
        grid().RenderToGraphics(mTarget->Graphics(), true, false, false);
        benchmark::DoNotOptimize(mTarget->image().constBits());
    }
    // The pointer moves onto the row's card, left of its avatar, or clicks there, and the grid repaints.
    void pointTo(int row, bool click)
    {
        const TarvoGeometry::DoubleRect cell = grid().Calculate_RectFromCell(row, 0, false, true);
        const QPoint at = grid().mapTo(mWindow.get(), QPoint(int(cell.left()) + 4, int(cell.top()) + 30));
        if (click)
            QTest::mouseClick(mWindow->windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseMove(mWindow->windowHandle(), at);
        render();
    }
    const QImage& picture() const { return mTarget->image(); }

private:
    std::unique_ptr<ContactsView> mWindow;
    std::unique_ptr<Picture> mTarget;
};

std::string contender(bool cards)
{
    return cards ? "contact cards" : "plain rows";
}

void scrollFrames(benchmark::State& state, bool cards, int stride, const std::string& figure)
{
    Window window(cards);
    const int last = kRows - 4;
    int top = 0;
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        if (top + stride > last) {
            top = 0;
            window.scrollToRow(top);
            window.render();
        }
        const bench::Clock::time_point start = bench::Clock::now();
        top += stride;
        window.scrollToRow(top);
        window.render();
        const double seconds = bench::millisecondsSince(start) / 1e3;
        state.SetIterationTime(seconds);
        total += seconds;
        ++frames;
    }
    bench::record(figure + ", 101 contacts (us)", contender(cards), total / double(frames) * 1e6, "us");
}

void crossing(benchmark::State& state, bool cards, bool click)
{
    Window window(cards);
    window.scrollToRow(0);
    window.render();
    // Rows 0 to 2 show whole in the 400-point view.
    int row = 0;
    double total = 0;
    long crossings = 0;
    for (auto _ : state) {
        row = (row + 1) % 3;
        const bench::Clock::time_point start = bench::Clock::now();
        window.pointTo(row, click);
        const double seconds = bench::millisecondsSince(start) / 1e3;
        state.SetIterationTime(seconds);
        total += seconds;
        ++crossings;
    }
    bench::record(std::string(click ? "click" : "pointer") + " crossing to the next card (us)", contender(cards),
        total / double(crossings) * 1e6, "us");
}

void registerFor(bool cards)
{
    const std::string name = contender(cards) + " ";
    benchmark::RegisterBenchmark((name + "one-row scroll frame").c_str(),
        [=](benchmark::State& s) { scrollFrames(s, cards, 1, "one-row scroll frame"); })
        ->UseManualTime()
        ->Iterations(400)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "page scroll frame").c_str(),
        [=](benchmark::State& s) { scrollFrames(s, cards, 3, "page scroll frame"); })
        ->UseManualTime()
        ->Iterations(200)
        ->Unit(benchmark::kMicrosecond);
    for (const bool click : { false, true }) {
        benchmark::RegisterBenchmark((name + (click ? "click crossing" : "pointer crossing")).c_str(),
            [=](benchmark::State& s) { crossing(s, cards, click); })
            ->UseManualTime()
            ->Iterations(300)
            ->Unit(benchmark::kMicrosecond);
    }
}

// Each window draws a few frames first, so that what Qt makes once per process (fonts, the style's
// pictures) weighs on no figure.
void warmUp()
{
    for (const bool cards : { false, true }) {
        Window window(cards);
        for (int row = 1; row <= 6; ++row) {
            window.scrollToRow(row * 3);
            window.render();
        }
        bench::savePicture(window.picture(), cards ? "contacts.png" : "contacts-plain.png");
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The plain rows first: every ratio is against them.
    return bench::run(argc, argv,
        { .fusionStyle = true,
            .registerAll =
                [] {
                    registerFor(false);
                    registerFor(true);
                },
            .warmUp = warmUp });
}
