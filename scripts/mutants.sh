#!/usr/bin/env bash
# Tries deliberate faults on the program, one at a time, and says which of them no test
# caught. A developer's tool, not part of CI: run it before calling a change of behaviour
# done, and add a row whenever a fault slips through the tests.
#
#   scripts/mutants.sh [-jN] [-l] [PATTERN]
#
# Each row of the table below is applied to a scratch copy of the working tree (committed
# and uncommitted changes alike), which is built and tested with ctest. A row is
#   caught      when the build succeeds and at least one test fails;
#   NOT CAUGHT  when every test passes;
#   ERROR       when its text is not found exactly once in its file, or the build fails.
# The script exits with 0 only when every row it ran was caught.
#
#   -jN      build and test with N jobs (default 6)
#   -l       list the rows and check that each text is found once; build nothing
#   PATTERN  run only the rows whose line matches this extended regular expression
#
# Table: one row per line, four fields separated by "|": the file, the exact text to find,
# its replacement, the rule the fault breaks. Blanks around a field are dropped. In the
# text and the replacement "\|" stands for "|", "\n" for a line break and "\\" for "\".
# Lines starting with "#" and empty lines are skipped.
set -uo pipefail

read -r -d '' MUTANTS <<'EOF'
# file | text | replacement | rule
framework/SaverMain.cpp | if (!CreateSaverWindow(instance, previousInstance)) return 0; | if (!CreateSaverWindow(instance, instance)) return 0; | saver mode makes the saver window and runs until input ends it
framework/SaverWindow.cpp | if (message == WM_MOUSEMOVE) MouseTracking = 0; | | a refused attempt caused by a mouse move lets the next move record a new first position
framework/SaverWindow.cpp | if (message == WM_MOUSEMOVE) MouseTracking = 0; | MouseTracking = 0; | a refused attempt caused by a key, a button or a loss of activation keeps the first position
framework/SaverWindow.cpp | NudgeCursor(); | if (!ClosingFlag) NudgeCursor(); | a button press nudges the cursor even while the closing flag is set
framework/Unlock.cpp | return result == 1 ? 1 : 0; | return result != 0 ? 1 : 0; | an unlock dialog that cannot be made (-1) keeps the saver running
framework/HelpFilter.cpp | if (!parent) break; | if (!parent) return 1; | F1 in a child window whose parent is 0 posts the help message to that window
password/UnlockDialog.cpp | BOOL match = lstrcmpi(stored, typed) == 0; | BOOL match = lstrcmp(stored, typed) == 0; | the unlock dialog compares the stored and the typed password ignoring letter case
password/UnlockDialog.cpp | EncodePassword(typed); | ScramblePassword(typed); | the unlock dialog uppercases the typed password before it encodes it
password/UnlockDialog.cpp | CentreOnScreen(hDlg); | | the unlock dialog is centred on the screen
password/UnlockDialog.cpp | "", stored, sizeof stored, | "", stored, sizeof stored - 1, | the unlock dialog reads up to 20 characters of the stored password
platform/kernel/ProfileText.cpp | size_t lf = bytes_.find('\\n', pos); | size_t lf = bytes_.find_first_of("\\r\\n", pos); | a profile line ends at LF or CR LF: a lone CR is part of the value (the stored password)
platform/kernel/ProfileText.cpp | std::string_view value = Trim(said.substr(eq + 1)); | std::string_view value = Trim(said.substr(eq + 1, said.find('=', eq + 1) - eq - 1)); | a profile value runs to the end of its line, a second "=" included (the stored password)
saver/ConfigDialog.cpp | s.ScreenClearAtStart = IsDlgButtonChecked(hDlg, IDC_SCREENCLEARATSTART); | s.ScreenClearAtStart = 0; | the configuration dialog's OK saves "Clear screen on startup?" as the box shows it
password/ChangePasswordDialog.cpp | if (lstrcmpi(oldText, StoredPassword) != 0) { | if (lstrcmp(oldText, StoredPassword) != 0) { | the change-password dialog compares the encoded old password with the stored one ignoring letter case
password/ChangePasswordDialog.cpp | if (lstrcmpi(newText, retyped) != 0) { | if (lstrcmp(newText, retyped) != 0) { | the change-password dialog compares the new and the retyped password ignoring letter case
password/ChangePasswordDialog.cpp | EnableWindow(OkButton, TRUE);\n        return; | | while a password is stored, the change-password dialog keeps OK enabled and the default button
password/ChangePasswordDialog.cpp | SetFocus(NewEdit);\n        return FALSE; | return FALSE; | after new passwords that differ, the focus goes to the new field
password/ChangePasswordDialog.cpp | SetFocus(OldEdit);\n            return FALSE; | return FALSE; | after a wrong old password, the focus goes to the old field
EOF

# Splits a row at the "|" that are not escaped; sets file, text, replacement and rule.
split_row() {
  local sep=$'\x1f' backslash=$'\x1e' bar=$'\x1d' fields i
  local row="${1//\\\\/$backslash}"  # "\\" first, so that it cannot escape a following "|"
  row="${row//\\|/$bar}"
  IFS="$sep" read -r -a fields <<<"${row//|/$sep}"
  [ "${#fields[@]}" -eq 4 ] || return 1
  for i in 0 1 2 3; do
    fields[i]="${fields[i]//$backslash/\\\\}"
    fields[i]="${fields[i]//$bar/\\|}"
    fields[i]="$(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"${fields[i]}")"
  done
  file="${fields[0]}" text="${fields[1]}" replacement="${fields[2]}" rule="${fields[3]}"
}

# How often the row's text occurs in the file (perl prints it on stderr); with a second
# argument, the file gets the fault when the text occurs exactly once.
count_or_apply() {
  FAULT_TEXT="$text" FAULT_REPLACEMENT="$replacement" FAULT_APPLY="${2:-}" perl -0777 -ne '
    sub unescape { my $s = shift; $s =~ s/\\(\\|\||n)/$1 eq "n" ? "\n" : $1/ge; $s }
    my $t = unescape($ENV{FAULT_TEXT});
    my $n = () = /\Q$t\E/g;
    if ($n == 1 && $ENV{FAULT_APPLY}) {
      my $r = unescape($ENV{FAULT_REPLACEMENT});
      s/\Q$t\E/$r/;
      open(my $out, ">", $ARGV) or die; print $out $_; close $out;
    }
    print STDERR "$n\n"' "$1" 2>&1 >/dev/null
}

# Checks a row; prints what is wrong with it, or nothing. Needs split_row first.
row_problem() {
  local root="$1" found
  [ -f "$root/$file" ] || { echo "$file: no such file"; return; }
  found="$(count_or_apply "$root/$file")"
  [ "$found" = 1 ] || { echo "$file: text found $found times: $text"; return; }
  [ "$text" != "$replacement" ] || echo "$file: the replacement equals the text"
}

# Reads the options and the rows that the pattern picks into jobs, list and rows.
read_arguments() {
  jobs=6 list=0
  local pattern='' line
  while [ $# -gt 0 ]; do
    case "$1" in
    -j*) jobs="${1#-j}"; [ -n "$jobs" ] || { jobs="${2:-}"; shift; } ;;
    -l) list=1 ;;
    -h | --help) sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "mutants: unknown option $1" >&2; exit 2 ;;
    *) pattern="$1" ;;
    esac
    shift
  done
  [[ "$jobs" =~ ^[0-9]+$ ]] && [ "$jobs" -gt 0 ] || { echo "mutants: -j needs a number" >&2; exit 2; }
  rows=()
  while IFS= read -r line; do
    [[ -z "${line// /}" || "$line" =~ ^[[:space:]]*# ]] && continue
    [ -z "$pattern" ] || [[ "$line" =~ $pattern ]] || continue
    rows+=("$line")
  done <<<"$MUTANTS"
  [ "${#rows[@]}" -gt 0 ] || { echo "mutants: no row matches '$pattern'" >&2; exit 2; }
}

list_rows() {
  local i problem failed=0
  for i in "${!rows[@]}"; do
    if ! split_row "${rows[i]}"; then
      printf '%3d  ERROR  not four fields: %s\n' $((i + 1)) "${rows[i]}"
      failed=1
    elif problem="$(row_problem "$source_dir")" && [ -n "$problem" ]; then
      printf '%3d  ERROR  %s\n' $((i + 1)) "$problem"
      failed=1
    else
      printf '%3d  %s: %s\n' $((i + 1)) "$file" "$rule"
    fi
  done
  return "$failed"
}

# 0 when the build and every test pass, 1 when a test fails, 2 when the build fails.
build_and_test() {
  cmake --build "$build" -j "$jobs" >"$log" 2>&1 || return 2
  # Never on the user's own display: tests that need one bring a server of their own.
  (cd "$build" && env -u DISPLAY -u WAYLAND_DISPLAY ctest -j "$jobs" --timeout 120 >>"$log" 2>&1) || return 1
  return 0
}

# Copies the working tree as it stands (untracked files included, build directories not)
# and checks that it builds and passes its tests unchanged.
prepare_scratch() {
  mkdir -p "$tree"
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done | xargs -0 tar -cf -) |
    tar -xf - -C "$tree" || { echo "mutants: cannot copy the working tree" >&2; exit 2; }
  echo "mutants: building the unchanged tree in $scratch"
  cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$log" 2>&1 || { cat "$log"; exit 2; }
  build_and_test
  case $? in
  0) ;;
  2) tail -40 "$log"; echo "mutants: the unchanged tree does not build" >&2; exit 2 ;;
  *) grep -A20 'tests failed' "$log"; echo "mutants: the unchanged tree fails its tests; fix that first" >&2; exit 2 ;;
  esac
}

# Applies each row's fault in turn, builds and tests; prints one line per row.
run_rows() {
  local i n problem verdict note target failed=0 results=()
  for i in "${!rows[@]}"; do
    n=$((i + 1))
    if ! split_row "${rows[i]}"; then
      results+=("$(printf '%3d  ERROR       not four fields: %s' $n "${rows[i]}")")
      failed=1
      continue
    fi
    problem="$(row_problem "$tree")"
    if [ -n "$problem" ]; then
      results+=("$(printf '%3d  ERROR       %s' $n "$problem")")
      failed=1
      continue
    fi
    target="$tree/$file"
    cp "$target" "$scratch/original"
    count_or_apply "$target" apply >/dev/null
    echo "mutants: $n/${#rows[@]} $file: $rule"
    build_and_test
    case $? in
    0) verdict='NOT CAUGHT' note='' failed=1 ;;
    1)
      verdict='caught'
      note=" (by $(sed -n '/tests FAILED/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log" | head -3 | paste -sd ' '))"
      ;;
    *) verdict='ERROR' note=": does not build: $(grep -m1 -E 'error|undefined reference' "$log")" failed=1 ;;
    esac
    results+=("$(printf '%3d  %-10s  %s: %s%s' $n "$verdict" "$file" "$rule" "$note")")
    # A fresh time stamp, so that the next build compiles the restored file again.
    cp "$scratch/original" "$target"
  done
  echo
  printf '%s\n' "${results[@]}"
  return "$failed"
}

main() {
  read_arguments "$@"
  source_dir="$(cd "$(dirname "$0")/.." && pwd)"
  if [ "$list" = 1 ]; then
    list_rows
    return
  fi
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/mutants.XXXXXX")"
  trap 'rm -rf "$scratch"' EXIT
  tree="$scratch/tree" build="$scratch/build" log="$scratch/log"
  prepare_scratch
  run_rows
}

# On one line, so that bash has read the whole script before it runs: the table can be
# edited while a run goes on.
main "$@"; exit $?
