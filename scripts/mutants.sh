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
password/ChangePasswordDialog.cpp | if (!saved) { | if (false) { | a password that was not stored gives the box and the dialog stays
saver/ConfigDialog.cpp | if (!saved) { | if (false) { | settings that were not stored give the box and the dialog stays
saver/Settings.cpp | return WritePrivateProfileString(section, key, text, SaverTexts.ProfileFile); | WritePrivateProfileString(section, key, text, SaverTexts.ProfileFile); return TRUE; | a failed setting write is reported
platform/kernel/ProfileFile.cpp | constexpr unsigned kNewFileMode = 0600; | constexpr unsigned kNewFileMode = 0644; | new control.ini is 0600
platform/kernel/WindowsDirectory.cpp | mkdir(part.c_str(), 0700) | mkdir(part.c_str(), 0777) | new Windows directory is 0700
platform/kernel/ProfileFile.cpp | text.HoldsKey(kPasswordKey) ? mode & ~077u : mode | mode | a file holding Password is never left readable by others
platform/kernel/ProfileFile.cpp | if (text.Bytes() == old && newMode == mode) return true; | if (text.Bytes() == old) return true; | an unchanged write still tightens the mode
platform/kernel/ProfileFile.cpp | if (!MayWrite(written->path_)) return false; |  | a read-only control.ini is not written
platform/kernel/ProfileFile.cpp | if (!MayWrite(written->folder_)) return false; |  | a read-only folder is not written
platform/kernel/ProfileFile.cpp | (st.st_mode & S_IWUSR) && |  | the owner's write bit decides even for root
platform/kernel/ProfileFile.cpp | if (!S_ISLNK(st.st_mode)) return *this; | return *this; | a symlinked control.ini is written through and stays a link
platform/kernel/ProfileText.cpp | section = Trim(section); |  | a section name with blanks is found again
platform/kernel/ProfileText.cpp | std::string keyLine(Trim(key)); | std::string keyLine(key); | new names are written trimmed
platform/kernel/ProfileText.cpp | return endsInCr ? "\\r\\n" : eol_; | return eol_; | a final lone CR keeps its key's value when a line is added
platform/kernel/ProfileCalls.cpp | name[0] != ';' && name[0] != '[' | key[0] != ';' && key[0] != '[' | a key that reads as a comment or header once trimmed is refused
platform/gdi/DrawingApi.cpp | if (!hasFill && !hasOutline) return TRUE;\n    if (!hasOutline) box = WithoutPen(box); | if (!hasFill && !hasOutline) return TRUE; | an ellipse without a pen is one pixel smaller in width and height
platform/gdi/DrawingApi.cpp | if (!hasOutline) box = WithoutPen(box);\n    if (BrushColor(d.dc->brush, fill)) { | if (BrushColor(d.dc->brush, fill)) { | a rectangle without a pen is one pixel smaller in width and height
platform/user/EditBuffer.cpp | if (text.size() > kCapacity) return false; | if (text.size() > limit_) text = text.substr(0, limit_); | WM_SETTEXT keeps the whole text past the typing limit
controls/SpinControl.cpp | if (Holds(control) && ArrowPressState.highlightedHalf) { | if (FALSE) { | a repaint during a press keeps the highlight and the release restores the normal look
app/ruvadidav-preview.cpp | constexpr long long kLargestSide = 32767 - 201 + 1; | constexpr long long kLargestSide = 32767; | --size past what the painter's 16-bit sums hold is refused
platform/user/MessageQueue.cpp | if (remove) t->due = now + t->period; | if (remove) t->due = static_cast<uint32_t>(now + t->period); | a timer keeps its period across the 32-bit tick's wrap
platform/kernel/ProcAddress.cpp | if (uint16_t ordinal = OrdinalText(name)) return platform::FindExport(ordinal); |  | GetProcAddress finds an export by "#N"
platform/kernel/Module.cpp | if (image.exports[i].name && e.name == image.exports[i].name) e.address = image.exports[i].address; | (void)e; | each export of the module definition resolves to its procedure
platform/user/UpdateArea.cpp | cw->framePending = true; | (void)cw; | a bordered child's frame shows after its parent repaints
platform/user/MessageQueue.cpp | SendMessage(hwnd, WM_NCPAINT, 0, 0); | (void)0; | a frame that alone lay under the parent's update is drawn again
platform/user/FramePainter.cpp | const int16_t band = modalFrame ? | const int16_t band = false ? | a modal dialog frame's band takes the caption colour of its state
platform/user/FramePainter.cpp | w->frameActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION); | w->frameActive ? COLOR_ACTIVECAPTION : COLOR_BTNFACE); | an inactive caption uses the classic inactive colours
platform/user/SystemMenu.cpp | if (DialogTable::Get().Find(hwnd)) return {{SC_MOVE, "&Move", 0}, {SC_CLOSE, "&Close\tAlt+F4", 0}}; |  | a dialog's system menu lists Move and Close only
platform/user/EditBuffer.cpp | Zero(storage_, newLength, oldLength); |  | an edit zeroes the bytes its text gives up when it is shortened or replaced
platform/user/EditBuffer.cpp | EditBuffer::~EditBuffer() {\n    Zero(storage_, 0, length_); | EditBuffer::~EditBuffer() { | a password field's buffer is zero once the unlock dialog has gone
platform/task/RunTask.cpp | prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); |  | every task makes its process non-dumpable
platform/user/InputRouter.cpp | case InputEvent::Untypable: RefuseCharacter(); break; |  | a character the Windows ANSI set lacks is refused with a beep in an edit
platform/user/InputRouter.cpp | & DLGC_WANTCHARS)) MessageBeep(0); | )) MessageBeep(0); | only a window that takes characters beeps for an untypable one
platform/drivers/sdl/TypedText.cpp | ansi.push_back(byte == '?' && c != U'?' ? '\0' : byte); | if (byte != '?' \|\| c == U'?') ansi.push_back(byte); | typed text marks characters outside code page 1252 instead of dropping them
platform/drivers/sdl/HostArguments.cpp | if (!*digits \|\| !std::all_of(digits, text.c_str() + text.size(), isDigit)) return false; | if (!std::isxdigit(static_cast<unsigned char>(digits[0]))) return false; | a window id has only digits after its prefix (0x0x200001 refused)
platform/user/WindowLifecycle.cpp | r.right = std::min(r.right, r.left + Compositor::Get().Width()); |  | a window's surface is no larger than the screen
platform/drivers/sdl/SdlWindowDriver.cpp | if (TakeShape(LayoutOfHeads({}, shape_.heads, shape_.root))) initial_ = DesktopReadAhead::Take(bounds_); | TakeShape(LayoutOfHeads({}, shape_.heads, shape_.root)); | a saver started ahead keeps the desktop's picture read before its window
platform/drivers/sdl/SdlWindowDriver.cpp | void SdlWindowDriver::Present(const Pixels& screen, const ScreenRect& rect) {\n    FinishStart(); | void SdlWindowDriver::Present(const Pixels& screen, const ScreenRect& rect) { | a saver started ahead makes its window at the first present
platform/drivers/x11/DesktopReadAhead.cpp | return host == 0 \|\| | return | the desktop is read ahead for a display on this machine
platform/user/MonitorPlacement.cpp | if (monitors.size() < 2) return window; | if (monitors.size() < 20) return window; | dialogs go on the pointer's monitor
platform/user/MonitorPlacement.cpp | if (touched < 2 && !centred) return window; | if (touched < 2) return window; | a dialog centred on the screen moves to the pointer's monitor
platform/user/MonitorPlacement.cpp | return Distance(a, x, y) < Distance(b, x, y); | return false; | the pointer's monitor is the one holding it, else the nearest
platform/user/WindowLifecycle.cpp | if (!w->IsChild()) w->rect = PlaceOnPointersMonitor(w->rect); | ; | moved windows are placed on the pointer's monitor
platform/user/WindowLifecycle.cpp | if (!child) w.rect = PlaceOnPointersMonitor(w.rect); | ; | created windows are placed on the pointer's monitor
platform/user/ScreenChange.cpp | if (!w \|\| !(w->style & WS_POPUP)) continue; | if (!w) continue; | only popups follow the screen
platform/drivers/headless/HeadlessDriver.cpp | screen.at(x, y) = screen_.at(x, y); | ; | a resized headless screen keeps what was shown
platform/drivers/ScreenGeometry.cpp | heads.empty() ? displays : heads | displays | Xinerama's heads are the monitors
platform/user/InputRouter.cpp | case InputEvent::CloseRequest: RouteCloseRequest(event, out); break; |  | the window manager's close request is an end attempt
platform/user/InputRouter.cpp | static_cast<LPARAM>(1 \| kAlt) | static_cast<LPARAM>(1) | the close request is Alt+F4
platform/user/InputRouter.cpp | case InputEvent::FocusLost: Activation::Get().LoseToDisplay(); break; |  | focus taken away deactivates the task
platform/user/InputRouter.cpp | case InputEvent::FocusGained: Activation::Get().RegainFromDisplay(); break; |  | the returning focus reactivates the window
platform/user/Activation.cpp | if (!active_ && !appActive_) return; |  | a second loss says nothing more
platform/drivers/sdl/KeyMap.cpp | return kVkUnassigned; | return 0; | every key has a code
platform/task/RunTask.cpp | if (first \|\| !saver) driver.Start | if (true) driver.Start | a second saver leaves the display alone
platform/gdi/CoveredRows.h | Fill(row, only.to + 1, x1, color); | Fill(row, only.to + 2, x1, color); | each held pixel gets its figure's colour
platform/gdi/CoveredRows.h | if (to - from < 2) return; | if (to - from < 3) return; | a three-pixel piece fills its middle
platform/gdi/CoveredRows.h | if (x0 >= only.from && x1 <= only.to) return; | if (x0 >= only.from) return; | a figure only partly behind decided pixels is still painted
platform/gdi/CoveredRows.h | rows_[i].assign(1, only); | rows_[i].clear(); | a row that needs a list keeps its decided run
platform/gdi/CoveredRows.cpp | merged = {std::min(merged.from, r.from), std::max(merged.to, r.to)}; | merged = {merged.from, std::max(merged.to, r.to)}; | decided runs merge without losing pixels
platform/gdi/CoveredRows.cpp | decided.insert(decided.begin() + static_cast<long>(first), merged); | decided.push_back(merged); | decided runs stay sorted
platform/gdi/FigurePainter.cpp | for (size_t i = to; i-- > from;) { | for (size_t i = from; i < to; ++i) { | the last figure drawn wins
platform/gdi/FigurePainter.cpp | if (lower != upper && lower >= area.top | if (lower != upper && lower > area.top | mirrored lower rows are painted at the clip's top
platform/gdi/RasterEllipseRows.h | (reach + 2) > limit) return reach; | (reach + 2) >= limit) return reach; | stepped row widths match the exact rule
platform/gdi/FigurePainter.cpp | return j - i >= 2 ? j : i; | return i + 1 < shown_.size() ? shown_.size() : i; | a stack ends at the first figure that does not follow
platform/gdi/DiscStack.h | w <= last.right - last.left && | w >= 1 && | a larger disc ends a stack
platform/gdi/DiscStack.h | last.left + last.right == int64_t{next.left} + next.right && | | a disc of another middle column ends a stack
platform/gdi/DiscStack.h | last.top + last.bottom == int64_t{next.top} + next.bottom; | true; | a disc of another middle row ends a stack
platform/gdi/DiscStack.cpp | lefts_.push_back(static_cast<int16_t>(-((rows.Reach(rows.Limit(t)) + 1) / 2))); | lefts_.push_back(static_cast<int16_t>(-(rows.Reach(rows.Limit(t)) / 2))); | a stack's spans follow the rasterizer's rule
platform/gdi/DiscStack.cpp | if (e1 > -kStore / 2) break; | if (e1 > -kStore / 2 + 1) break; | a store a piece only while the next span is a store wide
platform/gdi/DiscStack.cpp | if (e1 - e0 > kStore) [[unlikely]] | if (e1 - e0 > kStore + 1) [[unlikely]] | a piece longer than a store is filled whole
platform/gdi/DiscStack.cpp | for (int64_t x = l0 + kStore; x < l1; x += kStore) Put(h, x, c); | | a long left piece of a cut row is filled whole
platform/gdi/DiscStack.cpp | x > r1 - kStore; x -= kStore) Put(h, x, c); | x > r1; x -= kStore) Put(h, x, c); | a long right piece of a cut row is filled whole
platform/gdi/DiscStack.cpp | if (r1 - l1 < kStore) break; | if (r1 - l1 < kStore - 1) break; | a cut row takes a store a piece only while the next span is a store wide
platform/gdi/DiscStack.cpp | const int64_t at = std::min(l1, r0 - kStore);\n        Gather<false> | const int64_t at = l1;\n        Gather<false> | the register of a row's narrow middle stays inside the last wide span
platform/gdi/DiscStack.cpp | const int64_t at = std::min(l1, r0 - kStore);\n        Gather<true> | const int64_t at = l1;\n        Gather<true> | the register of a cut row's narrow middle stays inside the last wide span
platform/gdi/DiscStack.cpp | for (int64_t i = 0; i < n; ++i) { | for (int64_t i = 0; i <= n; ++i) { | a row narrower than a store is written to its end and no further
platform/gdi/DiscStack.cpp | for (int64_t x = m.from; x < m.mid - kStore / 2; x += kStore) block(x); | for (int64_t x = m.from; x < m.mid - kStore; x += kStore) block(x); | every block of a row's left half is mirrored
platform/gdi/DiscStack.cpp |     block(m.mid - kStore / 2);\n | \n | the middle block of a row is mirrored
platform/gdi/DiscStack.cpp | if (mid + e < f.area.left \|\| mid + odd - e > f.area.right) | if (mid + e < f.area.left - 1 \|\| mid + odd - e > f.area.right) | a row reaching past the area's left is cut
platform/gdi/DiscStack.cpp | if (mid + e < f.area.left \|\| mid + odd - e > f.area.right) | if (mid + e < f.area.left \|\| mid + odd - e > f.area.right + 1) | a row reaching past the area's right is cut
platform/gdi/DiscStack.cpp | frame.end = std::min(half, | frame.end = std::min(half - 1, | a stack's middle row is painted
platform/gdi/DiscStack.cpp | Row(*f.surface, static_cast<int>(inB ? yb : ya)), | Row(*f.surface, static_cast<int>(yb)), | a lower row outside the area is left alone
platform/gdi/DcTable.cpp | if (figures_.HeldBy(handle)) figures_.Flush(); |  | ReleaseDC paints what its context held
platform/gdi/Overstrike.cpp | const bool keepsShape = !InkOf(glyphs[i], x + 2, y); | const bool keepsShape = true; | gaps inside a letter stay open in bold text
platform/gdi/Overstrike.cpp | for (int dy = -1; dy <= 1; ++dy) | for (int dy = 0; dy <= 0; ++dy) | a diagonal neighbour counts as touching in bold text
platform/gdi/FontResolver.cpp | if (weight < kFontWeightBold) bold = BoldBy::OwnFace; |  | a normal weight asks for nothing to overstrike
platform/task/RunTask.cpp | if (options.instanceLock) { | if (true) { | under a screen-saver host every monitor's saver runs: no instance lock is asked
platform/drivers/sdl/HostArguments.cpp | if (named) { | if (false) { | -window-id on the command line wins over -root and $XSCREENSAVER_WINDOW
platform/drivers/sdl/HostArguments.cpp | } else if (env && *env) { | } else if (!root && env && *env) { | -root means the window in $XSCREENSAVER_WINDOW when it is set
platform/kernel/ProfileCalls.cpp | if (std::optional<std::string> value = overlay->Value(file, section, key)) return value; | ; | a host's options for the run are read over control.ini's
platform/kernel/ProfileCalls.cpp | if (limit && static_cast<int16_t>(number) > *limit) | if (false) | in a small host window the sphere sizes are limited to what it allows
app/HostOptions.cpp | int largest = std::min(width, height) / 3 - 1; | int largest = std::min(width, height) / 3; | no sphere's radius is more than a third of a host window's shorter side
app/HostOptions.cpp | return value >= low && value <= high; | return true; | a host's option outside the setting's bounds is refused
app/HostOptions.cpp | if (IsSaverWord(word)) continue; | if (true) continue; | a host's window never takes another word than its options and the saver's /s
platform/drivers/SignalWatch.cpp | int signal = gRaised; | int signal = 0; | under a host the saver ends by the signal that ended it
platform/drivers/x11/WindowIdMix.cpp | return static_cast<uint16_t>(folded * 40503u); | return static_cast<uint16_t>(id * 40503u); | host windows that differ anywhere in their ids seed differently
platform/kernel/InstanceLock.cpp | info.st_uid == geteuid() && (info.st_mode & 077) == 0 | info.st_uid == geteuid() | the instance lock's folder gives group and others no access
platform/kernel/InstanceLock.cpp | info.st_uid == geteuid() && (info.st_mode | (info.st_mode | the instance lock's folder is the user's own
platform/kernel/InstanceLock.cpp | \|\| lstat(path.c_str(), &info) | \|\| stat(path.c_str(), &info) | a link is no private folder for the instance lock
platform/kernel/InstanceLock.cpp | std::string::npos ? "0" : rest.substr(dot + 1) | std::string::npos ? "" : rest.substr(dot + 1) | DISPLAY=:0 and DISPLAY=:0.0 name the same screen and the same lock
platform/kernel/InstanceLock.cpp | if (!IsPrivateFolder(folder)) folder = CacheFolder(); | if (folder.empty()) folder = CacheFolder(); | a runtime folder that others can reach holds no instance lock
platform/user/Compositor.cpp | Contains(s.rect, rect) && s.window == SoleWindowOver(rect) | Contains(s.rect, rect) | no fill is sent under a window above
platform/gdi/DrawingApi.cpp | if (d.target.clip->size() == 1) | if (true) | a fill cut up by the clip is no solid
platform/user/Compositor.cpp | if (!whole \|\| desktopTaken_ | if (true \|\| desktopTaken_ | a window over the screen takes the desktop's buffer
platform/user/Compositor.cpp | if (!composed && !screen_.data.empty() | if (false && !screen_.data.empty() | the composed screen is freed after the dialog
platform/user/WindowDcTarget.cpp | if (version_ != wm.GeometryVersion()) Refresh(); | if (version_ == 0) Refresh(); | a window's context works out its target again once any window's geometry changed
platform/user/WindowApi.cpp | w->exStyle = static_cast<DWORD>(value);\n        WindowManager::Get().GeometryChanged(); | w->exStyle = static_cast<DWORD>(value); | a new extended style moves the client area that a window's contexts draw in
platform/kernel/HandleTable.h | objects_.reserve(count); |  | a live object in a handle table never moves
platform/kernel/HandleTable.h | if (free_.empty()) { | if (true) { | a handle table takes a freed place again first
platform/kernel/HandleTable.h | objects_[place] = T{}; |  | a removed object lets go of what it held
platform/kernel/HandleTable.h | if (++next_ == placeOf_.size()) next_ = 0; | next_ = 0; | handles go round their range: a freed one comes back last
platform/gdi/FigureRun.cpp | reported_ = {}; |  | a new run of held figures reports what it changes again
platform/gdi/FigureRun.h | area.right <= reported_.right && area.bottom <= reported_.bottom)) | area.bottom <= reported_.bottom)) | a held figure that reaches outside what its run reported is reported
platform/gdi/FigureRun.h | if (a.left != b.left \|\| a.top != b.top \|\| a.right != b.right \|\| a.bottom != b.bottom) return false; | if (a.left != b.left) return false; | a figure drawn inside another clip starts a run of its own
platform/gdi/GdiObjects.cpp | if (kind == GdiObject::Font) faces_[handle] = std::string(face); |  | a font keeps the face it was made with
platform/gdi/GdiObjects.cpp | if (o->kind == GdiObject::Font) faces_.erase(handle); |  | a deleted font's face goes with it
platform/gdi/RasterRect.cpp | *first++ = color; | ++first; | a fill of more than 4 MiB sets the pixels before its first 16-byte boundary
platform/gdi/RasterRect.cpp | _mm_stream_si128(reinterpret_cast<__m128i*>(first + 12), v); |  | a fill of more than 4 MiB sets every pixel of each 64-byte step
platform/gdi/RasterRect.cpp | static_cast<size_t>(width) * (area.bottom - area.top), color); | static_cast<size_t>(width) * (area.bottom - area.top - 1), color); | a fill of whole rows reaches its last row
platform/drivers/x11/XDirectPresenter.cpp | if (lastPut_ && LastKnownRequestProcessed(display_) < lastPut_) XSync(display_, False); | | the server has read a put from shared memory before the saver draws on its pixels again
platform/drivers/x11/XDirectPresenter.cpp | screen.width, screen.height, r.left, r.top, r.left, r.top, | screen.width, screen.height, 0, 0, r.left, r.top, | a part presented from shared memory is that part of the surface
platform/drivers/x11/DesktopReadAhead.cpp | return DesktopCapture::ReadRoot(rect, &state.memory); | return DesktopCapture::ReadRoot(rect); | the desktop is read into the driver's shared memory
platform/drivers/x11/XEmbedDriver.cpp | if (!direct_.Attach(display_, target_, &screenMemory_)) MakeImage(); | if (!direct_.Attach(display_, target_, nullptr)) MakeImage(); | under a host too the surface is shown from shared memory
platform/drivers/x11/XShmSegment.cpp | if (said) return; | | a segment the system cannot give is said once
platform/drivers/sdl/SdlWindowDriver.cpp | [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one); | (void)one; | a signal ends the saver's own wait on the display's connection
platform/drivers/x11/XIdleWait.cpp |         if (XEventsQueued(display, QueuedAlready) > 0) return false;\n |  | the idle wait does not sleep past an event that its flush read in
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
