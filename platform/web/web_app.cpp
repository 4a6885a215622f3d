// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The desktop of the game in the browser: the application of application.h on
// SDL's emscripten drivers. The canvas is the window; the message loop sleeps
// until the form's next timer is due or an event comes, and runs the timers
// when they are due, as the desktop's loop does; the page shows the messages
// and the goodbye.
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <vector>

#include "desktop/timer_schedule.h"
#include "formats/console_output.h"
#include "graphics/graphics.h"
#include "graphics/text_engine.h"
#include "platform/sdl/application.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/time_of_day.h"
#include "platform/web/page_music.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_page.h"
#include "sound/web_music.h"

namespace kelpen {

namespace {

// The canvas's pixels are bytes R, G, B, A, and opaque; the frame's are 0x00RRGGBB.
std::uint32_t CanvasPixel(Pixel p) { return 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

// The loop's wake-ups since the start, and those that found neither an event
// nor a due timer: the page's tests read them (kelpen_page_loop_wakes below).
std::uint32_t loopWakes = 0;
std::uint32_t idleWakes = 0;

}  // namespace

// The desktop the application owns (application.h), in the browser.
class TargetDesktop : public Desktop, SdlEventTarget {
 public:
  TargetDesktop() : music_(audio_), pump_(*this, *this) { PageAudio::AnswerTo(&music_); }
  ~TargetDesktop() override { PageAudio::AnswerTo(nullptr); }
  TargetDesktop(const TargetDesktop&) = delete;
  TargetDesktop& operator=(const TargetDesktop&) = delete;

  bool Init() {
    sdl_.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl_->Started()) {
      error_ = std::string("This browser cannot run the game: ") + SDL_GetError();
      return false;
    }
    SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);  // optional
    return true;
  }

  bool CreateWindow(const std::string& title) {
    window_.reset(SDL_CreateWindow(title.c_str(), 0, 0, kFrameWidth, kFrameHeight, 0));
    if (!window_) {
      error_ = std::string("The game cannot draw into this page: ") + SDL_GetError();
      return false;
    }
    // The game takes keys, never text: no key press is held back for typing.
    SDL_StopTextInput();
    return true;
  }

  // Desktop. The game's screen is its frame: the page scales the canvas.
  int ScreenWidth() const override { return kFrameWidth; }
  int ScreenHeight() const override { return kFrameHeight; }
  bool KeyDown(std::uint16_t code) const override { return pump_.KeyDown(code); }
  void SetWindowBounds(int, int, int, int) override {}
  void HidePointer() override {}
  void SetSmoothStretch() override {}  // the browser smooths a scaled canvas by itself

  // Only the boxes that changed are brought into the canvas's layout and put
  // on the canvas (the first frame whole); the rest of the canvas keeps its
  // pixels. Nothing changed, nothing is done.
  void Present(const TBitmap& frame, const std::vector<TRect>& changed) override {
    if (!window_ || frame.Empty()) return;
    const PixelImage& img = frame.Image();
    const bool fresh = picture_.empty();
    if (!fresh && changed.empty()) return;
    if (fresh) picture_.assign(std::size_t{kFrameWidth} * kFrameHeight, CanvasPixel(0));
    const TRect all{0, 0, std::min(img.width, kFrameWidth), std::min(img.height, kFrameHeight)};
    puts_.clear();
    auto copy = [&](const TRect& box) {
      const TRect in = Intersection(box, all);
      if (in.Empty()) return;
      for (int y = in.Top; y < in.Bottom; ++y) {
        const Pixel* from = img.Row(y) + in.Left;
        std::uint32_t* to = picture_.data() + std::ptrdiff_t{y} * kFrameWidth;
        for (int x = in.Left; x < in.Right; ++x) to[x] = CanvasPixel(*from++);
      }
      puts_.insert(puts_.end(), {in.Left, in.Top, in.Width(), in.Height()});
    };
    if (fresh) {
      copy(all);
    } else {
      for (const TRect& box : changed) copy(box);
    }
    if (!puts_.empty())
      kelpen_canvas_put(picture_.data(), kFrameWidth, kFrameHeight, puts_.data(), static_cast<int>(puts_.size() / 4));
  }

  void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override {
    const std::string title = caption.empty() ? title_ : caption;
    WriteOutput(title + ": " + text + "\n", OutputStream::Error);
    kelpen_page_message(text.c_str(), title.c_str(), icon == MessageIcon::Error ? 1 : 0);
  }
  // A new tab, while the key press that asked for it still counts as the player's.
  void OpenUrl(const std::string& url) override { SDL_OpenURL(url.c_str()); }
  void Terminate(int exitCode) override {
    if (!terminated_) exitCode_ = exitCode;
    terminated_ = true;
  }
  bool Terminated() const override { return terminated_; }

  // A pad in the browser's standard layout is a game controller to SDL; any
  // other is read as a stick with buttons.
  std::uint32_t JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) override { return pump_.Pad().GetDevCaps(id, caps); }
  std::uint32_t JoyGetPos(std::uint8_t id, JoyInfo& info) override {
    const std::uint32_t result = pump_.Pad().GetPos(id, info);
    // A button pressed on a pad is the player's gesture too: sound may start.
    if (result == JOYERR_NOERROR && (info.wButtons & 3u) != 0) music_.Unlock();
    return result;
  }

  void MciSendString(const std::string& command) override { music_.SendString(command); }
  void MusicStateChanged(int volume, bool muted) override { kelpen_page_music(volume, muted ? 1 : 0); }

  // The browser's first preferred language.
  std::string LocaleLanguage() const override {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    if (locales != nullptr && locales[0].language != nullptr) language = locales[0].language;
    SDL_free(locales);
    for (char& c : language) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return language;
  }
  std::uint32_t MillisecondsOfDay() const override { return LocalMillisecondsOfDay(); }
  std::uint64_t SteadyMicroseconds() const override { return SteadyMicrosecondsNow(); }
  bool InputHeld() const override { return pump_.InputHeld(); }

  // Hands the loop to the browser. It never comes back: the browser wakes the
  // loop when the next timer is due or an event has come, and main's frame,
  // with the form in it, stays.
  void Run(TForm& form) {
    form_ = &form;
    schedule_ = TimerSchedule();
    EmscriptenVisibilityChangeEvent visibility{};
    hidden_ = emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden;
    emscripten_set_visibilitychange_callback(this, 0, &TargetDesktop::VisibilityChanged);
    SDL_AddEventWatch(&TargetDesktop::EventCame, this);
    WakeIn(0);
    emscripten_exit_with_live_runtime();
  }

  // The error that kept the game from starting, for the page.
  void ReportStartError() {
    if (!error_.empty()) MessageBox(error_, title_, MessageIcon::Error);
  }

  std::string title_;
  int exitCode_ = 0;

 private:
  // The loop's one wake-up at a time: the browser's timeout, `delay`
  // milliseconds from now; an earlier one stands.
  void WakeIn(double delay) {
    const double at = emscripten_get_now() + delay;
    if (wake_ != 0) {
      if (wakeAt_ <= at) return;
      emscripten_clear_timeout(wake_);
    }
    wakeAt_ = at;
    wake_ = emscripten_set_timeout(&TargetDesktop::Woken, delay, this);
  }
  static void Woken(void* self) {
    auto& desktop = *static_cast<TargetDesktop*>(self);
    desktop.wake_ = 0;
    desktop.Step();
  }

  // An event has come into SDL's queue (a key, a touch control's key, the
  // window shown): the loop takes it at once. Those that come while the loop
  // runs it takes in the same run.
  static int EventCame(void* self, SDL_Event*) {
    auto& desktop = *static_cast<TargetDesktop*>(self);
    if (!desktop.stepping_ && !desktop.terminated_) desktop.WakeIn(0);
    return 0;
  }

  // A hidden page runs no timers: they wait, as they did for the browser's
  // frames, and those that are due when it shows again run then, once.
  static EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& desktop = *static_cast<TargetDesktop*>(self);
    desktop.hidden_ = e->hidden != 0;
    if (!desktop.hidden_ && !desktop.terminated_) desktop.WakeIn(0);
    return 0;
  }

  // Events and timers as on the desktop: each timer runs when its period is
  // over, once however late, and a timer switched on starts a fresh period.
  // Then the loop sleeps until the first timer that is on is due; the
  // millisecond more lets the browser's clock, which counts finer than the
  // timers, be past that moment when it wakes.
  void Step() {
    stepping_ = true;
    ++loopWakes;
    bool worked = false;
    // The page's events are in SDL's queue already; pumping reads the pads.
    // SDL_PollEvent would also push and take back a marker event each time.
    SDL_PumpEvents();
    SDL_Event ev;
    while (!terminated_ && SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      pump_.Handle(*form_, ev);
      worked = true;
    }
    TForm& form = *form_;
    const Uint64 now = SDL_GetTicks64();
    for (std::size_t i = 0; i < form.Timers.size() && !terminated_; ++i) {
      TTimer& t = *form.Timers[i];
      schedule_.Note(i, t, now);
      if (!schedule_.Due(i, t, now)) continue;
      if (t.OnTimer) pump_.Run(t.OnTimer);
      schedule_.Ran(i, t, now);
      worked = true;
    }
    if (!worked) ++idleWakes;
    stepping_ = false;
    if (terminated_) {
      End();
      return;
    }
    const Uint64 later = SDL_GetTicks64();
    const std::optional<std::uint64_t> next = schedule_.NoteAll(form.Timers, later, false);
    if (next && !hidden_) WakeIn(static_cast<double>(*next > later ? *next - later : 0) + 1.0);
  }

  // The loop stops, the form and everything SDL holds go, and the page says goodbye.
  void End() {
    if (wake_ != 0) emscripten_clear_timeout(wake_);
    wake_ = 0;
    SDL_DelEventWatch(&TargetDesktop::EventCame, this);
    pump_.Run([this] { form_->Destroy(); });  // main never returns here to do it
    ReleaseAllTextFaces();
    picture_.clear();
    pump_.Pad().Close();
    window_.reset();
    sdl_.reset();
    kelpen_page_ended(exitCode_);
  }

  // SdlEventTarget: the page around the canvas has what the browser's window does.
  void CloseRequested() override {}  // the page goes with its tab
  void FocusChanged(bool) override {}
  void WindowChanged() override {}  // the browser keeps the canvas's picture
  void ToggleFullscreen() override { kelpen_page_toggle_fullscreen(); }
  // The browser's own keys stay the browser's; the rest reach the game.
  bool TakeOwnKey(SDL_Keycode, bool, bool) override { return false; }
  // The player's first key lets the browser play sound.
  void PlayerGesture() override { music_.Unlock(); }
  // The canvas is the frame, whatever size the page gives it.
  bool FramePoint(int x, int y, int& frameX, int& frameY) const override {
    if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return false;
    frameX = x;
    frameY = y;
    return true;
  }

  // What the desktop holds, declared in the reverse of the order it goes in;
  // SDL itself last.
  std::optional<SdlLibrary> sdl_;
  OpenTextFaces faces_;
  PageAudio audio_;
  WebMusic music_;     // over audio_
  SdlEventPump pump_;  // with the player's pad
  SdlWindowPtr window_;
  std::vector<std::uint32_t> picture_;  // what the canvas shows, in its layout
  std::vector<int> puts_;               // the boxes put on the canvas: x, y, width, height

  TForm* form_ = nullptr;
  TimerSchedule schedule_;
  long wake_ = 0;      // the browser's timeout that wakes the loop, if any
  double wakeAt_ = 0;  // and when, on emscripten_get_now's clock
  bool stepping_ = false;
  bool hidden_ = false;  // the page is not shown
  std::string error_;
  bool terminated_ = false;
};

TApplication::TApplication() : desktop_(std::make_unique<TargetDesktop>()) {}
TApplication::~TApplication() = default;

void TApplication::Initialize() {
  if (!desktop_->Init()) desktop_->Terminate(1);
}

bool TApplication::CreateForm(TForm& form) {
  desktop_->title_ = Title;
  if (!desktop_->Terminated() && !desktop_->CreateWindow(form.Caption.empty() ? Title : form.Caption))
    desktop_->Terminate(1);
  if (desktop_->Terminated()) {
    desktop_->ReportStartError();
    return false;
  }
  return CreateFormReportingErrors(form, *desktop_, Title);
}

void TApplication::Run(TForm& form) {
  if (!desktop_->Terminated()) desktop_->Run(form);
}

int TApplication::ExitCode() const { return desktop_->exitCode_; }

Desktop& TApplication::GetDesktop() { return *desktop_; }

// The page's canvas is no window of the player's.
WindowSettings TApplication::CurrentWindow() const { return Window; }

// The page hands its arguments over as they are, and the program is no file.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  arguments.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0);
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return arguments;
}

std::string ProgramFolder() { return ""; }

void ShowCommandLineAnswer(const std::string& text, bool failure, const std::string& /*title*/) {
  WriteOutput(text, failure ? OutputStream::Error : OutputStream::Output);
}

}  // namespace kelpen

// How often the loop woke, and how often for nothing (neither an event nor a
// due timer): for the page's tests and benchmark.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t kelpen_page_loop_wakes() { return kelpen::loopWakes; }
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t kelpen_page_idle_wakes() { return kelpen::idleWakes; }
