# ccache for every build the scripts configure: the launcher options in
# ${ccache_launcher[@]} (empty without ccache), and paths under the clone taken
# relative to it, so that another clone of the project (each CI run is one)
# finds the objects an earlier one compiled. Source this file from the root.
ccache_launcher=()
if command -v ccache >/dev/null; then
  ccache_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
  # Debug information names the build folder; a cached object may name another clone's.
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
