// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The desktop of the game in the browser: the application of application.h on
// SDL's emscripten drivers. The canvas is the window; the browser calls the
// message loop once a frame, and the loop runs the form's timers when they are
// due, as the desktop's loop does; the page shows the messages and the goodbye.
#include <SDL.h>
#include <emscripten/emscripten.h>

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
#include "platform/web/web_page.h"
#include "sound/web_music.h"

namespace kelpen {

namespace {

// The canvas's pixels are bytes R, G, B, A; the frame's are 0x00RRGGBB.
std::uint32_t CanvasPixel(Pixel p) { return (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

}  // namespace

// The desktop the application owns (application.h), in the browser.
class TargetDesktop : public Desktop, SdlEventTarget {
 public:
  TargetDesktop() : pump_(*this, *this) {}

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

  // The boxes that changed are brought into the canvas's layout; the browser
  // then takes the whole picture.
  void Present(const TBitmap& frame, const std::vector<TRect>& changed) override {
    if (!window_ || frame.Empty()) return;
    const PixelImage& img = frame.Image();
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
    const bool fresh = surface != surface_;
    surface_ = surface;
    if (!fresh && changed.empty()) return;
    const TRect all{0, 0, std::min(img.width, surface->w), std::min(img.height, surface->h)};
    auto copy = [&](const TRect& box) {
      const TRect in = Intersection(box, all);
      if (in.Empty()) return;
      for (int y = in.Top; y < in.Bottom; ++y) {
        const Pixel* from = img.Row(y) + in.Left;
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                    std::ptrdiff_t{y} * surface->pitch);
        for (int x = in.Left; x < in.Right; ++x) to[x] = CanvasPixel(*from++);
      }
    };
    if (fresh) {
      copy(all);
    } else {
      for (const TRect& box : changed) copy(box);
    }
    SDL_UpdateWindowSurface(window_.get());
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

  // Hands the loop to the browser. It never comes back: the browser calls
  // Frame once per screen refresh, and main's frame, with the form in it, stays.
  void Run(TForm& form) {
    form_ = &form;
    schedule_ = TimerSchedule();
    emscripten_set_main_loop_arg(&TargetDesktop::Frame, this, 0, 1);
  }

  // The error that kept the game from starting, for the page.
  void ReportStartError() {
    if (!error_.empty()) MessageBox(error_, title_, MessageIcon::Error);
  }

  std::string title_;
  int exitCode_ = 0;

 private:
  static void Frame(void* self) { static_cast<TargetDesktop*>(self)->Step(); }

  // Events and timers as on the desktop: each timer runs when its period is
  // over, once however late, and a timer switched on starts a fresh period.
  void Step() {
    SDL_Event ev;
    while (!terminated_ && SDL_PollEvent(&ev)) pump_.Handle(*form_, ev);
    TForm& form = *form_;
    const Uint64 now = SDL_GetTicks64();
    for (std::size_t i = 0; i < form.Timers.size() && !terminated_; ++i) {
      TTimer& t = *form.Timers[i];
      schedule_.Note(i, t, now);
      if (!schedule_.Due(i, t, now)) continue;
      if (t.OnTimer) pump_.Run(t.OnTimer);
      schedule_.Ran(i, t, now);
    }
    if (terminated_) {
      End();
      return;
    }
    music_.DecodeStep();  // a slice of the music while it is being prepared
  }

  // The loop stops, the form and everything SDL holds go, and the page says goodbye.
  void End() {
    emscripten_cancel_main_loop();
    pump_.Run([this] { form_->Destroy(); });  // main never returns here to do it
    ReleaseAllTextFaces();
    surface_ = nullptr;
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
  WebMusic music_;
  SdlEventPump pump_;  // with the player's pad
  SdlWindowPtr window_;
  SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL

  TForm* form_ = nullptr;
  TimerSchedule schedule_;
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
