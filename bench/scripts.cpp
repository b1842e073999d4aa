// Loading the name list of a script snippet library of 10,000 snippets, as
// the JavaScript assistant does each time it is shown: reading the index,
// sorting the names and filling the name field's list.
//
// Usage: scripts [folder for the generated library] [snippets]

#include "scriptassist/TForm7.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/AtomicFile.h"

namespace {

// An index of n entries with names of mixed letter case and umlauts, and
// one small data file per entry.
void makeLibrary(const std::string& folder, int n) {
    // The fixed seed makes repeated runs of the same build sort the same names, so their times can
    // be compared.
    std::mt19937 rng(7);
    // Umlauts are single bytes. The literal after pr\xFC is split because a hex escape takes in
    // all hex digits that follow, and the f and e of "fe" are such digits.
    const char* const words[] = {"Uhr",
                                 "Status",
                                 "Fenster",
                                 "Bild",
                                 "Men\xFC",
                                 "pr\xFC"
                                 "fe",
                                 "Formular",
                                 "laufschrift",
                                 "Datum",
                                 "Cookie"};
    core::AtomicFile index(folder + "/scriptor.idx");
    for (int i = 0; i < n; ++i) {
        // The 10 must match the length of words. Names may repeat; the data name below cannot, as
        // it carries i.
        std::string name = std::string(words[rng() % 10]) + " " + words[rng() % 10] + " " +
                           std::to_string(rng() % 100000);
        std::string data = "script" + std::to_string(i);
        // Two index lines per entry, the name and then the data file's name without its extension:
        // entry 7 has "script7" as its second line and script7.dat as its file.
        index.writeLine(name);
        index.writeLine(data);
        core::AtomicFile dat(folder + "/" + data + ".dat");
        dat.write("function f" + std::to_string(i) + "() {\r\n  window.status=\"" + name +
                  "\";\r\n}");
        dat.commit();
    }
    // Committed last, after the data files that the index refers to.
    index.commit();
}

// Needs at least one value; with 31 runs it returns v[15], the sixteenth smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    // Text that is not a number gives 0, and the library is then generated without entries.
    const int snippets = argc > 2 ? std::atoi(argv[2]) : 10000;
    const QString dir = folder + QStringLiteral("/library");
    QDir().mkpath(dir);
    makeLibrary(QFile::encodeName(dir).toStdString(), snippets);

    TComboBox list;
    constexpr int kRuns = 31;
    std::vector<double> read, fill, total;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        // Emptying the list left by the previous run lies inside the timed part and counts towards
        // the read time.
        list.setItems({});
        const QStringList names = TForm7::ScriptNames(dir + QLatin1Char('/'));
        const double r = static_cast<double>(t.nsecsElapsed()) / 1e6;
        TForm7::ShowScriptNames(&list, names);
        const double all = static_cast<double>(t.nsecsElapsed()) / 1e6;
        read.push_back(r);
        // Both readings run from the same start, so the fill time is their difference: 30 ms after
        // reading and 80 ms at the end make 50 ms of filling.
        fill.push_back(all - r);
        total.push_back(all);
        // A run that lost entries would look fast, so a wrong count ends the benchmark instead of
        // being timed. Entries with equal names must therefore all stay in the list.
        if (list.count() != snippets) {
            std::fprintf(stderr, "wrong count %d\n", list.count());
            return 1;
        }
    }
    std::printf("script library of %d snippets, %d runs (median / fastest, ms)\n", snippets, kRuns);
    std::printf("  read index and sort names   %8.2f / %8.2f\n", median(read),
                *std::min_element(read.begin(), read.end()));
    std::printf("  fill the name list          %8.2f / %8.2f\n", median(fill),
                *std::min_element(fill.begin(), fill.end()));
    std::printf("  LoadScriptNames in all      %8.2f / %8.2f   (limit 100)\n", median(total),
                *std::min_element(total.begin(), total.end()));
    // Returns 0 only below the limit; exactly 100.0 ms gives 1, as a wrong count does.
    return median(total) < 100.0 ? 0 : 1;
}
