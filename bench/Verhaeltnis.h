// The console report of Google Benchmark, followed by the ratios of named pairs of benchmarks
// measured in the same run (the median when repetitions were asked for, else the one run), of
// the wall-clock time and of the CPU time (a save waits for the disk, whose answer varies with
// whatever else the machine writes).
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchlog {

class VerhaeltnisBericht : public benchmark::ConsoleReporter {
public:
    struct Paar {
        std::string oben;  // e.g. "LogLaden/100000"
        std::string unten; // the benchmark it is measured against
    };
    explicit VerhaeltnisBericht(std::vector<Paar> paare) : paare_(std::move(paare)) {}

    void ReportRuns(const std::vector<Run>& laeufe) override {
        ConsoleReporter::ReportRuns(laeufe);
        for (const Run& r : laeufe) {
            const std::string name =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const Zeiten z{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median_[name] = z;
            else if (r.run_type == Run::RT_Iteration)
                einzeln_[name] = z;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Paar& p : paare_) {
            const Zeiten oben = Zeit(p.oben), unten = Zeit(p.unten);
            if (oben.wand > 0 && unten.wand > 0 && oben.cpu > 0 && unten.cpu > 0)
                std::printf("ratio %s / %s = %.2f (CPU %.2f)\n", p.oben.c_str(), p.unten.c_str(),
                            oben.wand / unten.wand, oben.cpu / unten.cpu);
        }
    }

private:
    struct Zeiten {
        double wand = 0, cpu = 0;
    };
    Zeiten Zeit(const std::string& name) const {
        if (const auto it = median_.find(name); it != median_.end())
            return it->second;
        if (const auto it = einzeln_.find(name); it != einzeln_.end())
            return it->second;
        return {};
    }

    std::vector<Paar> paare_;
    std::map<std::string, Zeiten> median_, einzeln_;
};

// Runs the benchmarks asked for on the command line with that report.
inline void Laufen(int& argc, char** argv, std::vector<VerhaeltnisBericht::Paar> paare) {
    benchmark::Initialize(&argc, argv);
    VerhaeltnisBericht bericht(std::move(paare));
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
}

} // namespace benchlog
