// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What the game asks of the desktop beyond drawing into its own pictures: the
// screen size, the keyboard state, showing a frame, a message box, the browser,
// the joystick, the music and the time of day. The real desktop runs on SDL2; a
// headless one stands in for it in tests.
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/window_settings.h"
#include "formats/joystick_records.h"
#include "graphics/rect.h"

namespace kelpen {

class TBitmap;

// Virtual-key codes of the keys the game knows.
namespace vk {
constexpr std::uint16_t Return = 13;
constexpr std::uint16_t Shift = 16;
constexpr std::uint16_t Control = 17;
constexpr std::uint16_t Menu = 18;  // Alt
constexpr std::uint16_t Escape = 27;
constexpr std::uint16_t Space = 32;
constexpr std::uint16_t Left = 37;
constexpr std::uint16_t Up = 38;
constexpr std::uint16_t Right = 39;
constexpr std::uint16_t Down = 40;
constexpr std::uint16_t Digit0 = '0';
constexpr std::uint16_t Numpad0 = 0x60;
constexpr std::uint16_t Add = 0x6B;       // the keypad's +
constexpr std::uint16_t Subtract = 0x6D;  // the keypad's -
constexpr std::uint16_t VolumeMute = 0xAD;
constexpr std::uint16_t VolumeDown = 0xAE;
constexpr std::uint16_t VolumeUp = 0xAF;
constexpr std::uint16_t OemPlus = 0xBB;   // the main keys' + (or =)
constexpr std::uint16_t OemMinus = 0xBD;  // the main keys' -
constexpr std::uint16_t F1 = 0x70;        // the options screen's key
}  // namespace vk

// What JoyGetDevCaps and JoyGetPos answer; their records are JoyCaps and
// JoyInfo (formats/joystick_records.h).
constexpr std::uint32_t JOYERR_NOERROR = 0;
constexpr std::uint32_t JOYERR_UNPLUGGED = 167;

enum class MessageIcon { None, Error };

class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  // True while the key is held, in step with the key events already delivered.
  virtual bool KeyDown(std::uint16_t vkCode) const = 0;

  // Window settings made at creation: bounds, hidden pointer.
  virtual void SetWindowBounds(int left, int top, int width, int height) = 0;
  virtual void HidePointer() = 0;
  // Smoothing when the frame is stretched onto the screen.
  virtual void SetSmoothStretch() = 0;
  // Shows the whole picture stretched over the window. `changed` holds the
  // boxes of the picture that differ from the picture presented before (all of
  // it the first time); none when it is the same picture again.
  virtual void Present(const TBitmap& frame, const std::vector<TRect>& changed) = 0;
  // True when each pixel handed over costs much more than finding out which
  // ones changed (the processor scales the frame onto a larger window): the
  // boxes are then worth narrowing down to the pixels that really changed.
  virtual bool PixelsAreDear() const { return false; }
  // What puts the frames on screen (the renderer's name), for reports such as
  // --timedemo's; empty where nothing does.
  virtual std::string DrawnBy() const { return ""; }

  // Whether a key or a pad button is held down right now: the window's own
  // question, never part of a session's record (unlike KeyDown's answers).
  virtual bool InputHeld() const { return false; }
  virtual void ShowPointer() {}
  // The window's full screen, scale, display and pausing, which the options
  // screen shows and changes at once: a desktop's; a page has none to offer.
  virtual bool OffersWindowChoices() const { return false; }
  virtual int Displays() const { return 1; }
  virtual WindowSettings CurrentWindowSettings() const { return {}; }
  virtual void ChangeWindow(const WindowSettings& settings) { (void)settings; }

  // A modal message box; also written to standard error. An empty caption is
  // the program's title.
  virtual void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
  // Opens a web address in the default browser, without a shell.
  virtual void OpenUrl(const std::string& url) = 0;
  // Ends the message loop once the running handler has returned.
  virtual void Terminate(int exitCode) = 0;
  virtual bool Terminated() const = 0;

  // Joystick: 0 when the device exists / was read, otherwise an error code.
  virtual std::uint32_t JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) = 0;
  virtual std::uint32_t JoyGetPos(std::uint8_t id, JoyInfo& info) = 0;

  // Multimedia command strings for the music: "OPEN <file> ALIAS <name>",
  // "PLAY <name> FROM 0 REPEAT", "PAUSE <name>", "RESUME <name>", "CLOSE <name>".
  // Failures are silent.
  virtual void MciSendString(const std::string& command) = 0;
  // The music's volume (0 to 100) and whether it is switched off, as the game
  // has them: once at start-up and after every change. For a desktop that
  // shows them beside the game (the browser's page and its music switch);
  // the player hears them through MciSendString.
  virtual void MusicStateChanged(int /*volume*/, bool /*muted*/) {}

  // The two-letter code of the language the user's locale asks for ("de");
  // empty when there is none or the desktop does not tell.
  virtual std::string LocaleLanguage() const { return ""; }

  // Milliseconds since midnight, for seeding the random generator.
  virtual std::uint32_t MillisecondsOfDay() const = 0;

  // A steady clock in microseconds, for measuring how long frames take (the
  // replay's timedemo), never for the rules; 0 where the desktop has none.
  virtual std::uint64_t SteadyMicroseconds() const { return 0; }
};

}  // namespace kelpen
