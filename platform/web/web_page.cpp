// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_page.h"

#include <emscripten.h>

// Each call goes to the page's own object (vant), which page.js sets up.
EM_JS(int, vant_frame_due, (), { return Module.vant.frameDue() ? 1 : 0; });
// The script gets rgba as a plain number, the pixels' byte address in the module's memory, and has
// to read width * height * 4 bytes from there.
EM_JS(void, vant_present, (const uint8_t* rgba, int width, int height),
      { Module.vant.present(rgba, width, height); });
// The picture's area: the whole page, or the part the touch controls leave.
EM_JS(int, vant_width, (),
      { return Math.round(Module.vantControls.area().w * window.devicePixelRatio); });
// CSS pixels become whole device pixels: 333 at a ratio of 1.5 is 499.5 and gives 500.
EM_JS(int, vant_height, (),
      { return Math.round(Module.vantControls.area().h * window.devicePixelRatio); });
// A ratio the browser leaves undefined or zero counts as 1, so callers can divide by it.
EM_JS(double, vant_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, vant_place, (int x, int y, int w, int h, int stageWidth, int stageHeight),
      { Module.vant.place(x, y, w, h, stageWidth, stageHeight); });
EM_JS(void, vant_show_banner, (const uint8_t* rgba, int width, int height, int x, int y),
      { Module.vant.showBanner(rgba, width, height, x, y); });
EM_JS(void, vant_hide_banner, (), { Module.vant.hideBanner(); });
EM_JS(int, vant_audio_rate, (), { return Module.vant.audioRate(); });
// The function is declared to return an int, so yes and no cross as 1 and 0 and the wrapper below
// makes a bool again.
EM_JS(int, vant_audio_running, (), { return Module.vant.audioRunning() ? 1 : 0; });
EM_JS(double, vant_audio_time, (), { return Module.vant.audioTime(); });
// WebSpeaker renders its next chunk into the same buffer, so the samples at this address hold only
// for the length of the call; the script must take them before it returns.
EM_JS(void, vant_play_sound, (const float* samples, int frames, double at, int ahead),
      { Module.vant.playSound(samples, frames, at, ahead != 0); });
EM_JS(void, vant_cut_sound, (double at), { Module.vant.cutSound(at); });
// Milliseconds with a fraction, counted from the page's start and not from a calendar date;
// WebSpeaker makes nanoseconds of them, 12.5 giving 12,500,000.
EM_JS(double, vant_now_ms, (), { return performance.now(); });
EM_JS(void, vant_note_wait, (int ms), { Module.vant.noteWait(ms); });
// Here at is program time in milliseconds, unlike the at of vant_play_sound and vant_cut_sound,
// which is seconds on the audio clock.
EM_JS(void, vant_note_tone, (double at), { Module.vant.noteTone(at); });
EM_JS(void, vant_note_sound_restart, (double stallMs, double leadMs),
      { Module.vant.noteSoundRestart(stallMs, leadMs); });
EM_JS(int, vant_paused, (), { return Module.vant.paused() ? 1 : 0; });
EM_JS(void, vant_toggle_pause, (), { Module.vant.togglePause(); });
EM_JS(void, vant_flush_start, (), { Module.vant.flushStart(); });
// Passed through as a number, not reduced to 1 or 0 like vant_paused, because -1 for a failed
// write must stay apart from 1.
EM_JS(int, vant_flush_state, (), { return Module.vant.flushState(); });
// The device crosses as a bare address, which keeps nothing alive: call again with nullptr before
// the device goes.
EM_JS(void, vant_listen_pads, (void* device), { Module.vantGamepads.listen(device); });
EM_JS(void, vant_want_pointer, (void* device), { Module.vantEditor.wantPointer(device); });
// UTF8ToString copies up to the terminating zero into a script string, so the caller's buffer is
// free again once the call returns.
EM_JS(void, vant_share, (const char* link), { Module.vantEditor.share(UTF8ToString(link)); });
EM_JS(void, vant_link_refused, (const char* report),
      { Module.vantEditor.linkRefused(UTF8ToString(report)); });
EM_JS(void, vant_text_wanted, (int wanted), { Module.vant.textWanted(wanted != 0); });
EM_JS(void, vant_show_ending, (const char* listing, int code, const char* report),
      { Module.vant.showEnding(UTF8ToString(listing), code, UTF8ToString(report)); });
EM_JS(int, vant_play_again_asked, (), { return Module.vant.playAgainAsked() ? 1 : 0; });
EM_JS(void, vant_game_started, (), { Module.vant.gameStarted(); });

bool PageFrameDue() { return vant_frame_due() != 0; }
void PagePresent(const uint8_t* rgba, int width, int height) { vant_present(rgba, width, height); }
int PageWidth() { return vant_width(); }
int PageHeight() { return vant_height(); }
double PagePixelRatio() { return vant_pixel_ratio(); }
void PagePlaceCanvas(int x, int y, int w, int h, int stageWidth, int stageHeight) {
  vant_place(x, y, w, h, stageWidth, stageHeight);
}
void PageShowBanner(const uint8_t* rgba, int width, int height, int x, int y) {
  vant_show_banner(rgba, width, height, x, y);
}
void PageHideBanner() { vant_hide_banner(); }
int PageAudioRate() { return vant_audio_rate(); }
bool PageAudioRunning() { return vant_audio_running() != 0; }
double PageAudioTime() { return vant_audio_time(); }
// The bool is spelled out as 1 or 0 for the int parameter, and ahead != 0 in the script turns it
// back.
void PagePlaySound(const float* samples, int frames, double atSeconds, bool ahead) {
  vant_play_sound(samples, frames, atSeconds, ahead ? 1 : 0);
}
void PageCutSound(double atSeconds) { vant_cut_sound(atSeconds); }
double PageNowMs() { return vant_now_ms(); }
void PageNoteWait(int ms) { vant_note_wait(ms); }
void PageNoteTone(double programMs) { vant_note_tone(programMs); }
void PageNoteSoundRestart(double stallMs, double leadMs) {
  vant_note_sound_restart(stallMs, leadMs);
}
bool PagePaused() { return vant_paused() != 0; }
void PageTogglePause() { vant_toggle_pause(); }
void PageFlushStart() { vant_flush_start(); }
int PageFlushState() { return vant_flush_state(); }
void PageListenPads(void* device) { vant_listen_pads(device); }
void PageWantPointer(void* device) { vant_want_pointer(device); }
void PageShare(const char* link) { vant_share(link); }
void PageLinkRefused(const char* report) { vant_link_refused(report); }
void PageTextWanted(bool wanted) { vant_text_wanted(wanted ? 1 : 0); }
void PageShowEnding(const char* listing, int exitCode, const char* report) {
  vant_show_ending(listing, exitCode, report);
}
bool PagePlayAgainAsked() { return vant_play_again_asked() != 0; }
void PageGameStarted() { vant_game_started(); }
