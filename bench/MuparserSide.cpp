#include "MuparserSide.h"

#include <muParser.h>

#include <cmath>
#include <stdexcept>

#include "BenchNames.h"
#include "GroupRunner.h"

namespace pelnix::bench {

namespace {

// The counterparts of the calculator's start lists.
double StartPi = 3.14159265358979;
double StartG = 9.8;
double Pyth(double x, double y) { return std::pow(x * x + y * y, 0.5); }
double Reci(double n) { return 1 / n; }
double ChildCount(double a, double b) { return a * b; }

void DefineStartLists(mu::Parser& parser) {
    parser.DefineVar("pi", &StartPi);
    parser.DefineVar("g", &StartG);
    parser.DefineFun("pyth", Pyth);
    parser.DefineFun("reci", Reci);
    parser.DefineFun("child_count", ChildCount);
}

// muparser's errors are not std::exception; the benchmarks report them as one.
template <class Work>
double WithStandardErrors(Work work) {
    try {
        return work();
    } catch (const mu::Parser::exception_type& error) {
        throw std::runtime_error(error.GetMsg());
    }
}

// What one calculation costs with muparser: a new parser, set up, one text.
double OneShot(const std::string& text) {
    return WithStandardErrors([&] {
        mu::Parser parser;
        DefineStartLists(parser);
        parser.SetExpr(text);
        return parser.Eval();
    });
}

void BM_MuparserOneShot(benchmark::State& state, const TCorpusGroup* group) {
    RunOverTexts(state, group->MuparserTexts, OneShot);
}

// For comparison only: one parser built once and reused, as a program that
// evaluates many texts would do.
void BM_MuparserReused(benchmark::State& state, const TCorpusGroup* group) {
    mu::Parser parser;
    DefineStartLists(parser);
    RunOverTexts(state, group->MuparserTexts, [&](const std::string& text) {
        return WithStandardErrors([&] {
            parser.SetExpr(text);
            return parser.Eval();
        });
    });
}

}  // namespace

std::string MuparserVersion() { return mu::ParserVersion; }

std::optional<double> MuparserValue(const std::string& text) { return OneShot(text); }

void RegisterMuparserBenchmarks(const TCorpusGroup& group) {
    benchmark::RegisterBenchmark(CorpusRunName(group.Name, MuparserSide).c_str(), BM_MuparserOneShot, &group);
    benchmark::RegisterBenchmark(CorpusRunName(group.Name, MuparserReusedSide).c_str(), BM_MuparserReused, &group);
}

}  // namespace pelnix::bench
