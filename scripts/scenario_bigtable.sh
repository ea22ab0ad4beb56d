# shellcheck shell=bash disable=SC2119
# Sourced by scripts/screenshot.sh --sessions <folder> bigtable (not one of the default parts: it
# makes and opens a project of 65,536 rows, which takes a while): the project opened from its
# file, 20 cells of column D typed one after the other with Enter, Ctrl+Z straight after the last
# Enter, saved with Ctrl+S. Ctrl+Z must take back the last cell typed and close the editor that
# Enter opened below it; the saved project is read back (korvelta_drive table): the first 19
# typed cells are there, the 20th holds its old text again, and the table still has every row.
# shellcheck source=scripts/scenario_lib.sh
source scripts/scenario_lib.sh "$1"
folder="$(fresh_folder 'C:\scen-bigtable')"
project_win='C:\scen-bigtable\big.proj'
rows=65536

open_big_project "$project_win" "$rows"

say "20 cells of column D typed, each ended with Enter"
click_cell D 1
xdotool type --delay 60 "u01"
key Return
for i in $(seq 2 20); do
  # Enter opens the next cell's editor with its text and the caret at the end: select it to replace.
  key Home shift+End
  xdotool type --delay 60 "$(printf 'u%02d' "$i")"
  key Return
done
shot typed
[ "$(drive focus | awk '{ print $2 }')" = Edit ] || fail "Enter did not leave an editor open on the next cell"

say "Ctrl+Z straight after the last Enter"
key ctrl+z
shot undone
[ "$(drive focus | awk '{ print $2 }')" = Edit ] && fail "the editor Enter opened is still open after Ctrl+Z"

say "saved with Ctrl+S"
key ctrl+s
sleep 3
shot saved

say "the saved table read back"
drive table "$project_win" >"$folder/table.txt"
head -3 "$folder/table.txt" | sed 's/^/  /'
sed -n '19,23p' "$folder/table.txt" | sed 's/^/  /'
for i in $(seq 1 19); do
  grep -q "^table $i: .*| u$(printf '%02d' "$i")\$" "$folder/table.txt" || fail "cell D$i does not hold its typed text"
done
grep -q '^table 20: .*| KV-00020$' "$folder/table.txt" || fail "Ctrl+Z did not take back cell D20"
grep -q '^table 21: .*| KV-00021$' "$folder/table.txt" || fail "the cell below D20 changed"
[ "$(grep -c '^table ' "$folder/table.txt")" = "$rows" ] || fail "the saved table does not have $rows rows"
say "D1..D19 typed, D20 back to KV-00020, $rows rows"
keytips f c
