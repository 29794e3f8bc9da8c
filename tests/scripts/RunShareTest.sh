#!/usr/bin/env bash
# tests/RunShare.cmake: the shares of a test executable run each of its tests once, suites whole and in
# order, cut by the cost table, a suite the table does not know at the group's average.
set -euo pipefail
cmake=$1
runshare=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# A test executable that lists the tests its filter selects as GoogleTest does and otherwise prints the filter;
# its tests are those TESTS names, if any.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
set -f
tests=(Light.{a,b,c,d,e,f} Heavy.a Other.{a,b,c,d,e,f} Seeds/Sequence.Random/{0,1,2,3} Added.a)
[[ -z ${TESTS:-} ]] || read -ra tests <<<"$TESTS"
filter=${2#--gtest_filter=}
if [[ $1 != --gtest_list_tests ]]; then
    echo "$filter"
    exit 0
fi
positive=${filter%%-*}
positive=${positive:-*}
negative=
[[ $filter == *-* ]] && negative=${filter#*-}
suite=
for test in "${tests[@]}"; do
    selected=false
    for pattern in ${positive//:/ }; do
        [[ $test == $pattern ]] && selected=true
    done
    for pattern in ${negative//:/ }; do
        [[ $test == $pattern ]] && selected=false
    done
    [[ $selected == true ]] || continue
    if [[ ${test%.*} != "$suite" ]]; then
        suite=${test%.*}
        echo "$suite."
    fi
    echo "  ${test##*.}"
done
PROGRAM
chmod +x "$work/program"
# Added is a suite the table does not know.
cat >"$work/costs" <<'COSTS'
# a comment
group Light 6 6.000
group Heavy 1 12.000
group Other 6 6.000
group Seeds/Sequence 4 4.000
group Cases/Swept 4 8.000
group Short 1 2.000
other Heavy 1 900.000
COSTS

# shares <n> [cmake arguments...]: the filters of shares 0 ... n-1, a line each.
shares() {
    local n=$1
    shift
    for ((share = 0; share < n; ++share)); do
        echo "$("$cmake" -DPROGRAM="$work/program" -DSHARE=$share -DSHARES="$n" "$@" -P "$runshare")"
    done
}

# The one test of Heavy costs as much as Light and Other together; the filter's exclusions stay.
got=$(shares 3 -DCOSTS="$work/costs" -DGROUP=group "-DFILTER=-Seeds/Sequence.*")
want='Light.*:-Seeds/Sequence.*
Heavy.*:-Seeds/Sequence.*
Other.*:Added.*:-Seeds/Sequence.*'
[[ $got == "$want" ]] || fail "by cost: got
$got"

# Without a table every test costs the same, and no share is left without a suite while another has two.
got=$(shares 3 "-DFILTER=Light.*:Heavy.*:Other.*")
want='Light.*:
Heavy.*:
Other.*:'
[[ $got == "$want" ]] || fail "without a table: got
$got"

got=$(shares 2 -DCOSTS="$work/costs" -DGROUP=group -DBY_TEST=ON "-DFILTER=Seeds/Sequence.*")
want='Seeds/Sequence.Random/0:Seeds/Sequence.Random/1:
Seeds/Sequence.Random/2:Seeds/Sequence.Random/3:'
[[ $got == "$want" ]] || fail "by test, the seeds in two runs: got
$got"

# A suite of cases instantiated as Cases/<suite> is dealt out test by test among whole suites.
got=$(TESTS="Short.a Cases/Swept.Case/0 Cases/Swept.Case/1 Cases/Swept.Case/2 Cases/Swept.Case/3 Heavy.a" \
    shares 3 -DCOSTS="$work/costs" -DGROUP=group)
want='Short.*:Cases/Swept.Case/0:Cases/Swept.Case/1:Cases/Swept.Case/2:
Cases/Swept.Case/3:
Heavy.*:'
[[ $got == "$want" ]] || fail "cases among suites: got
$got"

# More shares than suites: each suite still runs once.
got=$(shares 9 -DCOSTS="$work/costs" -DGROUP=group | tr ':' '\n' | grep . | sort | tr '\n' ' ')
[[ $got == "Added.* Heavy.* Light.* Other.* Seeds/Sequence.* " ]] || fail "nine shares ran: $got"

if [[ $failures -ne 0 ]]; then
    echo "$failures failed"
    exit 1
fi
echo "RunShare.cmake: every case passed"
