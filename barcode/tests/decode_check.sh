#!/usr/bin/env bash
# Reads back the symbols barcode_tests drew: every BMP of manifest.txt with zbarimg and ZXingReader
# (the decoded bytes must equal what was meant, check characters included), and every QR Code
# matrix of qrmanifest.txt against the qrencode command's ASCII output for the same settings, and
# every QR Code of qrdecode.txt (each version and error level) with both decoders, level included.
# encodable.txt lists more pictures to read (IMG) and pictures of texts a symbology refused
# (NONE), in which neither decoder may find any symbol. devicepixel.txt lists symbols at module
# widths and space corrections near one printer pixel (PIX): a printed one must read as its data
# with both decoders, a refused one as its data or not at all; each decoder runs once per
# symbology over all of its pictures.
# qrtext.txt lists QR Codes whose bytes, and whose text as both decoders show it (UTF-8), must
# be the typed ones.
#   decode_check.sh <folder written by barcode_tests>
set -u
dir="${1:?usage: decode_check.sh <image folder>}"
for tool in zbarimg ZXingReader qrencode; do
  if ! command -v "$tool" >/dev/null; then
    echo "missing $tool: install zbar-tools zxing-cpp-tools qrencode" >&2
    exit 1
  fi
done
[ -s "$dir/manifest.txt" ] && [ -s "$dir/qrmanifest.txt" ] && [ -s "$dir/qrdecode.txt" ] &&
  [ -s "$dir/encodable.txt" ] && [ -s "$dir/devicepixel.txt" ] && [ -s "$dir/qrtext.txt" ] ||
  { echo "no manifests in $dir" >&2; exit 1; }

hex() { od -An -tx1 -v | tr -d ' \n'; }
bytes_of() { printf "$(printf '%s' "$1" | sed 's/../\\x&/g')"; }

failures=0
checked=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

while read -r kind file zbartype zxformat identifier want; do
  [ "$kind" = IMG ] || continue
  path="$dir/$file"
  if [ "$zbartype" != - ]; then
    opts=(--nodbus -q)
    [ "$zbartype" = UPC-A ] && opts+=(-Supca.enable)
    [ "$zbartype" = I2/5 ] && opts+=(-Si25.min-length=2)
    got=$(zbarimg "${opts[@]}" "$path" 2>/dev/null | hex)
    expect="$(printf '%s:' "$zbartype" | hex)${want}0a"
    [ "$got" = "$expect" ] || fail "zbarimg $file: got $got, want $expect"
    checked=$((checked + 1))
  fi
  if [ "$zxformat" != - ]; then
    out=$(ZXingReader -format "$zxformat" "$path" 2>&1)
    got=$(printf '%s\n' "$out" | sed -n 's/^Bytes: *//p' | head -n 1 | tr -d ' ' | tr 'A-F' 'a-f')
    [ "$got" = "$want" ] || fail "ZXingReader $file: got '$got', want '$want'"
    if [ "$identifier" != - ]; then
      id=$(printf '%s\n' "$out" | sed -n 's/^Identifier: *//p' | head -n 1)
      [ "$id" = "$identifier" ] || fail "ZXingReader $file: identifier '$id', want '$identifier'"
    fi
    mirrored=$(printf '%s\n' "$out" | sed -n 's/^IsMirrored: *//p' | head -n 1)
    [ -z "$mirrored" ] || [ "$mirrored" = false ] || fail "ZXingReader $file: mirrored"
    checked=$((checked + 1))
  fi
done < <(cat "$dir/manifest.txt" "$dir/encodable.txt")

refused=0
while read -r kind file; do
  [ "$kind" = NONE ] || continue
  path="$dir/$file"
  zbarimg --nodbus -q "$path" >/dev/null 2>&1
  rc=$?
  [ "$rc" -eq 4 ] || fail "zbarimg $file: found a symbol (exit $rc) where none may be"
  got=$(ZXingReader -errors -bytes "$path" 2>/dev/null | hex)
  [ -z "$got" ] || fail "ZXingReader $file: read '$got' where no symbol may be"
  checked=$((checked + 2))
  refused=$((refused + 1))
done < "$dir/encodable.txt"
[ "$refused" -gt 0 ] || fail "no pictures of refused texts in encodable.txt"

while read -r kind file version level margin casesensitive text; do
  [ "$kind" = QRASCII ] || continue
  opts=(-v "$version" -l "$level" -m "$margin" -t ASCII -o -)
  [ "$casesensitive" = 0 ] && opts+=(-i)
  if ! qrencode "${opts[@]}" "$(bytes_of "$text")" | cmp -s - "$dir/$file"; then
    fail "qrencode ${opts[*]}: matrix differs from $file"
  fi
  checked=$((checked + 1))
done < "$dir/qrmanifest.txt"

qr_images=0
while read -r kind file level want; do
  [ "$kind" = QRIMG ] || continue
  path="$dir/$file"
  got=$(zbarimg --nodbus -q "$path" 2>/dev/null | hex)
  expect="$(printf 'QR-Code:' | hex)${want}0a"
  [ "$got" = "$expect" ] || fail "zbarimg $file: got $got, want $expect"
  out=$(ZXingReader -format QRCode "$path" 2>&1)
  got=$(printf '%s\n' "$out" | sed -n 's/^Bytes: *//p' | head -n 1 | tr -d ' ' | tr 'A-F' 'a-f')
  [ "$got" = "$want" ] || fail "ZXingReader $file: got '$got', want '$want'"
  ec=$(printf '%s\n' "$out" | sed -n 's/^EC Level: *//p' | head -n 1)
  [ "$ec" = "$level" ] || fail "ZXingReader $file: error level '$ec', want '$level'"
  checked=$((checked + 2))
  qr_images=$((qr_images + 1))
done < "$dir/qrdecode.txt"
[ "$qr_images" -gt 0 ] || fail "no QR Code images in qrdecode.txt"

# Device-pixel pictures, one decoder run per symbology. Each decoder's findings per file are
# joined with '|': "type:data" for zbarimg, "format \"data\"" for ZXingReader ("None": nothing).
declare -A zbar_found zxing_found
pix_groups=$(awk '$1 == "PIX" { print $3 "," $4 }' "$dir/devicepixel.txt" | sort -u)
for group in $pix_groups; do
  zbartype=${group%,*}
  zxformat=${group#*,}
  files=()
  while read -r file; do files+=("$dir/$file"); done < <(awk -v z="$zbartype" -v f="$zxformat" \
    '$1 == "PIX" && $3 == z && $4 == f { print $2 }' "$dir/devicepixel.txt")
  opts=(--nodbus -q --xml)
  [ "$zbartype" = UPC-A ] && opts+=(-Supca.enable)
  while IFS=$'\t' read -r file found; do
    zbar_found[$file]="${zbar_found[$file]:-}|$found"
  done < <(zbarimg "${opts[@]}" "${files[@]}" 2>/dev/null | awk '
    /<source href=/ { match($0, /href=.[^'"'"']*/); f = substr($0, RSTART + 6, RLENGTH - 6); sub(/.*\//, "", f) }
    /<symbol type=/ { match($0, /type=.[^'"'"']*/); t = substr($0, RSTART + 6, RLENGTH - 6)
                      match($0, /CDATA\[.*\]\]>/); d = substr($0, RSTART + 6, RLENGTH - 9)
                      print f "\t" t ":" d }')
  while read -r path found; do
    file=${path##*/}
    [ "$found" = None ] && continue
    zxing_found[$file]="${zxing_found[$file]:-}|$found"
  done < <(ZXingReader -1 -format "$zxformat" "${files[@]}" 2>/dev/null)
done
pix_printed=0
pix_refused=0
while read -r kind file zbartype zxformat want verdict modulepx; do
  [ "$kind" = PIX ] || continue
  zb=${zbar_found[$file]:-}
  zx=${zxing_found[$file]:-}
  zb_ok="|$zbartype:$want"
  zx_ok="|$zxformat \"$want\""
  # zbarimg reads no QR Code whose module is one pixel (not even one the qrencode command draws)
  # and no UPC-A of one-pixel modules; there it may find nothing, but never other data.
  zb_blind=0
  [ "$modulepx" = 1 ] && { [ "$zbartype" = QR-Code ] || [ "$zbartype" = UPC-A ]; } && zb_blind=1
  if [ "$verdict" = PRINT ]; then
    [ "$zb" = "$zb_ok" ] || { [ "$zb_blind" = 1 ] && [ -z "$zb" ]; } ||
      fail "zbarimg $file: read '$zb', printed symbol must read '$zb_ok'"
    [ "$zx" = "$zx_ok" ] || fail "ZXingReader $file: read '$zx', printed symbol must read '$zx_ok'"
    pix_printed=$((pix_printed + 1))
  else
    [ -z "$zb" ] || [ "$zb" = "$zb_ok" ] || fail "zbarimg $file: refused symbol read as '$zb'"
    [ -z "$zx" ] || [ "$zx" = "$zx_ok" ] || fail "ZXingReader $file: refused symbol read as '$zx'"
    pix_refused=$((pix_refused + 1))
  fi
  checked=$((checked + 2))
done < "$dir/devicepixel.txt"
echo "device pixels: $pix_printed printed and read, $pix_refused refused"
[ "$pix_printed" -gt 0 ] && [ "$pix_refused" -gt 0 ] || fail "devicepixel.txt lacks printed or refused symbols"

qr_texts=0
while read -r kind file wantbytes wanttext; do
  [ "$kind" = QRTEXT ] || continue
  path="$dir/$file"
  out=$(ZXingReader -format QRCode "$path" 2>&1)
  got=$(printf '%s\n' "$out" | sed -n 's/^Bytes: *//p' | head -n 1 | tr -d ' ' | tr 'A-F' 'a-f')
  [ "$got" = "$wantbytes" ] || fail "ZXingReader $file: bytes '$got', want '$wantbytes'"
  text=$(printf '%s\n' "$out" | sed -n 's/^Text: *"\(.*\)"$/\1/p' | head -n 1 | tr -d '\n' | hex)
  [ "$text" = "$wanttext" ] || fail "ZXingReader $file: text '$text', want '$wanttext'"
  got=$(zbarimg --nodbus -q "$path" 2>/dev/null | hex)
  expect="$(printf 'QR-Code:' | hex)${wanttext}0a"
  [ "$got" = "$expect" ] || fail "zbarimg $file: got $got, want $expect"
  checked=$((checked + 3))
  qr_texts=$((qr_texts + 1))
done < "$dir/qrtext.txt"
[ "$qr_texts" -gt 0 ] || fail "no QR Code texts in qrtext.txt"

echo "$checked checks, $failures failures"
[ "$failures" -eq 0 ] && [ "$checked" -gt 0 ]
