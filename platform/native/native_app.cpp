// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The desktop program on SDL2: one window, its message loop with the timers,
// full screen and back, the screen pictures.
#include "platform/sdl/application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "desktop/frame_placement.h"
#include "desktop/timer_schedule.h"
#include "desktop/window_fit.h"
#include "formats/console_output.h"
#include "formats/errors.h"
#include "formats/png_file.h"
#include "formats/utf8_paths.h"
#include "graphics/graphics.h"
#include "graphics/text_engine.h"
#include "platform/native/event_wait.h"
#include "platform/native/frame_presenter.h"
#include "platform/native/host_system.h"
#include "platform/native/video_driver_check.h"
#include "platform/native/window_background.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/time_of_day.h"
#include "sound/mci_music.h"

namespace kelpen {

namespace {

#if __has_include("platform/native/game_icon_pixels.inc")
const std::uint32_t kIcon[64 * 64] = {
#include "platform/native/game_icon_pixels.inc"
};
constexpr bool kHaveIcon = true;
#else
const std::uint32_t kIcon[1] = {0};
constexpr bool kHaveIcon = false;
#endif

}  // namespace

class TargetDesktop : public Desktop, SdlEventTarget {
 public:
  TargetDesktop() : pump_(*this, *this) {}

  bool Init() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");  // SIGTERM and SIGINT become a close request
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    sdl_.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (!sdl_->Started()) {
      WriteOutput(std::string("TIRVAN Kelpen: cannot start the display: ") + SDL_GetError() + "\n",
                  OutputStream::Error);
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && InvisibleDriverNotRequested(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
      WriteOutput(NoDisplayMessage(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY")) + "\n", OutputStream::Error);
      return false;
    }
    // The pads are read when the timers are about to run (see Run), not at
    // every event: while a pad is plugged in, SDL would otherwise wait for
    // events by looking for them every millisecond.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);  // optional
    MeasureDisplay();
    return true;
  }

  // The chosen display's place, size and usable area, and the player's window
  // fitted into it. A display that is not there is taken as the first one.
  void MeasureDisplay() {
    if (settings_.display < 0 || settings_.display >= SDL_GetNumVideoDisplays()) settings_.display = 0;
    SDL_DisplayMode mode;
    SDL_Rect bounds{0, 0, kFrameWidth, kFrameHeight};
    if (SDL_GetDisplayBounds(settings_.display, &bounds) != 0 &&
        SDL_GetDesktopDisplayMode(settings_.display, &mode) == 0)
      bounds = {0, 0, mode.w, mode.h};
    display_ = bounds;
    screenW_ = bounds.w;
    screenH_ = bounds.h;
    SDL_Rect usable = bounds;
    if (SDL_GetDisplayUsableBounds(settings_.display, &usable) != 0) usable = bounds;
    usable_ = {usable.x, usable.y, usable.w, usable.h};
    fit_ = FitWindow(settings_.windowWidth, settings_.windowHeight, usable_);
  }

  bool CreateWindow(const std::string& title) {
    if (settings_.mode == WindowMode::Fullscreen) {
      // Over the whole display from the start, but asked to be full screen only
      // once the first frame is shown: SDL gives a window manager 100 ms to
      // answer that request, and the first frame would wait for it.
      window_.reset(SDL_CreateWindow(title.c_str(), display_.x, display_.y, screenW_, screenH_,
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN));
      fullscreenAfterFirstFrame_ = window_ != nullptr;
    } else {
      const int at = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(settings_.display));
      WarnIfFitted();
      window_.reset(SDL_CreateWindow(title.c_str(), fit_.place ? fit_.place->x : at, fit_.place ? fit_.place->y : at,
                                     fit_.width, fit_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
    }
    if (!window_) {
      WriteOutput(std::string("TIRVAN Kelpen: cannot open the window: ") + SDL_GetError() + "\n", OutputStream::Error);
      return false;
    }
    // Shown, it has this colour at once, not only once the program paints it (Show).
    GiveFirstBackground(window_.get(), kWindowColour);
    if (kHaveIcon) {
      const SdlSurfacePtr icon(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(kIcon), 64, 64, 32, 64 * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888));
      if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
    }
    // The game takes keys, never text: no input method may hold key events back.
    SDL_StopTextInput();
    wait_.Open(window_.get());
    const char* fromEnvironment = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return presenter_.Open(window_.get(), !settings_.renderer.empty() ? settings_.renderer
                                          : fromEnvironment           ? fromEnvironment
                                                                      : "");
  }

  void Show() {
    if (!window_) return;
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
    presenter_.ShowWindowColour();  // until the game draws its first frame
    windowShown_ = true;
    if (pointerHidden_) SDL_ShowCursor(SDL_DISABLE);
  }

  // Desktop
  int ScreenWidth() const override { return screenW_; }
  int ScreenHeight() const override { return screenH_; }
  bool KeyDown(std::uint16_t code) const override { return pump_.KeyDown(code); }
  // The game asks for the whole screen; a window of the player's size keeps it.
  void SetWindowBounds(int left, int top, int width, int height) override {
    if (!window_ || settings_.mode != WindowMode::Fullscreen) return;
    SDL_SetWindowPosition(window_.get(), display_.x + left, display_.y + top);
    SDL_SetWindowSize(window_.get(), width, height);
  }
  void HidePointer() override {
    pointerHidden_ = true;
    if (windowShown_) SDL_ShowCursor(SDL_DISABLE);
  }
  void ShowPointer() override {
    pointerHidden_ = false;
    if (windowShown_) SDL_ShowCursor(SDL_ENABLE);
  }
  bool InputHeld() const override { return pump_.InputHeld(); }
  bool OffersWindowChoices() const override { return true; }
  int Displays() const override { return std::max(1, SDL_GetNumVideoDisplays()); }
  WindowSettings CurrentWindowSettings() const override { return CurrentWindow(); }
  // The options screen's choices, carried out at once.
  void ChangeWindow(const WindowSettings& asked) override {
    if (!window_) return;
    const bool wasPaused = Paused();
    settings_.pauseWhenInactive = asked.pauseWhenInactive;
    if (music_ && Paused() != wasPaused) music_->SetPaused(Paused());
    if (asked.display != settings_.display && asked.display >= 0 && asked.display < SDL_GetNumVideoDisplays()) {
      settings_.display = asked.display;
      MeasureDisplay();
      PlaceOnDisplay();
    }
    if (asked.mode != settings_.mode) ToggleFullscreen();
    settings_.scale = asked.scale;
    presenter_.Invalidate();
  }
  void SetSmoothStretch() override { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); }
  void Present(const TBitmap& frame, const std::vector<TRect>& changed) override {
    if (frame.Empty()) return;
    shown_ = &frame;
    presenter_.Present(frame.Image(), changed, settings_.scale);
    AfterPresent();
  }
  bool PixelsAreDear() const override { return presenter_.ScalesOnTheProcessor(); }
  std::string DrawnBy() const override { return presenter_.RendererName(); }

  void Redraw() {
    presenter_.Redraw(settings_.scale);
    AfterPresent();
  }

  // After the first frame: the start-up report, then full screen.
  void AfterPresent() {
    if (firstFrameDone_ || !presenter_.Presented()) return;
    firstFrameDone_ = true;
    DropFirstBackground(window_.get());
    ReportFirstFrame();
    if (fullscreenAfterFirstFrame_) {
      fullscreenAfterFirstFrame_ = false;
      if (settings_.mode == WindowMode::Fullscreen)
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }

  // For the start-up benchmark: a launcher that puts its clock reading
  // (CLOCK_MONOTONIC, nanoseconds) into TIRVAN_KELPEN_LAUNCHED_NS learns how
  // long the first frame took to reach the screen.
  static void ReportFirstFrame() {
    const char* launched = std::getenv("TIRVAN_KELPEN_LAUNCHED_NS");
    if (launched == nullptr) return;
    char* end = nullptr;
    const long long at = std::strtoll(launched, &end, 10);
    if (end == launched || *end != '\0' || at <= 0) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    char line[96];
    std::snprintf(line, sizeof line, "TIRVAN Kelpen: first frame on screen %.1f ms after launch\n",
                  static_cast<double>(ns - at) / 1e6);
    WriteOutput(line, OutputStream::Error);
  }

  // The settings with the window as it is now: its mode and, as a window, its
  // size. A window cut down to the display keeps the size the player asked
  // for, until the player gives it another.
  WindowSettings CurrentWindow() const {
    WindowSettings now = settings_;
    if (!window_ || now.mode != WindowMode::Window) return now;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (fit_.Fitted() && w == fit_.width && h == fit_.height) return now;
    now.windowWidth = w;
    now.windowHeight = h;
    return now;
  }

  // Once in a run, when the player's window is opened cut down to the display.
  void WarnIfFitted() {
    if (!fit_.Fitted() || fitWarned_) return;
    fitWarned_ = true;
    const std::string line =
        "tirvan-kelpen: " + WindowFitWarning(settings_.windowWidth, settings_.windowHeight, usable_, fit_) + "\n";
    WriteOutput(line, OutputStream::Error);
  }

  // The window onto the display chosen now: over all of it in full screen,
  // else the player's window centred on it.
  void PlaceOnDisplay() {
    if (settings_.mode == WindowMode::Fullscreen) {
      SDL_SetWindowFullscreen(window_.get(), 0);
      SDL_SetWindowPosition(window_.get(), display_.x, display_.y);
      SDL_SetWindowSize(window_.get(), screenW_, screenH_);
      SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      SDL_SetWindowSize(window_.get(), fit_.width, fit_.height);
      const int at = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(settings_.display));
      SDL_SetWindowPosition(window_.get(), fit_.place ? fit_.place->x : at, fit_.place ? fit_.place->y : at);
    }
  }

  // Alt+Enter and F11: full screen over the display, or the player's window.
  void ToggleFullscreen() override {
    if (!window_) return;
    if (settings_.mode == WindowMode::Fullscreen) {
      settings_.mode = WindowMode::Window;
      SDL_SetWindowFullscreen(window_.get(), 0);
      SDL_SetWindowBordered(window_.get(), SDL_TRUE);
      SDL_SetWindowResizable(window_.get(), SDL_TRUE);
      WarnIfFitted();
      SDL_SetWindowSize(window_.get(), fit_.width, fit_.height);
      const int at = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(settings_.display));
      SDL_SetWindowPosition(window_.get(), fit_.place ? fit_.place->x : at, fit_.place ? fit_.place->y : at);
    } else {
      settings_.mode = WindowMode::Fullscreen;
      SDL_SetWindowBordered(window_.get(), SDL_FALSE);
      SDL_SetWindowPosition(window_.get(), display_.x, display_.y);
      SDL_SetWindowSize(window_.get(), screenW_, screenH_);
      SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    presenter_.Invalidate();
  }

  // F12: the frame on screen as a PNG file in the player's pictures folder.
  // Saves the frame on the screen as a picture, and tells the player on
  // standard error and through the form, which shows it over the picture.
  void SaveScreenPicture() {
    if (shown_ == nullptr) return;
    const ScreenPictureReport report = WriteScreenPicture();
    if (form_ != nullptr) pump_.Run([&] { form_->DoScreenPicture(report); });
  }
  ScreenPictureReport WriteScreenPicture() {
    const std::string folder = HostPicturesFolder();
    std::error_code ec;
    if (folder.empty() || (std::filesystem::create_directories(PathOfUtf8(folder), ec), ec)) {
      WriteOutput(title_ + ": no folder for the screen picture (" + folder + ")\n", OutputStream::Error);
      return {ScreenPictureOutcome::NoFolder, ""};
    }
    const std::tm local = LocalTimeNow();
    const PixelImage& frame = shown_->Image();
    std::string name = ScreenPictureName(local);
    // Two pictures in one second get a number; an existing file is never replaced.
    for (int n = 2; n <= 100; ++n) {
      const std::string path = Utf8OfPath(PathOfUtf8(folder) / PathOfUtf8(name));
      if (WritePng(path, frame)) {
        WriteOutput(title_ + ": screen saved as " + path + "\n", OutputStream::Error);
        return {ScreenPictureOutcome::Saved, name};
      }
      if (!std::filesystem::exists(PathOfUtf8(path), ec)) break;
      name = ScreenPictureName(local);
      name.insert(name.size() - 4, "-" + std::to_string(n));
    }
    WriteOutput(title_ + ": the screen picture cannot be written into " + folder + "\n", OutputStream::Error);
    return {ScreenPictureOutcome::NotWritten, ""};
  }
  void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override {
    const std::string title = caption.empty() ? title_ : caption;
    WriteOutput(title + ": " + text + "\n", OutputStream::Error);
    if (window_) SDL_ShowCursor(SDL_ENABLE);
    // Before the window is shown (errors during start-up) the box stands on its own.
    HostMessageBox(windowShown_ ? window_.get() : nullptr, title, text, icon == MessageIcon::Error);
    if (window_ && pointerHidden_) SDL_ShowCursor(SDL_DISABLE);
  }
  void OpenUrl(const std::string& url) override { SDL_OpenURL(url.c_str()); }
  void Terminate(int exitCode) override {
    if (!terminated_) exitCode_ = exitCode;
    terminated_ = true;
  }
  bool Terminated() const override { return terminated_; }
  std::uint32_t JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) override { return pump_.Pad().GetDevCaps(id, caps); }
  std::uint32_t JoyGetPos(std::uint8_t id, JoyInfo& info) override { return pump_.Pad().GetPos(id, info); }
  void MciSendString(const std::string& command) override {
    if (!music_) music_ = std::make_unique<MciMusic>();
    music_->SendString(command);
  }
  std::string LocaleLanguage() const override { return HostLanguage(); }
  std::uint32_t MillisecondsOfDay() const override { return LocalMillisecondsOfDay(); }
  std::uint64_t SteadyMicroseconds() const override { return SteadyMicrosecondsNow(); }

  // The message loop: events and timers on this one thread, one handler at a time.
  void Run(TForm& form) {
    form_ = &form;
    Show();
    pump_.Run([&] { form.DoShow(); });
    TimerSchedule schedule;
    while (!terminated_) {
      const Uint64 now = SDL_GetTicks64();
      // While paused the clocks stand still; they start their periods afresh after.
      const std::optional<Uint64> next = schedule.NoteAll(form.Timers, now, Paused());
      const int wait = !next ? 1000 : static_cast<int>(*next > now ? *next - now : 0);
      SDL_Event ev;
      if (wait_.Next(ev, wait)) {
        pump_.Handle(form, ev);
        // The rest of what that wait gathered; what comes meanwhile waits for the next.
        while (!terminated_ && SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
          pump_.Handle(form, ev);
      }
      if (Paused()) {
        if (presenter_.MustRedraw()) Redraw();  // no tick will draw while the clocks stand still
        continue;
      }
      // The pads' state for the timers that are due (the frame tick reads it);
      // a pad plugged in or out comes as an event at the next wait.
      if (next && *next <= SDL_GetTicks64()) SDL_JoystickUpdate();
      for (std::size_t i = 0; i < form.Timers.size() && !terminated_; ++i) {
        TTimer& t = *form.Timers[i];
        const Uint64 at = SDL_GetTicks64();
        if (!schedule.Due(i, t, at)) continue;
        if (t.OnTimer) pump_.Run(t.OnTimer);
        schedule.Ran(i, t, at);  // missed periods are not made up
      }
    }
    form_ = nullptr;
  }

  // SdlEventTarget: what the desktop program does with the events that are not the game's.
  void CloseRequested() override { Terminate(0); }
  void FocusChanged(bool active) override { SetInactive(!active); }
  void WindowChanged() override { presenter_.Invalidate(); }
  bool TakeOwnKey(SDL_Keycode key, bool alt, bool repeat) override {
    if (key == SDLK_F4 && alt) {
      Terminate(0);
      return true;
    }
    if (key == SDLK_F12) {
      if (!repeat) SaveScreenPicture();
      return true;
    }
    return false;
  }
  void PlayerGesture() override {}
  bool FramePoint(int x, int y, int& frameX, int& frameY) const override {
    int w = 0, h = 0;
    if (!window_) return false;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const FramePlace place = PlaceFrame(settings_.scale, kFrameWidth, kFrameHeight, w, h);
    if (place.width <= 0 || place.height <= 0 || x < place.x || y < place.y || x >= place.x + place.width ||
        y >= place.y + place.height)
      return false;
    frameX = static_cast<int>(static_cast<long long>(x - place.x) * kFrameWidth / place.width);
    frameY = static_cast<int>(static_cast<long long>(y - place.y) * kFrameHeight / place.height);
    return true;
  }

  bool Paused() const { return settings_.pauseWhenInactive && inactive_; }

  void SetInactive(bool inactive) {
    const bool wasPaused = Paused();
    inactive_ = inactive;
    if (music_ && Paused() != wasPaused) music_->SetPaused(Paused());
  }

  std::string title_;
  int exitCode_ = 0;
  WindowSettings settings_;

 private:
  // What the desktop holds of SDL, declared in the reverse of the order it goes
  // in: the renderer and its texture before their window, the pad and the
  // music, the text faces, and SDL itself last.
  std::optional<SdlLibrary> sdl_;  // from Init on
  OpenTextFaces faces_;
  std::unique_ptr<MusicPlayer> music_;
  SdlEventPump pump_;  // with the player's pad
  SdlWindowPtr window_;
  SdlFramePresenter presenter_;
  EventWait wait_;

  // The frame last put on screen: the game's back buffer, which lives as long
  // as the message loop and is drawn into only inside the frame timer's handler.
  const TBitmap* shown_ = nullptr;
  // The form the message loop runs, told of what the desktop's own keys did.
  TForm* form_ = nullptr;
  bool firstFrameDone_ = false;
  bool fullscreenAfterFirstFrame_ = false;
  SDL_Rect display_{0, 0, kFrameWidth, kFrameHeight};  // the chosen display's place and size
  int screenW_ = kFrameWidth, screenH_ = kFrameHeight;
  ScreenArea usable_{0, 0, kFrameWidth, kFrameHeight};  // the chosen display without its panels
  WindowFit fit_{kFrameWidth, kFrameHeight, {}};        // the player's window on that display
  bool fitWarned_ = false;
  bool inactive_ = false;
  bool pointerHidden_ = false;
  bool windowShown_ = false;
  bool terminated_ = false;
};

TApplication::TApplication() : desktop_(std::make_unique<TargetDesktop>()) {}
TApplication::~TApplication() = default;

void TApplication::Initialize() {
  desktop_->settings_ = Window;
  if (!desktop_->Init()) desktop_->Terminate(1);
}

bool TApplication::CreateForm(TForm& form) {
  desktop_->title_ = Title;
  if (desktop_->Terminated()) return false;
  if (!desktop_->CreateWindow(form.Caption.empty() ? Title : form.Caption)) {
    desktop_->Terminate(1);
    return false;
  }
  return CreateFormReportingErrors(form, *desktop_, Title);
}

void TApplication::Run(TForm& form) {
  if (!desktop_->Terminated()) desktop_->Run(form);
}

int TApplication::ExitCode() const { return desktop_->exitCode_; }

Desktop& TApplication::GetDesktop() { return *desktop_; }

WindowSettings TApplication::CurrentWindow() const { return desktop_->CurrentWindow(); }

// The desktop program keeps its settings where the system keeps programs' settings.
std::string TargetSettingsFile() { return HostSettingsFile(); }
void SettingsFileWritten(const std::string&) {}

// The desktop program records a session only into the file --record names.
bool SessionReplayOffered() { return false; }
void OfferSessionReplay(const std::function<std::string()>&) {}

}  // namespace kelpen
