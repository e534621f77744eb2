# Shared by the fuzz scripts (sourced from the top of the tree): the build
# folder, the targets, libFuzzer's options and the build of the targets.
# Environment: PELNIX_FUZZ_BUILD (build folder, default build/fuzz),
# PELNIX_FUZZ_JOBS (build jobs, default 2).

fuzz_build="${PELNIX_FUZZ_BUILD:-build/fuzz}"
# The targets of the shared short run; calculate-heavy runs only when named.
fuzz_targets=(calculate eval number-text)
fuzz_options=(-max_len=8192 -timeout=10 -rss_limit_mb=2048)

# build_fuzz_targets TARGET... into $fuzz_build, with the sanitizers.
build_fuzz_targets() {
  cmake -S . -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELNIX_FUZZ=ON -DPELNIX_UI=OFF -DPELNIX_TESTS=OFF > /dev/null
  cmake --build "$fuzz_build" -j"${PELNIX_FUZZ_JOBS:-2}" --target "${@/%/-fuzzer}"
}

# The options of one target: its dictionary, fuzz/<target>.dict, if it has
# one; the heavy target's inputs may take seconds on a busy machine.
fuzz_target_options() {
  if [ -f "fuzz/$1.dict" ]; then echo "-dict=fuzz/$1.dict"; fi
  if [ "$1" = calculate-heavy ]; then echo "-dict=fuzz/calculate.dict -timeout=60"; fi
}
