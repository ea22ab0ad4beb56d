# shellcheck shell=bash disable=SC2119
# Sourced by scripts/screenshot.sh --sessions <folder> preview: the sheet preview below the design
# canvas while a new label definition of several labels is designed, with real mouse and keys, a
# PNG per step into <folder>.
# A new label definition (Label tab, key tips Alt, L, N) of 100 x 30 mm, 8 rows and 1 column,
# 10 mm from the top and the left, typed into the Label tab's boxes; a text drawn on the label,
# bound to column A, and three rows typed into the table; then clicks on the canvas that change only
# the canvas (the selection dropped and taken again). After every step the preview pane shows the
# page (white, framed) on its grey surround; the pane is read back from the screen and counted.
# shellcheck source=scripts/scenario_lib.sh
source scripts/scenario_lib.sh "$1"

# shellcheck disable=SC2086
start_program 0 0 ${PREVIEW_FRAME:-1280 860}

# The preview is the lower pane of the template view's splitter (row 1, column 0).
preview_id=$((0xE900 + 16))
# Grey, white and dark pixels of the preview pane as shown on the screen now, and its picture.
check_preview() { # name
  local rect px py pw ph counts
  rect="$(drive rect "$preview_id")" || true
  [ -n "$rect" ] || fail "no sheet preview in the project window"
  read -r px py pw ph <<<"$rect"
  import -window root -crop "${pw}x${ph}+${px}+${py}" +repage "$OUTDIR/preview-$1.png"
  counts="$(convert "$OUTDIR/preview-$1.png" -depth 8 txt:- | awk '
      NR > 1 { split($2, c, /[(),]/); r = c[2]; g = c[3]; b = c[4];
               if (r == 224 && g == 224 && b == 224) grey++;
               else if (r == 255 && g == 255 && b == 255) white++;
               else if (r < 96 && g < 96 && b < 96) dark++ }
      END { printf "%d %d %d\n", grey, white, dark }')"
  read -r grey white dark <<<"$counts"
  say "preview $1 (${pw}x${ph}): $grey grey, $white white, $dark dark pixels"
  [ "$grey" -gt 0 ] || fail "the preview shows no grey surround after: $1"
  [ "$white" -gt 0 ] || fail "the preview shows no page after: $1"
}

say "a new label definition: Label tab, New (key tips Alt, L, N)"
keytips l n
shot label-new
check_preview label-new

say "100 x 30 mm, 8 rows, 1 column, 10 mm from the top and the left, in the Label tab's boxes"
set_boxes "772 100 mm" "773 30 mm" "777 8" "778 1" "784 10 mm" "783 10 mm"
shot label-sized
check_preview label-sized

say "a text drawn on the label (Home tab, Text: key tips Alt, H, TE)"
read -r ox oy <<<"$(origin -1)"
[ -n "${oy:-}" ] || fail "no design canvas in the project window"
keytips h t e
drag $((ox + 30)) $((oy + 20)) $((ox + 260)) $((oy + 70))
shot text-drawn
check_preview text-drawn

say "the text takes column A of the table (Home tab, Table: key tips Alt, H, TA)"
xdotool mousemove $((ox + 140)) $((oy + 45)) click 1
sleep 0.3
keytips h t a
set_box 705 A
shot text-from-table
check_preview text-from-table

say "three rows typed into the table"
type_cell A 1 "Row one" Return
type_cell A 2 "Row two" Return
type_cell A 3 "Row three" Return
shot rows-typed
check_preview rows-typed

say "a click on the canvas's empty part below the label: the text's selection goes, only the canvas changes"
read -r cx cy cw ch <<<"$(drive rect -1)"
[ -n "${ch:-}" ] || fail "no design canvas in the project window"
xdotool mousemove $((cx + cw - 30)) $((cy + ch - 30)) click 1
sleep 0.5
shot canvas-clicked
check_preview canvas-clicked

say "the text selected again by a click on it"
xdotool mousemove $((ox + 140)) $((oy + 45)) click 1
sleep 0.5
shot text-selected
check_preview text-selected

say "a barcode drawn below the text (Home tab, Barcode: key tips Alt, H, BA) with KORVELTA1 typed in place"
keytips h b a
drag $((ox + 30)) $((oy + 80)) $((ox + 250)) $((oy + 110))
keytips h o n
edit_in_place $((ox + 140)) $((oy + 95)) "KORVELTA1"
keytips d r e
drag $((ox + 280)) $((oy + 20)) $((ox + 350)) $((oy + 100))
shot barcode-and-rectangle
check_preview barcode-and-rectangle
