// A keystroke in the filtered text field: the menu's Filter is set (its list refilled with the options
// that contain the filter) and the list is painted, over 10^3 and 10^4 options and filters of one and
// three letters. The peer is Qt's own way: a QSortFilterProxyModel over a QStringListModel, its filter
// set, and a QListView painted. Both paint into an image of the list's size (300 x 300, the menu's
// tallest), so that what is timed is the refill and one frame. Aim: 16 ms at 10^4 options.
#include "BenchSupport.h"
#include "FloatingMenuTVK.h"
#include "Tabulon.h"

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Option texts of five to eleven letters, varied so that one letter matches most of them and three
// letters about a third.
QStringList optionTexts(int count)
{
    static const char* const syllables[] = { "ba", "ke", "lo", "mi", "nu", "pra", "sto", "vel", "qua", "zor" };
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString text;
        for (int n = i, parts = 0; parts < 3 + i % 3; ++parts, n /= 7)
            text += QLatin1String(syllables[(n + parts * 3) % 10]);
        text[0] = text[0].toUpper();
        texts << text;
    }
    return texts;
}

const char* filterFor(int letters)
{
    return letters == 1 ? "a" : "sto";
}

void menuKeystroke(benchmark::State& state)
{
    const int options = int(state.range(0));
    const int letters = int(state.range(1));
    FloatingMenuTVK menu;
    menu.addrows(optionTexts(options));
    TarvoTabulon::Tabulon& list = *menu.OptionsListView();
    list.resize(300, 300);
    QImage frame(300, 300, QImage::Format_ARGB32_Premultiplied);
    const QString filter = QString::fromLatin1(filterFor(letters));
    double best = 1e300;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        menu.Filter(filter);
        // The grid draws its rows in its refresh pass: run it now, then take the frame.
        list.Refresh(true);
        list.render(&frame);
        best = std::min(best, bench::millisecondsSince(start));
    }
    state.counters["shown"] = list.RowCount();
    bench::record("keystroke, " + std::to_string(options) + " options, " + std::to_string(letters)
            + " letters (ms)",
        "FloatingMenuTVK", best, "ms");
}

void proxyKeystroke(benchmark::State& state)
{
    const int options = int(state.range(0));
    const int letters = int(state.range(1));
    QStringListModel model(optionTexts(options));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QListView view;
    view.setModel(&proxy);
    view.setUniformItemSizes(true);
    view.resize(300, 300);
    QImage frame(300, 300, QImage::Format_ARGB32_Premultiplied);
    const QString filter = QString::fromLatin1(filterFor(letters));
    double best = 1e300;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        // Each keystroke starts from a changed filter, as typing does.
        proxy.setFilterFixedString(QString());
        proxy.setFilterFixedString(filter);
        view.render(&frame);
        best = std::min(best, bench::millisecondsSince(start));
    }
    state.counters["shown"] = proxy.rowCount();
    bench::record("keystroke, " + std::to_string(options) + " options, " + std::to_string(letters)
            + " letters (ms)",
        "QSortFilterProxyModel + QListView", best, "ms");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    // The menu first in each group: the peer's ratio is against it.
                    for (const int options : { 1000, 10000 }) {
                        for (const int letters : { 1, 3 }) {
                            for (auto* b :
                                { benchmark::RegisterBenchmark("keystroke/FloatingMenuTVK", menuKeystroke),
                                    benchmark::RegisterBenchmark(
                                        "keystroke/QSortFilterProxyModel", proxyKeystroke) })
                                b->Args({ options, letters })->Unit(benchmark::kMillisecond)->Iterations(20);
                        }
                    }
                },
        });
}
