# Sourced by the build scripts. ccache (when installed) keys its entries on paths relative to the
# checkout, so a fresh clone in another folder of the same machine (as CI makes one) finds what an
# earlier build of the same sources left. The precompiled headers need the sloppiness below. The
# compilation folder is left out of the key, or no entry with debug information would serve another
# clone (its paths then name the folder that first compiled a source).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
