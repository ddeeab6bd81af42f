// The phone book window over a book of 100,000 contacts, offscreen: opening it until its first
// picture is drawn, and each letter typed into its search box until the grid is drawn again
// (the work after the box's 100 ms pause, which is a pause by design and not counted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <memory>

#include "Generated_contacts.h"
#include "data/GlobalBookLink.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/ContactSearch.h"
#include "data/forms/Unitksiazka.h"
#include "platform/Clock.h"

namespace {

constexpr std::size_t kBig = 100000;

data::KsiazkaTel& bigBook()
{
    static const std::unique_ptr<data::KsiazkaTel> book = [] {
        auto b = std::make_unique<data::KsiazkaTel>();
        bench_data::Generator g;
        while (static_cast<std::size_t>(b->count()) < kBig) {
            b->addLocal(g.contact());
        }
        b->sort();
        return b;
    }();
    return *book;
}

struct Window {
    data::Notatki notes;
    data::NoGlobalBook link;
    std::unique_ptr<data::forms::TFormKsiazka> form = std::make_unique<data::forms::TFormKsiazka>(
        bigBook(), notes, link, data::KsiazkaDialog::Files{"/nonexistent/ks_tel.kt", "/nonexistent/n.not"},
        platform::systemClock(), data::forms::KsiazkaHooks{});
};

// Made, opened and drawn once, as the program opens it from the menu.
void BM_PhoneBookWindowOpen(benchmark::State& state)
{
    bigBook();
    for (auto _ : state) {
        Window w;
        w.form->openWindow();
        benchmark::DoNotOptimize(w.form->grab());
        state.PauseTiming();
        w.form->hide();
        w.form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// One letter after another ("k", "ko", "kow", ...), then back to the empty box.
void BM_PhoneBookWindowKeystroke(benchmark::State& state)
{
    Window w;
    w.form->openWindow();
    (void)w.form->grab();
    const QString word = QStringLiteral("kowalski");
    QLineEdit* edit = w.form->Search->EditWyszukiwanie;
    qsizetype typed = 0;
    for (auto _ : state) {
        typed = typed == word.size() ? 0 : typed + 1;
        edit->setText(word.left(typed));
        w.form->Search->applySearch();
        benchmark::DoNotOptimize(w.form->Search->DrawGridKsiazka->grab());
    }
    w.form->hide();
}

BENCHMARK(BM_PhoneBookWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PhoneBookWindowKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
