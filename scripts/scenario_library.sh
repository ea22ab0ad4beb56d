# shellcheck shell=bash disable=SC2119
# Sourced by scripts/screenshot.sh --sessions <folder> library: a label definition taken from the
# library stays tied to its file, and a project that cannot be opened at start leaves the program
# running; real mouse and keys, a PNG per step into <folder>.
# Test1.label (family "Shop labels") lies in the user's labels folder. Select label (Home tab)
# takes it: the status pane names it, and "Save label" writes Test1.label without asking where.
# Then the label is made wider again and the project saved with File > Save As as copy.label:
# closing asks first about the changed library label, and Test1.label keeps the size of its own
# save. Last, the program is started with C:\shop\missing.proj: after "Can not open file ..." the
# main window stays, with a new project.
# shellcheck source=scripts/scenario_lib.sh
source scripts/scenario_lib.sh "$1"
shop="$(fresh_folder 'C:\shop')"
copy_win='C:\shop\copy.label'
user="${USER:-$(id -un)}"
labels_win="C:\\users\\$user\\AppData\\Roaming\\QUENDRIC\\KORVELTA-PRINT V10.0\\Labels"
labels="$(unix_path "$labels_win")"
mkdir -p "$labels"
rm -f "$labels"/*.label
drive label "$labels_win\\Test1.label" "Shop labels" 40000 20000 || fail "Test1.label could not be written"
label_size() { drive labelsize "$1" | cut -d' ' -f1-2; }
original="$(label_size "$labels_win\\Test1.label")"
say "Test1.label in the library: $original (width height, micrometres)"

start_program 0 0 1280 860
shot start

say "Select label (Home tab): the library's list, Test1 chosen, OK"
drive post 806
drive wait "=Select label" 10 || fail "Select label opened no dialog"
read -r lx ly lw _ <<<"$(drive rectin "=Select label" 571)"
[ -n "${lw:-}" ] || fail "the dialog has no list of labels"
# The first row under the list's column headings.
xdotool mousemove $((lx + 40)) $((ly + 30)) click 1
shot select-label-dialog 0.5
click_in "=Select label" 1
# An empty label brings the template guide up; it is not needed here.
if drive wait "Template guide" 5; then
  shot template-guide 0.5
  key Escape
fi
shot status-pane-after-select 1

say "wider: the Label tab's Width box"
keytips l
key Escape
set_box 772 "2.5"
shot label-wider 0.5
wider="$(label_size "$labels_win\\Test1.label")"
[ "$wider" = "$original" ] || fail "Test1.label changed before it was saved"
say "Save label: must write Test1.label without a dialog"
drive post 845
sleep 1
if drive wait "=Save As" 1; then
  shot save-label-asked-where 0.3
  fail "Save label asked where to save: the definition lost its file"
fi
saved="$(label_size "$labels_win\\Test1.label")"
say "Test1.label now: $saved"
[ "$saved" != "$original" ] || fail "Save label did not write Test1.label"
shot after-save-label 0.5

say "wider again, then File > Save As copy.label (All Files)"
set_box 772 "3"
keytips f a
drive wait "=Save As" 10 || fail "Save As opened no dialog"
click_in "=Save As" 1136
key End Return
click_in "=Save As" 1148
key ctrl+a
xdotool type --delay 30 "$copy_win"
shot copy-named 0.3
key Return
sleep 1
[ -s "$shop/copy.label" ] || fail "copy.label was not written"
copied="$(label_size "$copy_win")"
say "copy.label: $copied; Test1.label: $(label_size "$labels_win\\Test1.label")"
[ "$(label_size "$labels_win\\Test1.label")" = "$saved" ] || fail "Save As copy.label changed Test1.label"
shot after-save-as-copy

say "the window's close box: the changed library label must be asked about first"
click_close_box
wait_question || fail "closing asked nothing"
asked="$(question_text)"
say "asked: $asked"
shot close-question-label 0.3
echo "$asked" | grep -q 'The standard label Test1 in the family Shop labels is modified' ||
  fail "the first question is not about Test1.label"
key n
wait_question || fail "no question about the project followed"
say "then: $(question_text)"
shot close-question-project 0.3
key n
wait_program_gone || fail "the program did not end after No"
[ "$(label_size "$labels_win\\Test1.label")" = "$saved" ] || fail "Test1.label changed although No was answered"
say "Test1.label kept the size of its own save: $saved"

say "started with C:\\shop\\missing.proj (a stale shortcut)"
remember 0 0 1280 860 0
wine explorer /desktop=korvelta,1280x900 "$BUILD_DIR/ui/KORVELTA-PRINT.exe" 'C:\shop\missing.proj' >/dev/null 2>&1 </dev/null &
wait_question KORVELTA-PRINT 60 || fail "no message about the missing file"
say "told: $(question_text)"
shot missing-file-message 0.5
question_text | grep -q 'Can not open file C:\\shop\\missing.proj' || fail "the message does not name the file"
# The main window is not shown yet, so the box may not be the active window: its OK is clicked.
click_in "=KORVELTA-PRINT" 1
drive wait "KORVELTA-PRINT - " 30 || fail "the program ended after the message"
for _ in $(seq 1 30); do drive wait "About KORVELTA-PRINT" 0 && break; sleep 0.1; done
for _ in $(seq 1 100); do drive wait "About KORVELTA-PRINT" 0 || break; sleep 0.1; done
say "still running: $(drive caption)"
shot frame-after-missing-file 1
click_close_box
wait_program_gone || fail "the program did not end"
say "closed without a question: the new project was not changed"
