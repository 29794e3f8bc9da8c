#!/usr/bin/env bash
# scripts/test as a gate: run in a copy of the checkout whose builds, installs and test runs are stubs that
# succeed or fail on request, it must end non-zero whenever a step fails, and run the sanitizer tree's
# failed tests again only when the leak checker's tracer is what failed. Nothing is built.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/checkout/scripts" "$work/checkout/tests" "$work/checkout/build/tests/examples"
cp "$script" "$work/checkout/scripts/test"
chmod +x "$work/checkout/scripts/test"
touch "$work/checkout/tests/lsan.supp"
echo "CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=-O2 -g1 -DNDEBUG" >"$work/checkout/build/CMakeCache.txt"
calls=$work/calls

# stub <path>: a program that logs its name and arguments, and fails when FAIL (a pattern) matches them.
stub() {
    cat >"$1" <<'STUB'
#!/usr/bin/env bash
line="$(basename "$0") $*"
echo "$line" >>"$CALLS"
if [[ "$line" == *"ctest --test-dir build-asan"* && "$line" != *--rerun-failed* && -n "${TRACER:-}" ]]; then
    echo "==1==LeakSanitizer has encountered a fatal error."
    exit 8
fi
if [[ -n "${FAIL:-}" && "$line" == *$FAIL* ]]; then
    echo "stub: failing on purpose"
    exit 3
fi
STUB
    chmod +x "$1"
}
stub "$work/checkout/scripts/install-deps"
stub "$work/checkout/scripts/build"
stub "$work/checkout/build/tests/examples/tabulon_examples_tests"
stub "$work/bin/cmake"
stub "$work/bin/ctest"

failures=0
# expect <status: 0 or nonzero> <FAIL pattern> <TRACER> <what must have run, or !what must not>...
expect() {
    local want=$1 fail=$2 tracer=$3
    shift 3
    : >"$calls"
    local status=0
    CALLS=$calls FAIL=$fail TRACER=$tracer PATH="$work/bin:$PATH" "$work/checkout/scripts/test" \
        >"$work/out" 2>&1 || status=$?
    local case="FAIL='$fail' TRACER='$tracer'"
    if [[ $want == 0 && $status -ne 0 ]] || [[ $want != 0 && $status -eq 0 ]]; then
        echo "$case: ended with status $status, expected $want"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    fi
    local call
    for call in "$@"; do
        if [[ $call == !* ]]; then
            if grep -qF -- "${call#!}" "$calls"; then
                echo "$case: ran '${call#!}', which it must not"
                failures=$((failures + 1))
            fi
        elif ! grep -qF -- "$call" "$calls"; then
            echo "$case: did not run '$call'"
            failures=$((failures + 1))
        fi
    done
}

# Every step passing: both trees tested, no second run; the example's builds take tree 1's flags.
expect 0 "" "" "ctest --test-dir build " "ctest --test-dir build-asan" "!--rerun-failed" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG -DTABULON_SOURCE_DIR="
# A failing step ends the run there, whichever it is.
expect nonzero "install-deps" "" "!build --target"
expect nonzero "build --target tabulon_tests" "" "!ctest"
expect nonzero "ctest --test-dir build " "" "!build --sanitize"
expect nonzero "cmake --install" "" "!build --sanitize"
expect nonzero "cmake --build build-embedding-installed" "" "!build --sanitize"
expect nonzero "tabulon_examples_tests" "" "!build --sanitize"
expect nonzero "build --sanitize" "" "!ctest --test-dir build-asan"
# The sanitizer tree's tests failing fail the run, with no second try.
expect nonzero "ctest --test-dir build-asan" "" "!--rerun-failed"
# The tracer's failure alone: the failed tests run again, and their second run decides.
expect 0 "" 1 "ctest --test-dir build-asan --output-on-failure --rerun-failed"
expect nonzero "--rerun-failed" 1 "--rerun-failed"

if [[ $failures -ne 0 ]]; then
    echo "$failures failures"
    exit 1
fi
echo "scripts/test ends as its steps do"
