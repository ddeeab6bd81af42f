#!/usr/bin/env bash
# Refreshes the user manual's pictures: runs the tests that take screenshots (the face, the
# call windows, the alert, options and passwords, the phone book and button windows, and the
# smoke test of the real program)
# in the dev build, and copies the pictures the manual uses into docs/manual/images/.
# Screenshots of the whole screen (the smoke test's) are cut down to the window on them.
#   tools/manual-shots.sh [BUILD_FOLDER]      (default build/dev)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build/dev}"
IMAGES="$ROOT/docs/manual/images"

# picture in the manual <- screenshot, relative to the build folder
PICTURES=(
  "face_idle@2x.png        screenshots/face_idle@2x.png"
  "face_extended@2x.png    screenshots/face_extended@2x.png"
  "face_call_list@2x.png   screenshots/face_call_list@2x.png"
  "face_ringing@2x.png     screenshots/face_ringing@2x.png"
  "face_in_call@2x.png     screenshots/face_in_call@2x.png"
  "calls-redirect.png      screenshots/calls-redirect.png"
  "calls-pickup.png        screenshots/calls-pickup.png"
  "calls-conference.png    screenshots/calls-conference.png"
  "calls-conference-internal.png screenshots/calls-conference-internal.png"
  "calls-menu.png          screenshots/calls-menu.png"
  "alert.png               screenshots/alert.png"
  "options.png             screenshots/options.png"
  "options-autologin.png   screenshots/options-autologin.png"
  "passwords.png           screenshots/passwords.png"
  "phonebook.png           screenshots/phonebook/ksiazka.png"
  "phonebook-contact.png   screenshots/phonebook/dane_kontaktu.png"
  "phonebook-import-csv.png screenshots/phonebook/import_csv.png"
  "buttons-conference.png  screenshots/buttons-conference.png"
  "login.png               tests/gui/shell/smoke/login.png"
)

command -v convert >/dev/null || { echo "manual-shots: ImageMagick (convert) is not installed" >&2; exit 1; }
cd "$ROOT"
cmake --build --preset dev --target test_gui_face test_gui_calls test_gui_alertopts test_gui_phonebook test_gui_buttons rovizov pbxsim democonfig \
  manualgen face_pictures
# The smoke test runs the real program in a private network namespace (tools/netns-run).
ctest --preset dev -R 'ScreenshotTest|CallWindowPictures|ButtonWindowPictures|Screenshots\.|smoke_shell' --output-on-failure

mkdir -p "$IMAGES"
missing=0
for entry in "${PICTURES[@]}"; do
  read -r name source <<<"$entry"
  from="$BUILD/$source"
  if [ ! -f "$from" ]; then
    echo "manual-shots: no $source (was its test skipped?)" >&2
    missing=1
    continue
  fi
  case "$source" in
    tests/gui/shell/smoke/*) convert "$from" -trim +repage "$IMAGES/$name" ;;  # the window, not the screen
    screenshots/alert.png)  # the corner of the desktop where the alert rests, with the panel
      convert "$from" -gravity SouthEast -crop 300x140+0+0 +repage "$IMAGES/$name" ;;
    *) cp "$from" "$IMAGES/$name" ;;
  esac
  echo "manual-shots: $name"
done
[ "$missing" -eq 0 ] || exit 1
echo "manual-shots: pictures in $IMAGES; rebuild (target manual) to remake rovizov.pdf"
