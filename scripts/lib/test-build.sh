# The test build, build/test: the game, the headless runner, the asset kit and the
# tests, warnings as errors; the benchmarks are bench/run's. Every script that needs
# build/test configures it through this one function. Source this file from the root.
configure_test_build() {
  if [ ! -f build/test/build.ninja ]; then
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMCARD_WERROR=ON \
      -DNUMCARD_BENCH=OFF >/dev/null
  fi
}
