# shellcheck shell=bash disable=SC2119
# Sourced by scripts/screenshot.sh --sessions <folder> bigfill (not one of the default parts: it
# makes and opens a project of 65,536 rows). Sequence 1..10,000 with Insert from cell A2 (Table
# tab, Sequence through its key tips), then Ctrl+Z; a filter "A contains 5" set up and switched
# on, the same Sequence from the second row shown, saved and read back: the base table has the
# second fill's 10,000 rows alone (Ctrl+Z took the first back) just below the first row shown,
# and the filtered table shows them at rows 2..10001. Each fill's time is printed as it was seen.
# shellcheck source=scripts/scenario_lib.sh
source scripts/scenario_lib.sh "$1"
folder="$(fresh_folder 'C:\scen-bigfill')"
project_win='C:\scen-bigfill\big.proj'
rows=65536
added=10000

open_big_project "$project_win" "$rows"

# Milliseconds since the epoch.
now_ms() { date +%s%3N; }
# The Sequence dialog over the current cell: Start 1, Stop 10000, Insert checked, then OK; prints
# how long the fill took until the dialog was gone and the program answered again.
sequence_with_insert() { # picture name
  keytips t s e
  drive wait "=Sequence" 10 || fail "the Sequence dialog did not open"
  click_in "=Sequence" 1019
  key Home shift+End
  xdotool type --delay 40 "1"
  click_in "=Sequence" 560
  key Home shift+End
  xdotool type --delay 40 "$added"
  click_in "=Sequence" 1016
  shot "$1"
  local start
  start=$(now_ms)
  xdotool key Return
  local _
  for _ in $(seq 1 600); do drive wait "=Sequence" 0 || break; sleep 0.05; done
  drive focus >/dev/null
  say "the fill took about $(($(now_ms) - start)) ms as seen from outside (OK to an answering program)"
}
# Ctrl+S, then the saved project read back into $folder/$1.
save_and_read() { # file name
  key ctrl+s
  sleep 2
  drive table "$project_win" >"$folder/$1"
}

say "Sequence 1..$added with Insert from cell A2 (Alt, T, SE)"
click_cell A 2
sequence_with_insert sequence-dialog
shot filled 1

# Saving a project ends its undo steps: Ctrl+Z comes first, and the saved file at the end shows
# what it did (the base table holds the second fill's rows alone).
say "Ctrl+Z takes the whole fill back"
key ctrl+z
key ctrl+Home
shot undone 1

say "the filter \"A contains 5\" (Alt, T, ST), switched on with a click on the ribbon's Enable"
keytips t s t
if wait_question; then
  say "asked: $(question_text)"
  key Return
fi
drive wait "=Filter" 10 || fail "the Filter dialog did not open"
include_filter 5 filter-dialog
xdotool mousemove 940 69 click 1
shot filter-on 1

say "Sequence 1..$added with Insert from the second row shown"
click_cell A 2
sequence_with_insert sequence-filtered
shot filled-filtered 1
save_and_read filtered.txt
head -1 "$folder/filtered.txt" | sed 's/^/  /'
grep -q '^filter: on' "$folder/filtered.txt" || fail "the saved filter is not on"
[ "$(grep -c '^table ' "$folder/filtered.txt")" = $((rows + added)) ] ||
  fail "the base table does not have $((rows + added)) rows: Ctrl+Z did not take the first fill back"
grep -q '^table 2: Name 00002 |' "$folder/filtered.txt" || fail "base row 2 is not Name 00002 after Ctrl+Z"
# The first row shown is the first row whose A holds a 5: Name 00005, base row 5.
grep -q '^shown 1: Name 00005 |' "$folder/filtered.txt" || fail "the first row shown is not Name 00005"
grep -q '^shown 2: 1 |' "$folder/filtered.txt" || fail "the second row shown is not 1"
grep -q "^shown $((added + 1)): $added |" "$folder/filtered.txt" || fail "row $((added + 1)) shown is not $added"
grep -q "^shown $((added + 2)): Name 00015 |" "$folder/filtered.txt" || fail "the second old row shown is not below the new rows"
grep -q '^table 6: 1 |' "$folder/filtered.txt" || fail "the new rows are not just below base row 5"
grep -q "^table $((added + 5)): $added |" "$folder/filtered.txt" || fail "base row $((added + 5)) is not $added"
grep -q "^table $((added + 6)): Name 00006 |" "$folder/filtered.txt" || fail "base row 6 did not move below the new rows"
say "base rows 6..$((added + 5)) hold 1..$added, shown rows 2..$((added + 1)) show them"
keytips f c
