#!/usr/bin/env bash
# Prints labels and cards to a real CUPS scheduler with cassfold -d (and a
# PDF through the print-queue module with queue_send): a
# private cupsd in a scratch folder (its own configuration, a local socket
# there and nowhere else, its logs there) with one raw queue whose device is a
# capture backend that writes each job into a file. Checks that the captured
# bytes are the printer file's bytes, the document format, title and options
# of each job, that a printer's correction reaches its job, and the messages
# for a missing queue, a refused job and a
# stopped scheduler. The scheduler is stopped at the end, also on failure.
#
# Usage: cups_queue_test.sh QUEUE_SEND CASSFOLD
# Exits 0 when every check passes, 1 on a failure (the scratch folder is kept
# and its path printed), 77 when not run as root (cupsd runs its backends as
# the lp user, which only root can arrange). The scratch folder is made in
# TMPDIR (or /tmp): the lp user must reach it, and a socket's path must stay
# short, wherever the build tree lies.
set -u

readonly kSkip=77
readonly kPollInterval=0.1
readonly kPollTries=200  # kPollTries * kPollInterval = 20 seconds
readonly kQueue=capture
readonly kRawType=application/vnd.cups-raw

queueSend=${1:-}
cassfold=${2:-}
if [ ! -x "$queueSend" ] || [ ! -x "$cassfold" ]; then
    echo "usage: $0 QUEUE_SEND CASSFOLD" >&2
    exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "not root, so cupsd cannot run its backends as lp; skipping." >&2
    exit "$kSkip"
fi
# The scheduler and the admin tools live in sbin, which a test runner's PATH may lack.
PATH=$PATH:/usr/sbin
cupsd=$(command -v cupsd) || { echo "FAIL: cupsd is not installed (Debian package cups-daemon)" >&2; exit 1; }
source=$(cd "$(dirname "$0")/../.." && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/cassfold-cups.XXXXXX") || exit 1
chmod 755 "$scratch"
socket=$scratch/cups.sock
out=$scratch/out
cupsdPid=
passed=0

stopScheduler() {
    [ -n "$cupsdPid" ] || return 0
    kill "$cupsdPid" 2>/dev/null
    wait "$cupsdPid" 2>/dev/null
    cupsdPid=
}

editPid=
finish() {
    [ -n "$editPid" ] && kill "$editPid" 2>/dev/null
    stopScheduler
    if [ "$passed" -eq 1 ]; then
        rm -rf "$scratch"
    else
        echo "Scratch folder kept: $scratch" >&2
        echo "---- end of the scheduler's error log ----" >&2
        tail -n 40 "$scratch/log/error_log" >&2 2>/dev/null
    fi
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# waitFor DESCRIPTION COMMAND...: retries COMMAND until it succeeds, for at most 20 seconds.
waitFor() {
    local description=$1
    shift
    local tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt "$kPollTries" ] || fail "timed out waiting for $description"
        sleep "$kPollInterval"
    done
}

# The scheduler's folders, its own configuration, and a ServerBin that links
# the system's helpers and adds the capture backend.
mkdir -p "$scratch"/{bin/backend,spool,tmp,cache,state,log,out}
for helper in /usr/lib/cups/backend/*; do ln -s "$helper" "$scratch/bin/backend/"; done
for folder in daemon notifier filter; do
    [ -d "/usr/lib/cups/$folder" ] && ln -s "/usr/lib/cups/$folder" "$scratch/bin/$folder"
done
# Called without arguments it names its device; for a job it writes the
# title, content type and options to FILE-ID.job and the document to FILE-ID.
cat >"$scratch/bin/backend/capture" <<'EOF'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture each job into a file"'; exit 0; }
printf '%s\n%s\n%s\n' "$3" "$CONTENT_TYPE" "$5" >"${DEVICE_URI#capture:}-$1.job" && exec cat "${6:--}" >"${DEVICE_URI#capture:}-$1"
EOF
chmod 755 "$scratch/bin/backend/capture"
# Backends and filters run as lp: the folders they write to are lp's.
chown lp "$scratch/tmp" "$out"

cat >"$scratch/cups-files.conf" <<EOF
User lp
Group lp
SystemGroup root
ServerRoot $scratch
ServerBin $scratch/bin
RequestRoot $scratch/spool
TempDir $scratch/tmp
CacheDir $scratch/cache
StateDir $scratch/state
AccessLog $scratch/log/access_log
ErrorLog $scratch/log/error_log
PageLog $scratch/log/page_log
FileDevice Yes
EOF
cat >"$scratch/cupsd.conf" <<EOF
Listen $socket
Browsing No
WebInterface No
LogLevel debug
DefaultAuthType None
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# Every client below talks to this scheduler only, with no user settings.
export CUPS_SERVER=$socket
export HOME=$scratch
export LC_ALL=C
unset LPDEST PRINTER

# Should this script be killed outright, the kernel stops the scheduler with
# it (its parent-death signal): nothing is ever sent to a number that may
# since belong to another process.
setpriv --pdeathsig TERM "$cupsd" -f -c "$scratch/cupsd.conf" -s "$scratch/cups-files.conf" \
    </dev/null >"$scratch/log/cupsd.out" 2>&1 &
cupsdPid=$!
# lpstat -r exits 0 whether or not the scheduler answers; only its words tell.
schedulerRunning() { [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; }
waitFor "the scheduler to answer" schedulerRunning
lpadmin -p "$kQueue" -E -v "capture:$out/job" || fail "cannot add the queue"
lpadmin -d "$kQueue" || fail "cannot make the queue the default"
# The queue's URI for ipptool, its host the scheduler's socket path, escaped.
ippQueue="ipp://${socket//\//%2F}/printers/$kQueue"

noJobsPending() { [ -z "$(lpstat -W not-completed -o "$kQueue")" ]; }

# The one job captured since the out folder was emptied.
capturedJob() {
    local jobs=("$out"/job-*.job)
    [ ${#jobs[@]} -eq 1 ] && [ -f "${jobs[0]}" ] || fail "expected one captured job, found: ${jobs[*]}"
    echo "${jobs[0]%.job}"
}

# checkJob DESCRIPTION EXPECTED_FILE TITLE TYPE: the job just sent arrived whole, as that title and type.
checkJob() {
    local description=$1 expected=$2 title=$3 type=$4
    waitFor "the job ($description) to complete" noJobsPending
    local job
    job=$(capturedJob)
    cmp -s "$expected" "$job" || fail "$description: the captured bytes differ from $expected"
    [ "$(sed -n 1p "$job.job")" = "$title" ] || fail "$description: job title '$(sed -n 1p "$job.job")', expected '$title'"
    [ "$(sed -n 2p "$job.job")" = "$type" ] || fail "$description: document format '$(sed -n 2p "$job.job")', expected '$type'"
}

# expectFailure DESCRIPTION EXPECTED_STDERR COMMAND...: the command fails with status 1 and that one line.
expectFailure() {
    local description=$1 expected=$2
    shift 2
    local status=0
    "$@" >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
    [ "$status" -eq 1 ] || fail "$description: exit status $status, expected 1"
    [ "$(cat "$scratch/stderr")" = "$expected" ] || fail "$description: stderr '$(cat "$scratch/stderr")', expected '$expected'"
}

# The label's printer bytes and the dialogue, as a run with -P gives them.
examples=$source/examples
label=$scratch/label.prn
(cd "$examples" && "$cassfold" -y -P "$label" side-a.txt side-b.txt >"$scratch/dialogue") || fail "cassfold -P failed"
readonly kTitle="Summer Drive Mix 1987"

# printLabel ARGUMENT...: runs cassfold -y on the example tape with these options.
printLabel() { (cd "$examples" && "$cassfold" -y "$@" side-a.txt side-b.txt); }

# 1. The label as a raw document to the named queue, titled after side A,
# with the same dialogue as a run that prints to a file.
rm -f "${out:?}"/*
printLabel -d "$kQueue" >"$scratch/stdout" || fail "cassfold -d $kQueue failed"
checkJob "cassfold -d $kQueue" "$label" "$kTitle" "$kRawType"
cmp -s "$scratch/dialogue" "$scratch/stdout" || fail "the dialogue of -d differs from that of -P"

# 2. The default queue, both spellings.
defaultQueueJob() {
    rm -f "${out:?}"/*
    printLabel "$@" >/dev/null || fail "cassfold $* to the default queue failed"
    checkJob "cassfold $*" "$label" "$kTitle" "$kRawType"
}
defaultQueueJob --queue
defaultQueueJob -d ""

# 3. A PDF: application/pdf, printed unscaled; the title is read as code
# page 437.
pdf=$scratch/label.pdf
printf '%%PDF-1.4\n%%\xe2\xe3\xcf\xd3\n1 0 obj << >> endobj\n%%%%EOF\n' >"$pdf"
rm -f "${out:?}"/*
"$queueSend" "" "Caf"$'\xe9' pdf "$pdf" || fail "PDF job not queued"
checkJob "PDF to the default queue" "$pdf" "CafΘ" application/pdf
grep -q 'print-scaling=none' "$(capturedJob).job" || fail "PDF job without print-scaling=none: $(sed -n 3p "$(capturedJob).job")"

# 3b. The rendered label as a PDF: printed unscaled, titled after side A,
# holding the label's words, and no temporary file left behind.
rm -f "${out:?}"/*
renderTemp=$scratch/render-tmp
mkdir "$renderTemp" || fail "cannot make $renderTemp"
(cd "$examples" && TMPDIR=$renderTemp "$cassfold" -y -d "$kQueue" --format=pdf side-a.txt side-b.txt >/dev/null) ||
    fail "cassfold -d $kQueue --format=pdf failed"
waitFor "the job (rendered PDF) to complete" noJobsPending
job=$(capturedJob)
[ "$(sed -n 1p "$job.job")" = "$kTitle" ] || fail "rendered PDF: job title '$(sed -n 1p "$job.job")'"
[ "$(sed -n 2p "$job.job")" = application/pdf ] || fail "rendered PDF: document format '$(sed -n 2p "$job.job")'"
grep -q 'print-scaling=none' "$job.job" || fail "rendered PDF without print-scaling=none"
pdftotext "$job" - | grep -q "Midnight Highway" || fail "rendered PDF: the label's words are missing"
[ -z "$(ls -A "$renderTemp")" ] || fail "rendered PDF: left behind in TMPDIR: $(ls -A "$renderTemp")"

# 3c. Cards, after the label's dialogue: a PDF of the sheet's page size,
# printed unscaled on the sheet's media, as the backend is told and as the
# scheduler keeps the job's attributes (read back with ipptool).
cat >"$scratch/job-attributes.test" <<'EOF'
{
    NAME "the job's media and scaling"
    OPERATION Get-Job-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR integer job-id $jobId
    ATTR name requesting-user-name $user
    ATTR keyword requested-attributes media,print-scaling,document-format
    STATUS successful-ok
    EXPECT media WITH-VALUE "$media"
    EXPECT print-scaling WITH-VALUE "none"
}
EOF
(cd "$examples" && "$cassfold" -P "$scratch/dialogue.prn" side-a.txt side-b.txt <<<y >"$scratch/label-dialogue") ||
    fail "the label run for the cards' dialogue failed"
# checkCard SHEET MEDIA PAGE_SIZE: cassfold --card on the example tape to the queue.
checkCard() {
    local sheet=$1 media=$2 size=$3
    rm -f "${out:?}"/*
    (cd "$examples" && "$cassfold" --card --sheet="$sheet" -d "$kQueue" --format=pdf side-a.txt side-b.txt \
        <<<y >"$scratch/stdout" 2>"$scratch/stderr") || fail "card on $sheet: cassfold failed: $(cat "$scratch/stderr")"
    # The side files are asked for as for the label; the preview is the card's.
    [ "$(sed '/^$/q' "$scratch/stdout")" = "$(sed '/^$/q' "$scratch/label-dialogue")" ] ||
        fail "card on $sheet: the names are not asked for as for the label"
    grep -qx 'Side A' "$scratch/stdout" || fail "card on $sheet: no card preview: $(cat "$scratch/stdout")"
    waitFor "the job (card on $sheet) to complete" noJobsPending
    local job jobId options pageSize
    job=$(capturedJob)
    jobId=${job##*-}
    [ "$(sed -n 1p "$job.job")" = "$kTitle" ] || fail "card on $sheet: job title '$(sed -n 1p "$job.job")'"
    [ "$(sed -n 2p "$job.job")" = application/pdf ] || fail "card on $sheet: document format '$(sed -n 2p "$job.job")'"
    options=$(sed -n 3p "$job.job")
    grep -qw -- "media=$media" <<<"$options" || fail "card on $sheet: the backend was not told media=$media: $options"
    grep -qw 'print-scaling=none' <<<"$options" || fail "card on $sheet: no print-scaling=none: $options"
    pageSize=$(pdfinfo "$job" | sed -n 's/^Page size: *//p')
    [ "$pageSize" = "$size" ] || fail "card on $sheet: page size '$pageSize', expected '$size'"
    pdftotext "$job" - | grep -q "Midnight Highway" || fail "card on $sheet: the tape's words are missing"
    ipptool -t -d jobId="$jobId" -d media="$media" "$ippQueue" "$scratch/job-attributes.test" \
        >"$scratch/ipptool.out" 2>&1 || fail "card on $sheet: the scheduler's job attributes: $(cat "$scratch/ipptool.out")"
}
checkCard card custom_cassfold-card_4.5x4.5625in "324 x 328.5 pts"
checkCard letter na_letter_8.5x11in "612 x 792 pts (letter)"
checkCard a4 iso_a4_210x297mm "595.276 x 841.89 pts (A4)"
# The card program's warnings reach the user on the way to a queue too, once, as cassfold's.
printf 'Queued Tape\nA Track 3:00\n/sideb\nSide B\nAnother 2:00\n' >"$scratch/queued.txt"
rm -f "${out:?}"/*
"$cassfold" --card --batch --font="No Such Family Anywhere" -d "$kQueue" --format=pdf "$scratch/queued.txt" \
    >"$scratch/stdout" 2>"$scratch/stderr" || fail "card with a missing font: cassfold failed: $(cat "$scratch/stderr")"
[ "$(cat "$scratch/stderr")" = "cassfold: warning: font 'No Such Family Anywhere' not found; using DejaVu Sans" ] ||
    fail "card with a missing font: stderr '$(cat "$scratch/stderr")'"
waitFor "the job (card with a missing font) to complete" noJobsPending
pdftotext "$(capturedJob)" - | grep -q "Another" || fail "card with a missing font: the tape's words are missing"
[ "$(sed -n 1p "$(capturedJob).job")" = "cassfold card" ] ||
    fail "card batch: job title '$(sed -n 1p "$(capturedJob).job")', expected 'cassfold card'"

# 3c2. The editing page's Print (cassfold-edit's own request, sent with curl):
# the card to the queue as a PDF, unscaled on the sheet's media; a queue that
# is not there is named in the answer.
editor=$(dirname "$cassfold")/cassfold-edit
rm -f "${out:?}"/*
"$editor" "$scratch/queued.txt" >"$scratch/edit.out" 2>&1 &
editPid=$!
editAddress=
for _ in $(seq "$kPollTries"); do
    editAddress=$(grep -o 'http://[^ ]*' "$scratch/edit.out") && break
    sleep "$kPollInterval"
done
editPort=${editAddress#http://127.0.0.1:}
editPort=${editPort%%/*}
editPost=(-s -o "$scratch/edit.answer" -w '%{http_code}' -H "X-Cassfold-Token: ${editAddress##*token=}"
          -H "Origin: http://127.0.0.1:$editPort" -H "Content-Type: application/json")
printed=$(curl "${editPost[@]}" -d '{"texts":["Page Tape\nTyped On The Page 3:00\n","Side B\nOther 2:00\n"],"sheet":"letter","queue":"'"$kQueue"'"}' \
    "http://127.0.0.1:$editPort/api/print")
[ "$printed" = 200 ] || fail "cassfold-edit Print: status $printed: $(cat "$scratch/edit.answer")"
waitFor "the job (cassfold-edit Print) to complete" noJobsPending
job=$(capturedJob)
options=$(sed -n 3p "$job.job")
[ "$(sed -n 2p "$job.job")" = application/pdf ] || fail "cassfold-edit Print: document format '$(sed -n 2p "$job.job")'"
grep -qw 'media=na_letter_8.5x11in' <<<"$options" || fail "cassfold-edit Print: not on letter paper: $options"
grep -qw 'print-scaling=none' <<<"$options" || fail "cassfold-edit Print: no print-scaling=none: $options"
pdftotext "$job" - | grep -q "Typed On The Page" || fail "cassfold-edit Print: the typed track is missing"
ipptool -t -d jobId="${job##*-}" -d media=na_letter_8.5x11in "$ippQueue" "$scratch/job-attributes.test" \
    >"$scratch/ipptool.out" 2>&1 || fail "cassfold-edit Print: the scheduler's job attributes: $(cat "$scratch/ipptool.out")"
missing=$(curl "${editPost[@]}" -d '{"texts":["T\nA 1:00\n"],"queue":"no-such-queue"}' "http://127.0.0.1:$editPort/api/print")
[ "$missing" = 502 ] && grep -q 'not printed' "$scratch/edit.answer" ||
    fail "cassfold-edit Print to a missing queue: status $missing: $(cat "$scratch/edit.answer")"
kill -INT "$editPid"
wait "$editPid" || fail "cassfold-edit ended with status $? on Ctrl-C"
editPid=

# 3d. A printer's correction reaches the queue's job: the calibration page
# from cassfold-render -d and a rendered label from cassfold -d, each drawn
# as the same document with --printer-profile draws it, not as the one
# without correction.
renderer=$(dirname "$cassfold")/cassfold-render
export XDG_CONFIG_HOME=$scratch/config
"$cassfold" calibrate "$kQueue" --measured=100.8x99.6mm >/dev/null || fail "cassfold calibrate failed"
# samePixels A B: the first pages of two PDFs draw the same pixels.
samePixels() {
    pdftoppm -gray -r 50 -f 1 -l 1 "$1" >"$scratch/a.pgm" && pdftoppm -gray -r 50 -f 1 -l 1 "$2" >"$scratch/b.pgm" &&
        cmp -s "$scratch/a.pgm" "$scratch/b.pgm"
}
# checkCorrected DESCRIPTION CORRECTED UNCORRECTED: the job just sent is a
# PDF drawn as CORRECTED is and not as UNCORRECTED.
checkCorrected() {
    local description=$1 corrected=$2 uncorrected=$3 job
    waitFor "the job ($description) to complete" noJobsPending
    job=$(capturedJob)
    [ "$(sed -n 2p "$job.job")" = application/pdf ] || fail "$description: document format '$(sed -n 2p "$job.job")'"
    samePixels "$job" "$corrected" || fail "$description: the job is not drawn with the queue's correction"
    samePixels "$job" "$uncorrected" && fail "$description: the job is drawn as without correction"
    return 0
}
"$renderer" --calibration --printer-profile="$kQueue" -o "$scratch/corrected.pdf" || fail "corrected calibration page"
"$renderer" --calibration -o "$scratch/uncorrected.pdf" || fail "uncorrected calibration page"
rm -f "${out:?}"/*
"$renderer" --calibration -d "$kQueue" 2>"$scratch/stderr" || fail "cassfold-render --calibration -d: $(cat "$scratch/stderr")"
checkCorrected "calibration page" "$scratch/corrected.pdf" "$scratch/uncorrected.pdf"
grep -qw 'media=na_letter_8.5x11in' "$(capturedJob).job" || fail "calibration page: not on letter paper"
pdftotext "$(capturedJob)" - | grep -q "Drawn with the correction for $kQueue" ||
    fail "calibration page: the page does not say it is corrected"
printLabel -o "$scratch/corrected-label.pdf" --printer-profile="$kQueue" >/dev/null || fail "corrected label"
printLabel -o "$scratch/uncorrected-label.pdf" >/dev/null || fail "uncorrected label"
rm -f "${out:?}"/*
printLabel -d "$kQueue" --format=pdf >/dev/null || fail "cassfold -d $kQueue --format=pdf with a correction"
checkCorrected "rendered label" "$scratch/corrected-label.pdf" "$scratch/uncorrected-label.pdf"
rm -f "${out:?}"/*
printLabel -d "$kQueue" --format=pdf --no-correction >/dev/null || fail "cassfold --no-correction"
checkCorrected "label without correction" "$scratch/uncorrected-label.pdf" "$scratch/corrected-label.pdf"
unset XDG_CONFIG_HOME

# 4. No such queue: the preview was shown, then the one line; nothing is queued.
rm -f "${out:?}"/*
expectFailure "missing queue" "cassfold: no print queue named 'Office'" printLabel -d Office
cmp -s "$scratch/dialogue" "$scratch/stdout" || fail "missing queue: the dialogue differs from that of -P"
# A declined label never looks the queue up.
(cd "$examples" && printf n | "$cassfold" -d Office side-a.txt side-b.txt >/dev/null 2>"$scratch/stderr") ||
    fail "declining a label for a missing queue failed: $(cat "$scratch/stderr")"
[ ! -s "$scratch/stderr" ] || fail "declining a label for a missing queue said: $(cat "$scratch/stderr")"

# 5. A queue that does not accept jobs: the scheduler's reason.
cupsreject "$kQueue" || fail "cannot make the queue reject jobs"
expectFailure "rejecting queue" "cassfold: Destination \"$kQueue\" is not accepting jobs." printLabel -d "$kQueue"
cupsaccept "$kQueue" || fail "cannot make the queue accept jobs again"
noJobsPending || fail "a refused job was left in the queue"
[ -z "$(ls "$out")" ] || fail "a refused or missing queue still printed: $(ls "$out")"

# 6. The scheduler stopped: unreachable, with the socket's reason.
stopScheduler
expectFailure "stopped scheduler" "cassfold: cannot reach the print service: is CUPS running? ($socket: No such file or directory)" \
    printLabel -d "$kQueue"

# 7. A program without its print-queue module says so, and what it looked for.
bare=$scratch/bare
mkdir "$bare" && cp "$cassfold" "$bare/cassfold" || fail "cannot copy cassfold"
status=0
(cd "$examples" && "$bare/cassfold" -y -d "$kQueue" side-a.txt side-b.txt >/dev/null 2>"$scratch/stderr") || status=$?
[ "$status" -eq 1 ] || fail "without the module: exit status $status, expected 1"
expected="cassfold: cannot print to a queue: cassfold-cups.so is not installed (looked for $bare/cassfold-cups.so or $scratch/"
case $(cat "$scratch/stderr") in
    "$expected"*"/cassfold-cups.so)") ;;
    *) fail "without the module: stderr '$(cat "$scratch/stderr")'" ;;
esac

passed=1
echo "cups queue: all checks passed"
