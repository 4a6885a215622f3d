// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What every music player is to the desktop that holds it: the game's
// multimedia command strings (desktop/mci_command.h), read and dispatched here
// once, and carried out by a player's own operations.
//
//   OPEN <file> ALIAS <alias>     Open, whatever is open (a player keeps one
//                                 sound at a time and leaves a second OPEN alone)
//   SETAUDIO <alias> VOLUME TO n  the player's volume, whatever the alias and
//                                 whether or not a sound is open: kept here, and
//                                 handed to what plays through VolumeChanged
//   PLAY, PAUSE, RESUME, CLOSE    for the open sound alone, under its alias (or
//                                 CLOSE ALL); without a sound open, or for another
//                                 alias, nothing happens
//
// A command that is not understood does nothing. The players are MciMusic
// (mci_music.h), the desktop's, and WebMusic (web_music.h), the browser's.
#include <string>
#include <string_view>

#include "desktop/mci_command.h"

namespace kelpen {

class MusicPlayer {
 public:
  // The longest music a player keeps; what follows is cut off. The game's own
  // loop is 96 s. Two minutes leave room for another loop of that kind and
  // bound what a file can cost: 21 MB at 44.1 kHz stereo, twice for a moment
  // where the desktop's mixer must resample the whole (it joins its pieces into
  // one buffer), next to at most 4.8 MB of frames, so that with pictures of up
  // to 200 MB the whole game stays well under 300 MB.
  static constexpr int kLongestLoopSeconds = 120;

  MusicPlayer() = default;
  virtual ~MusicPlayer() = default;
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  void SendString(const std::string& text);

  // PAUSE and RESUME of the open sound, also for a desktop whose window is
  // inactive; a loop that starts while paused starts paused.
  virtual void SetPaused(bool paused) = 0;

  // The volume SETAUDIO set last, 0 to kMciFullVolume (full until one does).
  int Volume() const { return volume_; }

 private:
  // Before each command is read: a player settles what changed behind the
  // commands' back (MciMusic closes a sound whose decode failed).
  virtual void BeforeCommand() {}
  // Opens the file under the alias, if nothing is open; fails silently.
  virtual void Open(const std::string& path, const std::string& alias) = 0;
  // A sound is open; and the alias it was opened under.
  virtual bool IsOpen() const = 0;
  virtual std::string_view OpenAlias() const = 0;
  // Plays the open sound from its start, in an endless loop or once.
  virtual void Play(bool repeat) = 0;
  virtual void Close() = 0;
  // Volume() has changed: what plays has it at once.
  virtual void VolumeChanged() = 0;

  int volume_ = kMciFullVolume;  // the player's, kept while nothing is open
};

}  // namespace kelpen
