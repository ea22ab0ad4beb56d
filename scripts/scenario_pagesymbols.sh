# shellcheck shell=bash disable=SC2119
# Sourced by scripts/screenshot.sh --sessions <folder> pagesymbols: a symbol of the page header
# that cannot be drawn, and a QR Code in the Kanji mode holding Swedish letters, both printed, with
# real mouse and keys; a PNG per step into <folder>.
# A new label definition of one 100 x 60 mm label 60 mm from the top of the page, under a page
# header of 180 x 40 mm. A barcode drawn in the header takes column A (as every new barcode does),
# its symbology Code 39, and "ab-12" and "cd-34" are typed into rows 1 and 2 of the table: printed,
# the job stops with one message naming label 1 and its text, and no page comes out. Then, in a
# new project, a QR Code in the Kanji mode is drawn on the label and "Smörgåsbord på ängen" typed
# into row 1: printed, the page rendered by ghostscript reads as exactly that text (ZXingReader,
# zbarimg).
# shellcheck source=scripts/scenario_lib.sh
source scripts/scenario_lib.sh "$1"
psfile="$(unix_path "$(drive printer)")"
rm -f "$psfile"
swedish='Smörgåsbord på ängen'

start_program 0 0 1280 860

say "a new label definition (key tips Alt, L, N), 100 x 60 mm, one label, 60 mm from the top"
keytips l n
set_boxes "772 100 mm" "773 60 mm" "777 1" "778 1" "784 60 mm"
say "a page header of 180 x 40 mm, 10 mm from the top and left (the Page tab's Header boxes)"
set_boxes "814 180 mm" "815 40 mm" "817 10 mm" "818 10 mm"
shot header-sized

say "the header shown on the canvas (Home tab, View panel, Header)"
drive post 255
read -r ox oy <<<"$(origin -1)"
[ -n "${oy:-}" ] || fail "no design canvas in the project window"
say "a barcode drawn in the header (Home tab, Barcode: key tips Alt, H, BA); it takes column A"
keytips h b a
drag $((ox + 30)) $((oy + 30)) $((ox + 330)) $((oy + 120))
# A new barcode takes the symbology last chosen: Code 39 typed into the Symbol box.
set_box 790 "Code 39"
shot header-barcode

say "ab-12 and cd-34 typed into rows 1 and 2 of column A (one label a page: two pages)"
type_cell A 1 ab-12 Return
type_cell A 2 cd-34 Return
shot ab-12-typed

say "printed (Ctrl+P, Enter in the print dialog)"
key ctrl+p
drive wait "=Print" 10 || fail "no print dialog"
shot print-dialog 0.3
key Return
drive wait "=Utskrift avbruten" 20 || fail "the print did not stop at the header's Code 39"
message="$(question_text "Utskrift avbruten")"
say "the print stopped: $message"
shot print-stopped 0.3
grep -q 'etikett nummer 1: "ab-12"' <<<"$message" || fail "the message does not name label 1 and its text"
key Return
if drive wait "=Utskrift avbruten" 4; then
  shot message-again 0.3
  fail "the message came again: the job went on"
fi
say "the message came once"
# The spooler writes the printer's file a moment after the job ends.
for _ in $(seq 1 30); do [ -s "$psfile" ] && break; sleep 0.2; done
sleep 2
if [ -s "$psfile" ] && grep -aq 'showpage' "$psfile"; then
  gs -q -sDEVICE=png16m -r100 -o "$OUTDIR/stopped-%d.png" "$psfile"
  fail "the stopped job printed a page ($(ls "$OUTDIR"/stopped-*.png | tr '\n' ' '))"
fi
say "the stopped job printed no page ($(stat -c %s "$psfile" 2>/dev/null || echo no) bytes in the printer's file)"

say "closed without saving (close box, No), and started again"
click_close_box
wait_question && key n
wait_program_gone || fail "the program did not end"
start_program 0 0 1280 860

say "a new label definition (key tips Alt, L, N), 100 x 60 mm, one label"
keytips l n
set_boxes "772 100 mm" "773 60 mm" "777 1" "778 1"
read -r ox oy <<<"$(origin -1)"
[ -n "${oy:-}" ] || fail "no design canvas in the project window"
say "a barcode drawn on the label (key tips Alt, H, BA); it takes column A"
keytips h b a
drag $((ox + 30)) $((oy + 40)) $((ox + 250)) $((oy + 200))
say "its symbol typed into the Home tab's Symbol box: QR Code®"
read -r sx sy <<<"$(centre 790)"
[ -n "${sy:-}" ] || fail "no Symbol box on the Home tab"
xdotool mousemove "$sx" "$sy" click 1
key Home shift+End
# xdotool reads its text as UTF-8 only under such a locale, and types a sign the keyboard map
# lacks through a key it maps for the moment: slowly, so that Wine sees each new map in time.
LC_ALL=C.UTF-8 xdotool type --delay 250 "QR Code®"
key Return
say "QR encodning: Kanji (Format tab)"
xdotool mousemove 534 40 click 1
sleep 0.5
set_box 1073 Kanji
shot qr-kanji

say "$swedish typed into row 1 of column A"
click_cell A 1
LC_ALL=C.UTF-8 xdotool type --delay 250 "$swedish"
key Return
shot swedish-typed

say "printed"
rm -f "$psfile"
key ctrl+p
drive wait "=Print" 10 || fail "no print dialog"
key Return
for _ in $(seq 1 100); do [ -s "$psfile" ] && grep -aq '%%EOF' "$psfile" && break; sleep 0.2; done
sleep 1
drive wait "=Utskrift avbruten" 0 && fail "the QR Code's print stopped"
[ -s "$psfile" ] || fail "nothing was printed"
gs -q -sDEVICE=png16m -r100 -o "$OUTDIR/printed-%d.png" "$psfile"
gs -q -sDEVICE=pnggray -r300 -o "$OUTDIR/printed300-%d.png" "$psfile"
zxing="$(ZXingReader -format QRCode "$OUTDIR"/printed300-1.png 2>/dev/null | sed -n 's/^Text: *"\(.*\)"$/\1/p' | head -n 1)"
zbar="$(zbarimg --nodbus -q "$OUTDIR"/printed300-1.png 2>/dev/null | tr '\n' ' ' || true)"
say "the printed page decodes as: ZXingReader \"$zxing\"; zbarimg $zbar"
[ "$zxing" = "$swedish" ] || fail "ZXingReader does not read exactly \"$swedish\" from the page"
[ "$zbar" = "QR-Code:$swedish " ] || fail "zbarimg does not read exactly \"$swedish\" from the page"
ls "$OUTDIR"/printed*-1.png

say "closed without saving (close box, No)"
click_close_box
wait_question && key n
wait_program_gone || fail "the program did not end"
