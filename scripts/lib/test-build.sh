# The test build, build/test: the game, the headless runner, the asset kit and the
# tests, warnings as errors; the benchmarks are bench/run's. Source this file.
# shellcheck source=ccache.sh
. scripts/lib/ccache.sh
configure_test_build() {
  if [ ! -f build/test/build.ninja ]; then
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMCARD_WERROR=ON \
      -DNUMCARD_BENCH=OFF "${ccache_launcher[@]}" >/dev/null
  fi
}
