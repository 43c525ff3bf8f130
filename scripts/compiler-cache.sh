# Sourced by the build scripts: compiles through ccache where it is installed, so that a fresh
# clone or a new build folder rebuilds only what changed since any earlier build on this machine.
# The cache ignores the folder that a build runs in (paths below the project's root are taken as
# relative), so that two clones share it. Sets compiler_cache_args for cmake's first configure.
compiler_cache_args=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  # The windows library's precompiled header is cached too.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  compiler_cache_args=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
