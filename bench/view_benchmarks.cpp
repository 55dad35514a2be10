// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks through the Qt view on real widgets (offscreen platform), against the toolkit alone
// showing the same change: the same button clicked, its click setting the same widgets
// directly to what the program's click leaves them showing. Both include the paint that
// follows, so the difference is what the program adds to a click.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_colour.h"
#include "bench_form.h"
#include "bench_states.h"
#include "click_meter.h"
#include "form/marvek_car.h"

namespace marvek::bench {

namespace {

// One widget's change as the toolkit would make it without the program in between.
struct WidgetChange {
    QWidget* widget;
    ControlKind kind;
    ControlState before;
    ControlState after;
};

void applyDirectly(const WidgetChange& change) {
    const ControlState& s = change.after;
    switch (change.kind) {
        case ControlKind::Label: {
            auto* label = static_cast<QLabel*>(change.widget);
            if (s.back != change.before.back || s.fore != change.before.fore) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::Window, toQColor(s.back));
                palette.setColor(QPalette::WindowText, toQColor(s.fore));
                label->setPalette(palette);
            }
            label->setText(s.caption);
            break;
        }
        case ControlKind::Button: {
            auto* button = static_cast<QAbstractButton*>(change.widget);
            button->setText(s.caption);
            button->setEnabled(s.enabled);
            break;
        }
        case ControlKind::TextBox:
            static_cast<QLineEdit*>(change.widget)->setText(s.caption);
            break;
        case ControlKind::Panel:
            change.widget->setVisible(s.visible);
            break;
        case ControlKind::ObjectArea:
            break;
    }
}

struct ViewCase {
    const char* label;
    const char* button;
    void (*prepare)(BenchForm&);
};

const std::vector<ViewCase>& viewCases() {
    static const std::vector<ViewCase> cases{
        {"ComLBT", "ComLBT", &midCampaign},
        {"ComOUT", "ComOUT",
         [](BenchForm& bench) {
             midCampaign(bench);
             bench.click("ComLBT");
         }},
        {"ComGAM", "ComGAM",
         [](BenchForm& bench) {
             startUp(bench);
             bench.form().Namtext.setText(QStringLiteral("BENCH"));
             bench.click("ComGAM");
         }},
        {"ComHOF", "ComHOF", &midCampaign},
        {"ComECAMP", "ComECAMP", &midCampaign},
        {"ComDIF", "ComDIF", &midCampaign},
    };
    return cases;
}

// The window on the prepared form, every pending paint done.
struct ViewBench {
    BenchForm bench;
    MainWindow window{bench.form(), [] {}};
    BenchState start;

    explicit ViewBench(const ViewCase& click) {
        window.show();
        click.prepare(bench);
        QApplication::processEvents();
        start = takeState(bench);
    }
    void reset() {
        putState(bench, start, false);
        bench.dialogs().clearAnswers();
        QApplication::processEvents();
    }
    QAbstractButton* button(const char* name) {
        return qobject_cast<QAbstractButton*>(window.controlWidget(QString::fromLatin1(name)));
    }
};

// Clicks the button from the case's starting state again and again, paint included.
void measureClicks(benchmark::State& state, ViewBench& view, QAbstractButton* button) {
    ClickMeter meter;
    for (auto _ : state) {
        view.reset();
        state.SetIterationTime(meter.measure([&] {
            button->click();
            QApplication::processEvents();
        }));
    }
    meter.report(state);
}

void BM_ViewClick(benchmark::State& state, const ViewCase& click) {
    ViewBench view(click);
    QAbstractButton* button = view.button(click.button);
    if (!button || !button->isEnabled()) {
        state.SkipWithError("the button is not there or not enabled");
        return;
    }
    measureClicks(state, view, button);
}

// Takes the program out of the button's click: the click changes the widgets directly to what
// the program's click leaves them showing, and runs `extra` (nothing, or a save's floor).
std::size_t rewireToToolkit(ViewBench& view, const ViewCase& click, std::function<void()> extra) {
    view.button(click.button)->click();
    auto changes = std::make_shared<std::vector<WidgetChange>>();
    const FormSnapshot after = view.bench.form().snapshot();
    const auto& controls = view.bench.form().controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!(after.controls[i] == view.start.form.controls[i]))
            changes->push_back({view.window.controlWidget(controls[i]->name()), controls[i]->kind(),
                                view.start.form.controls[i], after.controls[i]});
    }
    QAbstractButton* button = view.button(click.button);
    QObject::disconnect(button, &QAbstractButton::clicked, &view.window, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, button, [changes, extra] {
        for (const WidgetChange& change : *changes)
            applyDirectly(change);
        extra();
    });
    return changes->size();
}

void BM_ToolkitAlone(benchmark::State& state, const ViewCase& click) {
    ViewBench view(click);
    const std::size_t changed = rewireToToolkit(view, click, [] {});
    QAbstractButton* button = view.button(click.button);
    measureClicks(state, view, button);
    state.counters["widgets_changed"] = static_cast<double>(changed);
}

// OK through the view (the undo history, the save, the widgets and their paint) against the
// toolkit alone showing the same change and saving 100 lines durably in the same directory,
// the two windows taking turns in one run.
void BM_ViewRecordingOverToolkit(benchmark::State& state) {
    const ViewCase click{"ComSBAT", "ComSBAT", &battleChosen};
    ViewBench program(click);
    ViewBench toolkit(click);
    const QString floorPath = toolkit.bench.path(QStringLiteral("floor.dat"));
    int turn = 0;
    rewireToToolkit(toolkit, click, [&floorPath, &turn] {
        QByteArray bytes;
        for (int line = 1; line <= 100; ++line)
            bytes += QByteArray::number(line <= 30 ? line * 7 + turn % 2 : 0) + "\r\n";
        ++turn;
        QSaveFile file(floorPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.commit();
        // The folder synced too, as a durable save does, so that the rename survives.
        const int folder =
            ::open(QFile::encodeName(QFileInfo(floorPath).absolutePath()).constData(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    });
    QAbstractButton* programButton = program.button(click.button);
    QAbstractButton* toolkitButton = toolkit.button(click.button);
    ClickMeter alone;
    ClickMeter recording;
    for (auto _ : state) {
        toolkit.reset();
        alone.measure([&] {
            toolkitButton->click();
            QApplication::processEvents();
        });
        putState(program.bench, program.start, true);
        QApplication::processEvents();
        state.SetIterationTime(recording.measure([&] {
            programButton->click();
            QApplication::processEvents();
        }));
    }
    alone.report(state, "toolkit_");
    recording.report(state, "record_");
    state.counters["ratio"] = recording.median() / alone.median();
}
BENCHMARK(BM_ViewRecordingOverToolkit)
    ->Name("view/ComSBAT_over_toolkit_and_floor")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

const bool registered = [] {
    for (const ViewCase& click : viewCases()) {
        const std::string name = click.label;
        benchmark::RegisterBenchmark(("view/" + name + "/click").c_str(),
                                     [&click](benchmark::State& s) { BM_ViewClick(s, click); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("view/" + name + "/toolkit_alone").c_str(),
                                     [&click](benchmark::State& s) { BM_ToolkitAlone(s, click); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

}  // namespace marvek::bench

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
