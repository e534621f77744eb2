// Names of the benchmarks, shared by their registration and the summary that
// reads their figures back.
#pragma once

#include <array>
#include <string>

namespace pelnix::bench {

// The ways a corpus group is evaluated, in the summary's column order.
inline constexpr const char* PelnixSide = "pelnix";
inline constexpr const char* ReferenceSide = "reference";              // read, evaluate, write
inline constexpr const char* ReferenceEvalOnlySide = "reference-eval";  // read, evaluate
inline constexpr const char* MuparserSide = "muparser";                // fresh parser each time
inline constexpr const char* MuparserReusedSide = "muparser-reused";   // one parser, SetExpr + Eval

inline std::string CorpusRunName(const std::string& group, const char* side) {
    return "corpus/" + group + "/" + side;
}

inline constexpr std::array<const char*, 4> GrowthSeries = {"flat-chain", "sibling-groups", "deep-nesting",
                                                            "nested-calls"};
inline constexpr std::array<long, 4> GrowthSizes = {1'000, 10'000, 100'000, 1'000'000};

inline std::string GrowthRunName(const char* series, long n) {
    return std::string("growth/") + series + "/" + std::to_string(n);
}

// Heavy input: one call of pyth among few and among many global variables,
// and a run of digits beside "1+1+...+1" of the same length.
inline constexpr std::array<long, 2> PythGlobalCounts = {2, 100'000};
inline constexpr std::array<long, 2> DigitRunLengths = {1'000'000, 10'000'000};

inline std::string PythCallRunName(long globals) { return "heavy/pyth-call/" + std::to_string(globals) + "-globals"; }
inline std::string DigitRunName(long length) { return "heavy/digit-run/" + std::to_string(length); }
inline std::string FlatSumRunName(long length) { return "heavy/flat-sum/" + std::to_string(length); }

}  // namespace pelnix::bench
