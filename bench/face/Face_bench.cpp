// The face's costs:
//   ComposeFrame/1, /2: one whole frame of the extended face with a call list on the display,
//                       decided from the brain and composed, at normal and double density
//                       (the goal is under 2 ms)
//   DecideFrame:        the deciding part alone (texts laid out, elements chosen)
//   LoadPictures/0, /1: reading every picture at start, without and with the "@2x" ones
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "app/DisplayModes.h"
#include "app/FaceFrame.h"
#include "common/CallTime.h"
#include "data/Konfiguracja.h"
#include "e2e/PhoneHarness.h"
#include "ui/face/FaceComposer.h"
#include "ui/face/FacePictures.h"
#include "ui/face/QtTextMeasurer.h"

namespace {

// A phone logged in to the substitute exchange, showing the received calls, with all 24
// buttons labelled.
class Rig {
public:
    Rig() : config(harness.folder)
    {
        config.setPbxName("Centrala");
        for (std::size_t b = 0; b < 24; ++b) {
            config.setKeyLabel(b, "Przycisk " + std::to_string(b + 1));
        }
        harness.startPhone();
        harness.findPbx();
        harness.logIn();
        for (const char* n : {"601234567", "13", "500600700", "221112233"}) {
            harness.received.add(n, "", "", "");
        }
        harness.received.setVisibleRows(2);
        harness.brain->modes().SetMode(app::mode::ReceivedList);
    }
    app::FaceData data() const
    {
        return {*harness.brain, harness.book, harness.missed, harness.received, harness.dialled, config};
    }

    e2e::PhoneHarness harness;
    data::Konfiguracja config;
};

void ComposeFrame(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    Rig rig;
    ui::FacePictures pictures;
    QString problem;
    if (!pictures.load(QStringLiteral(ROVIZOV_IMAGES), &problem, scale == 2)) {
        state.SkipWithError(problem.toStdString().c_str());
        return;
    }
    ui::QtTextMeasurer fonts;
    app::FaceFrameBuilder builder(fonts);
    ui::FaceComposer composer(fonts);
    const app::FaceLooks looks;
    const app::FaceData data = rig.data();
    const common::CallTime today = common::localNow();
    QImage target;
    for (auto _ : state) {
        const app::FaceFrame frame = builder.build(data, true, looks, today);
        composer.compose(frame, pictures, scale, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(ComposeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void DecideFrame(benchmark::State& state)
{
    Rig rig;
    ui::QtTextMeasurer fonts;
    app::FaceFrameBuilder builder(fonts);
    const app::FaceLooks looks;
    const app::FaceData data = rig.data();
    const common::CallTime today = common::localNow();
    for (auto _ : state) {
        app::FaceFrame frame = builder.build(data, true, looks, today);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(DecideFrame)->Unit(benchmark::kMicrosecond);

void LoadPictures(benchmark::State& state)
{
    const bool dense = state.range(0) != 0;
    for (auto _ : state) {
        ui::FacePictures pictures;
        QString problem;
        if (!pictures.load(QStringLiteral(ROVIZOV_IMAGES), &problem, dense)) {
            state.SkipWithError(problem.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(pictures);
    }
}
BENCHMARK(LoadPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
