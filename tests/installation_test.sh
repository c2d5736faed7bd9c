#!/usr/bin/env bash
# An installation as its users meet it: `cmake --install` to a fresh prefix, the whole
# prefix made read-only, then used by a user who does not own it (nobody: the test runs as
# root, as CI does): the demo client illustrated to a PDF the way an outside program hands
# a case over, and the workbench window opened on an X screen and closed from its menu.
# Nothing in the installation changes; what that user writes lands in the user's folders.
#   installation_test.sh BUILD_DIR SCREEN_GRAB ARTEFACT_DIR
set -euo pipefail
build=$1 grab=$2 artefacts=$3
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "only root can run the installation as another user here (setpriv needs it)"
id nobody > /dev/null 2>&1 || skip "this machine has no user 'nobody' to run the installation as"

work=$(mktemp -d /tmp/kest-install-XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
mkdir -p "$artefacts"

# The installation: the program folder with the demo carrier, the desktop entry and its icon.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "cmake --install: $(tail -3 "$work/install.log")"
prog=$prefix/lib/kest/Alma
for program in Alma/AlmaDesk Alma/FolioOne Alma/FolioTwo Alma/FolioFive Alma/FolioFiveWindows concepts/Gallery; do
  [ -x "$prefix/lib/kest/$program" ] || fail "the installation has no program $program"
done
for file in CMP.OPT UXLedg.RPT Larkspur/Client.KEY Larkspur/Prop1.ACD Larkspur/Screens.dat; do
  [ -f "$prog/$file" ] || fail "the installation has no demo carrier file $file"
done
entry=$prefix/share/applications/almadesk.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx "Exec=\"$prog/AlmaDesk\"" "$entry" || fail "the desktop entry does not start $prog/AlmaDesk"
grep -qx "Icon=almadesk" "$entry" || fail "the desktop entry names no icon almadesk"
icon=$prefix/share/icons/hicolor/64x64/apps/almadesk.png
# A PNG's header, then its IHDR chunk: width and height as 32-bit big-endian numbers.
[ "$(od -An -tx1 -j0 -N8 "$icon" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the icon is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = "0 0 0 64 0 0 0 64" ] || fail "the icon is not 64 x 64"
[ "$(readlink -f "$prefix/bin/AlmaDesk")" = "$(readlink -f "$prog/AlmaDesk")" ] || fail "bin/AlmaDesk does not start the workbench"

chmod -R a-w "$prefix"
stamp=$work/installed.stamp
touch "$stamp"

home=$work/home
mkdir -p "$home"
chown nobody:"$(id -gn nobody)" "$home"
# A sanitised build's options go along, its leak suppressions with them.
sanitizer_options=()
for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  if [ -n "${!v:-}" ]; then sanitizer_options+=("$v=${!v}"); fi
done
as_user() {
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "${sanitizer_options[@]}" "$@"
}
data=$home/.local/share/kest/Alma

# The demo client, as an outside program hands it over: the interchange file where this
# user's workbench reads it, the batch with no window, the PDF in the user's home.
as_user mkdir -p "$data"
as_user sh -c "printf '%s\r\n' '[SYSTEM]' 'FileCreatedBy=InstallTest' 'CompanyNumber=9' 'Action=PDF' \
  'OutputFile=$home/Demo.pdf' '[CLIENT]' 'ClientFirstName=Alice' 'ClientLastName=Demo' > '$data/KestApps.dat'"
(cd "$home" && as_user "$prog/AlmaDesk") > "$work/batch.out" 2>&1 || fail "the batch ended with status $?: $(tail -5 "$work/batch.out")"
grep -q "'Demo, Alice' - ledger printed." "$data/KestApps.log" || fail "the batch log says no ledger was printed: $(tr -d '\r' < "$data/KestApps.log")"
[ -s "$home/Demo.pdf" ] || fail "no PDF of the demo client"
qpdf --check "$home/Demo.pdf" > /dev/null || fail "qpdf finds the PDF damaged"
pages=$(pdfinfo "$home/Demo.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" -ge 5 ] || fail "the illustration has $pages pages"
[[ "$(pdftotext "$home/Demo.pdf" -)" == *Alice* ]] || fail "the PDF does not name the client"
cp "$home/Demo.pdf" "$artefacts/installed-demo.pdf"
for file in Rovo/Control.txt Rovo/Larkspur/Client.KEY Rovo/Larkspur/Prop1.ACD Agent/Agent.KEY; do
  [ -f "$data/$file" ] || fail "the user's data folder has no $file"
done

# The window on an X screen of its own, shown to the same user and closed from its menu.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(tr -d '\n' < "$work/display")
(cd "$home" && as_user DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$prog/AlmaDesk") > "$work/window.out" 2>&1 &
desk_pid=$!
window=""
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name "^Alma - " 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$desk_pid" 2> /dev/null || fail "the workbench ended before its window showed: $(cat "$work/window.out")"
  sleep 0.2
done
[ -n "$window" ] || fail "the workbench window did not show"
sleep 1
"$grab" "$artefacts/installed-window-other-user.png" 2> /dev/null || fail "no picture of the screen"
xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+c
sleep 0.5
xdotool key x
for _ in $(seq 100); do kill -0 "$desk_pid" 2> /dev/null || break; sleep 0.2; done
kill -0 "$desk_pid" 2> /dev/null && fail "the workbench still runs after Client > Exit"
wait "$desk_pid" || fail "the workbench ended with status $? after Client > Exit: $(cat "$work/window.out")"

changed=$(find "$prefix" -newer "$stamp")
[ -z "$changed" ] || fail "the installation changed: $changed"
echo "installed, illustrated ($pages pages) and opened as nobody; nothing in $prefix changed"
