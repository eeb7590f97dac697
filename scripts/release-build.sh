# Sourced by run-main.sh and run-tests.sh: the release build's folder and cache settings. Both
# configure build/release with exactly these, so the test command's release phase reuses what the
# run command (or its smoke test) built and only adds the test programs.
#
# Debug information is most of the compile time: the release build carries none and is optimised
# at -O1, a quarter cheaper to compile than -O2.
release_build=build/release
release_settings=(-G Ninja -DVINDARA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG")

configure_release() {
  cmake -S . -B "$release_build" "${release_settings[@]}" >/dev/null
}
