# Sourced by the bench scripts, so that they all measure one build the same way:
#   buildBench <targets...>   configures build-bench/ (Release, no tests) and builds the targets.
# Needs `root`, the repository's top directory.
buildBench() {
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTRAVIK_TESTS=OFF >/dev/null
    cmake --build "$root/build-bench" --target "$@" >/dev/null
}
