#!/usr/bin/env bash
# scripts/starved: the command runs pinned to the core beside SHARE's busy loops and answers its status,
# and no loop outlives the run: not when the command ends, nor on Ctrl+C or a signal to the script, nor
# when the script is killed outright.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# The busy loops of the script of that process id.
loops_of() { pgrep -fc "starved-loop $1\$" || true; }
# Waits (two minutes at most) until the script of that id has no loop left.
loops_end() {
    local deadline=$((SECONDS + 120))
    while [[ $(loops_of "$1") -ne 0 && $SECONDS -lt $deadline ]]; do
        sleep 0.1
    done
    [[ $(loops_of "$1") -eq 0 ]]
}
# The last and the first core this shell may use.
cores=$(taskset -cp $$ | sed 's/.*: *//' | tr ',' '\n')
core=$(sed 's/.*-//' <<<"$cores" | sort -n | tail -1)
first=$(sed 's/-.*//' <<<"$cores" | sort -n | head -1)

# Inside the command: its core, the script's loops, those of them in the command's session, the session and
# the script's id.
"$script" 1/4 bash -c "taskset -cp \$\$ | sed 's/.*: *//' >$work/core; pgrep -fc \"starved-loop \$PPID\\\$\" >$work/loops
    pgrep -s 0 -fc \"starved-loop \$PPID\\\$\" >$work/session-loops; ps -o sid= -p \$\$ >$work/session; echo \$PPID >$work/pid" \
    2>"$work/err" || fail "a command that succeeds: status $?"
[[ $(cat "$work/core") == "$core" ]] || fail "pinned to core $(cat "$work/core"), not the last one, $core"
[[ $(cat "$work/loops") == 3 ]] || fail "a quarter of the core: $(cat "$work/loops") loops, not 3"
# Linux schedules a session's threads as one group: loops in the caller's session would leave all else it
# runs a sliver of the other cores.
[[ $(cat "$work/session") -ne $(ps -o sid= -p $$) ]] || fail "the loops and the command run in the caller's session"
[[ $(cat "$work/session-loops") == 3 ]] || fail "$(cat "$work/session-loops") of 3 loops in the command's session"
loops_end "$(cat "$work/pid")" || fail "loops left after the command ended"
grep -q "^starved: status 0 after " "$work/err" || fail "no time told: $(cat "$work/err")"

TABULON_STARVED_CORE=$first "$script" 0.5 bash -c "taskset -cp \$\$ | sed 's/.*: *//' >$work/core" 2>/dev/null
[[ $(cat "$work/core") == "$first" ]] || fail "TABULON_STARVED_CORE=$first ran on $(cat "$work/core")"

status=0
"$script" 0.5 bash -c 'exit 7' 2>/dev/null || status=$?
[[ $status -eq 7 ]] || fail "the command's status 7 came back as $status"

for share in "" 2 abc 1/0 0; do
    status=0
    "$script" $share true 2>/dev/null || status=$?
    [[ $status -eq 2 ]] || fail "share '$share': status $status, not the usage's 2"
done

# Ctrl+C (SIGINT to the script's process group), a SIGTERM, and SIGKILL to the script alone. The script
# leads a group of its own, with SIGINT as a terminal leaves it.
for signal in INT TERM KILL; do
    command_pid=$work/command-$signal
    setsid env --default-signal=INT "$script" 1/3 bash -c "echo \$\$ >$command_pid; exec sleep 600" 2>/dev/null &
    pid=$!
    deadline=$((SECONDS + 120))
    while [[ ! -s $command_pid || $(loops_of "$pid") -ne 2 ]] && [[ $SECONDS -lt $deadline ]]; do
        sleep 0.1
    done
    [[ $(loops_of "$pid") -eq 2 ]] || fail "$signal: the loops did not start"
    if [[ $signal == INT ]]; then
        kill -INT -- "-$pid"
    else
        kill "-$signal" "$pid"
    fi
    status=0
    wait "$pid" || status=$?
    loops_end "$pid" || fail "$signal: loops left"
    if [[ $signal != KILL ]]; then
        [[ $status -ne 0 ]] || fail "$signal: status 0"
        deadline=$((SECONDS + 120))
        while kill -0 "$(cat "$command_pid")" 2>/dev/null && [[ $SECONDS -lt $deadline ]]; do
            sleep 0.1
        done
        kill -0 "$(cat "$command_pid")" 2>/dev/null && fail "$signal: the command is still running"
    fi
    # Killed outright, the script leaves its command; the test ends it.
    kill "$(cat "$command_pid")" 2>/dev/null || true
done

if [[ $failures -ne 0 ]]; then
    echo "$failures failed"
    exit 1
fi
echo "scripts/starved: every case passed"
