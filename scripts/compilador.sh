# Sourced by the build scripts: compile through ccache when it is there, keyed on paths relative
# to the checkout, so a fresh clone reuses what an earlier build of the same sources compiled.
lanzador=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
