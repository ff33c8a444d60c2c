// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: its canvas, audio, storage and controls, as
// the script of index.html and the module's pre-script keep them. These are
// the C++ side of that script; the web device is their only user.
#pragma once

#include <cstdint>

// ---- picture
// True once an animation frame has passed since the last picture.
bool PageFrameDue();
// Shows width x height RGBA pixels as the canvas's own pixels.
void PagePresent(const uint8_t* rgba, int width, int height);
// The size of the picture's area in device pixels (the page, less the touch
// controls), and the device pixels of one CSS pixel.
int PageWidth();
int PageHeight();
double PagePixelRatio();
// Places the picture at x, y, w, h device pixels: enlarged by whole pixels to
// stageWidth x stageHeight, then smoothed to the area (exact when the stage
// is the area; a stage no larger than the area reduces it).
void PagePlaceCanvas(int x, int y, int w, int h, int stageWidth, int stageHeight);
// "PAUZA" over the picture: width x height RGBA pixels at x, y device pixels.
void PageShowBanner(const uint8_t* rgba, int width, int height, int x, int y);
void PageHideBanner();

// ---- sound
int PageAudioRate();
bool PageAudioRunning();
double PageAudioTime();
// Queues frames samples to sound from atSeconds on the audio clock. A held
// tone queued ahead is marked ahead: it is what PageCutSound cuts.
void PagePlaySound(const float* samples, int frames, double atSeconds, bool ahead);
// Ends the sound queued ahead at atSeconds: what starts later never sounds.
void PageCutSound(double atSeconds);

// ---- time
double PageNowMs();
// Notes for the page's measurements: a wait of ms begins; the speaker starts
// sounding after silence (the tone's program time, in milliseconds).
void PageNoteWait(int ms);
void PageNoteTone(double programMs);
// The sound fell behind the audio clock while sounding and started again
// from now: a gap was heard. stallMs is how long the program had been away
// from the speaker, leadMs how much sound it had queued ahead when it left.
void PageNoteSoundRestart(double stallMs, double leadMs);
// True while the game stands still (the Pause key, or the page hidden).
bool PagePaused();
void PageTogglePause();

// ---- files
// Starts writing the game folder to the browser's storage.
void PageFlushStart();
// 0 while the write runs, 1 once it is done, -1 when it failed (the storage
// is full): the storage keeps what it held before.
int PageFlushState();

// ---- game controllers
// The page polls the controllers while any is plugged in and hands their
// state to this device's HandlePad (nullptr: to none).
void PageListenPads(void* device);

// ---- the pointer and sharing
// The page passes its pointer events over the picture to this device's
// HandlePointer from now on (nullptr: to none).
void PageWantPointer(void* device);
// Shows the address that holds the level of link, to copy.
void PageShare(const char* link);
// Says on the page why the link in its address holds no level.
void PageLinkRefused(const char* report);

// ---- typing
// The program reads a line of text, or no longer: on a touch screen the page
// shows a text field that brings up the device's own keyboard.
void PageTextWanted(bool wanted);

// ---- the end of the program
// Shows what the program left: the farewell listing, or the one-line report
// with the exit code, and the control that starts it again.
void PageShowEnding(const char* listing, int exitCode, const char* report);
// True once the player asked to play again.
bool PagePlayAgainAsked();
void PageGameStarted();
