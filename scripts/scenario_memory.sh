# shellcheck shell=bash disable=SC2119
# Sourced by scripts/screenshot.sh --sessions <folder> memory (not one of the default parts: it
# makes and opens a project of 500,000 rows). The program runs out of memory the way it does on a
# full machine: korvelta_drive reserves all but a few megabytes of the program's address space from
# outside (squeeze), and gives them back later (release). Insert column, Sort ascending and the
# deletion of column C must each say "There is not enough memory to ..." once and leave the table
# as it was; closing then asks nothing (the project is not modified) and the file is untouched.
# Opened again: a cell typed, the commands failing once more, memory given back, and Ctrl+Z must
# take back the typed cell (no empty undo steps came in between); Insert column then works. Then
# 200,000 x 3 cells copied in another program (6 MB of text) are pasted with Ctrl+V while the
# memory is taken again: one message, the table as it was, and the grid still draws when scrolled;
# with the memory back the same Ctrl+V pastes. The saved project read back has the new column B,
# no typed cell, and the pasted cells from A2 on.
# shellcheck source=scripts/scenario_lib.sh
source scripts/scenario_lib.sh "$1"
folder="$(fresh_folder 'C:\scen-memory')"
project_win='C:\scen-memory\big.proj'
pieces='C:\scen-memory\reserved.txt'
rows=500000
left_mb=8

# The one box a command that ran out of memory shows: read, checked and answered.
says_no_memory() { # action picture
  wait_question KORVELTA-PRINT 60 || fail "no message after: $1"
  local text
  text="$(question_text)"
  say "  $text"
  case "$text" in *"There is not enough memory to $1. The table is as it was."*) ;;
    *) fail "the message does not say \"$1\"" ;; esac
  shot "$2"
  key Return
  wait_question KORVELTA-PRINT 0 && fail "a second message came after: $1"
  return 0
}
# A command through the key tips that must run out of memory.
fails_with() { # key tips... -- action picture
  local tips=()
  while [ "$1" != -- ]; do tips+=("$1"); shift; done
  shift
  keytips "${tips[@]}"
  says_no_memory "$1" "$2"
}
squeeze() {
  drive squeeze "$left_mb" "$pieces" | sed 's/^/  /'
}
release() {
  drive release "$pieces" | sed 's/^/  /'
}

open_big_project "$project_win" "$rows"
cp "$folder/big.proj" "$folder/as-saved.proj"

say "all but $left_mb MB of the program's address space taken from outside"
squeeze
click_cell B 2
fails_with t i s -- "insert a column" insert-column
fails_with t a -- "sort the table" sort
say "column C selected with a click on its header, then Delete"
# shellcheck disable=SC2046
xdotool mousemove $(cell C 1 | awk '{ print $1, $2 - 18 }') click 1
sleep 0.5
xdotool key Delete
says_no_memory "delete the columns" delete-column
shot as-it-was
release

say "closed with the close box: a project that did not change asks nothing"
click_close_box
wait_question KORVELTA-PRINT 2 && fail "closing asked: $(question_text)"
wait_program_gone || fail "the program did not end"
cmp -s "$folder/big.proj" "$folder/as-saved.proj" || fail "the project's file changed"

say "opened again; B2 typed over, then the commands without memory again"
start_program 0 0 1280 860 "$project_win"
drive wait "big" 120 || fail "the project did not open"
type_cell B 2 "typed" Return
shot typed
squeeze
click_cell B 2
fails_with t i s -- "insert a column" insert-column-again
fails_with t a -- "sort the table" sort-again
release

say "Ctrl+Z takes back the typed cell: the failed commands left no undo step"
key ctrl+z
shot undone
say "with the memory back, Insert column goes through"
click_cell B 2
keytips t i s
wait_question KORVELTA-PRINT 3 && fail "Insert column failed with the memory back: $(question_text)"
shot inserted

# The grid's top rows as shown, for telling whether it drew anew.
grid_picture() { # file
  local x y w h
  read -r x y w h <<<"$(drive rect 555)"
  import -window root -crop "${w}x$((h / 3))+$x+$y" +repage "$1"
}
say "200,000 x 3 cells copied in another program, the memory taken again, Ctrl+V on A2"
drive cliptext 200000 3 | sed 's/^/  /'
squeeze
click_cell A 2
key ctrl+v
says_no_memory "paste into the table" paste-without-memory
say "Page Down twice, Page Up once: the grid draws the rows it scrolls to"
grid_picture "$folder/grid-before.png"
key Next Next Prior
shot scrolled
grid_picture "$folder/grid-after.png"
changed=$(compare -metric AE "$folder/grid-before.png" "$folder/grid-after.png" null: 2>&1 || true)
say "  $changed pixels of the grid's top third changed"
[ "${changed%%.*}" -gt 500 ] 2>/dev/null || fail "the grid did not draw after scrolling ($changed pixels changed)"
key ctrl+Home
release
say "with the memory back, the same Ctrl+V pastes"
click_cell A 2
key ctrl+v
wait_question KORVELTA-PRINT 3 && fail "the paste failed with the memory back: $(question_text)"
shot pasted 5
say "saved and read back"
saved_before=$(stat -c %Y "$folder/big.proj")
key ctrl+s
for _ in $(seq 1 120); do
  [ "$(stat -c %Y "$folder/big.proj")" != "$saved_before" ] && break
  sleep 1
done
sleep 3
drive table "$project_win" >"$folder/table.txt"
head -3 "$folder/table.txt" | sed 's/^/  /'
grep -q '^table 2: P000001-1 | P000001-2 | P000001-3 | Place 00002$' "$folder/table.txt" ||
  fail "row 2 is not the first pasted row beside Place 00002"
grep -q '^table 200001: P200000-1 | P200000-2 | P200000-3 | Place 200001$' "$folder/table.txt" ||
  fail "row 200,001 is not the last pasted row"
grep -q '^table 200002: Name 200002 |  | Part 200002 | Place 200002$' "$folder/table.txt" ||
  fail "row 200,002 is not Name 200002, an empty B and Part 200002"
[ "$(grep -c '^table ' "$folder/table.txt")" = "$rows" ] || fail "the saved table does not have $rows rows"
say "the table: B inserted empty, the typed cell taken back, the pasted cells from A2 on, $rows rows"
keytips f c
